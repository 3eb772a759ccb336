/*
 * Tests for PXJson, a JSON value handle, and for the free text-to-number helpers it reads with.
 * Most tests parse the shared sample answer, then read keys, indexes and typed values from it, and
 * expect every accessor to give absent, empty or zero instead of failing when the kind is wrong or
 * the path is missing. Other tests build values through the factory functions and QVariant, and
 * compare toJsonText and description() output with exact text. Handles are expected to stay
 * readable after their parent handle is gone, and while several threads read them at once.
 */
#include "platform/foundation/PXJson.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

#include <limits>

namespace {

// Sample answer shared by several tests. Its keys are not in sorted order, so the key-order test
// passes only if insertion order is kept. "big" needs more bits than a double's mantissa, "huge"
// is the largest unsigned 64-bit value and "neg" is the smallest signed one.
const char* kAnswer = R"({"zeta":1,"alpha":{"b":2,"a":[1,"two",null,{"x":true}]},"nil":null,
  "text":"abc","num":12,"real":12.5,"big":9007199254740993,"huge":18446744073709551615,
  "neg":-9223372036854775808,"flag":false,"empty":[]})";

TEST(PXJsonTest, ParsesAndKeepsKeyOrder)
{
    // The error starts out non-empty, so the check below shows that a successful parse clears the
    // out-parameter rather than leaving it as it was.
    QString error = "stale";
    const PXJson j = PXJson::parse(QByteArray(kAnswer), &error);
    ASSERT_TRUE(j.isObject());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(j.keys(), (QStringList{"zeta", "alpha", "nil", "text", "num", "real", "big", "huge", "neg", "flag", "empty"}));
    // A nested object keeps its own insertion order as well, not only the top level.
    EXPECT_EQ(j["alpha"].keys(), (QStringList{"b", "a"}));
    // Writing keeps the order and the compact form.
    EXPECT_EQ(j["alpha"].toJsonText(), QByteArray(R"({"b":2,"a":[1,"two",null,{"x":true}]})"));
}

TEST(PXJsonTest, DeepNestingParsesAndWrites)
{
    // Builds 200 levels of an array inside an object; with 2 levels the text is {"a":[{"a":[1]}]}.
    // Parsing and writing it must give back the same bytes.
    QByteArray deep;
    for (int i = 0; i < 200; ++i)
        deep += "{\"a\":[";
    deep += "1";
    for (int i = 0; i < 200; ++i)
        deep += "]}";
    const PXJson j = PXJson::parse(deep);
    ASSERT_TRUE(j.isObject());
    EXPECT_EQ(j.toJsonText(), deep);
    PXJson inner = j;
    // Each step goes one object and one array deeper, so after 200 steps inner is the innermost 1.
    for (int i = 0; i < 200; ++i)
        inner = inner["a"][0];
    EXPECT_EQ(inner.intValue(), 1);
}

TEST(PXJsonTest, MalformedInputIsAbsentWithReason)
{
    // In order: empty input, an unclosed object, a trailing comma, a missing colon, a partial
    // literal, and extra text after a complete value. Each one must give an absent value and a
    // non-empty error.
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "nul", "{\"a\":1} x"}) {
        QString error;
        const PXJson j = PXJson::parse(QByteArray(bad), &error);
        EXPECT_TRUE(j.isAbsent()) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

TEST(PXJsonTest, AccessorsOnMistypedAndAbsentValuesAreTotal)
{
    const PXJson j = PXJson::parse(QByteArray(kAnswer));
    // Keys asked of non-objects give absent, whatever the receiver is.
    for (const char* key : {"nil", "text", "num", "real", "flag", "empty", "missing"}) {
        const PXJson v = j[key];
        EXPECT_TRUE(v["anything"].isAbsent()) << key;
        EXPECT_TRUE(v["anything"]["deeper"][3].isAbsent()) << key;
        // Only an array accepts an index. "empty" is an array, so the second clause covers it
        // whatever its out-of-range index returns.
        EXPECT_TRUE(v[0].isAbsent() || v.isArray()) << key;
    }
    EXPECT_TRUE(j["missing"].isAbsent());
    // A missing key is absent, which is a different state from a JSON null; the lines below check
    // the reverse for "nil".
    EXPECT_FALSE(j["missing"].isNull());
    EXPECT_TRUE(j["nil"].isNull());
    EXPECT_FALSE(j["nil"].isAbsent());
    EXPECT_TRUE(j["nil"].isNil());
    // Index out of range (both ends), index into an object.
    const PXJson a = j["alpha"]["a"];
    // a is [1,"two",null,{"x":true}], so it has 4 elements and valid indexes 0 to 3.
    EXPECT_EQ(a.count(), 4);
    EXPECT_TRUE(a[4].isAbsent());
    EXPECT_TRUE(a[-1].isAbsent());
    // Giving a number index to an object gives absent, not its first member.
    EXPECT_TRUE(j[0].isAbsent());
    EXPECT_TRUE(a[2].isNull());
    EXPECT_TRUE(a[3]["x"].boolValue());
    // Counts: only arrays and objects have elements.
    EXPECT_EQ(j["nil"].count(), 0);
    EXPECT_EQ(j["missing"].count(), 0);
    EXPECT_EQ(j["text"].count(), 0);
    EXPECT_EQ(j["num"].count(), 0);
    EXPECT_EQ(j["empty"].count(), 0);
    EXPECT_EQ(j["alpha"].count(), 2);
    EXPECT_TRUE(j["num"].keys().isEmpty());
    // Texts only come from strings.
    EXPECT_EQ(j["num"].toString(), QString());
    EXPECT_EQ(j["num"].stringValue(), "12");
    // Kinds.
    EXPECT_EQ(j["real"].kind(), PXJson::Kind::Double);
    // 18446744073709551615 does not fit in qint64, so the parser keeps it as an unsigned 64-bit
    // kind.
    EXPECT_EQ(j["huge"].kind(), PXJson::Kind::UInt64);
    EXPECT_EQ(j["missing"].kind(), PXJson::Kind::Absent);
}

TEST(PXJsonTest, NestedHandlesOutliveTheirParent)
{
    // A default-constructed handle is absent; it is then assigned a value from inside the block.
    PXJson inner;
    {
        const PXJson doc = PXJson::parse(QByteArray(R"({"a":{"b":["keep"]}})"));
        // doc goes out of scope at the closing brace, yet inner must still read "keep". A handle
        // therefore keeps its part of the document reachable on its own.
        inner = doc["a"]["b"][0];
    }
    EXPECT_EQ(inner.toString(), "keep");
}

TEST(PXJsonTest, OneDocumentReadAndCopiedFromManyThreads)
{
    // Answers are parsed on the pool and read on the main thread: handles are shared freely.
    const PXJson doc = PXJson::parse(QByteArray(kAnswer));
    // Six threads run 2000 rounds each. good counts the rounds in which all three readings came
    // out right, so the expected total is 12000.
    std::atomic<int> good{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back(QThread::create([&] {
            for (int i = 0; i < 2000; ++i) {
                const PXJson a = doc["alpha"]["a"];
                // Wrapping the handle in a QVariant and back gives the same document, with all 4
                // elements.
                const PXJson copy = PXJson::fromVariant(QVariant::fromValue(a));  // same document
                // Building a new object copies a's content into it, so deep can be read
                // independently of doc.
                const PXJson deep = PXJson::object({{"a", a}});                   // copied out
                if (a[1].toString() == "two" && copy.count() == 4 && deep["a"][3]["x"].boolValue())
                    ++good;
            }
        }));
        threads.back()->start();
    }
    for (auto& th : threads)
        ASSERT_TRUE(th->wait(20000));
    EXPECT_EQ(good.load(), 6 * 2000);
}

TEST(PXJsonTest, IntegersStayExact)
{
    const PXJson j = PXJson::parse(QByteArray(kAnswer));
    EXPECT_EQ(j["big"].toInt64(), 9007199254740993LL);  // 2^53 + 1, lost by a double
    EXPECT_EQ(j["big"].description(), "9007199254740993");
    EXPECT_EQ(j["huge"].toUInt64(), std::numeric_limits<quint64>::max());
    EXPECT_EQ(j["huge"].description(), "18446744073709551615");
    EXPECT_EQ(j["neg"].integerValue(), std::numeric_limits<qint64>::min());
    // Round trip through text keeps every kind.
    const PXJson again = PXJson::parse(j.toJsonText());
    // Equality after writing to text and parsing again shows that every value and its kind
    // survived, the 64-bit edge cases included.
    EXPECT_TRUE(again == j);
    EXPECT_EQ(again["big"].toInt64(), 9007199254740993LL);
    EXPECT_EQ(again["real"].kind(), PXJson::Kind::Double);
    // A double with an integral value stays a double when written.
    EXPECT_EQ(PXJson::fromDouble(3.0).toJsonText(), "3.0");
    EXPECT_EQ(PXJson::parse(PXJson::fromDouble(3.0).toJsonText()).kind(), PXJson::Kind::Double);
}

TEST(PXJsonTest, DescriptionAsFormatPrintsIt)
{
    struct Case { const char* json; const char* text; };
    // Expected description() output: integral doubles lose their fraction ("12.0" becomes "12"),
    // very large or small values use an exponent, booleans print as 1 or 0, and a top-level null
    // prints as empty. Strings are unquoted at the top level but quoted inside containers.
    // Containers span several lines with a four-space indent, and a null inside them prints as
    // <null>.
    const Case cases[] = {
        {"12", "12"},           {"-7", "-7"},       {"12.0", "12"},       {"3.0", "3"},
        {"0.1", "0.1"},         {"12.5", "12.5"},   {"-0.25", "-0.25"},   {"1e20", "1e+20"},
        {"0.00001", "1e-05"},   {"123456.5", "123456.5"}, {"true", "1"}, {"false", "0"},
        {"null", ""},           {"\"a b\"", "a b"}, {"\"\"", ""},
        {"[1,\"x y\"]", "(\n    1,\n    \"x y\"\n)"},
        {"{\"k\":{\"n\":null}}", "{\n    k = {\n        n = <null>;\n    };\n}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PXJson::parse(QByteArray(c.json)).description(), QString::fromUtf8(c.text)) << c.json;
    // An absent handle prints "(null)", which is different from the empty text printed for a JSON
    // null.
    EXPECT_EQ(PXJson().description(), "(null)");
}

// Read as text, a value the answer lacks (absent or null) is no text, while a "(null)" the mall
// itself sends stays as sent; everything else reads as "%@" prints it.
TEST(PXJsonTest, ReadAsTextAMissingValueIsNoText)
{
    const PXJson answer = PXJson::parse(QByteArray(
        R"x({"nil":null,"num":12,"real":12.5,"flag":true,"text":"茶","sent":"(null)","empty":"","list":[1]})x"));
    struct Case { const char* key; const char* text; bool noText; };
    const Case cases[] = {
        {"missing", "", true}, {"nil", "", true},        {"num", "12", false},   {"real", "12.5", false},
        {"flag", "1", false},  {"text", "茶", false},    {"sent", "(null)", false}, {"empty", "", false},
        {"list", "(\n    1\n)", false},
    };
    for (const Case& c : cases) {
        // stringValue is the reading under test here; "missing" and "nil" must both come back as a
        // null QString.
        const QString text = answer[c.key].stringValue();
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.key;
        // isNull separates "no text" from the "empty" case, which is an empty but non-null string.
        if (c.noText) {
            EXPECT_TRUE(text.isNull()) << c.key;
        }
    }
    // Inside a missing object too.
    EXPECT_TRUE(answer["missing"]["deeper"].stringValue().isNull());
    EXPECT_TRUE(PXJson().stringValue().isNull());
}

TEST(PXJsonTest, NumericReadingsOfValues)
{
    struct Case { const char* json; int i; qint64 ll; double d; bool b; };
    // Doubles are truncated toward zero (12.9 gives 12, -12.9 gives -12). Strings are read by
    // their leading number, so "9999+" gives 9999. For "1e3" the integer readings stop at 'e' and
    // give 1, while the double reading gives 1000. Values out of range clamp: 4294967296 saturates
    // int but fits qint64, and 1e300 saturates both. Arrays and objects read as zero and false.
    const Case cases[] = {
        {"12", 12, 12, 12, true},
        {"12.9", 12, 12, 12.9, true},
        {"-12.9", -12, -12, -12.9, true},
        {"\"9999+\"", 9999, 9999, 9999, true},
        {"\"  12abc\"", 12, 12, 12, true},
        {"\"abc\"", 0, 0, 0, false},
        {"\"1e3\"", 1, 1, 1000, true},
        {"true", 1, 1, 1, true},
        {"false", 0, 0, 0, false},
        {"null", 0, 0, 0, false},
        {"[1]", 0, 0, 0, false},
        {"{\"a\":1}", 0, 0, 0, false},
        {"4294967296", std::numeric_limits<int>::max(), 4294967296LL, 4294967296.0, true},
        {"1e300", std::numeric_limits<int>::max(), std::numeric_limits<qint64>::max(), 1e300, true},
        {"18446744073709551615", std::numeric_limits<int>::max(), std::numeric_limits<qint64>::max(), 18446744073709551615.0, true},
    };
    for (const Case& c : cases) {
        const PXJson v = PXJson::parse(QByteArray(c.json));
        EXPECT_EQ(v.intValue(), c.i) << c.json;
        EXPECT_EQ(v.integerValue(), c.ll) << c.json;
        EXPECT_DOUBLE_EQ(v.doubleValue(), c.d) << c.json;
        EXPECT_EQ(v.boolValue(), c.b) << c.json;
    }
    const PXJson absent;
    // An absent value reads as 0 and false rather than failing.
    EXPECT_EQ(absent.intValue(), 0);
    EXPECT_FALSE(absent.boolValue());
}

TEST(PXJsonTest, BuildersAndVariants)
{
    const PXJson built = PXJson::object({{"z", PXJson::fromInt(1)},
                                         {"a", PXJson::array({PXJson::fromString("x"), PXJson::null()})},
                                         {"skip", PXJson()},
                                         {"u", PXJson::fromUInt(18446744073709551615ULL)}});
    // A member whose value is absent ("skip") is left out of the object. "u" is written as its
    // exact 64-bit digits.
    EXPECT_EQ(built.toJsonText(), R"({"z":1,"a":["x",null],"u":18446744073709551615})");
    EXPECT_EQ(PXJson::fromValue({{"id", 12}, {"s", "t\"\n"}}).toJsonText(), R"({"id":12,"s":"t\"\n"})");

    QVariantMap m{{"b", 2}, {"a", QVariantList{true, 1.5, QString("é")}}, {"n", QVariant()}};
    const PXJson fromVariant = PXJson::fromVariant(m);
    // The QVariantMap iterates its keys in sorted order, so here "a" comes before "b" even though
    // "b" was inserted first. A null QVariant becomes a JSON null.
    EXPECT_EQ(fromVariant.toJsonText(), QByteArray(R"({"a":[true,1.5,"é"],"b":2,"n":null})"));
    const QVariant back = fromVariant.toVariant();
    EXPECT_EQ(back.toMap().value("b").toLongLong(), 2);
    EXPECT_EQ(back.toMap().value("a").toList().value(2).toString(), QString("é"));
    // An absent handle turns into an invalid QVariant, not a null one.
    EXPECT_FALSE(PXJson().toVariant().isValid());
}

TEST(PXTextNumbersTest, PrefixRules)
{
    // Leading whitespace and one sign are accepted. The integer readings stop at the first
    // non-digit, so "1.5e-1x" gives 1 for them but 0.15 as a double. "1e", with no exponent
    // digits, reads as 1. ".5" has no integer digits, so it gives 0 for the integers but 0.5 as a
    // double. Overflow clamps to the limits of int and qint64. Only ASCII digits count.
    struct Case { const char16_t* text; int i; qint64 ll; double d; bool b; };
    const Case cases[] = {
        {u"9999+", 9999, 9999, 9999, true},
        {u"  12abc", 12, 12, 12, true},
        {u"\t\n 7", 7, 7, 7, true},
        {u"abc", 0, 0, 0, false},
        {u"", 0, 0, 0, false},
        {u"-3", -3, -3, -3, true},
        {u"+4", 4, 4, 4, true},
        {u"1e3", 1, 1, 1000, true},
        {u"1.5e-1x", 1, 1, 0.15, true},
        {u"1e", 1, 1, 1, true},
        {u".5", 0, 0, 0.5, false},
        {u"-.5", 0, 0, -0.5, false},
        {u"-", 0, 0, 0, false},
        {u"00012", 12, 12, 12, true},
        {u"0", 0, 0, 0, false},
        {u"000", 0, 0, 0, false},
        {u"12,345", 12, 12, 12, true},
        {u"99999999999", std::numeric_limits<int>::max(), 99999999999LL, 99999999999.0, true},
        {u"-99999999999", std::numeric_limits<int>::min(), -99999999999LL, -99999999999.0, true},
        {u"99999999999999999999", std::numeric_limits<int>::max(), std::numeric_limits<qint64>::max(), 1e20, true},
        {u"-9223372036854775808", std::numeric_limits<int>::min(), std::numeric_limits<qint64>::min(), -9223372036854775808.0, true},
        {u"- 3", 0, 0, 0, false},
        {u"１２", 0, 0, 0, false},  // full-width digits are not digits here
    };
    for (const Case& c : cases) {
        const QStringView t(c.text);
        EXPECT_EQ(pxIntValue(t), c.i) << t.toString().toStdString();
        EXPECT_EQ(pxIntegerValue(t), c.ll) << t.toString().toStdString();
        EXPECT_DOUBLE_EQ(pxDoubleValue(t), c.d) << t.toString().toStdString();
        // The float reading is compared with the expected double narrowed to float, so rounding
        // differences between the two widths are allowed for.
        EXPECT_FLOAT_EQ(pxFloatValue(t), float(c.d)) << t.toString().toStdString();
    }
}

TEST(PXTextNumbersTest, BoolRule)
{
    struct Case { const char16_t* text; bool value; };
    // The expected rule: after leading whitespace, a word starting with Y or T in either case is
    // true. Otherwise the text is true when its leading number is non-zero, so "007", "-1" and
    // "+0003" are true, and "-0", "000" and " x1" are false.
    const Case cases[] = {
        {u"YES", true}, {u"yes", true}, {u"Y", true}, {u"true", true}, {u"T", true},
        {u"  y", true}, {u"1", true},   {u"9", true}, {u"007", true}, {u"-1", true},
        {u"+0003", true}, {u"NO", false}, {u"no", false}, {u"false", false}, {u"0", false},
        {u"000", false}, {u"", false},  {u"abc", false}, {u" x1", false}, {u"-0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pxBoolValue(QStringView(c.text)), c.value) << QStringView(c.text).toString().toStdString();
}

TEST(PXTextNumbersTest, NumberTexts)
{
    EXPECT_EQ(pxNumberText(qint64(12)), "12");
    EXPECT_EQ(pxNumberText(12.0), "12");
    EXPECT_EQ(pxNumberText(0.1), "0.1");
    // pxNumberText prints enough digits to read back the exact double, so 0.1 + 0.2 shows its
    // binary rounding error.
    EXPECT_EQ(pxNumberText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(pxNumberText(-0.5), "-0.5");
    EXPECT_EQ(pxDescription(QVariant(0.1f)), "0.1");
    EXPECT_EQ(pxDescription(QVariant(true)), "1");
    EXPECT_EQ(pxDescription(QVariant()), "(null)");
    EXPECT_EQ(pxDescription(QVariant(QStringLiteral("x"))), "x");
    EXPECT_EQ(pxDescription(QVariantList{1, "a b"}), "(\n    1,\n    \"a b\"\n)");
    EXPECT_EQ(pxDescription(QVariantList{QVariant::fromValue(nullptr)}), "(\n    <null>\n)");
    // Bytes print as hex in groups of four bytes, separated by a space.
    EXPECT_EQ(pxDescription(QByteArray::fromHex("0fbd7777ab")), "<0fbd7777 ab>");
    EXPECT_EQ(pxDescription(QByteArray()), "<>");
    // The time is converted to UTC before printing: 18:00 at an offset of +8 hours prints as 10:00
    // +0000.
    EXPECT_EQ(pxDescription(QDateTime(QDate(2026, 12, 12), QTime(18, 0), Qt::OffsetFromUTC, 8 * 3600)),
              "2026-12-12 10:00:00 +0000");
}

} // namespace
