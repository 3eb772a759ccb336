// The one search-history file: order, cap, exact keys, entries the reader cannot use.

#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/PXSearchHistory.h"
#include "Classes/Search/PXSearchKeywordLink.h"
#include "platform/foundation/PXPropertyList.h"
#include "support/PXTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

class SearchHistoryTest : public PXTestCase
{
protected:
    static QVariantList fileEntries() { return PXPropertyList::readFile(PXSearchHistory::filePath()).toList(); }
    static QVariantMap entry(const QString &key, const QVariant &count = QVariant())
    {
        QVariantMap m{{QStringLiteral("key"), key}};
        if (count.isValid())
            m.insert(QStringLiteral("count"), count);
        return m;
    }
};

// Each row records its keywords in order and reads the history back.
TEST_F(SearchHistoryTest, RecordsNewestFirstOncePerExactKeyAndAtMostForty)
{
    struct Case {
        const char *name;
        QStringList recorded;
        QStringList expected;   // the reader's list, newest first
    };
    QStringList fortyOne;
    for (int i = 1; i <= 41; ++i)
        fortyOne.append(QStringLiteral("k%1").arg(i));
    QStringList newestForty;
    for (int i = 41; i >= 2; --i)
        newestForty.append(QStringLiteral("k%1").arg(i));
    const Case cases[] = {
        {"again moves to front", {"abc", "xyz", "abc"}, {"abc", "xyz"}},
        {"case kept apart", {"abc", "ABC"}, {"ABC", "abc"}},
        {"accents kept apart", {"cafe", "café"}, {"café", "cafe"}},
        {"spaces kept as typed", {" a b "}, {" a b "}},
        {"41 keep the newest 40", fortyOne, newestForty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PXSearchHistory::clearHistory();
        for (const QString &k : c.recorded)
            PXSearchHistory::writesearchhistory(k, QStringLiteral("0"));
        EXPECT_EQ(PXSearchHistory::getAllSearchHistoryKeywords(), c.expected);
        EXPECT_EQ(fileEntries().size(), c.expected.size());
    }
}

TEST_F(SearchHistoryTest, CountsAreReplacedNeverAddedAndMayBeLeftOut)
{
    PXSearchHistory::writesearchhistory(QStringLiteral("毛衣"), QStringLiteral("12"));
    PXSearchHistory::writesearchhistory(QStringLiteral("耳机"), QString());
    PXSearchHistory::writesearchhistory(QStringLiteral("毛衣"), QStringLiteral("30"));
    const QVariantList entries = fileEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0), QVariant(entry(QStringLiteral("毛衣"), QStringLiteral("30"))));
    EXPECT_EQ(entries.at(1), QVariant(entry(QStringLiteral("耳机"))));
    // The file is an XML property list, whatever its name says.
    QFile f(PXSearchHistory::filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<plist"));
}

// Entries without "key" and elements that are not dictionaries are skipped by the reader and
// survive the next rewrite; a broken file reads as empty and is replaced by the next record.
TEST_F(SearchHistoryTest, UnusableEntriesAreSkippedAndKept)
{
    const QVariantList odd{entry(QStringLiteral("a")), QVariantMap{{QStringLiteral("count"), QStringLiteral("3")}},
                           QStringLiteral("loose text"), entry(QString())};
    ASSERT_TRUE(PXPropertyList::writeFile(PXSearchHistory::filePath(), odd));
    EXPECT_EQ(PXSearchHistory::getAllSearchHistoryKeywords(), QStringList{QStringLiteral("a")});
    PXSearchHistory::writesearchhistory(QStringLiteral("b"), QStringLiteral("0"));
    const QVariantList after = fileEntries();
    ASSERT_EQ(after.size(), 5);
    EXPECT_EQ(after.at(0), QVariant(entry(QStringLiteral("b"), QStringLiteral("0"))));
    EXPECT_EQ(after.mid(1), odd);

    QFile f(PXSearchHistory::filePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a plist");
    f.close();
    EXPECT_TRUE(PXSearchHistory::getAllSearchHistoryKeywords().isEmpty());
    PXSearchHistory::writesearchhistory(QStringLiteral("c"), QStringLiteral("0"));
    EXPECT_EQ(PXSearchHistory::getAllSearchHistoryKeywords(), QStringList{QStringLiteral("c")});
    PXSearchHistory::clearHistory();
    EXPECT_FALSE(QFile::exists(PXSearchHistory::filePath()));
}

// A keyword survives the router's one decode and split, and the results screen's decode.
TEST_F(SearchHistoryTest, KeywordsWithLinkCharactersSurviveTheLink)
{
    for (const char *k : {"a&b", "x=1", "what?", "#1", "100%", "50%25", "Café Noir", "毛衣"}) {
        SCOPED_TRACE(k);
        const QString keyword = QString::fromUtf8(k);
        const QString link = QStringLiteral("local_productlist://keywords=") + pxSearchKeywordForLink(keyword);
        // What the router does: normalise (one decode), then split at "&" and "=".
        const QString value = PXUIUtils::getProperty(QStringLiteral("keywords"), PXLinkRouter::normalizedLink(link));
        EXPECT_EQ(pxSearchKeywordFromLink(value), keyword);
    }
}
