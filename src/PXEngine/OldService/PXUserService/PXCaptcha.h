#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of "get_captcha": the picture's address and the key sent back with the typed text.
class PXCaptcha : public PXModel
{
    PX_TEXT_FIELD(captcha_url, setCaptcha_url)
    PX_TEXT_FIELD(captcha_key, setCaptcha_key)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXCaptcha"); }
};
