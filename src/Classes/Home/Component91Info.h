/*
 * Declares the hot word, with three registered text fields, which describes itself by the word
 * alone. Also declares the hot-word component, a plain model with no registry of its own whose
 * only data is keyArray.
 */
#pragma once

#include "Classes/Home/Compo.h"

class CMSHotKey : public PXModel
{
    PX_TEXT_FIELD(hot_word, setHot_word)
    PX_TEXT_FIELD(link_url, setLink_url)
    PX_TEXT_FIELD(link_type, setLink_type)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CMSHotKey"); }
    QString description() override { return hot_word(); }
};

// Component 91: hot words.
class Component91Info : public PXModel
{
public:
    QString className() const override { return QStringLiteral("Component91Info"); }
    QString description() override;
    QList<std::shared_ptr<CMSHotKey>> keyArray;
};
