/*
 * Declares the component 46 item, a model with three text fields registered in the .cpp, and the
 * component itself, which is both a Compo and a PXCmsListOf those items.
 */
#pragma once

#include "Classes/Home/Compo.h"

class Component46Item : public PXModel
{
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(link_url, setLink_url)
    PX_TEXT_FIELD(show_word, setShow_word)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Component46Item"); }
};

// Component 46: pictures with links and captions.
class Component46Info : public Compo, public PXCmsListOf<Component46Item>
{
public:
    QString className() const override { return QStringLiteral("Component46Info"); }
};
