/*
 * Serves browser test pages under one path prefix. Each page is built as a complete HTML document
 * by webPage, which escapes only the title, so every caller escapes request text before putting it
 * into a body. The path handler picks a page by the exact name after "/h5/web/". Several pages
 * echo back what the request carried: its parameters, its cookies, a "from" marker, or a size
 * parameter.
 */
#include "MallWebActions.h"

#include "MallServer.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace {

// Upper bound for the redirect page's "n", which caps a chain at eleven 302 answers.
constexpr int kWebRedirectMax = 10;
// Upper bound in kilobytes for the sized page, so one request cannot ask for an unbounded body.
constexpr int kWebPageMaxKb = 2048;

// Escapes only &, <, > and the double quote, with & first so the entities it adds are not escaped
// again. Single quotes pass through, so results belong in element text or double-quoted
// attributes.
QString webHtmlEscape(QString text)
{
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return text;
}

// The body is inserted unescaped; only the title goes through webHtmlEscape.
MallHttpResponse webPage(const QString &title, const QString &body, int status = 200)
{
    MallHttpResponse out;
    out.status = status;
    out.contentType = "text/html; charset=utf-8";
    out.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head><body>%2</body></html>")
                   .arg(webHtmlEscape(title), body)
                   .toUtf8();
    return out;
}

// Links, forms and script navigations of every kind, each with an id a test can click.
QString webLinksBody()
{
    return QStringLiteral(
        "<h1>导航</h1>"
        "<p><a id=\"link\" href=\"/h5/web/target.html?from=link\">链接</a></p>"
        "<p><a id=\"blank\" target=\"_blank\" href=\"/h5/web/target.html?from=blank\">新窗口</a></p>"
        "<form id=\"getform\" method=\"get\" action=\"/h5/web/echo\">"
        "<input name=\"q\" value=\"鞋\"><input type=\"submit\" id=\"getsubmit\" value=\"搜索\"></form>"
        "<form id=\"postform\" method=\"post\" action=\"/h5/web/echo\">"
        "<input name=\"a\" value=\"b c\"><input name=\"n\" value=\"2\"><input type=\"submit\" id=\"postsubmit\" value=\"提交\"></form>"
        "<p><a id=\"custom\" href=\"product://pid=1001\">商品</a></p>"
        "<p><a id=\"js\" href=\"javascript:document.title='ran'\">脚本</a></p>"
        "<p><a id=\"file\" href=\"file:///etc/hostname\">文件</a></p>"
        "<p><a id=\"redirect\" href=\"/h5/web/redirect?n=2\">跳转</a></p>"
        "<p><button id=\"script\" onclick=\"location.href='/h5/web/target.html?from=script'\">脚本跳转</button></p>"
        "<p><button id=\"ask\" onclick=\"document.getElementById('answer').innerText = confirm('确定吗?') ? 'yes' : 'no'\">确认</button>"
        " <span id=\"answer\"></span></p>");
}

// The title comes from script, the list from a JSON request, and once the list is shown the
// page sends the app an in-app link through a location change.
QString webScriptBody()
{
    return QStringLiteral(
        "<h1 id=\"head\">列表</h1><ul id=\"list\"></ul>"
        "<script>"
        "document.title = '脚本标题';"
        "fetch('/h5/web/items.json').then(function (r) { return r.json(); }).then(function (items) {"
        "  var ul = document.getElementById('list');"
        "  items.forEach(function (it) { var li = document.createElement('li'); li.textContent = it.name; ul.appendChild(li); });"
        "  document.body.setAttribute('data-filled', String(items.length));"
        "  if (location.search.indexOf('go=1') >= 0) location.href = 'product://pid=' + items[0].id;"
        "});"
        "</script>");
}

MallHttpResponse webEcho(const MallRequest &r)
{
    QString rows;
    // params is a QMap, so rows come out sorted by key, already decoded, whatever order the query
    // or form sent them in.
    for (auto it = r.params.begin(); it != r.params.end(); ++it)
        rows += QStringLiteral("<li>%1=%2</li>").arg(webHtmlEscape(it.key()), webHtmlEscape(it.value()));
    return webPage(QStringLiteral("echo"), QStringLiteral("<p id=\"method\">%1</p><ul id=\"params\">%2</ul>")
                                               .arg(QString::fromLatin1(r.method), rows));
}

MallHttpResponse webRedirect(const MallRequest &r)
{
    // A missing or non-numeric n reads as 0 and goes straight to the target; n=2 gives
    // redirect?n=1, then redirect?n=0, then target.html?from=redirect, three 302 answers in all.
    const int n = std::clamp(r.param(QStringLiteral("n")).toInt(), 0, kWebRedirectMax);
    MallHttpResponse out = webPage(QStringLiteral("redirect"), QString(), 302);
    const QByteArray next = n > 0 ? "/h5/web/redirect?n=" + QByteArray::number(n - 1)
                                  : QByteArray("/h5/web/target.html?from=redirect");
    out.headers.append(qMakePair(QByteArray("Location"), next));
    return out;
}

MallHttpResponse webSetCookie(const MallRequest &r)
{
    // Name and value are restricted to 1–40 letters, digits, underscores or hyphens, so they need
    // no quoting in the header and no escaping in the page.
    static const QRegularExpression token(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    const QString name = r.param(QStringLiteral("name"));
    const QString value = r.param(QStringLiteral("value"));
    if (!token.match(name).hasMatch() || !token.match(value).hasMatch())
        return webPage(QStringLiteral("bad cookie"), QString(), 400);
    MallHttpResponse out = webPage(QStringLiteral("cookie set"), QStringLiteral("<p id=\"set\">%1</p>").arg(name));
    // Path=/ makes the cookie visible to cookie/show; Max-Age keeps it for a day.
    out.headers.append(qMakePair(QByteArray("Set-Cookie"),
                                 (name + QLatin1Char('=') + value).toUtf8() + "; Path=/; Max-Age=86400"));
    return out;
}

// A plain mall page of about `kb` kilobytes: a header and rows of product lines.
MallHttpResponse webSizedPage(const MallRequest &r)
{
    // A missing kb reads as 0 and is raised to 1.
    const int kb = std::clamp(r.param(QStringLiteral("kb")).toInt(), 1, kWebPageMaxKb);
    QString body = QStringLiteral("<h1>商城</h1><ul>");
    // body.size() counts UTF-16 units, so size()*2 is the UTF-16 byte size; kb=1 stops once the
    // text reaches 512 units. The UTF-8 body actually sent differs, because the Chinese characters
    // take three bytes each.
    for (int i = 0; body.size() * 2 < kb * 1024; ++i)
        body += QStringLiteral("<li class=\"p\"><a href=\"product://pid=%1\">商品 %1 图书 电子书 百货</a> <b>¥%2</b></li>")
                    .arg(1000 + i)
                    .arg(9.9 + i);
    body += QStringLiteral("</ul>");
    return webPage(QStringLiteral("page"), body);
}

} // namespace

void registerWebActions(MallServer &server)
{
    server.registerPath(QStringLiteral("/h5/web/"), [](const MallRequest &r) -> MallHttpResponse {
        // r.path holds no query, so "echo?x=1" arrives here as "echo".
        const QString name = r.path.mid(int(qstrlen("/h5/web/")));
        if (name == QLatin1String("links.html"))
            return webPage(QStringLiteral("links"), webLinksBody());
        if (name == QLatin1String("target.html"))
            return webPage(QStringLiteral("target"),
                           QStringLiteral("<p id=\"from\">%1</p>").arg(webHtmlEscape(r.param(QStringLiteral("from")))));
        if (name == QLatin1String("script.html"))
            return webPage(QStringLiteral("script"), webScriptBody());
        if (name == QLatin1String("items.json")) {
            MallHttpResponse out;
            out.body = QStringLiteral(R"([{"id":"1001","name":"三体"},{"id":"1002","name":"活着"},{"id":"1003","name":"围城"}])").toUtf8();
            return out;
        }
        if (name == QLatin1String("echo"))
            return webEcho(r);
        if (name == QLatin1String("redirect"))
            return webRedirect(r);
        if (name == QLatin1String("cookie/set"))
            return webSetCookie(r);
        if (name == QLatin1String("cookie/show"))
            return webPage(QStringLiteral("cookies"),
                           QStringLiteral("<p id=\"cookies\">%1</p>").arg(webHtmlEscape(QString::fromUtf8(r.header("Cookie")))));
        if (name == QLatin1String("page.html"))
            return webSizedPage(r);
        // Names under the prefix that match nothing still get an HTML page, with status 404.
        return webPage(QStringLiteral("not found"), QString(), 404);
    });
}
