#pragma once

#include "platform/foundation/PXJson.h"

#include <QString>

// The value transformers a template names with "plugin.<name>" (optionally followed by ":" and
// a "cms." path): small decisions the value grammar cannot express (points price or sale price,
// a floor's more-button or title only when the page data name one, a placeholder picture, a
// colour chosen by a flag). The engine makes one for each plug-in value, runs the named
// transformer on the value at the path and drops it. Stateless; main thread.
//
// Transformers are found in a fixed table by their exact name ("getImgUrl:"); a name outside
// it gives nothing, so page data can never choose an operation of its own.
class CMSPlugIn
{
public:
    // Runs the transformer named `name`; absent for a name not in the table.
    PXJson transform(const QString &name, const PXJson &input) const;
    static bool hasTransformer(const QString &name);

    PXJson getPriceValueInCompo166(const PXJson &item) const;
    PXJson getMoreBtnConfInCompo168(const PXJson &dic) const;
    PXJson getTitleConfInCompo188GuanList(const PXJson &dic) const;
    PXJson getTitleConfInCompo328GuanIndex(const PXJson &dic) const;
    PXJson getIs_SKInCompo200(const PXJson &text) const;
    PXJson getImgUrl(const PXJson &text) const;
    PXJson getLinkUrl(const PXJson &text) const;
    PXJson getColorValueInCompo328GuanIndex(const PXJson &text) const;
    PXJson getSeckillCMSConfIn305GuanIndex(const PXJson &number) const;
    PXJson getSeckillDefaultConfIn305GuanIndex(const PXJson &number) const;
    PXJson getNilWhenEqualMinus1(const PXJson &text) const;
    PXJson getPromotionImageHiddenIn329(const PXJson &text) const;
};
