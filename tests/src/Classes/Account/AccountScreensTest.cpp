// The registration and retrieval screens in the sign-in card against the local mall: a whole
// registration through a captcha demand to a signed-in shopper, the code step's wait and
// errors, retrieval by the account and by another way, and a snapshot of every screen.

#include "Classes/Login/AccountCell.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXAccountCaptcha.h"
#include "Classes/Login/PXAccountForm.h"
#include "Classes/Login/PXCodeCountdown.h"
#include "Classes/Login/PXFindByOtherWayVC.h"
#include "Classes/Login/PXFindPasswordVC.h"
#include "Classes/Login/PXFindPasswordVerifyVC.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Login/PXRegisterVC.h"
#include "Classes/Login/PXRegisterVerifyVC.h"
#include "Classes/Login/PXSetPasswordVC.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXRadioButton/PXRadioButton.h"
#include "PXEngine/Common/CHKeyChain.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/PXDropDownNotificationView.h"
#include "platform/uikit/PXSpinningReloadButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/Login/LoginFixture.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

void typeInto(UITextField *field, const QString &text)
{
    field->setText(QString());
    QTest::keyClicks(field->lineEdit(), text);
    pxui::settle();
}

bool toastShown(UIView *view, const QString &text)
{
    for (MBProgressHUD *toast : MBProgressHUD::allHUDsForView(view)) {
        if (toast->labelText() == text)
            return true;
    }
    return false;
}

template <class T>
T *accountCardTop(UINavigationController *nav)
{
    return qobject_cast<T *>(nav->topViewController());
}

// A screen alone in a navigation container of the card's size in a window.
struct CardStack {
    explicit CardStack(UIViewController *root)
    {
        window = pxui::makeWindow();
        nav = new UINavigationController(root);
        nav->view()->setFrame(QRectF(0, 0, 384, 500));
        window->addSubview(nav->view());
        // On screen, as the card's container is: its screens hear when they are covered.
        nav->beginAppearanceTransition(true, false);
        nav->endAppearanceTransition();
        pxui::settle();
    }
    ~CardStack()
    {
        delete nav;
        window.reset();
    }
    template <class T>
    T *top() const
    {
        return qobject_cast<T *>(nav->topViewController());
    }
    std::unique_ptr<UIWindow> window;
    UINavigationController *nav = nullptr;
};

class AccountScreensTest : public LoginFixture
{
protected:
    void TearDown() override
    {
        PXCodeCountdown::setManualTicks(false);
        LoginFixture::TearDown();
    }
    // Taps `button` and waits until the server has seen `count` requests of `action`.
    void tapAndWait(UIButton *button, const QString &action, int count)
    {
        ASSERT_TRUE(button->isEnabled());
        ASSERT_TRUE(pxui::tap(button));
        ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount(action) == count; }));
        pxui::settle();
    }
    static bool pictureShown(PXAccountCaptcha *captcha)
    {
        return !captcha->captchaKey().isEmpty() && !captcha->imageView()->image().isNull() &&
               !captcha->reloadButton()->isSpinning();
    }
};

}  // namespace

// The whole road in the card: the number, a captcha the server demands, the SMS code, the
// password, and a shopper signed in with the new account; the card closes.
TEST_F(AccountScreensTest, RegistrationThroughACaptchaDemandSignsIn)
{
    const QString mobile = QStringLiteral("13512345678");
    PXShellFixture shell;
    bool succeeded = false;
    PXUIUtils::showloginViewControllerSusscess([&] { succeeded = true; }, {});
    pxui::settle();
    const auto cards = pxui::findAll<LoginModelView>(shell.main->view());
    ASSERT_FALSE(cards.isEmpty());
    UINavigationController *nav = cards.first()->nav();
    auto *login = qobject_cast<PXLoginVC *>(nav->viewControllers().first());
    ASSERT_NE(login, nullptr);
    login->showRegisiterVC();
    pxui::settle();
    auto *reg = qobject_cast<PXRegisterVC *>(nav->topViewController());
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(static_cast<bool>(reg->completionBlock()));   // handed over by the sign-in screen
    EXPECT_EQ(reg->title(), QStringLiteral("注册新用户"));
    EXPECT_EQ(reg->usernameField()->frame(), QRectF(12, 57, 360, 45));
    EXPECT_EQ(reg->rulesView()->frame(), QRectF(0, 112, 512, 45));
    EXPECT_EQ(reg->registerButton()->frame(), QRectF(12, 167, 360, 47));
    EXPECT_FALSE(reg->registerButton()->isEnabled());
    EXPECT_FALSE(pxui::saveSnapshot(reg->view(), QStringLiteral("register_phone")).isEmpty());

    // A wrong number never leaves the device; unticking the terms disables the button.
    typeInto(reg->usernameField(), QStringLiteral("12812345678"));
    ASSERT_TRUE(pxui::tap(reg->registerButton()));
    pxui::settle();
    EXPECT_TRUE(toastShown(reg->view(), QStringLiteral("您输手机后格式不正确,请重新输入")));
    EXPECT_EQ(server.requestCount(QStringLiteral("reg_in_quickly_v2")), 0);
    typeInto(reg->usernameField(), mobile);
    ASSERT_TRUE(pxui::tap(reg->acceptButton()));
    EXPECT_FALSE(reg->registerButton()->isEnabled());
    ASSERT_TRUE(pxui::tap(reg->acceptButton()));
    EXPECT_TRUE(reg->registerButton()->isEnabled());

    // The server wants a captcha for this number: the row opens with a picture.
    accounts()->requireCaptcha(mobile);
    tapAndWait(reg->registerButton(), QStringLiteral("reg_in_quickly_v2"), 1);
    ASSERT_TRUE(reg->needShowCaptchView());
    ASSERT_TRUE(pxui::runUntil([&] { return pictureShown(reg->captcha()); }));
    EXPECT_EQ(reg->captcha()->row()->frame(), QRectF(12, 112, 360, 45));
    // Every reload tap asks for a new captcha, also one while the button spins; the shown
    // picture is the captcha whose key goes with the next request.
    const int captchas = server.requestCount(QStringLiteral("get_captcha"));
    server.armFault(MallFault::delay(300, QStringLiteral("get_captcha")));
    ASSERT_TRUE(pxui::tap(reg->captcha()->reloadButton()));
    ASSERT_TRUE(reg->captcha()->reloadButton()->isSpinning());
    ASSERT_TRUE(pxui::tap(reg->captcha()->reloadButton()));
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount(QStringLiteral("get_captcha")) == captchas + 2; }));
    ASSERT_TRUE(pxui::runUntil([&] { return pictureShown(reg->captcha()); }));
    EXPECT_EQ(server.requestCount(QStringLiteral("get_captcha")), captchas + 2);
    EXPECT_EQ(reg->rulesView()->frame().y(), 157);
    EXPECT_EQ(reg->registerButton()->frame().y(), 212);
    // A wrong captcha (46): the field empties and a new captcha comes; the layout stays.
    const QString firstKey = reg->captcha()->captchaKey();
    typeInto(reg->captcha()->field(), QStringLiteral("ZZZZ"));
    tapAndWait(reg->registerButton(), QStringLiteral("reg_in_quickly_v2"), 2);
    ASSERT_TRUE(pxui::runUntil([&] { return reg->captcha()->captchaKey() != firstKey && pictureShown(reg->captcha()); }));
    EXPECT_TRUE(reg->captcha()->field()->text().isEmpty());
    EXPECT_EQ(reg->registerButton()->frame().y(), 212);
    const QString captcha = accounts()->captchaText(reg->captcha()->captchaKey());
    typeInto(reg->captcha()->field(), captcha.left(3));
    EXPECT_FALSE(reg->registerButton()->isEnabled());
    typeInto(reg->captcha()->field(), captcha);
    EXPECT_FALSE(pxui::saveSnapshot(reg->view(), QStringLiteral("register_phone_captcha")).isEmpty());
    tapAndWait(reg->registerButton(), QStringLiteral("reg_in_quickly_v2"), 3);
    EXPECT_EQ(sentParams(QStringLiteral("reg_in_quickly_v2")),
              QStringLiteral("&mobile=%1&step=2&captcha_key=%2&captcha_code=%3")
                  .arg(mobile, reg->captcha()->captchaKey(), captcha));

    ASSERT_TRUE(pxui::runUntil([&] { return qobject_cast<PXRegisterVerifyVC *>(nav->topViewController()); }));
    auto *verify = qobject_cast<PXRegisterVerifyVC *>(nav->topViewController());
    EXPECT_EQ(verify->promptLabel()->text(), QStringLiteral("发送验证码到") + mobile);
    EXPECT_FALSE(verify->getVerifyCodeButton()->isEnabled());
    // The wait has begun (59 at once, one less every second since).
    EXPECT_TRUE(verify->getVerifyCodeButton()->titleForState(UIControlStateDisabled).startsWith(QStringLiteral("剩余5")));
    EXPECT_FALSE(pxui::saveSnapshot(verify->view(), QStringLiteral("register_sms")).isEmpty());
    typeInto(verify->smsCaptchaField(), accounts()->sentCode(mobile));
    tapAndWait(verify->nextButton(), QStringLiteral("reg_in_quickly_v2"), 4);

    ASSERT_TRUE(pxui::runUntil([&] { return qobject_cast<PXSetPasswordVC *>(nav->topViewController()); }));
    auto *password = qobject_cast<PXSetPasswordVC *>(nav->topViewController());
    EXPECT_EQ(password->title(), QStringLiteral("设置密码"));
    EXPECT_EQ(password->btnChangeSecurity()->center(), QPointF(344.5, 79.5));
    EXPECT_EQ(password->btnFinish()->frame(), QRectF(12, 112, 360, 45));
    typeInto(password->passwordField(), QStringLiteral("new secret"));
    ASSERT_TRUE(pxui::tap(password->btnFinish()));
    pxui::settle();
    EXPECT_TRUE(toastShown(password->view(), QStringLiteral("密码不能包含空格，请重新输入")));
    typeInto(password->passwordField(), QStringLiteral("secret1"));
    EXPECT_FALSE(pxui::saveSnapshot(password->view(), QStringLiteral("register_password")).isEmpty());
    tapAndWait(password->btnFinish(), QStringLiteral("reg_in_quickly_v2"), 5);

    // The password went in the POST body, not the address.
    const auto created = server.lastRequest(QStringLiteral("reg_in_quickly_v2"));
    EXPECT_EQ(created->method, QByteArray("POST"));
    EXPECT_FALSE(created->query.contains(QStringLiteral("password")));
    ASSERT_TRUE(pxui::runUntil([&] { return succeeded; }));
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    EXPECT_TRUE(PXUIUtils::isLogin());
    EXPECT_EQ(user->phone(), mobile);
    EXPECT_EQ(user->loginType(), QStringLiteral("0"));
    EXPECT_EQ(user->custId(), accounts()->sessionOf(created->param(QStringLiteral("udid")))->custid);
    const QVariantMap remembered = CHKeyChain::load(kUserCredentialsItem).toMap();
    EXPECT_EQ(remembered.value(kUserCredentialsUsername), mobile);
    EXPECT_EQ(remembered.value(kUserCredentialsPassword), QStringLiteral("secret1"));
    EXPECT_TRUE(pxui::runUntil([&] { return pxui::findAll<LoginModelView>(shell.main->view()).isEmpty(); }, 3000));
    // The day's first sign-in reward drops down over the app.
    ASSERT_NE(PXDropDownNotificationView::current(), nullptr);
    EXPECT_EQ(PXDropDownNotificationView::current()->detail(), QStringLiteral("每日首次登录，积分+5"));
}

// The code step's wait tick by tick, an error that stops it, a 111 that moves "下一步" down,
// the pause while covered, and the back alert's "取消".
TEST_F(AccountScreensTest, RegistrationCodeStepWaitAndErrors)
{
    PXCodeCountdown::setManualTicks(true);
    const QString mobile = QStringLiteral("13612345678");
    auto *verify = new PXRegisterVerifyVC();
    verify->setPhone(mobile);
    CardStack stack(verify);
    UIButton *get = verify->getVerifyCodeButton();
    PXCodeCountdown *wait = verify->countdown();
    EXPECT_FALSE(get->isEnabled());
    EXPECT_EQ(get->titleForState(UIControlStateDisabled), QStringLiteral("剩余60秒"));
    const struct {
        int ticks;
        bool enabled;
        QString disabledTitle;
        QString title;
    } steps[] = {
        {1, false, "剩余59秒", "获取验证码"},
        {58, false, "剩余1秒", "获取验证码"},
        {1, true, "剩余1秒", "重新获取"},
    };
    for (const auto &s : steps) {
        for (int i = 0; i < s.ticks; ++i)
            wait->tick();
        EXPECT_EQ(get->isEnabled(), s.enabled);
        EXPECT_EQ(get->titleForState(UIControlStateDisabled), s.disabledTitle);
        EXPECT_EQ(get->titleForState(UIControlStateNormal), s.title);
    }
    EXPECT_FALSE(wait->isRunning()) << wait->step();

    // A new code: sent without the typed text, the wait starts again.
    typeInto(verify->smsCaptchaField(), QStringLiteral("111111"));
    tapAndWait(get, QStringLiteral("reg_in_quickly_v2"), 1);
    EXPECT_EQ(sentParams(QStringLiteral("reg_in_quickly_v2")), QStringLiteral("&mobile=%1&step=2").arg(mobile));
    EXPECT_TRUE(toastShown(verify->view(), QStringLiteral("验证码发送成功")));
    EXPECT_FALSE(get->isEnabled());
    EXPECT_TRUE(wait->isRunning());
    // A wrong code stops the wait at once.
    tapAndWait(verify->nextButton(), QStringLiteral("reg_in_quickly_v2"), 2);
    EXPECT_EQ(sentParams(QStringLiteral("reg_in_quickly_v2")),
              QStringLiteral("&mobile=%1&verify=111111&step=3").arg(mobile));
    EXPECT_TRUE(get->isEnabled());
    EXPECT_EQ(wait->step(), 60);

    // 111: the captcha row opens below the code box; "下一步" moves down by 55.
    EXPECT_EQ(verify->nextButton()->frame(), QRectF(12, 137, 360, 45));
    accounts()->requireCaptcha(mobile);
    tapAndWait(get, QStringLiteral("reg_in_quickly_v2"), 3);
    ASSERT_TRUE(verify->isPicVcodeShow());
    EXPECT_EQ(verify->captcha()->row()->frame(), QRectF(12, 137, 360, 45));
    EXPECT_EQ(verify->nextButton()->frame(), QRectF(12, 192, 360, 45));
    ASSERT_TRUE(pxui::runUntil([&] { return pictureShown(verify->captcha()); }));
    EXPECT_FALSE(pxui::saveSnapshot(verify->view(), QStringLiteral("register_sms_captcha")).isEmpty());

    // Covered: the wait pauses; shown again: it runs.
    verify->startTimer();
    stack.nav->pushViewController(new UIViewController(), false);
    pxui::settle();
    EXPECT_FALSE(wait->isRunning());
    stack.nav->popViewController(false);
    pxui::settle();
    EXPECT_TRUE(wait->isRunning());

    // Back, then "取消": nothing changes.
    verify->back();
    pxui::settle();
    PXAlertView *alert = PXAlertView::currentAlert();
    ASSERT_NE(alert, nullptr);
    alert->pxAlertButtonClicked(1);
    pxui::settle();
    EXPECT_EQ(stack.nav->topViewController(), verify);
    EXPECT_EQ(verify->smsCaptchaField()->text(), QStringLiteral("111111"));
}

// The code box is drawn as a whole at half opacity, the code field inside it included, and so is
// the captcha row with its field, picture and reload button; the get-code button lies over the
// box and "下一步" beside it: both are drawn in full.
TEST_F(AccountScreensTest, RegistrationCodeBoxesAreDrawnAtHalfOpacity)
{
    auto *verify = new PXRegisterVerifyVC();
    verify->setPhone(QStringLiteral("13612345678"));
    CardStack stack(verify);
    // The opacity a view is drawn with on the screen: its own times that of its boxes.
    const auto drawn = [verify](UIView *v) {
        double alpha = 1;
        for (; v && v != verify->view(); v = v->superview())
            alpha *= v->alpha();
        return v ? alpha : -1;
    };
    PXAccountCaptcha *captcha = verify->captcha();
    const struct {
        const char *name;
        UIView *view;
        double alpha;
    } cases[] = {
        {"code box", verify->smsCaptchaView(), 0.5},
        {"code field", verify->smsCaptchaField(), 0.5},
        {"captcha field", captcha->field(), 0.5},
        {"captcha picture", captcha->imageView(), 0.5},
        {"captcha reload", captcha->reloadButton(), 0.5},
        {"get-code button", verify->getVerifyCodeButton(), 1},
        {"next button", verify->nextButton(), 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(drawn(c.view), c.alpha) << c.name;
    // Over the box's right end, 5 points in, as before.
    const QRectF box = verify->smsCaptchaView()->frame();
    EXPECT_EQ(verify->getVerifyCodeButton()->frame(), QRectF(box.right() - 120, box.y() + 5, 115, box.height() - 10));
}

// "下一步" of the two code steps while the shopper holds it down: darker red under a pale title
// on the retrieval step, a white title on the registration step.
TEST_F(AccountScreensTest, CodeStepNextButtonsWhilePressed)
{
    const auto retrieval = []() -> PXAccountCodeVC * {
        auto *vc = new PXFindPasswordVerifyVC();
        vc->setAccount(QStringLiteral("13900139000"));
        vc->setOtherAccount(QStringLiteral("13900139000"));
        return vc;
    };
    const auto registration = []() -> PXAccountCodeVC * {
        auto *vc = new PXRegisterVerifyVC();
        vc->setPhone(QStringLiteral("13612345678"));
        return vc;
    };
    const struct {
        const char *name;
        std::function<PXAccountCodeVC *()> make;
        QColor pressedTitle;
    } cases[] = {
        {"retrieval", retrieval, QColor(238, 205, 203)},
        {"registration", registration, QColor(Qt::white)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PXAccountCodeVC *screen = c.make();
        CardStack stack(screen);
        UIButton *next = screen->nextButton();
        const QPointF on = pxui::centerOf(next);
        pxui::press(stack.window.get(), on);
        ASSERT_TRUE(next->isHighlighted());
        EXPECT_EQ(next->titleLabel()->textColor(), c.pressedTitle);
        EXPECT_EQ(next->currentBackgroundImage().toImage().pixelColor(0, 0), PXAccountForm::kThemeRedPressed);
        pxui::saveSnapshot(stack.window.get(), QStringLiteral("account_code_next_pressed_%1").arg(QLatin1String(c.name)));
        // Let go away from the button: nothing is sent.
        pxui::move(stack.window.get(), QPointF(on.x(), 480));
        pxui::release(stack.window.get(), QPointF(on.x(), 480));
        EXPECT_FALSE(next->isHighlighted());
        EXPECT_EQ(next->titleLabel()->textColor(), QColor(Qt::white));
    }
}

// Retrieval by the typed account, then by an order phone chosen on the other-way screen; each
// ends on the sign-in screen with its notice, and the new password signs in.
TEST_F(AccountScreensTest, RetrievalByTheAccountAndByAnotherWay)
{
    auto *login = new PXLoginVC();
    CardStack stack(login);
    // Each retrieval is announced bare: no object, nothing in the user info.
    QObject listener;
    int bareAnnouncements = 0;
    NSNotificationCenter::defaultCenter()->addObserver(&listener, QStringLiteral("find_password_succed"),
                                                       [&](const NSNotification &note) {
                                                           if (!note.object() && note.userInfo().isEmpty())
                                                               ++bareAnnouncements;
                                                       });
    const auto startRetrieval = [&](const QString &account) -> PXFindPasswordVerifyVC * {
        login->doFindPasswordAction();
        pxui::settle();
        auto *find = stack.top<PXFindPasswordVC>();
        if (!find)
            return nullptr;
        EXPECT_EQ(find->step(), QStringLiteral("step=1"));
        typeInto(find->accountField(), account);
        EXPECT_FALSE(pxui::saveSnapshot(find->view(), QStringLiteral("find_password")).isEmpty());
        const int before = server.requestCount(QStringLiteral("account_reset_password_v2"));
        tapAndWait(find->nextButton(), QStringLiteral("account_reset_password_v2"), before + 1);
        pxui::runUntil([&] { return stack.top<PXFindPasswordVerifyVC>() != nullptr; });
        return stack.top<PXFindPasswordVerifyVC>();
    };
    int announced = 0;
    const auto finish = [&](PXFindPasswordVerifyVC *verify, const QString &to, const QString &password) {
        const QString account = verify->account();
        const QString shownAccount = login->usernameField()->text();
        const QString shownPassword = login->passwordField()->text();
        ASSERT_NE(shownAccount, account);
        typeInto(verify->smsCaptchaField(), accounts()->sentCode(to));
        const int before = server.requestCount(QStringLiteral("account_reset_password_v2"));
        tapAndWait(verify->nextButton(), QStringLiteral("account_reset_password_v2"), before + 1);
        ASSERT_TRUE(pxui::runUntil([&] { return stack.top<PXSetPasswordVC>() != nullptr; }));
        auto *set = stack.top<PXSetPasswordVC>();
        EXPECT_EQ(set->title(), QStringLiteral("设置新密码"));
        typeInto(set->passwordField(), password);
        tapAndWait(set->btnFinish(), QStringLiteral("account_reset_password_v2"), before + 2);
        ASSERT_TRUE(pxui::runUntil([&] { return stack.nav->topViewController() == login; }));
        // Confirmed on the sign-in screen once it is back in view; its fields keep what they held.
        EXPECT_TRUE(pxui::runUntil([&] { return toastShown(login->view(), QStringLiteral("密码已找回,请登录")); }));
        EXPECT_TRUE(login->isViewVisible());
        EXPECT_EQ(login->usernameField()->text(), shownAccount);
        EXPECT_EQ(login->passwordField()->text(), shownPassword);
        EXPECT_EQ(bareAnnouncements, ++announced);
        EXPECT_EQ(stack.nav->viewControllers().size(), 1);
    };

    // By the account itself, after the first step asked for a captcha: the row opens and
    // "下一步" waits for four characters.
    PXFindPasswordVerifyVC *verify = nullptr;
    {
        login->doFindPasswordAction();
        pxui::settle();
        auto *find = stack.top<PXFindPasswordVC>();
        ASSERT_NE(find, nullptr);
        accounts()->requireCaptcha(QStringLiteral("wang@example.com"));
        typeInto(find->accountField(), QStringLiteral("wang@example.com"));
        tapAndWait(find->nextButton(), QStringLiteral("account_reset_password_v2"), 1);
        ASSERT_TRUE(find->needShowCaptchView());
        ASSERT_TRUE(pxui::runUntil([&] { return pictureShown(find->captcha()); }));
        EXPECT_EQ(find->nextButton()->frame(), QRectF(12, 167, 360, 47));
        EXPECT_FALSE(find->nextButton()->isEnabled());
        typeInto(find->captcha()->field(), accounts()->captchaText(find->captcha()->captchaKey()));
        EXPECT_FALSE(pxui::saveSnapshot(find->view(), QStringLiteral("find_password_captcha")).isEmpty());
        tapAndWait(find->nextButton(), QStringLiteral("account_reset_password_v2"), 2);
        ASSERT_TRUE(pxui::runUntil([&] { return stack.top<PXFindPasswordVerifyVC>() != nullptr; }));
        verify = stack.top<PXFindPasswordVerifyVC>();
    }
    EXPECT_EQ(verify->account(), QStringLiteral("wang@example.com"));
    EXPECT_EQ(verify->promptLabel()->text(), QStringLiteral("发送验证码到wang@example.com"));
    EXPECT_FALSE(pxui::saveSnapshot(verify->view(), QStringLiteral("find_password_code")).isEmpty());
    finish(verify, QStringLiteral("wang@example.com"), QStringLiteral("first99"));
    EXPECT_TRUE(MallAccountStore::passwordMatches(*accounts()->accountByName(QStringLiteral("13900139000")),
                                                  QStringLiteral("first99")));

    // By the second order phone: the bound mobile is chosen first, the tap moves the choice.
    verify = startRetrieval(QStringLiteral("13900139000"));
    ASSERT_NE(verify, nullptr);
    typeInto(verify->captcha()->field(), QString());
    const int before = server.requestCount(QStringLiteral("account_reset_password_v2"));
    ASSERT_TRUE(pxui::tap(verify->otherWayButton()));
    ASSERT_TRUE(pxui::runUntil([&] { return stack.top<PXFindByOtherWayVC>() != nullptr; }));
    EXPECT_EQ(server.requestCount(QStringLiteral("account_reset_password_v2")), before + 1);
    EXPECT_EQ(sentParams(QStringLiteral("account_reset_password_v2")),
              QStringLiteral("&mobile_or_email=13900139000&way=showOtherAcount"));
    auto *other = stack.top<PXFindByOtherWayVC>();
    pxui::settle();
    ASSERT_EQ(other->dataArray().size(), 3);
    EXPECT_TRUE(other->dataArray().at(0).data.at(0).isSelect);
    auto *cell = qobject_cast<AccountCell *>(other->accountTable()->cellForRowAtIndexPath(NSIndexPath{2, 1}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->accountLabel()->text(), QStringLiteral("   13600136000"));
    EXPECT_EQ(cell->accountLabel()->center().x(), 192);
    EXPECT_EQ(cell->radio()->frame().right(), cell->accountLabel()->frame().x() - 5);
    EXPECT_FALSE(pxui::saveSnapshot(other->view(), QStringLiteral("find_password_other_way")).isEmpty());
    ASSERT_TRUE(pxui::tap(cell->radio()));
    pxui::settle();
    EXPECT_FALSE(other->dataArray().at(0).data.at(0).isSelect);
    EXPECT_TRUE(other->dataArray().at(2).data.at(1).isSelect);
    EXPECT_EQ(verify->otherAccount(), QStringLiteral("13600136000"));
    other->back();
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount(QStringLiteral("account_reset_password_v2")) == before + 2; }));
    pxui::settle();
    EXPECT_EQ(sentParams(QStringLiteral("account_reset_password_v2")),
              QStringLiteral("&mobile_or_email=13900139000&way=userOtherAcount&otherWayType=order_tels&orderTelNum=1&step=2"));
    EXPECT_EQ(stack.nav->topViewController(), verify);
    EXPECT_EQ(verify->promptLabel()->text(), QStringLiteral("发送验证码到13600136000"));
    finish(verify, QStringLiteral("13600136000"), QStringLiteral("second99"));
    EXPECT_TRUE(MallAccountStore::passwordMatches(*accounts()->accountByName(QStringLiteral("13900139000")),
                                                  QStringLiteral("second99")));
}

// Retrieval as a new shopper takes it, in the sign-in card the shell shows: 找回密码, the
// account, the code, the new password, 确定. The card comes back to the sign-in screen, which
// confirms the new password with its notice and fills in nothing.
TEST_F(AccountScreensTest, RetrievalInTheShownCardEndsWithTheNoticeOnTheSignInScreen)
{
    PXShellFixture shell;
    PXUIUtils::showloginViewControllerSusscess({}, {});
    pxui::settle();
    const auto cards = pxui::findAll<LoginModelView>(shell.main->view());
    ASSERT_EQ(cards.size(), 1);
    UINavigationController *nav = cards.first()->nav();
    auto *login = qobject_cast<PXLoginVC *>(nav->viewControllers().first());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isViewVisible());

    ASSERT_TRUE(pxui::tap(login->findPasswordButton()));
    ASSERT_TRUE(pxui::runUntil([&] { return accountCardTop<PXFindPasswordVC>(nav) != nullptr; }));
    pxui::settle();
    auto *find = accountCardTop<PXFindPasswordVC>(nav);
    typeInto(find->accountField(), QStringLiteral("13900139000"));
    tapAndWait(find->nextButton(), QStringLiteral("account_reset_password_v2"), 1);
    ASSERT_TRUE(pxui::runUntil([&] { return accountCardTop<PXFindPasswordVerifyVC>(nav) != nullptr; }));
    pxui::settle();
    auto *verify = accountCardTop<PXFindPasswordVerifyVC>(nav);
    typeInto(verify->smsCaptchaField(), accounts()->sentCode(verify->otherAccount()));
    tapAndWait(verify->nextButton(), QStringLiteral("account_reset_password_v2"), 2);
    ASSERT_TRUE(pxui::runUntil([&] { return accountCardTop<PXSetPasswordVC>(nav) != nullptr; }));
    pxui::settle();
    auto *set = accountCardTop<PXSetPasswordVC>(nav);
    typeInto(set->passwordField(), QStringLiteral("road99"));
    tapAndWait(set->btnFinish(), QStringLiteral("account_reset_password_v2"), 3);

    ASSERT_TRUE(pxui::runUntil([&] { return nav->topViewController() == login; }));
    EXPECT_TRUE(pxui::runUntil([&] { return toastShown(login->view(), QStringLiteral("密码已找回,请登录")); }));
    EXPECT_TRUE(login->usernameField()->text().isEmpty());
    EXPECT_TRUE(login->passwordField()->text().isEmpty());
    EXPECT_TRUE(MallAccountStore::passwordMatches(*accounts()->accountByName(QStringLiteral("13900139000")),
                                                  QStringLiteral("road99")));
    EXPECT_FALSE(pxui::saveSnapshot(shell.window.get(), QStringLiteral("retrieval_notice_in_card")).isEmpty());
}

// The prompt names the contact the code goes to as the screen comes back into view: a contact
// changed while the screen was covered shows before any answer arrives.
TEST_F(AccountScreensTest, RetrievalPromptFollowsTheContactWhenShownAgain)
{
    auto *verify = new PXFindPasswordVerifyVC();
    verify->setAccount(QStringLiteral("13900139000"));
    verify->setOtherAccount(QStringLiteral("13900139000"));
    CardStack stack(verify);
    EXPECT_EQ(verify->promptLabel()->text(), QStringLiteral("发送验证码到13900139000"));
    // The bar's title reads whole.
    auto *title = qobject_cast<UILabel *>(verify->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("获取验证码"));
    EXPECT_FALSE(title->isTruncated());
    stack.nav->pushViewController(new UIViewController(), false);
    pxui::settle();
    verify->setOtherAccount(QStringLiteral("wang@example.com"));
    stack.nav->popViewController(false);
    pxui::settle();
    EXPECT_EQ(stack.nav->topViewController(), verify);
    EXPECT_EQ(verify->promptLabel()->text(), QStringLiteral("发送验证码到wang@example.com"));
    EXPECT_EQ(server.requestCount(QStringLiteral("account_reset_password_v2")), 0);
}

// Registration opened by "reg://" on a content stack: the new account signs in, the registration
// screens leave, and no sign-in screen's blocks are asked for.
TEST_F(AccountScreensTest, RegistrationOutsideTheCardReturnsToItsOpener)
{
    const QString mobile = QStringLiteral("13812340000");
    auto *opener = new UIViewController();
    CardStack stack(opener);
    stack.nav->pushViewController(new PXRegisterVC(), false);
    ASSERT_EQ(accounts()->sendCode(mobile, QDateTime::currentMSecsSinceEpoch()), MallAccountStore::CodeSend::Sent);
    auto *password = new PXSetPasswordVC();
    password->setAccount(mobile);
    password->setVerifyCode(accounts()->sentCode(mobile));
    password->setType(0);
    stack.nav->pushViewController(password, false);
    pxui::settle();
    typeInto(password->passwordField(), QStringLiteral("secret3"));
    tapAndWait(password->btnFinish(), QStringLiteral("reg_in_quickly_v2"), 1);
    ASSERT_TRUE(pxui::runUntil([&] { return PXUIUtils::isLogin() && stack.nav->topViewController() == opener; }));
    EXPECT_EQ(PXUserInfo::sharedUserInfo()->phone(), mobile);
    EXPECT_EQ(stack.nav->viewControllers().size(), 1);
}
