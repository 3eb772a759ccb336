// The personal centre against the local mall server: the header's figures and level, the
// deep-link key, the menu rows' children and usage texts, the notice once per version, the
// balance panel's layout, and the my-benefits page with its link filter.

#include "Classes/Favourable/FavWebViewController.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"
#include "Classes/MyPelora/MySelfPelo/MoneyViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloLeftCell.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "Classes/MyPelora/MySelfPelo/ScoreViewController.h"
#include "Classes/MyPelora/MySelfPelo/WarningAlertView.h"
#include "Classes/MyPelora/MyWishlist/MyWishViewController.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UILabel.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"

namespace {

// Each test starts with an empty usage log and the notice marked as seen, and ends with its
// screens closed and its centre deleted.
class MyPeloraTest : public OrderScreenTest
{
protected:
    void SetUp() override
    {
        OrderScreenTest::SetUp();
        // Cleared so that centreLogged counts only lines written by this test.
        UserOperateLog::ClearData();
        // The notice has been seen for this version unless a test says otherwise.
        defaults()->setObject(QStringLiteral("3.4.5"), MyPeloraViewController::kWarningShownKey);
    }
    void TearDown() override
    {
        closeScreens();
        // When a test has already deleted its centre, the QPointer is null and this does nothing.
        delete centre.data();
        OrderScreenTest::TearDown();
    }
    // Shows a new container and waits for its first child.
    void openCentre()
    {
        // The centre is placed in a 950 x 748 frame; it is ready once it has a child screen,
        // within 8000 ms.
        centre = place(new MyPeloraViewController(), QRectF(0, 0, 950, 748));
        ASSERT_TRUE(pxui::runUntil([&] { return centre->childScreen() != nullptr; }, 8000));
        pxui::settle(3000);
    }
    int selectedRow() const
    {
        const auto path = centre->menuTable()->indexPathForSelectedRow();
        // -1 when no menu row is selected.
        return path ? path->row : -1;
    }
    static int centreLogged(const QString &others)
    {
        int n = 0;
        // Every centre line holds "[code][event][ipad]" built from the controller's constants; the
        // tail is matched separately.
        const QString head = QStringLiteral("[%1][%2][ipad]").arg(MyPeloraViewController::kLogCode).arg(MyPeloraViewController::kLogEvent);
        // A line counts when it has that head and ends with "[" + others + "]". For example,
        // others "tab=积分" matches a line ending "[tab=积分]"; each bool adds 0 or 1.
        for (const QString &line : UserOperateLog::GetLogData().split(QLatin1Char('\n')))
            n += line.contains(head) && line.endsWith(QLatin1Char('[') + others + QLatin1Char(']'));
        return n;
    }
    // The child's meta-object class name, or an empty string for no child, so cases can compare
    // names.
    static QString childClass(UIViewController *child) { return child ? QString::fromLatin1(child->metaObject()->className()) : QString(); }

    QPointer<MyPeloraViewController> centre;
};

} // namespace

TEST_F(MyPeloraTest, FiguresAndLevels)
{
    // figureText gives one decimal, rounding as the pairs show: "12.05" gives "12.1", "-3.25"
    // gives "-3.3" and "0.15" gives "0.2". "-0.01" gives "0.0". A leading number is read from
    // "9999+" and ".5", and exponents are read. Empty, non-numeric, "(null)" and "1e30" give an
    // empty string.
    const struct {
        const char *text;
        const char *shown;
    } figures[] = {{"12.00", "12.0"}, {"12.05", "12.1"}, {"12.04", "12.0"}, {"0.95", "1.0"}, {"99.95", "100.0"},
                   {"1280", "1280.0"}, {"", ""}, {"abc", ""}, {"-3.25", "-3.3"}, {"9999+", "9999.0"},
                   {".5", "0.5"}, {"-0.01", "0.0"}, {"0.15", "0.2"}, {"0.049", "0.0"}, {"1e2", "100.0"},
                   {"(null)", ""}, {"1e30", ""}};
    for (const auto &f : figures)
        EXPECT_EQ(MyPeloraViewController::figureText(QString::fromUtf8(f.text)), QString::fromUtf8(f.shown)) << f.text;
    // levelText maps viptype "0" to "3" to four names; "4" and an empty value give no text at all
    // (nullopt).
    const struct {
        const char *viptype;
        std::optional<QString> text;
    } levels[] = {{"0", QStringLiteral("普通会员")}, {"1", QStringLiteral("金卡会员")}, {"2", QStringLiteral("钻石会员")},
                  {"3", QStringLiteral("银卡会员")}, {"4", std::nullopt}, {"", std::nullopt}};
    for (const auto &l : levels)
        EXPECT_EQ(MyPeloraViewController::levelText(QString::fromLatin1(l.viptype)), l.text) << l.viptype;
}

TEST_F(MyPeloraTest, HeaderShowsTheAnswerAndOrdersComeFirst)
{
    // Without a sign-in kind the answer's nickname shows; with one, the stored nickname.
    PXUserInfo::sharedUserInfo()->setLoginType(QString());
    openCentre();
    // Seven menu rows.
    EXPECT_EQ(centre->menuTable()->numberOfRowsInSection(0), 7);
    EXPECT_EQ(centre->userName()->text(), QStringLiteral("小鹿"));
    // With a sign-in kind set, the stored nickname replaces the answer's once the header is
    // fetched again.
    PXUserInfo::sharedUserInfo()->setLoginType(QStringLiteral("0"));
    PXUserInfo::sharedUserInfo()->setNickName(QStringLiteral("阿鹿"));
    // Asks for the header again so the new sign-in kind and nickname are applied.
    centre->getMypeloraInfo();
    EXPECT_TRUE(pxui::runUntil([&] { return centre->userName()->text() == QStringLiteral("阿鹿"); }));
    EXPECT_EQ(centre->userLevel()->text(), QStringLiteral("金卡会员"));
    // "12.0" and "1280.0" are the sample shopper's balance and points after figureText.
    EXPECT_EQ(centre->moneyLabel()->text(), QStringLiteral("12.0"));
    EXPECT_EQ(centre->scoreLabel()->text(), QStringLiteral("1280.0"));
    // The orders list is the first child, in kChildFrame, with row 0 chosen.
    EXPECT_EQ(childClass(centre->childScreen()), QStringLiteral("OrderListViewController"));
    EXPECT_EQ(centre->childScreen()->view()->frame(), MyPeloraViewController::kChildFrame);
    EXPECT_EQ(selectedRow(), 0);
    auto *orders = qobject_cast<OrderListViewController *>(centre->childScreen());
    // The snapshot waits for the orders list to finish loading and then settles for up to 3 s.
    ASSERT_TRUE(pxui::runUntil([&] { return !orders->isLoading(); }, 8000));
    pxui::settle(3000);
    pxui::saveSnapshot(window.get(), QStringLiteral("personal_centre_orders"));
}

TEST_F(MyPeloraTest, AFailedHeaderStillShowsTheScreenAndRetriesOnTap)
{
    // Three ways the header can fail: an error answer, a body that is not JSON, and a dropped
    // request.
    const MallFault faults[] = {
        MallFault::answer(QStringLiteral("get_mypelora_info"), R"({"errorCode":500,"errorMsg":"忙"})", -1),
        MallFault::of(MallFault::Kind::NonJson, QStringLiteral("get_mypelora_info"), -1),
        MallFault::of(MallFault::Kind::Drop, QStringLiteral("get_mypelora_info"), -1),
    };
    // Each failure gets a fresh centre. Whatever failed, the menu and the orders child still show,
    // and the figures area offers a retry.
    for (const MallFault &fault : faults) {
        server->clearFaults();
        server->armFault(fault);
        // Null on the first pass, so the delete does nothing.
        delete centre.data();
        openCentre();
        EXPECT_EQ(childClass(centre->childScreen()), QStringLiteral("OrderListViewController"));
        EXPECT_EQ(selectedRow(), 0);
        EXPECT_EQ(centre->menuTable()->numberOfRowsInSection(0), 7);
        // Asserted so that a missing retry stops the test before its title is read.
        ASSERT_FALSE(centre->figuresRetry()->isHidden());
        EXPECT_TRUE(centre->figuresRetry()->titleForState(UIControlStateNormal).contains(QStringLiteral("加载失败")));
        EXPECT_TRUE(centre->userName()->text().isEmpty());
    }
    // With failures cleared, the retry's request succeeds.
    server->clearFaults();
    const int asked = server->requestCount(QStringLiteral("get_mypelora_info"));
    ASSERT_TRUE(pxui::tap(centre->figuresRetry()));
    // The retry gives way to the spinner at once, and the figures come with the answer.
    EXPECT_TRUE(centre->figuresRetry()->isHidden());
    // The spinner stops once the answer is in; exactly one more header request was made.
    EXPECT_TRUE(pxui::runUntil([&] { return !centre->figuresSpinner()->isAnimating(); }, 8000));
    EXPECT_TRUE(centre->figuresRetry()->isHidden());
    EXPECT_EQ(server->requestCount(QStringLiteral("get_mypelora_info")), asked + 1);
    EXPECT_EQ(centre->moneyLabel()->text(), QStringLiteral("12.0"));
}

// A header filled once stays as it was when a later header answer fails: the shopper leaves the
// personal centre and comes back while the mall fails, and finds the name and the level, no
// retry over them, and the balance and the points opening their panels with their figures.
TEST_F(MyPeloraTest, AFailedHeaderAfterAGoodOneKeepsTheHeader)
{
    PXUserInfo::sharedUserInfo()->setLoginType(QString());   // the answer's nickname shows
    // Runs the whole shell, so the centre is reached and left through the tool bar.
    PXShellFixture shell;
    ToolBarView *bar = shell.main->toolbarView();
    ASSERT_TRUE(pxui::tap(bar->buttonForAction(ToolBarActionMyPelora)));
    MyPeloraViewController *shown = nullptr;
    // Waits for the centre to be the first screen of the my-pelora navigation, with its balance
    // shown from a good first answer.
    ASSERT_TRUE(pxui::runUntil([&] {
        UINavigationController *nav = shell.main->mypxNav();
        shown = nav ? qobject_cast<MyPeloraViewController *>(nav->viewControllers().value(0)) : nullptr;
        return shown && shown->moneyLabel()->text() == QStringLiteral("12.0");
    }, 8000));
    ASSERT_EQ(shown->userName()->text(), QStringLiteral("小鹿"));
    ASSERT_EQ(shown->userLevel()->text(), QStringLiteral("金卡会员"));

    const QString header = QStringLiteral("get_mypelora_info");
    const int asked = server->requestCount(header);
    // From here on, every header answer is an error until failures are cleared at the end.
    server->armFault(MallFault::answer(header, R"({"errorCode":500,"errorMsg":"忙"})", -1));
    ASSERT_TRUE(pxui::tap(bar->buttonForAction(ToolBarActionHome)));
    ASSERT_TRUE(pxui::runUntil([&] { return shell.main->currentNav() == shell.main->homeNav(); }));
    // Coming back through the tool bar asks for the header again.
    ASSERT_TRUE(pxui::tap(bar->buttonForAction(ToolBarActionMyPelora)));
    // Done once a new header request was made and its spinner has stopped.
    ASSERT_TRUE(pxui::runUntil([&] {
        return server->requestCount(header) > asked && !shown->figuresSpinner()->isAnimating();
    }, 8000));
    pxui::settle(3000);
    // A failed answer after a good one shows no retry and keeps the name and level.
    EXPECT_TRUE(shown->figuresRetry()->isHidden());
    EXPECT_EQ(shown->userName()->text(), QStringLiteral("小鹿"));
    EXPECT_EQ(shown->userLevel()->text(), QStringLiteral("金卡会员"));

    // The figure the open panel shows: the balance's or the points'.
    const auto panelFigure = [] {
        // The slide panel on show, tried first as the balance panel and then as the points panel;
        // empty when it is neither.
        QObject *panel = PXSlideLayer::sharedLayer()->visibleSlideLayer();
        if (auto *money = qobject_cast<MoneyViewController *>(panel))
            return money->money();
        auto *score = qobject_cast<ScoreViewController *>(panel);
        return score ? score->score() : QString();
    };
    const struct {
        const char *caption, *figure;
    } figures[] = {{"余额", "12.0"}, {"积分", "1280.0"}};
    for (const auto &f : figures) {
        SCOPED_TRACE(f.caption);
        // The captions are found by their text and tapped to open their panels.
        UIView *caption = pxui::findByText(shown->view(), QString::fromUtf8(f.caption));
        ASSERT_TRUE(caption);
        ASSERT_TRUE(pxui::tap(caption));
        ASSERT_TRUE(pxui::runUntil([] { return PXSlideLayer::sharedLayer()->visibleSlideLayer() != nullptr; }, 3000));
        // The panel shows the figure from the earlier good answer, not a blank from the failed
        // one.
        EXPECT_EQ(panelFigure(), QString::fromLatin1(f.figure));
        // The panel is closed and its closing awaited, so the next caption opens a fresh one.
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 3000));
    }
    server->clearFaults();
}

// The shopper leaves the personal centre on another row and comes back while the header fails:
// the screen on show stays, its row chosen, also with a deep link waiting (a failed answer
// applies none). The next return with a good answer brings the orders list, as every return does.
TEST_F(MyPeloraTest, AFailedHeaderAtAReturnKeepsTheChildOnShow)
{
    PXShellFixture shell;
    ToolBarView *bar = shell.main->toolbarView();
    const QString header = QStringLiteral("get_mypelora_info");
    MyPeloraViewController *shown = nullptr;
    ASSERT_TRUE(pxui::tap(bar->buttonForAction(ToolBarActionMyPelora)));
    ASSERT_TRUE(pxui::runUntil([&] {
        UINavigationController *nav = shell.main->mypxNav();
        shown = nav ? qobject_cast<MyPeloraViewController *>(nav->viewControllers().value(0)) : nullptr;
        // Waits until the centre shows its orders list.
        return shown && qobject_cast<OrderListViewController *>(shown->childScreen());
    }, 8000));
    pxui::settle(3000);
    // Same as selectedRow, but on the shell's centre.
    const auto chosenRow = [&] {
        const auto path = shown->menuTable()->indexPathForSelectedRow();
        return path ? path->row : -1;
    };
    // Away to the home page and back through the tool bar, until the header has answered.
    const auto comeBack = [&] {
        const int asked = server->requestCount(header);
        // Returns false as soon as any step fails, so ASSERT_TRUE(comeBack()) stops the test
        // there.
        if (!pxui::tap(bar->buttonForAction(ToolBarActionHome))
            || !pxui::runUntil([&] { return shell.main->currentNav() == shell.main->homeNav(); }))
            return false;
        // Back on the centre, it is done when a new header request was made, its spinner has
        // stopped and settling has succeeded.
        return pxui::tap(bar->buttonForAction(ToolBarActionMyPelora)) && pxui::runUntil([&] {
            return server->requestCount(header) > asked && !shown->figuresSpinner()->isAnimating();
        }, 8000) && pxui::settle(3000);
    };

    const NSIndexPath addressRow = NSIndexPath::indexPathForRow(MyPeloraViewController::AddressRow, 0);
    // Chooses the address row with a tap, making PXAddressListVC the child.
    ASSERT_TRUE(pxui::tap(shown->menuTable()->cellForRowAtIndexPath(addressRow)));
    ASSERT_TRUE(pxui::runUntil([&] { return childClass(shown->childScreen()) == QStringLiteral("PXAddressListVC"); }));
    // Held in a QPointer so the later comparison still works if that child were deleted on return.
    const QPointer<UIViewController> addresses = shown->childScreen();
    // Two passes, one without a deep link and one with key "1" waiting. The failed header leaves
    // the child, the row and the key as they were.
    const struct {
        const char *name;
        QVariant key;
    } failures[] = {{"no deep link", QVariant()}, {"a deep link waiting", QStringLiteral("1")}};
    for (const auto &f : failures) {
        SCOPED_TRACE(f.name);
        // Clears the previous pass's failure before arming the same one again.
        server->clearFaults();
        server->armFault(MallFault::answer(header, R"({"errorCode":500,"errorMsg":"忙"})", -1));
        if (f.key.isValid())
            defaults()->setObject(f.key, MyPeloraViewController::kDeepLinkKey);
        ASSERT_TRUE(comeBack());
        EXPECT_EQ(shown->childScreen(), addresses.data());
        EXPECT_EQ(chosenRow(), int(MyPeloraViewController::AddressRow));
        // An absent key compares as an invalid QVariant; a waiting key is still "1".
        EXPECT_EQ(defaults()->objectForKey(MyPeloraViewController::kDeepLinkKey), f.key);
    }

    // With a good answer and no key, the return brings back the orders row.
    server->clearFaults();
    defaults()->removeObjectForKey(MyPeloraViewController::kDeepLinkKey);
    ASSERT_TRUE(comeBack());
    EXPECT_EQ(childClass(shown->childScreen()), QStringLiteral("OrderListViewController"));
    EXPECT_EQ(chosenRow(), int(MyPeloraViewController::OrdersRow));
}

TEST_F(MyPeloraTest, DeepLinkKeyTable)
{
    // Each case gives the key stored before opening, the row then chosen (-1 for none), the child
    // class, the key left afterwards, the usage text logged and whether the points panel opened.
    struct Case {
        QVariant key;
        int row;
        QString child;
        QVariant keyAfter;
        QString logged;   // the one usage text logged, if any
        bool pointsPanel;
    };
    // An empty but non-null string. A consumed key is left holding it, which compares unequal to
    // an absent key (QVariant()).
    const QString empty(QLatin1String(""));
    const QList<Case> cases = {
        {QVariant(), 0, QStringLiteral("OrderListViewController"), QVariant(), QString(), false},
        {QStringLiteral("1"), 1, QStringLiteral("MyWishViewController"), empty, QString(), false},
        {QStringLiteral("coupon"), 2, QStringLiteral("GiftCardViewController"), empty, QStringLiteral("tab=我的礼券"), false},
        {QStringLiteral("cpoints://"), -1, QStringLiteral("OrderListViewController"), empty, QStringLiteral("tab=积分"), true},
        {QStringLiteral("cms://page_id=-2000"), 4, QStringLiteral("FavWebViewController"), empty, QStringLiteral("tab=我的优惠"), false},
        {QStringLiteral("wishlist://"), 0, QStringLiteral("OrderListViewController"), QStringLiteral("wishlist://"), QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toString().toStdString());
        // Each case counts only its own log lines.
        UserOperateLog::ClearData();
        if (c.key.isValid())
            defaults()->setObject(c.key, MyPeloraViewController::kDeepLinkKey);
        else
            defaults()->removeObjectForKey(MyPeloraViewController::kDeepLinkKey);
        openCentre();
        EXPECT_EQ(selectedRow(), c.row);
        EXPECT_EQ(childClass(centre->childScreen()), c.child);
        EXPECT_EQ(defaults()->objectForKey(MyPeloraViewController::kDeepLinkKey), c.keyAfter);
        // The marker appears exactly once when the case logs a usage text, and not at all
        // otherwise.
        EXPECT_EQ(UserOperateLog::GetLogData().count(QStringLiteral("[1034][6407]")), c.logged.isEmpty() ? 0 : 1);
        if (!c.logged.isEmpty()) {
            EXPECT_EQ(centreLogged(c.logged), 1);
        }
        EXPECT_EQ(bool(qobject_cast<ScoreViewController *>(PXSlideLayer::sharedLayer()->visibleSlideLayer())), c.pointsPanel);
        if (c.key == QStringLiteral("1"))
            pxui::saveSnapshot(window.get(), QStringLiteral("personal_centre_wishlist"));
        // Closing the panel keeps one case's panel from being seen in the next.
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        pxui::settle(3000);
        delete centre.data();
    }
}

TEST_F(MyPeloraTest, RowsMakeTheirChildrenAndLogTheirTexts)
{
    openCentre();
    // Row 0 comes last, so the orders list returns after the other rows replaced it; row 4 is not
    // in this table.
    const struct {
        int row;
        const char *child;   // "" : not registered here, the shown child stays
        const char *logged;
    } rows[] = {{1, "MyWishViewController", "tab=我的收藏"}, {2, "GiftCardViewController", "tab=我的礼券"},
                {3, "MyPrCardViewController", "tab=我的礼品卡"},
                {5, "SecurityViewController", "tab=安全中心"}, {6, "PXAddressListVC", "tab=收获地址"}, {0, "OrderListViewController", "tab=我的订单"}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        UIViewController *before = centre->childScreen();
        // Calls the delegate directly, without a tap or a table selection.
        centre->tableViewDidSelectRowAtIndexPath(centre->menuTable(), NSIndexPath::indexPathForRow(r.row, 0));
        // Each text appears once, because each row logs a different text and the log was cleared
        // in SetUp.
        EXPECT_EQ(centreLogged(QString::fromUtf8(r.logged)), 1);
        // An empty child name would mean the shown child stays; every row here names one.
        if (*r.child) {
            // A new child object each time, including row 0, whose first orders list was replaced
            // earlier.
            EXPECT_NE(centre->childScreen(), before);
            EXPECT_EQ(childClass(centre->childScreen()), QString::fromLatin1(r.child));
        } else {
            EXPECT_EQ(centre->childScreen(), before);
        }
        // At most one child, below the menu.
        EXPECT_EQ(centre->childViewControllers().size(), 1);
        const auto views = centre->view()->subviews();
        // The child's view sits directly below the menu table in the subview order.
        EXPECT_EQ(views.indexOf(centre->childScreen()->view()) + 1, views.indexOf(centre->menuTable()));
    }
}

// A menu row tapped through the window stays red once the finger is up, and again after a
// press on it that slides off (its highlight ends, its selection stays); the row chosen before
// goes back to clear.
TEST_F(MyPeloraTest, TheChosenMenuRowStaysRedWhenItsHighlightEnds)
{
    openCentre();
    UITableView *menu = centre->menuTable();
    // Returns null if the row's cell is not a MyPeloLeftCell.
    const auto cellAt = [menu](int row) { return qobject_cast<MyPeloLeftCell *>(menu->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))); };
    // A row is on only when its background is (255, 70, 60), its title is white and its icon is
    // highlighted.
    const auto isOn = [](MyPeloLeftCell *cell) {
        return cell->backgroundColor() == QColor(255, 70, 60) && cell->title()->textColor() == QColor(Qt::white) && cell->icon()->isHighlighted();
    };
    ASSERT_TRUE(cellAt(2));
    // A real tap through the window selects row 2; row 0 goes off.
    ASSERT_TRUE(pxui::tap(cellAt(2)));
    ASSERT_TRUE(pxui::settle());
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_TRUE(isOn(cellAt(2)));
    EXPECT_FALSE(isOn(cellAt(0)));
    const QPointF on = pxui::centerOf(cellAt(2));
    // Presses row 2 and holds 300 ms, then drags 150 down and releases away from the cell.
    pxui::press(window.get(), on);
    pxui::runFor(300);
    pxui::move(window.get(), on + QPointF(0, 150));
    pxui::release(window.get(), on + QPointF(0, 150));
    ASSERT_TRUE(pxui::settle());
    // The highlight has ended, yet the row is still drawn on because it stays selected.
    EXPECT_FALSE(cellAt(2)->isHighlighted());
    EXPECT_TRUE(isOn(cellAt(2)));
}

TEST_F(MyPeloraTest, TheNoticeShowsOncePerVersion)
{
    // Removes the seen mark so this open shows the notice.
    defaults()->removeObjectForKey(MyPeloraViewController::kWarningShownKey);
    openCentre();
    WarningAlertView *notice = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] { return (notice = pxui::find<WarningAlertView>(centre->view())) != nullptr; }));
    // Showing the notice records "3.4.5" as seen.
    EXPECT_EQ(defaults()->stringForKey(MyPeloraViewController::kWarningShownKey), QStringLiteral("3.4.5"));
    EXPECT_EQ(notice->alertView()->bounds().size(), WarningAlertView::kCardSize);
    // The title height is 317.5 / 4.5, about 70.56.
    EXPECT_EQ(notice->titleView()->frame().height(), 317.5 / 4.5);
    ASSERT_TRUE(pxui::settle(3000));
    // The pop-up's key frames ran to the end: the card is back at its own size.
    EXPECT_EQ(notice->alertView()->transform(), QTransform());
    pxui::saveSnapshot(window.get(), QStringLiteral("personal_centre_notice"));
    // Cancel removes the notice.
    ASSERT_TRUE(pxui::tap(notice->cancelButton()));
    EXPECT_TRUE(pxui::runUntil([&] { return !pxui::find<WarningAlertView>(centre->view()); }));

    delete centre.data();
    // The second open finds the mark set, so no notice shows within 700 ms.
    openCentre();
    pxui::runFor(700);
    EXPECT_FALSE(pxui::find<WarningAlertView>(centre->view()));
}

TEST_F(MyPeloraTest, BalancePanelCentresTheFigureAndTheSignFollows)
{
    // A short figure and a 15-character one.
    for (const QString &money : {QStringLiteral("12.0"), QStringLiteral("123456789012.5")}) {
        MoneyViewController panel;
        panel.setMoney(money);
        // Calling view() loads the panel's views so their frames can be read.
        panel.view();
        const QRectF figure = panel.moneyLabel()->frame();
        EXPECT_EQ(panel.moneyLabel()->text(), money);
        // The figure is centred at x 256, whatever its length.
        EXPECT_DOUBLE_EQ(figure.center().x(), 256);
        // The currency sign starts kSignGap after the figure's right edge.
        EXPECT_DOUBLE_EQ(panel.RMBSymbol()->frame().left(), figure.right() + MoneyViewController::kSignGap);
        // A figure longer than 10 characters grows its label past the default frame's width.
        if (money.size() > 10) {
            EXPECT_GT(figure.width(), MoneyViewController::kMoneyLabelFrame.width());
        }
    }
}

TEST_F(MyPeloraTest, BenefitsPageShowsTheCmsHtmlAndFiltersLinks)
{
    // Placed alone, in the frame the centre gives its children.
    auto *page = place(new FavWebViewController(), MyPeloraViewController::kChildFrame);
    ASSERT_TRUE(pxui::runUntil([&] { return page->cmdInfo() != nullptr; }, 8000));
    // The CMS page is requested with pageid -2000.
    EXPECT_EQ(sentParam(QStringLiteral("list_cms_info"), QStringLiteral("pageid")), QStringLiteral("-2000"));
    // The HTML is in the page once its product link is, and on screen once its red title is.
    const QString probe = QStringLiteral("document.getElementById('product') ? document.getElementById('product').getAttribute('href') : ''");
    ASSERT_TRUE(pxui::runUntil([&] { return page->bgwebview()->stringByEvaluatingJavaScriptFromString(probe) == QStringLiteral("product://pid=20001"); }, 20000));
    QImage shot;
    // Takes a window snapshot and scans row y 40, x 200 to 399, for a strongly red pixel (red
    // above 200, green below 140).
    const auto titleShown = [&] {
        shot = window->snapshotImage();
        for (int x = 200; x < 400; ++x) {
            const QColor c = shot.pixelColor(x, 40);
            if (c.red() > 200 && c.green() < 140)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(pxui::runUntil(titleShown, 10000));
    // The frame that showed the page is the one kept.
    shot.save(pxui::saveSnapshot(window.get(), QStringLiteral("personal_centre_benefits")));

    const struct {
        const char *link;
        bool loads;
    } filter[] = {{"about:blank", true}, {"https://mall.example.com/benefits", true}, {"http://127.0.0.1/h5/x.html", true},
                  {"cms://page_id=2001", false}};
    for (const auto &f : filter)
        EXPECT_EQ(page->webViewShouldStartLoadWithRequest(page->bgwebview(), NSURLRequest::requestWithURLString(QString::fromLatin1(f.link)),
                                                          UIWebViewNavigationType::LinkClicked),
                  f.loads)
            << f.link;

    // Links of the CMS HTML are the mall's own; a web page's links carry its host.
    NSURLRequest fromHtml = NSURLRequest::requestWithURLString(QStringLiteral("pxcart://pid=20002"));
    fromHtml.setMainDocumentURL(QUrl(QStringLiteral("about:blank")));
    // A request whose main document is about:blank gives no link data when no host is passed.
    EXPECT_FALSE(FavWebViewController::linkDataFor(fromHtml, QString()).isValid());
    NSURLRequest fromPage = fromHtml;
    fromPage.setMainDocumentURL(QUrl(QStringLiteral("http://localhost:1234/h5/benefits_more.html")));
    // A request from a web page gives data with a web-page origin and the page's host.
    const QVariantMap data = FavWebViewController::linkDataFor(fromPage, QString()).toMap();
    EXPECT_EQ(data.value(QString::fromLatin1(PXLinkActionData::kOrigin)).toString(), QString::fromLatin1(PXLinkActionData::kOriginWebPage));
    EXPECT_EQ(data.value(QString::fromLatin1(PXLinkActionData::kOriginHost)).toString(), QStringLiteral("localhost"));
    // Passing the host explicitly makes the about:blank request give the same data.
    EXPECT_EQ(FavWebViewController::linkDataFor(fromHtml, QStringLiteral("localhost")).toMap(), data);
    delete page;
}

// A first component without HTML loads an empty page: a missing value is no text, not "(null)".
TEST_F(MyPeloraTest, BenefitsPageWithoutHtmlShowsAnEmptyPage)
{
    // The first list_cms_info answer is replaced once, by a component whose value has no HTML.
    server->armFault(MallFault::answer(QStringLiteral("list_cms_info"),
                                       R"({"errorCode":0,"ret":[{"component_id":"1","page_id":"-2000","content":{"value":{}}}]})", 1));
    auto *page = place(new FavWebViewController(), MyPeloraViewController::kChildFrame);
    ASSERT_TRUE(pxui::runUntil([&] { return page->cmdInfo() != nullptr; }, 8000));
    // "body:" followed by the body's text, or an empty string while the page has no body.
    const QString probe = QStringLiteral("document.body ? 'body:' + document.body.innerText : ''");
    // Waits until loading ends and a body exists, up to 20 s.
    ASSERT_TRUE(pxui::runUntil([&] {
        return !page->bgwebview()->isLoading() && page->bgwebview()->stringByEvaluatingJavaScriptFromString(probe).startsWith(QStringLiteral("body:"));
    }, 20000));
    pxui::settle();
    // The body has no text at all.
    EXPECT_EQ(page->bgwebview()->stringByEvaluatingJavaScriptFromString(probe), QStringLiteral("body:"));
    delete page;
}

TEST_F(MyPeloraTest, AHeaderAnswerKeepsTheScreenTheShopperChose)
{
    // The shopper moves to the address book, then the header answers: the answer to a retry
    // tap, or the appearance's own answer that was still out when the row was chosen.
    const struct {
        const char *name;
        bool retry;
    } cases[] = {{"retry tap", true}, {"answer still out", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        // Retry case: the first header fails once, so the centre opens with the retry shown.
        if (c.retry) {
            server->armFault(MallFault::answer(QStringLiteral("get_mypelora_info"), R"({"errorCode":500,"errorMsg":"忙"})", 1));
            openCentre();
            ASSERT_FALSE(centre->figuresRetry()->isHidden());
        } else {
            // Held case: the header request made by viewWillAppear is held open.
            openCentre();
            server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("get_mypelora_info"), 1));
            const int asked = server->requestCount(QStringLiteral("get_mypelora_info"));
            centre->viewWillAppear(false);
            ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_mypelora_info")) > asked; }));
        }
        // Selecting the row and then calling the delegate mimics a tap on the address row.
        centre->menuTable()->selectRowAtIndexPath(NSIndexPath::indexPathForRow(MyPeloraViewController::AddressRow, 0), false,
                                                  UITableViewScrollPosition::None);
        centre->tableViewDidSelectRowAtIndexPath(centre->menuTable(), NSIndexPath::indexPathForRow(MyPeloraViewController::AddressRow, 0));
        UIViewController *addresses = centre->childScreen();
        ASSERT_EQ(childClass(addresses), QStringLiteral("PXAddressListVC"));
        // The header then answers well, through either the retry or the released hold.
        if (c.retry)
            ASSERT_TRUE(pxui::tap(centre->figuresRetry()));
        else
            server->releaseHeldAnswers();
        // The balance shows 12.0 once the answer is applied; 1 s more lets whatever the answer
        // triggers run.
        ASSERT_TRUE(pxui::runUntil([&] { return centre->moneyLabel()->text() == QStringLiteral("12.0"); }, 8000));
        pxui::settle(1000);
        // The answer neither replaces the address child nor moves the selected row.
        EXPECT_EQ(centre->childScreen(), addresses);
        EXPECT_EQ(selectedRow(), int(MyPeloraViewController::AddressRow));
        delete centre.data();
    }
}

TEST_F(MyPeloraTest, FiguresShowTheLoadingStateUntilTheHeaderAnswers)
{
    // Holds the first header answer so the loading state can be checked.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("get_mypelora_info"), 1));
    // Placed without openCentre, which would wait for a child.
    centre = place(new MyPeloraViewController(), QRectF(0, 0, 950, 748));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_mypelora_info")) == 1; }));
    pxui::settle(500);
    // No figure the shopper could take for a balance; the header and the content area say
    // they are loading.
    EXPECT_EQ(centre->moneyLabel()->text(), QString());
    EXPECT_EQ(centre->scoreLabel()->text(), QString());
    EXPECT_TRUE(centre->figuresSpinner()->isAnimating());
    EXPECT_FALSE(centre->figuresSpinner()->isHidden());
    // The content area carries a loading overlay while the header is out.
    EXPECT_TRUE(PXLoadingView::overlayOf(centre->contentLoading()));
    server->releaseHeldAnswers();
    // The child appears only after the answer.
    ASSERT_TRUE(pxui::runUntil([&] { return centre->childScreen() != nullptr; }, 8000));
    EXPECT_EQ(centre->moneyLabel()->text(), QStringLiteral("12.0"));
    EXPECT_EQ(centre->scoreLabel()->text(), QStringLiteral("1280.0"));
    EXPECT_FALSE(centre->figuresSpinner()->isAnimating());
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(centre->contentLoading()); }));
}

// The avatar is the picture at the answer's address; an account without one of its own (an
// empty address) shows no picture.
TEST_F(MyPeloraTest, TheAvatarIsTheAnswersPicture)
{
    // The default picture, to tell a loaded avatar apart from it.
    const UIImage standard = UIImage::imageNamed(QStringLiteral("default_header"));
    defaults()->setInteger(1, QStringLiteral("current_net_work_status"));   // pictures load
    // One case with an avatar file served by the local mall, and one with an empty face_url.
    for (const QString &face : {server->baseUrl() + QStringLiteral("/outside/avatar/sina/180/1/0.png"), QString()}) {
        SCOPED_TRACE(face.toStdString());
        server->clearFaults();
        // Every header answer gets this body, with balance "0".
        server->armFault(MallFault::answer(QStringLiteral("get_mypelora_info"),
                                           QStringLiteral(R"({"face_url":"%1","nickname":"新人","viptype":"0","changed_points":"0","cust_cash":"0"})")
                                               .arg(face).toUtf8(), -1));
        delete centre.data();
        openCentre();
        UIButton *avatar = centre->avatarButton();
        if (face.isEmpty()) {
            // With no address, after 1 s the button still has no picture, not even the default
            // one.
            pxui::settle(1000);
            EXPECT_TRUE(avatar->imageForState(UIControlStateNormal).isNull());
        } else {
            // A non-null picture that differs from the default.
            EXPECT_TRUE(pxui::runUntil([&] {
                const UIImage shown = avatar->imageForState(UIControlStateNormal);
                return !shown.isNull() && !(shown == standard);
            }, 8000));
        }
        // A cash of "0" shows as "0.0".
        EXPECT_EQ(centre->moneyLabel()->text(), QStringLiteral("0.0"));
    }
}

// An uploaded avatar is the picture saved in its file; when that file gives no picture the
// button shows none: the default picture gives way as the avatar loads.
TEST_F(MyPeloraTest, TheUploadedAvatarIsTheSavedPicture)
{
    defaults()->setInteger(1, QStringLiteral("current_net_work_status"));
    // A solid red 40 x 40 picture saved as the uploaded head.
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    PXUserInfo::saveLocalUserHeadWithImg(red);
    openCentre();
    UIButton *avatar = centre->avatarButton();
    ASSERT_TRUE(pxui::runUntil([&] { return !avatar->imageForState(UIControlStateNormal).isNull(); }, 8000));
    // The button's middle pixel is red, so the saved file was used.
    const QColor shown = avatar->imageForState(UIControlStateNormal).toImage().pixelColor(20, 20);
    EXPECT_GT(shown.red(), 200);
    EXPECT_LT(shown.green(), 60);

    // Overwrites the saved head with bytes that are not a picture.
    QFile broken(PXUserInfo::localHeadPath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("no picture");
    broken.close();
    const int asked = server->requestCount(QStringLiteral("get_mypelora_info"));
    // Asks for the header again so the avatar is set anew.
    centre->getMypeloraInfo();
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_mypelora_info")) > asked; }, 8000));
    // The button drops to no picture and still has none 1 s later, with no default in its place.
    ASSERT_TRUE(pxui::runUntil([&] { return avatar->imageForState(UIControlStateNormal).isNull(); }, 8000));
    pxui::runFor(1000);
    EXPECT_TRUE(avatar->imageForState(UIControlStateNormal).isNull());
    PXUserInfo::sharedUserInfo()->setHasUploadHead(false);
}

TEST_F(MyPeloraTest, FiguresTheAnswerDoesNotGiveStayEmpty)
{
    // A null balance and missing points are no 0.0 balance and points.
    server->armFault(MallFault::answer(QStringLiteral("get_mypelora_info"),
                                       R"({"face_url":"","nickname":"新人","viptype":"0","cust_cash":null})", -1));
    openCentre();
    // viptype "0" still gives its level.
    EXPECT_EQ(centre->userLevel()->text(), QStringLiteral("普通会员"));
    // A null cust_cash and a missing changed_points give empty labels, not "0.0".
    EXPECT_TRUE(centre->moneyLabel()->text().isEmpty());
    EXPECT_TRUE(centre->scoreLabel()->text().isEmpty());
}

TEST_F(MyPeloraTest, ChosenMenuIconsKeepTheirDrawing)
{
    // On the red chosen row the icon is drawn in white: the plain icon's white details must be
    // see-through there, or the icon becomes a white blob.
    int details = 0;
    // Each menu title names its plain icon, and the title + "点击" names its chosen icon.
    for (const QString &title : MyPeloraViewController::menuTitles()) {
        SCOPED_TRACE(title.toStdString());
        const QImage plain = UIImage::imageNamed(title).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage chosen = UIImage::imageNamed(title + QStringLiteral("点击")).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(plain.isNull());
        // Both pictures must have the same size for the pixel-by-pixel comparison.
        ASSERT_EQ(plain.size(), chosen.size());
        int opaqueThere = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QColor p = plain.pixelColor(x, y);
                // Only opaque (alpha 250 or more) and near-white (lightness 250 or more) pixels of
                // the plain icon count as details.
                if (p.alpha() < 250 || p.lightness() < 250)
                    continue;
                ++details;
                // A detail pixel fails when the chosen icon's pixel there has alpha above 64.
                opaqueThere += chosen.pixelColor(x, y).alpha() > 64;
            }
        EXPECT_EQ(opaqueThere, 0);
    }
    // At least one detail across all icons, so the check is not empty.
    EXPECT_GT(details, 0);
}

TEST_F(MyPeloraTest, BenefitsPageShowsTheLoadingStateThenTheFailureFace)
{
    // The first list_cms_info request is held, and one error answer is armed.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("list_cms_info"), 1));
    server->armFault(MallFault::answer(QStringLiteral("list_cms_info"), R"({"errorCode":500,"errorMsg":"忙"})", 1));
    auto *page = place(new FavWebViewController(), MyPeloraViewController::kChildFrame);
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) == 1; }, 8000));
    // While the answer is held, a loading overlay covers the page and is not yet of type 4.
    PXLoadingView *overlay = PXLoadingView::overlayOf(page->view());
    ASSERT_TRUE(overlay);
    EXPECT_NE(overlay->loadingType(), 4);
    server->releaseHeldAnswers();
    // After release, the error answer turns the overlay to type 4.
    ASSERT_TRUE(pxui::runUntil([&] {
        PXLoadingView *face = PXLoadingView::overlayOf(page->view());
        return face && face->loadingType() == 4;
    }, 8000));
    pxui::settle(1000);
    // Tapping that overlay asks for the CMS page again.
    ASSERT_TRUE(pxui::tap(PXLoadingView::overlayOf(page->view())));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) == 2; }, 8000));
    // The second answer succeeds; if it does not, the message prints its error or "none".
    ASSERT_TRUE(pxui::runUntil([&] { return page->cmdInfo() && !page->cmdInfo()->hasError(); }, 8000))
        << (page->cmdInfo() ? page->cmdInfo()->errorMsg().toStdString() : std::string("none"));
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(page->view()); }));
    // Exactly two requests: the tap asked once.
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), 2);
    delete page;
}
