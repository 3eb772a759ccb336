#pragma once

#include "PXDevLib/PXUILib/PXTableViewV2/PXTableCellRegistry.h"
#include "platform/uikit/UILabel.h"

#include <QPointer>

// A 182 x 45 row of the older category panel's second- and third-level lists, showing one
// category's `Name` (a CommonCurrentCat). Created by class name ("CategorySubCell").
class CategorySubCell : public UITableViewCell, public PXCellDataReceiver
{
    Q_OBJECT
public:
    static constexpr double kWidth = 182;
    static constexpr double kHeight = 45;

    CategorySubCell(UITableViewCellStyle style, const QString &reuseIdentifier);
    // A CommonCurrentCat; anything else changes nothing.
    void setCellData(const QVariant &data) override;

    UILabel *nameLabel() const { return name_; }
    static QString registeredName();

private:
    QPointer<UILabel> name_;
};
