/*
 * Tests for PXPropertyList's XML and old-style text forms and its file writing, with PXJson used
 * once to build input. everyType builds one map holding each value kind the writers must keep. It
 * is written, read back and compared with expectSameTyped, which fails when a value changes type
 * even if it prints the same. Other tests cover the untyped text form, hand-written text with
 * comments and escapes, malformed input that must fail with a message, special doubles, and file
 * writes that leave the old file in place when they fail.
 */
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXPropertyList.h"

#include "support/PXTestSupport.h"

#include <QDateTime>
#include <QFile>

#include <cmath>
#include <limits>

namespace {

// Edge values: 9007199254740993 is 2^53 + 1, which a double cannot hold, so it must stay an
// integer. 0.1 and 3.0 must stay reals. The string mixes XML-special characters, quotes, newline,
// tab, backslash and non-ASCII text, and is also used as a map key. The data holds NUL and 0xff
// bytes. Empty string, empty data, and an empty list and map are included.
QVariantMap everyType()
{
    const QString special = QStringLiteral("a & b < c > \"quoted\" 'single'\nnew line\ttab \\ back — 中文 ✓");
    return QVariantMap{
        {"int", qlonglong(-42)},
        {"bigInt", qlonglong(9007199254740993LL)},
        {"real", 0.1},
        {"realWhole", 3.0},
        {"tiny", 1e-300},
        {"string", special},
        {"empty", QString("")},
        {"yes", true},
        {"no", false},
        {"date", QDateTime(QDate(2026, 12, 12), QTime(10, 0, 1), Qt::UTC)},
        {"data", QByteArray("\x00\x01\xfe\xff binary", 11)},
        {"emptyData", QByteArray()},
        {"array", QVariantList{qlonglong(1), "two", 2.5, QVariantList{}, QVariantMap{}}},
        {"dict", QVariantMap{{"nested", QVariantMap{{"deeper", QVariantList{special, qlonglong(7)}}}},
                             {special, "key with specials"}}},
    };
}

// Values compare with their types: 1 and 1.0 and "1" differ.
void expectSameTyped(const QVariant& a, const QVariant& b, const std::string& where)
{
    // ASSERT returns from this function on a type mismatch, so unlike types are never compared by
    // content.
    ASSERT_EQ(a.typeId(), b.typeId()) << where << ": " << a.typeName() << " vs " << b.typeName();
    if (a.typeId() == QMetaType::QVariantMap) {
        const QVariantMap ma = a.toMap(), mb = b.toMap();
        // QVariantMap keys come back sorted, so a missing or extra key fails here, before the
        // recursion.
        ASSERT_EQ(ma.keys(), mb.keys()) << where;
        for (auto it = ma.begin(); it != ma.end(); ++it)
            expectSameTyped(it.value(), mb.value(it.key()), where + "/" + it.key().toStdString());
    } else if (a.typeId() == QMetaType::QVariantList) {
        const QVariantList la = a.toList(), lb = b.toList();
        ASSERT_EQ(la.size(), lb.size()) << where;
        for (qsizetype i = 0; i < la.size(); ++i)
            expectSameTyped(la[i], lb[i], where + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(a, b) << where;
    }
}

TEST(PropertyListTest, XmlRoundTripKeepsEveryType)
{
    QString error;
    const QByteArray xml = PXPropertyList::toXml(everyType(), &error);
    ASSERT_FALSE(xml.isEmpty()) << error.toStdString();
    // The output must carry the plist DOCTYPE and escape & and <.
    EXPECT_TRUE(xml.contains("<!DOCTYPE plist"));
    EXPECT_TRUE(xml.contains("&amp;"));
    EXPECT_TRUE(xml.contains("&lt;"));
    const QVariant back = PXPropertyList::fromXml(xml, &error);
    ASSERT_TRUE(back.isValid()) << error.toStdString();
    expectSameTyped(everyType(), back, "xml");
    // parse must recognise the XML form without being told and give the same tree.
    expectSameTyped(everyType(), PXPropertyList::parse(xml), "xml-auto");
}

TEST(PropertyListTest, OpenStepRoundTripKeepsEveryType)
{
    QString error;
    // true selects the typed form: integers, booleans and dates are wrapped in <*I…>, <*B…> and
    // <*D…> markers so they read back with their types. The date is written in UTC with "+0000".
    const QByteArray text = PXPropertyList::toOpenStep(everyType(), true, &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    EXPECT_TRUE(text.contains("<*I-42>"));
    EXPECT_TRUE(text.contains("<*BY>"));
    EXPECT_TRUE(text.contains("<*D2026-12-12 10:00:01 +0000>"));
    EXPECT_TRUE(text.contains("<00010203") == false);
    const QVariant back = PXPropertyList::fromOpenStep(text, &error);
    ASSERT_TRUE(back.isValid()) << error.toStdString() << "\n" << text.toStdString();
    expectSameTyped(everyType(), back, "openstep");
    // parse must recognise the text form too.
    expectSameTyped(everyType(), PXPropertyList::parse(text), "openstep-auto");
}

TEST(PropertyListTest, OpenStepUntypedWritesLikeADescription)
{
    // Untyped output: keys sorted, one tab per nesting level, strings with spaces quoted, true
    // written as 1, and no comma after the last list item.
    const QVariantMap m{{"id", 12}, {"price", 12.5}, {"on", true}, {"name", "a b"}, {"list", QVariantList{"x", 1}}};
    const QByteArray text = PXPropertyList::toOpenStep(m, false);
    EXPECT_EQ(text, QByteArray("{\n\tid = 12;\n\tlist = (\n\t\tx,\n\t\t1\n\t);\n\tname = \"a b\";\n\ton = 1;\n\tprice = 12.5;\n}\n"));
    // Read back, the scalars are texts.
    const QVariantMap back = PXPropertyList::fromOpenStep(text).toMap();
    EXPECT_EQ(back.value("id"), QVariant(QString("12")));
    EXPECT_EQ(back.value("on"), QVariant(QString("1")));
    // A parsed answer with a null and whole doubles, as a cache would write it.
    const QVariant answer = PXJson::parse(R"({"n":null,"d":3.0,"big":9007199254740993})").toVariant();
    const QVariantMap cached = PXPropertyList::fromOpenStep(PXPropertyList::toOpenStep(answer, false)).toMap();
    EXPECT_EQ(cached.value("n"), QVariant(QString("")));
    EXPECT_EQ(cached.value("d"), QVariant(QString("3")));
    EXPECT_EQ(cached.value("big"), QVariant(QString("9007199254740993")));
    QString error;
    EXPECT_TRUE(PXPropertyList::toXml(answer, &error).isEmpty());
}

TEST(PropertyListTest, ReadsHandWrittenOldStyleText)
{
    // Both comment styles, an unquoted word with . - / :, escapes including octal and \U, spaced
    // hex data, and a list with a trailing comma.
    const QByteArray text = R"(
        // a comment
        {
            plain = word.with-chars/1:2;
            "quoted key" = "esc \"q\" \\ \n \101 \U4e2d";
            data = <0fbd 7777 ab>;   /* block comment */
            list = ( a, "b", (), {}, );
            empty = "";
        })";
    QString error;
    const QVariantMap m = PXPropertyList::fromOpenStep(text, &error).toMap();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(m.value("plain").toString(), "word.with-chars/1:2");
    EXPECT_EQ(m.value("quoted key").toString(), QString::fromUtf8("esc \"q\" \\ \n A 中"));
    EXPECT_EQ(m.value("data").toByteArray(), QByteArray::fromHex("0fbd7777ab"));
    // Four items: the comma after {} adds nothing.
    EXPECT_EQ(m.value("list").toList().size(), 4);
    EXPECT_EQ(m.value("empty").toString(), "");
}

TEST(PropertyListTest, MalformedInputFailsWithAReason)
{
    // Missing ";", missing "=", unclosed list, unclosed string, odd hex digit count, unknown typed
    // marker, text after the root, and empty input. Each must fail and set a message.
    const char* badOpenStep[] = {"{ a = 1 }", "{ a 1; }", "( a, b", "\"open", "<0f1>", "<*X1>", "{ a = 1; } extra", ""};
    for (const char* t : badOpenStep) {
        QString error;
        EXPECT_FALSE(PXPropertyList::fromOpenStep(t, &error).isValid()) << t;
        EXPECT_FALSE(error.isEmpty()) << t;
    }
    // A key without a value, a non-numeric integer, a value without a key, an unknown element,
    // unclosed elements, and bad base64.
    const char* badXml[] = {"<plist><dict><key>a</key></dict></plist>", "<plist><integer>x</integer></plist>",
                            "<plist><dict><string>a</string></dict></plist>", "<plist><foo/></plist>",
                            "<plist><array><string>a</string>", "<plist><data>!!</data></plist>"};
    for (const char* t : badXml) {
        QString error;
        EXPECT_FALSE(PXPropertyList::fromXml(t, &error).isValid()) << t;
        EXPECT_FALSE(error.isEmpty()) << t;
    }
    QString error;
    // A null anywhere cannot be written to XML.
    EXPECT_TRUE(PXPropertyList::toXml(QVariantList{QVariant()}, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // XML cannot hold control characters: refused instead of writing a file nobody can read.
    error.clear();
    // A control character is refused in a key; the next line shows it is refused in a plain string
    // value too.
    EXPECT_TRUE(PXPropertyList::toXml(QVariantMap{{QString("a") + QChar(0x1f), 1}}, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(PXPropertyList::toXml(QString("bell\a"), &error).isEmpty());
    // The old text form can: it escapes them.
    const QString bell = QString("bell\a") + QChar(0x1f);
    // The text form keeps both the bell and 0x1f through a round trip.
    EXPECT_EQ(PXPropertyList::fromOpenStep(PXPropertyList::toOpenStep(bell)).toString(), bell);
}

TEST(PropertyListTest, RealsKeepSpecialValuesAndExactness)
{
    // 0.1 + 0.2 needs 17 significant digits to read back to the same double. Large values and
    // infinity must survive both forms. NaN is checked separately below, because NaN never equals
    // itself.
    const QVariantList values{0.1 + 0.2, -0.0, 1e308, std::numeric_limits<double>::infinity()};
    const QVariantList xmlBack = PXPropertyList::fromXml(PXPropertyList::toXml(values)).toList();
    const QVariantList osBack = PXPropertyList::fromOpenStep(PXPropertyList::toOpenStep(values)).toList();
    for (qsizetype i = 0; i < values.size(); ++i) {
        EXPECT_EQ(xmlBack.value(i).toDouble(), values[i].toDouble()) << i;
        EXPECT_EQ(osBack.value(i).toDouble(), values[i].toDouble()) << i;
    }
    EXPECT_TRUE(std::isnan(PXPropertyList::fromXml(PXPropertyList::toXml(QVariantList{std::nan("")})).toList().value(0).toDouble()));
}

using PropertyListFileTest = PXTestCase;

TEST_F(PropertyListFileTest, FilesAreWrittenWhole)
{
    const QString path = env().dataRoot() + "/sub/history.plist";
    QString error;
    // 0600 is passed as the file mode; the check below expects no group or other read bits.
    ASSERT_TRUE(PXPropertyList::writeFile(path, everyType(), PXPropertyList::Format::OpenStep, &error, 0600)) << error.toStdString();
    expectSameTyped(everyType(), PXPropertyList::readFile(path), "file");
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // Writing a null fails, and the existing file must still hold the earlier tree.
    EXPECT_FALSE(PXPropertyList::writeFile(path, QVariantMap{{"bad", QVariant()}}, PXPropertyList::Format::Xml, &error));
    // The failed write left the file as it was.
    expectSameTyped(everyType(), PXPropertyList::readFile(path), "file-after-failure");
    // A missing file gives an invalid value and a message.
    EXPECT_FALSE(PXPropertyList::readFile(env().dataRoot() + "/missing.plist", &error).isValid());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
