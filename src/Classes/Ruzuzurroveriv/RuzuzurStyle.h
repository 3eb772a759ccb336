#pragma once

// What the rank-list and rewards views share: their plain labels and the tiles of a grid row.

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

#include <QColor>
#include <QList>
#include <QRectF>

#include <functional>

// A label on a clear background in the system font, empty.
inline UILabel *ruzuzurLabel(const QRectF &frame, double fontSize, const QColor &colour,
                             NSTextAlignment alignment = NSTextAlignment::Left, int lines = 1)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setNumberOfLines(lines);
    return label;
}

// The tiles of class T directly inside a row view, in the order they were added.
template <class T>
QList<T *> ruzuzurTilesOf(UIView *row)
{
    QList<T *> tiles;
    for (UIView *v : row->subviews())
        if (auto *tile = qobject_cast<T *>(v))
            tiles.append(tile);
    return tiles;
}

