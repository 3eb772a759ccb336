/*
 * Declares two text fields with setters; fieldRegistry, defined in the source file, lists both of
 * them.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

// One category of the clearance channel.
class PXWeiCategorieInfo : public PXModel
{
    PX_TEXT_FIELD(category_id, setCategory_id)
    PX_TEXT_FIELD(title, setTitle)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXWeiCategorieInfo"); }
};
