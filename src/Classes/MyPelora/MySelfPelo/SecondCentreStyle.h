#pragma once

// The look shared by the second personal-centre screen and the pages it hosts (menu, header,
// points and balance pages, guess-you-like lists, feedback form).

#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"

#include <QColor>
#include <QFontMetricsF>
#include <QRectF>
#include <QSizeF>

#include <cmath>

namespace SecondCentreStyle {

inline const QColor kRed{255, 70, 60};
inline const QColor kText{50, 50, 50};
inline const QColor kMid{100, 100, 100};
inline const QColor kLight{150, 150, 150};
inline const QColor kLine{220, 220, 220};
inline const QColor kBorder{230, 230, 230};
inline const QColor kPale{250, 250, 250};

// The size `text` takes in the system font of `fontSize`, wrapped into `bounds` (rounded up).
inline QSizeF textSize(const QString &text, double fontSize, const QSizeF &bounds)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QRectF r = QFontMetricsF(UIFont::systemFontOfSize(fontSize))
                         .boundingRect(QRectF(QPointF(0, 0), bounds), Qt::TextWordWrap, text);
    return QSizeF(std::min(std::ceil(r.width()), bounds.width()), std::min(std::ceil(r.height()), bounds.height()));
}

// A plain line that takes no touches.
inline UIView *lineView(const QRectF &frame, const QColor &color = kLine)
{
    auto *line = new UIView(frame);
    line->setBackgroundColor(color);
    line->setUserInteractionEnabled(false);
    return line;
}

// A left-aligned label on a clear background.
inline UILabel *plainLabel(const QRectF &frame, const QString &text, double fontSize, const QColor &color)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    return label;
}

// The size of the root screen's view, which slide-in panels cover half of; the screen's when
// no root view is shown.
inline QSizeF rootScreenSize()
{
    if (UIView *host = PXSlideLayer::hostView())
        return host->bounds().size();
    return UIScreen::mainScreen()->bounds().size();
}

} // namespace SecondCentreStyle
