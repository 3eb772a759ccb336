#include "Classes/MyPelora/MyOrderDetail/GiftListView.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIImageView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGiftNameBlanks = 14;
constexpr double kGiftFontSize = 16;
constexpr double kGiftLineHeight = 40;
// Gift lines: the first 20 points under the badge, then every 60 points.
constexpr double kGiftLineStep = 60;
constexpr double kGiftBlockExtra = 45;
constexpr double kGiftTextLeft = 70;
constexpr double kGiftTextInset = 90;
constexpr double kGiftOneLineHeight = 20;
const QRectF kGiftImageFrame(20, 0, 40, 40);
const QRectF kGiftBadgeFrame(20, 8, 40, 25);
const QString kGiftTag = QStringLiteral("【赠品】");

} // namespace

GiftView::GiftView(const QRectF &frame, const PXJson &giftInfo) : UIView(frame), giftInfo_(giftInfo)
{
    const double w = frame.width();
    const QString name = spacedName(Utilities::stringFromJsonValue(giftInfo["gift_product_name"]));
    const QFont font = UIFont::systemFontOfSize(kGiftFontSize);
    const double measured = PXTextMeasure::sizeOfText(name, font, w - kGiftTextInset, NSLineBreakMode::ByTruncatingTail).height();
    setBackgroundColor(Qt::transparent);
    imageView_ = new UIImageView(kGiftImageFrame);
    setImageWithUrl(imageView_, Utilities::stringFromJsonValue(giftInfo["gift_img_path"]), this, true);
    addSubview(imageView_);
    // A name of two lines puts the tag on its first line; one line centres it with the name.
    // Two lines are told by the font's line height (one line of this font is over 20 points).
    const bool twoLines = measured > std::max(kGiftOneLineHeight, PXTextMeasure::lineHeight(font)) + 0.5;
    const double tagHeight = twoLines ? kGiftOneLineHeight : kGiftLineHeight;
    tagLabel_ = orderdetail::makeLabel(QRectF(kGiftTextLeft, -2, w - kGiftTextInset, tagHeight), kGiftFontSize,
                                       orderdetail::kAccentRed, kGiftTag);
    tagLabel_->setNumberOfLines(2);
    addSubview(tagLabel_);
    nameLabel_ = orderdetail::makeLabel(QRectF(kGiftTextLeft, -2, w - kGiftTextInset, kGiftLineHeight), kGiftFontSize,
                                        orderdetail::kMidGrey, name);
    nameLabel_->setNumberOfLines(2);
    nameLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    addSubview(nameLabel_);
}

QString GiftView::spacedName(const QString &name)
{
    // At least fourteen blanks, and as many as the tag needs in this font (its blanks are narrow).
    static const int blanks = [] {
        const QFont font = UIFont::systemFontOfSize(kGiftFontSize);
        const double blank = std::max(1.0, PXTextMeasure::widthOfText(QStringLiteral("          "), font) / 10);
        return std::max(kGiftNameBlanks, int(std::ceil(PXTextMeasure::widthOfText(kGiftTag, font) / blank)) + 1);
    }();
    return QString(blanks, QLatin1Char(' ')) + name;
}

void GiftView::touchesEnded(const UITouchSet &, UIEvent *) {}

GiftListView::GiftListView(const QRectF &frame, const QList<PXJson> &gifts) : UIView(frame)
{
    const double w = frame.width();
    auto *badge = orderdetail::makeLabel(kGiftBadgeFrame, kGiftFontSize, Qt::white, QStringLiteral("赠品"),
                                         NSTextAlignment::Center);
    badge->setBackgroundColor(orderdetail::kAccentRed);
    addSubview(badge);
    addSubview(orderdetail::makeLabel(QRectF(kGiftBadgeFrame.right() + 15, 8, w - 125, 25), kGiftFontSize,
                                      orderdetail::kDarkGrey, QStringLiteral("买本品赠送以下商品")));
    for (int i = 0; i < gifts.size(); ++i) {
        auto *line = new GiftView(QRectF(0, kGiftBadgeFrame.bottom() + 20 + kGiftLineStep * i, w, kGiftLineHeight), gifts.at(i));
        line->setBackgroundColor(Qt::white);
        addSubview(line);
        giftViews_.append(line);
    }
    UIView *separator = orderdetail::makeLine(QRectF(20, frame.height() - 1, w - 20, 1), orderdetail::kSeparatorLine);
    separator->setTag(kSeparatorTag);
    addSubview(separator);
}

double GiftListView::calulatedGiftViewHeightWithGifts(const QList<PXJson> &gifts)
{
    return kGiftLineStep * double(gifts.size()) + kGiftBlockExtra;
}
