// The sample catalogue names each product, shop, category and brand one way in every file that
// mentions it: a product the campaign pages sell is the product the pay centre's order lists.

#include "MallServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <algorithm>

#include <gtest/gtest.h>

namespace json = boost::json;

namespace {

// Where a kind of record keeps its id and its name. The first name key an object holds counts.
struct SampleIdsKeys {
    const char *kind;
    const char *idKey;
    QList<const char *> nameKeys;
};

const QList<SampleIdsKeys> &sampleIdsKeyTable()
{
    static const QList<SampleIdsKeys> table{
        {"product", "product_id", {"product_name", "product_show_title", "name"}},
        {"product", "gift_product_id", {"gift_product_name"}},
        {"product", "exchange_product_id", {"exchange_product_name"}},
        {"shop", "shop_id", {"shop_name", "shopName"}},
        {"shop", "shopID", {"shop_name"}},
        {"category", "category_id", {"category_name"}},
        {"category", "cid", {"name"}},
        {"brand", "brand_id", {"brand_name"}},
    };
    return table;
}

QString sampleIdsText(const json::value &v)
{
    if (v.is_string())
        return QString::fromStdString(std::string(v.as_string()));
    if (v.is_int64())
        return QString::number(v.as_int64());
    if (v.is_uint64())
        return QString::number(v.as_uint64());
    return QString();
}

// kind + " " + id -> name -> files naming it so.
using SampleIdsNames = QMap<QString, QMap<QString, QSet<QString>>>;

void sampleIdsRecord(SampleIdsNames &names, const QString &kind, const QString &id, const QString &name,
                     const QString &file)
{
    if (!id.trimmed().isEmpty() && !name.isEmpty())
        names[kind + QLatin1Char(' ') + id][name].insert(file);
}

void sampleIdsWalk(const json::value &v, const QString &file, SampleIdsNames &names)
{
    if (const json::array *list = v.if_array()) {
        for (const json::value &item : *list)
            sampleIdsWalk(item, file, names);
        return;
    }
    const json::object *o = v.if_object();
    if (!o)
        return;
    for (const SampleIdsKeys &keys : sampleIdsKeyTable()) {
        const json::value *id = o->if_contains(keys.idKey);
        if (!id)
            continue;
        for (const char *nameKey : keys.nameKeys) {
            if (const json::value *name = o->if_contains(nameKey)) {
                sampleIdsRecord(names, QString::fromLatin1(keys.kind), sampleIdsText(*id), sampleIdsText(*name), file);
                break;
            }
        }
    }
    // The cart's shops come as a map from shop id to name.
    if (const json::value *shops = o->if_contains("shops"); shops && shops->is_object()) {
        for (const auto &entry : shops->as_object())
            sampleIdsRecord(names, QStringLiteral("shop"), QString::fromStdString(std::string(entry.key())),
                            sampleIdsText(entry.value()), file);
    }
    for (const auto &entry : *o)
        sampleIdsWalk(entry.value(), file, names);
}

// Names that agree: the shortest one, alone or followed by a space and a label of its own (a
// flash sale numbers its copies of one product, "<name> 第5件").
QStringList sampleIdsDisagreeing(const QMap<QString, QSet<QString>> &byName)
{
    QStringList all = byName.keys();
    std::sort(all.begin(), all.end(), [](const QString &a, const QString &b) { return a.size() < b.size(); });
    const QString shortest = all.first();
    QStringList odd;
    for (const QString &name : all) {
        if (name != shortest && !name.startsWith(shortest + QLatin1Char(' ')))
            odd << name;
    }
    return odd;
}

} // namespace

TEST(MallSampleDataTest, EveryIdNamesOneThingInEveryFile)
{
    const QDir data(MallServer().dataDir());
    ASSERT_TRUE(data.exists()) << data.path().toStdString();
    SampleIdsNames names;
    int files = 0;
    QDirIterator it(data.path(), {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        boost::system::error_code ec;
        const json::value root = json::parse(f.readAll().toStdString(), ec);
        ASSERT_FALSE(ec) << path.toStdString() << ": " << ec.message();
        sampleIdsWalk(root, data.relativeFilePath(path), names);
        ++files;
    }
    ASSERT_GT(files, 20);
    // The pay centre's order lines are among what is read.
    bool payCentreRead = false;
    for (const QSet<QString> &where : names.value(QStringLiteral("product 1001")))
        payCentreRead = payCentreRead || where.contains(QStringLiteral("paycenter/order_flow.json"));
    EXPECT_TRUE(payCentreRead);

    for (auto record = names.cbegin(); record != names.cend(); ++record) {
        const QStringList odd = sampleIdsDisagreeing(record.value());
        if (odd.isEmpty())
            continue;
        QStringList report;
        for (auto name = record.value().cbegin(); name != record.value().cend(); ++name)
            report << name.key() + QStringLiteral(" in ") + QStringList(name.value().values()).join(QStringLiteral(", "));
        ADD_FAILURE() << record.key().toStdString() << " has several names:\n  "
                      << report.join(QStringLiteral("\n  ")).toStdString();
    }
}
