#pragma once

#include "PXEngine/Model/PXModel.h"

// One hot keyword of a category.
class PXkey : public PXModel
{
    PX_TEXT_FIELD(keywords, setKeywords)
    PX_TEXT_FIELD(count, setCount)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXkey"); }
};

// One word with a count: a search suggestion, or an entry of the search history (whose file
// stores each entry as a dictionary with the same two keys).
class CommonWord : public PXModel
{
    PX_TEXT_FIELD(key, setKey)
    PX_TEXT_FIELD(count, setCount)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CommonWord"); }
};
