#pragma once

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

// The cell of the second personal centre's menu: one grey label that turns red when its row is
// the chosen one. Main thread only.
class UITableViewPeloTextCell : public UITableViewCell
{
    Q_OBJECT
public:
    explicit UITableViewPeloTextCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                     const QString &reuseIdentifier = QString());

    // The index is not shown; a null text leaves the label's text as it is.
    void setImageindex(long index, const QString &text);
    UILabel *labelText() const { return labelText_; }

private:
    QPointer<UILabel> labelText_;
};
