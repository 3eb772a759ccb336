#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "platform/uikit/UIButton.h"

namespace {
constexpr char kTagDataKey[] = "_px_color_button_tag_data";
}

UIButton *buttonWithColor(const QColor &color, const QColor &selColor)
{
    UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setExclusiveTouch(true);
    if (color.isValid())
        button->setBackgroundImage(imageWithColor(color, QSizeF(1, 1)), UIControlStateNormal);
    if (selColor.isValid()) {
        const UIImage second = imageWithColor(selColor, QSizeF(1, 1));
        button->setBackgroundImage(second, UIControlStateHighlighted);
        button->setBackgroundImage(second, UIControlStateSelected);
        button->setBackgroundImage(second, UIControlStateDisabled);
    }
    return button;
}

QVariant tagData(const UIButton *button)
{
    return button ? button->property(kTagDataKey) : QVariant();
}

void setTagData(UIButton *button, const QVariant &data)
{
    if (button)
        button->setProperty(kTagDataKey, data);
}
