/*
 * Resolves the current page from three wire spellings and builds, once per process, the table that
 * maps each wire key to a setter and a getter of CommonPageInfo.
 */
#include "PXEngine/Common/CommonPageInfo.h"

QString CommonPageInfo::current_page() const
{
    // isNull, not isEmpty, decides the fallback. With current_page "" and page "3", the result is
    // "".
    if (!m_current_page.isNull())
        return m_current_page;
    if (!m_page.isNull())
        return m_page;
    return m_pageindex;
}

const PXModelFieldRegistry &CommonPageInfo::fieldRegistry() const
{
    // The static local is built on the first call only (thread-safe under C++11). Since the table
    // starts as a copy of the base registry, the base keys stay.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, CommonPageInfo, total_num);
        PX_REG_TEXT(r, CommonPageInfo, page_total);
        PX_REG_TEXT(r, CommonPageInfo, current_page);
        PX_REG_TEXT(r, CommonPageInfo, page);
        PX_REG_TEXT(r, CommonPageInfo, pageindex);
        PX_REG_TEXT(r, CommonPageInfo, pagesize);
        PX_REG_TEXT(r, CommonPageInfo, start);
        PX_REG_TEXT(r, CommonPageInfo, end);
        PX_REG_TEXT(r, CommonPageInfo, next);
        PX_REG_TEXT(r, CommonPageInfo, prev);
        PX_REG_TEXT(r, CommonPageInfo, ps);
        PX_REG_TEXT(r, CommonPageInfo, pages_num);
        PX_REG_TEXT(r, CommonPageInfo, sort);
        PX_REG_TEXT(r, CommonPageInfo, promo_type);
        // total, page_count and pagecount write into total_num and page_total. Each setter skips
        // equal values, and QString treats null and empty as equal, so writing "" to a null field
        // leaves it null.
        r.add("total", {[](PXModel &m, const QString &v) { static_cast<CommonPageInfo &>(m).setTotal(v); },
                        [](const PXModel &m) { return static_cast<const CommonPageInfo &>(m).total(); }, nullptr});
        r.add("page_count",
              {[](PXModel &m, const QString &v) { static_cast<CommonPageInfo &>(m).setPage_count(v); },
               [](const PXModel &m) { return static_cast<const CommonPageInfo &>(m).page_count(); }, nullptr});
        // page_count and pagecount share page_total, so when one answer carries both keys, the one
        // applied later stays.
        r.add("pagecount",
              {[](PXModel &m, const QString &v) { static_cast<CommonPageInfo &>(m).setPagecount(v); },
               [](const PXModel &m) { return static_cast<const CommonPageInfo &>(m).pagecount(); }, nullptr});
        return r;
    }();
    return registry;
}
