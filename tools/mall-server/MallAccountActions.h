#pragma once

// Shoppers' accounts, sign-in sessions and the image captcha of the local mall.
//
// Accounts come from data/accounts.json (phone, e-mail and nickname sign-in names, profile
// fields, passwords held as salted SHA-256 digests); changes made by the profile actions live
// in memory for the server's run. A successful "login_user_v2" opens the one session of the
// request's udid (a new sign-in on the same device replaces it) with a fresh token;
// "logout_user" ends it, after which the token no longer works.
//
// Actions that need a signed-in shopper (cart, wish list, orders, favourite shops ...) call
// mallRequireSignIn() first; see there.
//
// Handlers run on the server thread; the store is locked, so tests may read and arm it from
// any thread.

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <boost/json.hpp>

#include <optional>

class MallServer;
struct MallRequest;

// The answer every signed-in action gives a request without a valid session: the code the
// mall's clients read as "sign in again".
inline constexpr int kMallNotSignedInCode = 96;

// Codes one address may be sent within a minute before the server answers 111.
inline constexpr int kMallCodesPerMinute = 3;

class MallAccountStore : public QObject
{
public:
    struct Session {
        QString custid;
        QString token;
    };

    // The store of `server` (created by registerAccountActions).
    static MallAccountStore *of(const MallServer *server);

    // The session of a device, if one is open.
    std::optional<Session> sessionOf(const QString &udid) const;
    // Open sessions (udid -> session).
    QMap<QString, Session> sessions() const;
    // The text of a captcha handed out and not yet used; null when unknown.
    QString captchaText(const QString &key) const;
    // Makes every sign-in of `accountName` answer 111 until one carries a right captcha.
    void requireCaptcha(const QString &accountName);
    // A profile field of the account (as the answers carry it); null when unknown.
    QString profileField(const QString &custid, const QString &key) const;
    // Forgets sessions, failure counts, captchas, sent codes and profile changes (accounts re-read).
    void reset();

    // ---- one-time codes sent "by SMS" or "by e-mail" ----
    // Every action that sends a verification code (registration, retrieval, identity checks,
    // phone binding) goes through these, so tests and the control path "sms?mobile=" (or
    // "sms?to=") read the code a shopper would have received.
    enum class CodeSend { Sent, TooOften };
    // Makes a new six-digit code for `to` (a mobile number or an e-mail address), replacing an
    // older one. More than kMallCodesPerMinute sends to one address within a minute are refused.
    // `afterCaptcha`: the sender has just answered an image captcha, so the minute's limit
    // does not apply to this send.
    CodeSend sendCode(const QString &to, qint64 nowMs, bool afterCaptcha = false);
    // The live code of `to`; null when none was sent or it was used up.
    QString sentCode(const QString &to) const;
    // True when `code` is the live code of `to`. `consume` uses it up (the step that acts on it).
    bool checkCode(const QString &to, const QString &code, bool consume);

    // ---- used by the actions (server thread) ----
    struct Account {
        boost::json::object fields;   // everything of accounts.json's entry
        bool registered = false;      // made by registration on this run, not a sample shopper
        QString custid() const;
        QString text(const char *key) const;
    };
    std::optional<Account> accountByName(const QString &name) const;
    std::optional<Account> accountById(const QString &custid) const;
    // Registration and password reset: a new account signing in with `phone` and `password` (its
    // customer id, or null when the number already has one); a new password for an account;
    // whether `password` is the account's.
    QString createAccount(const QString &phone, const QString &password);
    bool setPassword(const QString &custid, const QString &password);
    static bool passwordMatches(const Account &account, const QString &password);
    void setProfileField(const QString &custid, const QString &key, const QString &value);
    QString openSession(const QString &udid, const QString &custid);
    bool closeSession(const QString &udid);
    // Forgets every open session, as a restarted mall does (control path "forget-sessions").
    void forgetSessions();
    QString newCaptcha();   // key; the text is kept for one check
    // True when the key is known and the text matches (case-insensitive); the captcha is used up
    // either way.
    bool takeCaptcha(const QString &key, const QString &text);
    int failures(const QString &accountName) const;
    void noteFailure(const QString &accountName);
    bool captchaRequired(const QString &accountName) const;
    void clearFailures(const QString &accountName);
    // True on the account's first sign-in of the server day.
    bool firstSignInOfDay(const QString &custid, qint64 now);

private:
    explicit MallAccountStore(MallServer *server);
    friend void registerAccountActions(MallServer &server);
    void loadAccountsLocked() const;
    static QString nameKey(const QString &accountName);

    MallServer *m_server;
    mutable QMutex m_mutex;
    mutable bool m_loaded = false;          // accounts are read on first use, once the base URL is known
    mutable QList<Account> m_accounts;
    QMap<QString, Session> m_sessions;         // udid -> session
    QMap<QString, QString> m_captchas;         // key -> text
    QMap<QString, int> m_failures;             // account name -> failed sign-ins in a row
    QMap<QString, bool> m_captchaRequired;     // account name -> 111 until a right captcha
    QMap<QString, qint64> m_lastSignInDay;     // custid -> server day of the last sign-in
    QMap<QString, QString> m_codes;            // address -> live one-time code
    QMap<QString, QList<qint64>> m_codeSends;  // address -> times (ms) of sends within the last minute
};

// The signed-in check for actions that serve a signed-in shopper. The request's udid must have
// an open session, and a "token_id" sent with the request must be that session's token. Returns
// std::nullopt when the shopper is signed in (and puts the customer id into *custid), else the
// answer to send back: {"errorCode":96,"errorMsg":"请先登录"}. Use it first in the handler:
//
//     QString custid;
//     if (auto refused = mallRequireSignIn(*s, r, &custid))
//         return *refused;
std::optional<boost::json::object> mallRequireSignIn(const MallServer &server, const MallRequest &request,
                                                     QString *custid = nullptr);

// The answer of a successful sign-in of `custid` on the request's device: a new session (its
// token in "userinfo"), and the day's first-sign-in "task_msg".
boost::json::object mallSignInAnswer(MallServer &server, const MallRequest &request, const QString &custid);

void registerAccountActions(MallServer &server);
