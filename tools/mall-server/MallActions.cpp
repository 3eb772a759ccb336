// The actions and pages the mall server answers out of the box. A feature adds its own with one
// registerAction(...) line here (or in its tests) and, when it needs sample data, a data file.

#include "MallAccountActions.h"
#include "MallRegisterActions.h"
#include "MallSecurityActions.h"
#include "MallCartActions.h"
#include "MallCatalogueActions.h"
#include "MallCheckoutActions.h"
#include "MallWebActions.h"
#include "MallProductActions.h"
#include "MallAlsoBuyActions.h"
#include "MallReviewActions.h"
#include "MallBuyingActions.h"
#include "MallAddressActions.h"
#include "MallRewardsActions.h"
#include "MallOutletsActions.h"
#include "MallRankActions.h"
#include "MallRuzuzurActions.h"
#include "MallRecommendActions.h"
#include "MallAdActions.h"
#include "MallErrorLog.h"
#include "MallCatalog.h"
#include "MallClientLog.h"
#include "MallCmsActions.h"
#include "MallOrderActions.h"
#include "MallOrderPanelActions.h"
#include "MallPayCenterActions.h"
#include "MallHttpUtil.h"
#include "MallJsonText.h"
#include "MallPushActions.h"
#include "MallMessageActions.h"
#include "MallFeedbackActions.h"
#include "MallCampaignActions.h"
#include "MallOutsideActions.h"
#include "MallServer.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QRegularExpression>
#include <QUrl>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// Escapes the characters that would otherwise end a tag or an attribute, so catalogue text cannot
// change the markup of the page it is inserted into.
QString htmlEscape(const QString &s)
{
    return s.toHtmlEscaped();
}

// Builds a UTF-8 HTML response; the static page path reuses it for the content type and then
// replaces the body with the stored bytes.
MallHttpResponse html(int status, const QString &text)
{
    MallHttpResponse r;
    r.status = status;
    r.contentType = "text/html; charset=utf-8";
    r.body = text.toUtf8();
    return r;
}

// The answer for every unknown picture, web page or product page: status 404 with a short page.
MallHttpResponse notFoundPage()
{
    return html(404, QStringLiteral("<html><head><meta charset=\"utf-8\"><title>404</title></head>"
                                    "<body><h1>页面不存在</h1></body></html>"));
}

} // namespace

// Registers the built-in time, CMS and picture handlers, then the file-only actions declared in
// actions.json, then each feature's own actions, and last the "/h5/" web pages.
void MallServer::registerBuiltins()
{
    // ---- time actions: unsigned, also asked by the push registration without union_id ----
    const auto timeAnswer = [this](const MallRequest &r) -> json::value {
        json::object o;
        // time.json is read on every request; when it is not an object, every configured field is
        // answered as an empty string.
        const json::value info = dataFile(QStringLiteral("time.json"));
        const json::object *cfg = info.if_object();
        const auto field = [&](const char *key) { return cfg ? qstr(cfg->if_contains(key)) : QString(); };
        o["version"] = jstr(field("version"));
        o["updateMsg"] = jstr(field("updateMsg"));
        o["updateUrl"] = jstr(field("updateUrl"));
        o["timestamp"] = jstr(QString::number(now()));
        o["category_check"] = jstr(field("category_check"));
        // Only "get_time" honours "address_check"; "get_timestamp" shares the handler but never
        // answers "address_result".
        if (r.action == QLatin1String("get_time") && r.hasParam(QStringLiteral("address_check"))) {
            // Region rows changed after the client's last update time: server seconds, or an
            // eight-digit date (yyyyMMdd, the default before any update) taken as its midnight.
            json::array rows;
            const json::value updates = dataFile(QStringLiteral("address_updates.json"));
            const QString since = r.param(QStringLiteral("address_check"));
            const QDate sinceDate = QDate::fromString(since, QStringLiteral("yyyyMMdd"));
            // An eight-digit value that parses as yyyyMMdd becomes that day's local midnight in
            // seconds. Any other value is read as seconds, so "99999999" (not a valid date) means
            // 99999999 seconds, and a non-numeric value reads as 0, which sends every row that
            // carries a later time.
            const qint64 sinceSeconds = since.size() == 8 && sinceDate.isValid()
                                            ? QDateTime(sinceDate, QTime(0, 0)).toSecsSinceEpoch()
                                            : since.toLongLong();
            const auto *u = updates.if_object();
            const auto *list = u ? u->if_contains("rows") : nullptr;
            for (const json::value &row : list && list->is_array() ? list->as_array() : json::array()) {
                const json::object *o = row.if_object();
                const json::value *time = o ? o->if_contains("time") : nullptr;
                // Non-object rows are dropped, rows whose int64 "time" is at or before the
                // client's time are skipped, and rows without an integer "time" are always sent.
                if (!o || (time && time->is_int64() && time->as_int64() <= sinceSeconds))
                    continue;
                json::object out = *o;
                // The row is answered without its "time" field.
                out.erase("time");
                rows.push_back(std::move(out));
            }
            o["address_result"] = std::move(rows);
        }
        o["permanent_id"] = jstr(permanentIdFor(r.param(QStringLiteral("udid"))));
        return o;
    };
    registerAction(QStringLiteral("get_time"), false, timeAnswer);
    registerAction(QStringLiteral("get_timestamp"), false, timeAnswer);

    // ---- CMS pages ----
    const auto cmsAnswer = [this](const MallRequest &r) -> json::value {
        if (!r.hasParam(QStringLiteral("pageid")))
            return errorAnswer(1002, QStringLiteral("缺少参数: pageid"));
        const QString pageId = r.param(QStringLiteral("pageid"));
        // Only an optional minus sign and one to twelve digits reach the data-file name. Anything
        // else answers 2001, as a missing page does, while an absent "pageid" answers 1002.
        static const QRegularExpression idPattern(QStringLiteral("^-?[0-9]{1,12}$"));
        const json::value page = idPattern.match(pageId).hasMatch()
                                     ? dataFile(QStringLiteral("cms/page_%1.json").arg(pageId))
                                     : json::value(nullptr);
        const json::object *p = page.if_object();
        if (!p)
            return errorAnswer(2001, QStringLiteral("页面不存在"));
        json::object o;
        // A page file without "ret" answers an empty list, and "templetInfo" is copied only when
        // the file has it.
        o["ret"] = p->contains("ret") ? p->at("ret") : json::array{};
        if (const auto *t = p->if_contains("templetInfo"))
            o["templetInfo"] = *t;
        // "screenInfo" is added only when get_screen is exactly "1"; a screen.json that is not an
        // array answers an empty one.
        if (r.param(QStringLiteral("get_screen")) == QLatin1String("1")) {
            const json::value screen = dataFile(QStringLiteral("cms/screen.json"));
            o["screenInfo"] = screen.is_array() ? screen : json::array{};
        }
        return o;
    };
    registerAction(QStringLiteral("list_cms_info"), true, cmsAnswer);
    registerAction(QStringLiteral("list_cms"), true, cmsAnswer);

    // ---- pictures: GET and HEAD with validators, so the image loader can re-check ----
    registerPath(QStringLiteral("/images/"), [this](const MallRequest &r) -> MallHttpResponse {
        // The picture name is everything after "/images/" in the path.
        const auto pic = m_catalog->picture(r.path.mid(int(qstrlen("/images/"))));
        if (!pic)
            return notFoundPage();
        MallHttpResponse out;
        out.contentType = pic->contentType;
        out.headers.append(qMakePair(QByteArray("ETag"), QByteArray(pic->etag)));
        out.headers.append(qMakePair(QByteArray("Last-Modified"), QByteArray(mallhttp::httpDate(pic->lastModified))));
        out.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=3600")));
        const QByteArray inm = r.header("If-None-Match");
        const qint64 ims = mallhttp::parseHttpDate(r.header("If-Modified-Since"));
        // An If-None-Match header decides alone: it gives 304 when it equals the ETag or is "*",
        // and If-Modified-Since is then ignored. Without it, a parsed date at or after the
        // picture's modification time gives 304. Either 304 carries the validators but no body.
        if ((!inm.isEmpty() && (inm == pic->etag || inm.trimmed() == "*"))
            || (inm.isEmpty() && ims >= 0 && ims >= pic->lastModified)) {
            out.status = 304;
            return out;
        }
        out.body = pic->bytes;
        return out;
    });

    // ---- actions that only answer a data file, declared in actions.json:
    //      {"action_name": {"signed": true, "file": "some/file.json"}, ...}
    const json::value declared = dataFile(QStringLiteral("actions.json"));
    if (const auto *list = declared.if_object()) {
        for (const auto &kv : *list) {
            const auto *entry = kv.value().if_object();
            const QString file = entry ? qstr(entry->if_contains("file")) : QString();
            // Entries that are not objects, or that have no "file", register nothing.
            if (file.isEmpty())
                continue;
            const auto *isSigned = entry->if_contains("signed");
            // An action is signed unless "signed" is the boolean false; {"signed": "no"} or a
            // missing key both register a signed action.
            registerFileAction(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())),
                               !(isSigned && isSigned->is_bool() && !isSigned->as_bool()), file);
        }
    }

    // ---- usage-log upload (MallClientLog.cpp) ----
    registerClientLogActions(*this);
    registerPushActions(*this);
    registerCmsActions(*this);
    registerCartActions(*this);
    registerCheckoutActions(*this);
    registerPayCenterActions(*this);
    registerOrderActions(*this);
    registerOrderPanelActions(*this);
    registerCatalogueActions(*this);
    registerWebActions(*this);
    registerAccountActions(*this);
    registerRegisterActions(*this);
    registerSecurityActions(*this);
    registerProductActions(*this);
    registerReviewActions(*this);
    registerAlsoBuyActions(*this);
    registerBuyingActions(*this);
    registerAddressActions(*this);
    registerRewardsActions(*this);
    registerOutletsActions(*this);
    registerRankActions(*this);
    registerRuzuzurActions(*this);
    registerMessageActions(*this);
    registerFeedbackActions(*this);
    registerCampaignActions(*this);
    registerRecommendActions(*this);
    registerAdActions(*this);
    registerErrorLogActions(*this);
    registerOutsideActions(*this);

    // ---- web pages: static help pages, and a product page built from the catalogue ----
    registerPath(QStringLiteral("/h5/"), [this](const MallRequest &r) -> MallHttpResponse {
        const QString name = r.path.mid(int(qstrlen("/h5/")));
        // Both "product" and "product.html" are answered, with "product_id" taking precedence over
        // "pid".
        if (name == QLatin1String("product") || name == QLatin1String("product.html")) {
            QString pid = r.param(QStringLiteral("product_id"));
            if (pid.isEmpty())
                pid = r.param(QStringLiteral("pid"));
            const json::value products = dataFile(QStringLiteral("products.json"));
            if (const auto *list = products.if_array()) {
                for (const auto &item : *list) {
                    const auto *p = item.if_object();
                    // An empty product id never matches, so it falls through to 404; otherwise the
                    // first product with that id is answered.
                    if (!p || qstr(p->if_contains("product_id")) != pid || pid.isEmpty())
                        continue;
                    const QString title = htmlEscape(qstr(p->if_contains("product_name")));
                    // Every inserted value is HTML-escaped. The title fills both %1 places, and %7
                    // is the catalogue's base URL, used for the help link.
                    return html(200, QStringLiteral(
                        "<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>"
                        "<h1>%1</h1><p><img src=\"%2\" width=\"300\" height=\"300\"></p>"
                        "<p>价格: <b>¥%3</b> <s>¥%4</s></p><p>%5</p>"
                        "<p><a href=\"pxcart://pid=%6\">加入购物车</a> | <a href=\"%7/h5/help.html\">帮助中心</a></p>"
                        "</body></html>")
                        .arg(title, htmlEscape(qstr(p->if_contains("img_url"))),
                             htmlEscape(qstr(p->if_contains("sale_price"))),
                             htmlEscape(qstr(p->if_contains("original_price"))),
                             htmlEscape(qstr(p->if_contains("description"))), htmlEscape(pid),
                             htmlEscape(m_catalog->baseUrl())));
                }
            }
            return notFoundPage();
        }
        // Any other name must be a single file name of letters, digits, "_" or "-" ending in
        // ".html"; sub-paths and other names answer 404.
        static const QRegularExpression filePattern(QStringLiteral("^[A-Za-z0-9_-]+\\.html$"));
        if (!filePattern.match(name).hasMatch())
            return notFoundPage();
        const auto text = m_catalog->text(QStringLiteral("h5/") + name);
        if (!text)
            return notFoundPage();
        // The stored page bytes are sent as they are, with the HTML content type from html().
        MallHttpResponse out = html(200, QString());
        out.body = *text;
        return out;
    });
}

// Hands the picture to the catalogue, which later "/images/" requests are answered from.
void MallServer::setPicture(const QString &fileName, const QByteArray &bytes, const QByteArray &contentType)
{
    m_catalog->setPicture(fileName, bytes, contentType);
}
