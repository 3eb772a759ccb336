// The strike-line helpers and labels cross out a price only: a label that shows the unavailable
// wording of a price that could not be read gets no line through it.

#include "PXDevLib/PXFuncLib/HYHelper/HYHelper.h"
#include "PXDevLib/PXUILib/PXStrikeLabel/PXStrikeLabel.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/UILabel.h"
#include "support/PXStruckPrices.h"
#include "support/PXTestSupport.h"

class WidgetStruckPrices : public PXTestCase
{
};

TEST_F(WidgetStruckPrices, OnlyAPriceIsCrossedOut)
{
    UILabel former(QRectF(100, 40, 200, 20));
    UIView line;
    UILabel captioned(QRectF(100, 40, 200, 20));
    UIView captionLine;
    PXStrikeLabel strike(QRectF(0, 0, 100, 20));
    strike.setStrikeThroughEnabled(true);
    StrikeThroughLabel through(QRectF(0, 0, 100, 20));
    through.setStrikeThroughEnabled(true);
    const auto drawn = [](PXStrikeLabel &label, const QString &price) {
        label.setText(pxPriceAsSent(price, u"¥"));
        label.displayIfNeeded();
    };
    const PXStruckPriceScreen screens[] = {
        {"line placed over a price label",
         [&](const QString &price) {
             former.setText(pxPriceAsSent(price, u"￥"));
             HYHelper::displayImageViewDeleteLine(&line, &former);
         },
         [&] { return !line.isHidden(); }},
        {"line placed over a captioned price label",
         [&](const QString &price) {
             captioned.setText(QStringLiteral("市场价:") + pxPriceShown(price, u"￥"));
             HYHelper::displayImageViewDeleteLine(&captionLine, &captioned);
         },
         [&] { return !captionLine.isHidden(); }},
        {"strike label", [&](const QString &price) { drawn(strike, price); }, [&] { return !strike.lastStrikeRect().isEmpty(); }},
        {"strike-through label", [&](const QString &price) { drawn(through, price); },
         [&] { return !through.lastStrikeRect().isEmpty(); }},
    };
    for (const PXStruckPriceScreen &screen : screens)
        pxExpectStrikesOnlyPrices(screen);
}
