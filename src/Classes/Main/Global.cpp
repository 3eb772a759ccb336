/*
 * Holds shell-wide state in one never-freed instance. Sign-out of an upgraded installation runs
 * through a user service whose answer, in overLogout, decides whether the Login.dat mark is
 * removed. The guide type comes from comparing the saved client version with the bundle version.
 * The cart badge refresh keeps at most one cart service alive and drops it when its answer comes.
 * The legacy user file, the per-version mask guides and an in-memory cache keyed by identifier
 * round out the state.
 */
#include "Classes/Main/Global.h"

#include "AppDelegate/AppDelegate.h"
#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "Classes/Main/MainViewController.h"
#include "PXDevLib/PXFuncLib/PXFileManager/PXFileManager.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIImage.h"

#include <QFile>

Global *Global::sharedGlobal()
{
    // Made on the first call and never deleted by this code; C++ makes the static's initialisation
    // run once even under concurrent first calls.
    static Global *global = new Global;
    return global;
}

Global::~Global()
{
    if (m_cartservice)
        m_cartservice->releaseService();
    if (m_userService)
        m_userService->releaseService();
}

QString Global::oldVersionMarkPath()
{
    return PXPaths::childPath(PXPaths::documentsDirectory(), u"Login.dat");
}

bool Global::checkIfUpdatedFromOldVersion() const
{
    return QFile::exists(oldVersionMarkPath());
}

void Global::logOutUserAndSyncTheOldVersion()
{
    // A sign-out already in flight is cancelled and its service reused, so one service at a time
    // answers into overLogout.
    if (m_userService)
        m_userService->cancelService();
    else
        m_userService = std::make_shared<PXUserService>(this, &Global::overLogout);
    m_userService->signOutUser();
}

void Global::overLogout(const PXModelPtr &model)
{
    // Cleared before the answer is checked, so isSigningOut is false afterwards whatever the
    // outcome.
    m_userService.reset();
    if (!model || model->hasError())
        return;   // the mark stays: the next launch tries again
    if (checkIfUpdatedFromOldVersion())
        QFile::remove(oldVersionMarkPath());
}

int Global::clientVersionCompare() const
{
    const QString saved = NSUserDefaults::standardUserDefaults()->stringForKey(QString::fromLatin1(kSavedClientVersionKey));
    if (saved.isEmpty())
        return 0;
    // With "2.1" saved and "2.1" bundled the result is 2 (NoGuide). With "2.0" saved it is 1
    // (UpgradeGuide). With nothing saved it is 0 (FirstInstallGuide).
    return saved == PXFileManager::bundleVersion() ? 2 : 1;
}

int Global::checkNeedShowGuideType() const
{
    switch (clientVersionCompare()) {
    case 0:
        return FirstInstallGuide;
    case 1:
        return UpgradeGuide;
    default:
        return NoGuide;
    }
}

void Global::saveClientVersion()
{
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(PXFileManager::bundleVersion(), QString::fromLatin1(kSavedClientVersionKey));
    defaults->synchronize();
}

void Global::refreshToolbarCartListCount()
{
    // Any earlier listing is released and replaced, so only the newest request's answer reaches
    // overListCart.
    if (m_cartservice) {
        m_cartservice->releaseService();
        m_cartservice.reset();
    }
    m_cartservice = std::make_shared<PXCartService>(this, &Global::overListCart);
    m_cartservice->listCart();
}

void Global::overListCart(const PXModelPtr &model)
{
    // The count is refreshed only on a good answer; the service is released either way, which
    // makes isRefreshingCart false.
    if (model && !model->hasError())
        PXCartStorage::refreshCartCount();
    if (m_cartservice) {
        m_cartservice->releaseService();
        m_cartservice.reset();
    }
}

void Global::removeUser()
{
    PXFileManager::sharedManager()->deleteFileForName(QString::fromLatin1(kLegacyUserFile));
}

bool Global::saveUser(const QVariantMap &user)
{
    static const char *const kTextKeys[] = {"custid", "nickname", "viptype", "email", "phone", "cust_img", "mpx_code",
                                            "account"};
    QVariantMap file;
    // Every key is written. A missing one becomes an empty string through toString.
    for (const char *key : kTextKeys)
        file.insert(QString::fromLatin1(key), user.value(QString::fromLatin1(key)).toString());
    // Secrets never go to a plain file: the password and token stay empty.
    file.insert(QStringLiteral("password"), QString());
    file.insert(QStringLiteral("token_id"), QString());
    // Stored as a number; a missing value becomes 0.
    file.insert(QStringLiteral("loginOrNot"), user.value(QStringLiteral("loginOrNot")).toLongLong());
    return PXFileManager::sharedManager()->writeDictionaryToFile(QString::fromLatin1(kLegacyUserFile), file);
}

QVariantMap Global::loadUser() const
{
    return PXFileManager::sharedManager()->dictionaryFromFile(QString::fromLatin1(kLegacyUserFile)).toMap();
}

bool Global::checkIfNeedShowMaskGuide(const QString &key) const
{
    // The flag is keyed by guide and bundle version, so a new version shows each guide again.
    const QString pref = QStringLiteral("%1_%2").arg(key, PXFileManager::bundleVersion());
    return !NSUserDefaults::standardUserDefaults()->boolForKey(pref);
}

void Global::setHasShowMaskGuide(const QString &key)
{
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, QStringLiteral("%1_%2").arg(key, PXFileManager::bundleVersion()));
    defaults->synchronize();
}

QString Global::imageForMaskGuide(const QString &key)
{
    // Only the home key has a picture. Any other key yields an empty name, and
    // checkAndShowMaskGuide then shows nothing.
    if (key == QLatin1String("mask guide key home"))
        return QStringLiteral("mask_guide_home.png");
    return QString();
}

void Global::checkAndShowMaskGuide(const QString &key)
{
    if (key.isEmpty() || !checkIfNeedShowMaskGuide(key))
        return;
    const QString picture = imageForMaskGuide(key);
    if (picture.isEmpty())
        return;
    AppDelegate *app = AppDelegate::sharedDelegate();
    MainViewController *main = app ? app->mainViewCtrlor() : nullptr;
    if (!main)
        return;
    // The mask goes over the main view at a fixed 1024 x 748 size.
    auto *mask = new MaskView(QRectF(0, 0, 1024, 748));
    mask->setMaskImage(UIImage::imageNamed(picture));
    main->view()->addSubview(mask);
    // Marked only once the mask is shown. A missing main view or picture leaves the guide due for
    // a later call.
    setHasShowMaskGuide(key);
}

void Global::saveDataToCache(const QVariant &data, const QString &identifier)
{
    // An empty identifier or an invalid value is ignored. A repeated identifier replaces the
    // earlier entry.
    if (identifier.isEmpty() || !data.isValid())
        return;
    m_homeDataCacheDic.insert(identifier, data);
}

QVariant Global::loadDataFromCacheForID(const QString &identifier) const
{
    return m_homeDataCacheDic.value(identifier);
}

void Global::clearHomeDataChache()
{
    m_homeDataCacheDic.clear();
}
