#include "platform/uikit/UITableViewGeometry.h"

#include <algorithm>

void UITableViewGeometry::clear()
{
    m_sections.clear();
    m_rowTop.clear();
    m_rowHeight.clear();
    m_rowSection.clear();
    m_contentHeight = 0;
}

int UITableViewGeometry::firstRowEndingAfter(double y) const
{
    const double local = y - m_tableHeaderHeight;
    // Row tops are ascending; the first row ending after y is the last row starting at or
    // before y when it reaches past y, else the next one.
    auto it = std::upper_bound(m_rowTop.begin(), m_rowTop.end(), local);
    int idx = int(it - m_rowTop.begin());
    if (idx > 0 && m_rowTop[size_t(idx - 1)] + m_rowHeight[size_t(idx - 1)] > local)
        return idx - 1;
    // Skip zero-height rows sitting exactly at y.
    while (idx < totalRows() && m_rowTop[size_t(idx)] + m_rowHeight[size_t(idx)] <= local)
        ++idx;
    return idx;
}

int UITableViewGeometry::rowAt(double y) const
{
    const int idx = firstRowEndingAfter(y);
    if (idx >= totalRows())
        return -1;
    const double local = y - m_tableHeaderHeight;
    return m_rowTop[size_t(idx)] <= local ? idx : -1;
}

int UITableViewGeometry::sectionAt(double y) const
{
    if (m_sections.empty() || y < m_tableHeaderHeight || y >= sectionsBottom())
        return -1;
    const double local = y - m_tableHeaderHeight;
    auto it = std::upper_bound(m_sections.begin(), m_sections.end(), local,
                               [](double v, const Section& s) { return v < s.top; });
    return int(it - m_sections.begin()) - 1;
}
