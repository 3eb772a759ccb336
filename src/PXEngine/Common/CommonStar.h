/*
 * Declares a model whose three text fields the filler writes through its fieldRegistry table.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

// The star rating of a product.
class CommonStar : public PXModel
{
    PX_TEXT_FIELD(full_star, setFull_star)
    PX_TEXT_FIELD(has_half_star, setHas_half_star)
    PX_TEXT_FIELD(star_html, setStar_html)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CommonStar"); }
};
