// The developer panel: entries and the marked entry, the custom-prefix box, the fake push, the
// build bar, the request list's gestures and its choices.

#include "PXEngine/Utilities/ActionMenu/AMDatasCtrlor.h"
#include "PXEngine/Utilities/ActionMenu/AMParamCtrlor.h"
#include "PXEngine/Utilities/ActionMenu/ActionMenu.h"
#include "PXDevLib/PXUILib/PXActionSheet/PXActionSheet.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/services/MFMailComposeViewController.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QThread>

namespace {

// The action the bundled list keeps at index 4: the first test finds it there, and the marking
// test expects row 4 when API_PREFIX holds exactly this string.
constexpr const char *kLanEntry = "http://192.168.1.82:82/index.php";

// Each test gets a new window whose root controller `host` is the view the panel attaches to and
// the controller that presents the pages and the mail composer; TearDown closes what a test may
// leave open before the window goes.
class ActionMenuTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        window = pxui::makeWindow();
        host = new UIViewController;
        window->setRootViewController(host);
        window->makeKeyAndVisible();
        pxui::settle();
    }
    void TearDown() override
    {
        // An action sheet opened by a request choice is closed here as well, in case a failed
        // ASSERT ended the test before it closed its own.
        if (PXActionSheet *sheet = PXActionSheet::openSheet())
            sheet->closeActionSheet();
        // The transport set in RequestChoices captures that test's locals by reference, so it is
        // cleared here and no later test can call it.
        MFMailComposeViewController::setTransport({});
        // The panel is taken out of the host view and deleted before window.reset(), so it does
        // not outlive the view it sat in.
        if (ActionMenu *menu = ActionMenu::existingMenu()) {
            menu->removeFromSuperview();
            delete menu;
        }
        window.reset();
        pxui::settle();
        PXTestCase::TearDown();
    }
    // Shows the shared panel on `host`, then settles, so the frames a test asserts are the ones
    // left after the slide-in.
    ActionMenu *openMenu()
    {
        ActionMenu *menu = ActionMenu::sharedMenu();
        menu->callActionMenuOnCtrlor(host);
        pxui::settle();
        return menu;
    }
    static NSUserDefaults *defaults() { return NSUserDefaults::standardUserDefaults(); }
    // Returns -1 when no row is selected, which is what an empty API_PREFIX is expected to give.
    static int markedRow(ActionMenu *menu)
    {
        const auto selected = menu->actionTable()->indexPathForSelectedRow();
        return selected ? selected->row : -1;
    }

    std::unique_ptr<UIWindow> window;
    UIViewController *host = nullptr;
};

TEST_F(ActionMenuTest, ShowingSlidesThePartsInAndClosingTakesThePanelAway)
{
    ActionMenu *menu = openMenu();
    ASSERT_EQ(menu->superview(), host->view());
    // The panel sits 20 points down and is 748 high; the parts placed against its bottom below use
    // that height.
    EXPECT_EQ(menu->frame(), QRectF(0, 20, 1024, 748));
    EXPECT_EQ(menu->backView()->alpha(), 0.5);
    // Seven entries of 50 points, centred at the height of their content.
    EXPECT_EQ(menu->actionTable()->frame(), QRectF(0, (748 - 350) / 2.0, 60, 350));
    // 718 + 30 = 748: the version bar rests on the panel's bottom edge.
    EXPECT_EQ(menu->versionView()->frame(), QRectF(0, 718, 1024, 30));
    // The push bar is shown at the top, 40 high; hiding it moves it to -40, its own height above
    // the top.
    EXPECT_EQ(menu->pushView()->frame(), QRectF(0, 0, 1024, 40));
    // The URL list waits just off the right edge at x = 1024; 959 = 1024 - 65, so once slid to x =
    // 65 it reaches the right edge, and 45 + 668 = 713 leaves 5 points above the version bar.
    EXPECT_EQ(menu->urlsTable()->frame(), QRectF(1024, 45, 959, 668));
    // The custom box starts hidden: 150 high, placed at -170, so even its bottom edge is 20 points
    // above the top.
    EXPECT_EQ(menu->custApiView()->frame(), QRectF(0, -170, 1024, 150));
    EXPECT_FALSE(menu->isAnimating());
    const QVariantList actions = menu->actions();
    // Seven entries: servers first, then two "local_" actions the panel handles itself, the custom
    // box and the crash.
    ASSERT_EQ(actions.size(), 7);
    EXPECT_EQ(actions.at(4).toMap().value("action"), kLanEntry);
    EXPECT_EQ(actions.at(5).toMap(), (QVariantMap{{"name", "自定义"}, {"action", "local_customapi://"}}));
    EXPECT_EQ(actions.at(6).toMap(), (QVariantMap{{"name", "Crash"}, {"action", "local_crash://"}}));
    // The build label joins the application version and a build string as "v<version> - build:
    // ...".
    EXPECT_TRUE(menu->buildLabel()->text().startsWith("v" + QCoreApplication::applicationVersion() + " - build: "));

    // Showing again while shown does nothing; an inward pinch leaves it, an outward one closes it.
    menu->callActionMenuOnCtrlor(host);
    // The loop keeps the first pinch recognizer it meets among the panel's recognizers; later ones
    // are passed over by the ternary.
    UIPinchGestureRecognizer *pinch = nullptr;
    for (UIGestureRecognizer *r : menu->gestureRecognizers())
        pinch = pinch ? pinch : qobject_cast<UIPinchGestureRecognizer *>(r);
    ASSERT_TRUE(pinch);
    // A scale below 1 pinches inward: the panel is expected to stay shown.
    pinch->wheelPinch(0.8);
    pxui::settle();
    EXPECT_TRUE(menu->isShown());
    // A scale above 1 pinches outward and closes the panel; the push bar's move to -40 shows the
    // closing slide has run.
    pinch->wheelPinch(1.2);
    pxui::settle();
    EXPECT_FALSE(menu->isShown());
    EXPECT_EQ(menu->pushView()->frame().y(), -40);

    // A single tap on the backdrop closes it too.
    menu->callActionMenuOnCtrlor(host);
    pxui::settle();
    // The point (500, 400) misses every part: right of the 60-wide action table, below the 40-high
    // push bar, above the version bar at 718 and left of the list parked at x = 1024, so it lands
    // on the backdrop.
    pxui::tapAt(window.get(), QPointF(500, 400));
    pxui::settle();
    EXPECT_FALSE(menu->isShown());
}

TEST_F(ActionMenuTest, TheEntryOfTheCurrentAPIPrefixIsMarked)
{
    // A prefix equal to an entry's action marks that entry; one that matches no entry marks row 5,
    // the custom entry; an empty prefix marks nothing, so markedRow gives -1.
    const struct {
        QString apiPrefix;
        int row;
    } cases[] = {
        {"https://mapi.vantrel.com/index.php", 0},
        {kLanEntry, 4},
        {"http://127.0.0.1:5555/index.php", 5},   // no entry: "自定义"
        {"", -1},
    };
    ActionMenu *menu = ActionMenu::sharedMenu();
    for (const auto &c : cases) {
        // The stored prefix is changed between calls and chooseCurrentAction is run each time; the
        // panel need not be shown for the marking.
        defaults()->setObject(c.apiPrefix, "API_PREFIX");
        menu->chooseCurrentAction();
        EXPECT_EQ(markedRow(menu), c.row) << c.apiPrefix.toStdString();
    }
}

TEST_F(ActionMenuTest, ChoosingEntriesSwitchesTheServerOrTogglesTheCustomBox)
{
    // A prefix that matches no entry, so the custom box's API field is expected to come up filled
    // with it.
    defaults()->setObject("http://127.0.0.1:5555/index.php", "API_PREFIX");
    ActionMenu *menu = openMenu();

    // Choosing entry 5 toggles the custom box: the first choice shows it with the stored prefix,
    // the second hides it back at y = -170.
    menu->chooseEntry(5);
    pxui::settle();
    EXPECT_TRUE(menu->isCustApiViewShown());
    EXPECT_EQ(menu->custField(ActionMenu::kApiFieldTag)->text(), "http://127.0.0.1:5555/index.php");
    menu->chooseEntry(5);
    pxui::settle();
    EXPECT_FALSE(menu->isCustApiViewShown());
    EXPECT_EQ(menu->custApiView()->frame().y(), -170);

    // A server entry: stored with the prefixes the bundle's list gives it; the panel stays.
    menu->chooseEntry(0);
    EXPECT_EQ(defaults()->stringForKey("API_PREFIX"), "https://mapi.vantrel.com/index.php");
    EXPECT_FALSE(defaults()->stringForKey("PUSH_PREFIX").isEmpty());
    EXPECT_TRUE(menu->isShown());

    // An entry that is no http(s) URL with a host is not stored.
    QVariantList actions = menu->actions();
    // setActions replaces the whole list, so entry 1 can be swapped for a file: URL just for this
    // check.
    actions[1] = QVariantMap{{"name", "坏"}, {"action", "file:///etc/passwd"}};
    menu->setActions(actions);
    menu->chooseEntry(1);
    // API_PREFIX still holds the value entry 0 stored, and the panel reports the address as
    // invalid.
    EXPECT_EQ(defaults()->stringForKey("API_PREFIX"), "https://mapi.vantrel.com/index.php");
    EXPECT_EQ(menu->noticeText(), "接口地址无效!");
}

TEST_F(ActionMenuTest, SavingTheCustomBoxStoresThreeValidValuesOrNothing)
{
    // Only the first row stores anything: an empty field in any of the three boxes gives the
    // empty-field notice, and a non-http(s) API or push value gives the scheme notice.
    const struct {
        QString api, push, tavo;
        bool stored;
        QString notice;
    } cases[] = {
        {"http://127.0.0.1:5555/index.php", "http://127.0.0.1:5555/push/index.php", "1200", true, "自定义接口保存成功!"},
        {"http://127.0.0.1:5555/index.php", "", "1200", false, "输入框不能为空!"},
        {"", "http://127.0.0.1:5555/push/index.php", "1200", false, "输入框不能为空!"},
        {"http://127.0.0.1:5555/index.php", "http://127.0.0.1:5555/push/index.php", "", false, "输入框不能为空!"},
        {"javascript:alert(1)", "http://127.0.0.1:5555/push/index.php", "1200", false, "接口和通知须是 http(s) 网址!"},
        {"http://127.0.0.1:5555/index.php", "ftp://127.0.0.1/push", "1200", false, "接口和通知须是 http(s) 网址!"},
    };
    for (const auto &c : cases) {
        // All three keys are reset to old values before every case, so a refused save can be seen
        // to have left each of them untouched.
        defaults()->setObject("http://old/index.php", "API_PREFIX");
        defaults()->setObject("http://old/push/index.php", "PUSH_PREFIX");
        defaults()->setObject("900", "TAVO_ID");
        ActionMenu *menu = openMenu();
        // The box is shown directly rather than through entry 5, so the toggle state left by an
        // earlier case plays no part.
        menu->showCustApiView(true);
        pxui::settle();
        menu->custField(ActionMenu::kApiFieldTag)->setText(c.api);
        menu->custField(ActionMenu::kPushFieldTag)->setText(c.push);
        menu->custField(ActionMenu::kTavoFieldTag)->setText(c.tavo);
        menu->saveCustApiAction();
        EXPECT_EQ(menu->noticeText(), c.notice) << c.api.toStdString();
        // Either all three typed values are stored or all three old ones stay; no case expects a
        // partial write.
        const QStringList expected = c.stored ? QStringList{c.api, c.push, c.tavo}
                                              : QStringList{"http://old/index.php", "http://old/push/index.php", "900"};
        EXPECT_EQ((QStringList{defaults()->stringForKey("API_PREFIX"), defaults()->stringForKey("PUSH_PREFIX"),
                               defaults()->stringForKey("TAVO_ID")}),
                  expected);
        // The notice comes up, stays a second and goes; a saved box goes with it.
        EXPECT_TRUE(pxui::runUntil(
            [menu] { return UIView::runningAnimationCount() == 0 && menu->noticeView()->frame().y() == 748; }, 4000));
        // Only a saved box is hidden along with the notice; after a refused save it stays open for
        // correction.
        EXPECT_EQ(menu->isCustApiViewShown(), !c.stored);
        // Closing at the end of each case lets the next openMenu show the panel afresh.
        menu->closeActionMenu();
        pxui::settle();
    }
}

TEST_F(ActionMenuTest, FakePushPostsAPushShapedMessageAndClosesThePanel)
{
    // Every userInfo posted under kPushTestNotification is collected; `owner` ties the observer to
    // this test's scope.
    QList<QVariantMap> posted;
    QObject owner;
    NSNotificationCenter::defaultCenter()->addObserver(&owner, ActionMenu::kPushTestNotification,
                                                       [&](const NSNotification &n) { posted.append(n.userInfo()); });
    ActionMenu *menu = openMenu();

    // An empty field does nothing.
    menu->pushField()->setText("");
    menu->pushAction();
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(menu->isShown());

    // A link with a quote and a backslash arrives exactly as typed.
    const QString link = "product://pid=1001\"&name=a\\b";
    menu->pushField()->setText(link);
    // The push is sent by tapping the bar's button titled "PUSH" rather than by calling
    // pushAction, so the button's wiring is covered too.
    ASSERT_TRUE(pxui::tap(pxui::findByText(menu->pushView(), "PUSH")));
    ASSERT_EQ(posted.size(), 1);
    // The message sits under kPushMessageKey and carries the link together with a fixed tid,
    // alert, badge and sound.
    const QVariantMap message = posted.at(0).value(ActionMenu::kPushMessageKey).toMap();
    EXPECT_EQ(message.value("goto_page").toString(), link);
    EXPECT_EQ(message.value("tid").toString(), "123");
    const QVariantMap aps = message.value("aps").toMap();
    EXPECT_EQ(aps.value("alert").toString(), "我的假测试");
    EXPECT_EQ(aps.value("badge").toInt(), 1);
    EXPECT_EQ(aps.value("sound").toString(), "msg.wav");
    // The same link is also stored in the defaults under kLinkURLKey.
    EXPECT_EQ(defaults()->stringForKey(ActionMenu::kLinkURLKey), link);
    // The panel closes only after the run loop turns, so the check follows a settle.
    pxui::settle();
    EXPECT_FALSE(menu->isShown());
}

TEST_F(ActionMenuTest, BuildBarTogglesTheClientVersionBox)
{
    ActionMenu *menu = openMenu();
    ASSERT_TRUE(pxui::tap(menu->buildLabel()));
    pxui::settle();
    // The version box is 120 by 40 at the right edge (904 + 120 = 1024), with its bottom at 718,
    // the top of the version bar.
    EXPECT_EQ(menu->interView()->frame(), QRectF(904, 678, 120, 40));
    ASSERT_TRUE(pxui::tap(pxui::findByText(menu->interView(), "3.4.4")));
    // Tapping the "3.4.4" choice stores it as client_version at once.
    EXPECT_EQ(defaults()->stringForKey("client_version"), "3.4.4");
    ASSERT_TRUE(pxui::tap(menu->buildLabel()));
    pxui::settle();
    // A second tap on the build label hides the box again at y = 748, just below the panel.
    EXPECT_EQ(menu->interView()->frame().y(), 748);
}

TEST_F(ActionMenuTest, TheListKeepsTheTenNewestURLsFromAnyThread)
{
    ActionMenu *menu = ActionMenu::sharedMenu();
    // An empty string is not recorded.
    menu->addRequestURL("");
    EXPECT_TRUE(menu->requestURLs().isEmpty());
    // Ten URLs are added from a worker thread; after wait() all ten are present, none lost.
    QThread *worker = QThread::create([menu] {
        for (int i = 1; i <= 10; ++i)
            menu->addRequestURL(QString("http://h/index.php?n=%1").arg(i));
    });
    worker->start();
    worker->wait();
    delete worker;
    ASSERT_EQ(menu->requestURLs().size(), 10);
    // An eleventh URL pushes the oldest out: the list runs newest first, from n=11 down to n=2,
    // and n=1 is gone.
    menu->addRequestURL("http://h/index.php?n=11");
    const QStringList urls = menu->requestURLs();
    ASSERT_EQ(urls.size(), 10);
    EXPECT_EQ(urls.first(), "http://h/index.php?n=11");
    EXPECT_EQ(urls.last(), "http://h/index.php?n=2");
}

TEST_F(ActionMenuTest, APanEndingSlowlySnapsByPositionAndAFlickDecides)
{
    // With width 1024 and margin 100, a slow pan shows a hidden list once x is at most 1024 - 100
    // = 924 (950 stays hidden, 924 shows) and keeps a shown one while x is at most 65 + 100 = 165
    // (166 hides); a speed past 1000 decides by direction alone, and 999 does not count, so 500
    // falls back to position and shows.
    const struct {
        double x, velocity;
        bool wasShowing, shown;
    } cases[] = {
        {950, 0, false, false},     // slow, near the right edge of a hidden list: stays hidden
        {924, 0, false, true},      // hidden, pulled to width - 100: shown
        {900, 0, false, true},
        {1000, -1001, false, true}, // a fast leftward flick shows it wherever it is
        {100, 1001, true, false},   // a fast rightward flick hides it
        {165, 0, true, true},       // shown, within 65 + 100: stays
        {166, 0, true, false},
        {500, 999, false, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ActionMenu::listShownAfterPan(c.x, c.velocity, c.wasShowing, 1024, 100), c.shown)
            << c.x << " " << c.velocity << " " << c.wasShowing;

    // A real drag from the right edge fills the list and brings it in.
    ActionMenu *menu = openMenu();
    menu->addRequestURL("http://h/index.php?action=a&token_id=T0K");
    pxui::drag(window.get(), QPointF(1000, 400), QPointF(300, 400), 20, 30);
    pxui::settle();
    EXPECT_TRUE(menu->utShowing());
    // A shown list rests at x = 65, the position the pan rule measures its margin from.
    EXPECT_EQ(menu->urlsTable()->frame().x(), 65);
    EXPECT_EQ(menu->urlsTable()->tableView()->numberOfRowsInSection(0), 1);
}

TEST_F(ActionMenuTest, RequestChoicesShowCopyAndMailTheURLWithoutSecrets)
{
    // Only the values of token_id and password become "***"; the rest of the URL is kept as it
    // was.
    const QString url = "http://h/index.php?action=a&token_id=T0K&password=pw";
    const QString redacted = "http://h/index.php?action=a&token_id=***&password=***";
    ActionMenu *menu = openMenu();
    // The delegate call a row tap would make, called directly: it records the chosen URL and opens
    // the action sheet.
    menu->AMTableViewDidSelectIndex(0, url, menu->urlsTable());
    EXPECT_EQ(menu->selectedURL(), url);
    PXActionSheet *sheet = PXActionSheet::openSheet();
    ASSERT_TRUE(sheet);
    QStringList titles;
    for (UIButton *b : sheet->buttons())
        titles << b->titleForState(UIControlStateNormal);
    // The four titles, in order, are the indices chooseRequestAction takes: 0 raw answer, 1
    // parameters, 2 copy, 3 mail.
    EXPECT_EQ(titles, (QStringList{"原始数据", "查看参数", "复制链接", "邮件发送"}));
    sheet->closeActionSheet();
    pxui::settle();

    menu->chooseRequestAction(2);
    // The clipboard gets the redacted URL, not the recorded one.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), redacted);
    EXPECT_EQ(menu->noticeText(), "链接复制成功!");

    // No mail here: a notice says so.
    menu->chooseRequestAction(3);
    EXPECT_EQ(menu->noticeText(), "此设备不能发送邮件");
    EXPECT_FALSE(host->presentedViewController());

    // With a transport the composer carries the redacted URL and a sent mail is reported.
    QStringList sent;
    // The transport records the subject, the body and whether the body is HTML, and returns true
    // so the mail counts as sent.
    MFMailComposeViewController::setTransport([&](const QString &subject, const QString &body, bool html) {
        sent << subject << body << (html ? "html" : "text");
        return true;
    });
    menu->chooseRequestAction(3);
    auto *composer = qobject_cast<MFMailComposeViewController *>(host->presentedViewController());
    ASSERT_TRUE(composer);
    pxui::settle();
    // Sending passes the fixed subject and the redacted URL as a plain-text body, and the panel
    // then reports success.
    composer->send();
    EXPECT_EQ(sent, (QStringList{"调试接口URL", redacted, "text"}));
    EXPECT_EQ(menu->noticeText(), "邮件发送成功!");
    // The composer is expected to be dismissed on its own after sending.
    EXPECT_TRUE(pxui::runUntil([this] { return !host->presentedViewController(); }));

    // The parameters page shows the redacted URL; the raw answer asks for the recorded one.
    menu->chooseRequestAction(1);
    auto *params = qobject_cast<AMParamCtrlor *>(host->presentedViewController());
    ASSERT_TRUE(params);
    pxui::settle();
    // Splitting on both \r and \n with empty parts skipped turns the "\n\r" separators into one
    // line per piece.
    EXPECT_EQ(params->textView()->text().split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts),
              (QStringList{"http://h/index.php?", "action=a", "token_id=***", "password=***"}));
    // The page is closed through its own close button, and the test waits for the dismissal before
    // the next choice.
    ASSERT_TRUE(pxui::tap(pxui::findByText(params->view(), "关闭")));
    EXPECT_TRUE(pxui::runUntil([this] { return !host->presentedViewController(); }));

    menu->chooseRequestAction(0);
    auto *raw = qobject_cast<AMDatasCtrlor *>(host->presentedViewController());
    ASSERT_TRUE(raw);
    // The raw-answer page alone uses the recorded URL, unredacted, with "&result_format=3"
    // appended.
    EXPECT_EQ(raw->webView()->request().absoluteString(), url + "&result_format=3");
    raw->closeAction();
    EXPECT_TRUE(pxui::runUntil([this] { return !host->presentedViewController(); }));
}

TEST_F(ActionMenuTest, TheCrashEntryEndsTheProcessAtOnceWithStatusZero)
{
    // The threadsafe style runs the death statement in a freshly started child process instead of
    // a fork of this one, which has already run worker threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ActionMenu *menu = ActionMenu::sharedMenu();
    // Entry 6 is the crash entry: the process must exit with status 0; the empty pattern accepts
    // any output on stderr.
    EXPECT_EXIT(menu->chooseEntry(6), ::testing::ExitedWithCode(0), "");
}

} // namespace
