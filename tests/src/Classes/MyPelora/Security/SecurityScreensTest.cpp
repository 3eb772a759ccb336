// The security centre and the panels it opens, driven headless against the local mall: the
// personal centre's entry, the rows by account state, identity verification by SMS to a new
// payment password, the payment-password change, phone binding by each proof, the wait, the
// image captcha, and a way that can receive no code.

#include "Classes/Login/PXMobileBindingVC.h"
#include "Classes/Login/SecurityViewController.h"
#include "Classes/Login/VerifySelectViewController.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/IdentityVerifViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/ModityPasswordViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/PXPasswordViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityCaptchaRow.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityListView.h"
#include "Classes/MyPelora/MySelfPelo/Security/curityListView.h"
#include "MallAccountActions.h"
#include "MallSecurityActions.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/PXSpinningReloadButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "src/Classes/Main/ScreenTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString kPhoneShopper = QStringLiteral("10001");   // phone 13800138000 only
const QString kEmailShopper = QStringLiteral("10002");   // e-mail reader@example.com only
const QString kFullShopper = QStringLiteral("10003");    // phone, e-mail and order phones

class SecurityScreensTest : public ScreenTest<MallEngineTest>
{
protected:
    // Every test starts with login type "0" and the payment-password switch "1" on the shared user
    // info, saved so screens that reload it see the same baseline.
    void SetUp() override
    {
        ScreenTest::SetUp();
        PXUserInfo::sharedUserInfo()->setLoginType(QStringLiteral("0"));
        PXUserInfo::sharedUserInfo()->setVerifyPayPasswordSwitch(QStringLiteral("1"));
        PXUserInfo::sharedUserInfo()->saveUserInfo();
    }
    // Screens are closed before the shared user info is restored. The switch is reset to an empty
    // string, not back to "1", so the next SetUp sets it again explicitly.
    void TearDown() override
    {
        closeScreens();
        PXUserInfo::sharedUserInfo()->setLoginType(QStringLiteral("0"));
        PXUserInfo::sharedUserInfo()->setVerifyPayPasswordSwitch(QString());
        PXUserInfo::sharedUserInfo()->saveUserInfo();
        ScreenTest::TearDown();
    }

    // Account store of this test's mall server. Sessions, sent codes, captcha demands and profile
    // fields are all read and changed through it.
    MallAccountStore *accounts() const { return MallAccountStore::of(server.get()); }
    // Opens a mall session for kUdid and writes the returned token, the customer id and login
    // state "1" into the shared user info, so later requests go out as this shopper. Unlike SetUp,
    // nothing here calls saveUserInfo, so the sign-in lives only in memory.
    void signInAs(const QString &custid)
    {
        shopper = custid;
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setTokenId(accounts()->openSession(kUdid, custid));
        user->setCustId(custid);
        user->setLoginState(QStringLiteral("1"));
    }
    // True only if the server has counted at least `count` requests for the action within 8 s and
    // the UI then settles within 3 s. Counts only grow until clearRequests, so callers pass a
    // baseline plus one to wait for a new request. For example, one earlier read gives
    // waitFor(action, 2).
    bool waitFor(const QString &action, int count = 1)
    {
        return pxui::runUntil([&] { return server->requestCount(action) >= count; }, 8000) && pxui::settle(3000);
    }
    // Opens identity verification in the slide layer, set up by `prepare`, and waits for the
    // shopper's ways; null when it did not show or the ways were not asked.
    IdentityVerifViewController *openVerification(const std::function<void(IdentityVerifViewController *)> &prepare = {})
    {
        // `prepare` runs before the frame is set and the panel is pushed, so a style chosen there
        // is already in place when the view first shows.
        auto *verify = new IdentityVerifViewController();
        if (prepare)
            prepare(verify);
        verify->view()->setFrame(QRectF(0, 0, 512, 748));
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(verify, 3);
        // Null when the slide layer shows another controller on top, or when the contacts read
        // never reached the server.
        if (panelTop<IdentityVerifViewController>() != verify || !waitFor(QStringLiteral("get_user_tels_and_email")))
            return nullptr;
        return verify;
    }
    template <class T>
    T *panelTop()
    {
        // Polls for up to 5 s until the visible slide-layer controller casts to T. The assignment
        // inside the lambda keeps the last cast, so a wrong type or an empty layer yields null.
        // The settle afterwards runs either way, giving animations time to finish before the
        // caller checks frames and texts.
        T *top = nullptr;
        pxui::runUntil([&] { return (top = qobject_cast<T *>(PXSlideLayer::sharedLayer()->visibleSlideLayer())); }, 5000);
        pxui::settle(3000);
        return top;
    }
    SecurityViewController *openCentre()
    {
        // The count is taken before the centre exists, so the wait below needs the centre's own
        // read and cannot be satisfied by one from an earlier screen.
        const int reads = server->requestCount(QStringLiteral("get_payment_password_isset"));
        auto *centre = qobject_cast<SecurityViewController *>(
            PXScreenFactory::make(MyPeloraViewController::childClassName(MyPeloraViewController::SecurityRow)));
        // The factory resolves the class name the personal centre gives its security row. Anything
        // that is not a SecurityViewController gives null here.
        if (!centre)
            return nullptr;
        place(centre, MyPeloraViewController::kChildFrame);
        // These are EXPECT and not ASSERT because gtest's fatal assertions can only be used in
        // functions returning void. A timeout is therefore reported, but the centre is still
        // returned.
        EXPECT_TRUE(waitFor(QStringLiteral("get_payment_password_isset"), reads + 1));
        EXPECT_TRUE(pxui::runUntil([&] { return !centre->rowViews().isEmpty(); }, 8000));
        return centre;
    }
    static QStringList rowTitles(SecurityViewController *centre)
    {
        // Rows come in two classes: SecurityListView, which also has a content line, and the
        // one-line curityListView. Both give their title label. A view of any other class is
        // skipped, so the list can be shorter than rowViews().
        QStringList titles;
        for (UIView *row : centre->rowViews()) {
            if (auto *two = qobject_cast<SecurityListView *>(row))
                titles << two->labeltitle()->text();
            else if (auto *one = qobject_cast<curityListView *>(row))
                titles << one->labeltitle()->text();
        }
        return titles;
    }
    static UIButton *rowButton(SecurityViewController *centre, int tag)
    {
        // The tag is the row's index in rowViews(). value() gives null for an index out of range,
        // both casts then fail, and the result is nullptr.
        UIView *row = centre->rowViews().value(tag);
        if (auto *two = qobject_cast<SecurityListView *>(row))
            return two->button();
        auto *one = qobject_cast<curityListView *>(row);
        return one ? one->button() : nullptr;
    }
    // Sends the code of identity verification and types what the shopper received.
    void verifyByCode(IdentityVerifViewController *verify, const QString &to)
    {
        // The way already chosen must equal `to`. A wrong default way stops here, before any code
        // is requested.
        ASSERT_EQ(verify->selectVerifyType(), to);
        // The total request count is taken first so that a timeout reports how many requests the
        // tap produced.
        const int sends = server->requestCount();
        ASSERT_TRUE(pxui::tap(verify->getCodeButton()));
        ASSERT_TRUE(pxui::runUntil([&] { return verify->hasBeenSentCode(); }, 8000)) << server->requestCount() - sends;
        // The code is what the mall's account store recorded as sent to `to`. If it is empty,
        // nothing reached that address.
        const QString code = accounts()->sentCode(to);
        ASSERT_FALSE(code.isEmpty());
        verify->codeField()->setText(code);
        // A fatal failure above only returns from this helper. The caller goes on, and its next
        // panelTop check then fails.
        ASSERT_TRUE(pxui::tap(verify->nextButton()));
    }
    QString lastQuery(const QString &action) const
    {
        const auto r = server->lastRequest(action);
        // The placeholder keeps contains() checks failing plainly when the action was never
        // requested, instead of dereferencing a null request.
        return r ? r->query : QStringLiteral("<not sent>");
    }

    // Customer id of the latest signInAs.
    QString shopper;
};

TEST_F(SecurityScreensTest, PersonalCentreEntryOpensTheCentreWithRowsByState)
{
    // The phone shopper has a bound phone but no payment password yet, so the centre shows binding
    // set and payment password unset.
    signInAs(kPhoneShopper);
    SecurityViewController *centre = openCentre();
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(centre->bindingtype());
    EXPECT_FALSE(centre->paymentPasswordtype());
    // Row order is phone binding, payment password, login password, and the titles follow the
    // account state.
    EXPECT_EQ(rowTitles(centre), (QStringList{QStringLiteral("修改手机绑定"), QStringLiteral("设置支付密码"),
                                               QStringLiteral("修改登录密码")}));
    auto *phoneRow = qobject_cast<SecurityListView *>(centre->rowViews().first());
    // 13800138000 is shown as 138****8000: the first three and last four digits are kept.
    EXPECT_EQ(phoneRow->labelcontent()->text(), QStringLiteral("您目前绑定的手机号为：138****8000"));
    // The row is inset 20 points on each side, so its width is the child frame's width minus 40,
    // at y 50 with height 55.
    EXPECT_EQ(phoneRow->frame(), QRectF(20, 50, MyPeloraViewController::kChildFrame.width() - 40, 55));
    pxui::saveSnapshot(window.get(), QStringLiteral("security_centre"));

    // A payment password set and an outside sign-in: three rows, the one-line kind in between.
    mallSetPaymentPassword(*server, kPhoneShopper, QStringLiteral("pay123"));
    // The login type is saved before the re-read so the rebuilt rows already reflect the outside
    // sign-in.
    PXUserInfo::sharedUserInfo()->setLoginType(QStringLiteral("1"));
    PXUserInfo::sharedUserInfo()->saveUserInfo();
    centre->checkIfSetPaymentPassword();
    // Both the new flag and loginType 1 must show before the rows are checked; otherwise the
    // titles could come from a half-updated state.
    ASSERT_TRUE(pxui::runUntil([&] { return centre->paymentPasswordtype() && centre->loginType() == 1; }, 8000));
    // With an outside sign-in, the login-password row gives way to "找回支付密码", and the payment row
    // now reads "修改支付密码".
    EXPECT_EQ(rowTitles(centre), (QStringList{QStringLiteral("修改手机绑定"), QStringLiteral("修改支付密码"),
                                               QStringLiteral("找回支付密码")}));
    // Three rows, not six: the re-read replaces the earlier rows instead of adding to them.
    EXPECT_EQ(centre->rowViews().size(), 3);   // the old rows went
    EXPECT_TRUE(qobject_cast<curityListView *>(centre->rowViews().at(1)));

    // Only the inner button reacts: a tap in the row's margin opens nothing.
    pxui::tapAt(window.get(), centre->rowViews().at(1)->convertToWindow(QPointF(5, 20)));
    pxui::settle(2000);
    EXPECT_FALSE(PXSlideLayer::sharedLayer()->isOpen());
    // "找回支付密码" goes through identity verification for a new payment password.
    ASSERT_TRUE(pxui::tap(rowButton(centre, 2)));
    auto *verify = panelTop<IdentityVerifViewController>();
    ASSERT_NE(verify, nullptr);
    // Recovering the payment password reuses identity verification in payment-password style, and
    // its step caption names the password to be set.
    EXPECT_EQ(verify->verifyStyle(), IdentityVerifViewController::PaymentPasswordStyle);
    EXPECT_EQ(verify->stepCaptionLabel()->text(), QStringLiteral("设置支付密码"));
}

// Every failed contacts read lays the tap-to-retry cover on the view: before any row, and over
// the rows on show (the re-read as the phone panel closes) too, where a tap on a row reads again
// instead of opening its panel.
TEST_F(SecurityScreensTest, AFailedContactsReadCoversTheCentreWithRowsOrNot)
{
    signInAs(kPhoneShopper);
    const QString contacts = QStringLiteral("get_user_tels_and_email");
    // The cover that these checks treat as tap-to-retry is the loading overlay of type 1.
    const auto retryCover = [](SecurityViewController *centre) {
        const PXLoadingView *cover = PXLoadingView::overlayOf(centre->view());
        return cover && cover->loadingType() == 1;
    };
    // A 500 answer is armed for the contacts read before the centre is built, so its very first
    // read fails.
    server->armFault(MallFault::status(500, contacts, 1));
    auto *centre = qobject_cast<SecurityViewController *>(
        PXScreenFactory::make(MyPeloraViewController::childClassName(MyPeloraViewController::SecurityRow)));
    ASSERT_NE(centre, nullptr);
    place(centre, MyPeloraViewController::kChildFrame);
    ASSERT_TRUE(pxui::runUntil([&] { return retryCover(centre); }, 8000));
    // A first read that fails leaves no rows at all, only the cover.
    EXPECT_TRUE(centre->rowViews().isEmpty());
    pxui::settle();
    // Tapping the cover reads again. The armed failure is spent, so rows appear and the cover is
    // taken away.
    ASSERT_TRUE(pxui::tap(PXLoadingView::overlayOf(centre->view())));
    ASSERT_TRUE(pxui::runUntil([&] { return !centre->rowViews().isEmpty(); }, 8000));
    ASSERT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(centre->view()); }, 3000));

    ASSERT_TRUE(pxui::tap(rowButton(centre, 0)));   // "修改手机绑定"
    ASSERT_NE(panelTop<IdentityVerifViewController>(), nullptr);
    // Baseline for the contacts reads, taken while the phone panel is open.
    const int reads = server->requestCount(contacts);
    // The failure is armed before the panel closes, because closing it is what triggers the
    // re-read.
    server->armFault(MallFault::status(500, contacts, 1));
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 3000));
    ASSERT_TRUE(waitFor(contacts, reads + 1));
    ASSERT_TRUE(pxui::runUntil([&] { return retryCover(centre); }, 8000));
    // The cover lies over the three rows, which stay in place.
    EXPECT_EQ(centre->rowViews().size(), 3);
    // Waiting 2.6 s lets the failure toast disappear so that the next tap reaches the row button.
    pxui::runFor(2600);   // the toast has gone
    ASSERT_TRUE(pxui::tap(rowButton(centre, 0)));
    // Under the cover, the row tap produces a further contacts read (baseline plus two) and opens
    // no panel.
    ASSERT_TRUE(waitFor(contacts, reads + 2));
    EXPECT_FALSE(PXSlideLayer::sharedLayer()->isOpen());
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(centre->view()); }, 3000));
    EXPECT_EQ(centre->rowViews().size(), 3);
}

TEST_F(SecurityScreensTest, AccountWithoutContactsBindsDirectlyAndAsksBeforeAPaymentPassword)
{
    signInAs(kEmailShopper);
    // Clearing the e-mail leaves this shopper with no contacts at all.
    accounts()->setProfileField(kEmailShopper, QStringLiteral("email"), QString());
    SecurityViewController *centre = openCentre();
    ASSERT_NE(centre, nullptr);
    // Without a binding, the first row offers to turn phone binding on.
    EXPECT_FALSE(centre->bindingtype());
    EXPECT_EQ(rowTitles(centre).first(), QStringLiteral("开启手机绑定"));
    ASSERT_TRUE(pxui::tap(rowButton(centre, 1)));   // "设置支付密码"
    // A payment password cannot be set yet: an alert appears and no panel slides in.
    ASSERT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() != nullptr; }));
    EXPECT_FALSE(PXSlideLayer::sharedLayer()->isOpen());
    // The alert is closed and the UI settled so that the next tap reaches the centre.
    PXAlertView::currentAlert()->closeAlert();
    pxui::settle(2000);

    ASSERT_TRUE(pxui::tap(rowButton(centre, 0)));
    auto *bind = panelTop<PXMobileBindingVC>();
    ASSERT_NE(bind, nullptr);
    // With no contacts, the phone row opens the binding panel directly in style 0, half as wide as
    // the window.
    EXPECT_EQ(bind->mobileBindingStyle(), 0);
    EXPECT_EQ(bind->view()->frame().width(), window->bounds().width() / 2);
}

TEST_F(SecurityScreensTest, SmsVerificationLeadsToANewPaymentPassword)
{
    signInAs(kPhoneShopper);
    SecurityViewController *centre = openCentre();
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(pxui::tap(rowButton(centre, 1)));   // "设置支付密码"
    auto *verify = panelTop<IdentityVerifViewController>();
    ASSERT_NE(verify, nullptr);
    // Two reads are expected: one from the centre and one from the verification panel.
    ASSERT_TRUE(waitFor(QStringLiteral("get_user_tels_and_email"), 2));
    // The way button shows the masked phone, as in the centre's row.
    EXPECT_EQ(verify->wayButton()->currentTitle(), QStringLiteral("手机 [138****8000]"));
    pxui::saveSnapshot(window.get(), QStringLiteral("security_identity_verification"));

    verifyByCode(verify, QStringLiteral("13800138000"));
    // The label still shows the first step of the wait: 1 min 59 s, that is 119 s.
    EXPECT_EQ(verify->countdownLabel()->text(), QStringLiteral("1分59秒后重新获取"));
    auto *password = panelTop<PXPasswordViewController>();
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->wordType(), PXPasswordViewController::PaymentPassword);
    EXPECT_EQ(password->verifyMobile(), QStringLiteral("13800138000"));
    EXPECT_TRUE(password->verifyEmail().isNull());
    // The password panel covers verification, so its countdown is paused.
    EXPECT_FALSE(verify->isCountingDown());   // covered: the wait stands still
    EXPECT_EQ(password->titleLabel()->text(), QStringLiteral("设置支付密码"));
    // "显示密码" 30 points under the strength meter, in the white panel.
    const QRectF meter = password->strengthLabel()->frame();
    // The button sits at x 35, 160 × 35, 30 points below the meter. Its top is 169, so the meter's
    // bottom must be 139.
    EXPECT_EQ(password->showPasswordButton()->frame(), QRectF(35, meter.bottom() + 30, 160, 35));
    EXPECT_EQ(meter.bottom() + 30, 169);
    // The button must lie entirely inside its superview's bounds.
    EXPECT_TRUE(password->showPasswordButton()->superview()->bounds().contains(password->showPasswordButton()->frame()));
    pxui::saveSnapshot(window.get(), QStringLiteral("security_password_setting"));

    // Too short first, then a good one.
    password->passwordField()->setText(QStringLiteral("ab1"));
    // textFieldChange is called directly because setText alone is not relied on to refresh the
    // strength meter.
    password->textFieldChange();
    EXPECT_EQ(password->strengthLabel()->text(), QStringLiteral("太短"));
    // "ab1" has 3 characters, below the 6–20 range, so the check refuses it with a toast and sends
    // nothing.
    password->checkButtonPressed();
    EXPECT_EQ(toastText(password->view()), QStringLiteral("密码长度6-20个字符，请重新输入"));
    EXPECT_EQ(server->requestCount(QStringLiteral("set_payment_password")), 0);
    // The password "pay&123+x" has 9 characters and contains & and +, which a form body must
    // percent-encode.
    password->passwordField()->setText(QStringLiteral("pay&123+x"));
    password->checkButtonPressed();
    ASSERT_TRUE(waitFor(QStringLiteral("set_payment_password")));
    ASSERT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() != nullptr; }));
    // The password went in the body, percent-encoded, and nowhere in the address.
    const auto sent = server->lastRequest(QStringLiteral("set_payment_password"));
    EXPECT_EQ(sent->method, QByteArray("POST"));
    EXPECT_FALSE(sent->query.contains(QStringLiteral("password=")));
    // & becomes %26 and + becomes %2B. Left raw, the mall would read a second field or a space.
    EXPECT_EQ(sent->body, QByteArray("password=pay%26123%2Bx"));
    // The mall stored the decoded text, so encoding and decoding match.
    EXPECT_TRUE(mallCheckPaymentPassword(*server, kPhoneShopper, QStringLiteral("pay&123+x")));
    // The alert's button closes the panel and the centre reads the flag again.
    const int reads = server->requestCount(QStringLiteral("get_payment_password_isset"));
    ASSERT_TRUE(pxui::tap(pxui::findByText(PXAlertView::currentAlert(), QStringLiteral("确定"))));
    ASSERT_TRUE(pxui::runUntil([&] { return centre->paymentPasswordtype(); }, 8000));
    EXPECT_GT(server->requestCount(QStringLiteral("get_payment_password_isset")), reads);
    EXPECT_FALSE(PXSlideLayer::sharedLayer()->isOpen());
    // After the re-read, the second row has turned into the change row.
    EXPECT_EQ(rowTitles(centre).at(1), QStringLiteral("修改支付密码"));
}

// Each success alert names what was done in its title and carries the account-safety notice.
TEST_F(SecurityScreensTest, SuccessAlertsNameWhatWasDone)
{
    const QString paymentNotice = QStringLiteral("为了您的账户安全，当您使用礼品卡、余额时需要使用支付密码。");
    struct Case {
        const char *name;
        QString title;
        // Each case feeds a result handler directly, with no request behind it.
        std::function<void(const PXModelPtr &)> answer;
    };
    // Each controller is placed on the window rather than pushed onto the slide layer, so only its
    // result handler is exercised.
    auto *payment = new PXPasswordViewController();
    payment->setWordType(PXPasswordViewController::PaymentPassword);
    place(payment, QRectF(0, 0, 512, 748));
    auto *login = new PXPasswordViewController();
    login->setWordType(PXPasswordViewController::LoginPassword);
    place(login, QRectF(0, 0, 512, 748));
    auto *binding = new PXMobileBindingVC();
    place(binding, QRectF(0, 0, 512, 748));
    const Case cases[] = {
        {"payment password", QStringLiteral("恭喜，设置支付密码成功！"),
         [payment](const PXModelPtr &m) { payment->setPaymentPasswordResult(m); }},
        {"login password", QStringLiteral("恭喜，设置登录密码成功！"),
         [login](const PXModelPtr &m) { login->resetPasswordResult(m); }},
        {"bound phone", QStringLiteral("恭喜，绑定成功！"), [binding](const PXModelPtr &m) { binding->bindResult(m); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty model is handed to the handler, and the alert is expected from that alone.
        c.answer(std::make_shared<PXModel>());
        ASSERT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() != nullptr; }));
        PXAlertView *alert = PXAlertView::currentAlert();
        EXPECT_NE(pxui::findByText(alert, c.title), nullptr);
        // The payment notice is expected in every case, including the login-password and binding
        // alerts.
        EXPECT_NE(pxui::findByText(alert, paymentNotice), nullptr);
        alert->closeAlert();
        // Waiting for the alert to go keeps the next case from finding this one. The outcome is
        // not asserted.
        pxui::runUntil([] { return PXAlertView::currentAlert() == nullptr; });
    }
}

TEST_F(SecurityScreensTest, PaymentPasswordChange)
{
    signInAs(kPhoneShopper);
    // The old password is set before the centre opens, so row 1 becomes "修改支付密码" and opens the
    // change panel.
    mallSetPaymentPassword(*server, kPhoneShopper, QStringLiteral("old123"));
    SecurityViewController *centre = openCentre();
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(pxui::tap(rowButton(centre, 1)));   // "修改支付密码"
    auto *change = panelTop<ModityPasswordViewController>();
    ASSERT_NE(change, nullptr);
    pxui::saveSnapshot(window.get(), QStringLiteral("security_payment_password_change"));

    struct Case {
        QString oldText;
        QString newText;
        QString warning;
    } refusals[] = {
        {QString(), QStringLiteral("new123"), QStringLiteral("请输入原支付密码")},
        {QStringLiteral("x"), QString(), QStringLiteral("请设置新的支付密码")},
        {QStringLiteral("x"), QStringLiteral("abcde"), QStringLiteral("支付密码长度6-20个字符，请重新输入")},
    };
    for (const Case &c : refusals) {
        change->oldPasswordField()->setText(c.oldText);
        change->newPasswordField()->setText(c.newText);
        change->checkButtonPressed();
        EXPECT_EQ(toastText(change->view()), c.warning);
    }
    // None of the three refusals reached the server.
    EXPECT_EQ(server->requestCount(QStringLiteral("change_payment_password")), 0);

    // A wrong old password: the server's message, the texts stay.
    change->oldPasswordField()->setText(QStringLiteral("wrong1"));
    change->newPasswordField()->setText(QStringLiteral("new456"));
    change->checkButtonPressed();
    ASSERT_TRUE(waitFor(QStringLiteral("change_payment_password")));
    // The mall's rejection is shown as a toast, and the new password field keeps its text for
    // another try.
    EXPECT_EQ(toastText(change->view()), QStringLiteral("原支付密码错误"));
    EXPECT_EQ(change->newPasswordField()->text(), QStringLiteral("new456"));

    // Only the old password is corrected. The new field still holds "new456" from before.
    change->oldPasswordField()->setText(QStringLiteral("old123"));
    change->checkButtonPressed();
    ASSERT_TRUE(waitFor(QStringLiteral("change_payment_password"), 2));
    ASSERT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() != nullptr; }));
    EXPECT_TRUE(mallCheckPaymentPassword(*server, kPhoneShopper, QStringLiteral("new456")));
    const auto sent = server->lastRequest(QStringLiteral("change_payment_password"));
    // Neither password's name appears in the query string.
    EXPECT_FALSE(sent->query.contains(QStringLiteral("old_password")));
    EXPECT_FALSE(sent->query.contains(QStringLiteral("new_password")));
    ASSERT_TRUE(pxui::tap(pxui::findByText(PXAlertView::currentAlert(), QStringLiteral("确定"))));
    // Confirming the alert closes the panel.
    EXPECT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));

    // "显示密码" twice: both fields hidden again.
    auto *again = new ModityPasswordViewController();
    place(again, QRectF(0, 0, 512, 748));
    // One press shows the new field in clear text; a second press hides both fields again.
    again->checkPress();
    EXPECT_FALSE(again->newPasswordField()->isSecureTextEntry());
    again->checkPress();
    EXPECT_TRUE(again->oldPasswordField()->isSecureTextEntry());
    EXPECT_TRUE(again->newPasswordField()->isSecureTextEntry());
}

TEST_F(SecurityScreensTest, BindingByEachProof)
{
    struct Case {
        const char *name;
        QString custid;
        QString way;           // chosen in identity verification; empty: opened directly
        QString newMobile;
        // The proof is percent-encoded as the query carries it, so @ appears as %40. An empty
        // proof is not checked.
        QString proofPiece;    // what the bind request carries as proof
    } cases[] = {
        {"by e-mail code", kFullShopper, QStringLiteral("wang@example.com"), QStringLiteral("13511112222"),
         QStringLiteral("email=wang%40example.com")},
        {"by mobile code", kPhoneShopper, QStringLiteral("13800138000"), QStringLiteral("13533334444"),
         QStringLiteral("mobile=13800138000")},
        {"by payment password", kPhoneShopper, SecurityStyle::kPaymentPasswordWay,
         QStringLiteral("13555556666"), QString()},
        {"plain", kEmailShopper, QString(), QStringLiteral("13577778888"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case closes screens and clears request counts, so waitFor(…, 1) below refers to
        // this case's own requests.
        closeScreens();
        server->clearRequests();
        signInAs(c.custid);
        // Every shopper gets a payment password, so the payment way has something to check
        // against.
        mallSetPaymentPassword(*server, c.custid, QStringLiteral("pay123"));
        PXMobileBindingVC *bind = nullptr;
        if (c.way.isEmpty()) {
            // The e-mail is cleared so the account has no contacts, and binding opens without
            // verification.
            accounts()->setProfileField(c.custid, QStringLiteral("email"), QString());
            bind = new PXMobileBindingVC();
            bind->view()->setFrame(QRectF(0, 0, 512, 748));
            PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(bind, 3);
            // The panel is fetched again through panelTop so the checks run after it has appeared
            // and settled.
            bind = panelTop<PXMobileBindingVC>();
        } else {
            auto *verify = new IdentityVerifViewController();
            // Verification in bind style, with the password flag set before it shows.
            verify->setVerifyStyle(IdentityVerifViewController::BindMobileStyle);
            verify->setIsPassword(true);
            verify->view()->setFrame(QRectF(0, 0, 512, 748));
            PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(verify, 3);
            ASSERT_EQ(panelTop<IdentityVerifViewController>(), verify);
            ASSERT_TRUE(waitFor(QStringLiteral("get_user_tels_and_email")));
            verify->setSelectVerifyType(c.way);
            // For the payment way, no code is requested. The code field turns into a masked
            // password entry, and the password itself is the proof.
            if (c.way == SecurityStyle::kPaymentPasswordWay) {
                EXPECT_TRUE(verify->getCodeButton()->isHidden());
                EXPECT_TRUE(verify->codeField()->isSecureTextEntry());
                verify->codeField()->setText(QStringLiteral("pay123"));
                ASSERT_TRUE(pxui::tap(verify->nextButton()));
            } else {
                verifyByCode(verify, c.way);
            }
            bind = panelTop<PXMobileBindingVC>();
        }
        ASSERT_NE(bind, nullptr);
        // The carried password is checked only when the panel is in style 1 and was reached
        // through the payment way.
        if (bind->mobileBindingStyle() == 1 && c.way == SecurityStyle::kPaymentPasswordWay) {
            EXPECT_EQ(bind->paymentPassword(), QStringLiteral("pay123"));
        }

        // The number is trimmed; editing it after the send changes nothing bound.
        bind->bindMobileTextField()->setText(QStringLiteral("  ") + c.newMobile + QStringLiteral(" "));
        bind->sendVerifyCode();
        ASSERT_TRUE(pxui::runUntil([&] { return bind->hasBeenSentCode(); }, 8000));
        EXPECT_EQ(bind->resendLbl()->text(), QStringLiteral("1分59秒后重新获取"));
        EXPECT_FALSE(bind->inputCaptchaView()->isHidden());
        if (c.way.isEmpty())
            pxui::saveSnapshot(window.get(), QStringLiteral("security_phone_binding"));
        bind->bindMobileTextField()->setText(QStringLiteral("13900001111"));
        // The code is the one the mall sent to the new number.
        bind->captchaTextField()->setText(accounts()->sentCode(c.newMobile));
        bind->okButtonPressed();
        ASSERT_TRUE(waitFor(QStringLiteral("account_bind_mobile")));
        ASSERT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() != nullptr; })) << toastText(bind->view()).toStdString();
        EXPECT_EQ(accounts()->profileField(c.custid, QStringLiteral("phone")), c.newMobile);
        const auto sent = server->lastRequest(QStringLiteral("account_bind_mobile"));
        EXPECT_TRUE(sent->query.contains(QStringLiteral("new_mobile=") + c.newMobile));
        if (!c.proofPiece.isEmpty()) {
            EXPECT_TRUE(sent->query.contains(c.proofPiece)) << sent->query.toStdString();
        }
        const bool byPayment = c.way == SecurityStyle::kPaymentPasswordWay;
        // Only the payment way posts, with the password in the body. Every other way is a GET with
        // an empty body.
        EXPECT_EQ(sent->method, byPayment ? QByteArray("POST") : QByteArray("GET"));
        EXPECT_EQ(sent->body, byPayment ? QByteArray("payment_password=pay123") : QByteArray());
        if (c.way.isEmpty()) {
            // When binding opens directly, the query carries none of the proof fields.
            for (const char *piece : {"&email=", "&mobile=", "&vcode=", "payment_password"})
                EXPECT_FALSE(sent->query.contains(QLatin1String(piece))) << piece;
        }
        PXAlertView::currentAlert()->closeAlert();
    }
}

TEST_F(SecurityScreensTest, BindingAsksForTheImageCaptchaAfter111UntilTheNextCode)
{
    signInAs(kEmailShopper);
    accounts()->setProfileField(kEmailShopper, QStringLiteral("email"), QString());
    auto *bind = new PXMobileBindingVC();
    // No frame is set here, unlike the other panels opened in this file.
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(bind, 3);
    ASSERT_EQ(panelTop<PXMobileBindingVC>(), bind);
    // A number outside the pattern is refused before anything is sent.
    bind->bindMobileTextField()->setText(QStringLiteral("16912345678"));
    bind->sendVerifyCode();
    // 169… is refused by the local number check with a toast, and no SMS request goes out.
    EXPECT_EQ(toastText(bind->view()), QStringLiteral("请输入正确的手机号"));
    EXPECT_EQ(server->requestCount(QStringLiteral("loginapi_send_sms_vcode")), 0);

    const QString number = QStringLiteral("13566667777");
    bind->bindMobileTextField()->setText(number);
    bind->sendVerifyCode();
    ASSERT_TRUE(pxui::runUntil([&] { return bind->hasBeenSentCode(); }, 8000));
    // The bind flow's SMS request carries verify_type=1.
    EXPECT_TRUE(lastQuery(QStringLiteral("loginapi_send_sms_vcode")).contains(QStringLiteral("verify_type=1")));
    // The captcha demand is armed after the code is sent, so it is the confirmation that gets the
    // demand.
    accounts()->requireCaptcha(mallSecurityCaptchaName(kEmailShopper));
    bind->captchaTextField()->setText(accounts()->sentCode(number));
    bind->okButtonPressed();
    ASSERT_TRUE(pxui::runUntil([&] { return bind->shouldImageCaptcha(); }, 8000));
    EXPECT_FALSE(bind->captchaRow()->isHidden());
    ASSERT_TRUE(waitFor(QStringLiteral("get_captcha")));
    // A reload tap while the button spins sends nothing.
    const int captchas = server->requestCount(QStringLiteral("get_captcha"));
    // While the reload button spins, a refresh press must not fetch another captcha, even 300 ms
    // later.
    bind->captchaRow()->clearCaptcha();
    bind->captchaRow()->reloadCaptchaBtn()->startSpinning();
    bind->captchaRow()->captchaRefreshPressed();
    pxui::runFor(300);
    EXPECT_EQ(server->requestCount(QStringLiteral("get_captcha")), captchas);
    bind->captchaRow()->reloadCaptchaBtn()->stopSpinning();
    // Once the spin stops, a single press fetches exactly one more.
    bind->captchaRow()->captchaRefreshPressed();
    EXPECT_TRUE(waitFor(QStringLiteral("get_captcha"), captchas + 1));
    // The confirmation now needs the captcha text.
    bind->okButtonPressed();
    EXPECT_EQ(toastText(bind->view()), QStringLiteral("请输入图形验证码"));
    // Still 1: the confirmation without captcha text was stopped locally.
    EXPECT_EQ(server->requestCount(QStringLiteral("account_bind_mobile")), 1);
    // A new code drops the demand and the row.
    while (!bind->canResendCode())
        bind->updateResentLabel();
    EXPECT_FALSE(bind->getCaptchaBtn()->isHidden());
    EXPECT_EQ(bind->getCaptchaBtn()->currentTitle(), QStringLiteral("重新获取验证码"));
    // A new code clears both the demand and the row.
    bind->sendVerifyCode();
    ASSERT_TRUE(pxui::runUntil([&] { return !bind->canResendCode(); }, 8000));
    EXPECT_FALSE(bind->shouldImageCaptcha());
    EXPECT_TRUE(bind->captchaRow()->isHidden());
}

TEST_F(SecurityScreensTest, WaitPausesWhileCoveredAndTheCaptchaComesWith111)
{
    signInAs(kFullShopper);
    // The login style is set before the panel shows, so the step caption reads "设置登录密码".
    IdentityVerifViewController *verify = openVerification([](IdentityVerifViewController *v) {
        v->setVerifyStyle(IdentityVerifViewController::LoginPasswordStyle);
    });
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->stepCaptionLabel()->text(), QStringLiteral("设置登录密码"));

    ASSERT_TRUE(pxui::tap(verify->getCodeButton()));
    ASSERT_TRUE(pxui::runUntil([&] { return verify->hasBeenSentCode(); }, 8000));
    // The code went to the phone, and the get-code button hides while the wait runs.
    EXPECT_EQ(verify->sentLabel()->text(), QStringLiteral("验证码已发送至手机！"));
    EXPECT_TRUE(verify->getCodeButton()->isHidden());
    // Each call moves the wait by one second. From 61, the next call shows 60 s as "1分0秒", and the
    // one after shows "59秒".
    while (verify->intevalSentTime() > 61)
        verify->updateResentLabel();
    verify->updateResentLabel();
    EXPECT_EQ(verify->countdownLabel()->text(), QStringLiteral("1分0秒后重新获取"));
    verify->updateResentLabel();
    EXPECT_EQ(verify->countdownLabel()->text(), QStringLiteral("59秒后重新获取"));

    // The chooser covers the screen: the wait stands still; back, the code field is empty.
    verify->codeField()->setText(QStringLiteral("123"));
    // The chooser is opened with "123" in the code field, which must be empty on return.
    verify->gotoVeifview();
    auto *chooser = panelTop<VerifySelectViewController>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(verify->isCountingDown());
    // The full shopper's ways fill four sections in the chooser.
    EXPECT_EQ(chooser->tableView()->numberOfSections(), 4);
    pxui::saveSnapshot(window.get(), QStringLiteral("security_way_choice"));
    // Choosing the e-mail: the code sent to the phone is still the one checked.
    chooser->tableViewDidSelectRowAtIndexPath(chooser->tableView(), NSIndexPath::indexPathForRow(0, 2));
    ASSERT_EQ(panelTop<IdentityVerifViewController>(), verify);
    EXPECT_EQ(verify->selectVerifyType(), QStringLiteral("wang@example.com"));
    EXPECT_TRUE(verify->isCountingDown());
    EXPECT_TRUE(verify->codeField()->text().isEmpty());
    // Choosing a new way does not move the code already sent: it is still tied to the phone.
    EXPECT_EQ(verify->hasSentVerifyType(), QStringLiteral("13900139000"));

    // The mall wants an image captcha (as after two wrong proofs): 111 brings the row.
    accounts()->requireCaptcha(mallSecurityCaptchaName(kFullShopper));
    verify->codeField()->setText(QStringLiteral("000000"));
    verify->okButtonPressed();
    ASSERT_TRUE(waitFor(QStringLiteral("loginapi_check_sms_vcode")));
    // The check request names the phone that received the code, not the e-mail now selected.
    EXPECT_TRUE(lastQuery(QStringLiteral("loginapi_check_sms_vcode")).contains(QStringLiteral("mobile=13900139000")));
    ASSERT_TRUE(pxui::runUntil([&] { return verify->shouldImageCaptcha(); }));
    EXPECT_FALSE(verify->captchaRow()->isHidden());
    ASSERT_TRUE(waitFor(QStringLiteral("get_captcha")));
    // The captcha image must have loaded, not just been requested.
    ASSERT_TRUE(pxui::runUntil([&] { return !verify->captchaRow()->picture()->image().isNull(); }, 8000));
    pxui::saveSnapshot(window.get(), QStringLiteral("security_identity_captcha"));
    // Without the captcha text nothing is sent.
    verify->codeField()->setText(QStringLiteral("000000"));
    verify->okButtonPressed();
    // Still 1: without captcha text, the second try was stopped locally.
    EXPECT_EQ(server->requestCount(QStringLiteral("loginapi_check_sms_vcode")), 1);
    // With it and the right code: on to the login password, proven by the phone.
    verify->captchaRow()->field()->setText(accounts()->captchaText(verify->captchaRow()->captchaKey()));
    verify->codeField()->setText(accounts()->sentCode(QStringLiteral("13900139000")));
    verify->okButtonPressed();
    auto *password = panelTop<PXPasswordViewController>();
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->wordType(), PXPasswordViewController::LoginPassword);
    // The password panel is for the login password and carries the phone as its proof.
    EXPECT_EQ(password->verifyMobile(), QStringLiteral("13900139000"));
}

// A wrong image captcha brings a new one (111 again): what the shopper typed stays in both
// fields, to be mended rather than typed again.
TEST_F(SecurityScreensTest, ANewCaptchaLeavesWhatTheShopperTyped)
{
    signInAs(kFullShopper);
    IdentityVerifViewController *verify = openVerification();
    ASSERT_TRUE(verify);
    ASSERT_TRUE(pxui::tap(verify->getCodeButton()));
    ASSERT_TRUE(pxui::runUntil([&] { return verify->hasBeenSentCode(); }, 8000));
    // The demand is armed after the send, so the next step answers with a captcha.
    accounts()->requireCaptcha(mallSecurityCaptchaName(kFullShopper));
    const QString code = accounts()->sentCode(QStringLiteral("13900139000"));
    ASSERT_FALSE(code.isEmpty());
    verify->codeField()->setText(code);
    ASSERT_TRUE(pxui::tap(verify->nextButton()));
    ASSERT_TRUE(pxui::runUntil([&] { return verify->shouldImageCaptcha(); }, 8000));
    SecurityCaptchaRow *row = verify->captchaRow();
    ASSERT_TRUE(pxui::runUntil([&] { return !row->captchaKey().isEmpty() && !row->picture()->image().isNull(); }, 8000));
    pxui::settle();
    // The first key is kept so that the arrival of a new captcha can be told apart.
    const QString firstKey = row->captchaKey();
    const int captchas = server->requestCount(QStringLiteral("get_captcha"));

    // The shopper types a wrong captcha and goes on: a new captcha arrives.
    ASSERT_TRUE(pxui::tap(row->field()));
    // Real key clicks go into the line edit, as a shopper would type them.
    QTest::keyClicks(row->field()->lineEdit(), QStringLiteral("zz9"));
    ASSERT_EQ(row->field()->text(), QStringLiteral("zz9"));
    ASSERT_TRUE(pxui::tap(verify->nextButton()));
    ASSERT_TRUE(waitFor(QStringLiteral("get_captcha"), captchas + 1));
    // The key changes when the replacement captcha arrives.
    ASSERT_TRUE(pxui::runUntil([&] { return row->captchaKey() != firstKey; }, 8000));
    pxui::settle();
    // Both the wrong captcha text and the correct SMS code survive the new captcha, and the row
    // stays visible.
    EXPECT_EQ(row->field()->text(), QStringLiteral("zz9"));
    EXPECT_EQ(verify->codeField()->text(), code);
    EXPECT_FALSE(row->isHidden());
}

TEST_F(SecurityScreensTest, AWayThatCanReceiveNoCodeSendsNothing)
{
    signInAs(kFullShopper);
    IdentityVerifViewController *verify = openVerification();
    ASSERT_TRUE(verify);
    // The way is shown as is, unmasked, in the way button.
    verify->setSelectVerifyType(QStringLiteral("020-88886666"));
    EXPECT_EQ(verify->wayButton()->currentTitle(), QStringLiteral("020-88886666"));
    const int before = server->requestCount();
    verify->sendVerifyCode();
    pxui::settle(2000);
    // No request at all, not even one to a different action.
    EXPECT_EQ(server->requestCount(), before);
    // No loading overlay is shown while refusing.
    EXPECT_EQ(PXLoadingView::overlayOf(verify->view()), nullptr);
    EXPECT_EQ(toastText(verify->view()), QStringLiteral("该方式无法接收验证码，请选择其他验证方式"));
    EXPECT_FALSE(verify->hasBeenSentCode());
}

TEST_F(SecurityScreensTest, PaymentWayRowsOfTheChooser)
{
    // Ways are built from a phone and an e-mail with the flag set to true, and the same list is
    // used for both styles.
    const QVariantList groups = IdentityVerifViewController::wayGroups(
        PXJson::parse(R"({"mobile_phone":"13800138000","email":"abcdefgh@example.com"})"), true);
    for (int style : {0, 2}) {
        SCOPED_TRACE(style);
        auto *chooser = new VerifySelectViewController();
        chooser->setVerifyTypeArray(groups);
        chooser->setIsPassword(true);
        chooser->setVerifyStyle(style);
        // All setters run before the view is placed and viewWillAppear is called.
        chooser->setSelectVerifyType(QStringLiteral("13800138000"));
        place(chooser, QRectF(0, 0, 512, 748));
        chooser->viewWillAppear(false);
        pxui::settle(2000);
        EXPECT_NE(pxui::findByText(chooser->view(), QStringLiteral("手机 [138****8000]")), nullptr);
        EXPECT_NE(pxui::findByText(chooser->view(), QStringLiteral("邮箱 [abc***gh@example.com]")), nullptr);
        // In the payment-password flow the payment way is a blank row under an empty header.
        EXPECT_EQ(pxui::findByText(chooser->view(), QStringLiteral("  通过支付密码验证")) != nullptr, style == 0);
        // Each chooser is taken off the window and queued for deletion before the next style is
        // built.
        chooser->view()->removeFromSuperview();
        chooser->deleteLater();
    }
}

} // namespace
