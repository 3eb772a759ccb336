/*
 * Turns a page's data into stacked views. Each "mix_data" item's "type" picks a dictionary from
 * the bundled catalogue. That dictionary is copied with its "data_source" formatted for the item's
 * index, built by UIBuilder with this object as target, and placed under the previous view. Taps
 * come back through callTargetTrigger and go to the delegate as links. The catalogue is read from
 * the bundle again on each getCurrentCompo_forData call.
 */
#include "Classes/Home/MIXTemplete/MiddleWare.h"

#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "Classes/Home/MIXTemplete/UIBuilder.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/UIScrollView.h"

#include <boost/json.hpp>

PXJson MiddleWare::getAllMixComponents()
{
    const PXJson catalogue = TempleteEngine::bundleJson(QString::fromLatin1(kCatalogueName), QStringLiteral("json"));
    // Anything but a dictionary at the top level counts as no catalogue.
    return catalogue.isObject() ? catalogue : PXJson();
}

QList<PXJson> MiddleWare::getCurrentCompo_forData(const PXJson &data) const
{
    QList<PXJson> out;
    const PXJson catalogue = getAllMixComponents();
    const PXJson items = data["mix_data"];
    if (!catalogue.isObject() || !items.isArray())
        return out;
    for (qsizetype i = 0; i < items.count(); ++i) {
        // The type is read through an indexed path such as "3.type"; items without a valid type
        // string are skipped.
        const PXJson type = TempleteEngine::valueAtPath(items, QStringLiteral("%1.type").arg(i));
        if (!PXFunction::checkStringValid(type))
            continue;
        const PXJson entry = catalogue[type.toString()];
        if (!entry.isObject() || !entry.raw())
            continue;
        // The entry's object is copied, so formatting the data source for one item leaves the
        // catalogue entry unchanged.
        boost::json::object copy = entry.raw()->as_object();
        const PXJson source = entry["data_source"];
        if (source.isString() && !source.toString().isEmpty())
            copy["data_source"] = TempleteEngine::formatIndex(source.toString(), i).toStdString();
        out << PXJson::fromValue(boost::json::value(std::move(copy)));
    }
    return out;
}

UIView *MiddleWare::drawComponents(const PXJson &compoDic, const PXJson &data, CMSTempleteTarget *target)
{
    return UIBuilder::mixDrawElementWithCompoDic(compoDic, data, target);
}

void MiddleWare::createTemplate(UIScrollView *container, const PXJson &data)
{
    if (!container || !data.isObject())
        return;
    double y = 0;
    for (const PXJson &compo : getCurrentCompo_forData(data)) {
        UIView *view = drawComponents(compo, data, this);
        // Components that cannot be built are skipped without leaving a gap in the stack.
        if (!view)
            continue;
        QRectF f = view->frame();
        f.moveTop(y);
        view->setFrame(f);
        container->addSubview(view);
        y += f.height();
    }
    // The content height is the sum of the placed views' heights, so scrolling ends right under
    // the last view.
    container->setContentSize(QSizeF(container->frame().width(), y));
}

void MiddleWare::actionJumpByUrl(const QString &linkURL)
{
    if (MiddleWareDelegate *d = delegate())
        d->actionJumpByUrl(linkURL);
}

void MiddleWare::callTargetTrigger(const QVariantMap &dic)
{
    // Only "link_url" of the report is used; a report without it passes an empty link.
    actionJumpByUrl(dic.value(QStringLiteral("link_url")).toString());
}
