#pragma once

#include "platform/uikit/UIView.h"

// The dimming view under the sign-in card: as large as the screen, black at alpha 0.5 (the
// presenter's look), swallowing every touch. A touch on it posts "hide_keyboard", which the
// account screens in the card answer by ending editing; it does not close the card.
class LoginMaskView : public UIView
{
    Q_OBJECT
public:
    explicit LoginMaskView(const QRectF &frame = QRectF());

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
};
