#pragma once

// Where a bar button's title is inked in a snapshot of its navigation bar: the checks of titles
// moved by a title position adjustment compare it with the ink of the same title unmoved.

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"

#include <QImage>
#include <QRect>

namespace pxui {

// The ink of `button`'s title in a snapshot of `bar` at twice the point size, the bar's bottom
// rule left out; empty when nothing is drawn there.
inline QRect barTitleInk(UINavigationBar *bar, UIButton *button)
{
    constexpr double kScale = 2;
    constexpr int kRuleRows = 2;
    const QImage shot = bar->snapshotImage(kScale);
    const QRectF r = button->convertRectToView(button->bounds(), bar);
    const QRect area = QRectF(r.topLeft() * kScale, r.size() * kScale).toAlignedRect().adjusted(0, 0, 0, -kRuleRows)
                           .intersected(shot.rect());
    const QRgb background = shot.pixel(area.topLeft());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace pxui
