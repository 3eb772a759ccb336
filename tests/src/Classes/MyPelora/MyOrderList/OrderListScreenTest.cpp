// The order list against the local mall server: first load, tabs, paging, refresh, empty and
// failure overlays, cancel with a reason, confirm receipt, delete, search and filter, and the
// personal centre hosting the list.

#include "Classes/Main/PXSlideLayer.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"
#include "Classes/MyPelora/MyOrderList/CancelReasonViewController.h"
#include "Classes/MyPelora/MyOrderList/OrderActionCell.h"
#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"
#include "Classes/MyPelora/MyOrderList/OrderSearchResultViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/OldService/PXOrderService/BigOrder.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISearchBar.h"
#include "support/PXUITestHarness.h"

#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class OrderListScreenTest : public OrderScreenTest
{
protected:
    void TearDown() override
    {
        closeScreens();
        delete list.data();
        OrderScreenTest::TearDown();
    }

    // Shows a new order list where the personal centre puts it and waits for its first page.
    void openList()
    {
        list = place(new OrderListViewController(), MyPeloraViewController::kChildFrame);
        ASSERT_TRUE(waitLoaded());
    }
    bool waitLoaded(int timeoutMs = 8000)
    {
        return pxui::runUntil([&] { return list && !list->isLoading(); }, timeoutMs) && pxui::settle(3000);
    }
    int listRequests() const { return server->requestCount(QStringLiteral("order_list")); }
    // The action row of an order, scrolled into view.
    OrderActionCell *actionRowOf(const QString &orderId) { return actionRowIn(list, orderId); }
    static OrderActionCell *actionRowIn(PXOrderRowsController *screen, const QString &orderId)
    {
        const auto &sections = screen->conversionArray();
        for (int s = 0; s < sections.size(); ++s) {
            for (int i = 0; i < sections.at(s).size(); ++i) {
                const auto &item = sections.at(s).at(i);
                if (!item.order || item.order->order_id() != orderId)
                    continue;
                const NSIndexPath path = NSIndexPath::indexPathForRow(i + 1, s);
                screen->tableView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
                pxui::settle();
                return qobject_cast<OrderActionCell *>(screen->tableView()->cellForRowAtIndexPath(path));
            }
        }
        return nullptr;
    }
    // The first order of the shown rows whose status code is `code`, alone in its section.
    QString orderWithCode(const QString &code, bool aloneInSection = false) const
    {
        return orderWithCodeIn(list, code, aloneInSection);
    }
    static QString orderWithCodeIn(const PXOrderRowsController *screen, const QString &code, bool aloneInSection)
    {
        for (const auto &big : screen->dataArray()) {
            if (aloneInSection && big->small_order_list.size() != 1)
                continue;
            for (const auto &small : big->small_order_list) {
                if (small->status_code() == code)
                    return small->order_id();
            }
        }
        return QString();
    }
    bool answerAlert(int buttonIndex)
    {
        if (!pxui::runUntil([] { return !UIAlertView::visibleAlerts().isEmpty(); }))
            return false;
        // An alert takes touches once it has faded in.
        pxui::settle();
        UIAlertView *alert = UIAlertView::visibleAlerts().last();
        return pxui::tap(alert->buttonAtIndex(buttonIndex));
    }
    // The results screen the list lays over itself, once it is there (null after 5 s).
    OrderSearchResultViewController *resultsShown()
    {
        OrderSearchResultViewController *results = nullptr;
        pxui::runUntil([&] {
            for (UIViewController *c : list->childViewControllers())
                results = results ? results : qobject_cast<OrderSearchResultViewController *>(c);
            return results != nullptr;
        });
        return results;
    }
    // The order_list requests that asked for page `page`.
    int pageRequests(int page) const
    {
        int n = 0;
        for (const MallRequest &r : server->requests())
            n += r.action == QLatin1String("order_list") && r.param(QStringLiteral("page")) == QString::number(page) ? 1 : 0;
        return n;
    }
    // The first sub-order id of each big order shown.
    static QStringList shownOrders(const PXOrderRowsController *screen)
    {
        QStringList ids;
        for (const auto &big : screen->dataArray())
            ids.append(big->small_order_list.first()->order_id());
        return ids;
    }
    // The search button tapped, the keyword typed into the search bar and Return pressed.
    bool searchByBar(const QString &keyword)
    {
        if (!pxui::tap(list->searchButton()))
            return false;
        pxui::settle();
        QLineEdit *edit = list->searchBar()->searchField()->lineEdit();
        if (!edit)
            return false;
        QTest::keyClicks(edit, keyword);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    }
    // The filter button tapped, this year's orders to review chosen in the panel and confirmed.
    bool filterByPanel()
    {
        if (!pxui::tap(list->filterButton()))
            return false;
        OrderFilterViewController *filter = list->orderFilterVC();
        if (!filter || !pxui::runUntil([&] { return PXSlideLayer::sharedLayer()->visibleSlideLayer() == filter; }))
            return false;
        pxui::settle();
        return pxui::tap(filter->timeFilterArray().at(2)) && pxui::tap(filter->statusFilterArray().at(6))
               && pxui::tap(filter->confirmButton());
    }
    void scrollToEnd()
    {
        UITableView *table = list->tableView();
        table->setContentOffset(QPointF(0, table->contentSize().height() - table->frame().height() + 60));
    }

    QPointer<OrderListViewController> list;
};

} // namespace

TEST_F(OrderListScreenTest, FirstLoadSendsOneRequestAndShowsThePage)
{
    openList();
    EXPECT_EQ(listRequests(), 1);
    EXPECT_EQ(sentParams(QStringLiteral("order_list")), QStringLiteral("&condition_status=0&page=1"));
    EXPECT_EQ(list->dataArray().size(), 10);
    EXPECT_EQ(list->totalCount(), 20u);
    EXPECT_EQ(list->currentPage(), 2u);
    EXPECT_FALSE(list->tableView()->isHidden());
    EXPECT_NE(pxui::findByText(list->view(), QStringLiteral("朗阅自营")), nullptr);
    pxui::saveSnapshot(window.get(), QStringLiteral("order_list"));
}

TEST_F(OrderListScreenTest, TabsAskTheirOrdersAndShowTheirEmptyText)
{
    openList();
    const struct {
        unsigned tab;
        QString params;
    } tabs[] = {{1, "&condition_time=2&condition_status=1&page_size=999&page=1"},
                {2, "&condition_time=2&condition_status=5&page=1"},
                {3, "&condition_time=2&condition_status=6&page=1"},
                {3, "&condition_time=2&condition_status=6&page=1"},   // the selected tab again reloads
                {0, "&condition_status=0&page=1"}};
    for (const auto &t : tabs) {
        const int before = listRequests();
        list->productOrderSegmentedControl()->setSelectedSegmentIndex(t.tab);
        ASSERT_TRUE(waitLoaded());
        EXPECT_EQ(listRequests(), before + 1);
        EXPECT_EQ(sentParams(QStringLiteral("order_list")), t.params);
        EXPECT_FALSE(list->dataArray().isEmpty());
    }
    // A kind without orders answers -601: the empty panel with the tab's wording, the top bar usable.
    server->armFault(MallFault::answer(QStringLiteral("order_list"), R"({"errorCode":-601,"errorMsg":"暂无订单"})", 1));
    list->productOrderSegmentedControl()->setSelectedSegmentIndex(2);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(list->emptyLabel()->text(), QStringLiteral("您还没有待收货订单记录"));
    EXPECT_EQ(list->emptyView()->superview(), list->view());
    EXPECT_FALSE(list->tableView()->isScrollEnabled());
    EXPECT_TRUE(list->dataArray().isEmpty());
    EXPECT_EQ(OrderListViewController::emptyText(QStringLiteral("全部")), QStringLiteral("您还没有订单记录"));
}

TEST_F(OrderListScreenTest, PagesToTheEndAndRefreshReplacesTheRows)
{
    openList();
    scrollToEnd();
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(listRequests(), 2);
    EXPECT_EQ(sentParams(QStringLiteral("order_list")), QStringLiteral("&condition_status=0&page=2"));
    EXPECT_EQ(list->dataArray().size(), 20);
    // All 20 shown: the end of the table asks nothing more.
    scrollToEnd();
    pxui::runFor(200);
    EXPECT_EQ(listRequests(), 2);

    list->refreshOrder();
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(sentParams(QStringLiteral("order_list")), QStringLiteral("&condition_status=0&page=1"));
    EXPECT_EQ(list->dataArray().size(), 10);
}

// With a mouse alone: the wheel over the list reads it down to its end, where a further notch
// pulls past the end and asks the next page once; at the last page the end asks nothing more.
// The search results page the same way.
TEST_F(OrderListScreenTest, TheWheelAloneReadsEveryPage)
{
    openList();
    const QPointF over = pxui::centerOf(list->tableView());
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return list->dataArray().size() == 20 && !list->isLoading(); }));
    EXPECT_EQ(listRequests(), 2);
    EXPECT_EQ(sentParams(QStringLiteral("order_list")), QStringLiteral("&condition_status=0&page=2"));
    pxui::wheelDownUntil(window.get(), over, [] { return false; }, 40);
    EXPECT_EQ(listRequests(), 2);

    list->clickSearch();
    list->searchBar()->setText(QStringLiteral("612"));   // every order id
    list->searchBarSearchButtonClicked(list->searchBar());
    OrderSearchResultViewController *results = resultsShown();
    ASSERT_TRUE(results);
    pxui::settle();
    ASSERT_LT(results->dataArray().size(), results->totalCount());
    const int asked = listRequests();
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), pxui::centerOf(results->tableView()), [&] {
        return unsigned(results->dataArray().size()) == results->totalCount() && !results->isLoading();
    }));
    // The screen came with the search's first page: its paging asks page 2 at once.
    EXPECT_EQ(listRequests(), asked + 1);
    EXPECT_TRUE(sentParams(QStringLiteral("order_list")).endsWith(QStringLiteral("&page=2")));
}

TEST_F(OrderListScreenTest, OnlyTheLatestTabAnswerArrives)
{
    openList();
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("order_list"), 1));
    list->productOrderSegmentedControl()->setSelectedSegmentIndex(1);
    ASSERT_TRUE(pxui::runUntil([&] { return listRequests() == 2; }));
    list->productOrderSegmentedControl()->setSelectedSegmentIndex(2);
    ASSERT_TRUE(waitLoaded());
    server->releaseHeldAnswers();
    pxui::runFor(300);
    // The rows are the "待收货" ones; the held "待付款" answer was dropped.
    for (const auto &big : list->dataArray()) {
        for (const auto &small : big->small_order_list)
            EXPECT_NE(small->status_title(), QStringLiteral("等待到款"));
    }
}

TEST_F(OrderListScreenTest, NoNetworkShowsARetryThatAsksPageOneAgain)
{
    openList();
    PXReachability::shared()->setForcedStatus(PXReachability::NotReachable);
    server->armFault(MallFault::of(MallFault::Kind::Drop, QStringLiteral("order_list"), -1));
    list->refreshOrder();
    ASSERT_TRUE(waitLoaded());
    PXLoadingView *overlay = PXLoadingView::overlayOf(list->tableView());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->loadingType(), 3);
    EXPECT_TRUE(list->dataArray().isEmpty());
    EXPECT_FALSE(PXLoadingView::overlayOf(list->view()));

    server->clearFaults();
    PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
    server->armFault(MallFault::of(MallFault::Kind::NonJson, QStringLiteral("order_list")));
    overlay->tapActionAtPoint(overlay->bounds().center());
    ASSERT_TRUE(waitLoaded());
    overlay = PXLoadingView::overlayOf(list->tableView());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->loadingType(), 4);   // any other failure: the server-busy face
    // The face lies over the list alone: a tap on a tab of the top bar asks for that tab, and
    // its answer takes the face away.
    EXPECT_FALSE(pxui::frameInWindow(overlay).intersects(pxui::frameInWindow(list->topView())));
    const int asked = listRequests();
    ASSERT_TRUE(pxui::tap(list->productOrderSegmentedControl()->arr_subItems().at(2)));
    ASSERT_TRUE(pxui::runUntil([&] { return listRequests() == asked + 1; }));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(list->productOrderSegmentedControl()->selectedSegmentIndex(), 2u);
    EXPECT_FALSE(PXLoadingView::overlayOf(list->tableView()));
    EXPECT_FALSE(list->dataArray().isEmpty());
    server->armFault(MallFault::of(MallFault::Kind::NonJson, QStringLiteral("order_list")));
    list->refreshOrder();
    ASSERT_TRUE(waitLoaded());
    overlay = PXLoadingView::overlayOf(list->tableView());
    ASSERT_NE(overlay, nullptr);
    overlay->tapActionAtPoint(overlay->bounds().center());
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(sentParams(QStringLiteral("order_list")), QStringLiteral("&condition_time=2&condition_status=5&page=1"));
    EXPECT_FALSE(list->dataArray().isEmpty());
    EXPECT_FALSE(PXLoadingView::overlayOf(list->tableView()));
}

TEST_F(OrderListScreenTest, CancelThenGiveAReason)
{
    openList();
    const QString orderId = QStringLiteral("61200037");   // the newest order, awaiting payment
    OrderActionCell *row = actionRowOf(orderId);
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->cancelOrderButton()->isHidden());
    ASSERT_TRUE(pxui::tap(row->cancelOrderButton()));
    ASSERT_TRUE(answerAlert(1));
    ASSERT_TRUE(pxui::runUntil([&] { return list->isShowingReasonForm(); }));
    EXPECT_EQ(sentParams(QStringLiteral("cancel_order")), QStringLiteral("&order_id=") + orderId);
    // While the form is coming or open, cancel does nothing.
    pxui::settle();
    ASSERT_TRUE(UIAlertView::visibleAlerts().isEmpty());
    list->clickCancelOrder(row->cancelOrderButton());
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());

    CancelReasonViewController *form = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        form = qobject_cast<CancelReasonViewController *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
        return form && form->reasonCount() == 5;
    }, 8000));
    EXPECT_EQ(form->orderID(), orderId);
    EXPECT_EQ(form->tableViewNumberOfRowsInSection(form->tableviewlist(), 0), 7);
    pxui::settle();
    pxui::saveSnapshot(window.get(), QStringLiteral("order_cancel_reason"));

    form->actionPress();   // nothing chosen: a toast, nothing sent
    EXPECT_EQ(toastText(form->view()), QStringLiteral("请赐予一个理由吧"));
    form->tableViewDidSelectRowAtIndexPath(form->tableviewlist(), NSIndexPath::indexPathForRow(2, 0));
    form->actionPress();
    ASSERT_TRUE(pxui::runUntil([&] { return orders()->cancelReasons().size() == 1; }));
    EXPECT_EQ(orders()->cancelReasons().first(), qMakePair(orderId, QStringLiteral("商品价格较贵")));
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(form->view()) == QStringLiteral("提交成功，非常感谢您的反馈"); }));
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 8000));
    ASSERT_TRUE(pxui::runUntil([&] { return !list->isShowingReasonForm(); }));
    // The list reloaded and shows the order as cancelled.
    ASSERT_TRUE(waitLoaded());
    ASSERT_NE(actionRowOf(orderId), nullptr);
    EXPECT_FALSE(actionRowOf(orderId)->deleteOrderButton()->isHidden());
}

TEST_F(OrderListScreenTest, ReasonFormTakesTypedTextAndCutsItAt200)
{
    orders()->setStatus(kShopper, QStringLiteral("61200037"), -100, QStringLiteral("取消"));
    auto *form = new CancelReasonViewController();
    form->setOrderID(QStringLiteral("61200037"));
    form->view()->setFrame(PXOrderRowsController::kSlidePanelFrame);
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(form, 3);
    ASSERT_TRUE(pxui::runUntil([&] { return form->reasonCount() == 5; }));
    ASSERT_TRUE(form->textFieldShouldBeginEditing(form->reasonField()));
    EXPECT_EQ(form->selectedReason(), 6);   // "其他"
    form->reasonField()->setText(QString(250, QLatin1Char('x')));
    NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(UITextFieldTextDidChangeNotification),
                                                                form->reasonField());
    EXPECT_EQ(form->reasonField()->text().size(), 200);
    form->reasonField()->setText(QStringLiteral("送礼&自用=都不合适"));
    form->actionPress();
    ASSERT_TRUE(pxui::runUntil([&] { return orders()->cancelReasons().size() == 1; }));
    EXPECT_EQ(orders()->cancelReasons().first().second, QStringLiteral("送礼&自用=都不合适"));
}

TEST_F(OrderListScreenTest, ConfirmReceiptThenReloads)
{
    openList();
    list->productOrderSegmentedControl()->setSelectedSegmentIndex(2);
    ASSERT_TRUE(waitLoaded());
    const QString shipped = orderWithCode(QStringLiteral("300"));
    OrderActionCell *row = actionRowOf(shipped);
    ASSERT_NE(row, nullptr);
    const int before = listRequests();
    ASSERT_TRUE(pxui::tap(row->confirmOrderButton()));
    ASSERT_TRUE(answerAlert(1));
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(list->view()) == QStringLiteral("确认收货成功"); }));
    ASSERT_TRUE(pxui::runUntil([&] { return listRequests() == before + 1; }, 5000));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(orders()->order(kShopper, shipped)->statusCode, 1000);
    EXPECT_TRUE(actionRowOf(shipped) == nullptr);   // no longer to receive
}

// Paged to page 2 by the wheel and read on down, the shopper deletes an order of that page: its
// section goes, nothing is asked, the other orders (both pages) stay as they were, the place in
// the list too, and the total stays as the last page gave it.
TEST_F(OrderListScreenTest, DeleteOnALaterPageRemovesOnlyThatSection)
{
    openList();
    UITableView *table = list->tableView();
    const QPointF over = pxui::centerOf(table);
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over,
                                     [&] { return list->dataArray().size() == 20 && !list->isLoading(); }));
    // Read on down to an order of page 2 shown with its delete button.
    int section = -1;
    OrderActionCell *row = nullptr;
    const auto deletableOfPageTwo = [&] {
        for (UITableViewCell *cell : table->visibleCells()) {
            auto *action = qobject_cast<OrderActionCell *>(cell);
            const auto path = action ? table->indexPathForCell(action) : std::nullopt;
            if (path && path->section >= 10 && !action->deleteOrderButton()->isHidden()
                && pxui::frameInWindow(table).contains(pxui::frameInWindow(action->deleteOrderButton()))) {
                section = path->section;
                row = action;
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, deletableOfPageTwo));
    pxui::settle();
    ASSERT_NE(row, nullptr);
    QStringList inSection;
    for (const auto &small : list->dataArray().at(section)->small_order_list)
        inSection.append(small->order_id());
    QStringList others;
    for (const auto &big : list->dataArray())
        others.append(big->small_order_list.first()->order_id());
    others.removeAt(section);
    const double offset = table->contentOffset().y();
    const int asked = listRequests();

    ASSERT_TRUE(pxui::tap(row->deleteOrderButton()));
    ASSERT_TRUE(answerAlert(1));
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(list->view()) == QStringLiteral("删除订单成功"); }));
    EXPECT_TRUE(inSection.contains(list->operatedOrderId()));
    EXPECT_EQ(sentParams(QStringLiteral("delete_order")),
              QStringLiteral("&order_id=%1&deleteStatus=1").arg(list->operatedOrderId()));
    pxui::settle();
    EXPECT_EQ(listRequests(), asked);
    QStringList shown;
    for (const auto &big : list->dataArray())
        shown.append(big->small_order_list.first()->order_id());
    EXPECT_EQ(shown, others);
    EXPECT_EQ(list->conversionArray().size(), 19);
    EXPECT_EQ(table->numberOfSections(), 19);
    EXPECT_EQ(list->totalCount(), 20u);
    EXPECT_EQ(list->currentPage(), 3u);
    // Where it was, or at the end of the shorter list.
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), std::min(offset, table->maximumContentOffset().y()));
    EXPECT_GT(table->contentOffset().y(), 0);
}

// A delete answered after the rows were replaced (the tab chosen again meanwhile, its new page 1
// without the deleted order) takes away no order that came to stand where the deleted one was.
TEST_F(OrderListScreenTest, DeleteAnsweredAfterAReloadTakesNoOtherOrder)
{
    openList();
    const QString done = orderWithCode(QStringLiteral("1000"), true);
    ASSERT_FALSE(done.isEmpty());
    OrderActionCell *row = actionRowOf(done);
    ASSERT_NE(row, nullptr);
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("delete_order"), 1));
    ASSERT_TRUE(pxui::tap(row->deleteOrderButton()));
    ASSERT_TRUE(answerAlert(1));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("delete_order")) == 1; }));
    ASSERT_TRUE(pxui::tap(list->productOrderSegmentedControl()->arr_subItems().at(0)));
    ASSERT_TRUE(pxui::runUntil([&] { return listRequests() == 2; }));
    ASSERT_TRUE(waitLoaded());
    const auto ids = [&] {
        QStringList out;
        for (const auto &big : list->dataArray())
            out.append(big->small_order_list.first()->order_id());
        return out;
    };
    const QStringList reloaded = ids();
    ASSERT_FALSE(reloaded.contains(done));
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(list->view()) == QStringLiteral("删除订单成功"); }));
    EXPECT_EQ(ids(), reloaded);
    EXPECT_EQ(list->tableView()->numberOfSections(), int(reloaded.size()));
}

// "删除订单成功" shows its 1.5 s, and the delete asks for no page.
TEST_F(OrderListScreenTest, DeleteSuccessToastShowsItsTimeAndNothingIsAsked)
{
    openList();
    const QString done = orderWithCode(QStringLiteral("1000"), true);
    ASSERT_FALSE(done.isEmpty());
    OrderActionCell *row = actionRowOf(done);
    ASSERT_NE(row, nullptr);
    const int before = listRequests();
    ASSERT_TRUE(pxui::tap(row->deleteOrderButton()));
    const double asked = PXMonotonicSeconds();   // the toast can only show after this
    ASSERT_TRUE(answerAlert(1));
    MBProgressHUD *toast = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        toast = MBProgressHUD::HUDForView(list->view());
        return toast && toast->labelText() == QStringLiteral("删除订单成功");
    }));
    auto hiddenAt = std::make_shared<double>(0);   // the toast may outlive a failed check
    toast->setCompletionBlock([hiddenAt] { *hiddenAt = PXMonotonicSeconds(); });
    ASSERT_TRUE(pxui::runUntil([&] { return *hiddenAt > 0; }, 8000));
    EXPECT_GE(*hiddenAt - asked, 1.5);
    EXPECT_EQ(listRequests(), before);
    EXPECT_EQ(list->dataArray().size(), 9);
}

// Read down by the wheel (12 notches, or to the end), the list meets a failing answer: a later
// page, a tab tapped, the page-1 reload after a confirmed receipt. The rows go with the table's
// reload, which asks for none of them again; the list stands at its top under the server-busy
// face, which the wheel does not move, and whose retry brings page 1.
TEST_F(OrderListScreenTest, AFailingAnswerAfterTheWheelEmptiesTheListWhole)
{
    const QByteArray busy = R"({"errorCode":500,"errorMsg":"忙"})";
    const auto failOnce = [&] { server->armFault(MallFault::answer(QStringLiteral("order_list"), busy, 1)); };
    const auto over = [&] { return pxui::centerOf(list->tableView()); };
    const auto wheel = [&](int notches) { pxui::wheelDownUntil(window.get(), over(), [] { return false; }, notches); };
    const struct {
        const char *name;
        unsigned tab;
        std::function<void()> fail;
    } cases[] = {
        {"a later page", 0, [&] {
             failOnce();
             const int asked = listRequests();
             ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over(), [&] { return listRequests() == asked + 1; }));
         }},
        {"a tab tapped", 0, [&] {
             wheel(12);
             ASSERT_TRUE(waitLoaded());
             failOnce();
             ASSERT_TRUE(pxui::tap(list->productOrderSegmentedControl()->arr_subItems().at(1)));
         }},
        {"the reload after a confirmed receipt", 2, [&] {
             wheel(40);
             pxui::settle();
             UITableView *table = list->tableView();
             UIButton *confirm = nullptr;
             for (UITableViewCell *cell : table->visibleCells()) {
                 auto *action = qobject_cast<OrderActionCell *>(cell);
                 if (action && !action->confirmOrderButton()->isHidden()
                     && pxui::frameInWindow(table).contains(pxui::frameInWindow(action->confirmOrderButton())))
                     confirm = action->confirmOrderButton();
             }
             ASSERT_NE(confirm, nullptr);
             failOnce();
             ASSERT_TRUE(pxui::tap(confirm));
             ASSERT_TRUE(answerAlert(1));
             ASSERT_TRUE(
                 pxui::runUntil([&] { return toastText(list->view()) == QStringLiteral("确认收货成功"); }));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        closeScreens();
        delete list.data();
        openList();
        if (c.tab != 0) {
            list->productOrderSegmentedControl()->setSelectedSegmentIndex(c.tab);
            ASSERT_TRUE(waitLoaded());
        }
        ASSERT_TRUE(list->tableView()->contentSize().height() > list->tableView()->frame().height());
        const int asked = listRequests();
        c.fail();
        ASSERT_TRUE(pxui::runUntil([&] { return listRequests() > asked && !list->isLoading(); }, 8000));
        ASSERT_TRUE(pxui::settle());
        UITableView *table = list->tableView();
        EXPECT_TRUE(list->dataArray().isEmpty());
        EXPECT_TRUE(list->conversionArray().isEmpty());
        EXPECT_EQ(table->numberOfSections(), 0);
        EXPECT_TRUE(table->visibleCells().isEmpty());
        EXPECT_EQ(table->contentOffset(), QPointF(0, 0));
        PXLoadingView *face = PXLoadingView::overlayOf(table);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->loadingType(), 4);
        EXPECT_TRUE(pxui::frameInWindow(table).contains(pxui::frameInWindow(face).center()));
        wheel(3);
        pxui::settle();
        EXPECT_EQ(table->contentOffset(), QPointF(0, 0));
        ASSERT_TRUE(pxui::tap(face));
        ASSERT_TRUE(pxui::runUntil([&] { return !list->dataArray().isEmpty() && !list->isLoading(); }, 8000));
        EXPECT_TRUE(sentParams(QStringLiteral("order_list")).endsWith(QStringLiteral("&page=1")));
    }
}

// Page 2 is held by the mall, asked by the wheel at the end of the list, while the shopper
// searches or filters and that answer comes, or fails, first. Further notches at the end ask no
// page 2 again; once let go, page 2 is added once: the mall's 20 orders, each once.
TEST_F(OrderListScreenTest, ASearchAnsweredWhileAPageIsOutAsksThatPageNoSecondTime)
{
    const struct {
        const char *name;
        bool filter;
        bool fails;
    } cases[] = {{"a search answered", false, false},
                 {"a search failing", false, true},
                 {"a filter answered", true, false},
                 {"a filter failing", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        closeScreens();
        delete list.data();
        server->clearRequests();
        openList();
        const QPointF over = pxui::centerOf(list->tableView());
        server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("order_list"), 1));
        ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return pageRequests(2) == 1; }));
        if (c.fails)
            server->armFault(MallFault::answer(QStringLiteral("order_list"), R"({"errorCode":500,"errorMsg":"忙"})", 1));
        const int before = listRequests();
        ASSERT_TRUE(c.filter ? filterByPanel() : searchByBar(QStringLiteral("612")));
        ASSERT_TRUE(pxui::runUntil([&] { return listRequests() == before + 1; }));
        if (c.fails) {
            ASSERT_TRUE(pxui::runUntil([&] { return toastText(list->view()) == QStringLiteral("忙"); }));
            // The shopper leaves the search bar, or the filter panel, that stayed open.
            if (c.filter)
                closeScreens();
            else
                ASSERT_TRUE(pxui::tap(list->searchBackButton()));
        } else {
            OrderSearchResultViewController *results = resultsShown();
            ASSERT_TRUE(results);
            pxui::settle();
            ASSERT_TRUE(pxui::tap(results->closeButton()));
        }
        pxui::settle();
        pxui::wheelDownUntil(window.get(), over, [] { return false; }, 12);
        EXPECT_EQ(pageRequests(2), 1);
        server->releaseHeldAnswers();
        ASSERT_TRUE(pxui::runUntil([&] { return list->dataArray().size() >= 20 && !list->isLoading(); }, 8000));
        pxui::runFor(300);
        const QStringList shown = shownOrders(list);
        EXPECT_EQ(shown.size(), 20);
        EXPECT_EQ(QSet<QString>(shown.cbegin(), shown.cend()).size(), shown.size());
        EXPECT_EQ(list->tableView()->numberOfSections(), int(shown.size()));
    }
}

// The search results read down by the wheel to their page 2, which the mall holds; an order
// deleted meanwhile reloads the first page. The held page 2 never follows it: every order
// shows once, the deleted one not at all.
TEST_F(OrderListScreenTest, ResultsReloadedAfterADeleteTakeNoPageAskedBefore)
{
    openList();
    ASSERT_TRUE(searchByBar(QStringLiteral("612")));   // every order id
    OrderSearchResultViewController *results = resultsShown();
    ASSERT_TRUE(results);
    pxui::settle();
    UITableView *table = results->tableView();
    const QPointF over = pxui::centerOf(table);
    // The screen came with page 1: its first paging asks page 2.
    const int firstPages = pageRequests(1);
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("order_list"), 1));
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return pageRequests(2) == 1; }));
    const QString deleted = orderWithCodeIn(results, QStringLiteral("1000"), true);
    ASSERT_FALSE(deleted.isEmpty());
    OrderActionCell *row = actionRowIn(results, deleted);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(pxui::tap(row->deleteOrderButton()));
    ASSERT_TRUE(answerAlert(1));
    ASSERT_TRUE(pxui::runUntil([&] { return pageRequests(1) == firstPages + 1 && !results->isLoading(); }, 8000));
    server->releaseHeldAnswers();
    pxui::runFor(300);
    pxui::settle();
    QStringList shown;
    for (const auto &big : results->dataArray()) {
        for (const auto &small : big->small_order_list)
            shown.append(small->order_id());
    }
    EXPECT_FALSE(shown.contains(deleted));
    EXPECT_EQ(QSet<QString>(shown.cbegin(), shown.cend()).size(), shown.size());
    EXPECT_EQ(results->dataArray().size(), 10);
    EXPECT_EQ(table->numberOfSections(), 10);
}

// Entries of the answer that are no orders (a text, a number, null) make no section, sub-order
// or product row: the list shows the one order the answer holds, as it is.
TEST_F(OrderListScreenTest, EntriesThatAreNoOrdersMakeNoRows)
{
    server->armFault(MallFault::reshaped(
        QStringLiteral("order_list"), QStringLiteral("big_order_list"),
        R"(["x",7,{"shop_id":"0","shop_name":"自营","small_order_list":[null,{"order_id":"61200099","status_code":"1000",)"
        R"("status_title":"已完成","order_price":"39.00","product_list":["y",{"product_id":"1001","product_name":"茶具"}]}]}])"));
    openList();
    ASSERT_EQ(list->dataArray().size(), 1);
    EXPECT_EQ(list->conversionArray().size(), 1);
    EXPECT_EQ(list->tableView()->numberOfSections(), 1);
    const auto &big = list->dataArray().first();
    EXPECT_EQ(big->shop_name(), QStringLiteral("自营"));
    ASSERT_EQ(big->small_order_list.size(), 1);
    EXPECT_EQ(big->small_order_list.first()->order_id(), QStringLiteral("61200099"));
    ASSERT_EQ(big->small_order_list.first()->product_list.size(), 1);
    EXPECT_EQ(big->small_order_list.first()->product_list.first()->product_name(), QStringLiteral("茶具"));
}

// The search results came with page 1; the wheel at their end asks page 2, then page 3. While a
// page is out the rows stay in sight where the shopper left them; each answer is added under
// them: the rows of page 1, then those of page 2, then of page 3.
TEST_F(OrderListScreenTest, SearchResultsPageOnFromThePageTheyCameWith)
{
    // The search looks at the last 365 days, where 17 samples lie: eight more orders, older
    // than those, make 25, three pages.
    const MallBigOrder sample = orders()->bigOrders(kShopper).first();
    for (int i = 0; i < 8; ++i) {
        MallBigOrder extra = sample;
        extra.createdAt = kNow - (330 + i) * 24 * 3600;
        extra.orders = {sample.orders.first()};
        extra.orders.first().orderId = QStringLiteral("6129900%1").arg(i);
        orders()->add(kShopper, extra);
    }
    openList();
    ASSERT_TRUE(searchByBar(QStringLiteral("612")));   // every order id
    OrderSearchResultViewController *results = resultsShown();
    ASSERT_TRUE(results);
    pxui::settle();
    ASSERT_EQ(results->totalCount(), 25u);
    const QStringList pageOne = shownOrders(results);
    ASSERT_EQ(pageOne.size(), 10);
    UITableView *table = results->tableView();
    const QPointF over = pxui::centerOf(table);
    const int firstPages = pageRequests(1);
    for (const int page : {2, 3}) {
        SCOPED_TRACE(page);
        const QStringList before = shownOrders(results);
        server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("order_list"), 1));
        ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return pageRequests(page) == 1; }));
        // Waiting: the rows stay, and stay in sight.
        pxui::settle();
        const double offset = table->contentOffset().y();
        EXPECT_GT(offset, 0);
        EXPECT_EQ(shownOrders(results), before);
        EXPECT_EQ(table->numberOfSections(), int(before.size()));
        EXPECT_FALSE(table->visibleCells().isEmpty());
        server->releaseHeldAnswers();
        ASSERT_TRUE(pxui::runUntil([&] { return !results->isLoading(); }, 8000));
        pxui::settle();
        const QStringList shown = shownOrders(results);
        EXPECT_EQ(shown.mid(0, before.size()), before);
        EXPECT_EQ(shown.size(), std::min(25, page * 10));
        EXPECT_EQ(table->contentOffset().y(), offset);
        server->clearFaults();
    }
    // The pages the results asked for, in turn: 2, then 3; page 1 never again.
    QStringList asked;
    for (const MallRequest &r : server->requests())
        if (r.action == QLatin1String("order_list") && r.param(QStringLiteral("keyword")) == QLatin1String("612")
            && !r.param(QStringLiteral("page")).isEmpty())
            asked.append(r.param(QStringLiteral("page")));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(pageRequests(1), firstPages);
    const QStringList shown = shownOrders(results);
    EXPECT_EQ(shown.mid(0, 10), pageOne);
    EXPECT_EQ(QSet<QString>(shown.cbegin(), shown.cend()).size(), 25);
    EXPECT_EQ(shown.last(), QStringLiteral("61299007"));
}

TEST_F(OrderListScreenTest, SearchOpensResultsThatPageOnTheirOwn)
{
    openList();
    list->clickSearch();
    list->searchBar()->setText(QStringLiteral("茶具"));
    list->searchBarSearchButtonClicked(list->searchBar());
    OrderSearchResultViewController *results = resultsShown();
    ASSERT_TRUE(results);
    EXPECT_EQ(sentParams(QStringLiteral("order_list")),
              QStringLiteral("&keyword=%E8%8C%B6%E5%85%B7&condition_time=2&condition_status=0"));
    pxui::settle();
    EXPECT_EQ(results->titleLabel()->text(), QStringLiteral("搜索结果"));
    EXPECT_TRUE(results->filterCondition()->isHidden());
    EXPECT_FALSE(results->dataArray().isEmpty());
    EXPECT_EQ(results->view()->frame(), QRectF(0, 0, 768, 748));
    pxui::saveSnapshot(window.get(), QStringLiteral("order_search_results"));
    results->clickClose();
    pxui::settle();
    EXPECT_EQ(list->childViewControllers().size(), 0);
    // The list still pages after the results have gone.
    scrollToEnd();
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(list->dataArray().size(), 20);

    // A search without matches opens the results with their empty text.
    list->searchBar()->setText(QStringLiteral("没有这个"));
    list->searchBarSearchButtonClicked(list->searchBar());
    results = resultsShown();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->emptyLabel()->text(), QStringLiteral("没有搜到订单记录"));
}

// The search bar the 搜索 button opens speaks the system's language: its cancel button reads
// "取消" in full, the search field's right-click menu is Qt's Chinese one, and the cancel button
// closes the bar again.
TEST_F(OrderListScreenTest, SearchBarTextsAreChinese)
{
    openList();
    ASSERT_TRUE(pxui::tap(list->searchButton()));
    pxui::settle();
    UISearchBar *bar = list->searchBar();
    ASSERT_EQ(bar->alpha(), 1);
    UIButton *cancel = bar->cancelButton();
    ASSERT_FALSE(cancel->isHidden());
    EXPECT_EQ(pxui::findByText(bar, QStringLiteral("取消")), cancel);
    EXPECT_LE(cancel->titleLabel()->sizeThatFits(QSizeF()).width(), cancel->titleLabel()->bounds().width());
    EXPECT_TRUE(pxui::clippedText(bar, window->bounds()).isEmpty()) << pxui::clippedText(bar, window->bounds()).join(
        QStringLiteral("; ")).toStdString();

    const QStringList menu = pxui::contextMenuAt(window.get(), pxui::centerOf(bar->searchField()));
    EXPECT_TRUE(pxui::editingMenuFaults(menu).isEmpty()) << menu.join(QLatin1Char('|')).toStdString();
    pxui::saveSnapshot(window.get(), QStringLiteral("order_search_bar"));

    ASSERT_TRUE(pxui::tap(cancel));
    pxui::settle();
    EXPECT_EQ(bar->alpha(), 0);
}

TEST_F(OrderListScreenTest, FilterPanelSendsItsChoiceAndTheResultsShowIt)
{
    openList();
    list->clickFilter();
    OrderFilterViewController *filter = list->orderFilterVC();
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(pxui::runUntil([&] { return PXSlideLayer::sharedLayer()->visibleSlideLayer() == filter; }));
    pxui::settle();
    ASSERT_TRUE(pxui::tap(filter->timeFilterArray().at(2)));   // this year
    ASSERT_TRUE(pxui::tap(filter->statusFilterArray().at(6)));  // to review
    pxui::saveSnapshot(window.get(), QStringLiteral("order_filter_panel"));
    ASSERT_TRUE(pxui::tap(filter->confirmButton()));
    OrderSearchResultViewController *results = resultsShown();
    ASSERT_TRUE(results);
    EXPECT_EQ(sentParams(QStringLiteral("order_list")), QStringLiteral("&condition_time=3&condition_status=6"));
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
    pxui::settle();
    const QString year = QString::number(QDateTime::fromSecsSinceEpoch(kNow).date().year());
    EXPECT_EQ(results->titleLabel()->text(), QStringLiteral("筛选结果"));
    EXPECT_EQ(results->filterCondition()->text(), QStringLiteral("筛选条件：%1年 待评价").arg(year));
    for (const auto &big : results->dataArray()) {
        for (const auto &small : big->small_order_list)
            EXPECT_EQ(small->status_code(), QStringLiteral("1000"));
    }
    // The panel (and its choice) is kept for the next opening.
    ASSERT_EQ(list->orderFilterVC(), filter);
    EXPECT_EQ(filter->getCurrentStatusButtonTitle(), QStringLiteral("待评价"));
    results->clickClose();
    list->clickFilter();
    ASSERT_TRUE(pxui::runUntil([&] { return PXSlideLayer::sharedLayer()->visibleSlideLayer() == filter; }));
    EXPECT_TRUE(filter->timeFilterArray().at(2)->isSelected());
}

// The back-to-top button covers no button of a row, also with the last order scrolled up; a
// tapped product row lets go of its highlight when the detail opens over the list.
TEST_F(OrderListScreenTest, BackToTopClearsTheRowsAndATappedRowLetsGo)
{
    openList();
    UITableView *table = list->tableView();
    const QRectF top = list->backToTopButton()->convertRectToView(list->backToTopButton()->bounds(), nullptr);
    const auto covered = [&] {
        QStringList out;
        for (UIButton *b : pxui::findAll<UIButton>(table)) {
            bool shown = !b->isHidden();
            for (UIView *v = b->superview(); shown && v && v != table; v = v->superview())
                shown = !v->isHidden();
            if (shown && !b->currentTitle().isEmpty() && b->convertRectToView(b->bounds(), nullptr).intersects(top))
                out.append(b->currentTitle());
        }
        return out;
    };
    for (double y : {0.0, 300.0, table->contentSize().height() - table->frame().height()}) {
        table->setContentOffset(QPointF(0, y), false);
        pxui::settle();
        EXPECT_EQ(covered(), QStringList()) << "offset " << y;
    }
    pxui::saveSnapshot(window.get(), QStringLiteral("order_list_end"));

    table->setContentOffset(QPointF(0, 0), false);
    pxui::settle();
    const NSIndexPath product = NSIndexPath::indexPathForRow(1, 0);
    table->selectRowAtIndexPath(product, false, UITableViewScrollPosition::None);
    list->tableViewDidSelectRowAtIndexPath(table, product);
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
}

TEST_F(OrderListScreenTest, DetailBroadcastReloadsTheSelectedTab)
{
    openList();
    list->productOrderSegmentedControl()->setSelectedSegmentIndex(3);
    ASSERT_TRUE(waitLoaded());
    const int before = listRequests();
    NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("changeOrderStatusFromDetail"), nullptr);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(listRequests(), before + 1);
    EXPECT_EQ(sentParams(QStringLiteral("order_list")), QStringLiteral("&condition_time=2&condition_status=6&page=1"));
}

TEST_F(OrderListScreenTest, PersonalCentreShowsTheListForASignedInShopper)
{
    auto *centre = place(new MyPeloraViewController(), QRectF(0, 0, 950, 748));
    // The orders come with the header answer.
    ASSERT_TRUE(pxui::runUntil([&] { return centre->childScreen() != nullptr; }, 8000));
    auto *shown = qobject_cast<OrderListViewController *>(centre->childScreen());
    ASSERT_NE(shown, nullptr);
    list = shown;
    EXPECT_EQ(shown->view()->frame(), MyPeloraViewController::kChildFrame);
    ASSERT_TRUE(waitLoaded());
    // The list lies below the menu.
    const auto views = centre->view()->subviews();
    EXPECT_LT(views.indexOf(shown->view()), views.indexOf(centre->menuTable()));
    centre->tableViewDidSelectRowAtIndexPath(centre->menuTable(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_NE(centre->childScreen(), shown);
    list = qobject_cast<OrderListViewController *>(centre->childScreen());
    ASSERT_TRUE(waitLoaded());
    pxui::saveSnapshot(window.get(), QStringLiteral("order_personal_centre"));
    list = nullptr;
    delete centre;
}
