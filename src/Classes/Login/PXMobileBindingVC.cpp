/*
 * Binds a mobile number in two steps. The upper panel takes the number and sends an SMS code. Once
 * a code is sent, the lower panel shows the code field and, when the server asks for it, an
 * image-captcha row. Three flags (hasBeenSentCode_, canResendCode_, shouldImageCaptcha_) decide
 * what shows, and resetGetCaptchaView must run before resetInputCaptchaView because the lower
 * panel starts at the upper panel's bottom. A countdown keeps the resend button hidden until the
 * wait ends and only ticks while the screen is shown. The OK button picks one of four bind calls,
 * depending on which verification value was set.
 */
#include "Classes/Login/PXMobileBindingVC.h"

#include "Classes/Login/PXCodeCountdown.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityCaptchaRow.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextEditing.h"

namespace {


// Upper-panel geometry. The button sits at 75 + 45 + 24 = 144 and the sent notice at 144 + 45 + 15
// = 204.
constexpr double kBindContentTop = 50;
constexpr double kBindSide = 35;
constexpr double kBindRimY = 75;
constexpr double kBindRowHeight = 45;
constexpr double kBindButtonY = 144;      // 24 below the number field
constexpr double kBindNoticeY = 204;      // 15 below the button
constexpr double kBindNoticeHeight = 27;
constexpr double kBindNoticeGap = 5;
constexpr double kBindTipHeight = 22;
constexpr double kBindSmsRimY = 50;
constexpr double kBindCaptchaRowY = 105;
// The lower panel is 110 high, plus 50 when the image-captcha row (at 105, height 45) is shown.
constexpr double kBindLowerHeight = 110;
constexpr double kBindCaptchaExtra = 50;
const QColor kBindRimGrey(200, 200, 200);
const QColor kBindTitleGrey(50, 50, 50);
const QString kBindTip = QStringLiteral("若无法收到短信验证码，请更换身份验证方式");
const QString kBindCaptchaWarning = QStringLiteral("请输入图形验证码");
const QString kBindSuccessText = QStringLiteral("为了您的账户安全，当您使用礼品卡、余额时需要使用支付密码。");

} // namespace

PXMobileBindingVC::PXMobileBindingVC(QObject *parent) : UIViewController(parent)
{
    // Each countdown tick rewrites the resend label, and the end of the wait brings the resend
    // button back.
    countdown_ = SecurityStyle::codeWait(this, [this](int left) { showSecondsLeft(left); }, [this] { waitOver(); });
    SecurityStyle::observeKeyboard(
        this, [this](const NSNotification &note) { keyboardWillShow(note); },
        [this](const NSNotification &note) { keyboardWillHide(note); });
}

PXMobileBindingVC::~PXMobileBindingVC()
{
    // Removes the keyboard observers registered in the constructor before the object goes away.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    SecurityStyle::releaseServices({sendVerifyCodeService_, mobileBindService_});
}

// ---- views ----

void PXMobileBindingVC::viewDidLoad()
{
    // Laid out for the panel: half the root screen wide, its full height.
    view()->setFrame(SecurityStyle::panelFrame());
    view()->setBackgroundColor(SecurityStyle::kPanelBackground);
    const double width = view()->bounds().width();
    // The title spans from 100 to width − 100, leaving 100 on each side for the back and OK
    // buttons.
    const SecurityStyle::TopBar bar = SecurityStyle::addTopBar(view(), QStringLiteral("btn_back.png"), QRectF(10, 5, 40, 40), QStringLiteral("绑定手机"),
                                 QRectF(100, 0, width - 200, 49), QStringLiteral("确定"), 422);
    bar.bar->setBackgroundColor(SecurityStyle::kPanelBackground);
    bar.title->setFont(UIFont::boldSystemFontOfSize(18));
    bar.title->setTextAlignment(NSTextAlignment::Center);
    bar.title->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar.leading->addTarget(this, [this](UIControl *, UIEvent *) { backAction(); }, UIControlEventTouchUpInside);
    okButton_ = bar.action;
    okButton_->addTarget(this, [this](UIControl *, UIEvent *) { okButtonPressed(); }, UIControlEventTouchUpInside);

    // The content scrolls below the 50-high top bar. Keyboard handling and focus scrolling both
    // act on this view.
    scrollView_ = SecurityStyle::addContentScroll(view(), kBindContentTop, this);
    buildGetCaptchaView();
    buildInputCaptchaView();
    // The reset calls must follow both builds: resetInputCaptchaView reads the upper panel's final
    // frame.
    resetGetCaptchaView();
    resetInputCaptchaView();
}

void PXMobileBindingVC::buildGetCaptchaView()
{
    const double width = scrollView_->bounds().width();
    const double inner = width - 2 * kBindSide;
    // The height of 200 is provisional; resetGetCaptchaView sets the real height from the visible
    // rows.
    getCaptchaView_ = new UIView(QRectF(0, 0, width, 200));
    getCaptchaView_->setBackgroundColor(Qt::white);
    scrollView_->addSubview(getCaptchaView_);
    SecurityStyle::addLabel(getCaptchaView_, QRectF(kBindSide, 30, width - 90, 25), QStringLiteral("请输入需要绑定的手机号："), 18,
             kBindTitleGrey);
    bindMobileTextFieldRim_ = SecurityStyle::addBox(getCaptchaView_, QRectF(kBindSide, kBindRimY, inner, kBindRowHeight), kBindRimGrey);
    bindMobileTextField_ = SecurityStyle::addField(bindMobileTextFieldRim_, QRectF(10, 0, inner - 20, kBindRowHeight),
                                    QStringLiteral("请输入："));
    bindMobileTextField_->setKeyboardType(UIKeyboardType::NumberPad);
    bindMobileTextField_->setDelegate(this);
    getCaptchaBtn_ = SecurityStyle::addRedButton(getCaptchaView_, QRectF(kBindSide, kBindButtonY, inner, kBindRowHeight),
                                  QStringLiteral("获取验证码"), 18);
    getCaptchaBtn_->addTarget(this, [this](UIControl *, UIEvent *) { sendVerifyCode(); }, UIControlEventTouchUpInside);

    // The notice row holds the tick, then "sent", then the wait text. Each item is placed 5 to the
    // right of the previous one and sized to its text.
    hasSentView_ = new UIView(QRectF(kBindSide, kBindNoticeY, inner, kBindNoticeHeight));
    hasSentView_->setHidden(true);
    getCaptchaView_->addSubview(hasSentView_);
    auto *tick = new UIImageView(QRectF(0, 0, kBindNoticeHeight, kBindNoticeHeight));
    tick->setImage(UIImage::imageNamed(QStringLiteral("select_select.png")));
    hasSentView_->addSubview(tick);
    hasSentLbl_ = SecurityStyle::addLabel(hasSentView_, QRectF(tick->frame().right() + kBindNoticeGap, 0, 0, kBindNoticeHeight),
                           QStringLiteral("验证码已发送"), 18, kBindTitleGrey);
    SecurityStyle::fitWidth(hasSentLbl_);
    resendLbl_ = SecurityStyle::addLabel(hasSentView_, QRectF(hasSentLbl_->frame().right() + kBindNoticeGap, 0, 0, kBindNoticeHeight),
                          QStringLiteral("1分30秒后重新获取"), 18, SecurityStyle::kMutedText);
    SecurityStyle::fitWidth(resendLbl_);
    // Top 0 is a placeholder; resetGetCaptchaView moves the tip below whichever row is visible.
    tipsLbl_ = SecurityStyle::addLabel(getCaptchaView_, QRectF(kBindSide, 0, inner, kBindTipHeight), kBindTip, 18, SecurityStyle::kMutedText);
    tipsLbl_->setHidden(true);
}

void PXMobileBindingVC::buildInputCaptchaView()
{
    const double width = scrollView_->bounds().width();
    const double inner = width - 2 * kBindSide;
    inputCaptchaView_ = new UIView(QRectF(0, 0, width, kBindLowerHeight));
    inputCaptchaView_->setBackgroundColor(Qt::white);
    // Stays hidden until a code has been sent.
    inputCaptchaView_->setHidden(true);
    scrollView_->addSubview(inputCaptchaView_);
    SecurityStyle::addLabel(inputCaptchaView_, QRectF(kBindSide, 15, inner, 25), QStringLiteral("请输入您收到的验证码"), 18, kBindTitleGrey);
    captchaTextFieldRim_ = SecurityStyle::addBox(inputCaptchaView_, QRectF(kBindSide, kBindSmsRimY, inner, kBindRowHeight), kBindRimGrey);
    captchaTextField_ = SecurityStyle::addField(captchaTextFieldRim_, QRectF(10, 0, inner - 20, kBindRowHeight), QStringLiteral("请输入"));
    captchaTextField_->setKeyboardType(UIKeyboardType::NumbersAndPunctuation);
    captchaTextField_->setDelegate(this);
    captchaRow_ = new SecurityCaptchaRow(QRectF(kBindSide, kBindCaptchaRowY, inner, kBindRowHeight), 91, kBindRowHeight);
    captchaRow_->field()->setDelegate(this);
    captchaRow_->setHidden(true);
    inputCaptchaView_->addSubview(captchaRow_);
}

// ---- layout ----

void PXMobileBindingVC::resetGetCaptchaView()
{
    QRectF tip = tipsLbl_->frame();
    // Three cases. Before sending, only the button shows and the panel is 189 + 15 = 204 high.
    // While waiting, the notice replaces the button, the tip goes to 231 and the panel is 268.
    // When resend is allowed, the button returns, the tip goes to 199 and the panel is 236.
    if (!hasBeenSentCode_) {
        tipsLbl_->setHidden(true);
        hasSentView_->setHidden(true);
        getCaptchaBtn_->setHidden(false);
        getCaptchaBtn_->setTitle(QStringLiteral("获取验证码"));
        tip.moveTop(getCaptchaBtn_->frame().bottom() + 10);
    } else {
        tipsLbl_->setHidden(false);
        getCaptchaBtn_->setTitle(QStringLiteral("重新获取验证码"));
        hasSentView_->setHidden(canResendCode_);
        getCaptchaBtn_->setHidden(!canResendCode_);
        tip.moveTop(canResendCode_ ? getCaptchaBtn_->frame().bottom() + 10 : hasSentView_->frame().bottom());
    }
    tipsLbl_->setFrame(tip);
    // Before sending, the tip is hidden, so the button's bottom sets the panel height.
    const double bottom = hasBeenSentCode_ ? tip.bottom() : getCaptchaBtn_->frame().bottom();
    QRectF panel = getCaptchaView_->frame();
    panel.setHeight(bottom + 15);
    getCaptchaView_->setFrame(panel);
}

void PXMobileBindingVC::resetInputCaptchaView()
{
    const double width = scrollView_->bounds().width();
    const double top = getCaptchaView_->frame().bottom();
    // Before sending, the content is just the upper panel on a white background.
    if (!hasBeenSentCode_) {
        inputCaptchaView_->setHidden(true);
        scrollView_->setBackgroundColor(Qt::white);
        scrollView_->setContentSize(QSizeF(width, top));
        return;
    }
    inputCaptchaView_->setHidden(false);
    scrollView_->setBackgroundColor(SecurityStyle::kPanelBackground);
    captchaRow_->setHidden(!shouldImageCaptcha_);
    // For example, with the upper panel at 268 and the captcha row shown, content is 160 and the
    // content size is 268 + 160 + 20 = 448 high.
    const double content = kBindLowerHeight + (shouldImageCaptcha_ ? kBindCaptchaExtra : 0);
    // The panel reaches down to the bottom of the area.
    inputCaptchaView_->setFrame(QRectF(0, top, width, qMax(content, scrollView_->bounds().height() - top)));
    scrollView_->setContentSize(QSizeF(width, top + content + 20));
}

// ---- sending the code ----

void PXMobileBindingVC::sendVerifyCode()
{
    bindMobileTextField_->resignFirstResponder();
    bindMobile_ = bindMobileTextField_->text().trimmed();
    if (!SecurityStyle::isMobile(bindMobile_)) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, QStringLiteral("请输入正确的手机号"), SecurityStyle::kToastSeconds);
        // The red rim stays until any field begins editing again.
        bindMobileTextFieldRim_->layer()->setBorderColor(SecurityStyle::kRed);
        return;
    }
    PXLoadingView::showFromView(view());
    // A new code drops the previous image-captcha demand; a later bind answer can raise it again.
    shouldImageCaptcha_ = false;
    captchaRow_->clearCaptcha();
    // Created once, on the first send, and reused for resends.
    if (!sendVerifyCodeService_)
        sendVerifyCodeService_ = std::make_shared<PXUserService>(this, &PXMobileBindingVC::sendVerifyCodeResult);
    sendVerifyCodeService_->sendSMSverifyCode(bindMobile_, QStringLiteral("1"));
}

void PXMobileBindingVC::sendVerifyCodeResult(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // On failure the panels and flags stay as they were; a null answer shows a toast with empty
    // text.
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(), SecurityStyle::kToastSeconds);
        return;
    }
    hasBeenSentCode_ = true;
    canResendCode_ = false;
    resetGetCaptchaView();
    resetInputCaptchaView();
    // The label is refitted before the countdown starts, because each tick places the wait text
    // right after this label's new width.
    hasSentLbl_->setText(QStringLiteral("验证码已发送至手机！"));
    SecurityStyle::fitWidth(hasSentLbl_);
    tipsLbl_->setText(kBindTip);
    // The tick made at the send shows 1分59秒; the wait ticks only while the screen shows.
    countdown_->start(PXCodeCountdown::FirstTick::Now);
    // Sent while the screen is covered, the wait is started and paused at once; viewWillAppear
    // resumes it.
    if (!shown_)
        countdown_->pause();
}

void PXMobileBindingVC::updateResentLabel()
{
    // Ticks only while the notice is visible and the wait is still running.
    if (!resendLbl_ || hasSentView_->isHidden() || canResendCode_)
        return;
    countdown_->tick();
}

void PXMobileBindingVC::waitOver()
{
    // Switches to the resend layout: the button shows again and the notice hides.
    canResendCode_ = true;
    resetGetCaptchaView();
    resetInputCaptchaView();
}

void PXMobileBindingVC::showSecondsLeft(int left)
{
    resendLbl_->setText(SecurityStyle::waitText(left));
    QRectF frame = resendLbl_->frame();
    // Re-anchors the wait text after the "sent" label, since either width may have changed.
    frame.moveLeft(hasSentLbl_->frame().right() + kBindNoticeGap);
    resendLbl_->setFrame(frame);
    SecurityStyle::fitWidth(resendLbl_);
}

double PXMobileBindingVC::intevalSentTime() const
{
    return countdown_->step();
}

bool PXMobileBindingVC::isCountingDown() const
{
    return countdown_->isRunning();
}

// ---- binding ----

void PXMobileBindingVC::okButtonPressed()
{
    endEditing();
    // This checks the field's current text, but the number actually sent is bindMobile_, the one
    // captured when the code was sent.
    if (bindMobileTextField_->text().isEmpty()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("请输入手机号"), SecurityStyle::kToastSeconds);
        return;
    }
    if (captchaTextField_->text().isEmpty()) {
        captchaTextFieldRim_->layer()->setBorderColor(SecurityStyle::kRed);
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("请输入验证码"), SecurityStyle::kToastSeconds);
        return;
    }
    // The image captcha is required only after a bind answer asked for it.
    if (shouldImageCaptcha_ && captchaRow_->field()->text().isEmpty()) {
        captchaRow_->setAlerted(true);
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, kBindCaptchaWarning, SecurityStyle::kToastSeconds);
        return;
    }
    if (!mobileBindService_)
        mobileBindService_ = std::make_shared<PXUserService>(this, &PXMobileBindingVC::bindResult);
    // The number bound is the one the code went to.
    const QString sms = captchaTextField_->text();
    const QString captcha = captchaRow_->field()->text();
    const QString key = captchaRow_->captchaKey();
    // Precedence: email verification, then verified mobile, then payment password, else a plain
    // bind. verifyCode_ goes only with the first two.
    if (!verifyEmail_.isEmpty())
        mobileBindService_->bindMobileByEmail(bindMobile_, sms, captcha, key, verifyEmail_, verifyCode_);
    else if (!verifyMobile_.isEmpty())
        mobileBindService_->bindMobileByVMobile(bindMobile_, sms, captcha, key, verifyMobile_, verifyCode_);
    else if (!paymentPassword_.isEmpty())
        mobileBindService_->bindMobileByPaymentPassword(bindMobile_, sms, captcha, key, paymentPassword_);
    else
        mobileBindService_->bindMobile(bindMobile_, sms, captcha, key);
    // The loading view is closed in bindResult.
    PXLoadingView::showFromView(view());
}

void PXMobileBindingVC::bindResult(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // On success, the alert's button closes the whole slide layer.
    if (model && !model->hasError()) {
        PXAlertView::callAlert(QStringLiteral("恭喜，绑定成功！"), kBindSuccessText, this,
                               QStringLiteral("确定"), [] { PXSlideLayer::sharedLayer()->closeSlideLayer(); });
        return;
    }
    // Captcha-needed answer: a fresh captcha is fetched, the row is marked, and the lower panel
    // grows by 50 to show it.
    if (model && model->errorCode() == SecurityStyle::kCaptchaNeededCode) {
        shouldImageCaptcha_ = true;
        captchaRow_->getCaptcha();
        captchaRow_->setAlerted(true);
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, kBindCaptchaWarning, SecurityStyle::kToastSeconds);
        resetInputCaptchaView();
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(), SecurityStyle::kToastSeconds);
}

// ---- life cycle, editing, keyboard ----

void PXMobileBindingVC::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Covered, the wait stood still; shown again, it goes on with a tick at once.
    shown_ = true;
    // Resumes only during an unfinished wait that is not already running, so a sent code with a
    // finished wait is left alone.
    if (hasBeenSentCode_ && !canResendCode_ && !countdown_->isRunning())
        countdown_->resume(PXCodeCountdown::FirstTick::Now);
}

void PXMobileBindingVC::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    shown_ = false;
    // The wait stands still while the screen is hidden.
    countdown_->pause();
}

void PXMobileBindingVC::backAction()
{
    endEditing();
    // Style 1 pops back in the navigation stack, doing nothing if there is none; any other style
    // closes the slide layer.
    if (mobileBindingStyle_ == 1) {
        if (UINavigationController *nav = navigationController())
            nav->popViewController(true);
        return;
    }
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

void PXMobileBindingVC::endEditing()
{
    // captchaRow_ can be null before the views are built, so it is checked before use.
    for (UITextField *field : {bindMobileTextField_, captchaTextField_, captchaRow_ ? captchaRow_->field() : nullptr}) {
        if (field)
            field->resignFirstResponder();
    }
}

void PXMobileBindingVC::textFieldDidBeginEditing(UITextField *textField)
{
    // Starting to edit any field clears every red highlight.
    bindMobileTextFieldRim_->layer()->setBorderColor(kBindRimGrey);
    captchaTextFieldRim_->layer()->setBorderColor(kBindRimGrey);
    captchaRow_->setAlerted(false);
    // The lower fields scroll the content to its end so they sit in view. For example, content 448
    // high in a 400-high view scrolls by 48; content that fits does not scroll.
    if (textField != bindMobileTextField_) {
        const double bottom = scrollView_->contentSize().height() - scrollView_->bounds().height();
        if (bottom > 0)
            scrollView_->setContentOffset(QPointF(0, bottom), true);
    }
}

bool PXMobileBindingVC::textFieldShouldChangeCharactersInRange(UITextField *, NSRange, const QString &replacement)
{
    // Refuses only a replacement that is exactly one space; pasted text containing spaces still
    // passes.
    return replacement != QLatin1String(" ");
}

bool PXMobileBindingVC::textFieldShouldReturn(UITextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

void PXMobileBindingVC::scrollViewWillBeginDragging(UIScrollView *)
{
    // Dragging dismisses the keyboard only for the lower fields.
    captchaTextField_->resignFirstResponder();
    captchaRow_->field()->resignFirstResponder();
}

void PXMobileBindingVC::keyboardWillShow(const NSNotification &note)
{
    UITextField *field = nullptr;
    if (captchaTextField_ && captchaTextField_->isFirstResponder())
        field = captchaTextField_;
    else if (captchaRow_ && captchaRow_->field()->isFirstResponder())
        field = captchaRow_->field();
    // Only the lower fields shift the content for the keyboard; the number field near the top is
    // left as it is.
    if (field)
        SecurityStyle::keyboardWillShow(view(), scrollView_, field, kBindContentTop, note);
}

void PXMobileBindingVC::keyboardWillHide(const NSNotification &note)
{
    // A keyboard notice can arrive before the view exists, so both the view and scrollView_ are
    // checked.
    if (isViewLoaded() && scrollView_)
        SecurityStyle::keyboardWillHide(view(), scrollView_, kBindContentTop, note);
}
