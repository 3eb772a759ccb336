/*
 * Builds one category tile from its entry: the icon loaded from "icon_path" fills an 80-high
 * picture, the "title" is centred under it at y 95, and a tap on the picture routes
 * productListLink(), the product list for the entry's "cid".
 */
#include "Classes/Category/CategoryItemView.h"

#include "Classes/Main/PXUIUtils.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGestureRecognizer.h"

CategoryItemView::CategoryItemView(const QRectF &frame, const QVariantMap &entry)
    : UIView(frame), categoryId_(entry.value(QStringLiteral("cid")).toString())
{
    setBackgroundColor(QColor(250, 250, 250));
    // Inset 11 points on each side, so a 102-wide tile gets an 80-wide picture.
    picture_ = new PXImageView(QRectF(11, 10, frame.width() - 22, 80));
    // The tap recognizer hangs on the picture, not the tile, so the picture has to take touches.
    picture_->setUserInteractionEnabled(true);
    addSubview(picture_);
    picture_->setImageURL(entry.value(QStringLiteral("icon_path")).toString());
    title_ = new UILabel(QRectF(0, 95, frame.width(), 20));
    title_->setFont(UIFont::systemFontOfSize(14));
    title_->setTextColor(QColor(50, 50, 50));
    title_->setTextAlignment(NSTextAlignment::Center);
    title_->setBackgroundColor(Qt::transparent);
    title_->setText(entry.value(QStringLiteral("title")).toString());
    addSubview(title_);
    auto *tap = new UITapGestureRecognizer(this, [this](UIGestureRecognizer *) {
        PXUIUtils::actionForLinkURL(productListLink(), 1003);
    });
    picture_->addGestureRecognizer(tap);
}

QString CategoryItemView::productListLink() const
{
    return QStringLiteral("local_productlist://cate_id=%1").arg(categoryId_);
}
