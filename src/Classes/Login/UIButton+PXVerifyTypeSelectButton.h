#pragma once

// The verification way a button stands for (PXVerifyTypeSelectButton: selectVerifyType), carried
// on any button of the verification screens. The value lives with the button and has no
// behaviour of its own; a button that was never given one answers the empty text. Main thread
// only.

#include "platform/uikit/UIButton.h"

#include <QString>
#include <QVariant>

namespace PXVerifyTypeSelectButton {
inline void setSelectVerifyType(UIButton *button, const QString &way)
{
    button->setProperty("px_verify_type_select_button_way", way);
}
inline QString selectVerifyType(const UIButton *button)
{
    return button->property("px_verify_type_select_button_way").toString();
}
} // namespace PXVerifyTypeSelectButton
