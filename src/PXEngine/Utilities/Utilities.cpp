/*
 * Gathers app-wide helpers: filling models from JSON objects, seeding the stored defaults and API
 * prefixes, the device identifier, device and image-size checks, colour and hash helpers, CMS
 * component lookups and day comparisons. The JSON fill path runs fill, then textOfJsonValue, then
 * applyText, and maps an "id" key of any letter case to the model's px_id field. The shared
 * mutable state is the small-image mode, guarded by its own mutex, and the promotion list, loaded
 * once under another mutex. The identifier is looked up first in the message center's cache and
 * then in the defaults.
 */
#include "PXEngine/Utilities/Utilities.h"

#include "Classes/Home/PXCmsInfo.h"
#include "Classes/Main/PXMessageCenter.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDeviceIdentifierStore.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"
#include "platform/foundation/PXSettings.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIScreen.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>

#include <algorithm>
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
    // Matches "id", "ID", "Id" and "iD" exactly; longer keys such as "uid" do not match.
    return key.size() == 2 && (key[0] == 'i' || key[0] == 'I') && (key[1] == 'd' || key[1] == 'D');
}

const QString kEntity = QStringLiteral("&#34;");

void applyText(PXModel &model, const PXModelField &field, const QString &text)
{
    // The entity is replaced in the value read back from the model and then set again, so both
    // writes go through the model's setter. For example, the text say &#34;hi&#34; ends up as say
    // "hi".
    field.setText(model, text);
    // Answers sometimes carry the double quote as an HTML entity; decode that one only. Most
    // texts have no '&' at all, which a character scan tells quicker than a text search.
    if (field.getText && text.contains(QLatin1Char('&')) && text.contains(kEntity)) {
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
    // Each member of the object is handled once, in the order of the JSON object. A key with no
    // registered field, or a field without the needed setter, is skipped.
    for (const auto &member : dic.raw()->get_object()) {
        const std::string_view key(member.key().data(), member.key().size());
        const boost::json::value &value = member.value();
        // Without withArrays, array values fall through to the text path, where textOfJsonValue
        // gives an empty string and the key is skipped.
        if (withArrays && value.is_array()) {
            // Arrays fill a field named exactly like the key (no "id" mapping).
            const PXModelField *field = registry.find(key);
            if (field && field->setArray)
                field->setArray(*model, dic[key]);
            continue;
        }
        // For example, the key "ID" looks up px_id, while the key "name" looks up name.
        const PXModelField *field = registry.find(isIdKey(key) ? std::string_view("px_id") : key);
        if (!field || !field->setText)
            continue;
        QString text = Utilities::textOfJsonValue(value);
        // Empty strings, nulls, arrays and objects never overwrite a field, so its earlier value
        // stays.
        if (text.isEmpty())
            continue;
        applyText(*model, *field, text);
    }
}

NSUserDefaults *utilitiesDefaults()
{
    return NSUserDefaults::standardUserDefaults();
}

void writeDefaults(const QString &clientVersion, const QString &unionId, const QString &userClient)
{
    // The prefixes are refreshed from the stored API_PREFIX on every start; an empty prefix is
    // replaced by the production one.
    Utilities::setupPrefixsWith(utilitiesDefaults()->stringForKey(QStringLiteral("API_PREFIX")));
    const QString stored = utilitiesDefaults()->stringForKey(QStringLiteral("client_version"));
    // The version is stored when none is stored yet, or when the given one is higher.
    // compareVersionStr gives -1 for fewer than three parts, so a short version never replaces a
    // stored one.
    if (stored.isNull() || Utilities::compareVersionStr(clientVersion) >= 1)
        utilitiesDefaults()->setObject(clientVersion, QStringLiteral("client_version"));
    // Union and client are written only when absent, so later calls never replace them.
    if (utilitiesDefaults()->stringForKey(QStringLiteral("client_union")).isNull())
        utilitiesDefaults()->setObject(unionId, QStringLiteral("client_union"));
    if (utilitiesDefaults()->stringForKey(QStringLiteral("user_client")).isNull())
        utilitiesDefaults()->setObject(userClient, QStringLiteral("user_client"));
    utilitiesDefaults()->synchronize();
}

qint64 versionValue(const QStringList &parts)
{
    // The parts weigh 10000, 100 and 1, so "3.4.5" is 30405 and "5.3.3" is 50303. Parts after the
    // third are ignored.
    return pxIntegerValue(parts.at(0)) * 10000 + pxIntegerValue(parts.at(1)) * 100 + pxIntegerValue(parts.at(2));
}

} // namespace

QString Utilities::md5(const QString &text)
{
    // Upper-case hex of the MD5 of the UTF-8 bytes; fileMD5 below returns lower-case hex.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString Utilities::pxUniqueIdentifier()
{
    return pxUniqueIdentifier(nullptr);
}

QString Utilities::pxUniqueIdentifier(bool *replaced)
{
    if (replaced)
        *replaced = false;
    PXMessageCenter *center = PXMessageCenter::sharedCenter();
    // The lookup order is the message center's cached value, then the stored UDID_KEY, then the
    // MD5 of the store's identifier. A newly made value is written to the defaults and then cached
    // in the center.
    QString cached = center->variableUDID();
    if (!cached.isEmpty())
        return cached;
    QString udid = utilitiesDefaults()->stringForKey(QStringLiteral("UDID_KEY"));
    if (udid.isEmpty()) {
        const QString stored = PXDeviceIdentifierStore::identifierForDomain(kDeviceIdDomain, kDeviceIdKey, replaced);
        // When the store yields nothing, nothing is cached, so the next call tries again.
        if (stored.isEmpty())
            return QString(QLatin1String(""));
        udid = md5(stored);
        utilitiesDefaults()->setObject(udid, QStringLiteral("UDID_KEY"));
        utilitiesDefaults()->synchronize();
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
    // Any client other than "ipad" uses the other salt.
    return userClient == QLatin1String("ipad") ? PXSettings::text(QStringLiteral("signature_salt_ipad"))
                                               : PXSettings::text(QStringLiteral("signature_salt_other"));
}

void Utilities::setupPrefixsWith(const QString &apiPrefix)
{
    QString entry = apiPrefix;
    // An empty prefix means production. The production prefix is also written back, so the next
    // start reads it.
    if (entry.isEmpty()) {
        entry = productionApiPrefix();
        utilitiesDefaults()->setObject(entry, QStringLiteral("API_PREFIX"));
    }
    const QString path = NSBundle::mainBundle()->pathForResource(QStringLiteral("All Prefix List"),
                                                                 QStringLiteral("plist"),
                                                                 QStringLiteral("PXEngineBundle.bundle"));
    // Without the bundled list, the per-prefix defaults keep whatever values they already had.
    if (path.isEmpty())
        return;
    const QVariantMap list = PXPropertyList::readFile(path).toMap();
    // The plist maps each prefix to a map of default keys and values. Each non-empty value is
    // stored under its key, and an unknown prefix stores nothing.
    const QVariantMap prefixes = list.value(entry).toMap();
    for (auto it = prefixes.cbegin(); it != prefixes.cend(); ++it) {
        const QString value = it.value().toString();
        if (!value.isEmpty())
            utilitiesDefaults()->setObject(value, it.key());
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
    const QStringList stored = utilitiesDefaults()->stringForKey(QStringLiteral("client_version")).split(QLatin1Char('.'));
    const QStringList given = version.split(QLatin1Char('.'));
    // Fewer than three parts on either side compares as lower (-1), including when no version is
    // stored, since splitting a null string gives one part.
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
        // The texts "YES" and "NO" become "1" and "0", matching how booleans come out.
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
    // Null, arrays and objects give an empty string, which fill treats as absent.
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
    // Anything that is neither a string nor a number gives a null QString, not the empty one that
    // checkString returns.
    if (value.isNumber())
        return value.description();
    return QString();
}

void setObjectSafely(QVariantMap &dict, const QVariant &value, const QString &key)
{
    // An invalid value or a null key leaves the map unchanged; an empty but non-null key is still
    // inserted.
    if (value.isValid() && !key.isNull())
        dict.insert(key, value);
}

// ------------------------------------------------------------ image sizes, devices, pages, dates

namespace {

QMutex g_smallImageMutex;
// The mode is set and read as text, and only the exact text "YES" counts as on.
QString g_smallImageMode = QStringLiteral("NO");

bool smallImageModeOn()
{
    QMutexLocker lock(&g_smallImageMutex);
    return g_smallImageMode == QLatin1String("YES");
}

bool isRetina()
{
    return UIScreen::mainScreen()->scale() > 1;
}

// The current screen mode in pixels.
QSizeF currentModeSize()
{
    const QRectF b = UIScreen::mainScreen()->bounds();
    const double s = UIScreen::mainScreen()->scale();
    return QSizeF(b.width() * s, b.height() * s);
}

// The letters of the three image-size operations that share one table shape.
QString sizeLetter(bool honourSmallMode, const char *padOther, const char *phoneOther)
{
    // The pad branch ignores the small-image mode. On a phone with honourSmallMode set, small mode
    // returns "s" before any screen check. A retina phone otherwise gives "h" or "b" depending on
    // isIphone6OrAfter. Devices that are neither pad nor phone get a null string.
    const UIUserInterfaceIdiom idiom = UIDevice::currentDevice()->userInterfaceIdiom();
    if (idiom == UIUserInterfaceIdiom::Pad)
        return isRetina() ? QStringLiteral("e") : QString::fromLatin1(padOther);
    if (idiom == UIUserInterfaceIdiom::Phone) {
        if (honourSmallMode && smallImageModeOn())
            return QStringLiteral("s");
        if (isRetina())
            return Utilities::isIphone6OrAfter() ? QStringLiteral("h") : QStringLiteral("b");
        return QString::fromLatin1(phoneOther);
    }
    return QString();
}

QMutex g_promotionMutex;

const QVariantMap &promotionList()
{
    static QVariantMap list;
    static bool loaded = false;
    // A missing plist is looked up again on every call until it is found. The caller's
    // g_promotionMutex guards both statics.
    if (!loaded) {
        const QString path = NSBundle::mainBundle()->pathForResource(QStringLiteral("Promotion Type List"),
                                                                     QStringLiteral("plist"),
                                                                     QStringLiteral("PXEngineBundle.bundle"));
        if (!path.isEmpty()) {
            list = PXPropertyList::readFile(path).toMap();
            loaded = true;  // kept for the life of the process once read
        }
    }
    return list;
}

// The hexadecimal value of the text's leading hex digits (0 when none).
unsigned scanHex(QStringView text)
{
    unsigned value = 0;
    for (QChar c : text) {
        // For example, "1F" gives 31 and "G1" gives 0, because the scan stops at the first
        // character that is not a hex digit.
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0)
            break;
        value = value * 16 + unsigned(d);
    }
    return value;
}

bool hasCompoWithId(const PXCmsInfo *info, std::initializer_list<const char *> ids)
{
    // No info, or info with no components, counts as containing the component.
    if (!info || info->compoAry().isEmpty())
        return true;
    for (const PXModelPtr &c : info->compoAry()) {
        if (!c)
            continue;
        const QString componentId = PXCmsInfo::componentIdOf(c.get());
        for (const char *id : ids)
            if (componentId == QLatin1String(id))
                return true;
    }
    return false;
}

QDate localDay(const QDateTime &d)
{
    return d.toLocalTime().date();
}

} // namespace

QString Utilities::chooseImageSize()
{
    return sizeLetter(true, "h", "m");
}

QString Utilities::chooseImageSizeForCMS()
{
    return sizeLetter(true, "b", "l");
}

QString Utilities::chooseImageSizeRegardlessOfSmallImageModel()
{
    return sizeLetter(false, "b", "l");
}

QString Utilities::chooseImageSizeForProductlist()
{
    const UIUserInterfaceIdiom idiom = UIDevice::currentDevice()->userInterfaceIdiom();
    if (idiom == UIUserInterfaceIdiom::Pad)
        return isRetina() ? QStringLiteral("e") : QStringLiteral("b");
    if (idiom == UIUserInterfaceIdiom::Phone) {
        if (isRetina())
            return UIScreen::mainScreen()->bounds().height() > 480 ? QStringLiteral("h") : QStringLiteral("b");
        return QStringLiteral("l");
    }
    return QString();
}

bool Utilities::checkIsIPad()
{
    return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiom::Pad;
}

bool Utilities::checkIsHighScreenPad()
{
    return checkIsIPad() && float(UIScreen::mainScreen()->scale()) > 1.0f;
}

bool Utilities::isIphone()
{
    return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiom::Phone;
}

bool Utilities::isIphone3GSOrBefore()
{
    return UIScreen::mainScreen()->scale() < 2;
}

bool Utilities::isIphone6OrAfter()
{
    return isIphone() && currentModeSize().height() > 1136;
}

bool Utilities::isIphone6P()
{
    return currentModeSize() == QSizeF(1242, 2208);
}

void Utilities::openSmallImageModelue(const QString &mode)
{
    QMutexLocker lock(&g_smallImageMutex);
    g_smallImageMode = mode;
}

QString Utilities::getSmallImageModelue()
{
    QMutexLocker lock(&g_smallImageMutex);
    return g_smallImageMode;
}

QString Utilities::replaceBigImageToSmall(const QString &url)
{
    // The URL changes only when small mode is on, the device is a phone and the connection is
    // Wi-Fi.
    if (!smallImageModeOn())
        return url;
    PXLOG(QStringLiteral("流畅模式"));
    if (!isIphone())
        return url;
    if (PXReachability::shared()->status() != PXReachability::ReachableViaWiFi)
        return url;
    const qsizetype slash = url.lastIndexOf(QLatin1Char('/'));
    const QString last = url.mid(slash + 1);
    // Only the last path segment is searched, and the first marker found becomes "_s.", so
    // ".../p_b.jpg" becomes ".../p_s.jpg". The replace then swaps every occurrence of that
    // segment's text in the URL.
    for (const QString &marker : {QStringLiteral("_m."), QStringLiteral("_b."), QStringLiteral("_l.")}) {
        if (last.contains(marker)) {
            QString small = last;
            small.replace(marker, QStringLiteral("_s."));
            QString out = url;
            return out.replace(last, small);
        }
    }
    return url;
}

QString Utilities::promotionTextForType(const QString &type)
{
    if (type.isNull())
        return QString(QLatin1String(""));
    QMutexLocker lock(&g_promotionMutex);
    const QVariant text = promotionList().value(type);
    // An unknown type gives a null string, while a null type gives an empty one.
    return text.isValid() ? text.toString() : QString();
}

QColor Utilities::colorWithHexString(const QString &color)
{
    QString c = color.trimmed().toUpper();
    // Any input other than six characters, after trimming and an optional leading '#', gives
    // white.
    if (c.size() < 6)
        return QColor(Qt::white);
    if (c.startsWith(QLatin1Char('#')))
        c = c.mid(1);
    if (c.size() != 6)
        return QColor(Qt::white);
    // The factor is about 1/255. For example, "#FF8000" gives the channels 1.0, about 0.502, and
    // 0. A pair that starts with a non-hex character scans as 0, so "GG" gives 0.
    const float factor = 0.003921569f;
    auto channel = [&](int at) { return std::min(1.0f, float(scanHex(QStringView(c).mid(at, 2))) * factor); };
    return QColor::fromRgbF(channel(0), channel(2), channel(4), 1.0f);
}

QString Utilities::getDocument(const QString &name)
{
    // Only the file-name part of `name` is kept, so "a/../b.txt" becomes "b.txt" inside the
    // documents folder.
    return PXPaths::documentsDirectory() + QLatin1Char('/') + QFileInfo(name).fileName();
}

QString Utilities::fileMD5(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives a fixed error text instead of a hash. The hash itself is
    // lower-case hex, unlike md5().
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("ERROR GETTING FILE MD5");
    QCryptographicHash hash(QCryptographicHash::Md5);
    while (!file.atEnd()) {
        const QByteArray piece = file.read(256);
        if (piece.isEmpty())
            break;
        hash.addData(piece);
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString Utilities::getNSDataMd5(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}

QVariantList Utilities::sortArray(const QVariantList &array)
{
    auto valueOf = [](const QVariant &v) -> qint64 {
        // Texts go through pxIntValue and other values through toLongLong; anything that cannot be
        // converted sorts as 0. stable_sort keeps equal values in their input order.
        if (v.typeId() == QMetaType::QString)
            return pxIntValue(v.toString());
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        return ok ? n : 0;
    };
    QVariantList out = array;
    std::stable_sort(out.begin(), out.end(),
                     [&](const QVariant &a, const QVariant &b) { return valueOf(a) < valueOf(b); });
    return out;
}

QString Utilities::gen_cart_id()
{
    const QString stamp = PXClock::now().toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    // Fourteen date-and-time digits followed by a random number from 100 to 999, 17 characters in
    // all.
    return stamp + QString::number(QRandomGenerator::global()->bounded(100, 1000));
}

bool Utilities::isContainBtnCompo(const PXCmsInfo *info)
{
    return hasCompoWithId(info, {"10", "21"});
}

bool Utilities::isContainHtmlCompo(const PXCmsInfo *info)
{
    return hasCompoWithId(info, {"4", "18"});
}

bool Utilities::isContainProductListCompo(const PXCmsInfo *info)
{
    return hasCompoWithId(info, {"12", "22"});
}

int Utilities::indexForCompo(const PXCmsInfo *info, const QString &CompoType)
{
    // 100 means not found, and it is also returned for a null info.
    if (!info)
        return 100;
    const QList<PXModelPtr> &list = info->compoAry();
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i) && PXCmsInfo::componentIdOf(list.at(i).get()) == CompoType)
            return i;
    return 100;
}

bool Utilities::isSameDay(const QDateTime &date1, const QDateTime &date2)
{
    return date1.isValid() && date2.isValid() && localDay(date1) == localDay(date2);
}

QDateTime Utilities::dateFromString(const QString &text, const QString &withFormat)
{
    return PXFunction::dateFromString(text, withFormat);
}

QString Utilities::stringFromDate(const QDateTime &date, const QString &withFormat)
{
    return PXFunction::stringFromDate(date, withFormat);
}

bool Utilities::isYesterDay(const QDateTime &date, const QDateTime &otherDate)
{
    // Compares the local day 86400 seconds before `date` with the local day of otherDate; the time
    // of day of either one does not matter.
    return date.isValid() && otherDate.isValid() && localDay(date.addSecs(-86400)) == localDay(otherDate);
}

bool Utilities::isDayBeforeYesterDay(const QDateTime &date, const QDateTime &otherDate)
{
    return date.isValid() && otherDate.isValid() && localDay(date.addSecs(-172800)) == localDay(otherDate);
}

QString Utilities::getDateStringInCurDateWeek(const QDateTime &date, const QDateTime &otherDate)
{
    if (!date.isValid() || !otherDate.isValid())
        return QString();
    const QDateTime midnight(localDay(date), QTime(0, 0), Qt::LocalTime);
    // For example, for a Wednesday, dayOfWeek 3 gives w = 4, so weekStart is two days back, the
    // Monday at midnight. An otherDate before that gives a null string. Otherwise the name is
    // indexed by dayOfWeek % 7, with Sunday at 0.
    const int w = midnight.date().dayOfWeek() % 7 + 1;  // 1 Sunday ... 7 Saturday
    const QDateTime weekStart = midnight.addSecs(qint64(2 - w) * 86400);
    if (otherDate < weekStart)
        return QString();
    static const char *const names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    return QString::fromUtf8(names[localDay(otherDate).dayOfWeek() % 7]);
}
