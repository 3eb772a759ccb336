/*
 * Declares the component 65 item, whose only field is the html text, and the component, which is
 * both a Compo and a PXCmsListOf those items.
 */
#pragma once

#include "Classes/Home/Compo.h"

class Component65Item : public PXModel
{
    PX_TEXT_FIELD(html, setHtml)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Component65Item"); }
};

// Component 65: one HTML fragment.
class Component65info : public Compo, public PXCmsListOf<Component65Item>
{
public:
    QString className() const override { return QStringLiteral("Component65info"); }
};
