/*
 * Builds and runs the first registration form. buildViews creates the phone field, a captcha row,
 * the terms strip and the next-step button once. configView lays them out top to bottom and runs
 * again when the captcha row has to open. Every edit, terms toggle and layout pass ends in
 * textFieldChange, which enables the button from canGoNext. Pressing the button checks the trimmed
 * number and sends the step-2 request with whatever captcha key and text the row holds. A loading
 * view covers the form until phoneRegisterDataDidLoad either opens the captcha row or pushes the
 * SMS step.
 */
#include "Classes/Login/PXRegisterVC.h"

#include "Classes/Login/PXAccountCaptcha.h"
#include "Classes/Login/PXAccountForm.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
#include "Classes/Login/PXRegRulesWebVC.h"
#include "Classes/Login/PXRegisterVerifyVC.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

#include <QFontMetricsF>

namespace {

constexpr double kRegisterCaptchaFieldWidth = 190;
constexpr double kRegisterStripWidth = 512;
constexpr double kRegisterStripHeight = 45;
constexpr double kRegisterButtonHeight = 47;
const QRectF kRegisterAcceptBox(40, 0, 45, 45);
constexpr double kRegisterAgreeX = 85;
constexpr double kRegisterLabelWidth = 100;
// A captcha shorter than this keeps the next-step button disabled, but only while a captcha is
// needed.
constexpr int kRegisterCaptchaMinLength = 4;
const QColor kRegisterLinkColor(255, 70, 60);
const QColor kRegisterLinkPressed(100, 100, 100);
const QString kRegisterBadNumber = QStringLiteral("您输手机后格式不正确,请重新输入");

double registerTextWidth(const QString &text)
{
    // Text is measured in the same 14-point system font that the strip labels and link buttons
    // use, so each piece can start where the text before it ends.
    return QFontMetricsF(UIFont::systemFontOfSize(14)).horizontalAdvance(text);
}

UILabel *registerStripLabel(double x, const QString &text)
{
    // Every label is 100 wide whatever its text. The next link button starts at the end of the
    // text, inside this frame, and lies above the label only because it is added after it.
    auto *label = new UILabel(QRectF(x, 0, kRegisterLabelWidth, kRegisterStripHeight));
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(PXAccountForm::kTextColor);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

UIButton *registerLinkButton(double x, const QString &title)
{
    // The button is exactly as wide as its title, so the next piece of the strip can start at its
    // right edge.
    auto *b = new UIButton(QRectF(x, 0, registerTextWidth(title), kRegisterStripHeight));
    b->setTitle(title);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    b->setTitleColor(kRegisterLinkColor);
    b->setTitleColor(kRegisterLinkPressed, UIControlStateHighlighted);
    b->setContentEdgeInsets(UIEdgeInsetsMake(2, 0, 0, 0));
    return b;
}

}  // namespace

PXRegisterVC::PXRegisterVC(QObject *parent) : UIViewController(parent)
{
    setEdgesForExtendedLayout(UIRectEdgeTop);
}

PXRegisterVC::~PXRegisterVC()
{
    // Removes the observer added in viewDidLoad, so a later "hide_keyboard" post no longer reaches
    // this screen.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    if (phoneRegisterService_)
        phoneRegisterService_->releaseService();
    completionBlock_ = nullptr;
}

bool PXRegisterVC::canGoNext(const QString &phone, bool captchaNeeded, const QString &captcha, bool acceptRules)
{
    // The phone is tested as typed, untrimmed, so blanks alone enable the button and only the
    // trimmed pattern check in registerButtonPressed rejects them. Example: with any non-empty
    // phone, captcha needed and rules accepted, the captcha "ab1" (3 characters) gives false and
    // "ab12" gives true.
    return !phone.isEmpty() && (!captchaNeeded || captcha.size() >= kRegisterCaptchaMinLength) && acceptRules;
}

bool PXRegisterVC::isMobileNumber(const QString &trimmedPhone)
{
    // The mall's one mobile pattern, "|" included: peers accept the same numbers.
    return SecurityStyle::isMobile(trimmedPhone);
}

void PXRegisterVC::viewDidLoad()
{
    // Must agree with the accept button, which buildRules creates already selected; otherwise the
    // check and the button's look would differ.
    acceptRules_ = true;
    PXAccountForm::setNavigation(this, QStringLiteral("注册新用户"), [this] {
        if (navigationController())
            navigationController()->popViewController(true);
    });
    view()->setBackgroundColor(Qt::white);
    // configView builds the views on its first call, so they exist before the observer below can
    // call hideKeyboard.
    configView();
    NSNotificationCenter::defaultCenter()->addObserver(this, QStringLiteral("hide_keyboard"),
                                                       [this](const NSNotification &) { hideKeyboard(); });
}

void PXRegisterVC::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    // Focuses the phone field whenever the screen appears, so the number pad opens without a tap.
    usernameField_->becomeFirstResponder();
}

void PXRegisterVC::buildViews()
{
    usernameField_ = PXAccountForm::field(PXAccountForm::kFirstRow, QStringLiteral("请输入您的手机号"), this, this,
                                          [this] { textFieldChange(); });
    usernameField_->setBorderStyle(UITextBorderStyle::RoundedRect);
    usernameField_->setKeyboardType(UIKeyboardType::NumberPad);
    usernameField_->setReturnKeyType(UIReturnKeyType::Join);
    view()->addSubview(usernameField_);

    // The captcha field also reports to textFieldChange, so typing a captcha re-checks its
    // four-character minimum.
    captcha_ = new PXAccountCaptcha(this, kRegisterCaptchaFieldWidth, QStringLiteral("验证码"), this,
                                    [this] { textFieldChange(); }, PXToastTypeWarning);
    view()->addSubview(captcha_->row());

    buildRules();

    // Created with an empty frame; configView gives the button its place under the rules strip.
    registerButton_ = PXAccountForm::redButton(QRectF(), QStringLiteral("下一步"), 18, 3);
    registerButton_->addTarget(this, [this](UIControl *, UIEvent *) { registerButtonPressed(); },
                               UIControlEventTouchUpInside);
    view()->addSubview(registerButton_);
}

void PXRegisterVC::buildRules()
{
    rulesView_ = new UIView(QRectF(0, 0, kRegisterStripWidth, kRegisterStripHeight));
    rulesView_->setBackgroundColor(Qt::transparent);
    view()->addSubview(rulesView_);

    acceptButton_ = new UIButton(kRegisterAcceptBox);
    acceptButton_->setImage(UIImage::imageNamed(QStringLiteral("reg_nonselect_btn.png")));
    acceptButton_->setImage(UIImage::imageNamed(QStringLiteral("reg_select_btn.png")), UIControlStateSelected);
    acceptButton_->setSelected(true);
    acceptButton_->addTarget(this, [this](UIControl *, UIEvent *) { acceptButtonPressed(); }, UIControlEventTouchUpInside);
    rulesView_->addSubview(acceptButton_);

    const QString agree = QStringLiteral("同意");
    const QString andText = QStringLiteral("和");
    rulesView_->addSubview(registerStripLabel(kRegisterAgreeX, agree));
    // Positions build from left to right. The trade link starts at 85 plus the width of "同意". "和"
    // starts at the trade link's right edge, and the community link starts at that edge plus the
    // width of "和".
    tradeRulesButton_ = registerLinkButton(kRegisterAgreeX + registerTextWidth(agree), QStringLiteral("《朗阅交易条款》"));
    tradeRulesButton_->addTarget(this, [this](UIControl *, UIEvent *) { showRules(0); }, UIControlEventTouchUpInside);
    rulesView_->addSubview(tradeRulesButton_);
    const double andX = tradeRulesButton_->frame().right();
    rulesView_->addSubview(registerStripLabel(andX, andText));
    communityRulesButton_ = registerLinkButton(andX + registerTextWidth(andText), QStringLiteral("《朗阅社区条款》"));
    communityRulesButton_->addTarget(this, [this](UIControl *, UIEvent *) { showRules(1); }, UIControlEventTouchUpInside);
    rulesView_->addSubview(communityRulesButton_);
}

void PXRegisterVC::configView()
{
    // Views are built only on the first call; later calls only move the views that already exist.
    if (!usernameField_)
        buildViews();
    const QRectF phone = usernameField_->frame();
    // The captcha row takes the phone field's x, width and height, one row gap below it, and gets
    // the current needShowCaptchView_ state.
    captcha_->place(QRectF(phone.x(), phone.bottom() + PXAccountForm::kRowGap, phone.width(), phone.height()),
                    needShowCaptchView_);
    // The rules strip sits directly on the captcha row's bottom with no gap, so the row's frame
    // decides where the strip and the button end up.
    rulesView_->setFrame(QRectF(0, captcha_->row()->frame().bottom(), kRegisterStripWidth, kRegisterStripHeight));
    registerButton_->setFrame(QRectF(phone.x(), rulesView_->frame().bottom() + PXAccountForm::kRowGap, phone.width(),
                                     kRegisterButtonHeight));
    // Re-checks the button after each layout, since once a captcha is needed canGoNext also
    // demands its minimum length.
    textFieldChange();
}

void PXRegisterVC::textFieldChange()
{
    // Field callbacks can arrive before buildViews has created the button, and this guard skips
    // them.
    if (registerButton_)
        registerButton_->setEnabled(
            canGoNext(usernameField_->text(), needShowCaptchView_, captcha_->text(), acceptRules_));
}

void PXRegisterVC::acceptButtonPressed()
{
    acceptButton_->setSelected(!acceptButton_->isSelected());
    // The flag is read back from the button's new state, so the flag and the tick image cannot
    // drift apart.
    acceptRules_ = acceptButton_->isSelected();
    textFieldChange();
}

void PXRegisterVC::hideKeyboard()
{
    // When no captcha object exists yet, a null field is passed for it.
    PXAccountForm::endEditing({usernameField_, captcha_ ? captcha_->field() : nullptr});
}

void PXRegisterVC::touchesBegan(const UITouchSet &, UIEvent *)
{
    hideKeyboard();
}

void PXRegisterVC::showRules(int viewType)
{
    // The rules screen is made without a parent. If no navigation controller takes it, deleteLater
    // frees it so it does not leak.
    auto *rules = new PXRegRulesWebVC();
    rules->setViewType(viewType);
    if (navigationController())
        navigationController()->pushViewController(rules, true);
    else
        rules->deleteLater();
}

void PXRegisterVC::registerButtonPressed()
{
    hideKeyboard();
    const QString phone = usernameField_->text().trimmed();
    // The pattern runs on the trimmed text, while canGoNext earlier only required the untrimmed
    // text to be non-empty.
    if (!isMobileNumber(phone)) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, kRegisterBadNumber, PXAccountForm::kToastSeconds);
        return;
    }
    if (!phoneRegisterService_)
        phoneRegisterService_ = std::make_shared<PXUserService>(this, &PXRegisterVC::phoneRegisterDataDidLoad);
    // The captcha key and text go along even before any captcha was asked for.
    phoneRegisterService_->signupWithPhone(phone, QString(), QString(), 2, captcha_->captchaKey(), captcha_->text());
    // The loading view stays up until phoneRegisterDataDidLoad closes it, which happens first on
    // every answer.
    PXLoadingView::showFromView(view());
}

void PXRegisterVC::getCaptcha()
{
    captcha_->getCaptcha();
}

void PXRegisterVC::phoneRegisterDataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    if (!model || model->hasError()) {
        // A null model gives code 0, which matches neither captcha case, so only the toast shows.
        const qint64 code = model ? model->errorCode() : 0;
        if (code == PXAccountForm::kCaptchaNeededCode) {
            needShowCaptchView_ = true;
            // The first captcha demand re-runs the layout with the flag set and then fetches an
            // image.
            configView();
            getCaptcha();
        } else if (code == PXAccountForm::kCaptchaWrongCode) {
            needShowCaptchView_ = true;
            // For a wrong captcha only the flag is set, with no layout pass. The typed text is
            // cleared and a fresh image is fetched.
            captcha_->field()->setText(QString());
            getCaptcha();
        }
        // Every failure ends in this toast, including the two captcha cases above.
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(),
                                      PXAccountForm::kToastSeconds);
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeSuccess, QStringLiteral("验证码发送成功"),
                                  PXAccountForm::kToastSeconds);
    auto *next = new PXRegisterVerifyVC();
    // The number handed on is read from the field again when the answer arrives, and trimmed.
    next->setPhone(usernameField_->text().trimmed());
    next->setStepLog(QStringLiteral("step=2"));
    if (navigationController())
        navigationController()->pushViewController(next, true);
    else
        next->deleteLater();
}
