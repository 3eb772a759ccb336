/*
 * Fills a first-level category table row: the constructor builds a bold title label and a 44-point
 * icon inside the content view, and setNewShow1st puts an entry's text and icon into them.
 */
#include "Classes/Category/UITableCellCategory1st.h"

#include "Classes/Category/CategoryCellStyle.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

UITableCellCategory1st::UITableCellCategory1st(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    labelRow_ = new UILabel(QRectF(60, 28, 400, 22));
    labelRow_->setTag(kLabelTag);
    labelRow_->setFont(UIFont::boldSystemFontOfSize(20));
    labelRow_->setShadowOffset(QSizeF(0, 1));
    contentView()->addSubview(labelRow_);
    cateImageView_ = new PXImageView(QRectF(5, 15, 44, 44));
    cateImageView_->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(cateImageView_);
    setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
}

void UITableCellCategory1st::setNewShow1st(const std::shared_ptr<PXShow1st> &entry)
{
    // A null entry leaves whatever the cell showed before.
    if (!entry)
        return;
    // A loaded icon clears the bundle name, so iconBundleName reports only a picture taken from
    // the bundle.
    if (!entry->icon_path().isEmpty()) {
        iconBundleName_.clear();
        cateImageView_->setCategoryImagePath(entry->icon_path());
    } else {
        iconBundleName_ = categoryKeyImageName(entry->key());
        cateImageView_->setImage(categoryKeyImage(entry->key()));
    }
    labelRow_->setText(entry->row());
}
