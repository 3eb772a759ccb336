/*
 * Creates MIX views by name from a fixed table of makers and prepares each one in a set order:
 * frame from the scaled "rect", background colour, interaction flag, target, and the view's own
 * filling last. Filling runs last because the views read their frame there to size lines, strikes
 * and child layouts. The caller positions the returned view and adds it to a parent.
 */
#include "Classes/Home/MIXTemplete/UIBuilder.h"

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "Classes/Home/MIXTemplete/MIXButton.h"
#include "Classes/Home/MIXTemplete/MIXFilling.h"
#include "Classes/Home/MIXTemplete/MIXImageView.h"
#include "Classes/Home/MIXTemplete/MIXLabel.h"
#include "Classes/Home/MIXTemplete/MIXSpecialView.h"
#include "Classes/Home/MIXTemplete/MIXSubView.h"
#include "Classes/Home/MIXTemplete/MIXHorizTitlesView.h"
#include "Classes/Home/MIXTemplete/MIXSpecialLineView.h"
#include "Classes/Home/MIXTemplete/MIXVerticalTitlesView.h"
#include "Classes/Home/MIXTemplete/TemplateAnalyzer.h"

#include <QHash>

#include <functional>

namespace {

using UIBuilderMaker = std::function<UIView *()>;

const QHash<QString, UIBuilderMaker> &uiBuilderTable()
{
    // Built once on first use; each maker returns a new view.
    static const QHash<QString, UIBuilderMaker> table{
        {QStringLiteral("MIXButton"), [] { return new MIXButton(); }},
        {QStringLiteral("MIXImageView"), [] { return new MIXImageView(); }},
        {QStringLiteral("MIXLabel"), [] { return new MIXLabel(); }},
        {QStringLiteral("MIXSubView"), [] { return new MIXSubView(); }},
        {QStringLiteral("MIXSpecialView"), [] { return new MIXSpecialView(); }},
        {QStringLiteral("MIXSpecialLineView"), [] { return new MIXSpecialLineView(); }},
        {QStringLiteral("MIXHorizTitlesView"), [] { return new MIXHorizTitlesView(); }},
        {QStringLiteral("MIXVerticalTitlesView"), [] { return new MIXVerticalTitlesView(); }},
    };
    return table;
}

} // namespace

const QStringList &UIBuilder::viewClassNames()
{
    // The key order follows the hash, not the order the table lists them in.
    static const QStringList names = uiBuilderTable().keys();
    return names;
}

UIView *UIBuilder::mixDrawElementWithCompoDic(const PXJson &compoDic, const PXJson &data, CMSTempleteTarget *target)
{
    const PXJson type = compoDic["component_type"];
    // A missing or non-string type is treated as unknown.
    const auto maker = type.isString() ? uiBuilderTable().constFind(type.toString()) : uiBuilderTable().constEnd();
    if (maker == uiBuilderTable().constEnd())
        return nullptr;
    const QString rect = TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QStringLiteral("rect"), data);
    // The rect is checked before the view is made, so an empty rect creates nothing.
    if (rect.isEmpty())
        return nullptr;
    UIView *view = maker.value()();
    const QRectF r = TemplateAnalyzer::combineRectForString(rect);
    const double s = kCMSTempleteScale;
    // Every rect value is multiplied by the template scale. With a scale of 2, x 10, y 20, width
    // 100 and height 40 become 20, 40, 200 and 80.
    view->setFrame(QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s));
    if (auto c = TemplateAnalyzer::combineColorForString(
            TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QStringLiteral("bg_color"), data)))
        view->setBackgroundColor(*c);
    const QString enable = TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QStringLiteral("user_enable"), data);
    // Interaction stays on when the key is missing; only a value that reads as 0 turns it off.
    view->setUserInteractionEnabled(enable.isNull() || pxIntValue(enable) != 0);
    // Only views that hold a target receive one; the others are left as they are.
    if (auto *holder = dynamic_cast<CMSTargetHolder *>(view))
        holder->setTarget(target);
    if (auto *filling = dynamic_cast<MIXFilling *>(view))
        filling->fillingDataForUI(compoDic, data);
    return view;
}
