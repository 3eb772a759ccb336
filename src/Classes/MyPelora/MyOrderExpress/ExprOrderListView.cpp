/*
 * Draws one delivery step as an entry. updateExpreListView measures the description and place,
 * lays out the three labels, sets the entry's own height, and draws the rail above and below a dot
 * at mid-height. addTimeline stacks one such entry per step, newest first, each with a bottom
 * line, and returns the y under the stack, so callers can size their scroll content from it.
 */
#include "Classes/MyPelora/MyOrderExpress/ExprOrderListView.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXEngine/OldService/PXExpressService/PXExpressDetail.h"
#include "platform/uikit/CALayer.h"

#include <algorithm>

namespace {

constexpr double kExpressTimeTop = 10;
constexpr double kExpressDescTop = 30;
constexpr double kExpressLineHeight = 20;
constexpr double kExpressDescMaxHeight = 1000;
constexpr double kExpressPlaceGap = 40;
constexpr double kExpressBottomGap = 10;
constexpr double kExpressRailX = 23;
constexpr double kExpressDotSize = 9;
const QColor kExpressRail(230, 230, 230);
constexpr double kExpressEntryHeight = 100;

} // namespace

ExprOrderListView::ExprOrderListView(const QRectF &frame) : UIView(frame) {}

QString ExprOrderListView::cleanText(const QString &text)
{
    // Works on a copy and removes every occurrence of both markers, so the caller's text is left
    // unchanged.
    return QString(text).remove(QStringLiteral("<null>")).remove(QStringLiteral("(null)"));
}

void ExprOrderListView::updateExpreListView(const std::shared_ptr<PXExpressDetail> &step, int index)
{
    // Each text gets a trailing newline, so a null step still yields three labels holding only a
    // newline.
    const QString time = cleanText(step ? step->time() : QString()) + QLatin1Char('\n');
    const QString desc = cleanText(step ? step->desc() : QString()) + QLatin1Char('\n');
    const QString place = cleanText(step ? step->warehouse() : QString()) + QLatin1Char('\n');
    const QFont font = UIFont::systemFontOfSize(14);
    // The description may grow to 1000 points; the place is held to one 20-point line.
    const double h1 = PXTextMeasure::layout(desc, font, kTextWidth, NSLineBreakMode::ByWordWrapping, 0, kExpressDescMaxHeight).size.height();
    // The place keeps to its measuring height, also when one line of the font is taller.
    const double h2 = std::min(kExpressLineHeight,
                               PXTextMeasure::layout(place, font, kTextWidth, NSLineBreakMode::ByWordWrapping, 0, kExpressLineHeight).size.height());
    timeLabel_ = orderdetail::makeLabel(QRectF(kTextLeft, kExpressTimeTop, kTextWidth, kExpressLineHeight), 14, orderdetail::kDarkGrey, time);
    addSubview(timeLabel_);
    descLabel_ = orderdetail::makeLabel(QRectF(kTextLeft, kExpressDescTop, kTextWidth, h1), 14, orderdetail::kDarkGrey, desc);
    descLabel_->setNumberOfLines(0);
    addSubview(descLabel_);
    // The place sits 10 points under the description, whose top is at 30: 30 + h1 + 10 = h1 + 40.
    placeLabel_ = orderdetail::makeLabel(QRectF(kTextLeft, h1 + kExpressPlaceGap, kTextWidth, h2), 14, orderdetail::kDarkGrey, place);
    placeLabel_->setNumberOfLines(0);
    addSubview(placeLabel_);
    // For example, h1 = 34 and h2 = 20 give 34 + 40 + 20 + 10 = 104.
    const double height = h1 + kExpressPlaceGap + h2 + kExpressBottomGap;
    QRectF f = frame();
    f.setHeight(height);
    setFrame(f);
    // The dot's bottom edge is at mid-height. At height 104 the upper rail runs 0–43, the dot
    // 43–52, and the lower rail 52–104.
    const double dotTop = height / 2 - kExpressDotSize;
    addSubview(orderdetail::makeLine(QRectF(kExpressRailX, 0, 1, dotTop), kExpressRail));
    // A 9-point dot at x 19 centres on the 1-point rail at x 23.
    dot_ = new UIView(QRectF(kExpressRailX - 4, dotTop, kExpressDotSize, kExpressDotSize));
    dot_->layer()->setCornerRadius(kExpressDotSize / 2);
    dot_->layer()->setMasksToBounds(true);
    dot_->setBackgroundColor(index == 0 ? kNewestDot : kOlderDot);
    addSubview(dot_);
    addSubview(orderdetail::makeLine(QRectF(kExpressRailX, height / 2, 1, height / 2), kExpressRail));
}

double ExprOrderListView::addTimeline(UIView *parent, const QList<std::shared_ptr<PXExpressDetail>> &steps, double top,
                                      double width, const QColor &background)
{
    double y = top;
    const qsizetype n = steps.size();
    for (qsizetype i = 0; i < n; ++i) {
        auto *entry = new ExprOrderListView(QRectF(0, y, width, kExpressEntryHeight));
        entry->setBackgroundColor(background);
        entry->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        // The last step of the answer goes first and gets index 0, so it alone gets the red dot.
        entry->updateExpreListView(steps.at(n - 1 - i), int(i));
        const double height = entry->frame().height();
        // Separators start at the text column, except under the last entry, where the line runs
        // the full width. With no steps nothing is added and top is returned.
        const double lineLeft = i == n - 1 ? 0 : kTextLeft;
        entry->addSubview(orderdetail::makeLine(QRectF(lineLeft, height - 1, width - lineLeft, 1), kExpressRail));
        parent->addSubview(entry);
        y += height;
    }
    return y;
}
