/*
 * Sends the time requests and turns their answers into PXTimestamp models. Each request method
 * first sets the kind, and assembledModel later uses that kind to choose the time-stamp parse or
 * the update-message parse. The platform facts for the launch request (the system version and the
 * two identifier providers) are file-level values guarded by one mutex, so tests can replace them.
 * The time-stamp parse also stores the permanent id the server hands out in the user defaults.
 */
#include "PXEngine/OldService/PXTimestampService/PXTimestampService.h"

#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDeviceIdentifierStore.h"
#include "platform/uikit/UIScreen.h"

#include <QMutex>

namespace {

QMutex g_platformMutex;
// A negative value makes systemVersion read the device's own version.
double g_systemVersion = -1;  // < 0: the device's own version
// No advertising identifier exists on this platform; the vendor identifier is a stable id
// of this installation.
std::function<QString()> g_advertising = [] { return QString(); };
std::function<QString()> g_vendor = [] {
    return PXDeviceIdentifierStore::identifierForDomain(QStringLiteral("com.vantrel.pelora.hd.vendor"),
                                                        QStringLiteral("identifierForVendor"));
};

NSUserDefaults *timestampDefaults()
{
    return NSUserDefaults::standardUserDefaults();
}

} // namespace

void PXTimestampService::setSystemVersion(double version)
{
    QMutexLocker lock(&g_platformMutex);
    g_systemVersion = version;
}

double PXTimestampService::systemVersion()
{
    QMutexLocker lock(&g_platformMutex);
    // The device is read while the lock is held.
    if (g_systemVersion < 0)
        return pxDoubleValue(UIDevice::currentDevice()->systemVersion());
    return g_systemVersion;
}

void PXTimestampService::setIdentifierProviders(std::function<QString()> advertising, std::function<QString()> vendor)
{
    QMutexLocker lock(&g_platformMutex);
    // A null provider is replaced by one that returns a null text, so the launch request can
    // always call both.
    g_advertising = advertising ? std::move(advertising) : [] { return QString(); };
    g_vendor = vendor ? std::move(vendor) : [] { return QString(); };
}

void PXTimestampService::getTimestampForLauch()
{
    setType(TimestampKind);
    QString url = unsignedTimeUrl(QStringLiteral("get_timestamp"));
    std::function<QString()> advertising, vendor;
    double version;
    {
        QMutexLocker lock(&g_platformMutex);
        advertising = g_advertising;
        vendor = g_vendor;
    }
    version = systemVersion();
    // Example: version 5.1 sends no identifiers, while 6.0 appends each identifier that is not
    // empty, as it is and without encoding.
    if (version >= 6) {
        const QString idfa = advertising();
        if (!idfa.isEmpty())
            url += QStringLiteral("&idfa=") + idfa;
        const QString idfv = vendor();
        if (!idfv.isEmpty())
            url += QStringLiteral("&idfv=") + idfv;
    }
    asynGet(url);
}

void PXTimestampService::getPushTimestamp()
{
    setType(TimestampKind);
    // The URL is unsigned and is built from three stored defaults plus the unique identifier, each
    // appended as it is.
    const QString url = timestampDefaults()->stringForKey(QStringLiteral("PUSH_PREFIX")) +
                        QStringLiteral("?action=get_timestamp&user_client=") +
                        timestampDefaults()->stringForKey(QStringLiteral("user_client")) + QStringLiteral("&client_version=") +
                        timestampDefaults()->stringForKey(QStringLiteral("client_version")) + QStringLiteral("&udid=") +
                        Utilities::pxUniqueIdentifier();
    asynGet(url);
}

void PXTimestampService::getUpdateMsg()
{
    setType(UpdateMsgKind);
    // The kind is set before sending so the answer gets the update-message parse.
    getAsyntimestamp();
}

void PXTimestampService::getTimestamp(const QString &params)
{
    setType(TimestampKind);
    // The kind is set even when nothing is sent.
    if (params.isNull())
        return;
    asynGet(assembledUrl(QStringLiteral("get_time"), params));
}

void PXTimestampService::checkUpdate(const QString &date)
{
    setType(UpdateMsgKind);
    const QString value = date.isNull() ? QStringLiteral("20111201") : date;
    asynGet(assembledUrl(QStringLiteral("get_time"), param(QStringLiteral("address_check"), value)));
}

PXModelPtr PXTimestampService::assembledModel(const PXJson &dic, int type)
{
    if (type == TimestampKind)
        return assembledTimestampModel(dic);
    if (type == UpdateMsgKind)
        return assembledUpdateMsgModel(dic);
    // Any other kind gives no model.
    return nullptr;
}

std::shared_ptr<PXTimestamp> PXTimestampService::assembledTimestampModel(const PXJson &dic)
{
    auto model = std::make_shared<PXTimestamp>();
    Utilities::setValueForModel(model.get(), dic);
    const PXJson permanent = dic["permanent_id"];
    // Only an id longer than one character is stored under "PermanentID" and flushed at once; an
    // empty or one-character id leaves the stored value as it was.
    if (!permanent.isNil()) {
        const QString id = permanent.stringValue();
        if (id.size() > 1) {
            timestampDefaults()->setObject(id, QStringLiteral("PermanentID"));
            timestampDefaults()->synchronize();
        }
    }
    return model;
}

std::shared_ptr<PXAddressInfo> PXTimestampService::assemblePXAddressInfo(const PXJson &row)
{
    auto info = std::make_shared<PXAddressInfo>();
    Utilities::setValueForModel(info.get(), row);
    return info;
}

std::shared_ptr<PXTimestamp> PXTimestampService::assembledUpdateMsgModel(const PXJson &dic)
{
    auto model = std::make_shared<PXTimestamp>();
    const PXModelFieldRegistry &registry = model->fieldRegistry();
    // Only keys that the field table names are used, and the other keys are skipped.
    for (const auto &[key, value] : dic.members()) {
        const std::string k = key.toStdString();
        const PXModelField *field = registry.find(k);
        if (!field)
            continue;
        // When several keys hold lists, each later one replaces the rows. A value for
        // "address_result" that is not a list is skipped, because its table entry has no text
        // setter.
        if (value.isArray()) {
            // Any field whose value is a list fills the region rows.
            QList<std::shared_ptr<PXAddressInfo>> rows;
            // The rows keep the answer's order, and each element is parsed on its own by
            // assemblePXAddressInfo.
            for (const PXJson &row : value.elements())
                rows.append(assemblePXAddressInfo(row));
            model->setAddress_result(rows);
            model->setHasAddress_result(true);
        } else if (field->setText) {
            // Unlike the JSON-to-model rule, an empty or null value sets the empty text.
            field->setText(*model, Utilities::checkString(dic, std::string_view(k)));
        }
    }
    return model;
}
