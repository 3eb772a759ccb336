#include "Classes/MyPelora/Address/PXAddressManager.h"

#include "Classes/MyPelora/Address/DBManger.h"
#include "PXEngine/OldService/PXAddressService/PXAddressService.h"
#include "platform/foundation/PXPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <string_view>

#include <boost/json/value.hpp>

namespace {

QString addressTimeInfoPath()
{
    return DBManger::documentPath(QString::fromLatin1(PXAddressManager::kTimeInfoName));
}

QString addressBundleTimeInfoPath()
{
    return NSBundle::mainBundle()->pathForResource(QStringLiteral("AddressTimeInfo"), QStringLiteral("json"),
                                                   QString::fromLatin1(DBManger::kBundleName));
}

// The file parsed as a JSON object; nullopt when missing, unreadable or not an object.
std::optional<QJsonObject> addressReadJsonObject(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

// A row value as text: texts as they are, numbers in decimal; null for anything else.
QString addressRowText(const PXJson &value)
{
    if (value.isString() || value.isNumber())
        return value.stringValue();
    return {};
}

// The same as UTF-8, a text viewing the answer's own string without a copy (the answer outlives
// the update that reads it); null for a missing key or a value that is no text or number.
QByteArray addressRowUtf8(const boost::json::object &row, std::string_view key)
{
    const boost::json::value *value = row.if_contains(key);
    if (!value)
        return {};
    if (const boost::json::string *text = value->if_string())
        return QByteArray::fromRawData(text->data(), qsizetype(text->size()));
    // The flags are single digits in nearly every row: those texts are shared, not made per row.
    static constexpr char kAddressDigits[] = "0123456789";
    if (value->is_int64() && value->get_int64() >= 0 && value->get_int64() <= 9)
        return QByteArray::fromRawData(kAddressDigits + value->get_int64(), 1);
    if (value->is_int64())
        return QByteArray::number(value->get_int64());
    if (value->is_uint64())
        return QByteArray::number(value->get_uint64());
    if (value->is_double())
        return PXJson::fromValue(*value).stringValue().toUtf8();
    return {};
}

QString addressJsonText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return {};
}

} // namespace

PXAddressManager *PXAddressManager::sharedManger()
{
    static PXAddressManager *manager = [] {
        auto *m = new PXAddressManager;
        m->setDefault();
        return m;
    }();
    return manager;
}

PXAddressManager::PXAddressManager()
    : updateService_(std::make_shared<PXAddressService>(this, &PXAddressManager::checkUpdateResult))
{
}

PXAddressManager::~PXAddressManager()
{
    updateService_->releaseService();
}

void PXAddressManager::setDefault()
{
    // A database seeded afresh holds the bundle's rows only: its update time restarts from the
    // bundle's too, so the updates made since come again.
    const bool seeded = DBManger::copyBundleToDocument();
    const QString path = addressTimeInfoPath();
    const bool exists = !path.isEmpty() && QFile::exists(path);
    std::optional<QJsonObject> info = exists && !seeded ? addressReadJsonObject(path) : std::nullopt;
    if (!info) {
        // Missing, corrupt or older than the seed: the bundle's copy takes its place.
        info = addressReadJsonObject(addressBundleTimeInfoPath());
        if (exists)
            QFile::remove(path);
        if (info && !path.isEmpty() && QFile::copy(addressBundleTimeInfoPath(), path))
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    addressInfo_ = info.value_or(QJsonObject());
}

QString PXAddressManager::lastUpdateTime() const
{
    return addressJsonText(addressInfo_.value(QLatin1String(kLastUpdateTimeKey)));
}

void PXAddressManager::checkUpdate()
{
    updateService_->updateAddress(lastUpdateTime());
}

void PXAddressManager::checkUpdateResult(const PXModelPtr &model)
{
    if (!model || model->hasError())
        return;
    const PXJson &answer = model->dictOriginalData();
    const PXJson rows = answer["address_result"];
    const QString time = addressRowText(answer["timestamp"]);
    if (rows.isNil() || time.isNull())
        return;
    updateAddressFileWith(rows, time);
}

bool PXAddressManager::updateAddressFileWith(const PXJson &rows, const QString &updateTime)
{
    if (!rows.isArray())
        return false;
    const boost::json::array &list = rows.raw()->get_array();
    QList<DBManger::UpdateRow> updates;
    updates.reserve(qsizetype(list.size()));
    for (const boost::json::value &element : list) {
        const boost::json::object *row = element.if_object();
        if (!row)
            return false;   // a malformed list changes nothing
        updates.append({addressRowUtf8(*row, "action"), addressRowUtf8(*row, "id"), addressRowUtf8(*row, "parent_id"),
                        addressRowUtf8(*row, "name"), addressRowUtf8(*row, "is_cod"), addressRowUtf8(*row, "is_to_door")});
    }
    if (!DBManger::applyUpdateRows(updates))
        return false;   // rolled back: the old time stays, so the rows come again
    if (addressInfo_.isEmpty())
        return true;
    addressInfo_.insert(QLatin1String(kLastUpdateTimeKey), updateTime);
    return writeAddressInfo();
}

bool PXAddressManager::writeAddressInfo() const
{
    // Written beside the file and renamed over it, so a reader finds the old file or the new one
    // whole. It is not forced to disk: a time lost in a crash only brings the same rows again,
    // and applying them again changes nothing ("add" skips a stored id, "del" a missing one).
    const QString path = addressTimeInfoPath();
    const QString temporary = path + QStringLiteral(".new");
    const QByteArray bytes = QJsonDocument(addressInfo_).toJson(QJsonDocument::Compact);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

QList<PXAddressItem> PXAddressManager::getAllProvinceAddressItem()
{
    return filterAddressItemByParentId(QString::fromLatin1(kRootRegionId));
}

QList<PXAddressItem> PXAddressManager::filterAddressItemByParentId(const QString &parentId)
{
    return DBManger::selectAddress(parentId);
}

std::optional<PXAddressItem> PXAddressManager::getAddressItemById(const QString &addressId) const
{
    std::optional<PXAddressItem> found;
    for (const QJsonValue &value : addressInfo_.value(QLatin1String(kAddressListKey)).toArray()) {
        const QJsonObject row = value.toObject();
        if (addressJsonText(row.value(QLatin1String("id"))) != addressId || addressId.isNull())
            continue;
        PXAddressItem item;
        item.addressId = addressJsonText(row.value(QLatin1String("id")));
        item.addressName = addressJsonText(row.value(QLatin1String("name")));
        item.isCOD = addressJsonText(row.value(QLatin1String("is_cod")));
        item.isToDoor = addressJsonText(row.value(QLatin1String("is_to_door")));
        item.parentId = addressJsonText(row.value(QLatin1String("parent_id")));
        found = item;
    }
    if (found && found->isCOD.toInt() == 1 && found->isToDoor.toInt() == 1)
        found->addressName = QStringLiteral("*%1").arg(found->addressName);
    return found;
}
