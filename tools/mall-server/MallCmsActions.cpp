/*
 * Serves CMS pages from data files, along with the channel and guan product lists. The
 * list_cms_info / list_cms handler loads cms/page_<pageid>.json, where pageid must be a number or
 * flash_price. It copies the page's ret array and, when page_no is given, cuts each paged list
 * component down to one page. It then replaces "{{now±N}}" strings with the server clock plus N,
 * and adds templetInfo and, on request, the screen data. Bad parameters answer 1002; an unknown or
 * unreadable page answers 2001.
 */
#include "MallCmsActions.h"

#include "MallJsonText.h"
#include "MallServer.h"

#include <QRegularExpression>

#include <optional>

namespace json = boost::json;
using malljson::jstr;

namespace {

// Components whose product lists come page by page: product lists (12, 22), flash-kill
// sections (97), flash-price lists (197) and points-product lists (106, 108).
bool cmsIsPagedList(const QString &id)
{
    // Component ids are compared as text against this fixed set.
    static const QStringList paged = {QStringLiteral("22"), QStringLiteral("12"), QStringLiteral("97"),
                                      QStringLiteral("197"), QStringLiteral("106"), QStringLiteral("108")};
    return paged.contains(id);
}

// One page of every paged list of the page.
void pageProductLists(json::array &ret, qint64 pageNo, qint64 pageSize)
{
    // ret is the handler's own copy of the page's array, so cutting it here leaves the loaded data
    // untouched.
    for (json::value &entry : ret) {
        json::object *component = entry.if_object();
        if (!component)
            continue;
        const QString id = malljson::qstr(component->if_contains("component_id"));
        if (!cmsIsPagedList(id))
            continue;
        // A component whose content is not an object holding an array "value" is left whole and
        // gets no page_count.
        json::object *content = component->contains("content") ? component->at("content").if_object() : nullptr;
        json::array *all = content && content->contains("value") ? content->at("value").if_array() : nullptr;
        if (!all)
            continue;
        const qint64 total = qint64(all->size());
        // Ceiling division with a floor of 1: 25 products at page size 10 give 3 pages, and an
        // empty list still reports 1 page.
        const qint64 pages = qMax<qint64>(1, (total + pageSize - 1) / pageSize);
        json::array slice;
        // Page 3 at size 10 takes indexes 20..29; with 25 products it takes 20..24, and a page
        // past the end yields an empty slice.
        const qint64 first = (pageNo - 1) * pageSize;
        for (qint64 i = first; i >= 0 && i < total && i < first + pageSize; ++i)
            slice.push_back((*all)[size_t(i)]);
        (*content)["value"] = std::move(slice);
        (*component)["page_count"] = jstr(QString::number(pages));
    }
}

// Deadlines of flash sales are written "{{now+N}}" / "{{now-N}}" in the pages: the server's
// clock plus N seconds, so the sample sales stay running or coming whenever the server runs.
void cmsFillClockTimes(json::value &v, qint64 now)
{
    // Only whole-string matches are replaced, and the signed offset has one to nine digits.
    // "{{now}}" captures nothing, which parses as 0 and gives the clock itself; "{{now+60}}" with
    // the clock at 1000 becomes "1060".
    static const QRegularExpression clockPattern(QStringLiteral("^\\{\\{now([+-][0-9]{1,9})?\\}\\}$"));
    if (json::object *o = v.if_object()) {
        for (auto &kv : *o)
            cmsFillClockTimes(kv.value(), now);
    } else if (json::array *a = v.if_array()) {
        for (json::value &e : *a)
            cmsFillClockTimes(e, now);
    } else if (v.is_string() && v.get_string().starts_with("{{now")) {
        const QRegularExpressionMatch m = clockPattern.match(malljson::qstr(&v));
        if (m.hasMatch())
            v = jstr(QString::number(now + m.captured(1).toLongLong()));
    }
}

// A whole number from `low` up to `high` (text as sent), else nothing.
std::optional<qint64> cmsBoundedNumber(const MallRequest &r, const char *key, qint64 low, qint64 high)
{
    bool ok = false;
    // An empty or non-numeric value fails the parse and is refused like an out-of-range one.
    const qint64 n = r.param(QString::fromLatin1(key)).toLongLong(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

// The parameters a list answer echoes, each as it was sent (absent ones left out).
json::object cmsEcho(const MallRequest &r, std::initializer_list<const char *> keys)
{
    json::object o;
    for (const char *key : keys)
        if (r.hasParam(QString::fromLatin1(key)))
            o[key] = jstr(r.param(QString::fromLatin1(key)));
    return o;
}

// The channel and guan lists: the sample products of data/cms/channel.json.
void registerCmsListActions(MallServer &server)
{
    MallServer *s = &server;
    server.registerAction(QStringLiteral("channel"), true, [s](const MallRequest &r) -> json::value {
        // page_no must be 1..10000. The answer echoes the parsed number, so "007" comes back as
        // "7".
        const auto pageNo = cmsBoundedNumber(r, "page_no", 1, 10000);
        if (!pageNo)
            return MallServer::errorAnswer(1002, QStringLiteral("参数错误: page_no"));
        json::value list = s->dataFile(QStringLiteral("cms/channel.json"));
        json::object o;
        o["channel"] = cmsEcho(r, {"channel_id", "page_code", "sort", "tab_index"});
        o["page_no"] = jstr(QString::number(*pageNo));
        // A data file that is not an object with "list" answers an empty list rather than an
        // error.
        o["list"] = list.is_object() && list.as_object().contains("list") ? list.as_object().at("list") : json::array{};
        return o;
    });
    server.registerAction(QStringLiteral("ad_guan"), true, [s](const MallRequest &r) -> json::value {
        const bool guess = r.hasParam(QStringLiteral("cids"));
        // With cids present, paging is not checked. Otherwise page must be 0..10000 and pagesize
        // 1..100, though neither value cuts the list.
        if (!guess && (!cmsBoundedNumber(r, "page", 0, 10000) || !cmsBoundedNumber(r, "pagesize", 1, 100)))
            return MallServer::errorAnswer(1002, QStringLiteral("参数错误: page / pagesize"));
        json::value list = s->dataFile(QStringLiteral("cms/channel.json"));
        json::object o;
        o["guan"] = cmsEcho(r, {"guan_id", "cid", "cids", "page_id", "page_no", "page_size"});
        // Uses the same list file as "channel".
        o["list"] = list.is_object() && list.as_object().contains("list") ? list.as_object().at("list") : json::array{};
        return o;
    });
}

} // namespace

void registerCmsActions(MallServer &server)
{
    registerCmsListActions(server);
    MallServer *s = &server;
    // One handler serves both action names registered at the end.
    const auto answer = [s](const MallRequest &r) -> json::value {
        // The flash-price channel is asked without a page id.
        if (!r.hasParam(QStringLiteral("pageid")) && !r.hasParam(QStringLiteral("page_no")))
            return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: pageid"));
        // The flash_price default applies only when page_no is present, because the check above
        // refuses requests that have neither.
        const QString pageId = r.hasParam(QStringLiteral("pageid")) ? r.param(QStringLiteral("pageid"))
                                                                    : QStringLiteral("flash_price");
        // The id becomes part of a file name, so only an optionally negative number of up to 12
        // digits, or flash_price, is looked up. Anything else is answered as a missing page.
        static const QRegularExpression idPattern(QStringLiteral("^(-?[0-9]{1,12}|flash_price)$"));
        const json::value page = idPattern.match(pageId).hasMatch()
                                     ? s->dataFile(QStringLiteral("cms/page_%1.json").arg(pageId))
                                     : json::value(nullptr);
        const json::object *p = page.if_object();
        if (!p)
            return MallServer::errorAnswer(2001, QStringLiteral("页面不存在"));
        json::object o;
        json::array ret;
        // A page without an array "ret" answers an empty ret.
        if (const auto *list = p->if_contains("ret"); list && list->is_array())
            ret = list->as_array();
        if (r.hasParam(QStringLiteral("page_no"))) {
            bool ok = false;
            const qint64 pageNo = r.param(QStringLiteral("page_no")).toLongLong(&ok);
            // Unlike "channel", page_no has no upper bound here; a page past the end simply yields
            // empty lists.
            if (!ok || pageNo < 1)
                return MallServer::errorAnswer(1002, QStringLiteral("参数错误: page_no"));
            // Page size defaults to 10 and must be 1..100 when given.
            qint64 pageSize = 10;
            if (r.hasParam(QStringLiteral("page_size"))) {
                pageSize = r.param(QStringLiteral("page_size")).toLongLong(&ok);
                if (!ok || pageSize < 1 || pageSize > 100)
                    return MallServer::errorAnswer(1002, QStringLiteral("参数错误: page_size"));
            }
            pageProductLists(ret, pageNo, pageSize);
        }
        // Clock texts are filled after paging and only inside ret; templetInfo is copied
        // unchanged.
        for (json::value &entry : ret)
            cmsFillClockTimes(entry, s->now());
        o["ret"] = std::move(ret);
        if (const auto *t = p->if_contains("templetInfo"))
            o["templetInfo"] = *t;
        // screenInfo is added only for get_screen exactly "1"; a screen file that is not an array
        // gives an empty array.
        if (r.param(QStringLiteral("get_screen")) == QLatin1String("1")) {
            const json::value screen = s->dataFile(QStringLiteral("cms/screen.json"));
            o["screenInfo"] = screen.is_array() ? screen : json::array{};
        }
        return o;
    };
    server.registerAction(QStringLiteral("list_cms_info"), true, answer);
    server.registerAction(QStringLiteral("list_cms"), true, answer);
}
