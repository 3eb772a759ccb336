#include "Classes/Home/PXCmsInfo.h"

#include "Classes/Home/Component87Info.h"

QString PXCmsInfo::componentIdOf(const PXModel *model)
{
    if (const auto *c = dynamic_cast<const Compo *>(model))
        return c->component_id();
    if (const auto *k = dynamic_cast<const Component87Info *>(model))
        return k->component_id();
    return QString(QLatin1String(""));
}
