/*
 * Declares the component 48 item, with two text fields registered in the .cpp, and the component,
 * which is both a Compo and a PXCmsListOf those items.
 */
#pragma once

#include "Classes/Home/Compo.h"

class Component48Item : public PXModel
{
    PX_TEXT_FIELD(query_str, setQuery_str)
    PX_TEXT_FIELD(show_word, setShow_word)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Component48Item"); }
};

// Component 48: a query with its caption (one item).
class Component48info : public Compo, public PXCmsListOf<Component48Item>
{
public:
    QString className() const override { return QStringLiteral("Component48info"); }
};
