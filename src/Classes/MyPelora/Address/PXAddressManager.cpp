#include "Classes/MyPelora/Address/PXAddressManager.h"

#include "PXDevLib/PXFuncLib/PXFileManager/PXFileManager.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestampService.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"

#include <QDateTime>

PXAddressManager *PXAddressManager::sharedManger()
{
    static PXAddressManager *manager = new PXAddressManager;
    return manager;
}

PXAddressManager::~PXAddressManager()
{
    if (m_service)
        m_service->releaseService();
}

QString PXAddressManager::lastUpdateDate() const
{
    return NSUserDefaults::standardUserDefaults()->stringForKey(QString::fromLatin1(kUpdateDateKey));
}

QVariantMap PXAddressManager::regionTable() const
{
    return PXFileManager::sharedManager()->dictionaryFromFile(QString::fromLatin1(kTableFile)).toMap();
}

void PXAddressManager::checkUpdate()
{
    if (m_service)
        m_service->releaseService();
    m_service = std::make_shared<PXTimestampService>(this, &PXAddressManager::checkUpdateFinished);
    const QString since = lastUpdateDate();
    m_service->checkUpdate(since.isEmpty() ? QString() : since);
}

void PXAddressManager::checkUpdateFinished(const PXModelPtr &model)
{
    m_service.reset();
    auto stamp = std::dynamic_pointer_cast<PXTimestamp>(model);
    if (!stamp || stamp->hasError())
        return;
    if (!stamp->address_result().isEmpty()) {
        QVariantMap table = regionTable();
        for (const auto &row : stamp->address_result()) {
            if (!row || row->px_id().isEmpty())
                continue;
            if (row->action() == QLatin1String("delete")) {
                table.remove(row->px_id());
                continue;
            }
            QVariantMap entry;
            entry.insert(QStringLiteral("px_id"), row->px_id());
            entry.insert(QStringLiteral("name"), row->name());
            entry.insert(QStringLiteral("parent_id"), row->parent_id());
            entry.insert(QStringLiteral("is_available"), row->is_available());
            entry.insert(QStringLiteral("is_cod"), row->is_cod());
            entry.insert(QStringLiteral("is_to_door"), row->is_to_door());
            table.insert(row->px_id(), entry);
        }
        if (!PXFileManager::sharedManager()->writeDictionaryToFile(QString::fromLatin1(kTableFile), table))
            return;   // the date stays, so the changes come again
        reloadRegionIndex();
    }
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(PXClock::now().toString(QStringLiteral("yyyyMMdd")), QString::fromLatin1(kUpdateDateKey));
    defaults->synchronize();
}

void PXAddressManager::buildRegionIndex()
{
    childrenByParent_.clear();
    const QVariantMap table = regionTable();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QVariantMap row = it.value().toMap();
        PXAddressItem item;
        item.addressId = row.value(QStringLiteral("px_id")).toString();
        if (item.addressId.isEmpty())
            item.addressId = it.key();
        item.addressName = row.value(QStringLiteral("name")).toString();
        item.parentId = row.value(QStringLiteral("parent_id")).toString();
        item.isCOD = row.value(QStringLiteral("is_cod")).toString();
        item.isToDoor = row.value(QStringLiteral("is_to_door")).toString();
        childrenByParent_[item.parentId].append(item);
    }
    indexBuilt_ = true;
}

QList<PXAddressItem> PXAddressManager::getAllProvinceAddressItem()
{
    return filterAddressItemByParentId(QString::fromLatin1(kRootRegionId));
}

QList<PXAddressItem> PXAddressManager::filterAddressItemByParentId(const QString &parentId)
{
    if (parentId.isEmpty())
        return {};
    if (!indexBuilt_)
        buildRegionIndex();
    return childrenByParent_.value(parentId);
}
