#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QByteArray>

#include <memory>

class PXUserModel;

// Every account request of the mall's API: password and outside-service sign-in, sign-out,
// registration, the image captcha, password retrieval, the personal-centre header, points and
// balance, the unread-message count, SMS and e-mail codes, payment passwords, phone binding,
// password reset, profile edits, the avatar upload, and the payment service's sign-in
// authorisation.
//
// A screen makes its own instance (itself as delegate, a callback), calls an operation and gets
// one record through the callback on the main thread: a PXModel subclass chosen by the parse
// kind the operation set, or an error PXModel from the engine. A screen keeps one instance per
// kind of request and releases it with releaseService() when it goes away. Operations without a
// kind leave the kind unchanged; their callers read only the error fields and the raw answer.
//
// Parameter values go through the shared parameter builder (percent-encoded one by one);
// passwords travel in POST bodies where the server contract allows, never in a debug line.
//
// Threads: operations on the main thread; assembledModel on the engine's parsing pool.
class PXUserService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // Parse kinds: which record an answer becomes.
    enum Kind {
        LoginKind = 0,           // PXUserLogin
        LogoutKind = 1,          // PXUserLogout
        SignupPhoneKind = 2,     // PXUserSignup
        SignupEmailKind = 3,     // PXUserSignup
        VerifyKind = 4,          // PXUserVerify
        CustInfoKind = 5,        // PXCustInfo
        MypeloraKind = 6,        // PXMypeloraInfo
        CaptchaKind = 7,         // PXCaptcha
        CmsMessageCountKind = 8, // PXCMSmessage
        ThirdLoginKind = 9,      // PXUserLogin
        AlipayLoginKind = 10,    // PXUserLogin
        ChangeNicknameKind = 11, // PXModel
        ChangeProfileKind = 12,  // PXModel
        FindPasswordKind = 13,   // PXUserFindPassword
        AlipayUserKind = 15,     // PXAlipayToken from "info"
        AlipayCreateKind = 16    // PXAlipayToken with the authorisation string
    };

    // ---- sign-in, sign-out and outside services ----
    // POST "login_user_v2": the URL carries "&verify=true" (and the captcha pieces when a key is
    // given); the body carries the user name, the password escaped twice (the server's
    // contract), and the captcha pieces.
    void signInForUserEncodePwsAndPost(const QString &userName, const QString &password, const QString &captchaKey,
                                       const QString &captchaCode);
    // "login_user_v2" with the password in the address: refused here (nothing is sent, an
    // error record arrives) — a password never goes into a URL.
    void signInForUser(const QString &userName, const QString &password);
    void signInForH5();
    void signOutUser();
    void thirdLogin(const QString &thirdName, const QString &thirdId, const QString &session);
    void thirdLogin(const QString &thirdName, const QString &thirdId, const QString &session, const QString &wxopenid);
    // The same with the outside service's proof ("&third_token="): the access token or
    // authorisation code the service issued for that id, which the mall checks.
    void thirdLogin(const QString &thirdName, const QString &thirdId, const QString &session, const QString &wxopenid,
                    const QString &proof);
    void getAlipay_UserInfo(const QString &authCode);
    void getAliPayCreate_auth_code();
    void alipayOAuthWithUserId(const QString &aliUserId, const QString &code);
    // The payment service's code-for-token exchange: a form POST to its open-API gateway
    // ("alipay_gateway" setting) with the application id of the "alipay_app_id" setting.
    void alipayGetToken(const QString &code, const QString &sign);

    // ---- registration and password retrieval ----
    void signupWithPhone(const QString &phone, const QString &verify, const QString &password, qint64 step,
                         const QString &captchaKey, const QString &captchaCode);
    void verify(const QString &phone, const QString &verifyCode, const QString &registerType);
    // The activation screen's resend: sends nothing, no answer ever arrives.
    void signupWith(const QString &phone, const QString &password, bool contract);
    void signupGet_captcha();
    void signupWithEmail(const QString &email, const QString &password);
    void signupWithEmail(const QString &email, const QString &password, const QString &captchaCode,
                         const QString &captchaKey);
    void findPassWordWithAccount(const QString &account, const QString &way, const QString &otherWayType,
                                 const QString &orderTel, int step, const QString &verifyCode,
                                 const QString &password, const QString &captchaKey, const QString &captchaCode);

    // ---- personal centre and profile ----
    void getMypeloraInfo();
    void getCustInfo();
    void getCmsMessagecount();
    void changeNickNameWithStr(const QString &nickName);
    void changeGenderWithStr(const QString &gender);
    void changeHeadWithImgData(const QByteArray &jpeg);

    // ---- security, codes and passwords ----
    void getUserTelsAndEmail();
    void checkIfSetPaymentPassword();
    void sendSMSverifyCode(const QString &phone, const QString &sendType);
    void sendEmailVerifyCode(const QString &email);
    void checkSMSVerifyCode(const QString &code, const QString &mobile, const QString &captchaCode,
                            const QString &captchaKey);
    void checkEmailVerifyCode(const QString &code, const QString &email, const QString &captchaCode,
                              const QString &captchaKey);
    void checkPaymentPassword(const QString &paymentPassword, const QString &captchaCode, const QString &captchaKey);
    void setPaymentPasswordByMobile(const QString &password, const QString &mobile, const QString &verifyCode);
    void setPaymentPasswordByEmail(const QString &password, const QString &email, const QString &verifyCode);
    void changePaymentPasswordWithOldPassword(const QString &oldPassword, const QString &newPassword);
    void bindMobile(const QString &mobile, const QString &smsCode, const QString &captchaCode,
                    const QString &captchaKey);
    void bindMobileByEmail(const QString &mobile, const QString &smsCode, const QString &captchaCode,
                           const QString &captchaKey, const QString &email, const QString &vcode);
    void bindMobileByVMobile(const QString &mobile, const QString &smsCode, const QString &captchaCode,
                             const QString &captchaKey, const QString &vmobile, const QString &vcode);
    void bindMobileByPaymentPassword(const QString &mobile, const QString &smsCode, const QString &captchaCode,
                                     const QString &captchaKey, const QString &paymentPassword);
    void resetPasswordByEmail(const QString &password, const QString &email, const QString &vcode);
    void resetPasswordByVMobile(const QString &password, const QString &mobile, const QString &vcode);
    void resetPasswordByPaymentPassword(const QString &password, const QString &paymentPassword);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;

    // The shopper's record of a sign-in answer, or null when the answer signs nobody in: an
    // error, no "userinfo", a customer id that is missing, empty, not a whole number or not
    // above zero, or no token. Only a record from here may be stored as the signed-in state.
    static std::shared_ptr<PXUserModel> signedInRecord(const PXModelPtr &model);

    // ---- request texts (what the operations send; also for tests) ----
    // The sign-in body: "&username=", "&password=" (escaped twice), "&captcha_key=",
    // "&captcha_code=", each for a non-empty value, as the bytes that go out.
    static QByteArray signInBody(const QString &userName, const QString &password, const QString &captchaKey,
                                 const QString &captchaCode);
    // A form body "<key>=<value>" pairs with every value percent-encoded.
    static QByteArray formBody(const QList<QPair<QString, QString>> &pairs);

    // The signed URL of an action, on the port of its host where it has its own (":82" becomes
    // ":8283" for the captcha and e-mail registration, ":8282" for outside sign-in).
    QString actionUrl(const QString &action, const QString &params);

private:
    void getAction(int kind, const QString &action, const QString &params);
    void postAction(int kind, const QString &action, const QString &params, const QByteArray &body);
    void sendWithPassword(int kind, const QString &action, const QString &params, const QString &password);
};
