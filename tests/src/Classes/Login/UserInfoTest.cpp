// The signed-in state file, its migrations, the remembered credentials and the avatar source.

#include "Classes/Login/PXUserInfo.h"
#include "PXEngine/Common/CHKeyChain.h"
#include "PXEngine/OldService/PXUserService/PXMypeloraInfo.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"
#include "support/PXTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

class UserInfoTest : public PXTestCase
{
protected:
    // Reads the state plist at the state file path as a map; an absent file gives an empty map.
    static QVariantMap stateFile() { return PXPropertyList::readFile(PXUserInfo::stateFilePath()).toMap(); }
    static QVariantMap remembered() { return CHKeyChain::load(kUserCredentialsItem).toMap(); }
    static void writeOld(const QString &path, const QVariant &value) { ASSERT_TRUE(PXPropertyList::writeFile(path, value)); }
    // The old state file's location, under the documents directory.
    static QString oldUserInfoPath() { return PXPaths::documentsDirectory() + QStringLiteral("/userInfo.plist"); }
};

}  // namespace

TEST_F(UserInfoTest, FirstSaveWritesDefaultsButNoValuelessFieldsAt0600)
{
    PXUserInfo user;
    // A new record starts signed out with "0" for state, customer and type. Its nickname is empty
    // but not null, while changed_points is null.
    EXPECT_EQ(user.loginState(), QStringLiteral("0"));
    EXPECT_EQ(user.custId(), QStringLiteral("0"));
    EXPECT_EQ(user.loginType(), QStringLiteral("0"));
    EXPECT_FALSE(user.nickName().isNull());
    EXPECT_TRUE(user.changed_points().isNull());
    EXPECT_FALSE(user.isUserLogin());
    user.saveUserInfo();

    const QVariantMap file = stateFile();
    const QStringList expected = {"CUST_ID", "CUST_IMAGE", "EMAIL", "GENDER", "LOGIN_STATE", "LOGIN_TYPE",
                                  "MPX_CODE", "NICK_NAME", "PHONE", "THIRD_FACE_URL_STRING", "TOKEN_ID",
                                  "UMTRACE_SWITCH", "VERIFY_PAYPASSWORD_SWITCH", "VIP_TYPE", "VOICE_SEARCH_SWITCH"};
    // QVariantMap::keys comes back sorted, so the list is alphabetical. changed_points, which is
    // null, is not written.
    EXPECT_EQ(file.keys(), expected);
    // Means 0600: owner read and write only. Qt reports the User flags as well when the current
    // user owns the file.
    EXPECT_EQ(QFileInfo(PXUserInfo::stateFilePath()).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(UserInfoTest, SaveLoadAndClearTable)
{
    // Signed in with an answer that lacked the e-mail: the token and every valued field go out.
    PXUserInfo user;
    user.setLoginState(QStringLiteral("1"));
    user.setCustId(QStringLiteral("10001"));
    user.setTokenId(QStringLiteral("tok"));
    // An empty e-mail is left out of the file rather than written as an empty value.
    user.setEmail(QString());
    user.setVoiceSearchSwitch(QStringLiteral("1"));
    user.setH5LoginStatus(1);
    user.setHasUploadHead(true);
    user.saveUserInfo();
    QVariantMap file = stateFile();
    EXPECT_EQ(file.value("TOKEN_ID"), QStringLiteral("tok"));
    EXPECT_FALSE(file.contains("EMAIL"));
    // hasUploadHead is stored as UserLocalHead "1".
    EXPECT_EQ(file.value("UserLocalHead"), QStringLiteral("1"));

    // A fresh record loads it; a key the file lacks keeps the value in memory; the switch of
    // the configuration answer is never stored.
    PXUserInfo later;
    // Set before loading: because the file has no EMAIL key, this value survives the load.
    later.setEmail(QStringLiteral("kept@x"));
    later.loadUserInfo();
    EXPECT_TRUE(later.isUserLogin());
    EXPECT_EQ(later.custId(), QStringLiteral("10001"));
    EXPECT_EQ(later.email(), QStringLiteral("kept@x"));
    EXPECT_TRUE(later.hasUploadHead());
    // The web sign-in status saved as 1 is not restored; it reads 0 after loading.
    EXPECT_EQ(later.h5LoginStatus(), 0u);

    // Clearing writes signed-out values: empty type, e-mail and token, CUST_ID "0". It keeps the
    // voice search switch and drops UserLocalHead.
    later.clearUserInfo();
    file = stateFile();
    EXPECT_EQ(file.value("LOGIN_STATE"), QStringLiteral("0"));
    EXPECT_EQ(file.value("CUST_ID"), QStringLiteral("0"));
    EXPECT_EQ(file.value("LOGIN_TYPE"), QStringLiteral(""));
    EXPECT_EQ(file.value("EMAIL"), QStringLiteral(""));
    EXPECT_EQ(file.value("TOKEN_ID"), QStringLiteral(""));
    EXPECT_EQ(file.value("VOICE_SEARCH_SWITCH"), QStringLiteral("1"));
    EXPECT_FALSE(file.contains("UserLocalHead"));
}

TEST_F(UserInfoTest, OlderVersionFilesAreMigratedOnce)
{
    // In the array form, the eleven items give login state (2nd), customer (3rd), nick (4th),
    // password (10th) and account (11th), as the expected values show. That form carries no token.
    struct Case {
        const char *name;
        QVariant old;
        QString login, cust, nick, token, user, password;
        bool gone;
    } cases[] = {
        {"array form", QVariantList{"x", "1", "77", "nick", "2", "e@x", "138", "MPX", "", "pw+1", "old user"}, "1", "77",
         "nick", "", "old user", "pw+1", true},
        {"dictionary form",
         QVariantMap{{"loginOrNot", 1}, {"custid", "88"}, {"nickname", "dn"}, {"token_id", "t8"}, {"account", "acc"},
                     {"password", "secret"}},
         "1", "88", "dn", "t8", "acc", "secret", true},
        {"neither form", QVariant(QStringLiteral("junk")), "0", "0", "", "", "", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no credentials and no state file, so the values can only come from
        // the old file.
        CHKeyChain::deleteItem(kUserCredentialsItem);
        QFile::remove(PXUserInfo::stateFilePath());
        writeOld(oldUserInfoPath(), c.old);
        PXUserInfo user;
        user.loadUserInfo();
        EXPECT_EQ(user.loginState(), c.login);
        EXPECT_EQ(user.custId(), c.cust);
        EXPECT_EQ(user.nickName(), c.nick);
        EXPECT_EQ(user.tokenId(), c.token);
        EXPECT_EQ(remembered().value(kUserCredentialsUsername).toString(), c.user);
        EXPECT_EQ(remembered().value(kUserCredentialsPassword).toString(), c.password);
        // A migrated old file is removed. An unreadable one is left where it is, and nothing is
        // taken from it.
        EXPECT_EQ(QFile::exists(oldUserInfoPath()), !c.gone);
        // The password never reaches the state file.
        if (c.gone) {
            // Searches the state file's XML text for the password.
            EXPECT_FALSE(QString::fromUtf8(PXPropertyList::toXml(stateFile())).contains(c.password));
        }
        // Also removes the unreadable file the third case leaves behind.
        QFile::remove(oldUserInfoPath());
    }
}

TEST_F(UserInfoTest, CityFileMovesIntoPreferencesAndGoes)
{
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const QString path = PXPaths::cachesDirectory() + QStringLiteral("/CityId.plist");
    // An empty list: the file is still removed, and no city id is written.
    writeOld(path, QVariantList{});
    PXUserInfo().loadUserInfo();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(defaults->objectForKey(QStringLiteral("product_saved_send_time_city_id")).isNull());

    // One entry: its area and city_ID go into two preference keys, and then the file is removed.
    writeOld(path, QVariantList{QVariantMap{{"area", "北京朝阳"}, {"city_ID", "110105"}}});
    PXUserInfo().loadUserInfo();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(defaults->stringForKey(QStringLiteral("product_saved_send_time_send_area")), QStringLiteral("北京朝阳"));
    EXPECT_EQ(defaults->stringForKey(QStringLiteral("product_saved_send_time_city_id")), QStringLiteral("110105"));
}

TEST_F(UserInfoTest, AvatarSourceOrder)
{
    struct Case {
        const char *name;
        bool local;
        QString third, face, expected;
    } cases[] = {
        {"local picture wins", true, "http://t/a.png", "http://f/b.png", PXUserInfo::localHeadPath()},
        {"outside service next", false, "http://t/a.png", "http://f/b.png", "http://t/a.png"},
        {"profile last", false, "", "http://f/b.png", "http://f/b.png"},
        {"nothing", false, "", QString(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PXUserInfo user;
        user.setHasUploadHead(c.local);
        user.setThirdFaceURLString(c.third);
        user.setFace_url(c.face);
        // The order is: the local picture path when hasUploadHead is set, then the outside-service
        // URL if it is not empty, then the profile face URL.
        EXPECT_EQ(user.getHeadImgUrlStr(), c.expected);
        // The result is never null, even when the face URL is a null QString: the "nothing" case
        // gives "".
        EXPECT_FALSE(user.getHeadImgUrlStr().isNull());
    }
}

TEST_F(UserInfoTest, ProfileMergeTakesNewValuesOnly)
{
    PXUserInfo user;
    user.setNickName(QStringLiteral("old"));
    user.setHasUploadHead(true);
    PXMypeloraInfo info;
    // A nickname of this form is not taken, and the old nickname stays.
    info.setNickname(QStringLiteral("abc@weixin_user.com"));
    info.setFace_url(QStringLiteral("http://f/new.png"));
    info.setGender(QStringLiteral("1"));
    user.updateDataWithUserInfo(info);
    EXPECT_EQ(user.nickName(), QStringLiteral("old"));
    EXPECT_EQ(user.face_url(), QStringLiteral("http://f/new.png"));
    // A new face URL clears hasUploadHead, so the profile picture is shown instead of the local
    // one.
    EXPECT_FALSE(user.hasUploadHead());
    EXPECT_EQ(user.gender(), QStringLiteral("1"));
    EXPECT_EQ(user.changed_points(), QStringLiteral(""));   // the answer had no points
    // The merge also saves, so the new face URL reaches the state file.
    EXPECT_EQ(stateFile().value("FACE_URL"), QStringLiteral("http://f/new.png"));
}

TEST_F(UserInfoTest, SignOutNeverLeavesTheTokenAndKeepsCredentialsOnlyForAutoSignIn)
{
    struct Case {
        const char *name;
        bool autoLogin;
        quint64 h5Status;
        bool itemKept;        // the keychain item still exists
        const char *password; // its password afterwards
        const char *loginType;
    };
    const Case cases[] = {
        {"no auto sign-in", false, 1, false, "", "0"},
        {"auto sign-in, no web sign-in", true, 0, true, "", "1"},
        {"auto sign-in with a web sign-in", true, 1, true, "abc123", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the flag and the stored credentials afresh, so no case depends on the one
        // before it.
        NSUserDefaults::standardUserDefaults()->setBool(c.autoLogin, QStringLiteral("is auto login"));
        CHKeyChain::save(kUserCredentialsItem, QVariantMap{{kUserCredentialsUsername, "13800138000"},
                                                           {kUserCredentialsPassword, "abc123"}});
        PXUserInfo user;
        user.setLoginState(QStringLiteral("1"));
        user.setTokenId(QStringLiteral("tok"));
        user.setLoginType(QStringLiteral("1"));
        user.setH5LoginStatus(c.h5Status);
        // In every case the token and signed-in state are cleared in the file. With auto sign-in
        // off, the credentials item is deleted and the type goes back to "0". With it on, the item
        // stays with the account, but the password is kept only when the web sign-in status is 1.
        user.signOutUserInfo();
        EXPECT_EQ(stateFile().value("TOKEN_ID"), QStringLiteral(""));
        EXPECT_EQ(stateFile().value("LOGIN_STATE"), QStringLiteral("0"));
        EXPECT_EQ(user.loginType(), QLatin1String(c.loginType));
        EXPECT_EQ(!remembered().isEmpty(), c.itemKept);
        if (c.itemKept) {
            EXPECT_EQ(remembered().value(kUserCredentialsUsername).toString(), QStringLiteral("13800138000"));
            EXPECT_EQ(remembered().value(kUserCredentialsPassword).toString(), QLatin1String(c.password));
        }
    }
}

TEST_F(UserInfoTest, KeychainRoundTripAndLocalAvatar)
{
    // A missing item loads as an invalid variant. A second save overwrites the first, and deleting
    // makes the item invalid again.
    EXPECT_FALSE(CHKeyChain::load(QStringLiteral("k")).isValid());
    EXPECT_TRUE(CHKeyChain::save(QStringLiteral("k"), QVariantMap{{"a", "1"}}));
    EXPECT_TRUE(CHKeyChain::save(QStringLiteral("k"), QVariantMap{{"a", "2"}}));
    EXPECT_EQ(CHKeyChain::load(QStringLiteral("k")).toMap().value("a"), QStringLiteral("2"));
    CHKeyChain::deleteItem(QStringLiteral("k"));
    EXPECT_FALSE(CHKeyChain::load(QStringLiteral("k")).isValid());
    // The query uses the item key as both the service and the account.
    const QVariantMap query = CHKeyChain::getKeychainQuery(QStringLiteral("k"));
    EXPECT_EQ(query.value("service"), QStringLiteral("k"));
    EXPECT_EQ(query.value("account"), QStringLiteral("k"));

    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Saving the picture sets the shared user's flag, writes a JPEG at localHeadPath and stores
    // UserLocalHead "1" in the state file.
    PXUserInfo::saveLocalUserHeadWithImg(red);
    EXPECT_TRUE(PXUserInfo::sharedUserInfo()->hasUploadHead());
    EXPECT_EQ(QImage(PXUserInfo::localHeadPath(), "JPEG").size(), QSize(8, 8));
    EXPECT_EQ(stateFile().value("UserLocalHead"), QStringLiteral("1"));
    // Resets the shared user's flag, so later tests start without a local picture.
    PXUserInfo::sharedUserInfo()->setHasUploadHead(false);
}
