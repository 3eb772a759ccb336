/*
 * A plain cart section tagged with the disabled-check type.
 */
#include "Classes/Cart/NewCart/Common/PXCartDisableCheckGroup.h"

PXCartDisableCheckGroup::PXCartDisableCheckGroup(const QString &groupId, const QString &name) : PXCartGroup(groupId, name)
{
    setType(DisableCheckType);
}
