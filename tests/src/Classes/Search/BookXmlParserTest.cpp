// The book look-up's XML reader over small documents: records in order, unknown children,
// parses that append, documents without a result code, and bytes that are no document or try
// to reach outside (external entities, DTDs, nested entities).

#include "Classes/Search/CGIXMLParser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two items in one answer: the first has no barcode, the second has a barcode but no cid, a title
// split across plain text and a CDATA section, and an abstract with an escaped ampersand, so the
// test below sees whether the pieces are joined and entities turned back into characters.
const QByteArray kTwoBooks = R"(<?xml version="1.0" encoding="UTF-8"?>
<answer>
  <res>0</res>
  <reason>ok</reason>
  <books>
    <item><cid>1</cid><title>青花瓷图录</title><author>林梧</author><price>58.00</price>
      <binding>精装</binding><img_url>http://127.0.0.1/images/b1.jpg</img_url></item>
    <item><barcode>9787000000002</barcode><title>茶经<![CDATA[ 注]]></title><abstract>a &amp; b</abstract></item>
  </books>
</answer>)";

// Gathers each item's title in array order; because the parser keeps its items across parses, one
// comparison shows the whole accumulated list.
QStringList bookTitles(const CGIXMLParser &parser)
{
    QStringList titles;
    for (const auto &item : parser.itemArray())
        titles << item->title;
    return titles;
}

} // namespace

TEST(BookXmlParser, ReadsTheBooksInOrderWithTheirResultAndReason)
{
    CGIXMLParser parser;
    // No items exist before the first parse.
    EXPECT_FALSE(parser.hasItemArray());
    EXPECT_EQ(parser.startParse(kTwoBooks), CGIXMLParser::Parsed);
    // Asserted rather than expected, so the indexing below never reads past a short array.
    ASSERT_EQ(parser.itemArray().size(), 2);
    const CGIItem &first = *parser.itemArray()[0];
    EXPECT_EQ(first.cid, QStringLiteral("1"));
    EXPECT_EQ(first.title, QStringLiteral("青花瓷图录"));
    EXPECT_EQ(first.author, QStringLiteral("林梧"));
    EXPECT_EQ(first.price, QStringLiteral("58.00"));
    EXPECT_EQ(first.img_url, QStringLiteral("http://127.0.0.1/images/b1.jpg"));
    // A field missing from an item stays empty; the second item's barcode does not show up in the
    // first.
    EXPECT_TRUE(first.barcode.isEmpty());
    const CGIItem &second = *parser.itemArray()[1];
    EXPECT_EQ(second.barcode, QStringLiteral("9787000000002"));
    EXPECT_EQ(second.title, QStringLiteral("茶经 注"));
    EXPECT_EQ(second.abstract, QStringLiteral("a & b"));
    EXPECT_EQ(parser.res(), QStringLiteral("0"));
    EXPECT_EQ(parser.reason(), QStringLiteral("ok"));

    // A second document's books come after the first's; its own result replaces the first.
    EXPECT_EQ(parser.startParse("<r><item><title>三</title></item><res>1</res><reason>again</reason></r>"), 0);
    // The first parse's two titles are kept and the new one follows them, three in all.
    EXPECT_EQ(bookTitles(parser), (QStringList{QStringLiteral("青花瓷图录"), QStringLiteral("茶经 注"), QStringLiteral("三")}));
    EXPECT_EQ(parser.res(), QStringLiteral("1"));
    EXPECT_EQ(parser.reason(), QStringLiteral("again"));
}

TEST(BookXmlParser, DocumentsWithoutPartsAndBytesThatAreNoDocument)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        int books;
        QString res;
        QString reason;
    };
    // Five thousand levels of <a>, built outward by prepending the opening tag and appending the
    // closing one each turn, so the document stays well formed but very deep.
    QByteArray deep;
    for (int i = 0; i < 5000; ++i)
        deep.prepend("<a>").append("</a>");
    // Null and empty are kept apart: a res element that exists but is empty reads as "", while
    // broken or missing documents leave res null, and an element inside res gives its text ("7").
    // The broken document yields no books although an item opened before the break.
    const QList<Case> cases{
        {"no res and no reason", "<r><item><title>x</title></item></r>", 1, "", ""},
        {"an empty res", "<r><res/><reason>none</reason></r>", 0, "", "none"},
        {"res holding an element", "<r><res><code>7</code></res><reason>r</reason></r>", 0, "7", "r"},
        {"broken bytes", "<r><item><title>x</title></r", 0, QString(), QString()},
        {"nothing", "", 0, QString(), QString()},
        {"not XML at all", "\xff\xfe{\"res\":0}", 0, QString(), QString()},
        {"nested too deep", deep, 0, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CGIXMLParser parser;
        // Every case, even bytes that are no XML, ends in Parsed; a bad document shows only as
        // empty results.
        EXPECT_EQ(parser.startParse(c.bytes), CGIXMLParser::Parsed);
        EXPECT_EQ(parser.itemArray().size(), c.books);
        EXPECT_EQ(parser.res(), c.res);
        EXPECT_EQ(parser.reason(), c.reason);
        // QString compares a null string equal to an empty one, so nullness needs its own check.
        EXPECT_EQ(parser.res().isNull(), c.res.isNull());
    }
}

TEST(BookXmlParser, NeverReachesAFileOrExpandsEntities)
{
    // The directory and the file written into it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString secretPath = QDir(dir.path()).filePath(QStringLiteral("secret.txt"));
    QFile secret(secretPath);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOPSECRET");
    secret.close();
    const QByteArray external = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY s SYSTEM \"file://" + secretPath.toUtf8() +
                                "\">]><r><item><title>&s;</title></item><res>&s;</res><reason>x</reason></r>";
    const QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"file://" + secretPath.toUtf8() +
                           "\"><r><item><title>t</title></item></r>";
    // l0 is "lol" and each later entity is ten references to the one before, so &l9; would expand
    // to 10^9 copies, three billion characters; the title must stay under 100.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY l" + QByteArray::number(i) + " \"" + QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    laughs += "]><r><item><title>&l9;</title></item><res>0</res></r>";

    for (const QByteArray &bytes : {external, dtd, laughs}) {
        CGIXMLParser parser;
        EXPECT_EQ(parser.startParse(bytes), CGIXMLParser::Parsed);
        // Items are only inspected, not counted, so a parse that drops the item entirely also
        // passes.
        for (const auto &item : parser.itemArray()) {
            EXPECT_FALSE(item->title.contains(QStringLiteral("TOPSECRET")));
            EXPECT_LT(item->title.size(), 100);
        }
        EXPECT_FALSE(parser.res().contains(QStringLiteral("TOPSECRET")));
    }
}
