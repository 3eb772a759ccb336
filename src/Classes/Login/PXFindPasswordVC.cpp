/*
 * Runs the first retrieval step. The account field and, once the server asks for it, a captcha row
 * feed canGoNext, which enables the next button on every edit. doNext checks the text with
 * isAccountText, then sends the step-2 request through one service, made on first use, whose
 * answer comes back to requestVcodeDataDidLoad. An answer with the captcha code reveals the row,
 * lays the screen out again and loads a captcha image. A good answer pushes PXFindPasswordVerifyVC
 * with the typed account. The "hide_keyboard" observer added in viewDidLoad lasts until the screen
 * is destroyed.
 */
#include "Classes/Login/PXFindPasswordVC.h"

#include "Classes/Login/PXAccountCaptcha.h"
#include "Classes/Login/PXAccountForm.h"
#include "Classes/Login/PXFindPasswordVerifyVC.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"

#include <QRegularExpression>

namespace {

constexpr double kFindCaptchaFieldWidth = 190;
constexpr double kFindButtonHeight = 47;
// Shortest captcha, after trimming, that lets the next button enable.
constexpr int kFindCaptchaMinLength = 4;
const QColor kFindDisabledTitle(1, 1, 1);

}  // namespace

PXFindPasswordVC::PXFindPasswordVC(QObject *parent) : UIViewController(parent)
{
    setEdgesForExtendedLayout(UIRectEdgeTop);
}

PXFindPasswordVC::~PXFindPasswordVC()
{
    // Drops the "hide_keyboard" observer added in viewDidLoad, and releases the service only if
    // doNext made one.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    if (phoneFindPasswordService_)
        phoneFindPasswordService_->releaseService();
}

bool PXFindPasswordVC::canGoNext(const QString &account, bool captchaShown, const QString &captcha)
{
    // Both texts are trimmed at their ends only. "  " counts as empty. A shown captcha " ab1 " has
    // 3 characters and keeps the button off, while "ab 1" has 4 and enables it. While the row is
    // hidden the captcha text is ignored.
    return !account.trimmed().isEmpty() && (!captchaShown || captcha.trimmed().size() >= kFindCaptchaMinLength);
}

bool PXFindPasswordVC::isAccountText(const QString &text)
{
    // Both patterns are static, so they are compiled on the first call, and anchored, so the whole
    // text must match. The first is an address ending in a 2- to 4-letter domain; the second is a
    // number beginning 13, 15 or 18, with one more digit and then eight.
    static const QRegularExpression email(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}")));
    static const QRegularExpression mobile(
        QRegularExpression::anchoredPattern(QStringLiteral("^((13[0-9])|(15[^4,\\D])|(18[0,0-9]))\\d{8}$")));
    return email.match(text).hasMatch() || mobile.match(text).hasMatch();
}

void PXFindPasswordVC::viewDidLoad()
{
    PXAccountForm::setNavigation(this, QStringLiteral("找回密码"), [this] {
        if (navigationController())
            navigationController()->popViewController(true);
    });
    view()->setBackgroundColor(Qt::white);
    configView();
    NSNotificationCenter::defaultCenter()->addObserver(this, QStringLiteral("hide_keyboard"),
                                                       [this](const NSNotification &) { hideKeyboard(); });
}

void PXFindPasswordVC::configView()
{
    // The widgets are made only on the first call; every later call, such as the one after the
    // captcha answer, only lays them out again.
    if (!accountField_) {
        accountField_ = PXAccountForm::field(PXAccountForm::kFirstRow, QStringLiteral("请输入手机号或邮箱"), this, this,
                                             [this] { textFieldChange(); });
        accountField_->setBorderStyle(UITextBorderStyle::RoundedRect);
        view()->addSubview(accountField_);
        captcha_ = new PXAccountCaptcha(this, kFindCaptchaFieldWidth, QStringLiteral("请输入图形验证码"), this,
                                        [this] { textFieldChange(); }, PXToastTypeFail);
        view()->addSubview(captcha_->row());
        nextButton_ = PXAccountForm::redButton(QRectF(), QStringLiteral("下一步"), 18, 3, kFindDisabledTitle);
        nextButton_->addTarget(this, [this](UIControl *, UIEvent *) { doNext(); }, UIControlEventTouchUpInside);
        view()->addSubview(nextButton_);
    }
    const QRectF account = accountField_->frame();
    // The captcha row sits one row gap under the account field, with its width and height; place
    // is told whether the row is shown.
    captcha_->place(QRectF(account.x(), account.bottom() + PXAccountForm::kRowGap, account.width(), account.height()),
                    needShowCaptchView_);
    // The next button follows the lowest visible row, so revealing the captcha moves it down by a
    // row and a gap.
    const double top = (needShowCaptchView_ ? captcha_->row()->frame().bottom() : account.bottom()) +
                       PXAccountForm::kRowGap;
    nextButton_->setFrame(QRectF(account.x(), top, account.width(), kFindButtonHeight));
}

void PXFindPasswordVC::textFieldChange()
{
    // Called on each edit of either field and after the captcha row opens.
    nextButton_->setEnabled(canGoNext(accountField_->text(), needShowCaptchView_, captcha_->text()));
}

void PXFindPasswordVC::hideKeyboard()
{
    PXAccountForm::endEditing({accountField_, captcha_ ? captcha_->field() : nullptr});
}

void PXFindPasswordVC::touchesBegan(const UITouchSet &, UIEvent *)
{
    hideKeyboard();
}

void PXFindPasswordVC::doNext()
{
    hideKeyboard();
    const QString text = accountField_->text();
    if (text.isEmpty()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("手机号或者邮箱不能为空"),
                                      PXAccountForm::kToastSeconds);
        return;
    }
    if (!isAccountText(text)) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("输入格式不正确，请重新输入"),
                                      PXAccountForm::kToastSeconds);
        return;
    }
    // Made once and reused by later taps; its answers go to requestVcodeDataDidLoad.
    if (!phoneFindPasswordService_)
        phoneFindPasswordService_ = std::make_shared<PXUserService>(this, &PXFindPasswordVC::requestVcodeDataDidLoad);
    PXLoadingView::showFromView(view());
    // Step 2 asks the server to send a code to the account; the captcha key and the row's text go
    // along.
    phoneFindPasswordService_->findPassWordWithAccount(text, QString(), QString(), QString(), 2, QString(), QString(),
                                                       captcha_->captchaKey(), captcha_->text());
}

void PXFindPasswordVC::getCaptcha()
{
    captcha_->getCaptcha();
}

void PXFindPasswordVC::requestVcodeDataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // A null model still shows a failure toast, with empty text.
    if (!model || model->hasError()) {
        if (model && model->errorCode() == PXAccountForm::kCaptchaNeededCode) {
            needShowCaptchView_ = true;
            configView();
            // The open row's empty field holds the button until a captcha is typed.
            textFieldChange();
            getCaptcha();
        }
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(),
                                      PXAccountForm::kToastSeconds);
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeSuccess, QStringLiteral("验证码发送成功"),
                                  PXAccountForm::kToastSeconds);
    // The typed account is both the account to reset and the contact the code screen's prompt
    // shows until another way is chosen.
    auto *next = new PXFindPasswordVerifyVC();
    next->setAccount(accountField_->text());
    next->setOtherAccount(accountField_->text());
    next->setStepLog(QStringLiteral("step=2"));
    // Without a navigation controller nothing owns the new screen, so it is scheduled for
    // deletion.
    if (navigationController())
        navigationController()->pushViewController(next, true);
    else
        next->deleteLater();
}
