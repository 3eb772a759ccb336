/*
 * Builds the gift block of an order detail. GiftListView draws a red badge and a caption, then
 * places one GiftView per gift at 60-point steps. When a later list comes in, it reuses the lines
 * it already has and hides any extra ones. Each GiftView fetches its picture only when the address
 * changes. It puts enough blanks in front of the name to leave room for the red tag drawn at the
 * same spot, and sizes the tag's frame by whether the measured name takes one line or two. The
 * owner sets the block's height from the static calculation before calling setGifts, because the
 * separator is placed from the current bounds.
 */
#include "Classes/MyPelora/MyOrderDetail/GiftListView.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIImageView.h"

#include <algorithm>
#include <cmath>

namespace {

// The least number of blanks spacedName puts before a name; the count measured from the tag is
// used when it is larger.
constexpr int kGiftNameBlanks = 14;
constexpr double kGiftFontSize = 16;
constexpr double kGiftLineHeight = 40;
// Gift lines: the first 20 points under the badge, then every 60 points.
constexpr double kGiftLineStep = 60;
// Added once to 60 points per gift to give the block's height, e.g. two gifts give 60 * 2 + 45 =
// 165.
constexpr double kGiftBlockExtra = 45;
constexpr double kGiftTextLeft = 70;
constexpr double kGiftTextInset = 90;
constexpr double kGiftOneLineHeight = 20;
const QRectF kGiftImageFrame(20, 0, 40, 40);
const QRectF kGiftBadgeFrame(20, 8, 40, 25);
const QString kGiftTag = QStringLiteral("【赠品】");

} // namespace

GiftView::GiftView(const QRectF &frame, const PXJson &giftInfo) : PXSheetView(frame)
{
    imageView_ = new UIImageView(kGiftImageFrame);
    imageView_->setExclusiveTouch(true);
    addSubview(imageView_);
    setGiftInfo(giftInfo);
}

void GiftView::setGiftInfo(const PXJson &giftInfo)
{
    giftInfo_ = giftInfo;
    // Drops what the line drew for a previous gift before the new tag and name are added.
    clear();
    const double w = bounds().width();
    name_ = spacedName(Utilities::stringFromJsonValue(giftInfo["gift_product_name"]));
    const QFont font = UIFont::systemFontOfSize(kGiftFontSize);
    // Measured at the same width as the frames below (the line's width minus 90), so the line
    // count matches what is drawn.
    const double measured = PXTextMeasure::sizeOfText(name_, font, w - kGiftTextInset, NSLineBreakMode::ByTruncatingTail).height();
    const QString url = Utilities::stringFromJsonValue(giftInfo["gift_img_path"]);
    // The picture is asked for only when the address differs from the last one asked for; the same
    // gift given again keeps its picture without a new request.
    if (url.isEmpty()) {
        // No address: nothing to fetch, no picture (what a request for it would give at once).
        imageView_->setImage(UIImage());
    } else if (url != imageUrl_) {
        setImageWithUrl(imageView_, url, this, true);
    }
    imageUrl_ = url;
    // A name of two lines puts the tag on its first line; one line centres it with the name.
    // Two lines are told by the font's line height (one line of this font is over 20 points).
    const bool twoLines = measured > std::max(kGiftOneLineHeight, PXTextMeasure::lineHeight(font)) + 0.5;
    tagFrame_ = QRectF(kGiftTextLeft, -2, w - kGiftTextInset, twoLines ? kGiftOneLineHeight : kGiftLineHeight);
    nameFrame_ = QRectF(kGiftTextLeft, -2, w - kGiftTextInset, kGiftLineHeight);
    // The tag and the name start at the same left edge; the name's leading blanks keep its glyphs
    // clear of the tag.
    addText(tagFrame_, kGiftTag, kGiftFontSize, orderdetail::kAccentRed, NSTextAlignment::Left, 2);
    addText(nameFrame_, name_, kGiftFontSize, orderdetail::kMidGrey, NSTextAlignment::Left, 2, NSLineBreakMode::ByTruncatingTail);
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

// Does nothing with the touch, so a tap on a gift line starts no action here.
void GiftView::touchesEnded(const UITouchSet &, UIEvent *) {}

GiftListView::GiftListView(const QRectF &frame, const QList<PXJson> &gifts) : PXSheetView(frame)
{
    setBackgroundColor(Qt::white);
    const double w = frame.width();
    addFill(kGiftBadgeFrame, orderdetail::kAccentRed);
    addText(kGiftBadgeFrame, QStringLiteral("赠品"), kGiftFontSize, Qt::white, NSTextAlignment::Center);
    addText(QRectF(kGiftBadgeFrame.right() + 15, 8, w - 125, 25), QStringLiteral("买本品赠送以下商品"), kGiftFontSize,
            orderdetail::kDarkGrey);
    // The bottom line is inset 20 points on the left; setGifts moves it to whatever height the
    // block has by then.
    separator_ = orderdetail::makeLine(QRectF(20, frame.height() - 1, w - 20, 1), orderdetail::kSeparatorLine);
    separator_->setTag(kSeparatorTag);
    addSubview(separator_);
    setGifts(gifts);
}

void GiftListView::setGifts(const QList<PXJson> &gifts)
{
    const double w = bounds().width();
    for (int i = 0; i < gifts.size(); ++i) {
        // Lines start 20 points under the badge's bottom (33), so y = 53, 113, 173 for the first
        // three gifts.
        const QRectF frame(0, kGiftBadgeFrame.bottom() + 20 + kGiftLineStep * i, w, kGiftLineHeight);
        // A line is reused only while its QPointer still points at a live view; otherwise a new
        // one is made and appended.
        if (i < giftViews_.size() && giftViews_.at(i)) {
            giftViews_.at(i)->setFrame(frame);
            giftViews_.at(i)->setGiftInfo(gifts.at(i));
            giftViews_.at(i)->setHidden(false);
            continue;
        }
        auto *line = new GiftView(frame, gifts.at(i));
        line->setBackgroundColor(Qt::white);
        addSubview(line);
        giftViews_.append(line);
    }
    // Lines beyond the new count are hidden, not deleted, so a later longer list can show them
    // again.
    for (qsizetype i = gifts.size(); i < giftViews_.size(); ++i) {
        if (giftViews_.at(i))
            giftViews_.at(i)->setHidden(true);
    }
    // Uses the current bounds, which is why the owner must set the block's height before calling
    // this.
    separator_->setFrame(QRectF(20, bounds().height() - 1, w - 20, 1));
}

QList<GiftView *> GiftListView::giftViews() const
{
    return orderdetail::shownViews(giftViews_);
}

double GiftListView::calulatedGiftViewHeightWithGifts(const QList<PXJson> &gifts)
{
    // E.g. three gifts give 60 * 3 + 45 = 225 points.
    return kGiftLineStep * double(gifts.size()) + kGiftBlockExtra;
}
