#include "PXEngine/Utilities/Utilities.h"

#include "Classes/Main/PXMessageCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDeviceIdentifierStore.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"
#include "platform/foundation/PXSettings.h"

#include <QCryptographicHash>
#include <QStringList>

namespace {

// The domain and key under which the device-identifier store keeps this application's id.
const QString kDeviceIdDomain = QStringLiteral("com.vantrel.pelora.hd");
const QString kDeviceIdKey = QStringLiteral("org.vantrel.macHashSalt");

QString fromUtf8(boost::json::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool isIdKey(std::string_view key)
{
    return key.size() == 2 && (key[0] == 'i' || key[0] == 'I') && (key[1] == 'd' || key[1] == 'D');
}

const QString kEntity = QStringLiteral("&#34;");

void applyText(PXModel &model, const PXModelField &field, const QString &text)
{
    field.setText(model, text);
    // Answers sometimes carry the double quote as an HTML entity; decode that one only.
    if (field.getText && text.contains(kEntity)) {
        QString back = field.getText(model);
        if (back.contains(kEntity)) {
            back.replace(kEntity, QStringLiteral("\""));
            field.setText(model, back);
        }
    }
}

void fill(PXModel *model, const PXJson &dic, bool withArrays)
{
    if (!model || !dic.isObject())
        return;
    const PXModelFieldRegistry &registry = model->fieldRegistry();
    for (const auto &member : dic.raw()->get_object()) {
        const std::string_view key(member.key().data(), member.key().size());
        const boost::json::value &value = member.value();
        if (withArrays && value.is_array()) {
            // Arrays fill a field named exactly like the key (no "id" mapping).
            const PXModelField *field = registry.find(key);
            if (field && field->setArray)
                field->setArray(*model, dic[key]);
            continue;
        }
        const PXModelField *field = registry.find(isIdKey(key) ? std::string_view("px_id") : key);
        if (!field || !field->setText)
            continue;
        QString text = Utilities::textOfJsonValue(value);
        if (text.isEmpty())
            continue;
        applyText(*model, *field, text);
    }
}

NSUserDefaults *defaults()
{
    return NSUserDefaults::standardUserDefaults();
}

void writeDefaults(const QString &clientVersion, const QString &unionId, const QString &userClient)
{
    Utilities::setupPrefixsWith(defaults()->stringForKey(QStringLiteral("API_PREFIX")));
    const QString stored = defaults()->stringForKey(QStringLiteral("client_version"));
    if (stored.isNull() || Utilities::compareVersionStr(clientVersion) >= 1)
        defaults()->setObject(clientVersion, QStringLiteral("client_version"));
    if (defaults()->stringForKey(QStringLiteral("client_union")).isNull())
        defaults()->setObject(unionId, QStringLiteral("client_union"));
    if (defaults()->stringForKey(QStringLiteral("user_client")).isNull())
        defaults()->setObject(userClient, QStringLiteral("user_client"));
    defaults()->synchronize();
}

qint64 versionValue(const QStringList &parts)
{
    return pxIntegerValue(parts.at(0)) * 10000 + pxIntegerValue(parts.at(1)) * 100 + pxIntegerValue(parts.at(2));
}

} // namespace

QString Utilities::md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString Utilities::pxUniqueIdentifier()
{
    PXMessageCenter *center = PXMessageCenter::sharedCenter();
    QString cached = center->variableUDID();
    if (!cached.isEmpty())
        return cached;
    QString udid = defaults()->stringForKey(QStringLiteral("UDID_KEY"));
    if (udid.isEmpty()) {
        const QString stored = PXDeviceIdentifierStore::identifierForDomain(kDeviceIdDomain, kDeviceIdKey);
        if (stored.isEmpty())
            return QString(QLatin1String(""));
        udid = md5(stored);
        defaults()->setObject(udid, QStringLiteral("UDID_KEY"));
        defaults()->synchronize();
    }
    center->setVariableUDID(udid);
    return udid;
}

QString Utilities::productionApiPrefix()
{
    return PXSettings::text(QStringLiteral("api_prefix_production"));
}

QString Utilities::signatureSalt(const QString &userClient)
{
    return userClient == QLatin1String("ipad") ? PXSettings::text(QStringLiteral("signature_salt_ipad"))
                                               : PXSettings::text(QStringLiteral("signature_salt_other"));
}

void Utilities::setupPrefixsWith(const QString &apiPrefix)
{
    QString entry = apiPrefix;
    if (entry.isEmpty()) {
        entry = productionApiPrefix();
        defaults()->setObject(entry, QStringLiteral("API_PREFIX"));
    }
    const QString path = NSBundle::mainBundle()->pathForResource(QStringLiteral("All Prefix List"),
                                                                 QStringLiteral("plist"),
                                                                 QStringLiteral("PXEngineBundle.bundle"));
    if (path.isEmpty())
        return;
    const QVariantMap list = PXPropertyList::readFile(path).toMap();
    const QVariantMap prefixes = list.value(entry).toMap();
    for (auto it = prefixes.cbegin(); it != prefixes.cend(); ++it) {
        const QString value = it.value().toString();
        if (!value.isEmpty())
            defaults()->setObject(value, it.key());
    }
}

void Utilities::initializationForiPad()
{
    writeDefaults(QStringLiteral("3.4.5"), QStringLiteral("P-299880m"), QStringLiteral("ipad"));
}

void Utilities::initializationForiPhone()
{
    writeDefaults(QStringLiteral("5.3.3"), QStringLiteral("537-50"), QStringLiteral("iphone"));
}

int Utilities::compareVersionStr(const QString &version)
{
    const QStringList stored = defaults()->stringForKey(QStringLiteral("client_version")).split(QLatin1Char('.'));
    const QStringList given = version.split(QLatin1Char('.'));
    if (stored.size() < 3 || given.size() < 3)
        return -1;
    const qint64 a = versionValue(given);
    const qint64 b = versionValue(stored);
    return a > b ? 1 : (a == b ? 0 : -1);
}

QString Utilities::textOfJsonValue(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::string: {
        const boost::json::string &s = value.get_string();
        if (s == "YES")
            return QStringLiteral("1");
        if (s == "NO")
            return QStringLiteral("0");
        return fromUtf8(s);
    }
    case boost::json::kind::int64:
        return pxNumberText(qint64(value.get_int64()));
    case boost::json::kind::uint64:
        return pxNumberText(quint64(value.get_uint64()));
    case boost::json::kind::double_:
        return pxNumberText(value.get_double());
    case boost::json::kind::bool_:
        return value.get_bool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QString(QLatin1String(""));
    }
}

void Utilities::setValueForModel(PXModel *model, const PXJson &dic)
{
    fill(model, dic, false);
}

void Utilities::setValueForModelForArray(PXModel *model, const PXJson &dic)
{
    fill(model, dic, true);
}

QString Utilities::checkString(const PXJson &dic, std::string_view key)
{
    const PXJson value = dic[key];
    if (!value)
        return QString(QLatin1String(""));
    return textOfJsonValue(*value.raw());
}

PXJson Utilities::checkString(const PXJson &value)
{
    if (value.isNil())
        return PXJson::fromString(QString(QLatin1String("")));
    return value;
}

bool Utilities::checkDictionary(const PXJson &object)
{
    return object.isObject();
}

bool Utilities::checkDictionary(const PXJson &dic, std::string_view key)
{
    return dic[key].isObject();
}

bool Utilities::checkArray(const PXJson &dic, std::string_view key)
{
    return dic[key].isArray();
}

bool Utilities::checkArray(const PXJson &object)
{
    return object.isArray();
}

bool Utilities::checkStr(const PXJson &dic, std::string_view key)
{
    const PXJson value = dic[key];
    return value && !value.isArray() && !value.isObject();
}

PXJson Utilities::valueFromJsonValue(const PXJson &value)
{
    return value.isNil() ? PXJson() : value;
}

QString Utilities::stringFromJsonValue(const PXJson &value)
{
    if (value.isString())
        return value.toString();
    if (value.isNumber())
        return value.description();
    return QString();
}

void setObjectSafely(QVariantMap &dict, const QVariant &value, const QString &key)
{
    if (value.isValid() && !key.isNull())
        dict.insert(key, value);
}
