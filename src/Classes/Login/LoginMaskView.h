#pragma once

#include "platform/uikit/UIView.h"

// The dimming view under the sign-in card: it covers the whole screen and swallows every touch.
class LoginMaskView : public UIView
{
    Q_OBJECT
public:
    explicit LoginMaskView(const QRectF &frame = QRectF());
};
