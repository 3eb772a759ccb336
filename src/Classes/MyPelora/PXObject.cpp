#include "Classes/MyPelora/PXObject.h"

#include "Common/StoredFiles/PXStoredFile.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <QFile>

namespace {

constexpr const char *kBrowsingHistoryKind = "browsing history";

// The array stored at `path`, or nullopt when no file is there. A file that holds something
// else is replaced by an empty list at once.
std::optional<QVariantList> historyArrayAt(const QString &path)
{
    const std::optional<QVariant> stored = pxReadStoredPropertyList(path, QMetaType::QVariantList);
    if (!stored)
        return std::nullopt;
    return stored->toList();
}

// A stored value as text: numbers in their decimal form, a missing key "".
QString historyEntryText(const QVariantMap &entry, const char *key)
{
    const QVariant value = entry.value(QLatin1String(key));
    return value.isValid() ? value.toString() : QString(QLatin1String(""));
}

// Copies an older version's product history over the current file, then deletes it; an
// unreadable or empty old file is left alone.
void historyMigrateLegacyProducts()
{
    const auto legacy = historyArrayAt(PXObject::legacyProductHistoryPath());
    if (!legacy || legacy->isEmpty())
        return;
    if (pxWriteStoredPropertyList(kBrowsingHistoryKind, PXObject::productHistoryPath(), *legacy))
        QFile::remove(PXObject::legacyProductHistoryPath());
}

} // namespace

QString PXObject::productHistoryPath()
{
    return PXPaths::documentsDirectory() + QStringLiteral("/BrowseHistory.plist");
}

QString PXObject::legacyProductHistoryPath()
{
    return PXPaths::documentsDirectory() + QStringLiteral("/BrowseHistory.txt");
}

QString PXObject::shopHistoryPath()
{
    return PXPaths::documentsDirectory() + QStringLiteral("/ShopBrowseHistory.plist");
}

qint64 PXObject::shopIdValue(const QVariant &shopId)
{
    switch (shopId.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return shopId.toLongLong();
    case QMetaType::Double:
        return qint64(shopId.toDouble());
    case QMetaType::Bool:
        return shopId.toBool() ? 1 : 0;
    case QMetaType::QString:
        return pxIntegerValue(shopId.toString());
    default:
        return 0;
    }
}

bool PXObject::pxProductBrowseHistorySave(const CommonProduct *product)
{
    if (!product || product->px_id().isNull())
        return false;
    QVariantList list = historyArrayAt(productHistoryPath()).value_or(QVariantList());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString id = list.at(i).toMap().value(QStringLiteral("ID")).toString();
        if (id.isEmpty())
            continue;
        if (id.compare(product->px_id(), Qt::CaseInsensitive) == 0) {
            list.removeAt(i);
            break;
        }
    }
    QVariantMap entry{{QStringLiteral("ID"), product->px_id()}};
    auto put = [&entry](const char *key, const QString &value) {
        if (!value.isEmpty())
            entry.insert(QLatin1String(key), value);
    };
    put("Name", product->name());
    put("Price", product->price());
    put("original_price", product->original_price());
    put("ImageURL", product->image_url());
    while (list.size() >= kProductHistoryLimit)
        list.removeLast();
    list.prepend(entry);
    return pxWriteStoredPropertyList(kBrowsingHistoryKind, productHistoryPath(), list);
}

std::optional<QList<std::shared_ptr<CommonProduct>>> PXObject::pxProductBrowseHistoryRead()
{
    historyMigrateLegacyProducts();
    const auto stored = historyArrayAt(productHistoryPath());
    if (!stored)
        return std::nullopt;
    QList<std::shared_ptr<CommonProduct>> products;
    for (const QVariant &value : *stored) {
        const QVariantMap entry = value.toMap();
        auto product = std::make_shared<CommonProduct>();
        product->setPx_id(historyEntryText(entry, "ID"));
        product->setName(historyEntryText(entry, "Name"));
        product->setPrice(historyEntryText(entry, "Price"));
        product->setOriginal_price(historyEntryText(entry, "original_price"));
        product->setImage_url(historyEntryText(entry, "ImageURL"));
        products.append(product);
    }
    return products;
}

bool PXObject::pxProductBrowseHistoryClear()
{
    return pxWriteStoredPropertyList(kBrowsingHistoryKind, productHistoryPath(), QVariantList());
}

bool PXObject::addShopHistory(const QVariantMap &shop)
{
    QVariantList list;
    if (auto stored = historyArrayAt(shopHistoryPath())) {
        list = std::move(*stored);
        const qint64 id = shopIdValue(shop.value(QStringLiteral("shop_id")));
        qsizetype found = -1;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (shopIdValue(list.at(i).toMap().value(QStringLiteral("shop_id"))) == id)
                found = i;
        }
        if (found >= 0)
            list.removeAt(found);
    }
    list.prepend(shop);
    return pxWriteStoredPropertyList(kBrowsingHistoryKind, shopHistoryPath(), list);
}

std::optional<QVariantList> PXObject::shopBrowseHistory()
{
    return historyArrayAt(shopHistoryPath());
}

bool PXObject::clearShopBrowseHistory()
{
    return QFile::remove(shopHistoryPath());
}
