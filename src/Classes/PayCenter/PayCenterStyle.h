#pragma once

// The frame the pay centre and the bank's pay page share: 512 x 748, RGB 250 background, the
// title "支付中心" with a line under it and the 50-point back button at the top left.

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QColor>
#include <QRectF>
#include <QString>

inline const QString kPayCenterTitle = QStringLiteral("支付中心");
inline const QRectF kPayCenterTitleFrame(0, 10, 512, 30);
inline const QRectF kPayCenterLineFrame(0, 50, 512, 1);
inline const QRectF kPayCenterBackFrame(0, 0, 50, 50);
inline constexpr double kPayCenterTitleFont = 18;
inline const QColor kPayCenterBackground(250, 250, 250);
inline const QColor kPayCenterTitleColor(50, 50, 50);
inline const QColor kPayCenterLineColor(220, 220, 220);

// Lays the background, title and line into `view`; returns the back button (added last, on top
// of what the caller adds before it is raised).
inline UIButton *payCenterFrame(UIView *view, const QString &backImage)
{
    view->setBackgroundColor(kPayCenterBackground);
    auto *title = new UILabel(kPayCenterTitleFrame);
    title->setBackgroundColor(Qt::transparent);
    title->setFont(UIFont::boldSystemFontOfSize(kPayCenterTitleFont));
    title->setTextColor(kPayCenterTitleColor);
    title->setTextAlignment(NSTextAlignment::Center);
    title->setText(kPayCenterTitle);
    view->addSubview(title);
    auto *line = new UIView(kPayCenterLineFrame);
    line->setBackgroundColor(kPayCenterLineColor);
    view->addSubview(line);
    auto *back = UIButton::buttonWithType(UIButtonType::Custom);
    back->setFrame(kPayCenterBackFrame);
    back->setImage(UIImage::imageNamed(backImage));
    return back;
}
