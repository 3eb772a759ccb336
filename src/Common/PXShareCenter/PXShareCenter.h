#pragma once

#include "platform/uikit/UIImage.h"

#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <mutex>

// The integer share target: the two microblogs, then the chat service's conversation and
// timeline. The authorization and compose screens keep 0 and 1 in their `type`.
enum PXShareType : qint64 {
    PXShareTypeSinaWeibo = 0,
    PXShareTypeTCWeibo = 1,
    PXShareTypeWXSession = 2,
    PXShareTypeWXTimeline = 3
};

// The product texts a share carries from the panel to the authorization and compose screens.
struct PXShareProduct {
    QString content;     // the product name
    QString imageUrl;    // the picture address
    QString url;         // the link
    QString sale_price;  // the price
};

// The one process-wide object through which a product is shared. It keeps the shopper's
// accounts at the two microblog services (the eight fields below) and dispatches a share request
// by its target: to the web authorization screen or, after a token check, the compose screen,
// both pushed onto the slide-in panel's stack; or to the chat service's client library.
//
// Storage: the two access tokens live in the keychain (never in a plain file); the other six
// fields in "shareInfo.plist" of the documents folder, written whole and atomically, mode 0600.
// A key missing from the file reads as empty. Signing out of the mall clears every account.
//
// Threads: the microblog engines read and write the fields on the global pool while screens read
// them on the main thread, so every field access takes the store's lock; engineLock() keeps one
// engine call per service running at a time. The dispatch is main-thread only.
class PXShareCenter : public QObject
{
    Q_OBJECT
public:
    struct Accounts {
        QString sinaAccessToken;
        QString sinaUid;
        QString sinaScreenName;
        QString sinaImage;
        QString tcAccessToken;
        QString tcOpenid;
        QString tcNick;
        QString tcImage;
    };

    static constexpr const char *kFileName = "shareInfo.plist";
    // The keychain item of the two tokens (JSON: "sina", "tc").
    static constexpr const char *kKeychainService = "shareInfo";
    static constexpr const char *kKeychainAccount = "tokens";

    // Made on first use (once, from any thread), then loadData().
    static PXShareCenter *sharedCenter();

    // Reads the file (written empty first when missing) and the two tokens.
    void loadData();
    // Writes empty accounts.
    void setDefault();
    // Writes the current fields.
    void saveData();
    static QString filePath();

    // A copy of the fields, taken under the lock.
    Accounts accounts() const;
    // Changes the fields under the lock, then saves them.
    void update(const std::function<void(Accounts &)> &change);

    QString sinaAccessToken() const { return accounts().sinaAccessToken; }
    QString sinaUid() const { return accounts().sinaUid; }
    QString sinaScreenName() const { return accounts().sinaScreenName; }
    QString sinaImage() const { return accounts().sinaImage; }
    QString tcAccessToken() const { return accounts().tcAccessToken; }
    QString tcOpenid() const { return accounts().tcOpenid; }
    QString tcNick() const { return accounts().tcNick; }
    QString tcImage() const { return accounts().tcImage; }

    // Held for the whole of one engine call of a service (0 Sina, 1 Tencent).
    static std::mutex &engineLock(qint64 service);

    // ---- share dispatch (main thread) ----
    void shareType(qint64 type, const UIImage &thumbnail, const QString &content, const QString &imageUrl,
                   const QString &url, const QString &price);
    void handleSinaWeiBoContent(const QString &content, const QString &imageUrl, const QString &url,
                                const QString &price);
    void handleTCWeiBoContent(const QString &content, const QString &imageUrl, const QString &url,
                              const QString &price);
    void handleWXSessionSceneContent(const QString &content, const UIImage &thumbnail, const QString &url);
    void handleWXTimelineSceneContent(const QString &content, const UIImage &thumbnail, const QString &url);
    bool isWXAppInstalled() const;

private:
    PXShareCenter();
    void handleWeiBo(qint64 type, const QString &content, const QString &imageUrl, const QString &url,
                     const QString &price);
    void sendWXMessage(int scene, const QString &title, const QString &content, const UIImage &thumbnail,
                       const QString &url);
    void writeLocked();

    mutable QMutex mutex_;
    Accounts accounts_;
    QPair<QString, QString> keptTokens_;   // what the keychain holds (Sina, Tencent)
};
