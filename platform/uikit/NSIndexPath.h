#pragma once

#include <QHash>
#include <QMetaType>
#include <QtGlobal>
#include <compare>

// A (section, row) position in a table. A plain value: copy it, compare it, hash it.
struct NSIndexPath
{
    int section = 0;
    int row = 0;

    static NSIndexPath indexPathForRow(int row, int section) { return NSIndexPath{section, row}; }
    // Also named after its other use (item in a grid).
    int item() const { return row; }

    friend bool operator==(const NSIndexPath&, const NSIndexPath&) = default;
    friend auto operator<=>(const NSIndexPath& a, const NSIndexPath& b)
    {
        if (auto c = a.section <=> b.section; c != 0)
            return c;
        return a.row <=> b.row;
    }
};

inline size_t qHash(const NSIndexPath& p, size_t seed = 0) noexcept
{
    return qHashMulti(seed, p.section, p.row);
}

Q_DECLARE_METATYPE(NSIndexPath)
