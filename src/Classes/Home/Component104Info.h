#pragma once

#include "Classes/Home/Compo.h"

// Component 104: a promotion word, kept as it comes.
class Component104Info : public Compo
{
public:
    QString className() const override { return QStringLiteral("Component104Info"); }
    PXJson promo_word;
};
