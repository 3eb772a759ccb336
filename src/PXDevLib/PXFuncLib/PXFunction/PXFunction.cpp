/*
 * Implements the static helpers declared in the header. They walk dotted key paths through parsed
 * JSON, return a copy of JSON data with one value set, and pull key=value parameters from links,
 * queries and form bodies. They also do percent coding and parse dates and colours. The helpers in
 * the unnamed namespace do the character checks, the query slicing and the first-match pair search
 * that the URL methods share. collectValuesForKey and setAtPath work on the raw boost::json values
 * behind PXJson. The only shared state is the book-category list: it is built on first use from a
 * fixed default and is read and replaced only while g_bookMutex is held.
 */
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"

#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimeZone>
#include <QVarLengthArray>

#include <boost/json.hpp>

namespace {

bool isHexDigit(QChar c)
{
    // Accepts only ASCII digits and the letters a to f in either case.
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The value of a hexadecimal digit (isHexDigit holds).
quint64 hexDigitValue(QChar c)
{
    if (c <= u'9')
        return c.unicode() - u'0';
    // ORing with 0x20 folds 'A'..'F' onto 'a'..'f' in ASCII, so 'C' (0x43) becomes 'c' (0x63) and
    // yields 12.
    return (c.unicode() | 0x20) - u'a' + 10;
}

// Whether the text is a well-formed URL string: printable ASCII without the characters a URL
// may not hold, and every "%" starting an escape.
bool isWellFormedUrl(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Controls, space, DEL and anything beyond ASCII make the text malformed, so non-ASCII
        // characters must already be percent-escaped.
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
        switch (c.unicode()) {
        case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}':
            return false;
        case '%':
            // A "%" needs two hex digits after it: "%4" at the end or "%zz" anywhere rejects the
            // whole text.
            if (i + 2 >= text.size() || !isHexDigit(text.at(i + 1)) || !isHexDigit(text.at(i + 2)))
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

// The query of a URL text (after the first "?", up to a "#"); null when there is none.
QString queryOf(const QString &url)
{
    // A malformed URL yields no query even when it contains a "?".
    if (!isWellFormedUrl(url))
        return QString();
    const qsizetype q = url.indexOf(QLatin1Char('?'));
    if (q < 0)
        return QString();
    // The "#" search starts after the "?", so a "#" before it cannot cut the query; "a?x=1#f"
    // gives "x=1".
    const qsizetype hash = url.indexOf(QLatin1Char('#'), q + 1);
    return url.mid(q + 1, hash < 0 ? -1 : hash - q - 1);
}

// First "key=value" piece (exactly one "=") whose key matches; null when none.
QString firstPairValue(const QString &text, const QString &key)
{
    const QStringList pieces = text.split(QLatin1Char('&'));
    for (const QString &piece : pieces) {
        // A piece with no "=" or with more than one, such as "a=b=c", is skipped rather than split
        // at its first "=".
        const QStringList kv = piece.split(QLatin1Char('='));
        if (kv.size() == 2 && kv.at(0) == key)
            return kv.at(1);
    }
    return QString();
}

PXJson absent()
{
    return PXJson();
}

// Appends copies of the values depth first, in document order; a matching member's value is not
// searched again, so {"a":{"a":1}} with key "a" yields only the outer object.
void collectValuesForKey(const boost::json::value &data, std::string_view key, boost::json::array &out)
{
    if (data.is_object()) {
        for (const auto &m : data.get_object()) {
            if (std::string_view(m.key().data(), m.key().size()) == key)
                out.push_back(m.value());
            else
                collectValuesForKey(m.value(), key, out);
        }
    } else if (data.is_array()) {
        for (const auto &e : data.get_array())
            collectValuesForKey(e, key, out);
    }
}

QString functionEmptyText()
{
    // An empty but non-null text, kept apart from QString() by
    // getSelfDefinedProtocolFromUrlString.
    return QString(QLatin1String(""));
}

QStringList defaultBookCategories()
{
    // The categories isCategoryIDBook uses until refreshBookCategoryList replaces them; ids match
    // as whole texts, so "01.07" and "01.07.05" are separate entries.
    return {QStringLiteral("01.03"), QStringLiteral("01.05"), QStringLiteral("01.38"), QStringLiteral("01.07"),
            QStringLiteral("01.07.05"), QStringLiteral("01.01"), QStringLiteral("01.41"), QStringLiteral("01.09"),
            QStringLiteral("01.21"), QStringLiteral("01.16"), QStringLiteral("01.06"), QStringLiteral("01.17"),
            QStringLiteral("01.15"), QStringLiteral("01.18"), QStringLiteral("01.19"), QStringLiteral("01.11"),
            QStringLiteral("01.20"), QStringLiteral("01.10"), QStringLiteral("01.12"), QStringLiteral("01.04"),
            QStringLiteral("01.14"), QStringLiteral("01.23"), QStringLiteral("01.36"), QStringLiteral("01.32"),
            QStringLiteral("01.28"), QStringLiteral("01.34"), QStringLiteral("01.27"), QStringLiteral("01.30"),
            QStringLiteral("01.26"), QStringLiteral("01.31"), QStringLiteral("01.25"), QStringLiteral("01.22"),
            QStringLiteral("01.24"), QStringLiteral("01.52"), QStringLiteral("01.55"), QStringLiteral("01.56"),
            QStringLiteral("01.54"), QStringLiteral("01.66"), QStringLiteral("01.62"), QStringLiteral("01.63"),
            QStringLiteral("01.49"), QStringLiteral("01.45"), QStringLiteral("01.47"), QStringLiteral("01.43"),
            QStringLiteral("01.50"), QStringLiteral("01.58"), QStringLiteral("01.59"), QStringLiteral("51"),
            QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("08"), QStringLiteral("07")};
}

QMutex g_bookMutex;
// Created on first use by bookList and never freed; both readers and writers reach it only through
// bookList while holding g_bookMutex.
QStringList *g_bookList = nullptr;

QStringList &bookList()
{
    // The caller must hold g_bookMutex, because nothing else guards this lazy creation.
    if (!g_bookList)
        g_bookList = new QStringList(defaultBookCategories());
    return *g_bookList;
}

// Sets `value` at the dotted path inside `root` (a mutable copy); false when the parent is
// not an object.
bool setAtPath(boost::json::value &root, const QStringList &parts, const boost::json::value &value)
{
    boost::json::value *current = &root;
    // Walks every part except the last, which names the key to set; inside arrays a part is read
    // as an index.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const std::string part = parts.at(i).toStdString();
        if (current->is_object()) {
            auto *next = current->get_object().if_contains(part);
            // A missing or null step stops the walk and no intermediate objects are created, so
            // "a.b" on {"a":null} stores nothing.
            if (!next || next->is_null())
                return false;
            current = next;
        } else if (current->is_array()) {
            const qint64 index = pxIntegerValue(parts.at(i));
            auto &arr = current->get_array();
            // An index past the end, or a part that pxIntegerValue reads as negative, stops the
            // walk.
            if (index < 0 || std::size_t(index) >= arr.size())
                return false;
            current = &arr[std::size_t(index)];
        } else {
            return false;
        }
    }
    // The key is set only when the parent is an object; an array parent, as in "list.0", stores
    // nothing.
    if (!current->is_object())
        return false;
    // operator[] inserts the key, or overwrites the value if the key already exists.
    current->get_object()[parts.last().toStdString()] = value;
    return true;
}

} // namespace

// ---------------------------------------------------------------- JSON data

PXJson PXFunction::valueOfData(const PXJson &data, const QString &path)
{
    if (data.isAbsent() || path.isEmpty())
        return absent();
    // Walked part by part, each key looked up from a small buffer: a page reads dozens of paths
    // of its answer while it builds, and splitting each path into texts cost more than the
    // look-ups themselves.
    PXJson current = data;
    // Reused for every part; keys up to 64 characters stay on the stack, and longer ones make it
    // grow.
    QVarLengthArray<char, 64> key;
    const qsizetype size = path.size();
    // "start <= size" lets an empty part be looked up: "a." looks up "a" and then the empty key.
    // The loop ends once start passes size.
    for (qsizetype start = 0; start <= size;) {
        qsizetype end = path.indexOf(QLatin1Char('.'), start);
        if (end < 0)
            end = size;
        const QStringView part = QStringView(path).mid(start, end - start);
        start = end + 1;
        if (current.isAbsent())
            return absent();
        if (current.isObject()) {
            key.clear();
            // An ASCII part is copied byte by byte because its UTF-8 form is identical; any other
            // part takes the slower toUtf8 path.
            bool ascii = true;
            for (QChar c : part) {
                if (c.unicode() >= 0x80) {
                    ascii = false;
                    break;
                }
                key.append(char(c.unicode()));
            }
            if (ascii) {
                current = current[std::string_view(key.constData(), std::size_t(key.size()))];
            } else {
                const QByteArray utf8 = part.toUtf8();
                current = current[std::string_view(utf8.constData(), std::size_t(utf8.size()))];
            }
            // A JSON null counts as missing, so a path that passes through null ends absent.
            if (current.isNull())
                current = absent();
        } else if (current.isArray()) {
            // The part is read as an index: on a three-element array "items.2" gives the third
            // element and "items.3" gives absent.
            const qint64 index = pxIntegerValue(part);
            if (index < 0 || index >= current.count())
                return absent();
            current = current.at(qsizetype(index));
        } else {
            // Strings, numbers and booleans cannot be stepped into.
            return absent();
        }
    }
    return current;
}

PXJson PXFunction::findValuesForKey(const QString &key, const PXJson &data)
{
    if (key.isEmpty() || !(data.isObject() || data.isArray()))
        return absent();
    boost::json::array out;
    const std::string k = key.toStdString();
    collectValuesForKey(*data.raw(), k, out);
    return PXJson::fromValue(std::move(out));
}

PXJson PXFunction::valueOfComponentForDictionary(const PXJson &dictionary, const QString &key)
{
    if (dictionary.isAbsent() || key.isEmpty())
        return absent();
    const PXJson content = dictionary["content"];
    if (content.isNil())
        return absent();
    const PXJson items = content["value"];
    if (items.isNil())
        return absent();
    boost::json::array out;
    const std::string k = key.toStdString();
    // Only items whose lookup is not absent add a value, so the result can be shorter than items
    // and its positions need not line up with them.
    for (const PXJson &item : items.elements()) {
        const PXJson v = item[std::string_view(k)];
        if (!v.isAbsent())
            out.push_back(*v.raw());
    }
    return PXJson::fromValue(std::move(out));
}

PXJson PXFunction::insertAnObjet(const PXJson &object, const PXJson &data, const QString &path)
{
    if (data.isAbsent())
        return absent();
    if (!data.isObject())
        return absent();
    // Only this copy is changed and returned, so the caller's data stays as it was.
    boost::json::value copy = *data.raw();
    if (object.isAbsent() || path.isEmpty())
        return PXJson::fromValue(std::move(copy));
    const QStringList parts = path.split(QLatin1Char('.'));
    // Without a dot the object goes straight into the copy; with one, into the parent
    // container the path names (nothing is stored when there is none).
    setAtPath(copy, parts, *object.raw());
    // The copy is returned whether or not setAtPath stored the object, so a bad path returns the
    // data unchanged.
    return PXJson::fromValue(std::move(copy));
}

QString PXFunction::jsonStringFormData(const PXJson &data)
{
    if (!(data.isObject() || data.isArray()))
        return QString();
    return QString::fromUtf8(data.toJsonText());
}

PXJson PXFunction::dataFromJsonString(const QString &text)
{
    if (text.isEmpty())
        return absent();
    // Text that fails to parse, or that parses to a scalar such as "42", gives absent.
    const PXJson parsed = PXJson::parse(text.toUtf8());
    if (parsed.isObject() || parsed.isArray())
        return parsed;
    return absent();
}

// ---------------------------------------------------------------- links, URLs and bodies

QString PXFunction::getProperty(const QString &key, const QString &link)
{
    if (link.isEmpty() || key.isEmpty())
        return QString();
    const QString query = queryOf(link);
    // A link with a query is handed to valueForKey, where the first match wins, unlike the loop
    // below.
    if (!query.isEmpty())
        return valueForKey(key, link);
    const qsizetype sep = link.indexOf(QStringLiteral("://"));
    if (sep < 0)
        return QString();
    const QString tail = link.mid(sep + 3);
    if (tail.isEmpty())
        return QString();
    QString result;
    const QStringList pieces = tail.split(QLatin1Char('&'));
    for (const QString &piece : pieces) {
        const QStringList kv = piece.split(QLatin1Char('='));
        if (kv.size() == 2 && kv.at(0) == key)
            result = kv.at(1);  // the last match wins
    }
    return result;
}

QString PXFunction::valueForKey(const QString &key, const QString &url)
{
    if (key.isEmpty() || url.isEmpty())
        return QString();
    const QString query = queryOf(url);
    if (query.isEmpty())
        return QString();
    return firstPairValue(query, key);
}

QString PXFunction::getQueryValueForKey(const QString &key, const QUrl &url)
{
    if (url.isEmpty())
        return QString();
    const QString query = url.query(QUrl::FullyEncoded);
    if (query.isEmpty())
        return QString();
    const QStringList pieces = query.split(QLatin1Char('&'));
    for (const QString &piece : pieces) {
        // Each piece is decoded before it is split: "k=a%3Db" turns into three parts and is
        // skipped, while "%26" stays inside the value.
        const QString decoded = QUrl::fromPercentEncoding(piece.toUtf8());
        const QStringList kv = decoded.split(QLatin1Char('='));
        // An empty value is passed over, so a later non-empty repeat of the key is returned
        // instead.
        if (kv.size() == 2 && kv.at(0) == key && !kv.at(1).isEmpty())
            return kv.at(1);
    }
    return QString();
}

QString PXFunction::valueForKeyForAlipay(const QString &key, const QString &text)
{
    if (key.isEmpty() || text.isEmpty())
        return QString();
    return firstPairValue(text, key);
}

QString PXFunction::valueForKeyOfRequestBody(const QString &key, const QString &body)
{
    // The check is isNull rather than isEmpty, so an empty non-null key can match a piece such as
    // "=v".
    if (body.isEmpty() || key.isNull())
        return QString();
    return firstPairValue(body, key);
}

QString PXFunction::URLEncodedString(const QString &text)
{
    if (text.isEmpty())
        return QString();
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Keeps only the RFC 3986 unreserved characters; every other UTF-8 byte becomes %XX in
        // upper case, so "a b" gives "a%20b" and "é" (C3 A9) gives "%C3%A9".
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.append(ch);
        } else {
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 15]);
        }
    }
    // The output is pure ASCII, so reading it as Latin-1 keeps it unchanged.
    return QString::fromLatin1(out);
}

QString PXFunction::URLDecodedString(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // A "%" not followed by two hex digits is copied literally, and "+" is not turned into a
        // space.
        if (in[i] == '%' && i + 2 < in.size() && isHexDigit(QChar(in[i + 1])) && isHexDigit(QChar(in[i + 2]))) {
            out.append(char(QByteArray::fromHex(in.mid(i + 1, 2)).at(0)));
            i += 2;
        } else {
            out.append(in[i]);
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString result = decoder.decode(out);
    // Escapes that form invalid UTF-8, such as a lone "%FF", make the whole result null.
    if (decoder.hasError())
        return QString();
    return result;
}

QString PXFunction::redirectPrefix()
{
    return QStringLiteral("http://redirect.vantrel.com/");
}

bool PXFunction::shouldLoadRequestWithUrl(const QString &url)
{
    // URLs that start with the redirect prefix are not loaded directly.
    return !url.startsWith(redirectPrefix());
}

QString PXFunction::getExactStringFromUrlString(const QString &url)
{
    // The prefix is stripped once; any other URL comes back as it was.
    if (url.startsWith(redirectPrefix()))
        return url.mid(redirectPrefix().size());
    return url;
}

QString PXFunction::getExactSchemeFromUrlString(const QString &url)
{
    const QString exact = getExactStringFromUrlString(url);
    // The prefix is removed first, so a redirected URL reports the scheme of the URL it carries.
    if (exact.isEmpty() || !isWellFormedUrl(exact))
        return QString();
    // The scheme is the leading letter run (letters, digits, "+", "-", ".") before ":".
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):"));
    const QRegularExpressionMatch m = scheme.match(exact);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString PXFunction::getSelfDefinedProtocolFromUrlString(const QString &text)
{
    // A null text gives an empty non-null text, while an empty text gives null.
    if (text.isNull())
        return functionEmptyText();
    if (text.isEmpty())
        return QString();
    static const QRegularExpression scheme(QStringLiteral("\\w+://"), QRegularExpression::CaseInsensitiveOption);
    qsizetype start = 0;
    auto it = scheme.globalMatch(text);
    while (it.hasNext())
        start = it.next().capturedStart();
    return text.mid(start);
}

// ---------------------------------------------------------------- texts and the rest

bool PXFunction::checkStringValid(const QVariant &object)
{
    // Only a variant that holds a QString counts; a QByteArray or a number gives false.
    if (object.typeId() != QMetaType::QString)
        return false;
    const QString text = object.toString();
    // A null string compares equal to "" and is rejected too.
    return text != QLatin1String("") && text != QLatin1String("(null)");
}

bool PXFunction::checkStringValid(const PXJson &object)
{
    if (!object.isString())
        return false;
    const QString text = object.toString();
    return text != QLatin1String("") && text != QLatin1String("(null)");
}

bool PXFunction::isPureInt(const QString &text)
{
    // Surrounding whitespace and one sign are allowed, so " -12 " passes while "1.0" and "" do
    // not.
    static const QRegularExpression pure(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    return pure.match(text).hasMatch();
}

QColor PXFunction::colorFromHexString(const QString &text)
{
    QString hex = text;
    hex.remove(QLatin1Char('#'));
    // Short form: "#abc" becomes "aabbcc".
    if (hex.size() == 3) {
        QString doubled;
        doubled.reserve(8);
        for (QChar c : hex)
            doubled.append(c).append(c);
        hex = doubled;
    }
    // Six digits get an opaque alpha and eight are read as RRGGBBAA. Other lengths are read as
    // they are, so "ff" gives 0x000000ff, which is opaque black.
    if (hex.size() == 6)
        hex += QStringLiteral("ff");
    // Read as a hexadecimal number: leading blanks skipped, optional 0x, up to the first
    // non-hex character; values beyond 32 bits read as FFFFFFFF.
    qsizetype i = 0;
    while (i < hex.size() && hex.at(i).isSpace())
        ++i;
    if (i + 1 < hex.size() && hex.at(i) == u'0' && (hex.at(i + 1) == u'x' || hex.at(i + 1) == u'X'))
        i += 2;
    quint64 value = 0;
    for (; i < hex.size() && isHexDigit(hex.at(i)); ++i) {
        value = value * 16 + hexDigitValue(hex.at(i));
        if (value > 0xFFFFFFFFull)
            value = 0x1FFFFFFFFull;  // stays saturated
    }
    const quint32 rgba = value > 0xFFFFFFFFull ? 0xFFFFFFFFu : quint32(value);
    QColor color;
    // Bytes are read from high to low as red, green, blue and alpha, so "aabbccff" gives red
    // 170/255, about 0.667, and alpha 1.
    color.setRgbF(float((rgba >> 24) & 0xff) / 255.0f, float((rgba >> 16) & 0xff) / 255.0f,
                  float((rgba >> 8) & 0xff) / 255.0f, float(rgba & 0xff) / 255.0f);
    return color;
}

QDateTime PXFunction::dateFromString(const QString &text, const QString &format)
{
    if (text.isEmpty() || format.isEmpty())
        return QDateTime();
    // The C locale keeps month and day names in English whatever the system locale is; text that
    // does not match the format gives an invalid date.
    QDateTime date = QLocale::c().toDateTime(text, format);
    if (!date.isValid())
        return QDateTime();
    // The parsed date and time are kept as they are and marked as local time in the system zone.
    date.setTimeZone(QTimeZone::systemTimeZone());
    return date;
}

QString PXFunction::stringFromDate(const QDateTime &date, const QString &format)
{
    if (!date.isValid() || format.isEmpty())
        return QString();
    // The date is converted to local time before formatting, so a UTC date is printed in the
    // system zone.
    return QLocale::c().toString(date.toLocalTime(), format);
}

void PXFunction::refreshBookCategoryList(const QStringList &ids)
{
    QMutexLocker lock(&g_bookMutex);
    QStringList &list = bookList();
    // An empty list leaves the current categories in place instead of clearing them.
    if (!ids.isEmpty())
        list = ids;
}

bool PXFunction::isCategoryIDBook(const QString &categoryId)
{
    QMutexLocker lock(&g_bookMutex);
    return bookList().contains(categoryId);
}
