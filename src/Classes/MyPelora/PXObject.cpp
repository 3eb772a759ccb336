#include "Classes/MyPelora/PXObject.h"

#include "PXEngine/Common/CommonProduct.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <QVariantList>
#include <QVariantMap>

QString PXObject::productHistoryPath()
{
    return PXPaths::documentsDirectory() + QStringLiteral("/BrowseHistory.plist");
}

bool PXObject::pxProductBrowseHistorySave(const CommonProduct *product)
{
    if (!product || product->px_id().isNull())
        return false;
    const QVariant stored = PXPropertyList::readFile(productHistoryPath());
    QVariantList list = stored.typeId() == QMetaType::QVariantList ? stored.toList() : QVariantList();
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
    return PXPropertyList::writeFile(productHistoryPath(), list);
}

std::optional<QList<std::shared_ptr<CommonProduct>>> PXObject::pxProductBrowseHistoryRead()
{
    const QVariant stored = PXPropertyList::readFile(productHistoryPath());
    if (stored.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<std::shared_ptr<CommonProduct>> products;
    for (const QVariant &value : stored.toList()) {
        const QVariantMap entry = value.toMap();
        auto product = std::make_shared<CommonProduct>();
        product->setPx_id(entry.value(QStringLiteral("ID")).toString());
        product->setName(entry.value(QStringLiteral("Name")).toString());
        product->setPrice(entry.value(QStringLiteral("Price")).toString());
        product->setOriginal_price(entry.value(QStringLiteral("original_price")).toString());
        product->setImage_url(entry.value(QStringLiteral("ImageURL")).toString());
        products.append(product);
    }
    return products;
}
