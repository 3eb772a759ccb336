#pragma once

// The look shared by the personal centre's slide-in panels (balance, points): a 512 x 748 panel
// with a 44-point top bar holding the title and the close button.

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QColor>
#include <QRectF>

namespace MyPeloraPanelStyle {

inline const QRectF kPanelFrame{0, 0, 512, 748};
inline const QRectF kTopBarFrame{0, 0, 512, 44};
inline const QRectF kTitleFrame{60, 0, 392, 44};
inline const QRectF kCloseFrame{0, 0, 60, 44};
inline const QRectF kCaptionFrame{0, 150, 512, 24};
inline const QColor kRed{255, 70, 60};
inline const QColor kText{50, 50, 50};
inline const QColor kGrey{150, 150, 150};
inline const QColor kBarLine{230, 230, 230};

// The top bar with `title` and a "关闭" button; returns the button (its action is the caller's).
inline UIButton *addTopBar(UIView *panel, const QString &title)
{
    panel->setBackgroundColor(Qt::white);
    auto *bar = new UIView(kTopBarFrame);
    bar->setBackgroundColor(QColor(250, 250, 250));
    auto *line = new UIView(QRectF(0, kTopBarFrame.height() - 0.5, kTopBarFrame.width(), 0.5));
    line->setBackgroundColor(kBarLine);
    bar->addSubview(line);
    auto *label = new UILabel(kTitleFrame);
    label->setText(title);
    label->setFont(UIFont::systemFontOfSize(17));
    label->setTextColor(kText);
    label->setTextAlignment(NSTextAlignment::Center);
    bar->addSubview(label);
    auto *close = new UIButton(kCloseFrame);
    close->setTitle(QStringLiteral("关闭"));
    close->setTitleColor(kGrey);
    close->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    bar->addSubview(close);
    panel->addSubview(bar);
    return close;
}

// A grey caption line across the panel (the figure's name).
inline void addCaption(UIView *panel, const QString &text)
{
    auto *caption = new UILabel(kCaptionFrame);
    caption->setText(text);
    caption->setFont(UIFont::systemFontOfSize(15));
    caption->setTextColor(kGrey);
    caption->setTextAlignment(NSTextAlignment::Center);
    panel->addSubview(caption);
}

} // namespace MyPeloraPanelStyle
