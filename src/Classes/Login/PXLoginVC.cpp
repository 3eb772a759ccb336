/*
 * Builds and runs the sign-in screen shown in a card over the main view. The screen has an account
 * field with a sliding history list, a password field, an optional captcha row, links, the sign-in
 * button and a notice. viewDidLoad loads the stored account history, registers notification
 * observers and builds the controls through configView, which stacks the rows below the password
 * and runs again when the captcha row appears. Every edit reruns canSignIn to enable the button.
 * login hands the fields to a lazily made PXUserService, and loginDataDidLoad either reports
 * failure (asking for a captcha if told to) or stores the user, history and credentials and closes
 * the card through finishWithResult.
 */
#include "Classes/Login/PXLoginVC.h"

#include "AppDelegate/AppDelegate.h"
#include "Classes/Login/H5HelpViewController.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginNoticeView.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/PushNotification/PXPushNotification.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/CHKeyChain.h"
#include "Classes/Login/PXCaptchaLoader.h"
#include "PXEngine/OldService/PXUserService/PXUserLogin.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/PXSpinningReloadButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextEditing.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// ---- the layout (points in the card, 384 x 500); rows below the password are placed by
//      configView one under the other ----
const QRectF kLoginCard(0, 0, 384, 500);
const QRectF kLoginUsernameView(12, 57, 360, 45);
const QRectF kLoginUsernameField(20, 57, 310, 45);
const QRectF kLoginHistoryArrow(322, 57, 45, 45);        // centred at 344.5, 79.5
const QRectF kLoginHistoryTable(12, 101, 360, 0);
const QRectF kLoginPasswordView(12, 112, 360, 45);
const QRectF kLoginPasswordField(20, 112, 310, 45);
const QRectF kLoginSecurityButton(322, 112, 45, 45);     // centred at 344.5, 134.5
const QRectF kLoginCaptchaField(8, 0, 190, 45);          // inside the captcha row
const QRectF kLoginCaptchaImage(208, 5, 90, 35);
const QRectF kLoginCaptchaReload(298, 7.5, 40, 30);
const QRectF kLoginNoticeTextFrame(30, 0, 320, 45);           // inside the notice strip
const QSizeF kLoginFindPasswordSize(60, 14);
// Equals the centre of kLoginCard, so the form view rests here while the history is closed and
// sits h points lower while it is open.
const QPointF kLoginFormCentre(192, 250);
constexpr double kLoginRowGap = 10;
constexpr double kLoginLinkGap = 5;
constexpr double kLoginRowHeight = 45;
// The history keeps at most five accounts, but the list opens to at most three rows; more than
// three scroll inside the table.
constexpr int kLoginHistoryMax = 5;
constexpr int kLoginHistoryShown = 3;
constexpr double kLoginHistorySlide = 0.2;
constexpr double kLoginCardSlide = 0.2;
constexpr double kLoginCardReturn = 0.1;
constexpr double kLoginToastSeconds = 2.5;
// Counted on the trimmed captcha, so " ab c " (trimmed to "ab c", four characters) is long enough.
constexpr int kLoginCaptchaMinLength = 4;

const QColor kLoginTextColor(50, 50, 50);
const QColor kLoginRed(255, 70, 60);
const QColor kLoginRedPressed(210, 60, 50);
const QColor kLoginLinkColor = colorWithHex(0xFF463C);
const QColor kLoginNoticeColor = colorWithHex(0xA9A9A9);
const QColor kLoginCaptchaBorder(225, 225, 225);

const QString kLoginRecordKey = QStringLiteral("LoginRecord");
const QString kLoginAutoKey = QStringLiteral("is auto login");
const QString kLoginNoticeText = QStringLiteral("为保障账户安全,请勿设置与邮箱密码相同的登录密码或支付密码，谨防诈骗!");
const QString kLoginNoticeLink = QStringLiteral("谨防诈骗!");
const QString kLoginFailedText = QStringLiteral("登录失败，请稍后尝试");
// The error code that loginDataDidLoad treats as a request to show the captcha row and fetch a
// captcha.
constexpr qint64 kLoginCaptchaNeeded = 111;

// Half alpha fades the border box; the account and password fields are added next to it rather
// than inside it, so their text is not faded.
UIView *loginFrameView(const QRectF &frame)
{
    auto *v = new UIView(frame);
    v->layer()->setCornerRadius(6);
    v->layer()->setBorderWidth(1);
    v->layer()->setBorderColor(Qt::gray);
    v->setAlpha(0.5);
    return v;
}

// Every field made here reports each edit to the owner's textFieldChange, so the sign-in button's
// state follows every keystroke in any of the three fields.
UITextField *loginTextField(const QRectF &frame, const QString &placeholder, PXLoginVC *owner)
{
    auto *field = new UITextField(frame);
    field->setBorderStyle(UITextBorderStyle::None);
    field->setFont(UIFont::systemFontOfSize(14));
    field->setTextColor(kLoginTextColor);
    field->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    field->setPlaceholder(placeholder);
    field->setDelegate(owner);
    field->addTarget(owner, [owner](UIControl *, UIEvent *) { owner->textFieldChange(); }, UIControlEventEditingChanged);
    return field;
}

UIButton *loginImageButton(const QRectF &frame, const QString &image)
{
    auto *button = new UIButton(frame);
    button->setImage(UIImage::imageNamed(image));
    return button;
}

// The card's resting centre: the middle of the view that holds it, where the card shows itself.
// That view lies under the status bar here, so the screen's own middle (half the larger and
// half the smaller side, the card's place on a screen the root view fills) would leave the card
// 10 points lower after every keyboard; it is used only for a card without a holder.
QPointF loginCardCentre(const UIView *card)
{
    if (card->superview())
        return card->superview()->bounds().center();
    const QSizeF s = UIScreen::mainScreen()->bounds().size();
    return QPointF(std::max(s.width(), s.height()) / 2, std::min(s.width(), s.height()) / 2);
}

}  // namespace

PXLoginVC::PXLoginVC(QObject *parent) : UIViewController(parent)
{
    setTitle(QStringLiteral("登录"));
    // Laid out in the whole card, under its navigation bar.
    setEdgesForExtendedLayout(UIRectEdgeTop);
}

// Observers are removed first so no notification reaches a screen being torn down; dismissBlock_
// is cleared so finishWithResult has nothing left to run.
PXLoginVC::~PXLoginVC()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    if (loginService_)
        loginService_->releaseService();
    releaseThirdLoginServices();
    dismissBlock_ = nullptr;
}

// ---- rules ----

QString PXLoginVC::trimmed(const QString &text)
{
    return text.trimmed();
}

// The account and captcha are judged trimmed but the password as typed, so a password of one space
// counts as filled. The captcha only counts when captchaNeeded is true.
bool PXLoginVC::canSignIn(const QString &account, const QString &password, bool captchaNeeded, const QString &captcha)
{
    return !trimmed(account).isEmpty() && !password.isEmpty() &&
           (!captchaNeeded || trimmed(captcha).size() >= kLoginCaptchaMinLength);
}

// Moves the name to the front without duplicates and drops the oldest past five. For example,
// signing in as c with [a,b,c,d,e] gives [c,a,b,d,e], and a new name f gives [f,a,b,c,d,e],
// trimmed to [f,a,b,c,d].
QStringList PXLoginVC::historyAfterSignIn(QStringList history, const QString &name)
{
    history.removeAll(name);
    history.prepend(name);
    while (history.size() > kLoginHistoryMax)
        history.removeLast();
    return history;
}

// ---- building ----

void PXLoginVC::viewDidLoad()
{
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    // A missing or wrong-typed record converts to an empty list, which the history table shows as
    // no rows.
    loginData_ = defaults->objectForKey(kLoginRecordKey).toStringList();
    NSNotificationCenter *center = NSNotificationCenter::defaultCenter();
    center->addObserver(this, QStringLiteral("hide_keyboard"), [this](const NSNotification &) { endEditing(); });
    center->addObserver(this, QStringLiteral("find_password_succed"), [this](const NSNotification &) { passwordRetrieved(); });
    center->addObserver(this, QString::fromLatin1(UIKeyboardWillHideNotification),
                        [this](const NSNotification &) { moveCard(0, kLoginCardReturn); });
    thidLoginInfo_.clear();
    observeThirdLogin();
    // The auto-login flag is written as true each time this screen loads, and synchronize flushes
    // it at once.
    defaults->setBool(true, kLoginAutoKey);
    defaults->synchronize();
    // May find nothing yet; moveCard searches again when it first needs the card.
    modelView_ = findCard();
    buildNavigationBar();
    // Calls buildControls on this first run, because usernameField_ is still null.
    configView();
}

void PXLoginVC::passwordRetrieved()
{
    // The retrieval screens are still leaving: the confirmation waits until this screen shows.
    retrievalNoticePending_ = true;
    // If the screen is hidden, the toast waits for viewDidAppear; the pending flag keeps it from
    // being shown twice.
    if (isViewVisible())
        showRetrievalNotice();
}

void PXLoginVC::showRetrievalNotice()
{
    if (!retrievalNoticePending_)
        return;
    retrievalNoticePending_ = false;
    PXPadToast::showToastFromView(view(), PXToastTypeSuccess, QStringLiteral("密码已找回,请登录"), kLoginToastSeconds);
}

void PXLoginVC::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    showRetrievalNotice();
}

void PXLoginVC::buildNavigationBar()
{
    auto *title = new UILabel(QRectF(0, 0, 50, 44));
    title->setText(QStringLiteral("登录"));
    title->setTextColor(colorWithHex(0x333333));
    title->setBackgroundColor(Qt::transparent);
    navigationItem()->setTitleView(title);

    auto *close = loginImageButton(QRectF(0, 0, 45, 45), QStringLiteral("login_cancel"));
    close->addTarget(this, [this](UIControl *, UIEvent *) { cancel(); }, UIControlEventTouchUpInside);
    // A negative fixed space pulls the close button 16 points toward the bar's left edge.
    auto *space = new UIBarButtonItem(UIBarButtonSystemItem::FixedSpace, nullptr, {});
    space->setWidth(-16);
    navigationItem()->setLeftBarButtonItems({space, new UIBarButtonItem(close)});

    auto *reg = new UIButton(QRectF(0, 0, 44, 44));
    reg->setTitle(QStringLiteral("注册"));
    reg->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    reg->setTitleColor(colorWithHex(0x333333));
    reg->addTarget(this, [this](UIControl *, UIEvent *) { showRegisiterVC(); }, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(new UIBarButtonItem(reg));
}

void PXLoginVC::buildControls()
{
    // The account row, history arrow and history table go on the root view, while the password row
    // and everything below it go in animView_. That way, moving one view shifts the whole lower
    // form when the history opens.
    UIView *root = view();
    root->setBackgroundColor(Qt::white);

    // The form below the account field slides down when the history opens. It covers the whole
    // card, so it lies under the account row and the history list, which stay reachable.
    animView_ = new UIView(kLoginCard);
    animView_->setBackgroundColor(Qt::transparent);
    root->addSubview(animView_);

    usernameView_ = loginFrameView(kLoginUsernameView);
    root->addSubview(usernameView_);
    usernameField_ = loginTextField(kLoginUsernameField, QStringLiteral("手机号/邮箱/昵称"), this);
    usernameField_->setReturnKeyType(UIReturnKeyType::Next);
    root->addSubview(usernameField_);

    btnHistoryLogin_ = loginImageButton(kLoginHistoryArrow, QStringLiteral("show_login_history"));
    btnHistoryLogin_->addTarget(this, [this](UIControl *, UIEvent *) { showLoginHistory(); }, UIControlEventTouchUpInside);
    root->addSubview(btnHistoryLogin_);

    loginTable_ = new UITableView(kLoginHistoryTable);
    loginTable_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    loginTable_->setBackgroundColor(Qt::white);
    loginTable_->setRowHeight(kLoginRowHeight);
    loginTable_->setDataSource(this);
    loginTable_->setDelegate(this);
    root->addSubview(loginTable_);

    passwordView_ = loginFrameView(kLoginPasswordView);
    animView_->addSubview(passwordView_);
    passwordField_ = loginTextField(kLoginPasswordField, QStringLiteral("密码"), this);
    passwordField_->setSecureTextEntry(true);
    animView_->addSubview(passwordField_);
    btnChangeSecurity_ = loginImageButton(kLoginSecurityButton, QStringLiteral("password_secure_yes"));
    btnChangeSecurity_->addTarget(this, [this](UIControl *, UIEvent *) { setPasswordSectrue(); }, UIControlEventTouchUpInside);
    animView_->addSubview(btnChangeSecurity_);

    buildCaptchaRow();

    findPasswordButton_ = new UIButton(QRectF(QPointF(), kLoginFindPasswordSize));
    findPasswordButton_->setTitle(QStringLiteral("找回密码"));
    findPasswordButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    findPasswordButton_->setTitleColor(kLoginLinkColor);
    findPasswordButton_->addTarget(this, [this](UIControl *, UIEvent *) { doFindPasswordAction(); }, UIControlEventTouchUpInside);
    animView_->addSubview(findPasswordButton_);

    // Starts on the password row's frame only as a size; configView moves it below the
    // find-password link.
    loginButton_ = new UIButton(kLoginPasswordView);
    loginButton_->setTitle(QStringLiteral("登录"));
    loginButton_->titleLabel()->setFont(UIFont::systemFontOfSize(18));
    loginButton_->setTitleColor(Qt::white);
    loginButton_->setTitleColor(QColor(255, 255, 255, 128), UIControlStateDisabled);
    loginButton_->setBackgroundImage(UIImage::imageWithColor(kLoginRed), UIControlStateNormal);
    // The disabled state keeps the same red, and the half-transparent white title set above marks
    // it as disabled.
    loginButton_->setBackgroundImage(UIImage::imageWithColor(kLoginRed), UIControlStateDisabled);
    loginButton_->setBackgroundImage(UIImage::imageWithColor(kLoginRedPressed), UIControlStateHighlighted);
    loginButton_->layer()->setCornerRadius(3);
    loginButton_->layer()->setMasksToBounds(true);
    loginButton_->addTarget(this, [this](UIControl *, UIEvent *) { login(); }, UIControlEventTouchUpInside);
    animView_->addSubview(loginButton_);

    buildNotice();

    // The outside services' buttons come with their own screens; the area keeps its place.
    thirdloginView_ = new UIView(QRectF());
    thirdloginView_->setBackgroundColor(Qt::transparent);
    animView_->addSubview(thirdloginView_);
    initThirdLoginView();
}

void PXLoginVC::buildCaptchaRow()
{
    // Faded like the account and password frames, with the field, picture and reload button in it.
    captchaView_ = loginFrameView(QRectF());
    captchaView_->setClipsToBounds(true);
    captchaView_->setHidden(true);
    animView_->addSubview(captchaView_);
    captchaField_ = loginTextField(kLoginCaptchaField, QStringLiteral("验证码"), this);
    captchaField_->setReturnKeyType(UIReturnKeyType::Join);
    captchaView_->addSubview(captchaField_);
    captchaImageView_ = new UIImageView(kLoginCaptchaImage);
    captchaImageView_->layer()->setBorderWidth(1);
    captchaImageView_->layer()->setBorderColor(kLoginCaptchaBorder);
    captchaView_->addSubview(captchaImageView_);
    reloadCaptchaBtn_ = new PXSpinningReloadButton(kLoginCaptchaReload, 1);
    reloadCaptchaBtn_->setShowsTouchWhenHighlighted(true);
    reloadCaptchaBtn_->addTarget(this, [this](UIControl *, UIEvent *) { getCaptcha(); }, UIControlEventTouchUpInside);
    captchaView_->addSubview(reloadCaptchaBtn_);
    // The captcha and its picture, applied only while the screen lives and only the newest.
    captchaLoader_ = new PXCaptchaLoader(this);
    captchaLoader_->setViews(captchaImageView_, reloadCaptchaBtn_);
    captchaLoader_->onFailed = [this](const PXModelPtr &model) {
        // A failure with no model falls back to the generic failure text.
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : kLoginFailedText,
                                      kLoginToastSeconds);
    };
    // A new captcha starts with an empty field.
    captchaLoader_->onCaptcha = [this] {
        captchaField_->setText(QString());
        // Rerun so the sign-in button is disabled until the new captcha is typed.
        textFieldChange();
    };
}

void PXLoginVC::buildNotice()
{
    alerView_ = new UIImageView(QRectF());
    alerView_->setImage(UIImage::imageNamed(QStringLiteral("secure_alert")));
    alerView_->setUserInteractionEnabled(true);
    animView_->addSubview(alerView_);
    alertTextView_ = new PXLoginNoticeView(kLoginNoticeTextFrame);
    alertTextView_->setBackgroundColor(Qt::transparent);
    alertTextView_->setFont(UIFont::systemFontOfSize(14));
    alertTextView_->setTextColor(kLoginNoticeColor);
    // The second argument is the part of the notice shown as a link; taps on it reach
    // textViewShouldInteractWithURL through the handler below.
    alertTextView_->setText(kLoginNoticeText, kLoginNoticeLink, QStringLiteral("linkTest"));
    alertTextView_->setLinkHandler([this](const QString &link) { textViewShouldInteractWithURL(link); });
    alerView_->addSubview(alertTextView_);
}

void PXLoginVC::configView()
{
    // Controls are built once; later calls only relayout them, for example after the captcha row
    // is switched on.
    if (!usernameField_)
        buildControls();
    const QRectF password = kLoginPasswordView;
    const double captchaHeight = needShowCaptchView_ ? kLoginRowHeight : 0;
    // Without a captcha the row has zero height at y 167, so the link below sits at 172. With one,
    // it spans 167 to 212 and everything below moves down 45 points.
    captchaView_->setFrame(QRectF(password.x(), password.bottom() + kLoginRowGap, password.width(), captchaHeight));
    captchaView_->setHidden(!needShowCaptchView_);
    passwordField_->setReturnKeyType(needShowCaptchView_ ? UIReturnKeyType::Next : UIReturnKeyType::Join);
    const QRectF captcha = captchaView_->frame();
    // Right-aligned to the password row: x is 372 - 60 = 312. With the captcha hidden, y is 167 +
    // 5 = 172 and the bottom is 186.
    findPasswordButton_->setFrame(QRectF(QPointF(password.right() - kLoginFindPasswordSize.width(),
                                                 captcha.bottom() + kLoginLinkGap),
                                         kLoginFindPasswordSize));
    const QRectF link = findPasswordButton_->frame();
    // With the captcha hidden, the button runs from 196 to 241 and the notice from 251 to 296.
    loginButton_->setFrame(QRectF(password.x(), link.bottom() + kLoginRowGap, password.width(), password.height()));
    const QRectF button = loginButton_->frame();
    alerView_->setFrame(QRectF(password.x(), button.bottom() + kLoginRowGap, password.width(), password.height()));
    const double outsideTop = alerView_->frame().bottom() + kLoginRowGap;
    // With the captcha hidden, this area starts at 306 and is 500 - 306 = 194 points tall; with
    // the captcha shown, it starts at 351 and is 149 tall.
    thirdloginView_->setFrame(QRectF(0, outsideTop, kLoginCard.width(), kLoginCard.height() - outsideTop));
    refreshThirdLoginView();
    // Rechecks the button, since switching on the captcha makes an empty captcha field block
    // sign-in.
    textFieldChange();
}

// ---- editing ----

void PXLoginVC::textFieldChange()
{
    // Guarded because buildCaptchaRow's callbacks and field edits can call this before the button
    // is built.
    if (loginButton_)
        loginButton_->setEnabled(canSignIn(usernameField_->text(), passwordField_->text(), needShowCaptchView_,
                                           captchaField_->text()));
}

void PXLoginVC::endEditing()
{
    // Null entries are skipped, so this is harmless before the controls exist, as when the
    // hide_keyboard notification arrives early.
    for (UITextField *field : {usernameField_, passwordField_, captchaField_}) {
        if (field && field->isFirstResponder())
            field->resignFirstResponder();
    }
}

void PXLoginVC::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
    endEditing();
}

UIView *PXLoginVC::findCard() const
{
    // The card carries tag 1002 in the root screen's view; other views there may carry the same
    // number, so only a card counts.
    if (MainViewController *root = MainViewController::share()) {
        for (UIView *v : root->view()->subviews()) {
            // qobject_cast returns null for views of other classes, so only a LoginModelView with
            // the tag is accepted.
            if (v->tag() == LoginModelView::kTag && qobject_cast<LoginModelView *>(v))
                return v;
        }
    }
    return nullptr;
}

void PXLoginVC::moveCard(double aboveCentre, double duration)
{
    if (!modelView_)
        modelView_ = findCard();   // the screen may load before the card is on screen
    // A guarded pointer, so an animation whose card is destroyed before it runs does nothing.
    QPointer<UIView> card = modelView_;
    if (!card)
        return;
    // aboveCentre counts points above the resting centre: 0 puts the card back, as the
    // keyboard-hide observer does, and 60 raises it 60 points.
    const QPointF target = loginCardCentre(card) - QPointF(0, aboveCentre);
    UIView::animate(duration, [card, target] {
        if (card)
            card->setCenter(target);
    });
}

void PXLoginVC::textFieldDidBeginEditing(UITextField *textField)
{
    // The card rises clear of an on-screen keyboard; with none (a desktop) it stays where the
    // shopper is clicking.
    const bool lift = UITextFieldKeyboard::coversScreen();
    if (textField == usernameField_) {
        if (lift)
            moveCard(30, kLoginCardSlide);
        return;
    }
    // Editing below the history closes it.
    isLoginHistoryShow_ = true;
    showLoginHistory();
    if (lift)
        moveCard(textField == passwordField_ ? 60 : 100, kLoginCardSlide);
}

// Return moves from account to password, then to the captcha when it is shown, and signs in only
// if the button is enabled. Otherwise it goes back to the account field. Returning false keeps the
// field from handling the key itself.
bool PXLoginVC::textFieldShouldReturn(UITextField *textField)
{
    if (textField == usernameField_) {
        passwordField_->becomeFirstResponder();
    } else if (textField == passwordField_ && needShowCaptchView_) {
        captchaField_->becomeFirstResponder();
    } else if (loginButton_->isEnabled()) {
        login();
    } else {
        usernameField_->becomeFirstResponder();
    }
    return false;
}

void PXLoginVC::setPasswordSectrue()
{
    // Each tap flips the field between hidden and shown text, and the icon follows:
    // password_secure_yes while hidden.
    const bool hide = !passwordField_->isSecureTextEntry();
    passwordField_->setSecureTextEntry(hide);
    btnChangeSecurity_->setImage(
        UIImage::imageNamed(hide ? QStringLiteral("password_secure_yes") : QStringLiteral("password_secure_no")));
}

// ---- history ----

void PXLoginVC::showLoginHistory()
{
    // Reloaded first, so the rows match loginData_ before the table grows to show them.
    loginTable_->reloadData();
    const bool open = !isLoginHistoryShow_;
    isLoginHistoryShow_ = open;
    // For example, five stored accounts open the list to 45 × 3 = 135 points, and the form's
    // centre moves from 250 to 385. With no accounts h stays 0, so nothing moves.
    const double h = open ? kLoginRowHeight * std::min<qsizetype>(loginData_.size(), kLoginHistoryShown) : 0;
    QPointer<PXLoginVC> self(this);
    UIView::animate(kLoginHistorySlide, [self, open, h] {
        if (!self)
            return;
        self->animView_->setCenter(kLoginFormCentre + QPointF(0, h));
        QRectF table = self->loginTable_->frame();
        table.setHeight(h);
        self->loginTable_->setFrame(table);
        // The outside-login area hides only while the list actually opens over the form, so an
        // empty history leaves it visible.
        self->thirdloginView_->setAlpha(open && h > 0 ? 0 : 1);
        // The arrow turns upside down while the list is open and back when it closes.
        self->btnHistoryLogin_->setTransform(open ? QTransform().rotate(180) : QTransform());
    });
}

int PXLoginVC::tableViewNumberOfRowsInSection(UITableView *, int)
{
    // All stored accounts are rows; only the table's height limits how many show at once.
    return int(loginData_.size());
}

double PXLoginVC::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kLoginRowHeight;
}

UITableViewCell *PXLoginVC::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const QString identifier = QStringLiteral("deleteCell");
    auto *cell = qobject_cast<PXDeleteTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        // The delete cell's delegate is set once, when the cell is made; reused cells keep it.
        cell = new PXDeleteTableViewCell(UITableViewCellStyle::Default, identifier, tableView->bounds());
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::transparent);
        cell->setDelegate(this);
    }
    // Set on every reuse, so the delete button reports this row and not the row the cell last
    // showed.
    cell->setIndexPath(indexPath);
    // value() gives an empty string for a row outside the list instead of failing.
    cell->titleLabel()->setText(loginData_.value(indexPath.row));
    return cell;
}

void PXLoginVC::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    usernameField_->setText(loginData_.value(indexPath.row));
    // The chosen account starts with empty password and captcha fields.
    passwordField_->setText(QString());
    captchaField_->setText(QString());
    // Set to true so the next call closes the list, as in textFieldDidBeginEditing.
    isLoginHistoryShow_ = true;
    showLoginHistory();
    textFieldChange();
}

void PXLoginVC::delegateCellBtnClick(PXDeleteTableViewCell *cell)
{
    const int row = cell->indexPath().row;
    // The row comes from the cell, so it is checked against the current list before removing.
    if (row < 0 || row >= loginData_.size())
        return;
    loginData_.removeAt(row);
    // The shorter list is stored at once, so the deletion lasts even if sign-in never succeeds.
    NSUserDefaults::standardUserDefaults()->setObject(loginData_, kLoginRecordKey);
    loginTable_->deleteRowsAtIndexPaths({cell->indexPath()}, UITableViewRowAnimation::Top);
    // Closed, then opened again at the new size.
    isLoginHistoryShow_ = false;
    // Reloads the table and resizes it to the new count; an emptied list ends at height 0.
    showLoginHistory();
}

// ---- other screens ----

void PXLoginVC::showRegisiterVC()
{
    // The completion block is passed to the register screen under the key completionBlock.
    UIViewController *reg = PXScreenFactory::make(
        QStringLiteral("PXRegisterVC"), {{QStringLiteral("completionBlock"), QVariant::fromValue(completionBlock_)}});
    if (reg && navigationController())
        navigationController()->pushViewController(reg, true);
}

void PXLoginVC::doFindPasswordAction()
{
    UIViewController *find =
        PXScreenFactory::make(QStringLiteral("PXFindPasswordVC"), {{QStringLiteral("step"), QStringLiteral("step=1")}});
    if (find && navigationController())
        navigationController()->pushViewController(find, true);
}

// Every link in the notice opens the same help page (vcType 1), whatever link was tapped.
bool PXLoginVC::textViewShouldInteractWithURL(const QString &)
{
    auto *help = new H5HelpViewController();
    help->setVcType(1);
    if (navigationController())
        navigationController()->pushViewController(help, true);
    else
        help->deleteLater();
    return false;
}

// ---- sign-in ----

std::shared_ptr<PXUserService> PXLoginVC::service(std::shared_ptr<PXUserService> &slot,
                                                  void (PXLoginVC::*callback)(const PXModelPtr &))
{
    if (!slot)
        slot = std::make_shared<PXUserService>(this, callback);
    return slot;
}

void PXLoginVC::login()
{
    endEditing();
    service(loginService_, &PXLoginVC::loginDataDidLoad)
        ->signInForUserEncodePwsAndPost(trimmed(usernameField_->text()), passwordField_->text(), capIndex(),
                                        trimmed(captchaField_->text()));
    // The loading view stays up until loginDataDidLoad closes it.
    PXLoadingView::showFromView(view());
}

void PXLoginVC::loginDataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // The reload button is told to stop spinning only while the captcha row is shown.
    if (needShowCaptchView_)
        reloadCaptchaBtn_->stopSpinning();
    // An answer without a sound customer id and token signs nobody in, whatever its code says.
    if (!model || model->hasError() || !PXUserService::signedInRecord(model)) {
        if (model && model->errorCode() == kLoginCaptchaNeeded) {
            needShowCaptchView_ = true;
            // configView runs again to open the captcha row and push the form down, then a captcha
            // is fetched into it.
            configView();
            getCaptcha();
        }
        // A failed answer with no error message, or an answer without a signed-in record, shows
        // the generic failure text.
        const QString message = model && model->hasError() ? model->errorMsg() : QString();
        PXPadToast::showToastFromView(view(), PXToastTypeFail, message.isEmpty() ? kLoginFailedText : message,
                                      kLoginToastSeconds);
        return;
    }

    // Stores the account text as typed in the field and moves it to the front of the history.
    loginData_ = historyAfterSignIn(loginData_, usernameField_->text());
    loginTable_->reloadData();
    NSUserDefaults::standardUserDefaults()->setObject(loginData_, kLoginRecordKey);
    storeSignedInState(model);
    // The account and password as typed are saved under the credentials item.
    CHKeyChain::save(kUserCredentialsItem, QVariantMap{{kUserCredentialsUsername, usernameField_->text()},
                                                       {kUserCredentialsPassword, passwordField_->text()}});
    if (AppDelegate *app = AppDelegate::sharedDelegate()) {
        if (PXPushNotification *push = app->getPushNotification())
            push->sendTokenToServer();
    }

    // Closes the card and reports success to the completion block before the unread count and
    // daily task run.
    finishWithResult(true);
    if (PXUIUtils::isLogin())
        PXMessageCenter::sharedCenter()->refreshCMSUnreadCount();
    // The card has just started leaving: the day's task drops down over the app, where it stays
    // its time, as after the other sign-ins.
    announceDailyTask(model);
}

void PXLoginVC::storeSignedInState(const PXModelPtr &model)
{
    // The same check that loginDataDidLoad uses, so a failed answer writes nothing.
    const std::shared_ptr<PXUserModel> record = PXUserService::signedInRecord(model);
    if (!record)
        return;
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    // Marked signed in with login type "0" before the record's fields are copied, then the whole
    // profile is saved at once.
    user->setLoginState(QStringLiteral("1"));
    user->setCustId(record->custid());
    user->setNickName(record->nickname());
    user->setVipType(record->viptype());
    user->setEmail(record->email());
    user->setPhone(record->phone());
    user->setMpxCode(record->mpx_code());
    user->setTokenId(record->token_id());
    user->setLoginType(QStringLiteral("0"));
    user->saveUserInfo();
}

void PXLoginVC::finishWithResult(bool success)
{
    // Runs at most once, and not at all while there is no dismiss block; in that case finished_
    // stays false, so a later call can still finish.
    if (finished_ || !dismissBlock_)
        return;
    finished_ = true;
    // A shopper who gave up is not signed in by a late answer.
    if (!success && loginService_)
        loginService_->cancelService();
    // The blocks may tear down the card that holds this screen: run copies.
    const auto dismiss = dismissBlock_;
    const auto completion = completionBlock_;
    dismiss();
    if (completion)
        completion(success);
}

// ---- captcha ----

void PXLoginVC::getCaptcha()
{
    // Built with the controls: before them there is no row to show a captcha in.
    if (captchaLoader_)
        captchaLoader_->getCaptcha();
}

QString PXLoginVC::capIndex() const
{
    return captchaLoader_ ? captchaLoader_->captchaKey() : QString();
}

QString PXLoginVC::capIndexURL() const
{
    return captchaLoader_ ? captchaLoader_->captchaUrl() : QString();
}
