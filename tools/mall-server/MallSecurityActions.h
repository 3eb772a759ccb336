#pragma once

// The account-security actions of the local mall: the shopper's contacts, one-time codes sent to
// them and checked, the payment password (set, checked, changed) and binding a mobile number.
//
// Every action needs a signed-in shopper (mallRequireSignIn). Codes go through the account
// store's one-time code store (MallAccountStore::sendCode / checkCode), so tests and the control
// path "sms?mobile=" / "sms?to=" read what the shopper would have received. A check action
// ("loginapi_check_sms_vcode", "loginapi_check_email_vcode") leaves the code alive; the action
// that acts on the proof ("set_payment_password", "account_bind_mobile") uses it up.
//
// Passwords travel only in POST bodies: a request carrying one in its query is refused (1002).
// The payment password is kept as a salted SHA-256 digest in the account's live fields.
//
// After two wrong proofs (code or payment password) the shopper's checks answer 111 until one
// carries a right image captcha; tests arm that at once with
// MallAccountStore::requireCaptcha(mallSecurityCaptchaName(custid)).
//
// Handlers run on the server thread; the state lives in the locked account store.

#include <QString>
#include <QStringList>

class MallServer;

void registerSecurityActions(MallServer &server);

// The store name under which the security checks count failures and demand a captcha.
QString mallSecurityCaptchaName(const QString &custid);

// Sets (or, with an empty text, removes) a shopper's payment password directly (tests, other
// actions of the mall that need a payment password).
void mallSetPaymentPassword(const MallServer &server, const QString &custid, const QString &password);
bool mallPaymentPasswordIsSet(const MallServer &server, const QString &custid);
bool mallCheckPaymentPassword(const MallServer &server, const QString &custid, const QString &password);

// The phone numbers of a shopper's past orders (the account's "order_tels").
QStringList mallOrderTels(const MallServer &server, const QString &custid);
