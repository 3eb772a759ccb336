#pragma once

#include "platform/foundation/PXJson.h"

#include <QStringList>

// Names one variant of a product by its attribute values (a colour, a size). Equality is a
// one-sided subset test: an identifier equals another when each of its values is among the
// other's, whatever the order, so an empty identifier equals anything and a variant with
// fewer attributes than the lists still matches a full choice. Value type; any thread.
class PXProductAttrCombinationIdentifier
{
public:
    PXProductAttrCombinationIdentifier() = default;
    explicit PXProductAttrCombinationIdentifier(const QStringList &values) : array_(values) {}

    // identifierWithAttr: the given values.
    static PXProductAttrCombinationIdentifier identifierWithAttr(const QStringList &values)
    {
        return PXProductAttrCombinationIdentifier(values);
    }
    // A variant entry's identifier: its "color", then its "size", each when a valid text.
    static PXProductAttrCombinationIdentifier identifierOfVariant(const PXJson &variant);

    const QStringList &array() const { return array_; }
    QStringList &array() { return array_; }

    // Whether every value of this identifier is among `other`'s.
    bool isEqual(const PXProductAttrCombinationIdentifier &other) const;

private:
    QStringList array_;
};
