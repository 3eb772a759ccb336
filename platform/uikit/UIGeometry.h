#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <cstdint>

// Geometry and small enumerations shared by the view classes. Points, sizes and rectangles are
// Qt's own types (1 point = 1 scene unit); insets are QMarginsF (left, top, right, bottom).

using UIEdgeInsets = QMarginsF;

inline UIEdgeInsets UIEdgeInsetsMake(qreal top, qreal left, qreal bottom, qreal right)
{
    return QMarginsF(left, top, right, bottom);
}

inline QRectF UIEdgeInsetsInsetRect(const QRectF &r, const UIEdgeInsets &i)
{
    return r.marginsRemoved(i);
}

inline QPointF rectCenter(const QRectF &r) { return r.center(); }

// A move by (horizontal, vertical) points, as title position adjustments take it.
using UIOffset = QPointF;

inline UIOffset UIOffsetMake(qreal horizontal, qreal vertical) { return QPointF(horizontal, vertical); }

// The bar sizes appearance values are given for. The tablet's bars always have the default
// metrics; the others are kept so a value set for them stays apart.
enum class UIBarMetrics { Default, Compact, DefaultPrompt, CompactPrompt };

// Flags applied to a view's frame when its superview's bounds size changes.
enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1u << 0,
    UIViewAutoresizingFlexibleWidth = 1u << 1,
    UIViewAutoresizingFlexibleRightMargin = 1u << 2,
    UIViewAutoresizingFlexibleTopMargin = 1u << 3,
    UIViewAutoresizingFlexibleHeight = 1u << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1u << 5,
};

enum class UIViewContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

enum class NSTextAlignment { Left, Center, Right, Justified, Natural };

enum class NSLineBreakMode {
    ByWordWrapping,
    ByCharWrapping,
    ByClipping,
    ByTruncatingHead,
    ByTruncatingTail,
    ByTruncatingMiddle,
};

enum class UIControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class UIControlContentVerticalAlignment { Center, Top, Bottom, Fill };

enum class UIInterfaceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

enum UIInterfaceOrientationMask : unsigned {
    UIInterfaceOrientationMaskPortrait = 1u << 1,
    UIInterfaceOrientationMaskLandscapeLeft = 1u << 4,
    UIInterfaceOrientationMaskLandscapeRight = 1u << 3,
    UIInterfaceOrientationMaskLandscape = (1u << 4) | (1u << 3),
};

enum class UIStatusBarStyle { Default, LightContent };

enum class UIUserInterfaceIdiom { Phone, Pad };

// Places a content rectangle of `content` size inside `bounds` following a content mode.
QRectF UIContentModeRect(UIViewContentMode mode, const QSizeF &content, const QRectF &bounds);
