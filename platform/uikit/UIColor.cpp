/*
 * Parses "#rgb", "#rrggbb" or "0x"-prefixed hex into a color; three digits double each ("f0a"
 * becomes "ff00aa"), and any other length or non-hex text yields an invalid QColor.
 */
#include "platform/uikit/UIColor.h"

QColor colorWithHexString(const QString &text, double alpha)
{
    QString t = text.trimmed();
    if (t.startsWith('#'))
        t.remove(0, 1);
    else if (t.startsWith("0x", Qt::CaseInsensitive))
        t.remove(0, 2);
    if (t.size() == 3) {
        QString e;
        for (QChar c : t)
            e += QString(2, c);
        t = e;
    }
    if (t.size() != 6)
        return QColor();
    bool ok = false;
    const unsigned v = t.toUInt(&ok, 16);
    if (!ok)
        return QColor();
    return colorWithHex(v, alpha);
}
