#pragma once

#include <QtGlobal>
#include <utility>
#include <vector>

// The vertical geometry of a table: section headers, rows and footers, in content
// coordinates. Built once per reload; queries for the visible rows are binary searches over
// cumulative offsets, so the work per frame grows with the rows on screen only.
class UITableViewGeometry
{
public:
    struct Section {
        double top = 0;          // header top
        double headerHeight = 0;
        double footerHeight = 0;
        int firstRow = 0;        // index into the flattened row arrays
        int rowCount = 0;
        double rowsTop() const { return top + headerHeight; }
    };

    void clear();
    // Appends a section; the heights of its rows come from `rowHeight(row)`.
    template <typename HeightFn>
    void appendSection(double headerHeight, int rowCount, HeightFn rowHeight, double footerHeight)
    {
        Section s;
        s.top = m_contentHeight;
        s.headerHeight = headerHeight;
        s.footerHeight = footerHeight;
        s.firstRow = int(m_rowTop.size());
        s.rowCount = rowCount;
        double y = s.rowsTop();
        m_rowTop.reserve(m_rowTop.size() + size_t(rowCount));
        for (int r = 0; r < rowCount; ++r) {
            const double h = rowHeight(r);
            m_rowTop.push_back(y);
            m_rowHeight.push_back(h);
            m_rowSection.push_back(int(m_sections.size()));
            y += h;
        }
        m_contentHeight = y + footerHeight;
        m_sections.push_back(s);
    }
    void setTableHeaderHeight(double h) { m_tableHeaderHeight = h; }
    void setTableFooterHeight(double h) { m_tableFooterHeight = h; }

    int sectionCount() const { return int(m_sections.size()); }
    const Section& section(int s) const { return m_sections[size_t(s)]; }
    int totalRows() const { return int(m_rowTop.size()); }
    int flatIndex(int section, int row) const { return m_sections[size_t(section)].firstRow + row; }
    std::pair<int, int> indexOfFlat(int flat) const
    {
        const int s = m_rowSection[size_t(flat)];
        return {s, flat - m_sections[size_t(s)].firstRow};
    }
    bool isValid(int section, int row) const
    {
        return section >= 0 && section < sectionCount() && row >= 0 && row < m_sections[size_t(section)].rowCount;
    }

    // Content coordinates include the table header view above the first section.
    double rowTop(int flat) const { return m_tableHeaderHeight + m_rowTop[size_t(flat)]; }
    double rowHeight(int flat) const { return m_rowHeight[size_t(flat)]; }
    double sectionTop(int s) const { return m_tableHeaderHeight + m_sections[size_t(s)].top; }
    double sectionBottom(int s) const
    {
        return s + 1 < sectionCount() ? sectionTop(s + 1) : m_tableHeaderHeight + m_contentHeight;
    }
    double sectionsBottom() const { return m_tableHeaderHeight + m_contentHeight; }
    double contentHeight() const { return m_tableHeaderHeight + m_contentHeight + m_tableFooterHeight; }

    // First row whose bottom lies below y (or totalRows() when none).
    int firstRowEndingAfter(double y) const;
    // Row containing y, or -1.
    int rowAt(double y) const;
    // Section whose span (header to footer) contains y, or -1.
    int sectionAt(double y) const;

private:
    std::vector<Section> m_sections;
    std::vector<double> m_rowTop;
    std::vector<double> m_rowHeight;
    std::vector<int> m_rowSection;
    double m_contentHeight = 0;
    double m_tableHeaderHeight = 0;
    double m_tableFooterHeight = 0;
};
