/*
 * Converts QVariant trees to and from two property-list text forms, XML and the older
 * brace-and-parenthesis text form, and writes files so that readers see either the old or the new
 * contents. typeOf sorts a QVariant into one plist kind that both writers switch on; each writer
 * recurses depth first and stops at the first value it cannot store, leaving a message. XmlReader
 * wraps QXmlStreamReader, while OpenStepReader walks a QString with a position cursor; both keep
 * only the first error. parse picks a reader by looking at the first bytes, and writeFile
 * serializes and then hands the bytes to pxWriteFileAtomically.
 */
#include "platform/foundation/PXPropertyList.h"

#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <charconv>
#include <cmath>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// UInteger exists only for unsigned values above the largest qint64, so they are printed as
// unsigned rather than wrapping to a negative number.
enum class PlistType { Invalid, Integer, UInteger, Real, String, Bool, Date, Data, Array, Dict };

PlistType typeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return PlistType::Integer;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // For example 2^63 as quint64 is UInteger and printed through toULongLong, while 5 as
        // ULong is Integer; UInt needs no check because every value fits in a qlonglong.
        return v.toULongLong() > quint64(std::numeric_limits<qint64>::max()) ? PlistType::UInteger : PlistType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return PlistType::Real;
    case QMetaType::QString: return PlistType::String;
    case QMetaType::Bool: return PlistType::Bool;
    case QMetaType::QDateTime: return PlistType::Date;
    case QMetaType::QByteArray: return PlistType::Data;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return PlistType::Array;
    case QMetaType::QVariantMap: return PlistType::Dict;
    // Any other type, including an empty QVariant, is Invalid and makes both writers fail with the
    // type's name in the message.
    default: return PlistType::Invalid;
    }
}

// Finite values use std::to_chars, which gives the shortest text that reads back to the same
// double, so 0.1 prints as "0.1"; NaN and infinity use spellings that readReal accepts.
QString realText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("nan");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    // 64 bytes is more than the longest shortest-form double, so to_chars cannot run out of room
    // here.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, res.ptr - buf);
}

double readReal(const QString& text, bool* ok)
{
    const QString t = text.trimmed().toLower();
    *ok = true;
    if (t == QLatin1String("nan"))
        return std::nan("");
    if (t == QLatin1String("inf") || t == QLatin1String("+inf") || t == QLatin1String("infinity") || t == QLatin1String("+infinity"))
        return std::numeric_limits<double>::infinity();
    if (t == QLatin1String("-inf") || t == QLatin1String("-infinity"))
        return -std::numeric_limits<double>::infinity();
    return t.toDouble(ok);
}

// Seconds precision only, always in UTC with a Z; a time with milliseconds and a +02:00 offset
// loses the milliseconds and is shifted back two hours.
QString isoDate(const QDateTime& dt)
{
    return dt.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

// Accepts the ISO forms Qt parses, including ones with an offset, and normalizes to UTC; an
// invalid result is passed on so the caller reports a bad date.
QDateTime readIsoDate(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (dt.isValid())
        dt = dt.toUTC();
    return dt;
}

// ---------------------------------------------------------------------------------------------
// XML

// XML 1.0 cannot hold most control characters, not even as character references.
bool xmlCanHold(const QString& s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // Tab, newline and carriage return are the only allowed characters below 0x20; U+FFFE and
        // U+FFFF are not XML characters at all.
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xfffe || u == 0xffff)
            return false;
    }
    return true;
}

// Used for both string values and dict keys, so a key with a control character also fails the
// whole write.
bool writeXmlText(QXmlStreamWriter& w, const QString& element, const QString& text, QString* error)
{
    if (!xmlCanHold(text)) {
        if (error)
            *error = QStringLiteral("text with a control character cannot be stored in an XML property list");
        return false;
    }
    w.writeTextElement(element, text);
    return true;
}

// On failure the writer already holds partial output; toXml discards it by returning an empty
// array.
bool writeXmlValue(QXmlStreamWriter& w, const QVariant& v, QString* error)
{
    switch (typeOf(v)) {
    case PlistType::Invalid:
        if (error)
            *error = QStringLiteral("value of type %1 cannot be stored in a property list")
                         .arg(QString::fromLatin1(v.typeName() ? v.typeName() : "invalid"));
        return false;
    // Integer covers signed and in-range unsigned values, so toLongLong loses nothing here.
    case PlistType::Integer: w.writeTextElement(QStringLiteral("integer"), QString::number(v.toLongLong())); return true;
    case PlistType::UInteger: w.writeTextElement(QStringLiteral("integer"), QString::number(v.toULongLong())); return true;
    case PlistType::Real: w.writeTextElement(QStringLiteral("real"), realText(v.toDouble())); return true;
    case PlistType::String: return writeXmlText(w, QStringLiteral("string"), v.toString(), error);
    // Booleans are the empty elements true and false, which readValue recognizes by name.
    case PlistType::Bool: w.writeEmptyElement(v.toBool() ? QStringLiteral("true") : QStringLiteral("false")); return true;
    case PlistType::Date:
        if (!v.toDateTime().isValid()) {
            if (error)
                *error = QStringLiteral("invalid date");
            return false;
        }
        w.writeTextElement(QStringLiteral("date"), isoDate(v.toDateTime()));
        return true;
    // Base64 is written as one unbroken line; the reader also accepts it wrapped.
    case PlistType::Data: w.writeTextElement(QStringLiteral("data"), QString::fromLatin1(v.toByteArray().toBase64())); return true;
    case PlistType::Array: {
        w.writeStartElement(QStringLiteral("array"));
        for (const QVariant& e : v.toList())
            if (!writeXmlValue(w, e, error))
                return false;
        w.writeEndElement();
        return true;
    }
    case PlistType::Dict: {
        w.writeStartElement(QStringLiteral("dict"));
        const QVariantMap m = v.toMap();
        // QVariantMap iterates in sorted key order, so the same map always gives the same bytes.
        for (auto it = m.begin(); it != m.end(); ++it) {
            if (!writeXmlText(w, QStringLiteral("key"), it.key(), error) || !writeXmlValue(w, it.value(), error))
                return false;
        }
        w.writeEndElement();
        return true;
    }
    }
    // Not reached, since every PlistType case returns; it keeps the compiler satisfied.
    return false;
}

// error keeps the first failure only, so callers further up that return false do not overwrite the
// root cause with a vaguer message.
struct XmlReader
{
    explicit XmlReader(const QByteArray& xml) : r(xml) {}
    QXmlStreamReader r;
    QString error;

    bool fail(const QString& why)
    {
        if (error.isEmpty())
            error = why;
        return false;
    }

    // Reads the next start element (skipping whitespace and comments); false at an end element.
    bool nextStart()
    {
        while (!r.atEnd()) {
            const auto t = r.readNext();
            if (t == QXmlStreamReader::StartElement)
                return true;
            if (t == QXmlStreamReader::EndElement)
                return false;
            // Non-whitespace text between elements, such as a stray word inside an array, is
            // rejected rather than dropped.
            if (t == QXmlStreamReader::Characters && !r.isWhitespace())
                return fail(QStringLiteral("unexpected text at line %1").arg(r.lineNumber()));
        }
        // Running out of input without meeting an end element is a failure; Qt's own parse error,
        // when present, takes precedence over the generic message.
        return fail(r.hasError() ? r.errorString() : QStringLiteral("unexpected end of document"));
    }

    // Called with the reader on a start element.
    bool readValue(QVariant& out)
    {
        // readElementText leaves the reader on the value's end element, so the parent's next
        // nextStart call continues with the following sibling.
        const QString name = r.name().toString();
        if (name == QLatin1String("string")) {
            out = r.readElementText();
        } else if (name == QLatin1String("integer")) {
            const QString t = r.readElementText().trimmed();
            bool ok = false;
            // Signed first, then unsigned: "-1" stays signed, while "18446744073709551615" fails
            // toLongLong and is kept as qulonglong, mirroring the writer's UInteger split.
            const qlonglong v = t.toLongLong(&ok);
            if (ok) {
                out = v;
            } else {
                const qulonglong u = t.toULongLong(&ok);
                if (!ok)
                    return fail(QStringLiteral("bad integer \"%1\"").arg(t));
                out = u;
            }
        } else if (name == QLatin1String("real")) {
            bool ok = false;
            const double d = readReal(r.readElementText(), &ok);
            if (!ok)
                return fail(QStringLiteral("bad real"));
            out = d;
        } else if (name == QLatin1String("true") || name == QLatin1String("false")) {
            out = name == QLatin1String("true");
            // Consumes the element up to its end tag; for the empty true or false element the text
            // is empty and ignored.
            r.readElementText();
        } else if (name == QLatin1String("date")) {
            const QDateTime dt = readIsoDate(r.readElementText());
            if (!dt.isValid())
                return fail(QStringLiteral("bad date"));
            out = dt;
        } else if (name == QLatin1String("data")) {
            QByteArray b64 = r.readElementText().toLatin1();
            // Wrapped base64 is accepted: simplified turns each run of whitespace into one space
            // and the spaces are then removed, while any other stray character aborts decoding.
            b64 = b64.simplified().replace(' ', QByteArray());
            const auto decoded = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return fail(QStringLiteral("bad data"));
            out = *decoded;
        } else if (name == QLatin1String("array")) {
            QVariantList list;
            // nextStart returns false both at the closing array tag and on a failure; the check
            // after the loop tells the two apart.
            while (nextStart()) {
                QVariant e;
                if (!readValue(e))
                    return false;
                list.append(e);
            }
            if (!error.isEmpty() || r.hasError())
                return false;
            out = list;
        } else if (name == QLatin1String("dict")) {
            QVariantMap map;
            while (nextStart()) {
                // Each entry is a key element followed by exactly one value element; a repeated
                // key replaces the earlier value through insert.
                if (r.name() != QLatin1String("key"))
                    return fail(QStringLiteral("expected <key> at line %1").arg(r.lineNumber()));
                const QString key = r.readElementText();
                // A closing dict tag straight after a key makes nextStart return false without an
                // error, so the message is set here.
                if (!nextStart())
                    return fail(QStringLiteral("key \"%1\" has no value").arg(key));
                QVariant e;
                if (!readValue(e))
                    return false;
                map.insert(key, e);
            }
            if (!error.isEmpty() || r.hasError())
                return false;
            out = map;
        } else {
            return fail(QStringLiteral("unknown element <%1>").arg(name));
        }
        // Catches errors raised inside readElementText, for example a child element nested inside
        // a string element.
        if (r.hasError())
            return fail(r.errorString());
        return true;
    }
};

// ---------------------------------------------------------------------------------------------
// Old text form

bool isUnquotedChar(char16_t c)
{
    // Shared by the writer, to decide whether to quote, and by the reader, to bound a bare token,
    // so what is written unquoted is read back as one token.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
           || c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

QString quoteOpenStep(const QString& s)
{
    // The empty string starts as not plain, so it is always written as a pair of quotes and cannot
    // vanish from the output.
    bool plain = !s.isEmpty();
    for (QChar c : s)
        plain = plain && isUnquotedChar(c.unicode());
    if (plain)
        return s;
    QString out(u'"');
    for (QChar c : s) {
        const char16_t u = c.unicode();
        switch (u) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default:
            // Other control characters become a three-digit octal escape, such as 0x01 to \001,
            // which readQuoted's octal branch reads back; characters outside ASCII are written as
            // they are, since the output is UTF-8.
            if (u < 0x20 || u == 0x7f)
                out += QStringLiteral("\\%1").arg(int(u), 3, 8, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString openStepDate(const QDateTime& dt)
{
    // Always 25 characters: 10 for the date, a space, 8 for the time, a space and a five-character
    // offset, which readAngle's typed date branch expects at position 20.
    return dt.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

// level is the nesting depth: children are indented level + 1 tabs and the closing bracket level
// tabs. With typed set, scalars use the angle-star forms that keep their type on reading; untyped,
// they read back as strings.
bool writeOpenStepValue(QString& out, const QVariant& v, int level, bool typed, QString* error)
{
    const QString pad(level + 1, u'\t');
    const QString padEnd(level, u'\t');
    // Checked before typeOf, which would call a null Invalid and fail the write.
    if (v.typeId() == QMetaType::Nullptr) {
        out += QLatin1String("\"\"");  // a JSON null is written as the empty text
        return true;
    }
    switch (typeOf(v)) {
    case PlistType::Invalid:
        if (error)
            *error = QStringLiteral("value of type %1 cannot be stored in a property list")
                         .arg(QString::fromLatin1(v.typeName() ? v.typeName() : "invalid"));
        return false;
    case PlistType::Integer:
        // 42 becomes <*I42> typed or 42 untyped; the untyped form reads back as the string "42",
        // because readString returns text.
        out += typed ? QStringLiteral("<*I%1>").arg(v.toLongLong()) : QString::number(v.toLongLong());
        return true;
    case PlistType::UInteger:
        out += typed ? QStringLiteral("<*I%1>").arg(v.toULongLong()) : QString::number(v.toULongLong());
        return true;
    case PlistType::Real:
        // Untyped, a real prints the way a number's description does ("12", "0.1").
        out += typed ? QStringLiteral("<*R%1>").arg(realText(v.toDouble())) : quoteOpenStep(pxNumberText(v.toDouble()));
        return true;
    case PlistType::Bool:
        // Typed booleans are Y or N inside the angle form; untyped they become the text 1 or 0.
        out += typed ? (v.toBool() ? QStringLiteral("<*BY>") : QStringLiteral("<*BN>"))
                     : (v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        return true;
    case PlistType::Date:
        if (!v.toDateTime().isValid()) {
            if (error)
                *error = QStringLiteral("invalid date");
            return false;
        }
        out += typed ? QStringLiteral("<*D%1>").arg(openStepDate(v.toDateTime())) : quoteOpenStep(openStepDate(v.toDateTime()));
        return true;
    case PlistType::String: out += quoteOpenStep(v.toString()); return true;
    case PlistType::Data: {
        // Hex in groups of eight digits, four bytes each: six bytes 01 to 06 give <01020304 0506>,
        // and readAngle skips the spaces.
        const QByteArray hex = v.toByteArray().toHex();
        out += u'<';
        for (qsizetype i = 0; i < hex.size(); i += 8) {
            if (i)
                out += u' ';
            out += QString::fromLatin1(hex.mid(i, 8));
        }
        out += u'>';
        return true;
    }
    case PlistType::Array: {
        const QVariantList list = v.toList();
        // Empty containers stay on one line, with no indented interior.
        if (list.isEmpty()) {
            out += QLatin1String("()");
            return true;
        }
        out += QLatin1String("(\n");
        for (qsizetype i = 0; i < list.size(); ++i) {
            out += pad;
            if (!writeOpenStepValue(out, list[i], level + 1, typed, error))
                return false;
            // Commas separate elements, with none after the last.
            out += i + 1 < list.size() ? QLatin1String(",\n") : QLatin1String("\n");
        }
        out += padEnd + u')';
        return true;
    }
    case PlistType::Dict: {
        const QVariantMap map = v.toMap();
        if (map.isEmpty()) {
            out += QLatin1String("{}");
            return true;
        }
        out += QLatin1String("{\n");
        for (auto it = map.begin(); it != map.end(); ++it) {
            // Keys are quoted by the same rule as string values; every entry, the last included,
            // ends in a semicolon, which the reader requires.
            out += pad + quoteOpenStep(it.key()) + QLatin1String(" = ");
            if (!writeOpenStepValue(out, it.value(), level + 1, typed, error))
                return false;
            out += QLatin1String(";\n");
        }
        out += padEnd + u'}';
        return true;
    }
    }
    return false;
}

// Recursive descent over the decoded text; pos is the index of the next unread character, and
// depth counts open readValue calls to cap recursion at 512.
struct OpenStepReader
{
    QString text;
    qsizetype pos = 0;
    QString error;
    int depth = 0;

    bool fail(const QString& why)
    {
        // The offset recorded is pos at the moment of the first failure.
        if (error.isEmpty())
            error = QStringLiteral("%1 at offset %2").arg(why).arg(pos);
        return false;
    }

    // Skips whitespace, line comments up to the newline (which the next pass skips as space) and
    // block comments; an unclosed block comment consumes the rest of the text.
    void skipSpaceAndComments()
    {
        while (pos < text.size()) {
            const QChar c = text[pos];
            if (c.isSpace()) {
                ++pos;
            } else if (c == u'/' && pos + 1 < text.size() && text[pos + 1] == u'/') {
                while (pos < text.size() && text[pos] != u'\n')
                    ++pos;
            } else if (c == u'/' && pos + 1 < text.size() && text[pos + 1] == u'*') {
                const qsizetype end = text.indexOf(QLatin1String("*/"), pos + 2);
                pos = end < 0 ? text.size() : end + 2;
            } else {
                break;
            }
        }
    }

    // Called with pos on the opening quote; either quote character opens and only the same one
    // closes. An escaped character with no special meaning stands for itself, which covers escaped
    // quotes and backslashes.
    bool readQuoted(QString& out)
    {
        const QChar quote = text[pos++];
        while (pos < text.size()) {
            const QChar c = text[pos++];
            if (c == quote)
                return true;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (pos >= text.size())
                break;
            const QChar e = text[pos++];
            switch (e.unicode()) {
            case 'n': out += u'\n'; break;
            case 't': out += u'\t'; break;
            case 'r': out += u'\r'; break;
            case 'a': out += u'\a'; break;
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'v': out += u'\v'; break;
            case 'U':
            case 'u': {
                int value = 0, n = 0;
                // Characters above ASCII are replaced by 'g' so isxdigit only sees values below
                // 128 and rejects them; at most four hex digits are read, so a u escape with 00e9
                // yields U+00E9.
                while (n < 4 && pos < text.size() && isxdigit(text[pos].unicode() < 128 ? text[pos].unicode() : 'g')) {
                    value = value * 16 + QString(text[pos]).toInt(nullptr, 16);
                    ++pos;
                    ++n;
                }
                out += QChar(char16_t(value));
                break;
            }
            default:
                if (e >= u'0' && e <= u'7') {
                    // One to three octal digits: \101 gives 'A' (65), and \1012 gives 'A' followed
                    // by the character '2'.
                    int value = e.unicode() - '0', n = 1;
                    while (n < 3 && pos < text.size() && text[pos] >= u'0' && text[pos] <= u'7') {
                        value = value * 8 + (text[pos].unicode() - '0');
                        ++pos;
                        ++n;
                    }
                    out += QChar(char16_t(value));
                } else {
                    out += e;
                }
            }
        }
        // Reached when the text ends before the closing quote or straight after a backslash.
        return fail(QStringLiteral("unterminated string"));
    }

    // A bare token is the longest run of isUnquotedChar characters; an empty run fails and names
    // the character that stopped it.
    bool readString(QString& out)
    {
        skipSpaceAndComments();
        if (pos >= text.size())
            return fail(QStringLiteral("unexpected end"));
        if (text[pos] == u'"' || text[pos] == u'\'')
            return readQuoted(out);
        const qsizetype start = pos;
        while (pos < text.size() && isUnquotedChar(text[pos].unicode()))
            ++pos;
        if (pos == start)
            return fail(QStringLiteral("unexpected character '%1'").arg(text[pos]));
        out = text.mid(start, pos - start);
        return true;
    }

    // Called with pos on '<'. A following '*' starts a typed scalar running to the next '>';
    // otherwise the contents are hex data.
    bool readAngle(QVariant& out)
    {
        ++pos;  // '<'
        if (pos < text.size() && text[pos] == u'*') {
            ++pos;
            if (pos >= text.size())
                return fail(QStringLiteral("unexpected end"));
            const QChar kind = text[pos++];
            const qsizetype end = text.indexOf(u'>', pos);
            if (end < 0)
                return fail(QStringLiteral("unterminated <*"));
            const QString body = text.mid(pos, end - pos).trimmed();
            pos = end + 1;
            bool ok = false;
            switch (kind.unicode()) {
            case 'I': {
                // Same order as the XML integer reader: signed first, then unsigned for values
                // above the largest qint64.
                const qlonglong v = body.toLongLong(&ok);
                if (ok) {
                    out = v;
                    return true;
                }
                const qulonglong u = body.toULongLong(&ok);
                if (!ok)
                    return fail(QStringLiteral("bad integer"));
                out = u;
                return true;
            }
            case 'R': {
                const double d = readReal(body, &ok);
                if (!ok)
                    return fail(QStringLiteral("bad real"));
                out = d;
                return true;
            }
            case 'B':
                if (body == QLatin1String("Y") || body == QLatin1String("N")) {
                    out = body == QLatin1String("Y");
                    return true;
                }
                return fail(QStringLiteral("bad bool"));
            case 'D': {
                QDateTime dt = QDateTime::fromString(body, QStringLiteral("yyyy-MM-dd HH:mm:ss t"));
                if (!dt.isValid())
                    dt = QDateTime::fromString(body.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (!dt.isValid())
                    return fail(QStringLiteral("bad date"));
                // With 25 or more characters, characters 20 to 24 are read as a sign, hours and
                // minutes: "-0130" gives -(1 * 3600 + 30 * 60) = -5400 seconds. Shorter bodies are
                // taken as UTC, and either way the result is converted to UTC.
                if (body.size() >= 25) {
                    // "+hhmm" offset
                    const QString off = body.mid(20, 5);
                    const int sign = off.startsWith(u'-') ? -1 : 1;
                    const int secs = sign * (off.mid(1, 2).toInt() * 3600 + off.mid(3, 2).toInt() * 60);
                    dt = QDateTime(dt.date(), dt.time(), Qt::OffsetFromUTC, secs);
                } else {
                    dt = QDateTime(dt.date(), dt.time(), Qt::UTC);
                }
                out = dt.toUTC();
                return true;
            }
            default:
                return fail(QStringLiteral("unknown typed value <*%1").arg(kind));
            }
        }
        // Whitespace anywhere in the data is ignored, only ASCII hex digits are allowed, and the
        // data must end with '>' and hold an even number of digits, so the contents 0a 0b give two
        // bytes.
        QByteArray hex;
        while (pos < text.size() && text[pos] != u'>') {
            const QChar c = text[pos++];
            if (c.isSpace())
                continue;
            if (!isxdigit(c.unicode() < 128 ? c.unicode() : 'g'))
                return fail(QStringLiteral("bad data"));
            hex += char(c.unicode());
        }
        if (pos >= text.size())
            return fail(QStringLiteral("unterminated data"));
        ++pos;
        if (hex.size() % 2)
            return fail(QStringLiteral("odd number of hex digits"));
        out = QByteArray::fromHex(hex);
        return true;
    }

    // Picks the kind from the first significant character: '{' dict, '(' array, '<' angle form,
    // anything else a string. Early failure returns leave depth raised, which does not matter
    // because the first failure ends the parse.
    bool readValue(QVariant& out)
    {
        skipSpaceAndComments();
        if (pos >= text.size())
            return fail(QStringLiteral("unexpected end"));
        if (++depth > 512)
            return fail(QStringLiteral("nested too deeply"));
        const QChar c = text[pos];
        bool ok = true;
        if (c == u'{') {
            ++pos;
            QVariantMap map;
            for (;;) {
                skipSpaceAndComments();
                // Entries have the form key = value followed by ';', and a repeated key replaces
                // the earlier value.
                if (pos < text.size() && text[pos] == u'}') {
                    ++pos;
                    break;
                }
                QString key;
                if (!readString(key))
                    return false;
                skipSpaceAndComments();
                if (pos >= text.size() || text[pos] != u'=')
                    return fail(QStringLiteral("expected '='"));
                ++pos;
                QVariant v;
                if (!readValue(v))
                    return false;
                map.insert(key, v);
                skipSpaceAndComments();
                if (pos >= text.size() || text[pos] != u';')
                    return fail(QStringLiteral("expected ';'"));
                ++pos;
            }
            out = map;
        } else if (c == u'(') {
            ++pos;
            QVariantList list;
            skipSpaceAndComments();
            // An empty list is handled before the element loop, so "( )" gives an empty list
            // rather than a failed value read.
            if (pos < text.size() && text[pos] == u')') {
                ++pos;
            } else {
                for (;;) {
                    QVariant v;
                    if (!readValue(v))
                        return false;
                    list.append(v);
                    skipSpaceAndComments();
                    if (pos < text.size() && text[pos] == u',') {
                        ++pos;
                        skipSpaceAndComments();
                        // One trailing comma before ')' is accepted, so a list of a, b and a
                        // trailing comma has two elements; a lone comma fails, because readValue
                        // meets ','.
                        if (pos < text.size() && text[pos] == u')') {  // trailing comma
                            ++pos;
                            break;
                        }
                        continue;
                    }
                    if (pos < text.size() && text[pos] == u')') {
                        ++pos;
                        break;
                    }
                    return fail(QStringLiteral("expected ',' or ')'"));
                }
            }
            out = list;
        } else if (c == u'<') {
            // Untyped scalars come out of the final branch as strings; only the angle forms
            // produce numbers, booleans, dates and data.
            ok = readAngle(out);
        } else {
            QString s;
            ok = readString(s);
            out = s;
        }
        --depth;
        return ok;
    }
};

} // namespace

// Writes an XML declaration, the plist DOCTYPE and a plist element with version 1.0 around the
// single root value. On failure it returns an empty array and sets the message; on success it
// clears error.
QByteArray PXPropertyList::toXml(const QVariant& value, QString* error)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(-1);  // one tab
    w.writeStartDocument();
    w.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    w.writeStartElement(QStringLiteral("plist"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    QString err;
    if (!writeXmlValue(w, value, &err)) {
        if (error)
            *error = err;
        return {};
    }
    w.writeEndElement();
    w.writeEndDocument();
    if (error)
        error->clear();
    return out;
}

// The root value may be wrapped in a plist element or stand alone; one value is read in either
// case.
QVariant PXPropertyList::fromXml(const QByteArray& xml, QString* error)
{
    XmlReader reader(xml);
    QVariant result;
    bool ok = false;
    if (reader.nextStart()) {
        if (reader.r.name() == QLatin1String("plist")) {
            if (reader.nextStart())
                ok = reader.readValue(result);
            else
                reader.fail(QStringLiteral("empty plist"));
        } else {
            ok = reader.readValue(result);
        }
    } else {
        reader.fail(reader.r.hasError() ? reader.r.errorString() : QStringLiteral("no property list"));
    }
    // A recorded error overrides a true result, so a value comes back only when no step failed.
    if (ok && !reader.error.isEmpty())
        ok = false;
    if (error)
        *error = ok ? QString() : reader.error;
    return ok ? result : QVariant();
}

// typedScalars chooses the angle-star forms that keep scalar types; the text ends with a newline
// and is returned as UTF-8.
QByteArray PXPropertyList::toOpenStep(const QVariant& value, bool typedScalars, QString* error)
{
    QString out;
    QString err;
    if (!writeOpenStepValue(out, value, 0, typedScalars, &err)) {
        if (error)
            *error = err;
        return {};
    }
    out += u'\n';
    if (error)
        error->clear();
    return out.toUtf8();
}

// The input is decoded as UTF-8 and must hold exactly one value; only whitespace and comments may
// follow it, so two bare words fail with "trailing text".
QVariant PXPropertyList::fromOpenStep(const QByteArray& text, QString* error)
{
    OpenStepReader reader;
    reader.text = QString::fromUtf8(text);
    QVariant result;
    bool ok = reader.readValue(result);
    if (ok) {
        reader.skipSpaceAndComments();
        if (reader.pos < reader.text.size())
            ok = reader.fail(QStringLiteral("trailing text"));
    }
    if (error)
        *error = ok ? QString() : reader.error;
    return ok ? result : QVariant();
}

QVariant PXPropertyList::parse(const QByteArray& data, QString* error)
{
    // Only the leading bytes, trimmed of whitespace, are examined. An XML declaration, plist
    // element or DOCTYPE selects XML; anything else, including hex data such as <0a0b>, goes to
    // the old text form.
    const QByteArray head = data.left(256).trimmed();
    if (head.startsWith("<?xml") || head.startsWith("<plist") || head.startsWith("<!DOCTYPE"))
        return fromXml(data, error);
    return fromOpenStep(data, error);
}

// An open failure reports QFile's message; otherwise error comes from parse.
QVariant PXPropertyList::readFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return parse(file.readAll(), error);
}

bool PXPropertyList::writeFile(const QString& path, const QVariant& value, Format format, QString* error, int mode)
{
    // The old text form is always written with typed scalars, so numbers, booleans, dates and data
    // keep their types when read back.
    const QByteArray bytes = format == Format::Xml ? toXml(value, error) : toOpenStep(value, true, error);
    // Both serializers return non-empty bytes on success, since XML has its header and the old
    // form ends in a newline, so empty means failure with error already set.
    if (bytes.isEmpty())
        return false;
    return pxWriteFileAtomically(path, bytes, mode, error);
}

// Ensures the folder, creates a temporary file beside the target so the rename stays on one file
// system, writes all bytes, sets the mode, syncs, closes, renames over the target and syncs the
// folder. A reader of path sees either the previous file or the complete new one.
bool pxWriteFileAtomically(const QString& path, const QByteArray& bytes, int mode, QString* error)
{
    // The message appends strerror(errno), so errno must still hold the failing call's code when
    // this runs; cleanup saves and restores it around close and unlink.
    auto fail = [&](const QString& why) {
        if (error)
            *error = why + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    };
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!PXPaths::ensureDirectory(folder))
        return fail(QStringLiteral("cannot create folder"));
    // mkstemp replaces the six X characters and creates the file exclusively, so two writers to
    // the same path get different temporary files.
    QByteArray tmpl = QFile::encodeName(info.absoluteFilePath()) + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return fail(QStringLiteral("cannot create temporary file"));
    const char* tmpPath = tmpl.constData();
    auto cleanup = [&](const QString& why) {
        const int saved = errno;
        ::close(fd);
        ::unlink(tmpPath);
        errno = saved;
        return fail(why);
    };
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    // write may store fewer bytes than asked; the loop advances past what was written and retries
    // calls interrupted by a signal.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return cleanup(QStringLiteral("write failed"));
        }
        p += n;
        left -= n;
    }
    // A mode of 0 means 0600; fchmod is not reduced by the umask, so a requested 0644 is applied
    // as given.
    if (::fchmod(fd, mode_t(mode ? mode : 0600)) != 0)
        return cleanup(QStringLiteral("chmod failed"));
    // Syncing before the rename keeps the target name from pointing at unflushed data after a
    // crash.
    if (::fsync(fd) != 0)
        return cleanup(QStringLiteral("fsync failed"));
    // After a failed close the descriptor must not be closed again, so only the temporary file is
    // removed instead of calling cleanup.
    if (::close(fd) != 0) {
        ::unlink(tmpPath);
        return fail(QStringLiteral("close failed"));
    }
    // rename replaces an existing target in one step.
    if (::rename(tmpPath, QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        const int saved = errno;
        ::unlink(tmpPath);
        errno = saved;
        return fail(QStringLiteral("rename failed"));
    }
    // Syncing the folder makes the rename itself durable; failures here are not reported, since
    // the new file is already in place.
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (error)
        error->clear();
    return true;
}
