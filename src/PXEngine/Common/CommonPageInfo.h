#pragma once

#include "PXEngine/Model/PXModel.h"

// The paging block of a list answer. Actions spell the same values differently; synonyms and
// the current-page getter absorb that.
class CommonPageInfo : public PXModel
{
    PX_TEXT_FIELD(total_num, setTotal_num)
    PX_TEXT_FIELD(page_total, setPage_total)
    PX_TEXT_FIELD(page, setPage)
    PX_TEXT_FIELD(pageindex, setPageindex)
    PX_TEXT_FIELD(pagesize, setPagesize)
    PX_TEXT_FIELD(start, setStart)
    PX_TEXT_FIELD(end, setEnd)
    PX_TEXT_FIELD(next, setNext)
    PX_TEXT_FIELD(prev, setPrev)
    PX_TEXT_FIELD(ps, setPs)
    PX_TEXT_FIELD(pages_num, setPages_num)
    PX_TEXT_FIELD(sort, setSort)
    PX_TEXT_FIELD(promo_type, setPromo_type)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CommonPageInfo"); }

    // The first of current_page, page and pageindex that is set (an empty text counts as set);
    // a null QString when none is.
    QString current_page() const;
    void setCurrent_page(const QString &v) { m_current_page = v; }
    // The stored current page alone.
    const QString &storedCurrentPage() const { return m_current_page; }

    // Synonyms.
    const QString &total() const { return m_total_num; }
    void setTotal(const QString &v) { if (v != m_total_num) m_total_num = v; }
    const QString &page_count() const { return m_page_total; }
    void setPage_count(const QString &v) { if (v != m_page_total) m_page_total = v; }
    const QString &pagecount() const { return m_page_total; }
    void setPagecount(const QString &v) { if (v != m_page_total) m_page_total = v; }

private:
    QString m_current_page;
};
