/*
 * Builds attribute identifiers from variant JSON and compares them by a one-sided containment
 * test.
 */
#include "Classes/Cart/NewCart/View/PXProductAttrCombinationIdentifier.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"

PXProductAttrCombinationIdentifier PXProductAttrCombinationIdentifier::identifierOfVariant(const PXJson &variant)
{
    PXProductAttrCombinationIdentifier id;
    // Values are read as "color" then "size"; an invalid one is skipped, so an identifier may hold
    // zero, one or two values.
    for (const char *key : {"color", "size"})
        if (PXFunction::checkStringValid(variant[key]))
            id.array_.append(variant[key].toString());
    return id;
}

bool PXProductAttrCombinationIdentifier::isEqual(const PXProductAttrCombinationIdentifier &other) const
{
    for (const QString &value : array_)
        if (!other.array_.contains(value))
            return false;
    return true;
}
