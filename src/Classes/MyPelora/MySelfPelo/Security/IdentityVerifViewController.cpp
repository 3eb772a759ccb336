/*
 * Runs the first step of a two-step identity check that comes before setting a login password,
 * setting a payment password, or binding a mobile. On load it builds the step header and asks the
 * user service for the account's mobile, order phones and email; that answer builds the get-code
 * and input panels and picks a default way. The user may choose another way in
 * VerifySelectViewController, send an SMS or email code (a countdown then holds back a resend), or
 * type the payment password. Next sends the check, and a successful answer opens the password or
 * binding screen with the values read back from the request URL. The two reset methods recompute
 * the layout from the sent, resend, captcha and payment-way state.
 */
#include "Classes/MyPelora/MySelfPelo/Security/IdentityVerifViewController.h"

#include "Classes/Login/PXCodeCountdown.h"
#include "Classes/Login/PXMobileBindingVC.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Login/VerifySelectViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/MySelfPelo/Security/PXPasswordViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityCaptchaRow.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextEditing.h"

namespace {


constexpr double kVerifyContentTop = 50;
constexpr double kVerifyHeaderHeight = 130;
constexpr double kVerifySide = 35;
constexpr double kVerifyWayY = 70;
constexpr double kVerifyWayHeight = 50;
constexpr double kVerifyCodeButtonY = 170;   // 50 below the way button
constexpr double kVerifyCodeButtonHeight = 45;
constexpr double kVerifySentRowHeight = 27;
constexpr double kVerifyTipHeight = 22;
constexpr double kVerifyInputBoxY = 55;
constexpr double kVerifyInputBoxHeight = 50;
constexpr double kVerifyCaptchaRowY = 115;
constexpr double kVerifyCaptchaRowHeight = 50;

const QString kVerifySmsTip = QStringLiteral("若无法收到短信验证码，请更换身份验证方式");
const QString kVerifyEmailTip = QStringLiteral("若无法收到邮箱验证码，请更换身份验证方式");
const QString kVerifyCaptchaWarning = QStringLiteral("请输图形入验证码");
const QString kVerifyWayRefused = QStringLiteral("该方式无法接收验证码，请选择其他验证方式");
const QColor kVerifyStepLine(230, 230, 230);

} // namespace

IdentityVerifViewController::IdentityVerifViewController(QObject *parent) : UIViewController(parent)
{
    // The countdown reports each second left to showSecondsLeft and calls waitOver when the wait
    // ends.
    countdown_ = SecurityStyle::codeWait(this, [this](int left) { showSecondsLeft(left); }, [this] { waitOver(); });
    // The keyboard observers registered here are removed in the destructor.
    SecurityStyle::observeKeyboard(
        this, [this](const NSNotification &note) { keyboardWillShow(note); },
        [this](const NSNotification &note) { keyboardWillHide(note); });
}

IdentityVerifViewController::~IdentityVerifViewController()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    SecurityStyle::releaseServices({telsService_, sendService_, verifyService_});
}

// ---- rules ----

QVariantList IdentityVerifViewController::wayGroups(const PXJson &answer, bool paymentWaySwitchOn)
{
    QVariantList groups;
    // Each group is a map with a title and a list of values. Groups follow a fixed order: bound
    // mobile, order phones, email, then payment password.
    const auto group = [&groups](const QString &title, const QVariantList &values) {
        groups.append(QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("value"), values}});
    };
    const QString mobile = Utilities::stringFromJsonValue(answer["mobile_phone"]);
    if (!mobile.isEmpty())
        group(QStringLiteral("通过绑定的手机号验证"), {mobile});
    // Order phones count only when they form an array with at least one entry. An answer with a
    // mobile and an email but no order phones gives two groups.
    if (Utilities::checkArray(answer, "order_tels") && answer["order_tels"].count() > 0) {
        QVariantList tels;
        for (const PXJson &tel : answer["order_tels"].elements())
            tels.append(Utilities::stringFromJsonValue(tel));
        group(QStringLiteral("通过历史订单手机号验证"), tels);
    }
    const QString email = Utilities::stringFromJsonValue(answer["email"]);
    if (!email.isEmpty())
        group(QStringLiteral("通过注册邮箱验证"), {email});
    // The payment-password group has an empty title and holds only the sentinel way.
    if (paymentWaySwitchOn)
        group(QString(), {SecurityStyle::kPaymentPasswordWay});
    return groups;
}

QString IdentityVerifViewController::defaultWay(const PXJson &answer)
{
    // The default follows a different order from the groups: mobile, then email, then the first
    // order phone. The payment password is never the default, and with none of the three the way
    // is empty.
    const QString mobile = Utilities::stringFromJsonValue(answer["mobile_phone"]);
    if (!mobile.isEmpty())
        return mobile;
    const QString email = Utilities::stringFromJsonValue(answer["email"]);
    if (!email.isEmpty())
        return email;
    if (Utilities::checkArray(answer, "order_tels") && answer["order_tels"].count() > 0)
        return Utilities::stringFromJsonValue(answer["order_tels"].at(0));
    return QString();
}

QString IdentityVerifViewController::wayButtonTitle(const QString &way)
{
    if (way.isEmpty())
        return QString();
    // Email is tested first. A way that is neither an email nor a mobile, such as the
    // payment-password sentinel, is shown as it stands.
    if (SecurityStyle::isEmail(way))
        return QStringLiteral("邮箱 [%1]").arg(VerifySelectViewController::encryptionEmail(way));
    if (SecurityStyle::isMobile(way))
        return QStringLiteral("手机 [%1]").arg(VerifySelectViewController::encryptionMobile(way));
    return way;
}

QString IdentityVerifViewController::stepCaption(int style)
{
    switch (style) {
    case LoginPasswordStyle: return QStringLiteral("设置登录密码");
    case BindMobileStyle: return QStringLiteral("绑定手机");
    case PaymentPasswordStyle: return QStringLiteral("设置支付密码");
    // An unknown style gets no caption.
    default: return QString();
    }
}

bool IdentityVerifViewController::isPaymentWay() const
{
    return selectVerifyType_ == SecurityStyle::kPaymentPasswordWay;
}

std::shared_ptr<PXUserService> IdentityVerifViewController::service(
    std::shared_ptr<PXUserService> &slot, void (IdentityVerifViewController::*callback)(const PXModelPtr &))
{
    // Each slot is filled once, with the callback given on that first call. Later calls return the
    // same service and ignore their callback argument.
    if (!slot)
        slot = std::make_shared<PXUserService>(this, callback);
    return slot;
}

// ---- views ----

void IdentityVerifViewController::viewDidLoad()
{
    // Laid out for the panel: half the root screen wide, its full height.
    view()->setFrame(SecurityStyle::panelFrame());
    view()->setBackgroundColor(Qt::white);
    const SecurityStyle::TopBar bar = SecurityStyle::addTopBar(view(), QStringLiteral("btn_close.png"), QRectF(20, 15, 19, 19),
                                 QStringLiteral("身份验证"), QRectF(206, 0, 100, 49), QStringLiteral("下一步"), 412);
    bar.leading->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);
    nextButton_ = bar.action;
    nextButton_->addTarget(this, [this](UIControl *, UIEvent *) { okButtonPressed(); }, UIControlEventTouchUpInside);

    // Content starts under the 50-point bar. This controller is the scroll delegate, so dragging
    // ends editing.
    scrollView_ = SecurityStyle::addContentScroll(view(), kVerifyContentTop, this);
    scrollView_->setBackgroundColor(Qt::white);
    buildStepHeader();
    // The get-code and input panels are built only when this answer arrives.
    getUserTelsAndEmail();
}

void IdentityVerifViewController::buildStepHeader()
{
    auto *header = new UIView(QRectF(0, 0, scrollView_->bounds().width(), kVerifyHeaderHeight));
    header->setBackgroundColor(SecurityStyle::kPanelBackground);
    scrollView_->addSubview(header);
    SecurityStyle::addStepCircle(header, 115, QStringLiteral("1"), SecurityStyle::kRed);
    SecurityStyle::addCentredLabel(header, QRectF(80, 72, 100, 20), QStringLiteral("身份验证"), 16, SecurityStyle::kRed);
    auto *line = new UIView(QRectF(145, 49.5, 225, 1));
    line->setBackgroundColor(SecurityStyle::kRed);
    header->addSubview(line);
    SecurityStyle::addStepCircle(header, 370, QStringLiteral("2"), SecurityStyle::kStepGrey);
    // The bind-mobile caption is shorter, so it gets a narrower frame.
    const QRectF captionFrame = verifyStyle_ == BindMobileStyle ? QRectF(350, 72, 100, 20) : QRectF(330, 72, 150, 20);
    stepCaptionLabel_ = SecurityStyle::addCentredLabel(header, captionFrame, stepCaption(verifyStyle_), 16, SecurityStyle::kCaptionText);
    auto *bottom = new UIView(QRectF(0, kVerifyHeaderHeight - 1, header->bounds().width(), 1));
    bottom->setBackgroundColor(kVerifyStepLine);
    header->addSubview(bottom);
}

void IdentityVerifViewController::buildGetCodePanel()
{
    const double width = scrollView_->bounds().width();
    const double inner = width - 2 * kVerifySide;
    // The panel starts 0 high; resetGetCaptchaView sets its height.
    getCodePanel_ = new UIView(QRectF(0, kVerifyHeaderHeight, width, 0));
    getCodePanel_->setBackgroundColor(Qt::white);
    scrollView_->addSubview(getCodePanel_);
    SecurityStyle::addLabel(getCodePanel_, QRectF(kVerifySide, 30, inner, 20), QStringLiteral("请选择身份验证的方式："), 18, SecurityStyle::kCaptionText);

    wayButton_ = new UIButton(QRectF(kVerifySide, kVerifyWayY, inner, kVerifyWayHeight));
    wayButton_->layer()->setBorderWidth(1);
    wayButton_->layer()->setBorderColor(SecurityStyle::kRowBorder);
    wayButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    wayButton_->setTitleEdgeInsets(UIEdgeInsetsMake(0, 20, 0, 0));
    wayButton_->setTitleColor(SecurityStyle::kTitleText);
    wayButton_->titleLabel()->setFont(UIFont::systemFontOfSize(18));
    wayButton_->addTarget(this, [this](UIControl *, UIEvent *) { gotoVeifview(); }, UIControlEventTouchUpInside);
    getCodePanel_->addSubview(wayButton_);
    // The arrow sits near the right end of the way button and is centred in its 50-point height:
    // (50 − 19) / 2 = 15.5.
    auto *arrow = new UIImageView(QRectF(inner - 34, (kVerifyWayHeight - 19) / 2, 19, 19));
    arrow->setImage(UIImage::imageNamed(QStringLiteral("security_arrow.png")));
    arrow->setUserInteractionEnabled(false);
    wayButton_->addSubview(arrow);

    getCodeButton_ = SecurityStyle::addRedButton(getCodePanel_, QRectF(kVerifySide, kVerifyCodeButtonY, inner, kVerifyCodeButtonHeight),
                                  QStringLiteral("获取验证码"), 22);
    getCodeButton_->addTarget(this, [this](UIControl *, UIEvent *) { sendVerifyCode(); }, UIControlEventTouchUpInside);

    // The sent row takes the get-code button's place, and the reset shows only one of the two.
    sentRow_ = new UIView(QRectF(kVerifySide, kVerifyCodeButtonY, inner, kVerifySentRowHeight));
    sentRow_->setHidden(true);
    getCodePanel_->addSubview(sentRow_);
    sentTick_ = new UIImageView(QRectF(0, 0, kVerifySentRowHeight, kVerifySentRowHeight));
    sentTick_->setImage(UIImage::imageNamed(QStringLiteral("select_select.png")));
    sentRow_->addSubview(sentTick_);
    // Both labels start 0 wide. fitWidth sizes them, and showSecondsLeft moves the countdown label
    // to the right of the sent label.
    sentLabel_ = SecurityStyle::addLabel(sentRow_, QRectF(kVerifySentRowHeight + 20, 0, 0, kVerifySentRowHeight), QString(), 18, SecurityStyle::kMutedText);
    countdownLabel_ = SecurityStyle::addLabel(sentRow_, QRectF(0, 0, 0, kVerifySentRowHeight), QString(), 18, SecurityStyle::kMutedText);

    // The tip is moved down into place by resetGetCaptchaView.
    tipLabel_ = SecurityStyle::addLabel(getCodePanel_, QRectF(kVerifySide, 0, inner, kVerifyTipHeight), kVerifySmsTip, 14, SecurityStyle::kMutedText);
    tipLabel_->setHidden(true);
}

void IdentityVerifViewController::buildInputPanel()
{
    const double width = scrollView_->bounds().width();
    const double inner = width - 2 * kVerifySide;
    // The panel's y and height come from resetInputCaptchaView. Clipping hides the captcha row
    // whenever the height leaves it out.
    inputPanel_ = new UIView(QRectF(0, 0, width, 0));
    inputPanel_->setBackgroundColor(Qt::white);
    inputPanel_->setClipsToBounds(true);
    scrollView_->addSubview(inputPanel_);
    inputCaption_ = SecurityStyle::addLabel(inputPanel_, QRectF(kVerifySide, 20, inner, 20), QString(), 18, SecurityStyle::kTitleText);
    codeBox_ = SecurityStyle::addBox(inputPanel_, QRectF(kVerifySide, kVerifyInputBoxY, inner, kVerifyInputBoxHeight), SecurityStyle::kRed);
    codeField_ = SecurityStyle::addField(codeBox_, QRectF(10, 10, inner - 20, 30), QStringLiteral("请输入"));
    codeField_->setDelegate(this);
    captchaRow_ = new SecurityCaptchaRow(QRectF(kVerifySide, kVerifyCaptchaRowY, inner, kVerifyCaptchaRowHeight), 90, 40);
    captchaRow_->field()->setDelegate(this);
    inputPanel_->addSubview(captchaRow_);
}

// ---- the way list ----

void IdentityVerifViewController::getUserTelsAndEmail()
{
    service(telsService_, &IdentityVerifViewController::getUserTelsAndEmailResult)->getUserTelsAndEmail();
}

void IdentityVerifViewController::getUserTelsAndEmailResult(const PXModelPtr &model)
{
    // On failure the message is only logged; no panels are built and the screen keeps just its
    // header.
    if (!model || model->hasError()) {
        PXLOG(QStringLiteral("获取用户手机号/邮箱/用户历史订单手机号信息失败！"));
        return;
    }
    const PXJson &answer = model->dictOriginalData();
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    // User info is reloaded before its payment-password switch is read.
    user->loadUserInfo();
    verifyTypes_ = wayGroups(answer, pxBoolValue(user->verifyPayPasswordSwitch()));
    // A repeated answer refreshes the ways but does not build the panels a second time.
    if (!getCodePanel_) {
        buildGetCodePanel();
        buildInputPanel();
    }
    setSelectVerifyType(defaultWay(answer));
}

void IdentityVerifViewController::setSelectVerifyType(const QString &way)
{
    selectVerifyType_ = way;
    // The way button exists only after the panels are built. Before that, only the selection is
    // stored and the resets return early.
    if (wayButton_)
        wayButton_->setTitle(wayButtonTitle(way));
    resetGetCaptchaView();
    resetInputCaptchaView();
}

void IdentityVerifViewController::gotoVeifview()
{
    endEditing();
    auto *chooser = new VerifySelectViewController();
    chooser->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    chooser->setVerifyTypeArray(verifyTypes_);
    chooser->setIsPassword(isPassword_);
    // The chooser is told the payment style only when this screen is for it; every other style
    // passes 0.
    chooser->setVerifyStyle(verifyStyle_ == PaymentPasswordStyle ? PaymentPasswordStyle : 0);
    chooser->setSelectVerifyType(selectVerifyType_);
    // The callback may run after this controller has gone; the QPointer keeps it from touching a
    // destroyed object.
    QPointer<IdentityVerifViewController> self(this);
    chooser->setTmpblock([self](const QString &way) {
        if (self)
            self->setSelectVerifyType(way);
    });
    // With no navigation controller, the chooser is deleted and nothing is shown.
    if (UINavigationController *nav = navigationController())
        nav->pushViewController(chooser, true);
    else
        delete chooser;
}

// ---- layout ----

void IdentityVerifViewController::resetGetCaptchaView()
{
    if (!getCodePanel_)
        return;
    const double width = getCodePanel_->bounds().width();
    double height = 0;
    // The payment way needs no code, so only the way button shows: height 70 + 50 + 15 = 135.
    if (isPaymentWay()) {
        getCodeButton_->setHidden(true);
        sentRow_->setHidden(true);
        tipLabel_->setHidden(true);
        height = kVerifyWayY + kVerifyWayHeight + 15;
    } else {
        double tipY = 0;
        // Before any send, the tip goes 10 below the button: y 170 + 45 + 10 = 225, panel height
        // 225 + 22 + 30 = 277.
        if (!hasBeenSentCode_) {
            getCodeButton_->setTitle(QStringLiteral("获取验证码"));
            getCodeButton_->setHidden(false);
            sentRow_->setHidden(true);
            tipLabel_->setHidden(true);
            tipY = kVerifyCodeButtonY + kVerifyCodeButtonHeight + 10;
        } else if (!canResendCode_) {
            getCodeButton_->setHidden(true);
            sentRow_->setHidden(false);
            tipLabel_->setHidden(false);
            tipY = sentRow_->frame().bottom();
        } else {
            getCodeButton_->setTitle(QStringLiteral("重新获取验证码"));
            getCodeButton_->setHidden(false);
            sentRow_->setHidden(true);
            tipLabel_->setHidden(false);
            tipY = kVerifyCodeButtonY + kVerifyCodeButtonHeight + 10;
        }
        QRectF tip = tipLabel_->frame();
        tip.moveTop(tipY);
        tipLabel_->setFrame(tip);
        height = tip.bottom() + 30;
    }
    getCodePanel_->setFrame(QRectF(0, kVerifyHeaderHeight, width, height));
}

void IdentityVerifViewController::resetInputCaptchaView()
{
    if (!inputPanel_)
        return;
    // getCodePanel_ exists here because both panels are built together.
    const double top = getCodePanel_->frame().bottom();
    const double width = scrollView_->bounds().width();
    // The input panel shows once a code was sent, or at once for the payment way.
    const bool shown = hasBeenSentCode_ || isPaymentWay();
    inputPanel_->setHidden(!shown);
    if (!shown) {
        scrollView_->setBackgroundColor(Qt::white);
        scrollView_->setContentSize(QSizeF(width, top));
        return;
    }
    scrollView_->setBackgroundColor(SecurityStyle::kPanelBackground);
    captchaRow_->setHidden(!shouldImageCaptcha_);
    // The height is 115 + 10 = 125 without the captcha row, and 175 with it.
    const double height = kVerifyCaptchaRowY + 10 + (shouldImageCaptcha_ ? kVerifyCaptchaRowHeight : 0);
    inputPanel_->setFrame(QRectF(0, top, width, height));
    inputCaption_->setText(isPaymentWay() ? QStringLiteral("请输入您的支付密码") : QStringLiteral("请输入您收到的验证码"));
    // Masking is on only for the payment password, not for a received code.
    codeField_->setSecureTextEntry(isPaymentWay());
    scrollView_->setContentSize(QSizeF(width, inputPanel_->frame().bottom() + 20));
}

// ---- sending a code ----

void IdentityVerifViewController::refuseWay()
{
    // An order phone outside the mobile pattern can receive nothing: say so, send nothing.
    PXLoadingView::closeFromView(view());
    // The loading cover is closed first, since refuseWay is also called from paths where it may be
    // open.
    PXPadToast::showToastFromView(view(), PXToastTypeWarning, kVerifyWayRefused, SecurityStyle::kToastSeconds);
}

void IdentityVerifViewController::sendVerifyCode()
{
    endEditing();
    const QString way = selectVerifyType_;
    // Only a mobile or an email can receive a code; any other way is refused before a request is
    // sent.
    if (!SecurityStyle::isMobile(way) && !SecurityStyle::isEmail(way)) {
        refuseWay();
        return;
    }
    PXLoadingView::showFromView(view());
    // Each send drops any captcha demand and clears the typed captcha.
    shouldImageCaptcha_ = false;
    captchaRow_->clearCaptcha();
    if (SecurityStyle::isMobile(way))
        service(sendService_, &IdentityVerifViewController::sendVerifyCodeResult)->sendSMSverifyCode(way, QStringLiteral("0"));
    else
        service(sendService_, &IdentityVerifViewController::sendVerifyCodeResult)->sendEmailVerifyCode(way);
    // The way is recorded at send time, so the check later goes to the way the code was sent to,
    // even if the selection has changed.
    hasSentVerifyType_ = way;
}

void IdentityVerifViewController::sendVerifyCodeResult(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // A failed send leaves the sent and resend state as it was.
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(), SecurityStyle::kToastSeconds);
        return;
    }
    // Next becomes visible once a code is out.
    nextButton_->setHidden(false);
    hasBeenSentCode_ = true;
    canResendCode_ = false;
    const bool byPhone = SecurityStyle::isMobile(hasSentVerifyType_);
    sentLabel_->setText(byPhone ? QStringLiteral("验证码已发送至手机！") : QStringLiteral("验证码已发送至邮箱！"));
    SecurityStyle::fitWidth(sentLabel_);
    tipLabel_->setText(byPhone ? kVerifySmsTip : kVerifyEmailTip);
    resetGetCaptchaView();
    resetInputCaptchaView();
    // The step made at the send shows 1分59秒; the wait ticks only while the screen shows.
    countdown_->start(PXCodeCountdown::FirstTick::Now);
    // If the answer arrives while the screen is covered, the wait is paused at once and
    // viewWillAppear resumes it.
    if (!shown_)
        countdown_->pause();
}

void IdentityVerifViewController::updateResentLabel()
{
    // The wait runs on while the payment-password way hides the sent row.
    if (!countdownLabel_ || !hasBeenSentCode_ || canResendCode_)
        return;
    countdown_->tick();
}

void IdentityVerifViewController::waitOver()
{
    // A resend is now allowed; the layout switches back to the button with the resend title.
    canResendCode_ = true;
    resetGetCaptchaView();
    resetInputCaptchaView();
}

void IdentityVerifViewController::showSecondsLeft(int left)
{
    if (!countdownLabel_)
        return;
    countdownLabel_->setText(SecurityStyle::waitText(left));
    QRectF frame = countdownLabel_->frame();
    // The countdown follows the sent label's right edge, and its width fits its current text.
    frame.moveLeft(sentLabel_->frame().right());
    countdownLabel_->setFrame(frame);
    SecurityStyle::fitWidth(countdownLabel_);
}

double IdentityVerifViewController::intevalSentTime() const
{
    return countdown_->step();
}

bool IdentityVerifViewController::isCountingDown() const
{
    return countdown_->isRunning();
}

// ---- verifying ----

void IdentityVerifViewController::okButtonPressed()
{
    endEditing();
    if (!codeField_)
        return;
    // An empty field turns the box border red and shows a warning; no request is sent.
    if (codeField_->text().isEmpty()) {
        codeBox_->layer()->setBorderColor(SecurityStyle::kRed);
        PXPadToast::showToastFromView(view(), PXToastTypeWarning,
                                      isPaymentWay() ? QStringLiteral("请输入支付密码") : QStringLiteral("请输入验证码"),
                                      SecurityStyle::kToastSeconds);
        return;
    }
    // The captcha is required only after the server has asked for one.
    if (shouldImageCaptcha_ && captchaRow_->field()->text().isEmpty()) {
        captchaRow_->setAlerted(true);
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, kVerifyCaptchaWarning, SecurityStyle::kToastSeconds);
        return;
    }
    // Captcha text and key are passed on every check, even when no captcha was asked for.
    const QString captcha = captchaRow_->typedText();
    const QString key = captchaRow_->captchaKey();
    auto verify = service(verifyService_, &IdentityVerifViewController::verifyResult);
    if (isPaymentWay()) {
        // The typed payment password is kept so it can be handed to the next screen.
        paymentPassword_ = codeField_->text();
        verify->checkPaymentPassword(paymentPassword_, captcha, key);
    } else if (SecurityStyle::isMobile(hasSentVerifyType_)) {
        verify->checkSMSVerifyCode(codeField_->text(), hasSentVerifyType_, captcha, key);
    } else if (SecurityStyle::isEmail(hasSentVerifyType_)) {
        verify->checkEmailVerifyCode(codeField_->text(), hasSentVerifyType_, captcha, key);
    } else {
        // No code was sent to a mobile or an email, so there is nothing to check.
        refuseWay();
        return;
    }
    PXLoadingView::showFromView(view());
    // Next stays disabled until the answer arrives, so the check cannot be sent twice.
    nextButton_->setEnabled(false);
}

void IdentityVerifViewController::verifyResult(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    nextButton_->setEnabled(true);
    // The captcha-needed error turns the captcha on, fetches an image and grows the input panel by
    // 50. The user then retries with Next.
    if (model && model->hasError() && model->errorCode() == SecurityStyle::kCaptchaNeededCode) {
        shouldImageCaptcha_ = true;
        captchaRow_->getCaptcha();
        captchaRow_->setAlerted(true);
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, kVerifyCaptchaWarning, SecurityStyle::kToastSeconds);
        resetInputCaptchaView();
        return;
    }
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(), SecurityStyle::kToastSeconds);
        return;
    }
    // The proof as the server accepted it: the values of the verification request.
    const QString url = model->originalURL();
    // The values are read from the URL of the accepted request, not from the fields, which may
    // have changed since.
    const QString email = SecurityStyle::decodedUrlValue(QStringLiteral("email"), url);
    const QString mobile = SecurityStyle::decodedUrlValue(QStringLiteral("mobile"), url);
    const QString vcode = SecurityStyle::decodedUrlValue(QStringLiteral("vcode"), url);
    UIViewController *next = nullptr;
    if (verifyStyle_ == BindMobileStyle) {
        auto *bind = new PXMobileBindingVC();
        bind->setMobileBindingStyle(1);
        bind->setVerifyCode(vcode);
        bind->setVerifyEmail(email);
        bind->setVerifyMobile(mobile);
        bind->setPaymentPassword(paymentPassword_);
        next = bind;
    } else if (verifyStyle_ == LoginPasswordStyle || verifyStyle_ == PaymentPasswordStyle) {
        auto *password = new PXPasswordViewController();
        password->setWordType(verifyStyle_ == LoginPasswordStyle ? PXPasswordViewController::LoginPassword
                                                                : PXPasswordViewController::PaymentPassword);
        password->setVerifyCode(vcode);
        password->setVerifyEmail(email);
        password->setVerifyMobile(mobile);
        password->setPaymentPassword(paymentPassword_);
        next = password;
    }
    // Any other style opens no next screen.
    if (!next)
        return;
    next->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // With no navigation controller, the next screen is deleted and nothing is shown.
    if (UINavigationController *nav = navigationController())
        nav->pushViewController(next, true);
    else
        delete next;
}

// ---- life cycle and editing ----

void IdentityVerifViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Covered, the wait stood still; it goes on with the next tick a second from now.
    shown_ = true;
    // The wait resumes only if a code is waiting out its resend time and the countdown is stopped.
    if (hasBeenSentCode_ && !canResendCode_ && !countdown_->isRunning())
        countdown_->resume(PXCodeCountdown::FirstTick::AfterASecond);
    // The field is cleared each time the screen shows, such as on return from the chooser.
    if (codeField_)
        codeField_->setText(QString());
}

void IdentityVerifViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    shown_ = false;
    // While the screen is covered, the wait stands still.
    countdown_->pause();
}

void IdentityVerifViewController::closePress()
{
    endEditing();
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

void IdentityVerifViewController::endEditing()
{
    if (codeField_)
        codeField_->resignFirstResponder();
    if (captchaRow_)
        captchaRow_->field()->resignFirstResponder();
}

void IdentityVerifViewController::textFieldDidBeginEditing(UITextField *)
{
    // Scrolled so that the fields and the captcha row show.
    const double bottom = scrollView_->contentSize().height() - scrollView_->bounds().height();
    // The offset is the content height minus the visible height: content 600 high in a 500-high
    // view scrolls to 100. Content that fits does not scroll.
    if (bottom > 0)
        scrollView_->setContentOffset(QPointF(0, bottom), true);
}

bool IdentityVerifViewController::textFieldShouldReturn(UITextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

void IdentityVerifViewController::scrollViewWillBeginDragging(UIScrollView *)
{
    endEditing();
}

void IdentityVerifViewController::keyboardWillShow(const NSNotification &note)
{
    UITextField *field = nullptr;
    // The keyboard is handled only when one of the two fields has focus; the view must also be
    // loaded.
    if (codeField_ && codeField_->isFirstResponder())
        field = codeField_;
    else if (captchaRow_ && captchaRow_->field()->isFirstResponder())
        field = captchaRow_->field();
    if (field && isViewLoaded())
        SecurityStyle::keyboardWillShow(view(), scrollView_, field, kVerifyContentTop, note);
}

void IdentityVerifViewController::keyboardWillHide(const NSNotification &note)
{
    if (isViewLoaded() && scrollView_)
        SecurityStyle::keyboardWillHide(view(), scrollView_, kVerifyContentTop, note);
}
