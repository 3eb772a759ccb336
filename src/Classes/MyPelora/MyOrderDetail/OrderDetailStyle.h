#pragma once

// The look shared by the order detail, its rows and the logistics and invoice screens:
// colours, the title bar with its close or back button, and a label maker.

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

namespace orderdetail {

inline const QColor kDarkGrey(50, 50, 50);
inline const QColor kMidGrey(100, 100, 100);
inline const QColor kLightGrey(150, 150, 150);
inline const QColor kBackgroundGrey(242, 242, 242);
inline const QColor kTitleLine(230, 230, 230);
inline const QColor kSeparatorLine(222, 222, 222);
inline const QColor kRowLine(220, 220, 220);
inline const QColor kFormBackground(250, 250, 250);
inline const QColor kFieldText(200, 200, 200);
inline const QColor kAccentRed(255, 70, 60);
inline constexpr double kTitleBarHeight = 49;

// A label of the system font, on a clear background.
inline UILabel *makeLabel(const QRectF &frame, double fontSize, const QColor &color, const QString &text = QString(),
                          NSTextAlignment alignment = NSTextAlignment::Left)
{
    auto *label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(alignment);
    label->setText(text);
    return label;
}

// A 1-point line.
inline UIView *makeLine(const QRectF &frame, const QColor &color)
{
    auto *line = new UIView(frame);
    line->setBackgroundColor(color);
    return line;
}

// The title-bar button at (20, 15, 19, 19): "btn_back.png" for a screen pushed on a
// navigation stack, else "btn_close.png".
inline UIButton *makeCloseButton(bool backIsBack)
{
    auto *button = new UIButton(QRectF(20, 15, 19, 19));
    button->setImage(UIImage::imageNamed(backIsBack ? QStringLiteral("btn_back") : QStringLiteral("btn_close")));
    return button;
}

// A top bar (0, 0, width, 49) of `colour` stretching with the width, with the 1-point line at
// y = 49 under it (added to `parent`), and a centred 18-point title in `titleFrame`.
inline UIView *makeTitleBar(UIView *parent, const QColor &colour, const QString &title, const QRectF &titleFrame)
{
    const double w = parent->frame().width();
    auto *bar = new UIView(QRectF(0, 0, w, kTitleBarHeight));
    bar->setBackgroundColor(colour);
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    UILabel *titleLabel = makeLabel(titleFrame, 18, kDarkGrey, title, NSTextAlignment::Center);
    // Stays centred (a screen's view is built before its opener sizes it).
    titleLabel->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    bar->addSubview(titleLabel);
    parent->addSubview(bar);
    UIView *line = makeLine(QRectF(0, kTitleBarHeight, w, 1), kTitleLine);
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    parent->addSubview(line);
    return bar;
}

// A clear text button of the top bar ("保存", "确定"): grey title in normal and highlighted.
inline UIButton *makeBarTextButton(const QRectF &frame, const QString &title, double fontSize)
{
    auto *button = new UIButton(frame);
    button->setTitle(title, UIControlStateNormal);
    button->setTitle(title, UIControlStateHighlighted);
    button->setTitleColor(kDarkGrey, UIControlStateNormal);
    button->setTitleColor(kDarkGrey, UIControlStateHighlighted);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(fontSize));
    button->setBackgroundColor(Qt::transparent);
    return button;
}

// The views of a kept list that are shown now, in list order (kept views wait hidden while the
// content does not use them).
template <typename T>
QList<T *> shownViews(const QList<QPointer<T>> &views)
{
    QList<T *> shown;
    for (const auto &view : views) {
        if (view && !view->isHidden())
            shown.append(view);
    }
    return shown;
}

} // namespace orderdetail
