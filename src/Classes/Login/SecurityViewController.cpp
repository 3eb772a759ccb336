/*
 * Runs the security centre as a chain of steps. viewDidLoad starts the contact read; its answer
 * starts the payment-password read; that answer builds the rows. Three values steer everything
 * after that: bindingtype_ (any email, mobile or order phone), PaymentPasswordtype_, and
 * loginType_, which is cached just before the rows are built. Row taps arrive by tag through the
 * two row delegates and go to the three handlers. The handlers open one slide-in panel at a time
 * through openPanel, and the mobile and set-payment-password panels restart part of the chain when
 * they close.
 */
#include "Classes/Login/SecurityViewController.h"

#include "Classes/Login/PXMobileBindingVC.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Login/VerifySelectViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "Classes/MyPelora/MySelfPelo/Security/IdentityVerifViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/ModityPasswordViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <QPointer>

namespace {

constexpr double kSecurityRowX = 20;
constexpr double kSecurityTwoLineHeight = 55;
constexpr double kSecurityOneLineHeight = 40;
// Position value handed to the slide layer for every panel this screen opens.
constexpr int kSecurityPanelPosition = 3;

const QString kSecurityPhoneOffTitle = QStringLiteral("开启手机绑定");
const QString kSecurityPhoneOffText = QStringLiteral("绑定后，可提高账户安全，帮助找回密码，接收账户余额变动提醒等。");
const QString kSecurityPhoneOnTitle = QStringLiteral("修改手机绑定");
const QString kSecurityPhoneOnText = QStringLiteral("您目前绑定的手机号为：%1");
const QString kSecuritySetPayTitle = QStringLiteral("设置支付密码");
const QString kSecuritySetPayText = QStringLiteral("设置支付密码后，在使用余额或礼品卡等支付时，需输入支付密码。");
const QString kSecurityChangePayTitle = QStringLiteral("修改支付密码");
const QString kSecurityFindPayTitle = QStringLiteral("找回支付密码");
const QString kSecurityLoginTitle = QStringLiteral("修改登录密码");
const QString kSecurityLoginText = QStringLiteral("互联网账号存在被盗风险，建议您定期更改密码以保护账户安全。");
const QString kSecurityAlertTitle = QStringLiteral("温馨提示");
const QString kSecurityBindFirstText = QStringLiteral("设置支付密码需要先绑定手机号，您要去绑定手机号么？");
const QString kSecuritySharedLoginText =
    QStringLiteral("您的账号属于共享登录用户，请您绑定手机后，再修改登录密码，您要去绑定手机号么？");

} // namespace

SecurityViewController::SecurityViewController(QObject *parent) : UIViewController(parent) {}

SecurityViewController::~SecurityViewController()
{
    // Both services are handed to SecurityStyle::releaseServices together, including one that was
    // never created and is still empty.
    SecurityStyle::releaseServices({getUserTelsAndEmailService_, checkPaymentPasswordService_});
    telephone_.clear();
}

// Builds the layout from the state alone, with no views, so the tag of each row is its index. For
// example: with a password set and no outside sign-in there are four rows (phone y 50, change y
// 125, find y 165, login y 225). With no password there are three rows (phone 50, set 125, login
// 200).
QList<SecurityViewController::Row> SecurityViewController::rowsFor(bool paymentPasswordSet, bool outsideSignIn,
                                                                   const QString &telephone)
{
    // The bound mobile is shown masked; for example "13812345678" becomes "138****5678".
    const Row phone = telephone.isEmpty()
                          ? Row{true, 50, kSecurityTwoLineHeight, kSecurityPhoneOffTitle, kSecurityPhoneOffText}
                          : Row{true, 50, kSecurityTwoLineHeight, kSecurityPhoneOnTitle,
                                kSecurityPhoneOnText.arg(VerifySelectViewController::encryptionMobile(telephone))};
    QList<Row> rows{phone};
    if (paymentPasswordSet) {
        rows << Row{false, 125, kSecurityOneLineHeight, kSecurityChangePayTitle, QString()}
             << Row{false, 165, kSecurityOneLineHeight, kSecurityFindPayTitle, QString()}
             << Row{true, 225, kSecurityTwoLineHeight, kSecurityLoginTitle, kSecurityLoginText};
    } else {
        rows << Row{true, 125, kSecurityTwoLineHeight, kSecuritySetPayTitle, kSecuritySetPayText}
             << Row{true, 200, kSecurityTwoLineHeight, kSecurityLoginTitle, kSecurityLoginText};
    }
    // A shopper signed in through an outside service has no login password of the mall.
    if (outsideSignIn)
        rows.removeLast();
    return rows;
}

void SecurityViewController::viewDidLoad()
{
    view()->setBackgroundColor(SecurityStyle::kPanelBackground);
    // The scroll view fills the screen and resizes with it; the rows are added to the screen's
    // view itself.
    scrollview_ = new UIScrollView(view()->bounds());
    scrollview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    scrollview_->setBackgroundColor(Qt::transparent);
    view()->addSubview(scrollview_);
    // The state is reset before each load, so no earlier values show while the reads are running.
    bindingtype_ = false;
    PaymentPasswordtype_ = false;
    telephone_ = QString();
    getUserTelsAndEmail();
}

// ---- reading the account ----

void SecurityViewController::getUserTelsAndEmail()
{
    // Each service is created once, on first use, and reused for every later read or retry.
    if (!getUserTelsAndEmailService_)
        getUserTelsAndEmailService_ =
            std::make_shared<PXUserService>(this, &SecurityViewController::getUserTelsAndEmailResult);
    // The loading view stays up until the contact answer arrives, whether it succeeds or fails.
    PXLoadingView::showFromView(view());
    getUserTelsAndEmailService_->getUserTelsAndEmail();
}

void SecurityViewController::getUserTelsAndEmailResult(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // On failure nothing is built. The toast shows the model's error text (empty for a null
    // model), and the reload view retries the whole read.
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(),
                                      SecurityStyle::kToastSeconds);
        PXLoadingView::showReloadFromView(view(), this, [this] { getUserTelsAndEmail(); });
        return;
    }
    const PXJson &answer = model->dictOriginalData();
    const QString email = Utilities::stringFromJsonValue(answer["email"]);
    telephone_ = Utilities::stringFromJsonValue(answer["mobile_phone"]);
    // An "order_tels" value that is not an array counts as zero phones.
    const qsizetype orderTels = Utilities::checkArray(answer, "order_tels") ? answer["order_tels"].count() : 0;
    // The account counts as bound when any one contact is present; this decides between identity
    // verification and binding a mobile directly.
    bindingtype_ = !email.isEmpty() || !telephone_.isEmpty() || orderTels > 0;
    // The flag is read only after the contacts, so the rows are never built from a half-read
    // state.
    checkIfSetPaymentPassword();
}

void SecurityViewController::checkIfSetPaymentPassword()
{
    if (!checkPaymentPasswordService_)
        checkPaymentPasswordService_ =
            std::make_shared<PXUserService>(this, &SecurityViewController::checkPaymentPasswordResult);
    checkPaymentPasswordService_->checkIfSetPaymentPassword();
}

void SecurityViewController::checkPaymentPasswordResult(const PXModelPtr &model)
{
    // On failure the flag keeps its previous value and the rows are still built from it.
    if (!model || model->hasError())
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(),
                                      SecurityStyle::kToastSeconds);
    else
        PaymentPasswordtype_ = model->dictOriginalData()["PaymentPassIsset_flg"].boolValue();
    // The user info is reloaded so loginType_ reflects the stored sign-in; the value 1 is treated
    // as an outside sign-in.
    PXUserInfo::sharedUserInfo()->loadUserInfo();
    loginType_ = pxIntValue(PXUserInfo::sharedUserInfo()->loginType());
    buildRows();
}

// Reads the shared user info at each call, unlike loginType_, which is cached when the rows are
// built.
bool SecurityViewController::isOutsideSignIn()
{
    return pxIntValue(PXUserInfo::sharedUserInfo()->loginType()) == 1;
}

void SecurityViewController::buildRows()
{
    // Old row views are removed first, so a rebuild after a panel closes never stacks a second set
    // of rows.
    for (UIView *row : rowViews())
        row->removeFromSuperview(), row->deleteLater();
    // Each row keeps a margin of kSecurityRowX on both sides.
    const double width = view()->bounds().width() - 2 * kSecurityRowX;
    // The same state values passed to rowsFor also decide what pushtonextview and conextviewindex
    // do with each tag, so the two must stay in step.
    const QList<Row> rows = rowsFor(PaymentPasswordtype_, loginType_ == 1, telephone_);
    for (int tag = 0; tag < rows.size(); ++tag) {
        const Row &row = rows.at(tag);
        const QRectF frame(kSecurityRowX, row.y, width, row.height);
        UIView *rowView = nullptr;
        if (row.twoLine) {
            auto *two = new SecurityListView(frame);
            two->labeltitle()->setText(row.title);
            two->labelcontent()->setText(row.description);
            two->setDelegate(this);
            rowView = two;
        } else {
            auto *one = new curityListView(frame);
            one->labeltitle()->setText(row.title);
            one->setDelegate(this);
            rowView = one;
        }
        // The tag is what the row delegates receive, so it must equal the index in rowsFor.
        rowView->setTag(tag);
        view()->addSubview(rowView);
    }
}

QList<UIView *> SecurityViewController::rowViews()
{
    QList<UIView *> rows;
    // Returns an empty list before the view exists, so calling it never forces the view to load.
    if (!isViewLoaded())
        return rows;
    // Only direct children of either row class are collected, in subview order.
    for (UIView *child : view()->subviews()) {
        if (qobject_cast<SecurityListView *>(child) || qobject_cast<curityListView *>(child))
            rows.append(child);
    }
    return rows;
}

// ---- rows ----

void SecurityViewController::pushtonextview(int tag)
{
    // Tag 0 is always the phone row. The other tags depend on the flag: with a password set, tag 3
    // is the login row; without one, tag 1 is set-password and tag 2 is the login row.
    if (tag == 0)
        handleBindingMobile();
    else if (PaymentPasswordtype_ && tag == 3)
        changeUserPassword();
    else if (!PaymentPasswordtype_ && tag == 1)
        handlePaymentPassword();
    else if (!PaymentPasswordtype_ && tag == 2)
        changeUserPassword();
}

void SecurityViewController::conextviewindex(int tag)
{
    // Only the one-line rows call this delegate, and they exist only while a payment password is
    // set.
    if (!PaymentPasswordtype_)
        return;
    // Tag 1 changes the password: with the flag set, handlePaymentPassword opens the change panel
    // directly.
    if (tag == 1) {
        handlePaymentPassword();
    } else if (tag == 2) {
        // Finding the payment password sets a new one after identity verification.
        PaymentPasswordtype_ = false;
        // With the flag cleared, the handler goes through identity verification, or the bind-first
        // alert when no contact is bound. The read that follows when the panel closes restores the
        // real flag.
        handlePaymentPassword();
    }
}

// ---- panels ----

void SecurityViewController::openPanel(UIViewController *controller, std::function<void()> closedAction)
{
    // This function owns the controller it is given: it either hands it to the slide layer or
    // deletes it here.
    PXSlideLayer *layer = PXSlideLayer::sharedLayer();
    // One panel at a time: a tap while one is open (or closing) opens nothing.
    if (layer->isOpen() || !PXSlideLayer::hostView()) {
        delete controller;
        return;
    }
    // The panel frame is set before the hand-over, so the panel opens at its final size.
    controller->view()->setFrame(SecurityStyle::panelFrame());
    controller->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The layer is given this screen and the action only when there is an action to run on close.
    if (closedAction)
        layer->callSlideLayerWithViewCtrlor(controller, kSecurityPanelPosition, false, this, std::move(closedAction));
    else
        layer->callSlideLayerWithViewCtrlor(controller, kSecurityPanelPosition, false);
}

void SecurityViewController::handleBindingMobile()
{
    UIViewController *panel = nullptr;
    // A bound account proves its identity before changing the mobile. The verification panel is
    // told whether a payment password is set.
    if (bindingtype_) {
        auto *verify = new IdentityVerifViewController();
        verify->setVerifyStyle(IdentityVerifViewController::BindMobileStyle);
        verify->setIsPassword(PaymentPasswordtype_);
        panel = verify;
    } else {
        // An account with no contact at all binds a mobile directly.
        panel = new PXMobileBindingVC();
    }
    // Closing either panel reads the whole account again, which in turn rebuilds the rows.
    openPanel(panel, [this] { getUserTelsAndEmail(); });
}

void SecurityViewController::handlePaymentPassword()
{
    // Changing an existing password opens without verification and without any action on close.
    if (PaymentPasswordtype_) {
        openPanel(new ModityPasswordViewController(), nullptr);
    } else if (bindingtype_) {
        auto *verify = new IdentityVerifViewController();
        verify->setVerifyStyle(IdentityVerifViewController::PaymentPasswordStyle);
        verify->setIsPassword(PaymentPasswordtype_);
        // After setting or finding a password, only the flag is read again, and the rows are
        // rebuilt from it.
        openPanel(verify, [this] { checkIfSetPaymentPassword(); });
    } else {
        // With no contact bound, the alert's confirm button leads to mobile binding and its cancel
        // button does nothing.
        PXAlertView::callAlert(kSecurityAlertTitle, kSecurityBindFirstText, this, QStringLiteral("确定"),
                               [this] { handleBindingMobile(); }, QStringLiteral("取消"), nullptr);
    }
}

void SecurityViewController::changeUserPassword()
{
    // The user info is reloaded first, so isOutsideSignIn reads the current stored sign-in type.
    PXUserInfo::sharedUserInfo()->loadUserInfo();
    // A shopper who signed in through an outside service and has no contact must bind a mobile
    // first.
    if (isOutsideSignIn() && !bindingtype_) {
        PXAlertView::callAlert(kSecurityAlertTitle, kSecuritySharedLoginText, this, QStringLiteral("确定"),
                               [this] { handleBindingMobile(); }, QStringLiteral("取消"), nullptr);
        return;
    }
    auto *verify = new IdentityVerifViewController();
    verify->setVerifyStyle(IdentityVerifViewController::LoginPasswordStyle);
    verify->setIsPassword(PaymentPasswordtype_);
    // The login-password panel has no action on close, so the rows stay as they are.
    openPanel(verify, nullptr);
}
