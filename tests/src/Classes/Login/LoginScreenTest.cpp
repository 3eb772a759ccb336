// The sign-in screen: its layout in both states, the enabling rule, the history list, the
// keys and notices, and whole sign-ins in the card against the local mall.

#include "Classes/Login/H5HelpViewController.h"
#include "Classes/Login/LoginMaskView.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginNoticeView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "LoginFixture.h"
#include "MallPushActions.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/CHKeyChain.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXPropertyList.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/PXDropDownNotificationView.h"
#include "platform/uikit/PXSpinningReloadButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextEditing.h"
#include "platform/uikit/UIWindow.h"
#include "shell/PXShellFixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Clearing first makes each call replace the field's text rather than add to it. The keys go to
// the underlying QLineEdit, so the field's own change handling runs as it would for real typing,
// and the login button's enabled state is updated by that path.
void typeInto(UITextField *field, const QString &text)
{
    field->setText(QString());
    QTest::keyClicks(field->lineEdit(), text);
    pxui::settle();   // the card may move for the keyboard, and takes no touches meanwhile
}

// A sign-in screen alone in a navigation container in a window, as the card holds it.
struct LoginScreen {
    // Builds the screen inside a navigation container in its own window. Both blocks capture
    // `this`, so a copy of this struct would leave them writing to the original's counters; it is
    // used only as a local that outlives every call below.
    LoginScreen()
    {
        window = pxui::makeWindow();
        vc = new PXLoginVC();
        nav = new UINavigationController(vc);
        // The layout test's expected frames assume this 384x500 size: the outside area always ends
        // at y 500 (306+194 and 351+149) and spans the full 384 width.
        nav->view()->setFrame(QRectF(0, 0, 384, 500));
        window->addSubview(nav->view());
        // Counting dismissals, rather than recording a flag, lets the cancel test show that a
        // second cancel does not dismiss again.
        vc->setDismissBlock([this] { ++dismissed; });
        // Each completion value is appended in order, so a list holding exactly one false means
        // one cancelled completion and no success.
        vc->setCompletionBlock([this](bool ok) { results.append(ok); });
        pxui::settle();
    }
    ~LoginScreen()
    {
        delete nav;
        // The window is reset only after the container that was added to it as a subview has been
        // deleted.
        window.reset();
    }
    std::unique_ptr<UIWindow> window;
    UINavigationController *nav = nullptr;
    PXLoginVC *vc = nullptr;
    int dismissed = 0;
    QList<bool> results;
};

// Adds only the card lookup on top of LoginFixture's local server, API prefix and signed-out
// shared user.
class LoginScreenTest : public LoginFixture
{
protected:
    // Other views of the root screen may carry the card's tag too.
    static LoginModelView *cardOf(PXShellFixture &shell)
    {
        // Takes the first LoginModelView found under the root view, or null once none is left; the
        // card tests poll this to see the card close after sign-in.
        const auto cards = pxui::findAll<LoginModelView>(shell.main->view());
        return cards.isEmpty() ? nullptr : cards.first();
    }
};

}  // namespace

TEST_F(LoginScreenTest, RowsFollowTheCaptchaRow)
{
    LoginScreen s;
    PXLoginVC *vc = s.vc;
    EXPECT_EQ(vc->usernameField()->frame(), QRectF(20, 57, 310, 45));
    EXPECT_EQ(vc->btnHistoryLogin()->center(), QPointF(344.5, 79.5));
    EXPECT_EQ(vc->passwordField()->frame(), QRectF(20, 112, 310, 45));
    EXPECT_EQ(vc->btnChangeSecurity()->center(), QPointF(344.5, 134.5));
    EXPECT_EQ(vc->usernameField()->placeholder(), QStringLiteral("手机号/邮箱/昵称"));
    struct Rows {
        QRectF captcha, link, button, notice, outside;
    };
    // In the without state the captcha row sits at y 167 with height 0, and each row below is 10
    // under the one above: button 196, notice 196+45+10 = 251, outside 251+45+10 = 306. Opening
    // the 45-high captcha row pushes the link, button, notice and outside area down by 45 (172 to
    // 217, 306 to 351). The outside area shrinks from 194 to 149 so it still ends at 500.
    const Rows without{{12, 167, 360, 0}, {312, 172, 60, 14}, {12, 196, 360, 45}, {12, 251, 360, 45}, {0, 306, 384, 194}};
    const Rows with{{12, 167, 360, 45}, {312, 217, 60, 14}, {12, 241, 360, 45}, {12, 296, 360, 45}, {0, 351, 384, 149}};
    // The order of this list matters: the captcha row is opened at the end of the first pass, and
    // only that makes the second pass's frames hold.
    for (const Rows *rows : {&without, &with}) {
        EXPECT_EQ(vc->captchaView()->frame(), rows->captcha);
        EXPECT_EQ(vc->captchaView()->isHidden(), rows == &without);
        EXPECT_EQ(vc->findPasswordButton()->frame(), rows->link);
        EXPECT_EQ(vc->loginButton()->frame(), rows->button);
        EXPECT_EQ(vc->alerView()->frame(), rows->notice);
        EXPECT_EQ(vc->thirdloginView()->frame(), rows->outside);
        // The first answer 111 opens the row.
        if (rows == &without) {
            // Hands an error-111 model straight to loginDataDidLoad, with no request, to reach the
            // state in which the server asks for a captcha.
            auto captchaNeeded = std::make_shared<PXModel>();
            captchaNeeded->setHasError(true);
            captchaNeeded->setErrorCode(111);
            captchaNeeded->setErrorMsg(QStringLiteral("请输入验证码"));
            vc->loginDataDidLoad(captchaNeeded);
            EXPECT_TRUE(vc->needShowCaptchView());
        }
    }
    // These frames are inside the captcha row. The reload button starts at x 298 = 208+90, right
    // after the picture, and its y of 7.5 centres its 30-point height in the 45-point row.
    EXPECT_EQ(vc->captchaImageView()->frame(), QRectF(208, 5, 90, 35));
    EXPECT_EQ(vc->reloadCaptchaBtn()->frame(), QRectF(298, 7.5, 40, 30));
    EXPECT_EQ(vc->reloadCaptchaBtn()->style(), 1);
    // The open captcha row is drawn faded like the password frame above it: their grey borders
    // look alike on the screen.
    pxui::settle();
    // Taken at scale 2, so every point coordinate is doubled to find its pixel.
    const QImage shot = vc->view()->snapshotImage(2.0);
    // Samples one pixel inside the left edge, at the row's vertical middle. For the password
    // rectangle, x 12 gives pixel 25 and centre y 134.5 gives pixel 269.
    const auto leftBorder = [&shot](const QRectF &frame) {
        return QColor(shot.pixel(int(frame.x() * 2) + 1, int(frame.center().y() * 2)));
    };
    // The rectangle is taken at the rows' left edge of 12, at the password row's y, rather than
    // from the text field's own frame at x 20.
    const QColor password = leftBorder(QRectF(12, 112, 360, 45));
    // Requiring a non-white pixel means the next check compares two borders, not two blank
    // backgrounds.
    EXPECT_NE(password, QColor(Qt::white));
    EXPECT_EQ(leftBorder(vc->captchaView()->frame()), password);
}

TEST_F(LoginScreenTest, EnablingRuleTable)
{
    const struct {
        const char *name;
        QString account, password;
        bool captchaNeeded;
        QString captcha;
        bool enabled;
    } cases[] = {
        {"both set", "u", "p", false, "", true},
        {"blank account", " \n", "p", false, "", false},
        {"blank password counts", "u", " ", false, "", true},
        {"no password", "u", "", false, "", false},
        {"captcha of three", "u", "p", true, " abc ", false},
        {"captcha of four", "u", "p", true, "abcd", true},
        {"captcha text unused when not needed", "u", "p", false, "a", true},
    };
    // Calls the static rule directly, with no screen. The account is judged after trimming
    // whitespace, while the password is not (a single space enables). Captcha text counts only
    // while a captcha is needed, and it must have four characters after trimming: " abc " trims to
    // three and fails.
    for (const auto &c : cases)
        EXPECT_EQ(PXLoginVC::canSignIn(c.account, c.password, c.captchaNeeded, c.captcha), c.enabled) << c.name;

    // The same rule as the shopper types.
    LoginScreen s;
    // The same rule drives the button: disabled while empty, still disabled with only an account,
    // and enabled once a one-character password is typed.
    EXPECT_FALSE(s.vc->loginButton()->isEnabled());
    typeInto(s.vc->usernameField(), QStringLiteral("13800138000"));
    EXPECT_FALSE(s.vc->loginButton()->isEnabled());
    typeInto(s.vc->passwordField(), QStringLiteral("x"));
    EXPECT_TRUE(s.vc->loginButton()->isEnabled());
}

TEST_F(LoginScreenTest, HistoryListTable)
{
    const struct {
        QStringList before;
        QString name;
        QStringList after;
    } cases[] = {
        {{}, "a", {"a"}},
        {{"a", "b", "c"}, "c", {"c", "a", "b"}},
        {{"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
        {{"x"}, " x ", {" x ", "x"}},
    };
    // A new name goes to the front. An existing name moves to the front without a duplicate. The
    // list keeps at most five names, so "e" drops out when "f" is added. Names are compared
    // exactly, so " x " and "x" are both kept.
    for (const auto &c : cases)
        EXPECT_EQ(PXLoginVC::historyAfterSignIn(c.before, c.name), c.after) << c.name.toStdString();

    const struct {
        QStringList names;
        double height;
        double outsideAlpha;
    } opens[] = {{{}, 0, 1}, {{"a"}, 45, 0}, {{"a", "b", "c", "d"}, 135, 0}};
    for (const auto &o : opens) {
        // The names are stored before the screen is built, so the list it opens comes from them.
        NSUserDefaults::standardUserDefaults()->setObject(o.names, QStringLiteral("LoginRecord"));
        LoginScreen s;
        s.vc->showLoginHistory();
        pxui::settle();
        EXPECT_TRUE(s.vc->isLoginHistoryShow());
        EXPECT_EQ(s.vc->loginTable()->frame().height(), o.height);
        // The animated view moves down by the table's height from y 250, the middle of the
        // 500-high view: with four names its centre is (192, 385).
        EXPECT_EQ(s.vc->animView()->center(), QPointF(192, 250 + o.height));
        EXPECT_EQ(s.vc->thirdloginView()->alpha(), o.outsideAlpha);
        if (o.names.size() == 4) {
            // Choosing a row fills the account and closes the list.
            s.vc->tableViewDidSelectRowAtIndexPath(s.vc->loginTable(), NSIndexPath{0, 1});
            pxui::settle();
            EXPECT_EQ(s.vc->usernameField()->text(), QStringLiteral("b"));
            EXPECT_FALSE(s.vc->isLoginHistoryShow());
            EXPECT_EQ(s.vc->loginTable()->frame().height(), 0);
        }
        if (o.names.size() == 1) {
            // Deleting the last name leaves the list open at height 0, the outside area shown.
            auto *cell = qobject_cast<PXDeleteTableViewCell *>(
                s.vc->loginTable()->cellForRowAtIndexPath(NSIndexPath{0, 0}));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("a"));
            cell->deleteBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
            pxui::settle();
            EXPECT_TRUE(s.vc->isLoginHistoryShow());
            EXPECT_EQ(s.vc->loginTable()->frame().height(), 0);
            EXPECT_EQ(s.vc->thirdloginView()->alpha(), 1);
            // Deleting the row also removes the name from the stored LoginRecord list, leaving it
            // empty.
            EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey("LoginRecord").toStringList().isEmpty());
        }
    }
}

TEST_F(LoginScreenTest, KeysNoticesAndCancel)
{
    LoginScreen s;
    PXLoginVC *vc = s.vc;
    // The auto sign-in flag reads true once the screen has been built; the fixture does not set
    // it.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey(QStringLiteral("is auto login")));
    EXPECT_EQ(vc->passwordField()->returnKeyType(), UIReturnKeyType::Join);

    // Show and hide the password.
    EXPECT_TRUE(vc->passwordField()->isSecureTextEntry());
    // Each call flips secure entry: the first call shows the password, the second hides it again.
    vc->setPasswordSectrue();
    EXPECT_FALSE(vc->passwordField()->isSecureTextEntry());
    vc->setPasswordSectrue();
    EXPECT_TRUE(vc->passwordField()->isSecureTextEntry());

    // Return: account -> password; password with nothing to send -> account.
    vc->usernameField()->becomeFirstResponder();
    // Returning on the account field reports false, so nothing is submitted, and hands focus to
    // the password field.
    EXPECT_FALSE(vc->textFieldShouldReturn(vc->usernameField()));
    EXPECT_TRUE(vc->passwordField()->isFirstResponder());
    vc->textFieldShouldReturn(vc->passwordField());
    EXPECT_TRUE(vc->usernameField()->isFirstResponder());
    // The mask's touch ends editing.
    NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("hide_keyboard"));
    EXPECT_FALSE(vc->usernameField()->isFirstResponder());

    // The notice's link opens the safety page in the card, not the link.
    QString link;
    // Scans the notice in 4-point steps across and 2-point steps down, over 320x45, until a link
    // is hit. The link's position depends on how the text is laid out, so no fixed point is used.
    for (double y = 1; y < 45 && link.isEmpty(); y += 2) {
        for (double x = 1; x < 320 && link.isEmpty(); x += 4)
            link = vc->alertTextView()->linkAt(QPointF(x, y));
    }
    EXPECT_EQ(link, QStringLiteral("linkTest"));
    // A point at the top-left corner has no link, so the scan above really found a link and not
    // the whole text.
    EXPECT_TRUE(vc->alertTextView()->linkAt(QPointF(2, 2)).isEmpty());
    // Returning false stops the text view from opening the URL itself; the controller pushes its
    // help page onto the container instead.
    EXPECT_FALSE(vc->textViewShouldInteractWithURL(QStringLiteral("linkTest")));
    pxui::settle();
    auto *help = qobject_cast<H5HelpViewController *>(s.nav->topViewController());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->vcType(), 1);
    // The help page fetches its content asynchronously, so the test polls for the list_cms_info
    // request before reading its pageid.
    EXPECT_TRUE(pxui::runUntil([&] { return server.lastRequest(QStringLiteral("list_cms_info")).has_value(); }));
    EXPECT_EQ(server.lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("pageid")), QStringLiteral("36613"));
    EXPECT_EQ(help->title(), QStringLiteral("安全防诈骗"));
    // Cancelling the help page pops it, leaving the sign-in screen on top again.
    help->cancel();
    pxui::settle();
    EXPECT_EQ(s.nav->topViewController(), vc);

    // Cancel: dismiss, then the completion with false, once.
    vc->cancel();
    vc->cancel();
    EXPECT_EQ(s.dismissed, 1);
    EXPECT_EQ(s.results, QList<bool>{false});
}

// Without a dismiss block, cancel does not run the completion either.
TEST_F(LoginScreenTest, CancelWithoutDismissBlockDoesNothing)
{
    PXLoginVC vc;
    bool called = false;
    vc.setCompletionBlock([&](bool) { called = true; });
    vc.cancel();
    EXPECT_FALSE(called);
}

// The whole road in the card: two wrong passwords, the captcha the server then asks for, and
// the sign-in that stores the state, remembers the name and re-sends the push token.
TEST_F(LoginScreenTest, SignInThroughTheCaptchaInTheCard)
{
    PXShellFixture shell;
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    // The push prefix and a device token are stored before sign-in, so that a successful sign-in
    // can send the token again to the local push store; this is checked near the end.
    defaults->setObject(mallPushPrefix(server), QStringLiteral("PUSH_PREFIX"));
    defaults->setObject(QStringLiteral("0123456789abcdef0123"), QStringLiteral("deviceToken"));
    AppDelegate::sharedDelegate()->preparePushNotification({});
    bool succeeded = false;
    bool failed = false;
    PXUIUtils::showloginViewControllerSusscess([&] { succeeded = true; }, [&] { failed = true; });
    pxui::settle();
    auto *card = cardOf(shell);
    ASSERT_NE(card, nullptr);
    // The card first appears centred on the root view; the keyboard steps below are checked
    // against this position.
    EXPECT_EQ(card->center(), shell.main->view()->bounds().center());
    auto *vc = qobject_cast<PXLoginVC *>(card->nav()->viewControllers().first());
    ASSERT_NE(vc, nullptr);
    // Under an on-screen keyboard (a tablet's, stood in here) editing lifts the card; when the
    // keyboard hides it comes back to where it showed itself.
    UITextFieldKeyboard::setHeight(352);
    vc->textFieldDidBeginEditing(vc->passwordField());
    pxui::settle();
    UITextFieldKeyboard::setHeight(0);
    EXPECT_EQ(card->center(), shell.main->view()->bounds().center() - QPointF(0, 60));
    NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(UIKeyboardWillHideNotification));
    pxui::settle();
    EXPECT_EQ(card->center(), shell.main->view()->bounds().center());

    typeInto(vc->usernameField(), QStringLiteral("13800138000"));
    const auto attempt = [&](const QString &password, int count) {
        typeInto(vc->passwordField(), password);
        ASSERT_TRUE(vc->loginButton()->isEnabled());
        ASSERT_TRUE(pxui::tap(vc->loginButton()));
        // Each attempt waits until the server has counted it, so the tries reach the server in
        // order; `count` is the running total expected after this try.
        ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount(QStringLiteral("login_user_v2")) == count; }));
        pxui::settle();
    };
    attempt(QStringLiteral("wrong"), 1);
    attempt(QStringLiteral("wrong"), 2);
    // Two wrong passwords alone neither open the captcha row nor sign anyone in.
    EXPECT_FALSE(vc->needShowCaptchView());
    EXPECT_EQ(PXUserInfo::sharedUserInfo()->loginState(), QStringLiteral("0"));
    // The third try carries the right password, but it is answered with the captcha demand rather
    // than a sign-in.
    attempt(QStringLiteral("abc123"), 3);

    // 111: the row opens, a captcha is fetched and drawn, the button waits for four characters.
    ASSERT_TRUE(vc->needShowCaptchView());
    // Waits for both the captcha key and its picture. The key is needed to read the expected text
    // from the local server.
    ASSERT_TRUE(pxui::runUntil([&] { return !vc->capIndex().isEmpty() && !vc->captchaImageView()->image().isNull(); }));
    EXPECT_EQ(vc->captchaImageView()->image().size(), QSizeF(90, 35));
    EXPECT_FALSE(vc->loginButton()->isEnabled());
    // The answer is read from the server's own account store, using the key the screen holds.
    const QString text = accounts()->captchaText(vc->capIndex());
    typeInto(vc->captchaField(), text.left(3));
    EXPECT_FALSE(vc->loginButton()->isEnabled());
    typeInto(vc->captchaField(), text);
    EXPECT_TRUE(vc->loginButton()->isEnabled());
    EXPECT_FALSE(pxui::saveSnapshot(card, QStringLiteral("login_card_captcha")).isEmpty());

    ASSERT_TRUE(pxui::tap(vc->loginButton()));
    ASSERT_TRUE(pxui::runUntil([&] { return succeeded; }));
    EXPECT_FALSE(failed);
    // The udid sent with the last sign-in request names the session the server opened, and that
    // session's token must be the one the shared user now holds.
    const auto sent = server.lastRequest(QStringLiteral("login_user_v2"));
    const QString udid = sent->param(QStringLiteral("udid"));
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    EXPECT_TRUE(PXUIUtils::isLogin());
    EXPECT_EQ(user->custId(), QStringLiteral("10001"));
    EXPECT_EQ(user->nickName(), QStringLiteral("小鹿"));
    EXPECT_EQ(user->loginType(), QStringLiteral("0"));
    EXPECT_EQ(user->tokenId(), accounts()->sessionOf(udid)->token);
    // The account and password of the successful sign-in are stored in the key store under the
    // credentials item.
    const QVariantMap remembered = CHKeyChain::load(kUserCredentialsItem).toMap();
    EXPECT_EQ(remembered.value(kUserCredentialsUsername), QStringLiteral("13800138000"));
    EXPECT_EQ(remembered.value(kUserCredentialsPassword), QStringLiteral("abc123"));
    EXPECT_EQ(defaults->objectForKey(QStringLiteral("LoginRecord")).toStringList(), QStringList{"13800138000"});
    // The push token is sent again asynchronously, so the test polls until the newest stored token
    // belongs to customer 10001.
    EXPECT_TRUE(pxui::runUntil([&] {
        const auto tokens = MallPushStore::of(&server)->tokens();
        return !tokens.isEmpty() && tokens.last().userId == QStringLiteral("10001");
    }));
    // The card removes itself after success, within 3 seconds, and the mask goes with it.
    EXPECT_TRUE(pxui::runUntil([&] { return !cardOf(shell); }, 3000));
    EXPECT_TRUE(pxui::findAll<LoginMaskView>(shell.main->view()).isEmpty());
    // The day's first sign-in: its task, dropped down over the app, is still there to read once
    // the card has gone.
    pxui::settle();
    // A QPointer is used so the checks fail cleanly if the banner has already been deleted.
    QPointer<PXDropDownNotificationView> banner = PXDropDownNotificationView::current();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->title(), QStringLiteral("朗阅网"));
    EXPECT_EQ(banner->detail(), QStringLiteral("每日首次登录，积分+5"));
    // The banner hangs on the shell's window rather than on the card, which is why it outlives the
    // card.
    EXPECT_EQ(banner->window(), shell.window.get());
    EXPECT_FALSE(pxui::saveSnapshot(shell.window.get(), QStringLiteral("login_daily_task")).isEmpty());
}

// Closing the card while the answer is still on its way: nobody is signed in afterwards.
TEST_F(LoginScreenTest, ClosedBeforeTheAnswerSignsNobodyIn)
{
    PXShellFixture shell;
    bool failed = false;
    PXUIUtils::showloginViewControllerSusscess({}, [&] { failed = true; });
    pxui::settle();
    auto *card = cardOf(shell);
    ASSERT_NE(card, nullptr);
    QPointer<PXLoginVC> vc = qobject_cast<PXLoginVC *>(card->nav()->viewControllers().first());
    // Delaying the sign-in answer by 800 ms makes the cancel below land while the request is still
    // in flight.
    server.armFault(MallFault::delay(800, QStringLiteral("login_user_v2")));
    typeInto(vc->usernameField(), QStringLiteral("13800138000"));
    typeInto(vc->passwordField(), QStringLiteral("abc123"));
    vc->login();
    // Waits until the server has received the request, so the cancel comes after sending, not
    // before.
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount(QStringLiteral("login_user_v2")) == 1; }));
    vc->cancel();
    // Cancelling runs the failure callback at once, without waiting for the answer.
    EXPECT_TRUE(failed);
    // 1200 ms outlasts the 800 ms delay, so the late answer does arrive and must leave nobody
    // signed in.
    pxui::runFor(1200);
    EXPECT_FALSE(PXUIUtils::isLogin());
    EXPECT_TRUE(pxui::runUntil([&] { return !vc; }, 3000));   // the card took its screen along
}

// An answer of errorCode 0 that names no customer or carries no token is a failed sign-in:
// nothing is stored, the password never reaches the key store and the card stays.
TEST_F(LoginScreenTest, AnswersWithoutCustomerOrTokenSignNobodyIn)
{
    // Every body has errorCode 0 but lacks a usable customer id or token: no userinfo at all,
    // nulls, a missing, empty or negative custid, a missing token_id, or userinfo given as an
    // array.
    const char *const bodies[] = {
        R"({"errorCode":0,"errorMsg":""})",
        R"({"errorCode":0,"userinfo":{"custid":null,"nickname":null,"token_id":null}})",
        R"({"errorCode":0,"userinfo":{"nickname":"x","token_id":"t1"}})",
        R"({"errorCode":0,"userinfo":{"custid":"","token_id":"t1"}})",
        R"({"errorCode":0,"userinfo":{"custid":-5,"token_id":"t1"}})",
        R"({"errorCode":0,"userinfo":{"custid":"10001"}})",
        R"({"errorCode":0,"userinfo":[{"custid":"10001","token_id":"t1"}]})",
    };
    LoginScreen screen;
    typeInto(screen.vc->usernameField(), QStringLiteral("13800138000"));
    typeInto(screen.vc->passwordField(), QStringLiteral("abc123"));
    // Records whatever id the signed-out user holds, so each failed attempt can be checked against
    // it rather than against a fixed value.
    const QString signedOutId = PXUserInfo::sharedUserInfo()->custId();
    // Looks for the failure text among the HUDs on the screen's view.
    const auto errorShown = [&screen] {
        for (MBProgressHUD *toast : MBProgressHUD::allHUDsForView(screen.vc->view()))
            if (toast->labelText() == QStringLiteral("登录失败，请稍后尝试"))
                return true;
        return false;
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        // Closes the previous attempt's toast, so the check below can only see the toast of this
        // attempt.
        PXPadToast::closeToastFromView(screen.vc->view());
        pxui::settle();
        // Arms the canned body as the answer to login_user_v2.
        server.armFault(MallFault::answer(QStringLiteral("login_user_v2"), body, 1));
        screen.vc->login();
        // On failure the request count is printed, which shows whether the request was sent at
        // all.
        ASSERT_TRUE(pxui::runUntil(errorShown)) << server.requestCount(QStringLiteral("login_user_v2"));
        EXPECT_FALSE(PXUIUtils::isLogin());
        EXPECT_EQ(PXUserInfo::sharedUserInfo()->custId(), signedOutId);
        EXPECT_TRUE(PXUserInfo::sharedUserInfo()->tokenId().isEmpty());
        // Passes when the state file is absent or not marked as signed in with LOGIN_STATE "1".
        EXPECT_FALSE(QFile::exists(PXUserInfo::stateFilePath())
                     && PXPropertyList::readFile(PXUserInfo::stateFilePath()).toMap().value(QStringLiteral("LOGIN_STATE")).toString() == QStringLiteral("1"));
        EXPECT_FALSE(CHKeyChain::load(kUserCredentialsItem).isValid());
        // The screen neither dismisses nor completes, so the card stays open for another try.
        EXPECT_EQ(screen.dismissed, 0);
        EXPECT_TRUE(screen.results.isEmpty());
    }
    // A number is the customer id's integer text.
    server.armFault(MallFault::answer(QStringLiteral("login_user_v2"),
                                      R"({"errorCode":0,"userinfo":{"custid":10001,"token_id":"t1"}})", 1));
    // A numeric custid is accepted: 10001 is stored as the text "10001", and the screen dismisses.
    screen.vc->login();
    ASSERT_TRUE(pxui::runUntil([&] { return screen.dismissed == 1; }));
    EXPECT_TRUE(PXUIUtils::isLogin());
    EXPECT_EQ(PXUserInfo::sharedUserInfo()->custId(), QStringLiteral("10001"));
}

// A desktop has no on-screen keyboard: the card stays put while the shopper clicks from one
// field to the next, so the second click lands on the password field and the typing goes there.
TEST_F(LoginScreenTest, OnADesktopTheCardStaysWhileFieldsTakeFocus)
{
    // A precondition of this test: when the keyboard covers the screen, editing would lift the
    // card and the points taken below would be wrong.
    ASSERT_FALSE(UITextFieldKeyboard::coversScreen());
    PXShellFixture shell;
    PXUIUtils::showloginViewControllerSusscess([] {}, [] {});
    pxui::settle();
    auto *card = cardOf(shell);
    ASSERT_NE(card, nullptr);
    auto *vc = qobject_cast<PXLoginVC *>(card->nav()->viewControllers().first());
    ASSERT_NE(vc, nullptr);
    const QPointF rest = card->center();
    // Both points are taken before any click. If the card moved after the first click, a click at
    // the old password point would miss the field; that is what the assertions catch.
    const QPointF userPoint = pxui::centerOf(vc->usernameField());
    const QPointF passwordPoint = pxui::centerOf(vc->passwordField());

    // Taps at a window point, so whichever view lies there gets the touch.
    pxui::tapAt(shell.window.get(), userPoint);
    pxui::settle();
    ASSERT_TRUE(vc->usernameField()->isFirstResponder());
    EXPECT_EQ(card->center(), rest);
    QTest::keyClicks(vc->usernameField()->lineEdit(), QStringLiteral("13800138000"));

    pxui::tapAt(shell.window.get(), passwordPoint);
    pxui::settle();
    ASSERT_TRUE(vc->passwordField()->isFirstResponder()) << "the second click meets the password field";
    EXPECT_EQ(card->center(), rest);
    QTest::keyClicks(vc->passwordField()->lineEdit(), QStringLiteral("secret"));
    // Each field keeps its own text, so the typing after the second click did not go into the
    // account field.
    EXPECT_EQ(vc->passwordField()->text(), QStringLiteral("secret"));
    EXPECT_EQ(vc->usernameField()->text(), QStringLiteral("13800138000"));
}

TEST_F(LoginScreenTest, CardRisesAndFallsAndTheMaskHidesTheKeyboard)
{
    auto window = pxui::makeWindow();
    auto *card = new LoginModelView(QRectF(0, 0, 384, 500), nullptr);
    window->addSubview(card);
    card->setCenter(window->bounds().center());
    card->show();
    pxui::settle();
    // The card was centred on the window's bounds, so (512, 384) is the middle of a 1024x768
    // window.
    EXPECT_EQ(card->center(), QPointF(512, 384));

    int posts = 0;
    // Every hide_keyboard post increments the counter.
    QObject observer;
    NSNotificationCenter::defaultCenter()->addObserver(&observer, QStringLiteral("hide_keyboard"),
                                                       [&](const NSNotification &) { ++posts; });
    LoginMaskView mask(QRectF(0, 0, 1024, 768));
    // Even an empty touch set with no event makes the mask post hide_keyboard exactly once.
    mask.touchesBegan({}, nullptr);
    EXPECT_EQ(posts, 1);

    // The guard turns null once the card is deleted; cancel removes the card asynchronously,
    // within 3 seconds.
    QPointer<LoginModelView> guard(card);
    card->cancel();
    EXPECT_TRUE(pxui::runUntil([&] { return !guard; }, 3000));
}

// Captcha pictures: bytes that are no picture and addresses that are not web addresses give
// the refresh picture; a failed captcha request keeps the current key.
TEST_F(LoginScreenTest, CaptchaPictureFallsBackToTheRefreshPicture)
{
    LoginScreen s;
    PXLoginVC *vc = s.vc;
    const UIImage refresh = UIImage::imageNamed(QStringLiteral("NeedRefresh.png"));
    ASSERT_FALSE(refresh.isNull());
    const struct {
        const char *name;
        QByteArray answer;   // empty: the server's own captcha
        bool noPicture;
    } cases[] = {
        {"bytes that are no picture", {}, true},
        {"a local file address", R"({"errorCode":0,"errorMsg":"","captcha_url":"file:///etc/passwd","captcha_key":"k1"})", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        vc->captchaImageView()->setImage(UIImage());
        // Breaks only the picture download, on paths under /images/captcha/, with a non-JSON
        // reply; get_captcha itself still answers normally.
        if (c.noPicture)
            server.armFault([] {
                MallFault f = MallFault::of(MallFault::Kind::NonJson, QString(), 1);
                f.pathPrefix = QStringLiteral("/images/captcha/");
                return f;
            }());
        else
            server.armFault(MallFault::answer(QStringLiteral("get_captcha"), c.answer, 1));
        vc->getCaptcha();
        // The reload button spins while the fetch is under way and stops once a picture is set.
        EXPECT_TRUE(vc->reloadCaptchaBtn()->isSpinning());
        ASSERT_TRUE(pxui::runUntil([&] { return !vc->captchaImageView()->image().isNull(); }));
        // The fallback is recognised by having the same size as NeedRefresh.png.
        EXPECT_EQ(vc->captchaImageView()->image().size(), refresh.size());
        EXPECT_FALSE(vc->reloadCaptchaBtn()->isSpinning());
    }
    // The second case's key, k1, becomes current even though its address yields no picture.
    EXPECT_EQ(vc->capIndex(), QStringLiteral("k1"));
    // An answer with a non-zero errorCode stops the spinner but leaves the key at k1.
    server.armFault(MallFault::answer(QStringLiteral("get_captcha"), R"({"errorCode":5,"errorMsg":"busy"})", 1));
    vc->getCaptcha();
    ASSERT_TRUE(pxui::runUntil([&] { return !vc->reloadCaptchaBtn()->isSpinning(); }));
    EXPECT_EQ(vc->capIndex(), QStringLiteral("k1"));
}
