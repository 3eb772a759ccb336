#pragma once

#include <QColor>
#include <QString>

// Colour helpers in the form the app's code uses them.
inline QColor colorWithHex(unsigned rgb, double alpha = 1.0)
{
    QColor c((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
    c.setAlphaF(float(alpha));
    return c;
}

inline QColor colorWithRGBA(double r, double g, double b, double a = 1.0)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

inline QColor colorWithWhite(double white, double alpha = 1.0)
{
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

inline QColor colorWithAlpha(const QColor &c, double alpha)
{
    QColor r = c;
    r.setAlphaF(float(alpha));
    return r;
}

// "#rrggbb", "rrggbb", "#rgb", "0xrrggbb"; invalid text gives an invalid colour.
QColor colorWithHexString(const QString &text, double alpha = 1.0);

inline QColor clearColor() { return QColor(0, 0, 0, 0); }
inline QColor groupTableViewBackgroundColor() { return QColor(0xef, 0xef, 0xf4); }
inline QColor lightTextColor() { return QColor(255, 255, 255, 153); }
inline QColor darkTextColor() { return Qt::black; }
