/*
 * Declares the component 50 item, with three text fields registered in the .cpp, and the
 * component, which is both a Compo and a PXCmsListOf those items; the picture address is text like
 * the rest.
 */
#pragma once

#include "Classes/Home/Compo.h"

class Component50Item : public PXModel
{
    PX_TEXT_FIELD(query_str, setQuery_str)
    PX_TEXT_FIELD(btn_word, setBtn_word)
    PX_TEXT_FIELD(img_url, setImg_url)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Component50Item"); }
};

// Component 50: a query button with a picture (one item).
class Component50info : public Compo, public PXCmsListOf<Component50Item>
{
public:
    QString className() const override { return QStringLiteral("Component50info"); }
};
