#pragma once

// The look shared by the order screens: colours, the table width and the bordered buttons of
// the action rows and the panels.

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

#include <QColor>
#include <QRectF>
#include <QString>

namespace orderrow {

inline constexpr double kTableWidth = 768;
inline const QColor kDarkText(50, 50, 50);
inline const QColor kMidText(100, 100, 100);
inline const QColor kGreyText(150, 150, 150);
inline const QColor kRed(255, 70, 60);
inline const QColor kLineColor(230, 230, 230);
inline const QColor kBorderColor(220, 220, 220);
inline const QColor kPageBackground(245, 245, 245);
inline const QColor kProductBackground(250, 250, 250);
inline const QColor kShadowColor(200, 200, 200);

// A 14-point bordered button: red fill and white title when `filled`, else white with a grey
// border and a dark title.
inline UIButton *makeButton(const QRectF &frame, const QString &title, bool filled)
{
    auto *button = new UIButton(frame);
    button->setTitle(title);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    button->setTitleColor(filled ? QColor(Qt::white) : kDarkText);
    button->setBackgroundColor(filled ? kRed : QColor(Qt::white));
    button->layer()->setCornerRadius(3);
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(filled ? kRed : kBorderColor);
    return button;
}

// A choice button of the panels: grey border and dark title, red title on a pale red fill
// when selected.
inline UIButton *makeChoiceButton(const QRectF &frame, const QString &title)
{
    auto *button = makeButton(frame, title, false);
    button->setTitleColor(kRed, UIControlStateSelected);
    button->setBackgroundImage(UIImage::imageWithColor(QColor(Qt::white)), UIControlStateNormal);
    button->setBackgroundImage(UIImage::imageWithColor(QColor(255, 240, 238)), UIControlStateSelected);
    return button;
}

} // namespace orderrow
