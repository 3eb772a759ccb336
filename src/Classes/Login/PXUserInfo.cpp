/*
 * Holds PXUserInfo's record in one locked State value: an optional text per Field, the h5 status
 * and the local-avatar flag. The record is mapped to and from an XML property list. kUserInfoKeys
 * gives each field's file key, or nullptr for a field kept only in memory. sharedUserInfo builds
 * the instance with defaults, then loadUserInfo migrates the older files and applies the state
 * file. Setters change memory only; saveUserInfo writes the file, and the clearing, sign-out,
 * migration, avatar and profile-merge methods call it themselves. Remembered credentials go to the
 * keychain item, not the file.
 */
#include "Classes/Login/PXUserInfo.h"

#include "Common/StoredFiles/PXStoredFile.h"
#include "PXEngine/Common/CHKeyChain.h"
#include "PXEngine/OldService/PXUserService/PXMypeloraInfo.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <QBuffer>
#include <QFile>
#include <QVariantList>
#include <QVariantMap>

namespace {

// The state file's key of each field (none: kept in memory only).
constexpr std::array<const char *, PXUserInfo::FieldCount> kUserInfoKeys = {
    "LOGIN_STATE", "CUST_ID", "NICK_NAME", "VIP_TYPE", "EMAIL", "PHONE", "MPX_CODE", "CUST_IMAGE",
    "TOKEN_ID", "LOGIN_TYPE", "changed_points", "UMTRACE_SWITCH", "VOICE_SEARCH_SWITCH",
    "VERIFY_PAYPASSWORD_SWITCH", "THIRD_FACE_URL_STRING", "FACE_URL", "GENDER", "FIVE_ADDRESS_OPEN",
    nullptr};
// When hasUploadHead is set, the key is written as "1". On load, the key's presence alone sets the
// flag, whatever its value.
const QString kUserLocalHeadKey = QStringLiteral("UserLocalHead");
// The octal mode 0600 gives read and write to the file's owner only.
constexpr int kUserInfoFileMode = 0600;
// The placeholder nickname a chat-service sign-in produces; never taken from a profile.
const QString kPlaceholderNickSuffix = QStringLiteral("weixin_user.com");

QString userInfoOldPath()
{
    return PXPaths::documentsDirectory() + QStringLiteral("/userInfo.plist");
}

QString userInfoCityIdPath()
{
    return PXPaths::cachesPath() + QStringLiteral("/CityId.plist");
}

// A property-list value as text: strings as they are, numbers in decimal, absent as no value.
std::optional<QString> userInfoText(const QVariantMap &dict, const QString &key)
{
    // An absent key returns nullopt, so the caller leaves that field unchanged. A present value
    // goes through toString, so the number 12 becomes "12".
    const auto it = dict.constFind(key);
    if (it == dict.constEnd())
        return std::nullopt;
    return it->toString();
}

// The user name and password are kept together in the single credentials item.
void userInfoRemember(const QString &userName, const QString &password)
{
    CHKeyChain::save(kUserCredentialsItem, QVariantMap{{kUserCredentialsUsername, userName},
                                                       {kUserCredentialsPassword, password}});
}

}  // namespace

// Every field starts as "", except that the sign-in flag, customer id and sign-in kind start as
// "0". Three fields start with no value and stay out of the file until they are set.
PXUserInfo::PXUserInfo()
{
    m_state.update([](State &state) {
        const QString empty = QStringLiteral("");
        for (int f = 0; f < FieldCount; ++f)
            state.text[f] = empty;
        state.text[LoginState] = QStringLiteral("0");
        state.text[CustId] = QStringLiteral("0");
        state.text[LoginType] = QStringLiteral("0");
        state.text[ChangedPoints].reset();
        state.text[FaceUrl].reset();
        state.text[FiveAddressOpen].reset();
    });
}

// call_once runs the creation and the first load exactly once, even when several threads race for
// it, so every caller gets an instance that is already loaded. The instance is never deleted.
PXUserInfo *PXUserInfo::sharedUserInfo()
{
    static PXUserInfo *instance = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        instance = new PXUserInfo;
        instance->loadUserInfo();
    });
    return instance;
}

QString PXUserInfo::stateFilePath()
{
    return PXPaths::documentsDirectory() + QStringLiteral("/PXUserInfo.plist");
}

QString PXUserInfo::localHeadPath()
{
    return PXPaths::cachesDirectory() + QStringLiteral("/localuserhead");
}

// ---- fields ----

QString PXUserInfo::text(Field field) const
{
    // A field without a value reads as a null QString, which stays distinct from a stored "".
    return m_state.update([field](State &state) { return state.text[field] ? *state.text[field] : QString(); });
}

void PXUserInfo::setText(Field field, const QString &value)
{
    // A null QString removes the value, so the field is then left out of the file. An empty but
    // non-null "" is kept and written.
    m_state.update([field, &value](State &state) {
        if (value.isNull())
            state.text[field].reset();
        else
            state.text[field] = value;
    });
}

quint64 PXUserInfo::h5LoginStatus() const
{
    return m_state.update([](State &state) { return state.h5LoginStatus; });
}

void PXUserInfo::setH5LoginStatus(quint64 status)
{
    m_state.update([status](State &state) { state.h5LoginStatus = status; });
}

bool PXUserInfo::hasUploadHead() const
{
    return m_state.update([](State &state) { return state.hasUploadHead; });
}

void PXUserInfo::setHasUploadHead(bool value)
{
    m_state.update([value](State &state) { state.hasUploadHead = value; });
}

QString PXUserInfo::requestToken() const
{
    return m_state.update([](State &state) {
        const auto &token = state.text[TokenId];
        // Both the switch and the token are read under one lock. For example, status 2, or status
        // 1 with an empty token, yields a null QString.
        return state.h5LoginStatus != 1 || !token || token->isEmpty() ? QString() : *token;
    });
}

PXUserInfo::State PXUserInfo::snapshot() const
{
    // Copies the whole State under the lock, so fields read together come from the same moment.
    return m_state.get();
}

bool PXUserInfo::isUserLogin() const
{
    // The text's boolean reading: a leading sign and digits, non-zero is true; "Y"/"y"/"T"/"t"
    // too.
    const QString state = loginState().trimmed();
    if (state.isEmpty())
        return false;
    // Examples: "yes" is true at the Y, " 1" is true after trimming, "007" is true at the 7, and
    // "-0", "0x1" and "abc" are false because no non-zero digit appears before the first
    // non-digit.
    const QChar c = state.at(0).toUpper();
    if (c == QLatin1Char('Y') || c == QLatin1Char('T'))
        return true;
    qsizetype i = (c == QLatin1Char('-') || c == QLatin1Char('+')) ? 1 : 0;
    for (; i < state.size() && state.at(i).isDigit(); ++i) {
        if (state.at(i) != QLatin1Char('0'))
            return true;
    }
    return false;
}

// ---- the state file ----

void PXUserInfo::saveUserInfo()
{
    // Works from a copy, so the file write happens outside the lock.
    const State state = snapshot();
    QVariantMap dict;
    for (int f = 0; f < FieldCount; ++f) {
        // Fields kept only in memory (a nullptr key) and fields without a value are left out.
        if (kUserInfoKeys[f] && state.text[f])
            dict.insert(QString::fromLatin1(kUserInfoKeys[f]), *state.text[f]);
    }
    if (state.hasUploadHead)
        dict.insert(kUserLocalHeadKey, QStringLiteral("1"));
    PXPropertyList::writeFile(stateFilePath(), dict, PXPropertyList::Format::Xml, nullptr, kUserInfoFileMode);
}

void PXUserInfo::clearUserInfo()
{
    m_state.update([](State &state) {
        // The server switches, the five-address flag, the refresh image and the h5 status are left
        // as they are. FaceUrl and ChangedPoints become "" rather than no value, so they are now
        // written to the file.
        state.text[LoginState] = QStringLiteral("0");
        state.text[CustId] = QStringLiteral("0");
        for (Field f : {NickName, VipType, Email, Phone, MpxCode, CustImage, TokenId, LoginType, ThirdFaceURLString,
                        Gender, FaceUrl, ChangedPoints})
            state.text[f] = QStringLiteral("");
        state.hasUploadHead = false;
    });
    saveUserInfo();
}

void PXUserInfo::signOutUserInfo()
{
    // The preference is read before the lock is taken, and the lock is not held while the keychain
    // is touched.
    const bool keepName = NSUserDefaults::standardUserDefaults()->boolForKey(QStringLiteral("is auto login"));
    m_state.update([keepName](State &state) {
        state.text[LoginState] = QStringLiteral("0");
        state.text[CustId] = QStringLiteral("0");
        state.text[TokenId] = QStringLiteral("");
        if (!keepName)
            state.text[LoginType] = QStringLiteral("0");
    });
    if (keepName) {
        // A shopper who also holds a web sign-in (h5 status not 0) keeps the remembered
        // credentials in the keychain, so the next start signs in by itself; otherwise only the
        // name stays for the sign-in form.
        const QVariantMap remembered = CHKeyChain::load(kUserCredentialsItem).toMap();
        // If no credentials item was stored, nothing is written back.
        if (!remembered.isEmpty() && h5LoginStatus() == 0)
            userInfoRemember(remembered.value(kUserCredentialsUsername).toString(), QStringLiteral(""));
    } else {
        CHKeyChain::deleteItem(kUserCredentialsItem);
    }
    saveUserInfo();
}

void PXUserInfo::loadUserInfo()
{
    // The migration saves the state in the new format first, so applyStateFile then reads back
    // what the migration produced. The city-id move is independent of both.
    migrateOldUserInfo();
    applyStateFile();
    migrateOldCityId();
}

void PXUserInfo::applyStateFile()
{
    // A state file that cannot be read is replaced by an empty one at once: signed out.
    const std::optional<QVariant> root = pxReadStoredPropertyList(stateFilePath(), QMetaType::QVariantMap);
    // Without a readable root, every field keeps the value it already had, which at first start is
    // the constructor's default.
    if (!root)
        return;
    const QVariantMap dict = root->toMap();
    m_state.update([&dict](State &state) {
        for (int f = 0; f < FieldCount; ++f) {
            if (!kUserInfoKeys[f])
                continue;
            if (auto value = userInfoText(dict, QString::fromLatin1(kUserInfoKeys[f])))
                state.text[f] = *value;
        }
        if (dict.contains(kUserLocalHeadKey))
            state.hasUploadHead = true;
    });
}

// The older version kept the state in "userInfo.plist", as an array or as a dictionary, with
// the password beside it. The password moves into the secret store and the file goes.
void PXUserInfo::migrateOldUserInfo()
{
    const QString path = userInfoOldPath();
    if (!QFile::exists(path))
        return;
    const QVariant root = PXPropertyList::readFile(path);
    // In the array form, entry 0 is ignored and entries 1 to 7 fill the seven fields in order. A
    // missing entry clears its field: a 5-entry list fills LoginState through VipType from entries
    // 1 to 4 and clears Email, Phone and MpxCode.
    if (root.typeId() == QMetaType::QVariantList) {
        const QVariantList list = root.toList();
        const auto entry = [&](int i) { return i < list.size() ? list.at(i).toString() : QString(); };
        const Field fields[] = {LoginState, CustId, NickName, VipType, Email, Phone, MpxCode};
        for (int i = 0; i < 7; ++i)
            setText(fields[i], entry(i + 1));
        // The name (entry 10) and the password (entry 9) are moved only when the list has at least
        // 11 entries.
        if (list.size() > 10)
            userInfoRemember(entry(10), entry(9));
    } else if (root.typeId() == QMetaType::QVariantMap) {
        const QVariantMap dict = root.toMap();
        // An absent or non-numeric "loginOrNot" becomes "0".
        setLoginState(QString::number(dict.value(QStringLiteral("loginOrNot")).toLongLong()));
        const std::pair<Field, const char *> keys[] = {
            {CustId, "custid"}, {NickName, "nickname"}, {VipType, "viptype"}, {Email, "email"},
            {Phone, "phone"},   {MpxCode, "mpx_code"},  {TokenId, "token_id"}, {CustImage, "cust_img"}};
        for (const auto &[field, key] : keys)
            setText(field, userInfoText(dict, QString::fromLatin1(key)).value_or(QString()));
        // If the old "password" is absent, an empty password is stored with the account.
        if (dict.contains(QStringLiteral("account")))
            userInfoRemember(dict.value(QStringLiteral("account")).toString(),
                             dict.value(QStringLiteral("password")).toString());
    } else {
        return;   // neither form: left where it is
    }
    // The old file is deleted only after one of the two known forms was read; the state is then
    // written in the new file.
    QFile::remove(path);
    saveUserInfo();
}

void PXUserInfo::migrateOldCityId()
{
    const QString path = userInfoCityIdPath();
    if (!QFile::exists(path))
        return;
    // Only the first entry's area and city id move into the defaults. The file is deleted even
    // when its list is empty or unreadable.
    const QVariantList list = PXPropertyList::readFile(path).toList();
    if (!list.isEmpty()) {
        const QVariantMap first = list.first().toMap();
        NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
        defaults->setObject(first.value(QStringLiteral("area")), QStringLiteral("product_saved_send_time_send_area"));
        defaults->setObject(first.value(QStringLiteral("city_ID")), QStringLiteral("product_saved_send_time_city_id"));
        defaults->synchronize();
    }
    QFile::remove(path);
}

// ---- avatar and profile ----

QString PXUserInfo::getHeadImgUrlStr() const
{
    // Order of preference: the local picture, then the outside service's URL, then the profile's
    // URL. An empty string counts as not set.
    const State state = snapshot();
    if (state.hasUploadHead)
        return localHeadPath();
    if (state.text[ThirdFaceURLString] && !state.text[ThirdFaceURLString]->isEmpty())
        return *state.text[ThirdFaceURLString];
    if (state.text[FaceUrl] && !state.text[FaceUrl]->isEmpty())
        return *state.text[FaceUrl];
    return QStringLiteral("");
}

void PXUserInfo::saveLocalUserHeadWithImg(const QImage &image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The avatar is encoded at quality 100 and written in one atomic step. The flag is then set
    // and saved on the shared instance, because this method is static.
    image.save(&buffer, "JPEG", 100);
    pxWriteFileAtomically(localHeadPath(), jpeg);
    PXUserInfo *user = sharedUserInfo();
    user->setHasUploadHead(true);
    user->saveUserInfo();
}

void PXUserInfo::updateDataWithUserInfo(const PXMypeloraInfo &info)
{
    bool changed = false;
    // Empty or unchanged values are ignored, so an empty field in the answer never erases a stored
    // one.
    const auto take = [&](Field field, const QString &value) {
        if (value.isEmpty() || value == text(field))
            return false;
        setText(field, value);
        changed = true;
        return true;
    };
    // A new profile avatar URL clears the local-picture flag, so getHeadImgUrlStr falls through to
    // the URLs again.
    if (take(FaceUrl, info.face_url()))
        setHasUploadHead(false);
    // A nickname ending in the placeholder suffix is skipped and the stored one kept.
    if (!info.nickname().endsWith(kPlaceholderNickSuffix))
        take(NickName, info.nickname());
    take(Gender, info.gender());
    take(VipType, info.viptype());

    const QString points = info.changed_points();
    // A null points value clears the field to "" and always saves. A value that differs, such as
    // "120" against a stored "100", is stored and saved. Otherwise the file is saved only if one
    // of the fields above changed.
    if (points.isNull()) {
        setChanged_points(QStringLiteral(""));
        saveUserInfo();
    } else if (points != changed_points()) {
        setChanged_points(points);
        saveUserInfo();
    } else if (changed) {
        saveUserInfo();
    }
}
