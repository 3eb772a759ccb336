/*
 * Fills a transparent separator block. It halves the template "height" into the frame height, then
 * draws full-width half-point lines at the top and bottom as CALayer strips. The height is set
 * first because the bottom line's position is read from the frame afterwards.
 */
#include "Classes/Home/MIXTemplete/MIXSpecialView.h"

#include "Classes/Home/MIXTemplete/TemplateAnalyzer.h"
#include "platform/uikit/CALayer.h"

namespace {

const QColor kMixSpecialEdge(220, 220, 220);

void mixSpecialLine(UIView *view, double y, const QColor &colour)
{
    auto line = CALayer::layer();
    line->setFrame(QRectF(0, y, view->frame().width(), 0.5));
    line->setBackgroundColor(colour);
    view->layer()->addSublayer(line);
}

} // namespace

MIXSpecialView::MIXSpecialView()
{
    setBackgroundColor(Qt::transparent);
}

void MIXSpecialView::fillingDataForUI(const PXJson &compoDic, const PXJson &data)
{
    if (compoDic.isNil() || data.isNil())
        return;
    const QString height = TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QStringLiteral("height"), data);
    if (!height.isEmpty()) {
        QRectF f = frame();
        // This is integer division, so a "height" of 21 gives 10, not 10.5.
        f.setHeight(pxIntValue(height) / 2);
        setFrame(f);
    }
    const QString edge = TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QStringLiteral("edg_color"), data);
    // Lines are drawn whenever the key yields any text. Only the top line takes the template
    // colour, falling back to light grey when the colour cannot be read.
    if (!edge.isNull()) {
        mixSpecialLine(this, 0, TemplateAnalyzer::combineColorForString(edge).value_or(kMixSpecialEdge));
        mixSpecialLine(this, frame().height() - 0.5, kMixSpecialEdge);
    }
}
