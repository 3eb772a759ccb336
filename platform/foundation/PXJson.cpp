/*
 * Wraps JSON in PXJson handles that share one read-only Boost.JSON tree. Each handle is a
 * shared_ptr to a node, and child handles alias the owner of the whole document, so the tree stays
 * alive while any handle to a part of it exists. Construction goes through parse, fromValue or
 * fromVariant, all of which end in makeDocument. Lookups that miss a key, an index or a kind
 * return an absent handle (no node) instead of failing. Values are read either leniently, falling
 * back to the px* text rules for strings, or strictly, giving 0 for anything but a fitting
 * integer. Output is either compact JSON from writeJson or an indented description from
 * describeJson and describeVariant, which share the number and quoting rules here.
 */
#include "platform/foundation/PXJson.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <QDateTime>
#include <QMetaType>
#include <QVariantList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace json = boost::json;

namespace {

// Shared null node that toJsonText writes in place of an absent handle, so an absent value
// serialises as null. It is a function-local static, built on first use.
const json::value& nullValue()
{
    static const json::value v;
    return v;
}

// Boost.JSON strings hold UTF-8 bytes with an explicit size, so the conversion does not rely on a
// terminating zero.
QString fromJsonString(const json::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Truncates toward zero and clamps values outside Int's range to its limits, with NaN giving 0.
// For qint64, hi rounds up to 2^63, so any d at or above it returns the maximum instead of
// overflowing the cast. Examples: 2.9 gives 2, -2.9 gives -2, 1e30 gives the maximum.
template <typename Int>
Int saturatingFromDouble(double d)
{
    if (std::isnan(d))
        return 0;
    constexpr double lo = double(std::numeric_limits<Int>::min());
    constexpr double hi = double(std::numeric_limits<Int>::max());
    if (d <= lo)
        return std::numeric_limits<Int>::min();
    if (d >= hi)
        return std::numeric_limits<Int>::max();
    return Int(d);
}

// Shortest text that reads back to the same double, in %g style (fixed unless the exponent is
// below -4 or at least the number of significant digits).
QString shortestDouble(double d)
{
    // to_chars in general format without a precision yields the shortest round-trip digits, and 64
    // bytes is more than that text ever needs. Example: 0.1 gives "0.1" and 1e20 gives "1e+20".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general);
    return QString::fromLatin1(buf, res.ptr - buf);
}

// A description may show a string unquoted only when it is non-empty and holds nothing but ASCII
// letters, digits, the listed punctuation or characters from 0x80 up. An empty string is never
// plain, so it prints as "".
bool isPlainWord(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                        || u == '_' || u == '.' || u == '$' || u == '/' || u == ':' || u >= 0x80;
        if (!ok)
            return false;
    }
    return true;
}

// Anything not plain is wrapped in double quotes, with quote, backslash, newline, tab and carriage
// return escaped. For example, a b"c becomes "a b\"c". Other control characters are copied
// unchanged.
QString quotedIfNeeded(const QString& s)
{
    if (isPlainWord(s))
        return s;
    QString out;
    out.reserve(s.size() + 2);
    out += u'"';
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    out += u'"';
    return out;
}

QString indent(int level)
{
    return QString(level * 4, u' ');
}

void describeJson(const json::value& v, int level, QString& out, bool nested);

// nested is false only for the value the caller started from. A top-level null adds nothing and a
// top-level string stays unquoted, while inside an array or object null shows as <null> and
// strings go through quotedIfNeeded. Arrays print as ( ... ) with one element per line and commas
// between them. Objects print as { key = value; }, and each closing bracket sits at the caller's
// level. Example: {"a":[1,"x y"]} gives the lines {, then a = ( indented four spaces, then 1, then
// "x y" at eight, then ); at four, then }.
void describeJson(const json::value& v, int level, QString& out, bool nested)
{
    switch (v.kind()) {
    case json::kind::null: out += nested ? QStringLiteral("<null>") : QString(); break;
    case json::kind::bool_: out += v.get_bool() ? u'1' : u'0'; break;
    case json::kind::int64: out += pxNumberText(qint64(v.get_int64())); break;
    case json::kind::uint64: out += pxNumberText(quint64(v.get_uint64())); break;
    case json::kind::double_: out += pxNumberText(v.get_double()); break;
    case json::kind::string:
        out += nested ? quotedIfNeeded(fromJsonString(v.get_string())) : fromJsonString(v.get_string());
        break;
    case json::kind::array: {
        const auto& a = v.get_array();
        out += QLatin1String("(\n");
        for (std::size_t i = 0; i < a.size(); ++i) {
            out += indent(level + 1);
            describeJson(a[i], level + 1, out, true);
            if (i + 1 < a.size())
                out += u',';
            out += u'\n';
        }
        out += indent(level) + u')';
        break;
    }
    case json::kind::object: {
        out += QLatin1String("{\n");
        for (const auto& kv : v.get_object()) {
            out += indent(level + 1);
            out += quotedIfNeeded(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())));
            out += QLatin1String(" = ");
            describeJson(kv.value(), level + 1, out, true);
            out += QLatin1String(";\n");
        }
        out += indent(level) + u'}';
        break;
    }
    }
}

void writeJsonString(json::string_view s, std::string& out)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

// Compact JSON with no whitespace; object members are written in the object's own order.
void writeJson(const json::value& v, std::string& out)
{
    switch (v.kind()) {
    case json::kind::null: out += "null"; break;
    case json::kind::bool_: out += v.get_bool() ? "true" : "false"; break;
    // Integers are written exactly, so values beyond 2^53 keep every digit.
    case json::kind::int64: out += std::to_string(v.get_int64()); break;
    case json::kind::uint64: out += std::to_string(v.get_uint64()); break;
    case json::kind::double_: {
        const double d = v.get_double();
        if (!std::isfinite(d)) {
            out += "null";  // JSON has no spelling for these
            break;
        }
        char buf[64];
        // The default to_chars gives the shortest round-trip text, which may have no decimal
        // point: 3.0 prints as "3", which a reader would take for an integer.
        auto res = std::to_chars(buf, buf + sizeof buf, d);
        std::string_view text(buf, std::size_t(res.ptr - buf));
        out += text;
        // Keep a double a double when read back.
        if (text.find_first_of(".eEn") == std::string_view::npos)
            out += ".0";
        break;
    }
    case json::kind::string: writeJsonString(v.get_string(), out); break;
    case json::kind::array: {
        out += '[';
        bool first = true;
        for (const auto& e : v.get_array()) {
            if (!first)
                out += ',';
            first = false;
            writeJson(e, out);
        }
        out += ']';
        break;
    }
    case json::kind::object: {
        out += '{';
        bool first = true;
        for (const auto& kv : v.get_object()) {
            if (!first)
                out += ',';
            first = false;
            writeJsonString(kv.key(), out);
            out += ':';
            writeJson(kv.value(), out);
        }
        out += '}';
        break;
    }
    }
}

// JSON null becomes a valid QVariant holding nullptr, which differs from the invalid QVariant that
// toVariant returns for an absent handle. Objects become QVariantMap, which orders keys by QString
// comparison, so the document's member order is not kept.
QVariant jsonToVariant(const json::value& v)
{
    switch (v.kind()) {
    case json::kind::null: return QVariant::fromValue(nullptr);
    case json::kind::bool_: return QVariant(v.get_bool());
    case json::kind::int64: return QVariant(qlonglong(v.get_int64()));
    case json::kind::uint64: return QVariant(qulonglong(v.get_uint64()));
    case json::kind::double_: return QVariant(v.get_double());
    case json::kind::string: return QVariant(fromJsonString(v.get_string()));
    case json::kind::array: {
        QVariantList list;
        list.reserve(qsizetype(v.get_array().size()));
        for (const auto& e : v.get_array())
            list.append(jsonToVariant(e));
        return list;
    }
    case json::kind::object: {
        QVariantMap map;
        for (const auto& kv : v.get_object())
            map.insert(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), jsonToVariant(kv.value()));
        return map;
    }
    }
    return {};
}

// An invalid QVariant and a nullptr both become null. Signed integer types become int64 and
// unsigned ones uint64. Strings become their UTF-8 bytes and byte arrays their raw bytes. Lists,
// including QStringList read through toList, become arrays, and maps and hashes become objects.
json::value variantToJson(const QVariant& v)
{
    if (!v.isValid())
        return nullptr;
    // qMetaTypeId<PXJson>() is a runtime value and cannot be a case label, so a wrapped document
    // is tested before the switch.
    if (v.typeId() == qMetaTypeId<PXJson>()) {
        const PXJson j = v.value<PXJson>();
        // Copy into default storage: the document's arena is not for concurrent allocation.
        return j.raw() ? json::value(*j.raw(), json::storage_ptr()) : json::value(nullptr);
    }
    switch (v.typeId()) {
    case QMetaType::Nullptr: return nullptr;
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return std::int64_t(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return std::uint64_t(v.toULongLong());
    // A float is stored as its exact double value, so 0.1f becomes 0.10000000149011612 in the
    // document.
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QString: {
        const QByteArray u = v.toString().toUtf8();
        return json::string(json::string_view(u.constData(), std::size_t(u.size())));
    }
    case QMetaType::QByteArray: {
        const QByteArray u = v.toByteArray();
        return json::string(json::string_view(u.constData(), std::size_t(u.size())));
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        json::array a;
        for (const QVariant& e : v.toList())
            a.push_back(variantToJson(e));
        return a;
    }
    case QMetaType::QVariantMap: {
        json::object o;
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it) {
            const QByteArray k = it.key().toUtf8();
            o.insert_or_assign(json::string_view(k.constData(), std::size_t(k.size())), variantToJson(it.value()));
        }
        return o;
    }
    // A hash has no key order, so the object's members follow the hash's iteration order.
    case QMetaType::QVariantHash: {
        json::object o;
        const QVariantHash m = v.toHash();
        for (auto it = m.begin(); it != m.end(); ++it) {
            const QByteArray k = it.key().toUtf8();
            o.insert_or_assign(json::string_view(k.constData(), std::size_t(k.size())), variantToJson(it.value()));
        }
        return o;
    }
    // Converted to UTC first, so the ISO text ends in Z rather than a local offset.
    case QMetaType::QDateTime: {
        const QByteArray u = v.toDateTime().toUTC().toString(Qt::ISODate).toUtf8();
        return json::string(json::string_view(u.constData(), std::size_t(u.size())));
    }
    default:
        break;
    }
    // Types without a case but with a QString conversion are stored as that text; all others
    // become null.
    if (v.canConvert<QString>()) {
        const QByteArray u = v.toString().toUtf8();
        return json::string(json::string_view(u.constData(), std::size_t(u.size())));
    }
    return nullptr;
}

// Every document root is owned by one shared_ptr to const. Copying a handle shares the tree and
// never copies the values.
std::shared_ptr<const json::value> makeDocument(json::value v)
{
    return std::make_shared<const json::value>(std::move(v));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

PXJson PXJson::parse(std::string_view text, QString* error)
{
    // A parsed document is never changed, so its values live in one arena that is released
    // with the document: much cheaper than one allocation per string, array and object.
    // Nesting is allowed well beyond Boost's default of 32 levels, which real pages can pass.
    json::parse_options options;
    options.max_depth = 512;
    // The error_code overload reports malformed text through ec instead of throwing.
    boost::system::error_code ec;
    // The monotonic resource is held by the storage_ptr inside v, so the arena lives exactly as
    // long as the parsed value and the handles that share it.
    json::value v = json::parse(json::string_view(text.data(), text.size()), ec,
                                json::make_shared_resource<json::monotonic_resource>(), options);
    // On failure the result is an absent handle, not a null one, and *error receives Boost's
    // message when the caller asked for it.
    if (ec) {
        if (error)
            *error = QString::fromStdString(ec.message());
        return {};
    }
    // Cleared on success, so a reused error string never keeps a stale message.
    if (error)
        error->clear();
    return PXJson(makeDocument(std::move(v)));
}

PXJson PXJson::parse(const QByteArray& text, QString* error)
{
    return parse(std::string_view(text.constData(), std::size_t(text.size())), error);
}

PXJson PXJson::fromValue(json::value value)
{
    return PXJson(makeDocument(std::move(value)));
}

// A QVariant already holding a PXJson returns that handle, sharing its document instead of
// converting and copying it.
PXJson PXJson::fromVariant(const QVariant& value)
{
    if (value.typeId() == qMetaTypeId<PXJson>())
        return value.value<PXJson>();
    return fromValue(variantToJson(value));
}

// A present handle whose value is null. Unlike a default, absent handle, it reports isNull() and
// is kept as a member by object().
PXJson PXJson::null()
{
    return fromValue(json::value(nullptr));
}

// Each value is deep-copied into the new object, so the result does not depend on the source
// document. A repeated key keeps the last value given, because insert_or_assign replaces.
PXJson PXJson::object(std::initializer_list<std::pair<std::string_view, PXJson>> members)
{
    json::object o;
    o.reserve(members.size());
    for (const auto& [key, value] : members) {
        if (value.isAbsent())
            continue;  // an absent value cannot be stored: the member is left out
        o.insert_or_assign(json::string_view(key.data(), key.size()), *value.raw());
    }
    return fromValue(std::move(o));
}

// Unlike object(), an absent element is stored as null rather than dropped, so every element keeps
// its index: array({a, {}, b}) has three elements.
PXJson PXJson::array(std::initializer_list<PXJson> elements)
{
    json::array a;
    a.reserve(elements.size());
    for (const PXJson& e : elements)
        a.push_back(e.raw() ? *e.raw() : json::value(nullptr));
    return fromValue(std::move(a));
}

PXJson PXJson::fromString(const QString& text)
{
    const QByteArray u = text.toUtf8();
    return fromValue(json::string(json::string_view(u.constData(), std::size_t(u.size()))));
}

PXJson PXJson::fromInt(qint64 value) { return fromValue(std::int64_t(value)); }
PXJson PXJson::fromUInt(quint64 value) { return fromValue(std::uint64_t(value)); }
PXJson PXJson::fromDouble(double value) { return fromValue(value); }
PXJson PXJson::fromBool(bool value) { return fromValue(value); }

// The aliasing shared_ptr constructor makes the new handle point at node while sharing ownership
// with m_node, so the whole document outlives every child handle. A null node gives an absent
// handle, which is how failed lookups propagate.
PXJson PXJson::child(const json::value* node) const
{
    if (!node)
        return {};
    return PXJson(std::shared_ptr<const json::value>(m_node, node));
}

// ---------------------------------------------------------------------------------------------
// Kinds

PXJson::Kind PXJson::kind() const
{
    // Absent is reported only for a handle with no node; the final return covers a kind outside
    // the enumeration.
    if (!m_node)
        return Kind::Absent;
    switch (m_node->kind()) {
    case json::kind::null: return Kind::Null;
    case json::kind::bool_: return Kind::Bool;
    case json::kind::int64: return Kind::Int64;
    case json::kind::uint64: return Kind::UInt64;
    case json::kind::double_: return Kind::Double;
    case json::kind::string: return Kind::String;
    case json::kind::array: return Kind::Array;
    case json::kind::object: return Kind::Object;
    }
    return Kind::Absent;
}

// Every predicate is false for an absent handle. isInteger accepts signed and unsigned storage but
// never a double, so 1.0 is a number but not an integer.
bool PXJson::isNull() const { return m_node && m_node->is_null(); }
bool PXJson::isBool() const { return m_node && m_node->is_bool(); }
bool PXJson::isNumber() const { return m_node && m_node->is_number(); }
bool PXJson::isInteger() const { return m_node && (m_node->is_int64() || m_node->is_uint64()); }
bool PXJson::isDouble() const { return m_node && m_node->is_double(); }
bool PXJson::isString() const { return m_node && m_node->is_string(); }
bool PXJson::isArray() const { return m_node && m_node->is_array(); }
bool PXJson::isObject() const { return m_node && m_node->is_object(); }

// ---------------------------------------------------------------------------------------------
// Access

PXJson PXJson::operator[](std::string_view key) const
{
    // An absent or non-object handle gives an absent result, so a chain like doc["a"]["b"] stays
    // well-defined after an earlier miss.
    if (!m_node || !m_node->is_object())
        return {};
    return child(m_node->get_object().if_contains(json::string_view(key.data(), key.size())));
}

// The kind is tested before the key is converted to UTF-8, so a lookup on a non-object skips the
// conversion.
PXJson PXJson::operator[](const QString& key) const
{
    if (!m_node || !m_node->is_object())
        return {};
    const QByteArray u = key.toUtf8();
    return (*this)[std::string_view(u.constData(), std::size_t(u.size()))];
}

PXJson PXJson::operator[](QStringView key) const
{
    return (*this)[key.toString()];
}

PXJson PXJson::operator[](QLatin1StringView key) const
{
    return (*this)[QString(key)];
}

// Negative or too-large indices, and any handle that is not an array, give an absent handle.
PXJson PXJson::at(qsizetype index) const
{
    if (!m_node || !m_node->is_array() || index < 0)
        return {};
    const auto& a = m_node->get_array();
    if (std::size_t(index) >= a.size())
        return {};
    return child(&a[std::size_t(index)]);
}

// True for a member whose value is null, since only a missing key gives an absent handle.
bool PXJson::contains(std::string_view key) const
{
    return !(*this)[key].isAbsent();
}

bool PXJson::contains(const QString& key) const
{
    return !(*this)[key].isAbsent();
}

// Scalars, null and absent handles count 0.
qsizetype PXJson::count() const
{
    if (!m_node)
        return 0;
    if (m_node->is_array())
        return qsizetype(m_node->get_array().size());
    if (m_node->is_object())
        return qsizetype(m_node->get_object().size());
    return 0;
}

QStringList PXJson::keys() const
{
    QStringList out;
    if (!isObject())
        return out;
    out.reserve(qsizetype(m_node->get_object().size()));
    for (const auto& kv : m_node->get_object())
        out.append(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())));
    return out;
}

// For an object, the values come in member order and the keys are dropped; scalars give an empty
// list.
QList<PXJson> PXJson::elements() const
{
    QList<PXJson> out;
    if (isArray()) {
        out.reserve(qsizetype(m_node->get_array().size()));
        for (const auto& e : m_node->get_array())
            out.append(child(&e));
    } else if (isObject()) {
        out.reserve(qsizetype(m_node->get_object().size()));
        for (const auto& kv : m_node->get_object())
            out.append(child(&kv.value()));
    }
    return out;
}

QList<std::pair<QString, PXJson>> PXJson::members() const
{
    QList<std::pair<QString, PXJson>> out;
    if (!isObject())
        return out;
    out.reserve(qsizetype(m_node->get_object().size()));
    for (const auto& kv : m_node->get_object())
        out.append({QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), child(&kv.value())});
    return out;
}

// ---------------------------------------------------------------------------------------------
// Text and numbers

QString PXJson::toString() const
{
    // Only a string node gives text; a number gives an empty string, not its digits (stringValue
    // gives those).
    if (!isString())
        return {};
    return fromJsonString(m_node->get_string());
}

// Non-strings go through description(), so 3 gives "3", 2.5 gives "2.5", true gives "1", and
// arrays and objects give their multi-line layout.
QString PXJson::stringValue() const
{
    if (isNil())
        return QString();
    return isString() ? toString() : description();
}

// An absent handle prints "(null)", while a present null prints nothing, because describeJson
// writes nothing for a top-level null.
QString PXJson::description() const
{
    if (!m_node)
        return QStringLiteral("(null)");
    QString out;
    describeJson(*m_node, 0, out, false);
    return out;
}

// Booleans give 1 or 0. A uint64 above the qint64 maximum saturates to it, and doubles truncate
// toward zero with saturation. Strings are read by pxIntegerValue, so " 42px" gives 42. Null,
// arrays, objects and absent handles give 0.
qint64 PXJson::integerValue() const
{
    if (!m_node)
        return 0;
    switch (m_node->kind()) {
    case json::kind::bool_: return m_node->get_bool() ? 1 : 0;
    case json::kind::int64: return m_node->get_int64();
    case json::kind::uint64: {
        const std::uint64_t u = m_node->get_uint64();
        return u > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(u);
    }
    case json::kind::double_: return saturatingFromDouble<qint64>(m_node->get_double());
    case json::kind::string: return pxIntegerValue(toString());
    default: return 0;
    }
}

// Strings and doubles are clamped to int's range by their own paths. Other kinds go through
// integerValue and are then clamped, so 3000000000 gives 2147483647.
int PXJson::intValue() const
{
    if (isString())
        return pxIntValue(toString());
    if (isDouble())
        return saturatingFromDouble<int>(m_node->get_double());
    const qint64 v = integerValue();
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A uint64 or int64 above 2^53 may lose low digits in the conversion; strings are read by
// pxDoubleValue.
double PXJson::doubleValue() const
{
    if (!m_node)
        return 0;
    switch (m_node->kind()) {
    case json::kind::bool_: return m_node->get_bool() ? 1 : 0;
    case json::kind::int64: return double(m_node->get_int64());
    case json::kind::uint64: return double(m_node->get_uint64());
    case json::kind::double_: return m_node->get_double();
    case json::kind::string: return pxDoubleValue(toString());
    default: return 0;
    }
}

float PXJson::floatValue() const
{
    return float(doubleValue());
}

// Numbers are true when non-zero and strings follow pxBoolValue; null, arrays, objects and absent
// handles are false.
bool PXJson::boolValue() const
{
    if (!m_node)
        return false;
    switch (m_node->kind()) {
    case json::kind::bool_: return m_node->get_bool();
    case json::kind::int64: return m_node->get_int64() != 0;
    case json::kind::uint64: return m_node->get_uint64() != 0;
    case json::kind::double_: return m_node->get_double() != 0;
    case json::kind::string: return pxBoolValue(toString());
    default: return false;
    }
}

// Only an integer that fits qint64 is returned. Doubles, strings, booleans and a uint64 above
// 2^63-1 give 0, where integerValue would convert or saturate.
qint64 PXJson::toInt64() const
{
    if (!m_node)
        return 0;
    if (m_node->is_int64())
        return m_node->get_int64();
    if (m_node->is_uint64() && m_node->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(m_node->get_uint64());
    return 0;
}

// Only uint64 values and non-negative int64 values are returned; a negative integer, a double or
// any other kind gives 0.
quint64 PXJson::toUInt64() const
{
    if (!m_node)
        return 0;
    if (m_node->is_uint64())
        return m_node->get_uint64();
    if (m_node->is_int64() && m_node->get_int64() >= 0)
        return quint64(m_node->get_int64());
    return 0;
}

// An absent handle is written as null through nullValue(), so the text is never empty.
QByteArray PXJson::toJsonText() const
{
    std::string out;
    writeJson(m_node ? *m_node : nullValue(), out);
    return QByteArray(out.data(), qsizetype(out.size()));
}

// An absent handle gives an invalid QVariant; a present null gives one holding nullptr.
QVariant PXJson::toVariant() const
{
    if (!m_node)
        return {};
    return jsonToVariant(*m_node);
}

// Two absent handles are equal, and an absent handle equals nothing else. Handles to the same node
// are equal without comparing contents. Otherwise Boost.JSON's deep comparison decides, after a
// double compared with an integer is ruled out: 1 and 1.0 differ.
bool operator==(const PXJson& a, const PXJson& b)
{
    if (!a.m_node || !b.m_node)
        return !a.m_node && !b.m_node;
    if (a.m_node == b.m_node)
        return true;
    const auto ka = a.m_node->kind();
    const auto kb = b.m_node->kind();
    // Integers and doubles stay different values even when numerically equal.
    const bool da = ka == json::kind::double_, db = kb == json::kind::double_;
    if (da != db)
        return false;
    return *a.m_node == *b.m_node;
}

// ---------------------------------------------------------------------------------------------
// Text rules

namespace {

// ASCII digits only; QChar::isDigit would also accept digits of other scripts.
inline bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Whitespace as QChar::isSpace judges it, which includes Unicode spaces.
qsizetype skipSpace(QStringView t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i].isSpace())
        ++i;
    return i;
}

} // namespace

// Reads optional whitespace, a sign and the leading decimal digits, and ignores whatever follows:
// "  -12abc" gives -12, while "abc" and "" give 0. Values out of range saturate to the qint64
// limits.
qint64 pxIntegerValue(QStringView text)
{
    qsizetype i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate as a negative number so INT64_MIN is reachable; saturate on overflow.
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    qint64 acc = 0;
    bool overflow = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i].unicode() - '0';
        if (!overflow) {
            // This is acc*10 - digit < min, rearranged so it cannot overflow. Dividing the
            // negative numerator truncates toward zero, which is the ceiling the test needs. With
            // acc = -922337203685477580, digit 8 lands exactly on min, while digit 9 overflows.
            if (acc < (minValue + digit) / 10) {
                overflow = true;
            } else {
                acc = acc * 10 - digit;
            }
        }
    }
    if (overflow)
        return negative ? minValue : std::numeric_limits<qint64>::max();
    if (negative)
        return acc;
    // The text 9223372036854775808 accumulates to min, whose negation would overflow, so it
    // saturates to the maximum.
    return acc == minValue ? std::numeric_limits<qint64>::max() : -acc;
}

// Same reading, clamped to int: "99999999999" gives 2147483647.
int pxIntValue(QStringView text)
{
    const qint64 v = pxIntegerValue(text);
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Copies the leading number into an ASCII buffer that from_chars accepts. Whitespace and a plus
// sign are dropped, digits, one fraction and an exponent are kept, and anything after them is
// ignored. For example, " +1.5e3kg" gives 1500, ".5" gives 0.5, and text with no digit in the
// mantissa gives 0.
double pxDoubleValue(QStringView text)
{
    qsizetype i = skipSpace(text);
    std::string buf;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            buf += '-';
        ++i;
    }
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        buf += char(text[i].unicode());
        anyDigit = true;
    }
    if (i < text.size() && text[i] == u'.') {
        std::string frac = ".";
        qsizetype j = i + 1;
        for (; j < text.size() && isDigit(text[j]); ++j) {
            frac += char(text[j].unicode());
            anyDigit = true;
        }
        buf += frac;
        i = j;
    }
    if (!anyDigit)
        return 0;
    // The exponent is kept only when a digit follows e and its optional sign, so "2e" and "2e+"
    // read as 2.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) {
            exp += char(text[j].unicode());
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            for (; j < text.size() && isDigit(text[j]); ++j)
                exp += char(text[j].unicode());
            buf += exp;
        }
    }
    if (buf == "-" || buf == "." || buf == "-.")
        return 0;
    double value = 0;
    const auto res = std::from_chars(buf.data(), buf.data() + buf.size(), value);
    // from_chars reports out of range instead of giving a value. The sign comes from the buffer,
    // and a minus right after e marks underflow: "1e400" gives infinity and "-1e-400" gives -0.0.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, like strtod.
        const bool neg = !buf.empty() && buf[0] == '-';
        const auto e = buf.find('e');
        const bool tiny = e != std::string::npos && buf.size() > e + 1 && buf[e + 1] == '-';
        if (tiny)
            return neg ? -0.0 : 0.0;
        return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (res.ec != std::errc())
        return 0;
    return value;
}

float pxFloatValue(QStringView text)
{
    return float(pxDoubleValue(text));
}

// Skips whitespace, one sign and any leading zeros, then judges one character: Y, y, T, t or 1 to
// 9 mean true. So "yes", "True", "007" and "-3" are true, while "0", "-0", "0.5", "no" and "" are
// false.
bool pxBoolValue(QStringView text)
{
    qsizetype i = skipSpace(text);
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    while (i < text.size() && text[i] == u'0')
        ++i;
    if (i >= text.size())
        return false;
    const char16_t c = text[i].unicode();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

QString pxNumberText(qint64 value)
{
    return QString::number(value);
}

QString pxNumberText(quint64 value)
{
    return QString::number(value);
}

// Integral values below 10^15 in magnitude print without a decimal point, so 3.0 gives "3" and
// -0.0 gives "0". Others use shortestDouble, so 1e15 gives "1e+15" and 0.25 gives "0.25".
QString pxNumberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return shortestDouble(value);
}

namespace {

// Lays out lists and maps like describeJson, and map keys come in QVariantMap's sorted order. A
// wrapped PXJson continues through describeJson at the current level. Nested nulls show as <null>
// and nested strings are quoted when needed, while other values use pxDescription.
void describeVariant(const QVariant& v, int level, QString& out, bool nested)
{
    switch (v.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList list = v.toList();
        out += QLatin1String("(\n");
        for (qsizetype i = 0; i < list.size(); ++i) {
            out += indent(level + 1);
            describeVariant(list[i], level + 1, out, true);
            if (i + 1 < list.size())
                out += u',';
            out += u'\n';
        }
        out += indent(level) + u')';
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = v.toMap();
        out += QLatin1String("{\n");
        for (auto it = map.begin(); it != map.end(); ++it) {
            out += indent(level + 1) + quotedIfNeeded(it.key()) + QLatin1String(" = ");
            describeVariant(it.value(), level + 1, out, true);
            out += QLatin1String(";\n");
        }
        out += indent(level) + u'}';
        return;
    }
    default:
        break;
    }
    if (v.typeId() == qMetaTypeId<PXJson>()) {
        const PXJson j = v.value<PXJson>();
        if (j.raw())
            describeJson(*j.raw(), level, out, nested);
        else
            out += QStringLiteral("(null)");
        return;
    }
    if (nested && v.typeId() == QMetaType::Nullptr) {
        out += QStringLiteral("<null>");
        return;
    }
    const QString text = pxDescription(v);
    out += nested && v.typeId() == QMetaType::QString ? quotedIfNeeded(text) : text;
}

} // namespace

// Invalid gives "(null)", nullptr gives an empty string, booleans give 1 or 0 and numbers follow
// pxNumberText. Lists and maps get describeVariant's layout. Other types get a wrapped PXJson's
// description or else QVariant::toString(), which is empty when no conversion exists.
QString pxDescription(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("(null)");
    switch (value.typeId()) {
    case QMetaType::Nullptr: return QString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return pxNumberText(qint64(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return pxNumberText(quint64(value.toULongLong()));
    case QMetaType::Double:
        return pxNumberText(value.toDouble());
    case QMetaType::Float: {
        // Shortest text of the float itself: 0.1f prints "0.1".
        const float f = value.toFloat();
        // Integral floats below 10^15 and non-finite ones take the double path, so 3.0f gives "3"
        // and infinity gives "inf"; the rest print the float's own shortest digits.
        if (std::isfinite(f) && !(f == std::trunc(f) && std::fabs(f) < 1e15f)) {
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general);
            return QString::fromLatin1(buf, res.ptr - buf);
        }
        return pxNumberText(double(f));
    }
    case QMetaType::QString: return value.toString();
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // An invalid date-time prints "(null)", like an invalid QVariant.
        return dt.isValid() ? dt.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000")
                            : QStringLiteral("(null)");
    }
    case QMetaType::QByteArray: {
        // "<0fbd7777 ab>": hex in groups of four bytes, in angle brackets.
        const QByteArray hex = value.toByteArray().toHex();
        QString out(u'<');
        // Each eight hex characters are four bytes; an empty array gives "<>".
        for (qsizetype i = 0; i < hex.size(); i += 8) {
            if (i)
                out += u' ';
            out += QString::fromLatin1(hex.mid(i, 8));
        }
        out += u'>';
        return out;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QVariantMap: {
        QString out;
        describeVariant(value, 0, out, false);
        return out;
    }
    default:
        break;
    }
    if (value.typeId() == qMetaTypeId<PXJson>())
        return value.value<PXJson>().description();
    return value.toString();
}
