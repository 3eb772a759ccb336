// The shopper's own Ruzuzur page against the local mall: totals, task cards with the daily
// sign-on, the account part with its expiry panel and transaction rows.

#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurViewController.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/TradeInfoViewCell.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/TradeInfoViewCell_0.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/TradeInfoViewCell_1.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurViewController.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "RankRewardsTestSupport.h"
#include "support/PXLinkPresenterStub.h"

namespace {

class MyRuzuzurPageTest : public RankRewardsTest
{
protected:
    MyRuzuzurViewController *open()
    {
        auto *page = new MyRuzuzurViewController();
        return place(page, QRectF(74, 20, MyRuzuzurViewController::kWidth, MyRuzuzurViewController::kHeight));
    }
    // A free-standing card in the window, filled with one task item.
    YBTaskListCell *card(const QString &taskId, const QString &signedOn)
    {
        // The card is built free-standing, not inside a task strip, so its id and sign-on flag
        // come only from the item passed here.
        auto *cell = new YBTaskListCell(UITableViewCellStyle::Default, MyTaskView::kCellIdentifier);
        cell->setFrame(QRectF(100, 100, MyTaskView::kCardWidth, MyTaskView::kCardHeight));
        window->addSubview(cell);
        auto item = std::make_shared<PXYBTaskItem>();
        item->setTask_id(taskId);
        item->setIs_signon_today(signedOn);
        // Each card gets a reward count of 3, which is where the "+3" in the sign-on button title
        // comes from.
        item->setYb_count(QStringLiteral("3"));
        // updateData sets the caption at once; the sign-on detail and status arrive later by
        // request, so callers must wait for signonState before tapping.
        cell->updateData(item);
        return cell;
    }
    static QString buttonTitle(YBTaskListCell *cell) { return cell->actionButton()->titleForState(UIControlStateNormal); }
};

// Writes down what the link router asks of the shell: screens by class name (a product page with
// its id), CMS pages by link.
class MyRuzuzurLinkRecorder : public PXLinkPresenterStub
{
public:
    // Every push or panel call goes through keep, so a screen opened by any route is recorded the
    // same way.
    void pushOnCanvas(UIViewController *vc, bool) override { keep(vc); }
    void pushWithAction(UIViewController *vc, int, bool) override { keep(vc); }
    void selectToolBarAction(int action) override { shown << QStringLiteral("toolbar %1").arg(action); }
    void pushOnPanel(UIViewController *vc, bool) override { keep(vc); }
    void openPanel(UIViewController *vc, bool) override { keep(vc); }
    void showWebPage(const QString &link) override { shown << link; }
    void openURL(const QString &url) override { shown << url; }
    void showCmsPage(const QString &link, const QVariant &, qint64) override { shown << link; }
    void keepSilentController(UIViewController *vc) override { keep(vc); }
    void confirmActingLink(const QString &link, std::function<void()>) override { shown << link; }

    // Screens are recorded by class name and pages by their link, in the order the router asked
    // for them.
    QStringList shown;

private:
    void keep(UIViewController *vc)
    {
        const QVariant id = vc->property("productID");
        // A screen with a productID property gets its id after one space, for example
        // "ProductViewCtrlor 1001"; a screen without one gets its bare class name.
        shown << PXScreenFactory::madeClassName(vc) + (id.isValid() ? QLatin1Char(' ') + id.toString() : QString());
        // The recorder owns every controller it is handed, and they are freed when the recorder is
        // destroyed.
        screens.emplace_back(vc);
    }
    std::vector<std::unique_ptr<UIViewController>> screens;
};

std::shared_ptr<PXYBTradeInfo> myRuzuzurTrade(const char *type, const char *count, const char *status, const char *date)
{
    // Only type, count, status and date vary between calls; the two descriptions are fixed, so
    // each row's description label can be checked against one constant.
    auto trade = std::make_shared<PXYBTradeInfo>();
    trade->setTrade_type(QString::fromUtf8(type));
    trade->setYb_count(QString::fromUtf8(count));
    trade->setStatus(QString::fromUtf8(status));
    trade->setCreation_date(QString::fromUtf8(date));
    trade->setTrade_type_desc(QStringLiteral("签到"));
    trade->setTrade_desc(QStringLiteral("每日签到奖励"));
    return trade;
}

} // namespace

TEST(MyRuzuzurRowsTest, TransactionRowTable)
{
    struct Case {
        const char *type, *count, *status, *date;
        const char *amount, *statusText, *dateText;
        bool grey;
    };
    // Type "1" gives a plus sign and any other type a minus, so type "1" with count "-5" shows
    // "+-5". A leading space in " 1" still counts as type "1". Status "1" is credited, "-1"
    // failed, and "0" or unreadable "x" is pending and grey. Status "2" shows nothing. Dates are
    // cut to minutes, and a date-only or empty text is kept as it is.
    const Case cases[] = {
        {"1", "5", "1", "2026-12-12 09:15:42", "+5", "已到账", "2026-12-12 09:15", false},
        {"2", "5", "0", "2026-12-12 09:15", "-5", "未到账", "2026-12-12 09:15", true},
        {"2", "-5", "-1", "2026-12-12", "-5", "交易失败", "2026-12-12", false},
        {"1", "-5", "2", "", "+-5", "", "", false},
        {"abc", "7", "x", "2026-01-02 03:04:05.123", "-7", "未到账", "2026-01-02 03:04", true},   // "x" reads 0
        {" 1", "8", "-1", "2026-12-12 09:15:42", "+8", "交易失败", "2026-12-12 09:15", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.count + "/" + c.status);
        TradeInfoViewCell cell(UITableViewCellStyle::Default, MyRuzuzurListView::kCellIdentifier);
        cell.updateData(myRuzuzurTrade(c.type, c.count, c.status, c.date));
        EXPECT_EQ(cell.ybNumberLabel()->text(), QString::fromUtf8(c.amount));
        EXPECT_EQ(cell.statusLabel()->text(), QString::fromUtf8(c.statusText));
        // Only the pending rows (status "0" and the unreadable "x") use the grey (150, 150, 150);
        // every other status uses a different colour.
        EXPECT_EQ(cell.statusLabel()->textColor() == QColor(150, 150, 150), c.grey);
        EXPECT_EQ(cell.dateLabel()->text(), QString::fromUtf8(c.dateText));
        EXPECT_EQ(cell.descriptionLabel()->text(), QStringLiteral("每日签到奖励"));
    }
    // A panel with no account data shows no year, yet it still lays out its next-expiry date label
    // at a fixed (500, 90), 160 by 20.
    Expiredata panel(QRectF(0, 0, 784, 120));
    EXPECT_TRUE(panel.yearLabelnext()->text().isEmpty());
    EXPECT_EQ(panel.expireDateLabelnext()->frame(), QRectF(500, 90, 160, 20));
}

TEST(MyRuzuzurRowsTest, TaskCaptionAndGotoPageTables)
{
    struct Caption {
        const char *taskId, *signedOn, *caption;
    };
    // The sign-on caption needs task "1" with signed-on exactly "1". Values "0", "2" and empty
    // give the daily caption. Any other task id, including empty, gives the task caption whatever
    // its flag is.
    for (const Caption &c : {Caption{"1", "1", "今日已签到 明日签到奖励 元宝"}, Caption{"1", "0", "今日奖励 元宝:"},
                             Caption{"1", "2", "今日奖励 元宝:"}, Caption{"1", "", "今日奖励 元宝:"},
                             Caption{"2", "1", "任务奖励 元宝:"}, Caption{"", "1", "任务奖励 元宝:"}}) {
        PXYBTaskItem item;
        item.setTask_id(QString::fromUtf8(c.taskId));
        item.setIs_signon_today(QString::fromUtf8(c.signedOn));
        EXPECT_EQ(YBTaskListCell::captionFor(item), QString::fromUtf8(c.caption)) << c.taskId << "/" << c.signedOn;
    }
    struct Goto {
        const char *gotoPage, *link;   // link null: nothing opens
        bool logged;
    };
    const Goto cases[] = {
        {"index", "index://", false},           {"index_page=7", "index://", false},
        {"express_list", "express://", false},  {"cms_page=2801", "cms://page_id=2801", true},
        {"cms=a=b", "cms://page_id=a=b", true}, {"cms", nullptr, false},
        {"product_id=1001", "product://pid=1001", true}, {"product", nullptr, false},
        {"Index", nullptr, false},              {"", nullptr, false},
        {"http://x", nullptr, false},
    };
    for (const Goto &c : cases) {
        SCOPED_TRACE(c.gotoPage);
        const auto link = YBTaskListCell::todoLink(QString::fromUtf8(c.gotoPage));
        // Asserting the presence first stops a missing link from being dereferenced below.
        ASSERT_EQ(link.has_value(), c.link != nullptr);
        if (!link)
            continue;
        EXPECT_EQ(link->link, QString::fromUtf8(c.link));
        EXPECT_EQ(link->logged, c.logged);
    }
}

TEST_F(MyRuzuzurPageTest, SignOnCardSignsOnOnceThenOpensTheRewardsHome)
{
    YBTaskListCell *cell = card(QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(cell->taskDescLabel()->text(), QStringLiteral("今日奖励 元宝:"));
    EXPECT_EQ(buttonTitle(cell), QStringLiteral("赚元宝去"));
    // Before the detail: the button follows nothing and sends nothing.
    cell->todoTaskButtonPressed();
    // Even before the detail arrives, the card has already asked for task 1's detail and for the
    // sign-on status.
    ASSERT_TRUE(waitForRequests("get_task_detail", 1));
    EXPECT_EQ(lastParam("get_task_detail", "task_id"), QStringLiteral("1"));
    ASSERT_TRUE(waitForRequests("get_signon_status", 1));
    ASSERT_TRUE(pxui::runUntil([&] { return cell->signonState() != nullptr; }, 8000));
    // No do_signon has been sent yet, so the early press did not reach the mall.
    EXPECT_EQ(requests("do_signon"), 0);
    EXPECT_EQ(cell->descLabel()->text(), QStringLiteral("每天签到领元宝，连续签到奖励更多。"));
    EXPECT_EQ(buttonTitle(cell), QStringLiteral("今日签到 +3元宝"));

    // Two taps while the sign-on runs send one.
    pxui::tap(cell->actionButton());
    pxui::tap(cell->actionButton());
    // Both taps land before any answer arrives, so the second finds the sign-on in flight and is
    // dropped.
    EXPECT_TRUE(cell->signingOn());
    ASSERT_TRUE(pxui::runUntil([&] { return buttonTitle(cell) == QStringLiteral("去福利社看看"); }, 8000));
    // The extra 100 ms gives a stray second do_signon time to reach the server before the count is
    // read.
    pxui::runFor(100);
    EXPECT_EQ(requests("do_signon"), 1);
    // The new total, 1283, is the 1280 read on the page in the totals test plus this card's 3.
    EXPECT_EQ(cell->signonState()->yb_total(), QStringLiteral("1283"));
    EXPECT_EQ(cell->taskDescLabel()->text(), QStringLiteral("今日奖励 元宝:"));   // the caption stays

    // Signed on: the button opens the rewards home in the slide-in panel, sending nothing more.
    pxui::tap(cell->actionButton());
    // The rewards home opens in the shared slide layer, not on the canvas.
    ASSERT_TRUE(pxui::runUntil([] { return PXSlideLayer::sharedLayer()->isOpen(); }, 3000));
    pxui::runFor(100);
    EXPECT_EQ(requests("do_signon"), 1);
}

TEST_F(MyRuzuzurPageTest, SignOnFailureAndTheSecondSignOnOfADay)
{
    YBTaskListCell *cell = card(QStringLiteral("1"), QStringLiteral("0"));
    ASSERT_TRUE(pxui::runUntil([&] { return cell->signonState() != nullptr; }, 8000));
    // The 500 fault is armed for a single do_signon, so the retry tap below gets a real answer.
    server->armFault(MallFault::status(500, QStringLiteral("do_signon"), 1));
    pxui::tap(cell->actionButton());
    // After the failure the card leaves its signing-on state, so the button takes taps again.
    ASSERT_TRUE(pxui::runUntil([&] { return !cell->signingOn(); }, 8000));
    EXPECT_EQ(buttonTitle(cell), QStringLiteral("今日签到 +3元宝"));   // as before; the next tap asks again
    pxui::tap(cell->actionButton());
    ASSERT_TRUE(pxui::runUntil([&] { return buttonTitle(cell) == QStringLiteral("去福利社看看"); }, 8000));
    // Two requests were sent: the failed one and the retry.
    EXPECT_EQ(requests("do_signon"), 2);

    // The mall refuses a second sign-on on one day.
    QObject owner;
    PXModelPtr answer;
    // A separate service whose callback stores the answer, owned by a local QObject. The card's
    // successful sign-on above has already used this day's sign-on.
    auto service = std::make_shared<PXRuzuzurService>(&owner, [&answer](const PXModelPtr &m) { answer = m; });
    service->signon();
    ASSERT_TRUE(pxui::runUntil([&] { return answer != nullptr; }, 8000));
    EXPECT_EQ(answer->errorCode(), 2);
    // The service is released before owner and answer leave scope, so no callback can reach them
    // afterwards.
    service->releaseService();
}

TEST_F(MyRuzuzurPageTest, PageShowsTotalsTasksAndAccount)
{
    MyRuzuzurViewController *page = open();
    ASSERT_TRUE(pxui::runUntil([&] { return page->labelybaototal()->text() == QLatin1String("1280"); }, 8000));
    EXPECT_EQ(page->labelnumbertotal()->text(), QStringLiteral("60"));
    // The button is pinned to the right edge of the 784-wide page: 784 − 145 = 639.
    EXPECT_EQ(page->benefitsButton()->frame(), QRectF(784 - 145, 0, 145, 59));
    EXPECT_EQ(page->mylistview()->frame(), QRectF(0, 435, 784, 313));

    // The strip asks for the tasks once shown; one card per task, 256 points apart.
    ASSERT_TRUE(waitForRequests("list_task", 1));
    MyTaskView *strip = page->mytaskview();
    // The mall's task list holds five tasks, so the strip is complete once it has five cards.
    ASSERT_TRUE(pxui::runUntil([&] { return strip->cards().size() == 5; }, 8000));
    const QList<YBTaskListCell *> cards = strip->cards();
    for (int i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards.at(i)->frame(), QRectF(16 + 256 * i, 0, 230, 315)) << i;
    // The content is the last card's left 1040, plus its 230, plus a 20 trailing margin: 1290.
    EXPECT_EQ(strip->cardScroller()->contentSize().width(), 16 + 256 * 4 + 230 + 20);
    // Each of the five cards asks for its own detail, so five get_task_detail requests are
    // expected.
    ASSERT_TRUE(waitForRequests("get_task_detail", 5));
    ASSERT_TRUE(pxui::runUntil([&] {
        YBTaskListCell *signon = strip->cards().value(0);
        // Card 0 is the sign-on task; its button takes the sign-on title only after its status has
        // arrived.
        return signon && buttonTitle(signon) == QStringLiteral("今日签到 +3元宝");
    }, 8000));

    // The account: expiry, the not-yet-credited notice marked read, headings plus five rows.
    MyRuzuzurListView *account = page->mylistview();
    ASSERT_TRUE(pxui::runUntil([&] { return account->accountData() != nullptr; }, 8000));
    EXPECT_EQ(account->expiredataview()->yearLabelnext()->text(), QStringLiteral("2026"));
    EXPECT_EQ(account->expiredataview()->availabelLabelnext()->text(), QStringLiteral("1280"));
    ASSERT_TRUE(waitForRequests("read_message", 1));
    // The read_message call uses message type 7 with zero message and relation ids.
    EXPECT_EQ(lastParam("read_message", "message_type_id"), QStringLiteral("7"));
    EXPECT_EQ(lastParam("read_message", "msg_id"), QStringLiteral("0"));
    EXPECT_EQ(lastParam("read_message", "relation_id"), QStringLiteral("0"));
    UITableView *table = account->mytableview();
    ASSERT_EQ(table->numberOfRowsInSection(0), 6);
    // Row 0 is the heading cell, so the first trade is at row 1.
    EXPECT_TRUE(qobject_cast<TradeInfoViewCell_0 *>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0))));
    auto *first = qobject_cast<TradeInfoViewCell *>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ybNumberLabel()->text(), QStringLiteral("+3"));
    EXPECT_EQ(first->dateLabel()->text(), QStringLiteral("2026-12-12 09:15"));
    EXPECT_EQ(requests("get_cust_yb"), 2);   // the totals and the account each ask
    pxui::settle();
    pxui::runFor(500);
    // After settling and a further 500 ms, the task list has still been requested only once.
    EXPECT_EQ(requests("list_task"), 1);   // drawn once: the cards are not built again
    pxui::saveSnapshot(window.get(), QStringLiteral("my_rewards"));
}

TEST_F(MyRuzuzurPageTest, EmptyAccountAndFailedTotals)
{
    // Both totals requests get the zero answer, the page's own and the account's, so the account
    // has no transactions.
    server->armFault(MallFault::answer(QStringLiteral("get_cust_yb"), R"({"yb_total":"0","ongoing_yb":"0"})", 2));
    // The task list answer is empty, so the strip has no tasks to draw.
    server->armFault(MallFault::answer(QStringLiteral("list_task"), R"({"task_list":[]})"));
    MyRuzuzurViewController *page = open();
    MyRuzuzurListView *account = page->mylistview();
    ASSERT_TRUE(pxui::runUntil([&] { return account->accountData() != nullptr; }, 8000));
    UITableView *table = account->mytableview();
    ASSERT_EQ(table->numberOfRowsInSection(0), 1);
    // With no transactions, the table shows a single TradeInfoViewCell_1 row in place of the
    // heading and trade rows.
    EXPECT_TRUE(qobject_cast<TradeInfoViewCell_1 *>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0))));
    EXPECT_TRUE(account->expiredataview()->yearLabelnext()->text().isEmpty());
    // An empty task list still gives the strip its one 335-high row.
    ASSERT_TRUE(pxui::runUntil([&] { return page->mytaskview()->taskList() != nullptr; }, 8000));
    EXPECT_EQ(page->mytaskview()->tableview()->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(page->mytaskview()->cards().isEmpty());
    pxui::runFor(100);
    // An empty account sends no read_message, unlike the account in the totals test.
    EXPECT_EQ(requests("read_message"), 0);

    // A failed totals request shows no figure in either (not 0), whatever an earlier answer said.
    page->labelybaototal()->setText(QStringLiteral("1280"));
    page->labelnumbertotal()->setText(QStringLiteral("60"));
    server->armFault(MallFault::status(500, QStringLiteral("get_cust_yb"), 1));
    // The 500 fault covers one request, and this call is what triggers it.
    page->getMyNumberCCount();
    ASSERT_TRUE(pxui::runUntil([&] { return page->labelybaototal()->text().isEmpty(); }, 8000));
    EXPECT_TRUE(page->labelnumbertotal()->text().isEmpty());
}

TEST_F(MyRuzuzurPageTest, BenefitsButtonAndErrandCardsFollowTheirLinks)
{
    auto recorder = std::make_shared<MyRuzuzurLinkRecorder>();
    // setPresenter returns the presenter it replaces, which is put back at the end of the test.
    const auto previous = PXLinkRouter::setPresenter(recorder);
    MyRuzuzurViewController *page = open();
    pxui::tap(page->benefitsButton());
    // The benefits button opens the rewards home through the presenter as a screen, so its class
    // name is recorded with no id.
    EXPECT_EQ(recorder->shown, QStringList{QStringLiteral("RuzuzurViewController")});

    // The errands: a CMS page and a product, once each card's detail has come.
    MyTaskView *strip = page->mytaskview();
    ASSERT_TRUE(pxui::runUntil([&] {
        const QList<YBTaskListCell *> cards = strip->cards();
        // Cards 3 and 4 are the errand tasks; pressing before their detail has come would open
        // nothing.
        return cards.size() == 5 && cards.at(3)->taskDetail() && cards.at(4)->taskDetail();
    }, 8000));
    strip->cards().at(3)->todoTaskButtonPressed();
    strip->cards().at(4)->todoTaskButtonPressed();
    // mid(1) skips the benefits entry. The CMS card records its link, and the product card records
    // a screen with its id.
    EXPECT_EQ(recorder->shown.mid(1).join(QLatin1Char('|')), QStringLiteral("cms://page_id=2801|ProductViewCtrlor 1001"));
    PXLinkRouter::setPresenter(previous);
}
