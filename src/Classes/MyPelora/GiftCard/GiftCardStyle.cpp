/*
 * Builds the views shared by the coupon and gift-card screens and turns the mall's amount texts
 * into what they show. Each view maker returns a new view that the caller adds to a parent. Row
 * columns are found again by tag (kCellLabelTagBase + Column), so addRowColumns must run on a
 * content view before rowColumn or fillRowColumns can find any label. The amount functions strip
 * one leading yuan sign, full-width or half-width, and test the rest with pxPriceCents. The panel
 * helpers size a slide-in panel from the slide layer's host and open it at the right edge.
 */
#include "Classes/MyPelora/GiftCard/GiftCardStyle.h"

#include "Classes/Main/PXSlideLayer.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"


namespace GiftCardStyle {

namespace {

constexpr int kPanelPosition = 3;   // slides in from the right edge
const QRectF kPanelCloseFrame{20, 15, 19, 19};

// The figure of an amount after the one yuan sign it may start with ("￥25.50" is 25.50).
QStringView giftCardAmountFigure(const QString &amount)
{
    // Only one sign is dropped: "￥￥5" keeps "￥5" as its figure.
    QStringView figure(amount);
    if (figure.startsWith(kBareYuanSign) || figure.startsWith(u'¥'))
        figure = figure.mid(1);
    return figure;
}

} // namespace

UILabel *makeLabel(const QRectF &frame, double fontSize, const QColor &colour, const QString &text, NSTextAlignment alignment)
{
    auto *label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Qt::transparent);
    // Only a null text leaves the label's text unset; an empty but non-null text is still set.
    if (!text.isNull())
        label->setText(text);
    return label;
}

UIView *makeLine(const QRectF &frame, const QColor &colour)
{
    auto *line = new UIView(frame);
    line->setBackgroundColor(colour);
    return line;
}

UIView *makeColumnBand(double width)
{
    auto *band = new UIView(QRectF(0, 0, width, kBandHeight));
    band->setBackgroundColor(kBand);
    band->addSubview(makeLine(QRectF(0, 0, width, 1), kRowLine));
    band->addSubview(makeLine(QRectF(0, kBandHeight - 1, width, 1), kRowLine));
    for (int c = 0; c < ColumnCount; ++c)
        band->addSubview(makeLabel(QRectF(QPointF(kColumnX[c], kBandTitleY), kBandTitleSize), 16,
                                   c == DateColumn ? kDark : kText, kColumnTitle[c]));
    return band;
}

UIButton *addPanelTitleBar(UIView *panel, const QRectF &titleFrame, const QString &title)
{
    const double w = panel->frame().width();
    panel->setBackgroundColor(Qt::white);
    auto *bar = new UIView(QRectF(0, 0, w, kPanelTitleBarHeight));
    bar->setBackgroundColor(Qt::white);
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->addSubview(makeLabel(titleFrame, 18, kDark, title, NSTextAlignment::Center));
    // The button has no action here; the caller connects it to its own close.
    auto *close = new UIButton(kPanelCloseFrame);
    close->setBackgroundImage(UIImage::imageNamed(QStringLiteral("btn_close.png")));
    bar->addSubview(close);
    panel->addSubview(bar);
    UIView *line = makeLine(QRectF(0, kPanelTitleBarHeight, w, 1), kLine);
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    panel->addSubview(line);
    return close;
}

void addRowColumns(UIView *content, double arrowX)
{
    for (int c = 0; c < ColumnCount; ++c) {
        UILabel *label = makeLabel(QRectF(QPointF(kColumnX[c], kCellLabelY), kCellLabelSize), 14, kGrey);
        // The tag is the only way back to this label, through rowColumn.
        label->setTag(kCellLabelTagBase + c);
        content->addSubview(label);
    }
    auto *arrow = new UIImageView(QRectF(QPointF(arrowX, kArrowY), kArrowSize));
    arrow->setImage(UIImage::imageNamed(QStringLiteral("arrow_right.png")));
    content->addSubview(arrow);
}

UILabel *rowColumn(UIView *content, Column column)
{
    return qobject_cast<UILabel *>(content->viewWithTag(kCellLabelTagBase + column));
}

void fillRowColumns(UIView *content, const QString (&texts)[ColumnCount], bool usable)
{
    const QColor strong[ColumnCount] = {kDark, kRed, kRed, kText};
    for (int c = 0; c < ColumnCount; ++c) {
        UILabel *label = rowColumn(content, Column(c));
        // On a content view without addRowColumns no label carries the tag, so nothing is written.
        if (!label)
            continue;
        label->setTextColor(usable ? strong[c] : kGrey);
        // Colour always changes, but an empty text keeps the label's last text.
        if (!texts[c].isEmpty())
            label->setText(texts[c]);
    }
}

bool amountReads(const QString &amount)
{
    // Empty and the bare sign both count as readable, so on their own they never turn a row grey.
    if (amount.isEmpty() || amount == kBareYuanSign)
        return true;
    return pxPriceCents(giftCardAmountFigure(amount)).has_value();
}

QString faceColumnText(const QString &faceValue)
{
    return amountReads(faceValue) ? faceValue : pxPriceUnavailableText();
}

QString balanceColumnText(const QString &money)
{
    // "￥" becomes "¥ 0", with a half-width sign and a space; any other text, such as "￥25", is
    // left to faceColumnText.
    return money == kBareYuanSign ? QStringLiteral("¥ 0") : faceColumnText(money);
}

QString giftCardBalanceText(const QString &remainValue)
{
    if (remainValue.isEmpty())
        return remainValue;
    if (remainValue == kBareYuanSign)
        return QStringLiteral("￥0");
    // For example, "￥0.00" leaves the figure "0.00", which is 0 cents and shows "￥0", while a
    // readable non-zero amount keeps the card's own text.
    const std::optional<qint64> cents = pxPriceCents(giftCardAmountFigure(remainValue));
    if (!cents)
        return pxPriceUnavailableText();
    return *cents == 0 ? QStringLiteral("￥0") : remainValue;
}

QString couponDetailAmountText(const QString &amount, bool balance)
{
    if (balance && amount == kBareYuanSign)
        return QStringLiteral("¥0");
    const QStringView figure = giftCardAmountFigure(amount);
    // The sign is rebuilt as "¥", so "￥8" and "¥8" both show "¥8".
    return pxPriceCents(figure) ? QStringLiteral("¥") + figure.toString() : pxPriceUnavailableText();
}

QRectF panelFrame(UIViewController *opener)
{
    UIView *host = PXSlideLayer::hostView();
    // Half the host's width, or half the screen's when there is no host; a 1024-wide host gives a
    // 512-wide panel.
    const double width = (host ? host->bounds().width() : UIScreen::mainScreen()->bounds().width()) / 2;
    // The opener's view is read only when it is already loaded, so sizing a panel never loads the
    // opener's view.
    const double height = opener && opener->isViewLoaded() ? opener->view()->bounds().height()
                                                           : UIScreen::mainScreen()->bounds().height();
    return QRectF(0, 0, width, height);
}

void presentPanel(UIViewController *panel)
{
    // Calling view() here loads the panel's view, so the opener must set the panel's frame before
    // this call.
    panel->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(panel, kPanelPosition);
}

} // namespace GiftCardStyle
