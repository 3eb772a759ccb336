// The browsing-history store: the product list's limit, case-blind ids, empty ids and fields,
// the older version's file, the shop list's integer ids, clearing, and a write the disk refuses.

#include "HistoryTestSupport.h"
#include "Classes/MyPelora/PXObject.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/foundation/PXPropertyList.h"
#include "support/PXTestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

class PXObjectTest : public PXTestCase
{
protected:
    static bool save(const QString &id, const QString &name = QStringLiteral("书"), const QString &price = QStringLiteral("9.90"))
    {
        CommonProduct product;
        product.setPx_id(id);
        product.setName(name);
        product.setPrice(price);
        product.setOriginal_price(QStringLiteral("12.00"));
        product.setImage_url(QStringLiteral("http://127.0.0.1/p.jpg"));
        return PXObject::pxProductBrowseHistorySave(&product);
    }
    static QStringList ids()
    {
        QStringList out;
        for (const auto &p : PXObject::pxProductBrowseHistoryRead().value_or(QList<std::shared_ptr<CommonProduct>>()))
            out << p->px_id();
        return out;
    }
    static QVariantList storedProducts() { return PXPropertyList::readFile(PXObject::productHistoryPath()).toList(); }
    static QVariantMap shop(const QVariant &id, const QString &name)
    {
        return {{QStringLiteral("shop_id"), id}, {QStringLiteral("shop_logo"), QString()},
                {QStringLiteral("shop_name"), name}, {QStringLiteral("averagePoint"), 5}};
    }
    static QStringList shopNames()
    {
        QStringList out;
        for (const QVariant &s : PXObject::shopBrowseHistory().value_or(QVariantList()))
            out << s.toMap().value(QStringLiteral("shop_name")).toString();
        return out;
    }
};

} // namespace

TEST_F(PXObjectTest, ProductListCases)
{
    struct Case {
        const char *name;
        std::function<void()> steps;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"41 saves keep the newest 40, the first gone",
         [] { for (int i = 1; i <= 41; ++i) save(QStringLiteral("P%1").arg(i)); },
         [] { QStringList l; for (int i = 41; i >= 2; --i) l << QStringLiteral("P%1").arg(i); return l; }()},
        {"an id differing in case replaces and moves to the head",
         [] { save(QStringLiteral("abc")); save(QStringLiteral("x")); save(QStringLiteral("ABC")); },
         {QStringLiteral("ABC"), QStringLiteral("x")}},
        {"an empty stored id is never matched",
         [] { save(QString(QLatin1String(""))); save(QStringLiteral("a")); save(QString(QLatin1String(""))); },
         {QString(), QStringLiteral("a"), QString()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(PXObject::productHistoryPath());
        c.steps();
        EXPECT_EQ(ids(), c.expected);
    }
}

TEST_F(PXObjectTest, EmptyFieldsAreLeftOutAndReadBackEmpty)
{
    EXPECT_FALSE(PXObject::pxProductBrowseHistorySave(nullptr));
    EXPECT_FALSE(PXObject::pxProductBrowseHistorySave(std::make_shared<CommonProduct>().get()));
    ASSERT_TRUE(save(QStringLiteral("7"), QString(), QStringLiteral("")));
    const QVariantMap entry = storedProducts().value(0).toMap();
    EXPECT_EQ(entry.keys(), (QStringList{QStringLiteral("ID"), QStringLiteral("ImageURL"), QStringLiteral("original_price")}));
    const auto read = PXObject::pxProductBrowseHistoryRead();
    ASSERT_TRUE(read && read->size() == 1);
    EXPECT_TRUE(read->at(0)->name().isEmpty());
    EXPECT_FALSE(read->at(0)->name().isNull());
    EXPECT_EQ(read->at(0)->original_price(), QStringLiteral("12.00"));
}

TEST_F(PXObjectTest, OlderVersionsFileReplacesTheListOnce)
{
    save(QStringLiteral("current"));
    QVariantList legacy;
    for (int i = 1; i <= 3; ++i)
        legacy << QVariantMap{{QStringLiteral("ID"), i}, {QStringLiteral("Name"), QStringLiteral("旧%1").arg(i)}};
    ASSERT_TRUE(PXPropertyList::writeFile(PXObject::legacyProductHistoryPath(), legacy));
    // Numbers read back as their decimal text.
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_FALSE(QFileInfo::exists(PXObject::legacyProductHistoryPath()));
    // An empty old file is left alone.
    ASSERT_TRUE(PXPropertyList::writeFile(PXObject::legacyProductHistoryPath(), QVariantList()));
    EXPECT_EQ(ids().size(), 3);
    EXPECT_TRUE(QFileInfo::exists(PXObject::legacyProductHistoryPath()));
}

TEST_F(PXObjectTest, ClearingProductsLeavesAnEmptyListAndShopsNone)
{
    EXPECT_FALSE(PXObject::pxProductBrowseHistoryRead().has_value());
    save(QStringLiteral("1"));
    ASSERT_TRUE(PXObject::pxProductBrowseHistoryClear());
    const auto read = PXObject::pxProductBrowseHistoryRead();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->isEmpty());

    EXPECT_FALSE(PXObject::clearShopBrowseHistory());   // nothing to delete
    ASSERT_TRUE(PXObject::addShopHistory(shop(1, QStringLiteral("a"))));
    EXPECT_TRUE(PXObject::clearShopBrowseHistory());
    EXPECT_FALSE(PXObject::shopBrowseHistory().has_value());
}

TEST_F(PXObjectTest, ShopsMatchByIntegerId)
{
    struct Case {
        QVariant stored;
        QVariant saved;
        bool replaces;
    };
    const QList<Case> cases = {
        {QStringLiteral("123"), 123, true},
        {123, QStringLiteral("123abc"), true},
        {QVariant(), QStringLiteral("x"), true},   // both count as 0
        {QStringLiteral("12"), 123, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString() + " vs " + c.saved.toString().toStdString());
        QFile::remove(PXObject::shopHistoryPath());
        PXObject::addShopHistory(shop(c.stored, QStringLiteral("old")));
        PXObject::addShopHistory(shop(7, QStringLiteral("other")));
        PXObject::addShopHistory(shop(c.saved, QStringLiteral("new")));
        EXPECT_EQ(shopNames(), c.replaces ? (QStringList{QStringLiteral("new"), QStringLiteral("other")})
                                          : (QStringList{QStringLiteral("new"), QStringLiteral("other"), QStringLiteral("old")}));
    }
    // The dictionary is kept as given: the number stays a number.
    EXPECT_EQ(PXObject::shopBrowseHistory()->value(0).toMap().value(QStringLiteral("shop_id")).typeId(), QMetaType::LongLong);
}

TEST_F(PXObjectTest, AWriteTheDiskRefusesKeepsThePreviousFile)
{
    save(QStringLiteral("kept"));
    {
        ScopedWriteRefusal refusal;
        EXPECT_FALSE(save(QStringLiteral("lost")));
        EXPECT_FALSE(PXObject::pxProductBrowseHistoryClear());
        EXPECT_FALSE(PXObject::addShopHistory(shop(1, QStringLiteral("lost"))));
    }
    EXPECT_EQ(ids(), QStringList{QStringLiteral("kept")});
    EXPECT_FALSE(PXObject::shopBrowseHistory().has_value());
}
