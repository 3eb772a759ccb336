/*
 * Builds the account requests of the mall's API and turns their answers into records. Each
 * operation assembles an address parameter string from param() pieces and hands it to getAction or
 * postAction. These set the parse kind unless it is negative, then send through actionUrl, which
 * moves the captcha, e-mail registration and outside sign-in actions to their own ports.
 * Operations that carry a secret put it into a form body built by formBody or signInBody. When an
 * answer arrives, assembledModel switches on the kind set last to pick the record, and
 * signedInRecord decides whether a sign-in answer really signed someone in.
 */
#include "PXEngine/OldService/PXUserService/PXUserService.h"

#include <QRegularExpression>

#include "Classes/Login/PXCMSmessage.h"
#include "PXEngine/OldService/PXUserService/PXAlipayToken.h"
#include "PXEngine/OldService/PXUserService/PXCaptcha.h"
#include "PXEngine/OldService/PXUserService/PXCustInfo.h"
#include "PXEngine/OldService/PXUserService/PXMypeloraInfo.h"
#include "PXEngine/OldService/PXUserService/PXUserFindPassword.h"
#include "PXEngine/OldService/PXUserService/PXUserLogin.h"
#include "PXEngine/OldService/PXUserService/PXUserLogout.h"
#include "PXEngine/OldService/PXUserService/PXUserSignup.h"
#include "PXEngine/OldService/PXUserService/PXUserVerify.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXSettings.h"

#include <QRegularExpression>

namespace {

// The ports the sign-in and registration requests are sent to on the mall's hosts.
const QString kThirdLoginPort = QStringLiteral("8282");
const QString kCaptchaPort = QStringLiteral("8283");
// The payment service's token exchange: gateway address and application id are settings.
const QString kAlipayGatewaySetting = QStringLiteral("alipay_open_api_gateway");
const QString kAlipayAppIdSetting = QStringLiteral("alipay_app_id");

// The value of a piece only when it has one ("set") or only when it is not empty ("non-empty").
void userParamIfSet(QString &params, const QString &key, const QString &value)
{
    // The test is isNull, not isEmpty. A default-constructed QString leaves the piece out, while a
    // set but empty string still goes through param with its key.
    if (!value.isNull())
        params += PXOldService::param(key, value);
}

void userParamIfNotEmpty(QString &params, const QString &key, const QString &value)
{
    // Here a null value and an empty value are both dropped. The captcha key and code pieces of
    // the request builders use this form.
    if (!value.isEmpty())
        params += PXOldService::param(key, value);
}

// A short alias for the shared percent-encoder, used by the sign-in body and the form body.
QString userEncoded(const QString &value)
{
    return PXOldService::percentEncoded(value);
}

// The captcha pieces of the check operations: lower-cased code and the key, when a code is set.
QString userCaptchaPieces(const QString &captchaCode, const QString &captchaKey)
{
    // A null code drops both pieces, the key included. A set but empty code still sends both.
    if (captchaCode.isNull())
        return QString();
    // Only the code is lower-cased and the key passes as given. For example, code "AbC" goes out
    // as captcha_code "abc".
    return PXOldService::param(QStringLiteral("captcha_code"), captchaCode.toLower()) +
           PXOldService::param(QStringLiteral("captcha_key"), captchaKey);
}

QString userBindPieces(const QString &mobile, const QString &smsCode, const QString &captchaCode,
                       const QString &captchaKey)
{
    // The new number and its SMS code are sent in every case, even when they are empty.
    QString params = PXOldService::param(QStringLiteral("new_mobile"), mobile) +
                     PXOldService::param(QStringLiteral("new_vcode"), smsCode);
    // Unlike userCaptchaPieces, the test here is emptiness, and the code keeps its case.
    if (!captchaCode.isEmpty()) {
        params += PXOldService::param(QStringLiteral("captcha_code"), captchaCode);
        params += PXOldService::param(QStringLiteral("captcha_key"), captchaKey);
    }
    return params;
}

// The user-record rule: every "userinfo" key the record knows, as text; the integer flag apart.
std::shared_ptr<PXUserModel> userRecord(const PXJson &info)
{
    // Walks the members of the "userinfo" object rather than the record's fields. Keys the record
    // does not know are skipped, and fields missing from the answer keep their defaults.
    auto user = std::make_shared<PXUserModel>();
    // The registry maps a JSON key to the text setter registered in PXUserModel::fieldRegistry.
    const PXModelFieldRegistry &fields = user->fieldRegistry();
    for (const auto &[key, value] : info.members()) {
        const std::string name = key.toStdString();
        // loginOrNot is not a registered text field. Its text goes through toLongLong, so text
        // that is not a number becomes 0.
        if (name == "loginOrNot") {
            user->setLoginOrNot(Utilities::checkString(info, name).toLongLong());
            continue;
        }
        // A key with no registered field, or a field with no text setter, is ignored.
        const PXModelField *field = fields.find(name);
        if (field && field->setText)
            field->setText(*user, Utilities::checkString(info, name));
    }
    return user;
}

PXModelPtr userLoginModel(const PXJson &dic)
{
    // A login record is returned even when "userinfo" is missing or is not an object. Its userInfo
    // then stays null, and signedInRecord reads that as no sign-in.
    auto login = std::make_shared<PXUserLogin>();
    const PXJson info = dic["userinfo"];
    if (info.isObject())
        login->setUserInfo(userRecord(info));
    return login;
}

// The generic path for answers whose record the shared JSON-to-model filler fills straight from
// the whole answer.
template <class T>
PXModelPtr userFilled(const PXJson &dic)
{
    auto model = std::make_shared<T>();
    Utilities::setValueForModel(model.get(), dic);
    return model;
}

}  // namespace

// ---- sign-in ----

std::shared_ptr<PXUserModel> PXUserService::signedInRecord(const PXModelPtr &model)
{
    // A model of any other type fails the cast and gives null, for example an error PXModel.
    const auto login = std::dynamic_pointer_cast<PXUserLogin>(model);
    if (!login || login->hasError() || !login->userInfo())
        return nullptr;
    const std::shared_ptr<PXUserModel> record = login->userInfo();
    // Surrounding spaces are trimmed before both checks, so " 42 " counts as 42.
    const QString custid = record->custid().trimmed();
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]+$"));
    // The id must be digits only and not all zeros. "120" passes, and "000" has three zeros in
    // three characters so it fails. "" fails the pattern, and so do "-5" and "12a".
    const bool idSound = wholeNumber.match(custid).hasMatch() && custid.count(QLatin1Char('0')) != custid.size();
    const QString token = record->token_id().trimmed();
    // The literal texts "(null)" and "<null>" count as no token, as does an empty or all-space
    // token.
    const bool tokenSound = !token.isEmpty() && token != QLatin1String("(null)") && token != QLatin1String("<null>");
    // Both checks must hold. The pointer returned shares the login's own record object.
    return idSound && tokenSound ? record : nullptr;
}

// ---- request texts ----

QByteArray PXUserService::signInBody(const QString &userName, const QString &password, const QString &captchaKey,
                                     const QString &captchaCode)
{
    // Every piece starts with "&", so a non-empty body begins with "&". An empty name, password
    // and captcha give an empty body.
    QString body;
    if (!userName.isEmpty()) {
        // The name is escaped only where it would break the form (the server reads it once).
        QString name;
        // Only the five characters that would split or end a form value are encoded. For example,
        // "a+b@x" keeps "a", "b@x" and every other character as typed, and only the "+" is
        // replaced by its encoded form.
        for (const QChar c : userName) {
            if (c == QLatin1Char('%') || c == QLatin1Char('&') || c == QLatin1Char('=') || c == QLatin1Char('+') ||
                c == QLatin1Char('#'))
                name += userEncoded(QString(c));
            else
                name += c;
        }
        // An empty user name leaves the username piece out completely.
        body += QStringLiteral("&username=") + name;
    }
    // The server decodes the password twice: it is escaped once by itself and once more with
    // the body.
    if (!password.isEmpty())
        body += QStringLiteral("&password=") + userEncoded(userEncoded(password));
    // The captcha pieces use the same builder as address parameters and are added only when
    // non-empty.
    userParamIfNotEmpty(body, QStringLiteral("captcha_key"), captchaKey);
    userParamIfNotEmpty(body, QStringLiteral("captcha_code"), captchaCode);
    // The whole text goes through escapeEnvelope before UTF-8 encoding. That is the second escape
    // applied to the password.
    return escapeEnvelope(body).toUtf8();
}

QByteArray PXUserService::formBody(const QList<QPair<QString, QString>> &pairs)
{
    // Pairs are joined by "&" with no leading separator. Keys go in as given and only values are
    // encoded. An empty list gives an empty body, and an empty value gives "key=".
    QString body;
    for (const auto &pair : pairs) {
        if (!body.isEmpty())
            body += QLatin1Char('&');
        body += pair.first + QLatin1Char('=') + userEncoded(pair.second);
    }
    return body.toUtf8();
}

QString PXUserService::actionUrl(const QString &action, const QString &params)
{
    // assembledUrl builds the finished address first, and the port rewrite works on that text.
    const QString url = assembledUrl(action, params);
    // Only these three action names change port. Every other action keeps the address assembledUrl
    // made.
    if (action == QLatin1String("get_captcha") || action == QLatin1String("reg_email"))
        return rewritePort(url, kCaptchaPort);
    if (action == QLatin1String("login_third"))
        return rewritePort(url, kThirdLoginPort);
    return url;
}

void PXUserService::getAction(int kind, const QString &action, const QString &params)
{
    // A negative kind, as the -1 callers pass, leaves the earlier kind in place. The answer is
    // then parsed by whatever kind the instance last had.
    if (kind >= 0)
        setType(kind);
    // The kind is set before sending, so assembledModel sees it when the answer comes back.
    asynGet(actionUrl(action, params));
}

// A null password means no password field at all, and the request stays a GET with only the
// address parameters. Any set password, even an empty one, makes it a POST whose body holds just
// the password field.
void PXUserService::sendWithPassword(int kind, const QString &action, const QString &params, const QString &password)
{
    // A password goes in a POST body, never into the address (proxies and logs keep those).
    if (password.isNull())
        getAction(kind, action, params);
    else
        postAction(kind, action, params, formBody({{QStringLiteral("password"), password}}));
}

void PXUserService::postAction(int kind, const QString &action, const QString &params, const QByteArray &body)
{
    // Same kind rule as getAction. The params go in the address and the body is sent as given.
    if (kind >= 0)
        setType(kind);
    asynPost(actionUrl(action, params), body);
}

// ---- sign-in, sign-out and outside services ----

void PXUserService::signInForUserEncodePwsAndPost(const QString &userName, const QString &password,
                                                  const QString &captchaKey, const QString &captchaCode)
{
    // verify=true always goes in the address. The captcha pieces are added there only when a key
    // is set, and the code is then sent alongside even if it is empty.
    QString params = QStringLiteral("&verify=true");
    if (!captchaKey.isEmpty())
        params += param(QStringLiteral("captcha_key"), captchaKey) + param(QStringLiteral("captcha_code"), captchaCode);
    // The body uses its own test: signInBody adds each captcha piece only when that value is
    // non-empty.
    postAction(LoginKind, QStringLiteral("login_user_v2"), params,
               signInBody(userName, password, captchaKey, captchaCode));
}

// With empty captcha strings, the address carries only verify=true and the body has no captcha
// pieces.
void PXUserService::signInForUser(const QString &userName, const QString &password)
{
    // No screen uses it, and a password in an address ends up in logs and proxies: the same
    // sign-in goes out as the POST form instead.
    signInForUserEncodePwsAndPost(userName, password, QString(), QString());
}

void PXUserService::signInForH5()
{
    // This sign-in sends no parameters, yet its answer still goes through the sign-in parse rule.
    getAction(LoginKind, QStringLiteral("login_user"), QString());
}

void PXUserService::signOutUser()
{
    // The logout answer becomes a record built without reading the answer's fields.
    getAction(LogoutKind, QStringLiteral("logout_user"), QString());
}

void PXUserService::thirdLogin(const QString &thirdName, const QString &thirdId, const QString &session)
{
    // All three pieces are sent even when empty. actionUrl moves this action to the outside
    // sign-in port.
    getAction(ThirdLoginKind, QStringLiteral("login_third"),
              param(QStringLiteral("third_name"), thirdName) + param(QStringLiteral("cust_third_id"), thirdId) +
                  param(QStringLiteral("third_session"), session));
}

void PXUserService::thirdLogin(const QString &thirdName, const QString &thirdId, const QString &session,
                               const QString &wxopenid)
{
    // The same as the three-piece form plus the open id, which is sent even when empty.
    getAction(ThirdLoginKind, QStringLiteral("login_third"),
              param(QStringLiteral("third_name"), thirdName) + param(QStringLiteral("cust_third_id"), thirdId) +
                  param(QStringLiteral("third_session"), session) + param(QStringLiteral("wx_open_id"), wxopenid));
}

void PXUserService::thirdLogin(const QString &thirdName, const QString &thirdId, const QString &session,
                               const QString &wxopenid, const QString &proof)
{
    // Here an empty open id is left out, while the proof piece is always sent.
    getAction(ThirdLoginKind, QStringLiteral("login_third"),
              param(QStringLiteral("third_name"), thirdName) + param(QStringLiteral("cust_third_id"), thirdId) +
                  param(QStringLiteral("third_session"), session) +
                  (wxopenid.isEmpty() ? QString() : param(QStringLiteral("wx_open_id"), wxopenid)) +
                  param(QStringLiteral("third_token"), proof));
}

void PXUserService::getAlipay_UserInfo(const QString &authCode)
{
    // Both payment-service lookups share one action name. The kind alone decides how "info" is
    // read: here it fills a token record.
    getAction(AlipayUserKind, QStringLiteral("login_third_alipay"), param(QStringLiteral("auth_code"), authCode));
}

void PXUserService::getAliPayCreate_auth_code()
{
    // Under this kind the answer's "info" is kept as one authorisation string.
    getAction(AlipayCreateKind, QStringLiteral("login_third_alipay"), QStringLiteral("&create_auth_code=1"));
}

void PXUserService::alipayOAuthWithUserId(const QString &aliUserId, const QString &code)
{
    // Parsed with the sign-in kind, so the answer's "userinfo" goes through the user-record rule.
    getAction(AlipayLoginKind, QStringLiteral("ali_oauth_token"),
              param(QStringLiteral("ali_user_id"), aliUserId) + param(QStringLiteral("auth_code"), code));
}

void PXUserService::alipayGetToken(const QString &code, const QString &sign)
{
    // The kind is set here because the address comes from a setting, not from actionUrl, so there
    // is no mall address assembly and no port rewrite.
    setType(AlipayLoginKind);
    // The empty refresh_token still appears in the body as "refresh_token=". Every value, the
    // signature included, is percent-encoded by formBody.
    const QByteArray body = formBody({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                      {QStringLiteral("code"), code},
                                      {QStringLiteral("refresh_token"), QString()},
                                      {QStringLiteral("method"), QStringLiteral("alipay.system.oauth.token")},
                                      {QStringLiteral("sign"), sign},
                                      {QStringLiteral("sign_type"), QStringLiteral("RSA")},
                                      {QStringLiteral("appid"), PXSettings::text(kAlipayAppIdSetting)}});
    // Both the gateway address and the application id are read from the settings when the call is
    // made.
    asynPost(PXSettings::text(kAlipayGatewaySetting), body);
}

// ---- registration and password retrieval ----

void PXUserService::signupWithPhone(const QString &phone, const QString &verify, const QString &password, qint64 step,
                                    const QString &captchaKey, const QString &captchaCode)
{
    // The phone number and the verify code go out when set, even if empty.
    QString params;
    userParamIfSet(params, QStringLiteral("mobile"), phone);
    userParamIfSet(params, QStringLiteral("verify"), verify);
    // Step 0 means no step piece. Any other value, negatives included, goes out as a decimal
    // number: step 2 gives "&step=2".
    if (step != 0)
        params += QStringLiteral("&step=%1").arg(step);
    userParamIfNotEmpty(params, QStringLiteral("captcha_key"), captchaKey);
    userParamIfNotEmpty(params, QStringLiteral("captcha_code"), captchaCode);
    // The password decides between GET and POST through sendWithPassword.
    sendWithPassword(SignupPhoneKind, QStringLiteral("reg_in_quickly_v2"), params, password);
}

void PXUserService::verify(const QString &phone, const QString &verifyCode, const QString &registerType)
{
    QString params;
    // Each piece is left out only when null. A set but empty register type still goes through
    // param with its key.
    userParamIfSet(params, QStringLiteral("mobile_verify"), phone);
    userParamIfSet(params, QStringLiteral("verify"), verifyCode);
    userParamIfSet(params, QStringLiteral("registertype"), registerType);
    getAction(VerifyKind, QStringLiteral("reg2"), params);
}

void PXUserService::signupWith(const QString &, const QString &, bool)
{
    // The resend of the activation SMS has no request of its own: nothing goes out.
}

void PXUserService::signupGet_captcha()
{
    // actionUrl moves this action to the captcha port.
    getAction(CaptchaKind, QStringLiteral("get_captcha"), QString());
}

void PXUserService::signupWithEmail(const QString &email, const QString &password)
{
    // A null e-mail sends a bare request with no parameters and no password. Otherwise a null
    // password is replaced by an empty one, so this path always POSTs a password field.
    if (email.isNull())
        getAction(SignupEmailKind, QStringLiteral("reg_email"), QString());
    else
        sendWithPassword(SignupEmailKind, QStringLiteral("reg_email"), param(QStringLiteral("email"), email),
                         password.isNull() ? QStringLiteral("") : password);
}

void PXUserService::signupWithEmail(const QString &email, const QString &password, const QString &captchaCode,
                                    const QString &captchaKey)
{
    // Same rule as the two-argument form, but the captcha code and key are always added, even when
    // empty, and the code keeps its case.
    if (email.isNull())
        getAction(SignupEmailKind, QStringLiteral("reg_email"), QString());
    else
        sendWithPassword(SignupEmailKind, QStringLiteral("reg_email"),
                         param(QStringLiteral("email"), email) + param(QStringLiteral("captcha_code"), captchaCode) +
                             param(QStringLiteral("captcha_key"), captchaKey),
                         password.isNull() ? QStringLiteral("") : password);
}

void PXUserService::findPassWordWithAccount(const QString &account, const QString &way, const QString &otherWayType,
                                            const QString &orderTel, int step, const QString &verifyCode,
                                            const QString &password, const QString &captchaKey,
                                            const QString &captchaCode)
{
    // Each text piece goes out when it is set. Step 0 is left out as in signupWithPhone, and the
    // captcha pieces go out only when non-empty.
    QString params;
    userParamIfSet(params, QStringLiteral("mobile_or_email"), account);
    userParamIfSet(params, QStringLiteral("way"), way);
    userParamIfSet(params, QStringLiteral("otherWayType"), otherWayType);
    userParamIfSet(params, QStringLiteral("orderTelNum"), orderTel);
    if (step != 0)
        params += QStringLiteral("&step=%1").arg(step);
    userParamIfSet(params, QStringLiteral("vcode"), verifyCode);
    userParamIfNotEmpty(params, QStringLiteral("captcha_key"), captchaKey);
    userParamIfNotEmpty(params, QStringLiteral("captcha_code"), captchaCode);
    // A set password, even an empty one, makes this a POST with the password in the body rather
    // than the address.
    sendWithPassword(FindPasswordKind, QStringLiteral("account_reset_password_v2"), params, password);
}

// ---- personal centre and profile ----

void PXUserService::getMypeloraInfo()
{
    // The fixed face_img_size piece goes with every request of the personal-centre header.
    getAction(MypeloraKind, QStringLiteral("get_mypelora_info"), QStringLiteral("&face_img_size=e"));
}

void PXUserService::getCustInfo()
{
    getAction(CustInfoKind, QStringLiteral("get_cust_info"), QString());
}

void PXUserService::getCmsMessagecount()
{
    // pageid=0 is fixed. The answer is parsed by PXCMSmessage::fromDictionary under this kind.
    getAction(CmsMessageCountKind, QStringLiteral("get_cms_message_count"), QStringLiteral("&pageid=0"));
}

void PXUserService::changeNickNameWithStr(const QString &nickName)
{
    // ChangeNicknameKind has no case of its own in assembledModel, so the base class parses this
    // answer.
    getAction(ChangeNicknameKind, QStringLiteral("user_change_nickname"), param(QStringLiteral("nick_name"), nickName));
}

void PXUserService::changeGenderWithStr(const QString &gender)
{
    // The key is fixed to gender and only the value varies. ChangeProfileKind also falls to the
    // base parse.
    getAction(ChangeProfileKind, QStringLiteral("user_change_profile"),
              QStringLiteral("&key=gender") + param(QStringLiteral("value"), gender));
}

void PXUserService::changeHeadWithImgData(const QByteArray &jpeg)
{
    // The upload neither sets a kind nor goes through actionUrl. Its answer is parsed by the kind
    // the instance last had, and its address gets no port rewrite.
    asynPost(assembledUrl(QStringLiteral("user_upload_headphoto"), QString()), QVariantMap(), jpeg,
             QStringLiteral("img"), QStringLiteral("image/jpeg"), QStringLiteral("img_file"));
}

// ---- security, codes and passwords ----

void PXUserService::getUserTelsAndEmail()
{
    // Like the rest of this section, it passes -1, so no parse kind is set before sending.
    getAction(-1, QStringLiteral("get_user_tels_and_email"), QString());
}

void PXUserService::checkIfSetPaymentPassword()
{
    getAction(-1, QStringLiteral("get_payment_password_isset"), QString());
}

void PXUserService::sendSMSverifyCode(const QString &phone, const QString &sendType)
{
    // Send type "1" selects verify_type=1. Any other value, empty or null included, selects 11.
    getAction(-1, QStringLiteral("loginapi_send_sms_vcode"),
              param(QStringLiteral("mobile"), phone) +
                  (sendType == QLatin1String("1") ? QStringLiteral("&verify_type=1") : QStringLiteral("&verify_type=11")));
}

void PXUserService::sendEmailVerifyCode(const QString &email)
{
    getAction(-1, QStringLiteral("loginapi_send_email_vcode"),
              param(QStringLiteral("email"), email) + QStringLiteral("&verify_type=1"));
}

void PXUserService::checkSMSVerifyCode(const QString &code, const QString &mobile, const QString &captchaCode,
                                       const QString &captchaKey)
{
    // The SMS code is lower-cased before sending, so "A7b" becomes "a7b". The captcha pieces
    // follow only when a captcha code is set.
    getAction(-1, QStringLiteral("loginapi_check_sms_vcode"),
              param(QStringLiteral("mobile"), mobile) + param(QStringLiteral("vcode"), code.toLower()) +
                  QStringLiteral("&verify_type=11") + userCaptchaPieces(captchaCode, captchaKey));
}

void PXUserService::checkEmailVerifyCode(const QString &code, const QString &email, const QString &captchaCode,
                                         const QString &captchaKey)
{
    // Built the same way as the SMS check, with the e-mail address and verify_type=1.
    getAction(-1, QStringLiteral("loginapi_check_email_vcode"),
              param(QStringLiteral("email"), email) + param(QStringLiteral("vcode"), code.toLower()) +
                  QStringLiteral("&verify_type=1") + userCaptchaPieces(captchaCode, captchaKey));
}

void PXUserService::checkPaymentPassword(const QString &paymentPassword, const QString &captchaCode,
                                         const QString &captchaKey)
{
    // The payment password goes in the body, while verify_type and the captcha pieces stay in the
    // address.
    postAction(-1, QStringLiteral("check_payment_password"),
               QStringLiteral("&verify_type=1") + userCaptchaPieces(captchaCode, captchaKey),
               formBody({{QStringLiteral("payment_password"), paymentPassword}}));
}

// Setting and changing the payment password carry it in a POST body: in an address it would
// be kept by every proxy and log on the way.
void PXUserService::setPaymentPasswordByMobile(const QString &password, const QString &mobile,
                                               const QString &verifyCode)
{
    // The mobile number and its code go in the address; only the new password goes in the body.
    postAction(-1, QStringLiteral("set_payment_password"),
               param(QStringLiteral("mobile"), mobile) + param(QStringLiteral("vcode"), verifyCode),
               formBody({{QStringLiteral("password"), password}}));
}

void PXUserService::setPaymentPasswordByEmail(const QString &password, const QString &email, const QString &verifyCode)
{
    // The e-mail form of the same request: the address and code in the URL, the password in the
    // body.
    postAction(-1, QStringLiteral("set_payment_password"),
               param(QStringLiteral("email"), email) + param(QStringLiteral("vcode"), verifyCode),
               formBody({{QStringLiteral("password"), password}}));
}

void PXUserService::changePaymentPasswordWithOldPassword(const QString &oldPassword, const QString &newPassword)
{
    // There are no address parameters. Both passwords share one body, the old one first.
    postAction(-1, QStringLiteral("change_payment_password"), QString(),
               formBody({{QStringLiteral("old_password"), oldPassword}, {QStringLiteral("new_password"), newPassword}}));
}

void PXUserService::bindMobile(const QString &mobile, const QString &smsCode, const QString &captchaCode,
                               const QString &captchaKey)
{
    // Binds with only the new number's SMS code, plus the captcha pieces when a code is given.
    getAction(-1, QStringLiteral("account_bind_mobile"), userBindPieces(mobile, smsCode, captchaCode, captchaKey));
}

void PXUserService::bindMobileByEmail(const QString &mobile, const QString &smsCode, const QString &captchaCode,
                                      const QString &captchaKey, const QString &email, const QString &vcode)
{
    // The extra proof, an e-mail address and its code, is appended after the bind pieces.
    getAction(-1, QStringLiteral("account_bind_mobile"),
              userBindPieces(mobile, smsCode, captchaCode, captchaKey) + param(QStringLiteral("email"), email) +
                  param(QStringLiteral("vcode"), vcode));
}

void PXUserService::bindMobileByVMobile(const QString &mobile, const QString &smsCode, const QString &captchaCode,
                                        const QString &captchaKey, const QString &vmobile, const QString &vcode)
{
    // Here the proof is the current number under the plain "mobile" key, separate from the
    // "new_mobile" piece.
    getAction(-1, QStringLiteral("account_bind_mobile"),
              userBindPieces(mobile, smsCode, captchaCode, captchaKey) + param(QStringLiteral("mobile"), vmobile) +
                  param(QStringLiteral("vcode"), vcode));
}

void PXUserService::bindMobileByPaymentPassword(const QString &mobile, const QString &smsCode,
                                                const QString &captchaCode, const QString &captchaKey,
                                                const QString &paymentPassword)
{
    // With a payment password as proof, the bind pieces stay in the address and the password goes
    // in the body.
    postAction(-1, QStringLiteral("account_bind_mobile"), userBindPieces(mobile, smsCode, captchaCode, captchaKey),
               formBody({{QStringLiteral("payment_password"), paymentPassword}}));
}

void PXUserService::resetPasswordByEmail(const QString &password, const QString &email, const QString &vcode)
{
    // Reset proven by an e-mail code: the address and code go in the URL, the new password in the
    // body.
    postAction(-1, QStringLiteral("account_reset_password"),
               param(QStringLiteral("email"), email) + param(QStringLiteral("vcode"), vcode),
               formBody({{QStringLiteral("password"), password}}));
}

void PXUserService::resetPasswordByVMobile(const QString &password, const QString &mobile, const QString &vcode)
{
    // Reset proven by a mobile code, with the same split between address and body as the e-mail
    // form.
    postAction(-1, QStringLiteral("account_reset_password"),
               param(QStringLiteral("mobile"), mobile) + param(QStringLiteral("vcode"), vcode),
               formBody({{QStringLiteral("password"), password}}));
}

void PXUserService::resetPasswordByPaymentPassword(const QString &password, const QString &paymentPassword)
{
    // Both passwords travel in the body and nothing goes in the address.
    postAction(-1, QStringLiteral("account_reset_password"), QString(),
               formBody({{QStringLiteral("password"), password}, {QStringLiteral("payment_password"), paymentPassword}}));
}

// ---- answers ----

PXModelPtr PXUserService::assembledModel(const PXJson &dic, int type)
{
    // type is the kind last set on this instance by the operation that sent the request. It picks
    // the record before any answer field is read.
    switch (type) {
    case LoginKind:
    case ThirdLoginKind:
    case AlipayLoginKind:
        // The three sign-in kinds share one rule. Each yields a PXUserLogin whose user record may
        // be null.
        return userLoginModel(dic);
    case LogoutKind:
        // The logout, signup, verify and password-retrieval records are built without reading dic.
        return std::make_shared<PXUserLogout>();
    case SignupPhoneKind:
    case SignupEmailKind:
        return std::make_shared<PXUserSignup>();
    case VerifyKind:
        return std::make_shared<PXUserVerify>();
    case CustInfoKind:
        // These three records are filled by the shared filler from the whole answer.
        return userFilled<PXCustInfo>(dic);
    case MypeloraKind:
        return userFilled<PXMypeloraInfo>(dic);
    case CaptchaKind:
        return userFilled<PXCaptcha>(dic);
    case CmsMessageCountKind:
        // The message-count record comes from its own dictionary constructor, not from the shared
        // filler.
        return PXCMSmessage::fromDictionary(dic);
    case FindPasswordKind:
        return std::make_shared<PXUserFindPassword>();
    case AlipayUserKind: {
        auto token = std::make_shared<PXAlipayToken>();
        // Only a present "info" fills the token. Otherwise an empty token record is returned.
        if (!dic["info"].isAbsent())
            Utilities::setValueForModel(token.get(), dic["info"]);
        return token;
    }
    case AlipayCreateKind: {
        auto token = std::make_shared<PXAlipayToken>();
        // Here "info" is read as a single string, the authorisation string, and only when the
        // answer is an object.
        if (dic.isObject() && !dic["info"].isAbsent())
            token->setCreate_private_str(dic["info"].stringValue());
        return token;
    }
    default:
        // Any kind without a case here goes to the base parse, including the nickname and profile
        // kinds.
        return PXOldService::assembledModel(dic, type);
    }
}
