#pragma once

#include <QString>

// One region as a lookup returns it (all values as the table stores them).
class PXAddressItem
{
public:
    QString addressId;
    QString addressName;
    QString parentId;
    QString isCOD;
    QString isToDoor;
};
