#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class PXCartService;
class PXUserService;

// Application-wide state of the shell: detects an installation upgraded from the old
// application and signs its user out, decides whether the first-run guide is due, refreshes
// the tool-bar cart count, and deletes the legacy user file at sign-out. Main thread only.
class Global : public QObject
{
    Q_OBJECT
public:
    // Guide types of checkNeedShowGuideType.
    enum GuideType { NoGuide = 0, FirstInstallGuide = 1, UpgradeGuide = 2 };

    static Global *sharedGlobal();
    ~Global() override;

    // ---- old installation ----
    // True when Documents/Login.dat (left by the old application) exists.
    bool checkIfUpdatedFromOldVersion() const;
    // Signs the user out on the server; a good answer removes Documents/Login.dat.
    void logOutUserAndSyncTheOldVersion();
    void overLogout(const PXModelPtr &model);

    // ---- first-run guide ----
    int checkNeedShowGuideType() const;
    // 0 no saved version (missing or empty), 1 saved version differs, 2 same version.
    int clientVersionCompare() const;
    void saveClientVersion();

    // ---- cart badge ----
    void refreshToolbarCartListCount();
    void overListCart(const PXModelPtr &model);

    // ---- legacy user file "UserInfo.pList" in the documents folder ----
    void removeUser();
    // Writes the legacy fields of `user` (custid, nickname, viptype, email, phone, cust_img,
    // mpx_code, account, loginOrNot); the password and token are never written to a plain file.
    bool saveUser(const QVariantMap &user);
    QVariantMap loadUser() const;

    // ---- mask guides ----
    bool checkIfNeedShowMaskGuide(const QString &key) const;
    void setHasShowMaskGuide(const QString &key);
    static QString imageForMaskGuide(const QString &key);
    void checkAndShowMaskGuide(const QString &key);

    // ---- in-memory cache ----
    void saveDataToCache(const QVariant &data, const QString &identifier);
    QVariant loadDataFromCacheForID(const QString &identifier) const;
    void clearHomeDataChache();

    // Services in flight (tests look at them).
    bool isSigningOut() const { return static_cast<bool>(m_userService); }
    bool isRefreshingCart() const { return static_cast<bool>(m_cartservice); }

    static QString oldVersionMarkPath();   // Documents/Login.dat
    static constexpr const char *kLegacyUserFile = "UserInfo.pList";
    static constexpr const char *kSavedClientVersionKey = "saved client version";

private:
    Global() = default;
    std::shared_ptr<PXCartService> m_cartservice;
    std::shared_ptr<PXUserService> m_userService;
    QVariantMap m_homeDataCacheDic;
};
