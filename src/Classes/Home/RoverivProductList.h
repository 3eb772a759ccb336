/*
 * Declares a reward product entry, whose fields are all kept as text, and component 110, which is
 * at once a Compo and a list of such entries; each class hands out its own static registry and
 * class name.
 */
#pragma once

#include "Classes/Home/Compo.h"

class RoverivProductListInfo : public PXModel
{
    PX_TEXT_FIELD(apply_id, setApply_id)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(link_url, setLink_url)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("RoverivProductListInfo"); }
    // An entry describes itself by its link alone, under the same label the list uses for itself.
    QString description() override { return QStringLiteral("CMS host search keys:") + link_url(); }
};

// Component 110: reward product entries.
class RoverivProductList : public Compo, public PXCmsListOf<RoverivProductListInfo>
{
    PX_TEXT_FIELD(page_count, setPage_count)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("RoverivProductList"); }
    QString description() override;
};
