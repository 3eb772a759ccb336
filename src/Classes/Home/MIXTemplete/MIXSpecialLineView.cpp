/*
 * Prepares a CMS special line from a MIX component: a light grey stroke from construction, the
 * dashed type when "style" reads "1", and an alpha from a non-empty "alpha" value.
 */
#include "Classes/Home/MIXTemplete/MIXSpecialLineView.h"

#include "Classes/Home/MIXTemplete/TemplateAnalyzer.h"

MIXSpecialLineView::MIXSpecialLineView()
{
    strokeColor_ = QColor(230, 230, 230);
}

void MIXSpecialLineView::fillingDataForUI(const PXJson &compoDic, const PXJson &data)
{
    if (compoDic.isNil() || data.isNil())
        return;
    // Any other style leaves the line type as the base class set it.
    if (TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QStringLiteral("style"), data) == QLatin1String("1"))
        setLineType(1);
    const QString alpha = TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QStringLiteral("alpha"), data);
    if (!alpha.isEmpty())
        setAlpha(pxFloatValue(alpha));
}
