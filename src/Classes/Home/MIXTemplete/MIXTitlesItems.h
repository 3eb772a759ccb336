#pragma once

#include "Classes/Home/MIXTemplete/TemplateAnalyzer.h"
#include "platform/foundation/PXJson.h"

#include <QList>

// What a MIX row or flow repeats: the numbers of its "offsets" and, when its "data_source" is a
// non-empty array and its raw "compo_templete" a dictionary, the items and that template.
struct MIXTitlesItems {
    float numbers[4] = {0, 0, 0, 0};
    QList<PXJson> items;
    PXJson templete;

    MIXTitlesItems(const PXJson &compoDic, const PXJson &data)
    {
        const QString offsets = TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QStringLiteral("offsets"), data);
        for (int i = 0; i < 4; ++i) {
            const QString node = TemplateAnalyzer::getNodeFormBraceString(offsets, i);
            if (!node.isNull())
                numbers[i] = pxFloatValue(node);
        }
        const PXJson source = TemplateAnalyzer::getUseableValueInCompoDic(compoDic, QStringLiteral("data_source"), data);
        const PXJson tile = compoDic["compo_templete"];
        if (source.isArray() && !source.isEmpty() && tile.isObject()) {
            items = source.elements();
            templete = tile;
        }
    }
};
