/*
 * A 182 x 45 row showing one CommonCurrentCat's name, centred in 14-point grey, with a divider at
 * y 44; registered once by class name on the first registeredName() call.
 */
#include "Classes/Category/CategorySubCell.h"

#include "Classes/Category/CategoryCellStyle.h"
#include "Classes/Filter/Model/CommonCategory.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

QString CategorySubCell::registeredName()
{
    static const bool registered = [] {
        PXTableCellRegistry::registerCellClass<CategorySubCell>(QStringLiteral("CategorySubCell"));
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral("CategorySubCell");
}

CategorySubCell::CategorySubCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setFrame(QRectF(0, 0, kWidth, kHeight));
    // The cell, its content and its selected background share grey 245, so a picked row keeps its
    // colour and shows the pick only by its name turning red.
    const QColor grey(245, 245, 245);
    setBackgroundColor(grey);
    contentView()->setBackgroundColor(grey);
    auto *selected = new UIView(QRectF(0, 0, kWidth, kHeight));
    selected->setBackgroundColor(grey);
    setSelectedBackgroundView(selected);
    // 162 wide from x 10 leaves 10 points on each side of the 182 row.
    name_ = new UILabel(QRectF(10, 12.5, 162, 20));
    name_->setBackgroundColor(Qt::transparent);
    name_->setTextAlignment(NSTextAlignment::Center);
    name_->setFont(UIFont::systemFontOfSize(14));
    name_->setTextColor(QColor(100, 100, 100));
    name_->setHighlightedTextColor(QColor(255, 70, 60));
    name_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    contentView()->addSubview(name_);
    contentView()->addSubview(categoryRowLine(QRectF(0, 44, kWidth, 1), QColor(230, 230, 230)));
}

void CategorySubCell::setCellData(const QVariant &data)
{
    const auto entry = data.value<std::shared_ptr<CommonCurrentCat>>();
    if (!entry)
        return;
    name_->setText(entry->Name());
}
