/*
 * Renders an API answer as a readable HTML page. indentedJson parses the body with Boost.JSON, and
 * readableWrite walks the value recursively: objects and arrays put one member per line, four
 * spaces deeper per level, in the value's own member order. Keys and scalars are written by
 * Boost.JSON's serializer, so strings stay quoted and escaped. For example, {"a":[1,2]} becomes
 * "{\n    \"a\": [\n        1,\n        2\n    ]\n}".
 */
#include "MallReadableAnswer.h"

#include "MallServer.h"

#include <boost/json.hpp>

namespace mallreadable {

namespace {

constexpr int kIndent = 4;

void readableWrite(const boost::json::value &value, int depth, QString &out);

QString readableScalar(const boost::json::value &value)
{
    const std::string text = boost::json::serialize(value);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void readableNewline(int depth, QString &out)
{
    out += QLatin1Char('\n');
    // depth 2 gives eight spaces.
    out += QString(depth * kIndent, QLatin1Char(' '));
}

void readableWriteObject(const boost::json::object &object, int depth, QString &out)
{
    // Empty containers stay on one line as {} or [], not split over two.
    if (object.empty()) {
        out += QStringLiteral("{}");
        return;
    }
    out += QLatin1Char('{');
    bool first = true;
    for (const auto &member : object) {
        if (!first)
            out += QLatin1Char(',');
        first = false;
        readableNewline(depth + 1, out);
        // The key is serialised as a JSON string so that quotes and escapes inside it are kept.
        out += readableScalar(boost::json::value(member.key())) + QStringLiteral(": ");
        readableWrite(member.value(), depth + 1, out);
    }
    readableNewline(depth, out);
    out += QLatin1Char('}');
}

void readableWriteArray(const boost::json::array &array, int depth, QString &out)
{
    if (array.empty()) {
        out += QStringLiteral("[]");
        return;
    }
    out += QLatin1Char('[');
    bool first = true;
    for (const auto &element : array) {
        if (!first)
            out += QLatin1Char(',');
        first = false;
        readableNewline(depth + 1, out);
        readableWrite(element, depth + 1, out);
    }
    readableNewline(depth, out);
    out += QLatin1Char(']');
}

void readableWrite(const boost::json::value &value, int depth, QString &out)
{
    if (value.is_object())
        readableWriteObject(value.get_object(), depth, out);
    else if (value.is_array())
        readableWriteArray(value.get_array(), depth, out);
    else
        out += readableScalar(value);
}

} // namespace

bool wantsReadableAnswer(const QString &resultFormat)
{
    // Only the exact value "3" selects the page; any other value, or none, keeps the JSON answer.
    return resultFormat == QLatin1String("3");
}

QString indentedJson(const QByteArray &json)
{
    boost::system::error_code ec;
    const boost::json::value value = boost::json::parse(boost::json::string_view(json.constData(), size_t(json.size())), ec);
    // Text that does not parse is returned unchanged, so the page still shows the raw body.
    if (ec)
        return QString::fromUtf8(json);
    QString out;
    readableWrite(value, 0, out);
    return out;
}

MallHttpResponse readableAnswer(const MallHttpResponse &answer, const QString &action)
{
    MallHttpResponse page;
    // Only the status, content type and body are set on the page.
    page.status = answer.status;
    page.contentType = "text/html; charset=utf-8";
    const QString title = action.isEmpty() ? QStringLiteral("answer") : action;
    // Both values are escaped so markup in the answer shows as text. The two-argument arg() fills
    // %1 and %2 in one pass, so a "%2" inside the title is not replaced.
    const QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                                        "<style>body{font-family:monospace;margin:16px}h1{font-size:16px}"
                                        "pre{font-size:13px;white-space:pre-wrap;word-break:break-all}</style>"
                                        "</head><body><h1>%1</h1><pre>%2</pre></body></html>\n")
                             .arg(title.toHtmlEscaped(), indentedJson(answer.body).toHtmlEscaped());
    page.body = html.toUtf8();
    return page;
}

} // namespace mallreadable
