#pragma once

// JSON values as the mall's answers carry them.
//
// PXJson is a cheap, copyable handle into a parsed document: every handle shares ownership of
// the document root, so a handle to a nested value stays valid after the parent handle is gone.
// A handle can be *absent* (a missing key, an index out of range, a key asked of something that
// is not an object); absent is distinct from JSON null.
//
// All accessors are total: asking a null, a number, a text or an array for a key gives absent,
// counts of anything but arrays and objects are 0, and the numeric accessors never throw.
// Objects keep their keys in the order the answer had them; integers keep int64 and uint64 exact
// (ids above 2^53 survive), doubles stay doubles.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <boost/json/value.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

class PXJson
{
public:
    enum class Kind { Absent, Null, Bool, Int64, UInt64, Double, String, Array, Object };

    // An absent value.
    PXJson() = default;

    // Parses UTF-8 JSON text. On malformed input returns absent and, when given, sets *error to
    // a short reason (otherwise *error is cleared).
    static PXJson parse(const QByteArray& text, QString* error = nullptr);
    static PXJson parse(std::string_view text, QString* error = nullptr);
    static PXJson parse(const char* text, QString* error = nullptr)
    {
        return parse(std::string_view(text ? text : ""), error);
    }

    // Builders (tests, request bodies). boost::json::value has a convenient initializer-list
    // syntax: PXJson::fromValue({{"id", 12}, {"name", "x"}, {"list", {1, 2}}}).
    static PXJson fromValue(boost::json::value value);
    // QVariantMap -> object (QMap order, i.e. sorted keys), QVariantList/QStringList -> array,
    // integral types -> int64/uint64, float/double -> double, bool, QString/QByteArray -> text,
    // invalid or std::nullptr_t QVariant -> null, PXJson inside a QVariant -> itself.
    static PXJson fromVariant(const QVariant& value);
    static PXJson null();
    // An object with the given members in the given order.
    static PXJson object(std::initializer_list<std::pair<std::string_view, PXJson>> members);
    static PXJson array(std::initializer_list<PXJson> elements);
    static PXJson fromString(const QString& text);
    static PXJson fromInt(qint64 value);
    static PXJson fromUInt(quint64 value);
    static PXJson fromDouble(double value);
    static PXJson fromBool(bool value);

    Kind kind() const;
    bool isAbsent() const { return !m_node; }
    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;   // int64, uint64 or double
    bool isInteger() const;  // int64 or uint64
    bool isDouble() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;
    // Absent or null: what the original treats as "no value".
    bool isNil() const { return isAbsent() || isNull(); }
    explicit operator bool() const { return !isAbsent(); }

    // Member by key; absent unless this is an object holding that key.
    PXJson operator[](std::string_view key) const;
    PXJson operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    PXJson operator[](const QString& key) const;
    PXJson operator[](QStringView key) const;
    PXJson operator[](QLatin1StringView key) const;
    // Element by index; absent unless this is an array and the index is in range.
    PXJson at(qsizetype index) const;
    template <typename I>
        requires std::is_integral_v<I>
    PXJson operator[](I index) const { return at(qsizetype(index)); }
    PXJson value(std::string_view key) const { return (*this)[key]; }

    bool contains(std::string_view key) const;
    bool contains(const QString& key) const;
    // Elements of an array, members of an object; 0 for everything else.
    qsizetype count() const;
    bool isEmpty() const { return count() == 0; }
    // Keys of an object in document order; empty for everything else.
    QStringList keys() const;
    // Elements of an array (or member values of an object, in order); empty otherwise.
    QList<PXJson> elements() const;
    // (key, value) members of an object in order.
    QList<std::pair<QString, PXJson>> members() const;

    // The text of a string value; empty for everything else (no conversion).
    QString toString() const;
    // The value read as text, as every reader of an answer takes it: a string as it is, anything
    // else present as description() prints it. Absent and null give no text (a null QString):
    // a value the answer lacks is nothing to show or send, never the printed "(null)". A string
    // the mall sends as "(null)" stays as sent.
    QString stringValue() const;
    // How "%@" prints the value: absent -> "(null)", null -> "", texts as they are, integers in
    // decimal, doubles the shortest way that reads back exactly (a double with an integral value
    // prints without a fraction: 3.0 -> "3"), true -> "1", false -> "0". Arrays print as
    // "(\n    a,\n    b\n)" and objects as "{\n    key = value;\n}" (nested levels indented by
    // four more spaces; texts that are not plain words are quoted), as the original's
    // collection descriptions did.
    QString description() const;

    // Numeric readings as the original's number and text classes give them: numbers convert
    // (doubles truncate toward zero, out-of-range values saturate), texts are read by their
    // numeric prefix (pxIntValue and friends below), bool -> 0/1, everything else 0 / false.
    int intValue() const;
    qint64 integerValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;
    // Exact readings of integral numbers; 0 for anything else (texts are not read).
    qint64 toInt64() const;
    quint64 toUInt64() const;

    // Compact JSON text with keys in their order. Absent writes as "null".
    QByteArray toJsonText() const;
    // A QVariant mirror: object -> QVariantMap, array -> QVariantList, int64 -> qlonglong,
    // uint64 -> qulonglong, double, bool, text -> QString, null -> QVariant(nullptr), absent ->
    // invalid QVariant. Key order is lost in QVariantMap: use PXJson when order matters.
    QVariant toVariant() const;

    // The underlying value (nullptr when absent). Valid as long as any handle to the document
    // lives. Parsed documents keep their values in an arena shared by the whole document; to
    // copy a value out, give the copy its own storage: json::value(*raw(), json::storage_ptr()).
    const boost::json::value* raw() const { return m_node.get(); }

    // Structural equality (absent equals only absent; 1 and 1.0 are different values).
    friend bool operator==(const PXJson& a, const PXJson& b);

    // A handle to `node`, a value inside this one's document (found through raw()), keeping the
    // document alive as this handle does; absent for nullptr.
    PXJson child(const boost::json::value* node) const;

private:
    explicit PXJson(std::shared_ptr<const boost::json::value> node) : m_node(std::move(node)) {}

    // Aliasing pointer: owns the document root, points at this node.
    std::shared_ptr<const boost::json::value> m_node;
};

Q_DECLARE_METATYPE(PXJson)

// The original's numeric-prefix reading of texts. Leading whitespace is skipped, then an
// optional sign and the longest run that forms a number; anything after is ignored; no number
// at all reads 0. "9999+" -> 9999, "  12abc" -> 12, "abc" -> 0, "-3" -> -3.
int pxIntValue(QStringView text);          // int32, saturating at the limits
qint64 pxIntegerValue(QStringView text);   // int64, saturating at the limits
double pxDoubleValue(QStringView text);    // decimal with optional fraction and exponent: "1e3" -> 1000
float pxFloatValue(QStringView text);
// true when, after leading whitespace, an optional sign and any zeros, the text starts with
// "Y", "y", "T", "t" or a digit 1-9.
bool pxBoolValue(QStringView text);

// How "%@" prints numbers (see PXJson::description).
QString pxNumberText(qint64 value);
QString pxNumberText(quint64 value);
QString pxNumberText(double value);
// How "%@" prints a QVariant (QString as is, numbers as above, bool 1/0, invalid -> "(null)",
// std::nullptr_t -> "" (inside collections "<null>"), QDateTime -> "2026-12-12 10:00:00 +0000"
// (UTC), QByteArray -> "<0fbd7777 ab>", lists and maps in the collection form described at
// PXJson::description).
QString pxDescription(const QVariant& value);
