// The settings panel against the local mall: the switches from the server's list, a refused
// change turning back, the cache row's clearing, the sign-out on the device in every branch, and
// the container's settings button opening the panel.

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/Global.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "Classes/MyPelora/MySelfPelo/SetupTableViewController.h"
#include "Common/PXShareCenter/PXShareCenter.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "MallMessageActions.h"
#include "PXEngine/Common/CHKeyChain.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIApplication.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/Main/ScreenTestSupport.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"

#include <QDir>
#include <QFile>

namespace {

// Panel tests against the local mall. The panel is held in a QPointer so it can be deleted in
// TearDown even when a test has replaced it.
class SetupPanelTest : public ScreenTest<OrderTest>
{
protected:
    void TearDown() override
    {
        // Screens are closed before the panel is deleted, so the slide layer no longer shows it.
        closeScreens();
        delete panel.data();
        ScreenTest<OrderTest>::TearDown();
    }
    // A new panel shown as the container shows it, its settings answer in.
    void openPanel(int expectedStates)
    {
        // Sized like the slide layer's slot and shown through the layer, which triggers the
        // settings request.
        panel = new SetupTableViewController();
        panel->view()->setFrame(QRectF(0, 0, 512, 748));
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(panel, 3);
        // Waits until the panel holds the expected number of settings entries, not merely until
        // the request has gone out. For example, 4 states from the server leave 3 entries in
        // settingsArray. The settle then lets the switches take the states.
        ASSERT_TRUE(pxui::runUntil([&] { return panel->settingsArray().size() == expectedStates; }, 8000));
        pxui::settle(2000);
    }
    // Entry i gets id i + 3, so four states give ids 3, 4, 5 and 6 with the given states in order.
    static QList<MallMessageStore::Setting> settings(const QStringList &states)
    {
        QList<MallMessageStore::Setting> out;
        for (int i = 0; i < states.size(); ++i)
            out.append({QString::number(i + 3), QStringLiteral("类型%1").arg(i), states[i]});
        return out;
    }
    // Read in the panel's switchsArray order, which the tag check fixes as 3, 4, 5.
    static QList<bool> switchStates(SetupTableViewController *p)
    {
        QList<bool> on;
        for (UISwitch *s : p->switchsArray())
            on.append(s->isOn());
        return on;
    }
    // Taps a button of the alert on screen once it takes touches.
    static bool answerAlert(int button)
    {
        // Returns false if no alert appears in runUntil's default time.
        if (!pxui::runUntil([] { return !UIAlertView::visibleAlerts().isEmpty(); }))
            return false;
        // The last visible alert is the one on top. The settle lets it take touches before the
        // tap.
        UIAlertView *alert = UIAlertView::visibleAlerts().last();
        pxui::settle();
        return pxui::tap(alert->buttonAtIndex(button));
    }
    static void writeFile(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file is 1 MiB, so the cache label moves by 1.0M per file: seven files show "7.0M".
        f.write(QByteArray(1024 * 1024, 'x'));
    }

    // Becomes null by itself once the controller is destroyed.
    QPointer<SetupTableViewController> panel;
};

} // namespace

TEST_F(SetupPanelTest, SwitchesShowTheKindsTheyControl)
{
    struct Case {
        QStringList states;        // the server's list
        QList<bool> switches;      // the panel's three switches afterwards
    };
    const QList<Case> cases = {
        // The second kind has no switch: entries 0, 2 and 3 show.
        {{"1", "0", "0", "1"}, {true, false, true}},
        {{"0", "1", "1", "1"}, {false, true, true}},
        // Fewer entries: switches without a state keep theirs (off as built).
        {{"1", "1"}, {true, false, false}},
        {{"1"}, {true, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.states.join(QLatin1Char(',')).toStdString());
        MallMessageStore::of(server.get())->setSettings(settings(c.states));
        // More than one state leaves one entry fewer in settingsArray (4 states give 3, 2 give 1).
        // A single state gives 1.
        openPanel(int(c.states.size() > 1 ? c.states.size() - 1 : c.states.size()));
        EXPECT_EQ(switchStates(panel), c.switches);
        QList<int> tags;
        for (UISwitch *s : panel->switchsArray())
            tags.append(s->tag());
        // The switch tags stay 3, 4 and 5 whatever the server's list holds.
        EXPECT_EQ(tags, (QList<int>{3, 4, 5}));
        // Closed between cases so each case starts from a newly built panel.
        closeScreens();
    }
    // A settings answer with an error leaves the switches as built.
    server->armFault(MallFault::answer(QStringLiteral("get_message_settings"), R"({"errorCode":7,"errorMsg":"忙"})", 1));
    panel = new SetupTableViewController();
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(panel, 3);
    // The four earlier panels each sent one settings request, so the fifth request marks this
    // panel's. Its settingsArray never fills, so the request count is the only thing to wait on.
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_message_settings")) == 5; }));
    // Gives the error answer time to be handled before the states are read.
    pxui::runFor(300);
    EXPECT_EQ(switchStates(panel), (QList<bool>{false, false, false}));
    EXPECT_TRUE(panel->settingsArray().isEmpty());
}

TEST_F(SetupPanelTest, ChangesReachTheServerAndRefusalsTurnBack)
{
    openPanel(3);
    UISwitch *arrival = panel->switchsArray().at(1);   // kind 4, off in the sample data
    ASSERT_FALSE(arrival->isOn());
    // The switch turns on at the tap itself, before any answer arrives.
    ASSERT_TRUE(pxui::tap(arrival));
    EXPECT_TRUE(arrival->isOn());
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("switch_message")) == 1; }));
    EXPECT_EQ(sentParams(QStringLiteral("switch_message")), QStringLiteral("&message_type_id=4&switch=1"));
    // After the answer is in, the switch still shows on.
    pxui::runFor(400);
    EXPECT_TRUE(arrival->isOn());
    EXPECT_EQ(MallMessageStore::of(server.get())->settings().at(2).state, QStringLiteral("1"));

    // Armed only for switch_message, so the earlier settings request was not affected.
    server->armFault(MallFault::answer(QStringLiteral("switch_message"), R"({"errorCode":3,"errorMsg":"暂不能修改"})", 1));
    ASSERT_TRUE(pxui::tap(arrival));
    // The switch turns off at the tap, then the server's message is toasted over the panel's view.
    EXPECT_FALSE(arrival->isOn());
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(panel->view()) == QStringLiteral("暂不能修改"); }));
    // 0.2 s later it shows what the server kept.
    EXPECT_FALSE(arrival->isOn());
    // Within a second it turns back on, matching the server's kept state.
    EXPECT_TRUE(pxui::runUntil([&] { return arrival->isOn(); }, 1000));
    pxui::saveSnapshot(window.get(), QStringLiteral("settings_panel"));
}

TEST_F(SetupPanelTest, ClearingRemovesPicturesAndReportsWhatHappened)
{
    const QString caches = PXPaths::cachesDirectory();
    // Starts from an empty caches folder so the size labels come from these files alone.
    QDir(caches).removeRecursively();
    for (const char *name : {"a.jpg", "b.png", "c.PNG", "keep.db", "sub/d.jpg", "sub/e.png", "stuck.jpg"})
        writeFile(caches + QLatin1Char('/') + QLatin1String(name));
    openPanel(3);
    // Seven files of 1 MiB each.
    ASSERT_TRUE(pxui::runUntil([&] { return panel->cacheSize()->text() == QStringLiteral("7.0M"); }));

    // One file will not go: it is skipped silently, the clearing reports success and the size is
    // measured again.
    panel->setCacheRemover([](const QString &path) { return !path.endsWith(QLatin1String("stuck.jpg")) && QFile::remove(path); });
    const NSIndexPath cacheRow{SetupTableViewController::kCacheSection, 0};
    panel->tableViewDidSelectRowAtIndexPath(panel->tableView(), cacheRow);
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(UIAlertView::visibleAlerts().first()->message(), SetupTableViewController::kClearQuestion);
    // Button 1 confirms the clearing, and button 0 cancels it.
    ASSERT_TRUE(answerAlert(1));
    // Waits for clearing to end as well as for the file to go, so the label has been measured
    // again.
    ASSERT_TRUE(pxui::runUntil([&] { return !QFile::exists(caches + QStringLiteral("/a.jpg")) && !panel->isClearing(); }, 8000));
    EXPECT_FALSE(QFile::exists(caches + QStringLiteral("/a.jpg")));
    EXPECT_FALSE(QFile::exists(caches + QStringLiteral("/b.png")));
    // Only top-level .jpg and .png files go. c.PNG differs in case, and the clearing does not
    // enter sub.
    for (const char *kept : {"c.PNG", "keep.db", "sub/d.jpg", "sub/e.png", "stuck.jpg"})
        EXPECT_TRUE(QFile::exists(caches + QLatin1Char('/') + QLatin1String(kept))) << kept;
    // Five files are left, so the label reads "5.0M".
    EXPECT_EQ(panel->cacheSize()->text(), QStringLiteral("5.0M"));
    EXPECT_EQ(toastText(panel->tableView()), SetupTableViewController::kClearedText);
    // No HUD on the table carries the failure wording, even though one file stayed.
    for (MBProgressHUD *hud : MBProgressHUD::allHUDsForView(panel->tableView()))
        EXPECT_FALSE(hud->labelText().contains(QStringLiteral("未能清除")));
    pxui::settle(2000);

    // Everything that matches goes: the success HUD.
    panel->setCacheRemover({});
    panel->tableViewDidSelectRowAtIndexPath(panel->tableView(), cacheRow);
    ASSERT_TRUE(answerAlert(1));
    ASSERT_TRUE(pxui::runUntil([&] { return !QFile::exists(caches + QStringLiteral("/stuck.jpg")) && !panel->isClearing(); }, 8000));
    EXPECT_FALSE(QFile::exists(caches + QStringLiteral("/stuck.jpg")));
    EXPECT_EQ(toastText(panel->tableView()), SetupTableViewController::kClearedText);
    // Four files are left: c.PNG, keep.db and the two under sub.
    EXPECT_EQ(panel->cacheSize()->text(), QStringLiteral("4.0M"));
    // "取消" clears nothing.
    writeFile(caches + QStringLiteral("/f.jpg"));
    panel->tableViewDidSelectRowAtIndexPath(panel->tableView(), cacheRow);
    ASSERT_TRUE(answerAlert(0));
    pxui::runFor(300);
    EXPECT_TRUE(QFile::exists(caches + QStringLiteral("/f.jpg")));
}

TEST_F(SetupPanelTest, RatingRowLogsAndOpensTheStorePage)
{
    openPanel(3);
    QList<QUrl> opened;
    // The hook records each address and reports success, so no store page actually opens.
    UIApplication::sharedApplication()->setOpenURLHook([&](const QUrl &url) { opened.append(url); return true; });
    // The log is cleared first, so the event checked below comes from this tap.
    UserOperateLog::ClearData();
    panel->tableViewDidSelectRowAtIndexPath(panel->tableView(), NSIndexPath{SetupTableViewController::kRatingSection, 0});
    // The hook is reset before the checks, so a failing assertion cannot leave it set for later
    // tests.
    UIApplication::sharedApplication()->setOpenURLHook({});
    EXPECT_TRUE(UserOperateLog::GetLogData().contains(QStringLiteral("[9011][9027]")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().scheme(), QStringLiteral("https"));
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
}

// A machine that cannot open the store page: the row writes its usage event and nothing more.
TEST_F(SetupPanelTest, RatingRowOnlyLogsWhenTheStoreCannotOpen)
{
    openPanel(3);
    int tries = 0;
    // The hook returns false, meaning the page could not open.
    UIApplication::sharedApplication()->setOpenURLHook([&](const QUrl &) { ++tries; return false; });
    UserOperateLog::ClearData();
    panel->tableViewDidSelectRowAtIndexPath(panel->tableView(), NSIndexPath{SetupTableViewController::kRatingSection, 0});
    UIApplication::sharedApplication()->setOpenURLHook({});
    pxui::settle();
    // The panel tries once and does not retry, and no alert replaces the page.
    EXPECT_EQ(tries, 1);
    EXPECT_TRUE(UserOperateLog::GetLogData().contains(QStringLiteral("[9011][9027]")));
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
}

TEST_F(SetupPanelTest, TheContainersSettingsButtonOpensThePanel)
{
    // The notice of a new version has been seen.
    defaults()->setObject(QStringLiteral("3.4.5"), MyPeloraViewController::kWarningShownKey);
    auto *centre = place(new MyPeloraViewController(), QRectF(0, 0, 950, 748));
    // The container is usable once its child screen exists, and the settle lets its startup
    // requests and animations finish.
    ASSERT_TRUE(pxui::runUntil([&] { return centre->childScreen() != nullptr; }, 8000));
    pxui::settle(3000);
    ASSERT_TRUE(pxui::tap(centre->settingsButton()));
    ASSERT_TRUE(pxui::runUntil([] { return PXSlideLayer::sharedLayer()->isOpen(); }));
    auto *shown = pxui::find<UITableView>(PXSlideLayer::hostView());
    ASSERT_TRUE(shown);
    // The panel's class name is registered with the screen factory.
    EXPECT_TRUE(PXScreenFactory::has(QStringLiteral("SetupTableViewController")));
    ASSERT_TRUE(pxui::findByText(PXSlideLayer::hostView(), QStringLiteral("退出登录")));
    auto *shownPanel = qobject_cast<SetupTableViewController *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
    ASSERT_TRUE(shownPanel);
    pxui::settle();
    // The panel's own close button shuts the slide layer.
    ASSERT_TRUE(pxui::tap(shownPanel->closeButton()));
    EXPECT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
    closeScreens();
    // The container is deleted after closeScreens, since it was placed by the test rather than by
    // the fixture.
    delete centre;
}

// The sign-out in every branch, with the root screen up: what stays of the shopper on the device.
class SignOutTest : public OrderTest
{
protected:
    static bool badgeShows(ToolBarView *bar, const QString &text)
    {
        // A label counts only when its text matches and it is not hidden.
        for (UILabel *label : pxui::findAll<UILabel>(bar))
            if (label->text() == text && !label->isHidden())
                return true;
        return false;
    }
    static QString toastText(UIView *view)
    {
        MBProgressHUD *hud = MBProgressHUD::HUDForView(view);
        // Returns empty text when the view has no HUD.
        return hud ? hud->labelText() : QString();
    }
};

TEST_F(SignOutTest, SignOutTable)
{
    struct Case {
        std::optional<bool> autoLogin;   // "is auto login"
        quint64 h5Status;
        bool refused;                    // "logout_user" fails
        bool keychainKept;               // the remembered item exists afterwards
        bool passwordKept;
        const char *loginType;           // afterwards
    };
    // Reading across the cases: without auto login (unset or false) the remembered item goes and
    // the login type becomes "0". With auto login it stays "1", and the password survives only
    // with h5Status 1. A refused sign-out changes nothing.
    const Case cases[] = {
        {std::nullopt, 0, false, false, false, "0"},
        {std::nullopt, 1, true, true, true, "1"},   // refused: nothing changes
        {false, 0, false, false, false, "0"},
        {true, 0, false, true, false, "1"},
        {true, 1, false, true, true, "1"},    // a web sign-in keeps the remembered password
        {true, 0, true, true, true, "1"},
    };
    // Provides the root screen, with its window, toolbar and navigations.
    PXShellFixture shell;
    int cartPosts = 0;
    int clearPosts = 0;
    QString cartCount;
    // Owns both observers for the whole test, so they receive posts in every case.
    QObject observer;
    NSNotificationCenter::defaultCenter()->addObserver(&observer, QString::fromLatin1(ToolBarView::kCartCountNotification),
                                                       [&](const NSNotification &n) {
                                                           ++cartPosts;
                                                           cartCount = n.userInfo().value(QString::fromLatin1(ToolBarView::kCartCountKey)).toString();
                                                       });
    NSNotificationCenter::defaultCenter()->addObserver(&observer, QString::fromLatin1(kPXClearAllUnreadMessageNotification),
                                                       [&](const NSNotification &) { ++clearPosts; });
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "auto " << (c.autoLogin ? int(*c.autoLogin) : -1) << " h5 " << c.h5Status
                                        << " refused " << c.refused);
        // Each case signs in again and sets login type "1", so a change to "0" can be seen.
        signIn();
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setLoginType(QStringLiteral("1"));
        user->setH5LoginStatus(c.h5Status);
        user->saveUserInfo();
        const QString token = user->tokenId();
        ASSERT_FALSE(token.isEmpty());
        if (c.autoLogin)
            defaults()->setBool(*c.autoLogin, QStringLiteral("is auto login"));
        else
            defaults()->removeObjectForKey(QStringLiteral("is auto login"));
        defaults()->setBool(true, QStringLiteral("cart login toast has showed"));
        // Credentials are written again each round, because earlier cases remove or blank them.
        CHKeyChain::save(kUserCredentialsItem, QVariantMap{{kUserCredentialsUsername, QStringLiteral("xiaolu")},
                                                           {kUserCredentialsPassword, QStringLiteral("pw123456")}});
        Global::sharedGlobal()->saveUser({{QStringLiteral("custid"), kShopper}});
        PXShareCenter::sharedCenter()->update([](PXShareCenter::Accounts &a) {
            a.sinaUid = QStringLiteral("1001");
            a.sinaAccessToken = QStringLiteral("sina-token");
        });
        shell.main->toolbarView()->setCartBadge(QStringLiteral("3"));
        // Moves away from the home navigation, so a return to it after sign-out can be seen.
        PXUIUtils::selectToolBarIndex(ToolBarActionCategory, false, false);
        pxui::settle();
        ASSERT_NE(shell.main->currentNav(), shell.main->homeNav());
        ASSERT_TRUE(badgeShows(shell.main->toolbarView(), QStringLiteral("3")));
        if (c.refused)
            server->armFault(MallFault::status(500, QStringLiteral("logout_user")));
        // Counters are reset after setup, so only posts caused by the tap are counted.
        cartPosts = clearPosts = 0;

        QPointer<SetupTableViewController> panel = new SetupTableViewController();
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(panel, 3);
        pxui::settle();
        // Counted before the tap, so each tap must send exactly one logout request, refused or
        // not.
        const int before = server->requestCount(QStringLiteral("logout_user"));
        ASSERT_TRUE(pxui::tap(panel->logOutButton()));
        if (c.refused) {
            // The failure is said over the panel, which stays open with the shopper signed in.
            ASSERT_TRUE(pxui::runUntil([&] { return toastText(panel->view()) == SetupTableViewController::kNetworkFailText; },
                                       8000));
            pxui::runFor(200);
            EXPECT_TRUE(PXSlideLayer::sharedLayer()->isOpen());
            EXPECT_EQ(cartPosts, 0);
            EXPECT_EQ(clearPosts, 0);
        } else {
            // The cart count post marks that sign-out finished. The panel then closes.
            ASSERT_TRUE(pxui::runUntil([&] { return cartPosts == 1; }, 8000));
            EXPECT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
            // A successful sign-out puts no HUD on the window.
            EXPECT_EQ(toastText(shell.window.get()), QString());
        }
        EXPECT_EQ(server->requestCount(QStringLiteral("logout_user")), before + 1);

        EXPECT_EQ(user->loginState(), c.refused ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(user->custId(), c.refused ? kShopper : QStringLiteral("0"));
        EXPECT_EQ(user->tokenId(), c.refused ? token : QStringLiteral(""));
        EXPECT_EQ(user->loginType(), QString::fromLatin1(c.loginType));
        // What the state file holds agrees.
        PXUserInfo reread;
        // A fresh object reads the saved state file, checking what was written rather than the
        // shared object in memory.
        reread.loadUserInfo();
        EXPECT_EQ(reread.loginState(), user->loginState());
        EXPECT_EQ(reread.tokenId(), user->tokenId());
        const QVariantMap remembered = CHKeyChain::load(kUserCredentialsItem).toMap();
        EXPECT_EQ(!remembered.isEmpty(), c.keychainKept);
        if (c.keychainKept) {
            EXPECT_EQ(remembered.value(kUserCredentialsUsername).toString(), QStringLiteral("xiaolu"));
            EXPECT_EQ(remembered.value(kUserCredentialsPassword).toString(),
                      c.passwordKept ? QStringLiteral("pw123456") : QStringLiteral(""));
        }
        // The legacy user file goes only when the device does not sign in by itself.
        const bool legacyGone = !c.refused && !c.autoLogin.value_or(false);
        EXPECT_EQ(Global::sharedGlobal()->loadUser().isEmpty(), legacyGone);
        // The microblog accounts are not the mall account's: they stay.
        EXPECT_EQ(PXShareCenter::sharedCenter()->sinaUid(), QStringLiteral("1001"));
        EXPECT_EQ(PXShareCenter::sharedCenter()->sinaAccessToken(), QStringLiteral("sina-token"));
        // The cart toast flag set before the tap survives only a refused sign-out.
        EXPECT_EQ(defaults()->boolForKey(QStringLiteral("cart login toast has showed")), c.refused);
        if (!c.refused) {
            EXPECT_EQ(cartCount, QStringLiteral("0"));
            EXPECT_EQ(clearPosts, 1);
        }
        // A completed sign-out returns the root screen to the home navigation and hides the cart
        // badge of 3.
        EXPECT_EQ(shell.main->currentNav() == shell.main->homeNav(), !c.refused);
        EXPECT_EQ(badgeShows(shell.main->toolbarView(), QStringLiteral("3")), c.refused);
        // Closes the toast, the slide layer and the panel, and disarms faults so the next case
        // starts clean.
        PXPadToast::closeToast();
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        pxui::settle();
        delete panel.data();
        server->clearFaults();
    }
}
