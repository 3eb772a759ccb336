/*
 * Tests the static PXFunction helpers with tables of cases and single checks: dotted-path lookup,
 * key search and insertion in PXJson data, JSON text conversion, link and query parsing, percent
 * coding, redirect prefix handling, text validity, integer and colour parsing, date formatting,
 * and the book category list. Most cases pin down edge behaviour, above all whether a result is
 * absent or null rather than empty. The book category test changes the list and does not restore
 * it.
 */
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "support/PXTestSupport.h"

#include <ostream>

// Lets gtest print QString values in failure messages, showing a null string as <null> so it
// cannot be mistaken for an empty "" one.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << (s.isNull() ? std::string("<null>") : "\"" + s.toStdString() + "\"");
}

namespace {
// Parses a JSON literal into PXJson so the cases below can be written as text.
PXJson json(const char *text)
{
    return PXJson::parse(std::string_view(text));
}
} // namespace

TEST(PXFunctionData, ValueOfDataByPath)
{
    // The data holds a null leaf, an array, a scalar, a nested array path, non-ASCII keys and an
    // empty key, so each kind of path segment meets each kind of node.
    const PXJson data = json(R"({"a":{"b":null,"t":"x"},"list":["x","y"],"s":"text","content":{"value":[{"title":"T"}]},
                                 "名称":{"短":"中"},"":{"k":"v"}})");
    struct Case {
        const char *path;
        const char *expected;  // nullptr: absent
    } cases[] = {{"a.b", nullptr}, {"list.1", "y"},  {"list.2", nullptr}, {"list.-1", nullptr}, {"list.abc", "x"},
                 {"s.b", nullptr}, {"", nullptr},     {"a.t", "x"},        {"content.value.0.title", "T"},
                 {"missing.x", nullptr}, {"名称.短", "中"}, {".k", "v"}, {"a..t", nullptr},
                 {"a.t.", nullptr}, {"list.1.", nullptr}};
    // Worked results: "list.abc" yields "x", so a non-numeric segment on an array reads element 0,
    // while "list.-1" and "list.2" fall outside and are absent. ".k" reaches the object under the
    // empty key, but an empty segment inside or at the end of a path ("a..t", "a.t.") makes the
    // lookup absent, as does a JSON null leaf ("a.b").
    for (const Case &c : cases) {
        const PXJson v = PXFunction::valueOfData(data, QString::fromUtf8(c.path));
        if (c.expected)
            EXPECT_EQ(v.toString(), QString::fromUtf8(c.expected)) << c.path;
        else
            EXPECT_TRUE(v.isAbsent()) << c.path;
    }
    // Looking anything up in a default-constructed PXJson gives absent rather than failing.
    EXPECT_TRUE(PXFunction::valueOfData(PXJson(), QStringLiteral("a")).isAbsent());
}

TEST(PXFunctionData, FindValuesAndComponents)
{
    // "id" appears at the top, inside array elements, inside a nested object, and as a key whose
    // own value holds a deeper "id", so both the order of results and where the search stops are
    // checked.
    const PXJson data = json(R"({"id":1,"items":[{"id":2},{"x":{"id":3}}],"other":{"id":{"deep":{"id":9}}}})");
    const PXJson found = PXFunction::findValuesForKey(QStringLiteral("id"), data);
    ASSERT_TRUE(found.isArray());
    // Four matches come back in document order: 1, 2, 3, then the object under "other". The 9
    // inside that object is not collected because the search does not descend into a value it has
    // already returned.
    ASSERT_EQ(found.count(), 4);
    EXPECT_EQ(found[0].integerValue(), 1);
    EXPECT_EQ(found[1].integerValue(), 2);
    EXPECT_EQ(found[2].integerValue(), 3);
    EXPECT_TRUE(found[3].isObject()) << "a found value is not searched further";
    // Three outcomes are kept apart: a non-container input or an empty key gives absent, while a
    // valid search with no match gives an empty array.
    EXPECT_TRUE(PXFunction::findValuesForKey(QStringLiteral("id"), json(R"("text")")).isAbsent());
    EXPECT_EQ(PXFunction::findValuesForKey(QStringLiteral("nope"), data).count(), 0);
    EXPECT_TRUE(PXFunction::findValuesForKey(QStringLiteral("nope"), data).isArray());
    EXPECT_TRUE(PXFunction::findValuesForKey(QString(), data).isAbsent());

    const PXJson component = json(R"({"content":{"value":[{"t":"a"},{"u":"b"},{"t":"c"}]}})");
    // Key "t" is collected from each element of content.value and elements without it are skipped,
    // so two of the three come back; a component with no value array gives absent.
    const PXJson titles = PXFunction::valueOfComponentForDictionary(component, QStringLiteral("t"));
    ASSERT_EQ(titles.count(), 2);
    EXPECT_EQ(titles[1].toString(), QStringLiteral("c"));
    EXPECT_TRUE(PXFunction::valueOfComponentForDictionary(json(R"({"content":{}})"), QStringLiteral("t")).isAbsent());
}

TEST(PXFunctionData, InsertAndJsonText)
{
    const PXJson data = json(R"({"a":{"b":1},"c":2})");
    // insertAnObjet returns a modified copy. "a.z" adds z into the existing object a, "top" adds
    // at the root, and "nope.z" does not create the missing parent, so nothing named nope appears.
    // A null value returns the data unchanged, and null data gives absent.
    EXPECT_EQ(PXFunction::insertAnObjet(json("5"), data, QStringLiteral("a.z"))["a"]["z"].integerValue(), 5);
    EXPECT_EQ(PXFunction::insertAnObjet(json("5"), data, QStringLiteral("top"))["top"].integerValue(), 5);
    EXPECT_FALSE(PXFunction::insertAnObjet(json("5"), data, QStringLiteral("nope.z")).contains(std::string_view("nope")));
    EXPECT_EQ(PXFunction::insertAnObjet(PXJson(), data, QStringLiteral("x")), data);
    EXPECT_TRUE(PXFunction::insertAnObjet(json("5"), PXJson(), QStringLiteral("x")).isAbsent());

    // Serialising keeps keys in their given order ("b" before "a") and writes true and null
    // literally; a scalar gives a null string, not an empty one.
    EXPECT_EQ(PXFunction::jsonStringFormData(json(R"({"b":1,"a":[true,null]})")), QStringLiteral(R"({"b":1,"a":[true,null]})"));
    EXPECT_TRUE(PXFunction::jsonStringFormData(json(R"("text")")).isNull());
    // Only an object or array is accepted: a number, the null literal, malformed text and a null
    // string all give absent, while "[]" gives an empty array.
    EXPECT_TRUE(PXFunction::dataFromJsonString(QStringLiteral("12")).isAbsent());
    EXPECT_TRUE(PXFunction::dataFromJsonString(QStringLiteral("null")).isAbsent());
    EXPECT_TRUE(PXFunction::dataFromJsonString(QStringLiteral("{bad")).isAbsent());
    EXPECT_TRUE(PXFunction::dataFromJsonString(QString()).isAbsent());
    const PXJson empty = PXFunction::dataFromJsonString(QStringLiteral("[]"));
    EXPECT_TRUE(empty.isArray());
    EXPECT_EQ(empty.count(), 0);
}

TEST(PXFunctionLinks, PropertiesQueriesAndBodies)
{
    struct Case {
        const char *key;
        const char *link;
        const char *expected;
    } properties[] = {{"pid", "product://pid=123", "123"},         {"pid", "product://pid=1&pid=2", "2"},
                      {"pid", "product://pid=1?x=2", nullptr},     {"x", "product://pid=1?x=2", "2"},
                      {"pid", "product://pid=a=b", nullptr},       {"pid", "pid=1", nullptr},
                      {"pid", "product://", nullptr},              {"Pid", "product://pid=1", nullptr}};
    // getProperty reads key=value pairs after the scheme's "://". A repeated key returns its last
    // value ("2"), keys are case-sensitive, and a pair with a second '=' is rejected. Text without
    // a scheme, or with nothing after it, gives null. In "pid=1?x=2" pid is not found while x is.
    for (const Case &c : properties) {
        const QString v = PXFunction::getProperty(QString::fromLatin1(c.key), QString::fromLatin1(c.link));
        if (c.expected)
            EXPECT_EQ(v, QString::fromLatin1(c.expected)) << c.link;
        else
            EXPECT_TRUE(v.isNull()) << c.link;
    }
    // Unlike getProperty, valueForKey returns the first of repeated keys. It skips a malformed
    // pair such as "x=a=b", drops the "#f" fragment, returns null for a URL with a space or
    // without a query, and leaves the value percent-encoded.
    EXPECT_EQ(PXFunction::valueForKey(QStringLiteral("a"), QStringLiteral("http://h/p?a=1&a=2")), QStringLiteral("1"));
    EXPECT_EQ(PXFunction::valueForKey(QStringLiteral("action"), QStringLiteral("http://h/i.php?x=a=b&action=get_timestamp#f")),
              QStringLiteral("get_timestamp"));
    EXPECT_TRUE(PXFunction::valueForKey(QStringLiteral("a"), QStringLiteral("http://h/p q?a=1")).isNull());
    EXPECT_TRUE(PXFunction::valueForKey(QStringLiteral("a"), QStringLiteral("http://h/p")).isNull());
    EXPECT_EQ(PXFunction::valueForKey(QStringLiteral("a"), QStringLiteral("http://h/p?a=%E4%B8%AD")), QStringLiteral("%E4%B8%AD"));
    EXPECT_EQ(PXFunction::valueForKeyForAlipay(QStringLiteral("sign"), QStringLiteral("a=1&sign=xyz")), QStringLiteral("xyz"));
    // The request-body form also takes the first of repeated keys ("2" of 2 and 3) and gives null
    // for a null body.
    EXPECT_EQ(PXFunction::valueForKeyOfRequestBody(QStringLiteral("b"), QStringLiteral("a=1&b=2&b=3")), QStringLiteral("2"));
    EXPECT_TRUE(PXFunction::valueForKeyOfRequestBody(QStringLiteral("b"), QString()).isNull());
    // getQueryValueForKey, by contrast, decodes the value through QUrl, and an empty value such as
    // "e=" counts as missing and gives null.
    EXPECT_EQ(PXFunction::getQueryValueForKey(QStringLiteral("q"), QUrl(QStringLiteral("http://h/?e=&q=%E4%BD%A0"))),
              QStringLiteral("你"));
    EXPECT_TRUE(PXFunction::getQueryValueForKey(QStringLiteral("e"), QUrl(QStringLiteral("http://h/?e="))).isNull());
}

TEST(PXFunctionLinks, PercentCodingAndRedirects)
{
    // Every reserved character listed is percent-encoded, including '&', '/', '?' and '%', while
    // "-_.~" stays as is; empty and null input both give null.
    EXPECT_EQ(PXFunction::URLEncodedString(QStringLiteral("a b")), QStringLiteral("a%20b"));
    EXPECT_EQ(PXFunction::URLEncodedString(QStringLiteral("&")), QStringLiteral("%26"));
    EXPECT_EQ(PXFunction::URLEncodedString(QStringLiteral("!*'();:@&=+$,/?%#[]")),
              QStringLiteral("%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"));
    EXPECT_EQ(PXFunction::URLEncodedString(QStringLiteral("-_.~")), QStringLiteral("-_.~"));
    EXPECT_TRUE(PXFunction::URLEncodedString(QString()).isNull());
    EXPECT_TRUE(PXFunction::URLEncodedString(QLatin1String("")).isNull());
    EXPECT_EQ(PXFunction::URLDecodedString(QStringLiteral("%E4%BD%A0")), QStringLiteral("你"));
    // Decoding leaves '+' as a plus rather than a space, and bytes that are not valid UTF-8 give
    // null.
    EXPECT_EQ(PXFunction::URLDecodedString(QStringLiteral("a+b%20c")), QStringLiteral("a+b c"));
    EXPECT_TRUE(PXFunction::URLDecodedString(QStringLiteral("%FF")).isNull());

    // A link carrying the redirect prefix is not loaded directly. The helpers strip the prefix to
    // get the inner URL, its scheme, or the custom-protocol link, and text without the prefix
    // comes back unchanged.
    const QString redirect = PXFunction::redirectPrefix();
    EXPECT_FALSE(PXFunction::shouldLoadRequestWithUrl(redirect + QStringLiteral("product://pid=1")));
    EXPECT_TRUE(PXFunction::shouldLoadRequestWithUrl(QStringLiteral("http://other/")));
    EXPECT_EQ(PXFunction::getExactStringFromUrlString(redirect + QStringLiteral("http://x/y")), QStringLiteral("http://x/y"));
    EXPECT_EQ(PXFunction::getExactSchemeFromUrlString(redirect + QStringLiteral("product://pid=1")), QStringLiteral("product"));
    EXPECT_EQ(PXFunction::getSelfDefinedProtocolFromUrlString(redirect + QStringLiteral("product://pid=1")),
              QStringLiteral("product://pid=1"));
    EXPECT_EQ(PXFunction::getSelfDefinedProtocolFromUrlString(QStringLiteral("abc")), QStringLiteral("abc"));
    // Empty and null input differ: an empty string gives null, while a null string gives an empty,
    // non-null one.
    EXPECT_TRUE(PXFunction::getSelfDefinedProtocolFromUrlString(QLatin1String("")).isNull());
    const QString fromNull = PXFunction::getSelfDefinedProtocolFromUrlString(QString());
    EXPECT_TRUE(fromNull.isEmpty() && !fromNull.isNull());
}

TEST(PXFunctionTexts, ValidityIntegersColoursDates)
{
    // checkStringValid rejects the literal text "(null)", empty text, non-string variants and a
    // JSON number, but accepts whitespace-only text; it takes both QVariant and PXJson.
    EXPECT_FALSE(PXFunction::checkStringValid(QVariant(QStringLiteral("(null)"))));
    EXPECT_FALSE(PXFunction::checkStringValid(QVariant(QLatin1String(""))));
    EXPECT_TRUE(PXFunction::checkStringValid(QVariant(QStringLiteral(" "))));
    EXPECT_FALSE(PXFunction::checkStringValid(QVariant(5)));
    EXPECT_FALSE(PXFunction::checkStringValid(QVariant()));
    EXPECT_FALSE(PXFunction::checkStringValid(json("5")));
    EXPECT_TRUE(PXFunction::checkStringValid(json(R"("x")")));

    // Surrounding spaces and a leading sign are allowed; decimals, trailing letters, empty text
    // and a space between sign and digits are not.
    for (const char *yes : {" 42 ", "-7", "+3", "0"})
        EXPECT_TRUE(PXFunction::isPureInt(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"4.2", "", "12a", "- 4", "abc"})
        EXPECT_FALSE(PXFunction::isPureInt(QString::fromLatin1(no))) << no;

    struct Case {
        const char *hex;
        int r, g, b, a;
    } colours[] = {{"#fff", 255, 255, 255, 255},
                   {"#000000", 0, 0, 0, 255},
                   {"ff000080", 255, 0, 0, 128},
                   {"12345", 0, 1, 0x23, 0x45},
                   {"0xff463c", 0, 255, 0x46, 0x3c},
                   {"123456789ab", 255, 255, 255, 255}};
    // Three hex digits are doubled out and eight are read as RRGGBBAA. Other lengths follow from
    // the numbers: "12345" reads as 00012345, giving red 0, green 1, blue 0x23 and alpha 0x45, and
    // "0xff463c" likewise reads as 00ff463c. Eleven digits fall back to opaque white.
    for (const Case &c : colours) {
        const QColor color = PXFunction::colorFromHexString(QString::fromLatin1(c.hex));
        EXPECT_EQ(color.red(), c.r) << c.hex;
        EXPECT_EQ(color.green(), c.g) << c.hex;
        EXPECT_EQ(color.blue(), c.b) << c.hex;
        EXPECT_EQ(color.alpha(), c.a) << c.hex;
    }

    // The date parses with one format and is written back with another. Unparsable text or a null
    // format gives an invalid date, and an invalid date gives a null string.
    const QDateTime d = PXFunction::dateFromString(QStringLiteral("2026-12-12 10:20:30"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(d.isValid());
    EXPECT_EQ(PXFunction::stringFromDate(d, QStringLiteral("yyyy/MM/dd HH:mm")), QStringLiteral("2026/12/12 10:20"));
    EXPECT_FALSE(PXFunction::dateFromString(QStringLiteral("nope"), QStringLiteral("yyyy-MM-dd")).isValid());
    EXPECT_FALSE(PXFunction::dateFromString(QStringLiteral("2026-01-01"), QString()).isValid());
    EXPECT_TRUE(PXFunction::stringFromDate(QDateTime(), QStringLiteral("yyyy")).isNull());
}

TEST(PXFunctionTexts, BookCategoryList)
{
    // With the default list, "01.07.05" and "07" count as books, but the shorter "01.07.0" does
    // not.
    EXPECT_TRUE(PXFunction::isCategoryIDBook(QStringLiteral("01.07.05")));
    EXPECT_TRUE(PXFunction::isCategoryIDBook(QStringLiteral("07")));
    EXPECT_FALSE(PXFunction::isCategoryIDBook(QStringLiteral("01.07.0")));
    // Refreshing with an empty list keeps the current list, while a non-empty list replaces it, so
    // "01.03" stops matching. The list is not restored afterwards, so later tests in the same
    // process see only "99".
    PXFunction::refreshBookCategoryList({});
    EXPECT_TRUE(PXFunction::isCategoryIDBook(QStringLiteral("01.03")));
    PXFunction::refreshBookCategoryList({QStringLiteral("99")});
    EXPECT_FALSE(PXFunction::isCategoryIDBook(QStringLiteral("01.03")));
    EXPECT_TRUE(PXFunction::isCategoryIDBook(QStringLiteral("99")));
}
