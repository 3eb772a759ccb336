/*
 * Builds one notice row and clears it for reuse. The constructor sets the normal and selected
 * background images, then adds the product picture, four labels made by addLabel and the unread
 * badge to the content view. resetView empties every label and the picture and marks the row read,
 * so a reused cell keeps nothing from the notice it showed before.
 */
#include "Classes/MyPelora/Favourable/FavourableCell.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"

FavourableCell::FavourableCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setBackgroundView(new UIImageView(UIImage::imageNamed(QStringLiteral("cell01.png"))));
    setSelectedBackgroundView(new UIImageView(UIImage::imageNamed(QStringLiteral("cell02.png"))));
    productImageView_ = new PXImageView(kImageFrame);
    contentView()->addSubview(productImageView_);
    nameLbl_ = addLabel(kNameFrame, kTextSize, Qt::black);
    priceLbl_ = addLabel(kPriceFrame, kTextSize, Qt::black);
    favInfoLbl_ = addLabel(kInfoFrame, kTextSize, QColor(255, 70, 60));
    dateLbl_ = addLabel(kDateFrame, 13, QColor(150, 150, 150));
    dateLbl_->setTextAlignment(NSTextAlignment::Right);
    isReadSignView_ = new UIImageView(UIImage::imageNamed(QStringLiteral("new.png")));
    isReadSignView_->setFrame(kBadgeFrame);
    contentView()->addSubview(isReadSignView_);
}

// Makes a transparent label in the system font at the given size and colour, adds it to the
// content view and returns it for the cell to keep.
UILabel *FavourableCell::addLabel(const QRectF &frame, double fontSize, const QColor &color)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    contentView()->addSubview(label);
    return label;
}

void FavourableCell::resetView()
{
    for (UILabel *label : {nameLbl_.data(), priceLbl_.data(), favInfoLbl_.data(), dateLbl_.data()})
        label->setText(QString());
    productImageView_->setImageURL(QString());
    // Reading true hides the badge; the list sets the real state after it fills the row.
    setIsRead(true);
}

void FavourableCell::setIsRead(bool isRead)
{
    isRead_ = isRead;
    isReadSignView_->setHidden(isRead);
}
