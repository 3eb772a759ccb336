#pragma once

#include "PXDevLib/PXUILib/PXTableViewV2/PXTableCellRegistry.h"
#include "platform/uikit/UILabel.h"

#include <QPointer>

// A 230 x 45 row of the older category panel showing one category's title (a first-level
// entry, or a sub-category entry inserted under its first-level row). Created by class name
// ("CategoryMainSubCell") by the table wrapper.
class CategoryMainSubCell : public UITableViewCell, public PXCellDataReceiver
{
    Q_OBJECT
public:
    static constexpr double kWidth = 230;
    static constexpr double kHeight = 45;

    CategoryMainSubCell(UITableViewCellStyle style, const QString &reuseIdentifier);
    // A PXShow1st or PXSubCategory (any model with a "title"); nothing happens for no data.
    void setCellData(const QVariant &data) override;

    UILabel *tLabel() const { return tLabel_; }
    // The class name rows use, registered with the cell registry.
    static QString registeredName();

private:
    QPointer<UILabel> tLabel_;
};
