/*
 * Lays out a 230 x 55 first-level row: a 25-point picture, a 14-point title, a grey 12-point
 * description hidden when empty, a red selected background and a divider. setCellData fills it
 * from a PXShow1st and marks the layout dirty, and layoutSubviews then places the title.
 */
#include "Classes/Category/CategoryMainCell.h"

#include "Classes/Category/CategoryCellStyle.h"
#include "platform/uikit/UIFont.h"

QString CategoryMainCell::registeredName()
{
    // The static local runs the registration only on the first call; later calls just return the
    // name.
    static const bool registered = [] {
        PXTableCellRegistry::registerCellClass<CategoryMainCell>(QStringLiteral("CategoryMainCell"));
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral("CategoryMainCell");
}

CategoryMainCell::CategoryMainCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 230, kHeight));
    picture_ = new PXImageView(QRectF(15, 15, 25, 25));
    contentView()->addSubview(picture_);
    title_ = new UILabel(QRectF(50, 17.5, 170, 20));
    title_->setFont(UIFont::systemFontOfSize(14));
    title_->setTextColor(QColor(50, 50, 50));
    desc_ = new UILabel(QRectF(50, 28, 170, 20));
    desc_->setFont(UIFont::systemFontOfSize(12));
    desc_->setTextColor(QColor(150, 150, 150));
    for (UILabel *l : {title_.data(), desc_.data()}) {
        l->setBackgroundColor(Qt::transparent);
        l->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        l->setHighlightedTextColor(Qt::white);
        contentView()->addSubview(l);
    }
    auto *selected = new UIView(QRectF(0, 0, 230, kHeight));
    selected->setBackgroundColor(QColor(255, 70, 60));
    setSelectedBackgroundView(selected);
    contentView()->addSubview(categoryRowLine(QRectF(0, 54, 230, 1), QColor(230, 230, 230)));
}

void CategoryMainCell::setCellData(const QVariant &data)
{
    const auto entry = data.value<std::shared_ptr<PXShow1st>>();
    if (!entry)
        return;
    // A picture bundled for the entry's key wins over its icon address; bundleName_ is cleared
    // otherwise, so pictureBundleName() names only what is shown.
    const UIImage keyPicture = categoryKeyImage(entry->key());
    if (!keyPicture.isNull()) {
        bundleName_ = categoryKeyImageName(entry->key());
        picture_->setImage(keyPicture);
    } else {
        bundleName_.clear();
        picture_->setImageURL(entry->icon_path());
    }
    title_->setText(entry->row());
    desc_->setText(entry->desc());
    // Read by layoutSubviews; setNeedsLayout makes a reused cell re-place its title for the new
    // entry.
    hasDesc_ = !entry->desc().isEmpty();
    desc_->setHidden(!hasDesc_);
    setNeedsLayout();
}

void CategoryMainCell::layoutSubviews()
{
    // The title's width follows the cell: 230 wide gives 170, the width it is built with.
    UITableViewCell::layoutSubviews();
    // The title sits higher when a description goes under it.
    title_->setFrame(QRectF(50, hasDesc_ ? 9 : 17.5, bounds().width() - 60, 20));
}
