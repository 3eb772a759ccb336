/*
 * Two static helpers for CMS page models: one reads the component id from a typed model by testing
 * its concrete class, the other checks that a raw answer's "ret" is an array of objects that each
 * carry a component_id.
 */
#include "Classes/Home/PXCmsInfo.h"

#include "Classes/Home/Component87Info.h"

#include <algorithm>

QString PXCmsInfo::componentIdOf(const PXModel *model)
{
    if (const auto *c = dynamic_cast<const Compo *>(model))
        return c->component_id();
    if (const auto *k = dynamic_cast<const Component87Info *>(model))
        return k->component_id();
    return QString(QLatin1String(""));
}

bool PXCmsInfo::isReadablePage(const PXJson &answer)
{
    const PXJson ret = answer["ret"];
    if (!ret.isArray())
        return false;
    const QList<PXJson> components = ret.elements();
    return std::all_of(components.begin(), components.end(),
                       [](const PXJson &c) { return c.isObject() && !c["component_id"].isNil(); });
}
