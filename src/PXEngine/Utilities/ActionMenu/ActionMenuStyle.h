#pragma once

// Colours, fonts and the close button shared by the developer panel and its two pages.

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

#include <QColor>
#include <QRectF>
#include <QString>

// Text grey (100/255), the accent (red 255, green 70, blue 60) and separator lines (220/255).
inline QColor amTextGrey()
{
    return QColor(100, 100, 100);
}
inline QColor amAccent()
{
    return QColor(255, 70, 60);
}
inline QColor amLineGrey()
{
    return QColor(220, 220, 220);
}

// A clear button with a bold title: text grey, or `titleColor`, and `highlighted` while pressed.
inline UIButton *amTitleButton(const QRectF &frame, const QString &title, const QColor &titleColor,
                               const QColor &highlighted, double points = 14)
{
    UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(Qt::transparent);
    button->setTitle(title);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(points));
    button->setTitleColor(titleColor);
    button->setTitleColor(highlighted, UIControlStateHighlighted);
    return button;
}

// The pages' "关闭" button (50 x 40, bold 14, text grey).
inline UIButton *amCloseButton(const QRectF &frame, const QColor &highlighted)
{
    return amTitleButton(frame, QStringLiteral("关闭"), amTextGrey(), highlighted);
}
