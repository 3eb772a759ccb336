#pragma once

#include "Classes/Cart/NewCart/Common/PXCartGroup.h"

// The lines that cannot be bought in this application; always the last section.
class PXCartDisableCheckGroup : public PXCartGroup
{
    Q_OBJECT
public:
    PXCartDisableCheckGroup(const QString &groupId, const QString &name);
};
