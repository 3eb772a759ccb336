/*
 * Draws a coupon tile and a star rating as subviews rebuilt from their data. Both views share one
 * cycle: a setter stores its input, clears the drawn flag and asks for display. The next drawRect
 * then removes the old subviews, which are deleted later, and lays out new ones at fixed
 * coordinates. Several setter calls before a draw therefore cost a single rebuild. The coupon's
 * colours come from its tile position, and the star pictures come from starsForPoint.
 */
#include "Classes/Home/CMSTemplete/CMSCouponView.h"

#include "Classes/Home/CMSTemplete/CMSImageView.h"
#include "Classes/Home/CMSTemplete/CMSStyleLabel.h"
#include "PXEngine/Model/PXModelList.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <array>
#include <cmath>

namespace {

// A centred one-line label of the coupon in the palette's text colour.
UILabel *couponLabel(const QRectF &frame, const QColor &color, double fontSize, const QString &text)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(color);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setText(text);
    return label;
}

// A named picture set into `frame`; only the divider between the coupon's two columns uses it.
UIImageView *couponPicture(const QRectF &frame, const QString &name)
{
    auto *view = new UIImageView(frame);
    view->setImage(UIImage::imageNamed(name));
    return view;
}

} // namespace

// ---- coupon --------------------------------------------------------------------------------

CMSCouponView::CMSCouponView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
}

void CMSCouponView::setCouponData(const PXJson &d)
{
    couponData_ = d;
    // Clearing the flag is what lets the next drawRect rebuild; without it drawRect returns at
    // once and the old coupon stays.
    drawn_ = false;
    setNeedsDisplay();
}

void CMSCouponView::setTileIndex(int index)
{
    tileIndex_ = index;
    drawn_ = false;
    setNeedsDisplay();
}

CMSCouponView::Palette CMSCouponView::paletteForIndex(int tileIndex)
{
    // Each entry is background, amount colour and text colour, in the order of the Palette fields.
    static const std::array<Palette, 6> palettes{{
        {QColor(255, 225, 206), QColor(250, 100, 50), QColor(255, 96, 50)},
        {QColor(230, 251, 189), QColor(120, 180, 1), QColor(117, 182, 0)},
        {QColor(229, 230, 250), QColor(130, 110, 180), QColor(129, 108, 181)},
        {QColor(202, 244, 255), QColor(27, 176, 219), QColor(0, 176, 220)},
        {QColor(255, 221, 222), QColor(240, 60, 80), QColor(248, 51, 81)},
        {QColor(208, 251, 209), QColor(57, 179, 19), QColor(0, 195, 89)},
    }};
    // A negative position counts from the end of the cycle as the remainder of a C division
    // would not: every position has a palette.
    const int k = ((tileIndex % 6) + 6) % 6;
    // For example 7 maps to 1, and -1 maps to 5, the last palette.
    return palettes[size_t(k)];
}

QString CMSCouponView::shortDate(const QString &date)
{
    // Only the text before the first space is read, so a trailing time is ignored; the rest must
    // split into exactly three dash-separated parts.
    const QStringList parts = date.section(QLatin1Char(' '), 0, 0).split(QLatin1Char('-'));
    if (parts.size() != 3)
        return QString();
    // The first part is kept as written; the other two go through pxIntValue, so a part like "06"
    // prints as 6.
    return QStringLiteral("%1.%2.%3").arg(parts[0]).arg(pxIntValue(parts[1])).arg(pxIntValue(parts[2]));
}

QString CMSCouponView::amountOf(const QString &money)
{
    // Text before the first dot, or the whole text when it has none: "12.50" gives "12".
    return money.section(QLatin1Char('.'), 0, 0);
}

void CMSCouponView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // Builds at most once per change of data or position, however often drawRect runs.
    if (drawn_)
        return;
    drawn_ = true;
    drawCoupon();
}

void CMSCouponView::drawCoupon()
{
    // A redraw replaces what an earlier drawing made.
    const QList<UIView *> old = subviews();
    for (UIView *v : old) {
        v->removeFromSuperview();
        v->deleteLater();
    }
    const QString applyId = pxScalarAsItComes(couponData_, "apply_id");
    // Without a dictionary carrying a non-empty "apply_id" the view stays empty, because the old
    // subviews are already gone.
    if (!couponData_.isObject() || applyId.isEmpty())
        return;
    const Palette palette = paletteForIndex(tileIndex());
    const double w = frame().width();
    const double h = frame().height();

    // The full-size ground carries the colour and the link, so a tap on the coupon reports it; the
    // amount label turns interaction off so touches pass through it.
    auto *ground = new CMSImageView(QRectF(0, 0, w, h));
    ground->setTarget(target());
    ground->setBackgroundColor(palette.background);
    ground->setLinkURL(QStringLiteral("local_coupon://apply_id=") + applyId);
    addSubview(ground);

    const QString money = pxScalarAsItComes(couponData_, "coupon_money");
    if (!money.isEmpty()) {
        auto *amount = new CMSStyleLabel(QRectF(0, 12, 105, 30));
        amount->setUserInteractionEnabled(false);
        amount->setBackgroundColor(Qt::transparent);
        amount->setTextAlignment(1);
        // Two runs in one label: a small currency sign, then the integer amount in a larger bold
        // font.
        amount->setTextParams({{QStringLiteral("￥"), palette.amount, UIFont::boldSystemFontOfSize(14)},
                               {amountOf(money), palette.amount, UIFont::boldSystemFontOfSize(26)}});
        addSubview(amount);
    }
    const QString kind = pxScalarAsItComes(couponData_, "coupon_type_msg");
    if (!kind.isEmpty())
        addSubview(couponLabel(QRectF(0, 40, 105, 20), palette.text, 12, kind));
    // The points a coupon costs, when it has a price in points.
    const QString points = pxScalarAsItComes(couponData_, "consume_yb");
    if (!points.isEmpty())
        addSubview(couponLabel(QRectF(0, 55, 105, 20), palette.text, 12, points));
    // A one-point divider at x = 105 separates the left column (amount, kind, points, each 105
    // wide) from the name and period.
    addSubview(couponPicture(QRectF(105, 0, 1, 80), QStringLiteral("couponline.png")));
    const QString name = pxScalarAsItComes(couponData_, "coupon_name");
    if (!name.isEmpty())
        addSubview(couponLabel(QRectF(110, 23, 175, 20), palette.text, 16, name));
    // Always added: a date without three dashed parts prints as empty, so when both dates are
    // missing the label shows "-".
    const QString period = QStringLiteral("%1-%2").arg(shortDate(pxScalarAsItComes(couponData_, "begin_date")),
                                                       shortDate(pxScalarAsItComes(couponData_, "end_date")));
    addSubview(couponLabel(QRectF(105, 42, 185, 20), palette.text, 12, period));
}

// ---- stars ---------------------------------------------------------------------------------

CMSStarView::CMSStarView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
}

void CMSStarView::setStarPoint(double p)
{
    starPoint_ = p;
    drawn_ = false;
    setNeedsDisplay();
}

QList<CMSStarView::Star> CMSStarView::starsForPoint(double starPoint)
{
    const float point = float(starPoint);
    // The integer part and fraction come from a float copy; trunc goes towards zero, so a negative
    // rating keeps a negative fraction.
    int n = int(std::trunc(point));
    const float f = point - float(n);
    bool half = false;
    // A fraction above one half rounds up to a full star: 2.7 gives three full stars, 2.5 gives
    // two and a half.
    if (f > 0.5f)
        ++n;
    else if (f != 0)
        half = true;   // a fraction up to one half, or the fraction of a negative rating
    QList<Star> stars;
    const int g = std::min(n, 5);
    int p = 0;
    if (g >= 1) {
        for (int i = 0; i < g; ++i)
            stars << Star::On;
        p = g;
    }
    // One empty star follows the full ones unless five are full or a half was drawn; the loop
    // below adds the rest only when three or fewer are full.
    if (half)
        stars << Star::Half;
    else if (g <= 4)
        stars << Star::Off;
    if (p <= 3) {
        // For a rating from 0 to 5 the row has five pictures: 3.5 gives three on, one half and 4 −
        // 3 = 1 more off.
        const int m = std::clamp(n, 0, 5);
        for (int i = 0; i < 4 - m; ++i)
            stars << Star::Off;
    }
    return stars;
}

void CMSStarView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    if (drawn_)
        return;
    drawn_ = true;
    drawStars();
}

void CMSStarView::drawStars()
{
    const QList<UIView *> old = subviews();
    for (UIView *v : old) {
        v->removeFromSuperview();
        v->deleteLater();
    }
    // -1 is the unset rating and draws nothing; any other value, negative included, draws a row.
    if (starPoint_ == -1)
        return;
    static const QString names[] = {QStringLiteral("shangjia_star_on.png"), QStringLiteral("shangjia_star_half.png"),
                                    QStringLiteral("shangjia_star_off.png")};
    const QList<Star> stars = starsForPoint(starPoint_);
    for (int i = 0; i < stars.size(); ++i) {
        const UIImage image = UIImage::imageNamed(names[int(stars[i])]);
        // A missing picture still takes an 18-point square, and each star starts kStarStep further
        // right whatever its picture's width.
        const QSizeF size = image.isNull() ? QSizeF(kStarStep, kStarStep) : image.size();
        auto *star = new UIImageView(QRectF(QPointF(kStarStep * i, 0), size));
        star->setImage(image);
        addSubview(star);
    }
}
