#pragma once

// UIButton(ColorButton): two-colour buttons and an object attached to a button.

#include <QColor>
#include <QVariant>

class UIButton;

// A new custom button with exclusive touch: a 1 x 1 picture of `color` as its normal
// background, and one of `selColor` for the highlighted, selected and disabled states. An
// invalid colour leaves its states without a background picture.
UIButton *buttonWithColor(const QColor &color, const QColor &selColor);

// Any value the owner attaches to the button; invalid when never set.
QVariant tagData(const UIButton *button);
void setTagData(UIButton *button, const QVariant &data);
