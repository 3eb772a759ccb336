#pragma once

// The colours and the plain label of the address book and the address editor.

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

#include <QColor>
#include <QRectF>

inline const QColor kAddressTextColor(50, 50, 50);
inline const QColor kAddressGreyText(150, 150, 150);
inline const QColor kAddressButtonText(100, 100, 100);
inline const QColor kAddressLineColor(220, 220, 220);
inline const QColor kAddressBoxBorder(230, 230, 230);
inline const QColor kAddressRed(255, 70, 60);

// A label on a clear background in the system font, added to `parent`.
inline UILabel *addressLabel(UIView *parent, const QRectF &frame, double fontSize, const QColor &color)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    parent->addSubview(label);
    return label;
}
