#pragma once

#include "platform/uikit/UIGeometry.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"

// The base of list cells whose separators and content start at the cell's left edge: its layout
// margins are zero whatever is set.
class BaseCell : public UITableViewCell
{
    Q_OBJECT
public:
    explicit BaseCell(UITableViewCellStyle style = UITableViewCellStyle::Default, const QString &reuseIdentifier = QString())
        : UITableViewCell(style, reuseIdentifier)
    {
    }
    UIEdgeInsets layoutMargins() const { return UIEdgeInsets(); }
    void setLayoutMargins(const UIEdgeInsets &) {}
};
