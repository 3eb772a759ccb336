#pragma once

#include "PXEngine/Model/PXModel.h"

// One issue of the mall's e-magazine: its name, cover picture, zip archive and publication date.
class Magazine : public PXModel
{
    PX_TEXT_FIELD(maz_name, setMaz_name)
    PX_TEXT_FIELD(cover_url, setCover_url)
    PX_TEXT_FIELD(zip_url, setZip_url)
    PX_TEXT_FIELD(publish_date, setPublish_date)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Magazine"); }
};
