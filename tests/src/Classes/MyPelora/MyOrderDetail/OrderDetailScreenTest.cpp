// The order detail against the local mall server, shown as the order list shows it (a slide-in
// panel): a detail per status, cancel then the reason form, confirm receipt closing the panel,
// buying again, the logistics screen, the invoice and consignee changes, and failing answers.

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/MyOrderDetail/MyOrderDetailViewController.h"
#include "Classes/MyPelora/MyOrderDetail/ShopProductView.h"
#include "src/Classes/MyPelora/OrderLinkRecorder.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Classes/MyPelora/MyOrderExpress/DetailExpressViewController.h"
#include "Classes/MyPelora/MyOrderExpress/ExprOrderListView.h"
#include "Classes/MyPelora/MyOrderInvoice/AddInvoicetitleViewCtrler.h"
#include "Classes/MyPelora/MyOrderInvoice/InvoiceViewController.h"
#include "Classes/MyPelora/MyOrderInvoice/ReceAddressViewController.h"
#include "Classes/MyPelora/MyOrderDetail/PXOrderRouteView.h"
#include "Classes/MyPelora/MyOrderList/CancelReasonViewController.h"
#include "MallCheckoutActions.h"
#include "MallOrderDetailActions.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/OldService/PXExpressService/PXExpressOrder.h"
#include "PXEngine/OldService/PXOrderService/OrderDetailInfo.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "support/PXDrawnAmounts.h"
#include "src/PXDevLib/LoadingAnimationSupport.h"
#include "support/PXUITestHarness.h"

#include <QSet>

namespace {

using Action = MyOrderDetailViewController::Action;

// Runs against the local mall server of OrderScreenTest. It also counts each
// "changeOrderStatusFromDetail" notification, which the detail sends after a status change.
class OrderDetailScreenTest : public OrderScreenTest
{
protected:
    void SetUp() override
    {
        OrderScreenTest::SetUp();
        NSNotificationCenter::defaultCenter()->addObserver(&listener, QStringLiteral("changeOrderStatusFromDetail"),
                                                           [this](const NSNotification &) { ++statusBroadcasts; });
    }
    void TearDown() override
    {
        // The observer's lambda captures this, so it is removed before the fixture and its
        // listener go away.
        NSNotificationCenter::defaultCenter()->removeObserver(&listener);
        OrderScreenTest::TearDown();
    }

    // Opens the detail of an order as the order list does and waits for its answer.
    MyOrderDetailViewController *openDetail(const QString &orderId)
    {
        // The baseline lets the check below demand exactly one get_order request for opening the
        // panel.
        const int before = server->requestCount(QStringLiteral("get_order"));
        detail = new MyOrderDetailViewController();
        // The order id is set before the panel appears, because the answer is checked against it.
        detail->setStrOrderId(orderId);
        detail->view()->setFrame(QRectF(0, 0, 512, 748));
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(detail, 3);
        // Waits until both the order and its action bar exist. detail is a QPointer and becomes
        // null if the panel deletes the controller, so the check fails instead of crashing.
        EXPECT_TRUE(pxui::runUntil([&] { return detail && detail->orderDetail() && detail->actionBar(); }, 8000));
        EXPECT_EQ(server->requestCount(QStringLiteral("get_order")), before + 1);
        pxui::settle(3000);
        return detail;
    }
    // Lists shown buttons in this fixed order, not by slot. A shipped order lists Confirm before
    // Logistics, although Logistics sits in slot 2 and Confirm in slot 3.
    QList<Action> shownActions() const
    {
        QList<Action> shown;
        for (Action a : {Action::Pay, Action::Cancel, Action::Confirm, Action::Logistics, Action::BuyAgain}) {
            if (!detail->actionButton(a)->isHidden())
                shown.append(a);
        }
        return shown;
    }
    // Polls the top of the detail's navigation stack until it is a T, for up to 5 seconds. It
    // returns null when nothing comes, so callers must assert on the result.
    template <typename T>
    T *waitTop()
    {
        T *found = nullptr;
        pxui::runUntil([&] {
            UINavigationController *nav = detail ? detail->navigationController() : nullptr;
            found = nav ? qobject_cast<T *>(nav->topViewController()) : nullptr;
            return found != nullptr;
        }, 5000);
        pxui::settle(3000);
        return found;
    }
    // True once the server has seen at least count requests for the action within 8 seconds and
    // the UI then settles.
    bool waitFor(const QString &action, int count)
    {
        return pxui::runUntil([&] { return server->requestCount(action) >= count; }, 8000) && pxui::settle(3000);
    }

    QPointer<MyOrderDetailViewController> detail;
    int statusBroadcasts = 0;
    QObject listener;
};

} // namespace

// Each case is an order the local server holds in one status. It checks the label, the buttons,
// the product count, the gift and shop sections and the invoice text. Only cases with a name save
// a snapshot.
TEST_F(OrderDetailScreenTest, EachStatusShowsItsSectionsAndButtons)
{
    const struct {
        const char *orderId;
        const char *status;
        QList<Action> buttons;
        int products;
        bool gifts;
        bool shop;
        const char *invoice;
        const char *snapshot;
    } cases[] = {
        {"61200037", "等待到款", {Action::Pay, Action::Cancel}, 2, true, false, "不开发票", "order_detail_to_pay"},
        {"61200296", "已发货", {Action::Confirm, Action::Logistics}, 2, false, true, "青瓷坊贸易有限公司", "order_detail_shipped"},
        {"61200407", "交易成功", {Action::Logistics, Action::BuyAgain}, 2, false, false, "个人", "order_detail_done"},
        {"61200518", "取消", {Action::BuyAgain}, 1, false, false, "不开发票", nullptr},
    };
    for (const auto &c : cases) {
        openDetail(QString::fromLatin1(c.orderId));
        ASSERT_TRUE(detail && detail->orderDetail()) << c.orderId;
        EXPECT_EQ(detail->statusLabel()->text(), QString::fromUtf8(c.status)) << c.orderId;
        EXPECT_EQ(shownActions(), c.buttons) << c.orderId;
        EXPECT_EQ(detail->orderDetail()->products->size(), c.products) << c.orderId;
        QStringList sections;
        for (const auto &s : detail->sectionStarts())
            sections.append(s.first);
        EXPECT_EQ(sections.contains(QStringLiteral("gifts")), c.gifts) << c.orderId;
        EXPECT_EQ(sections.contains(QStringLiteral("shop")), c.shop) << c.orderId;
        EXPECT_EQ(detail->labeInvoiceTitle()->text(), QString::fromUtf8(c.invoice)) << c.orderId;
        // The content ends 80 below the "end" section start, so an end at 670 gives a content 750
        // high.
        EXPECT_EQ(detail->bgscrollview()->contentSize().height(), detail->sectionStarts().last().second + 80);
        if (c.snapshot)
            pxui::saveSnapshot(window.get(), QString::fromLatin1(c.snapshot));
        // The panel is closed and its closing awaited before the next case, so openDetail starts
        // from a closed layer.
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
    }
    server->clearFaults();
}

TEST_F(OrderDetailScreenTest, PayLinkCarriesTheOrderAndItsAmount)
{
    openDetail(QStringLiteral("61200037"));
    const QString payable = detail->orderDetail()->payable();
    EXPECT_FALSE(payable.isEmpty());
    EXPECT_EQ(detail->payLink(), QStringLiteral("paycenter://61200037,") + payable);
    EXPECT_TRUE(detail->sheet()->hasText(QStringLiteral("您需支付 ")));
}

TEST_F(OrderDetailScreenTest, TappingAProductRowOpensThatProduct)
{
    openDetail(QStringLiteral("61200296"));
    const QList<ShopProductView *> rows = detail->productRows();
    ASSERT_EQ(rows.size(), 2);
    const QString second = detail->orderDetail()->products->at(1)->product_id();
    // The two products must differ, or opening the second one would prove nothing about which row
    // was tapped.
    ASSERT_NE(second, detail->orderDetail()->products->at(0)->product_id());
    ASSERT_TRUE(pxui::tap(rows.at(1)));
    // Until the page has its answer: a request on its way would be cut off as the program ends.
    EXPECT_TRUE(pxui::runUntil([&] {
        auto *product = qobject_cast<ProductViewCtrlor *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
        return product && product->productID() == second && product->detailView();
    }, 8000));
}

// The receiver's box, the shop row and the product rows share one tap target: what lies under
// the finger decides.
TEST_F(OrderDetailScreenTest, TappingTheShopRowOpensTheShopAndAProductRowItsProduct)
{
    openDetail(QStringLiteral("61200296"));   // a shop's order of two products
    QMap<QString, double> starts;
    for (const auto &s : detail->sectionStarts())
        starts.insert(s.first, s.second);
    ASSERT_TRUE(starts.contains(QStringLiteral("shop")));
    const double receiver = starts.value(QStringLiteral("receiver"));
    const double shop = starts.value(QStringLiteral("shop"));
    const double products = starts.value(QStringLiteral("products"));
    // Tap heights come from the laid-out section starts. Just above the shop row, the last point
    // of the shop row, the line under it and a point inside the second product row (one
    // kProductAdvance down) probe each boundary.
    const struct {
        const char *what;
        double y;   // content y of the tap
        QStringList expected;
        bool receiverTapped;
    } cases[] = {
        {"receiver's box", receiver + 30, {}, true},
        {"under the receiver's box", shop - 5, {}, false},
        {"shop row, left", shop + 5, {"push ShowShopTypeViewController"}, false},
        {"shop row, bottom", shop + MyOrderDetailViewController::kShopAdvance - 1, {"push ShowShopTypeViewController"}, false},
        {"line under the shop row", products - 1, {}, false},
        {"second product row", products + MyOrderDetailViewController::kProductAdvance + 30, {"open panel ProductViewCtrlor"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // isupdata is reset before every tap, so it shows whether this tap hit the receiver's box.
        detail->setIsupdata(false);
        OrderPanelLinkRecorder recorder;
        // The no-op deleter lets the router hold the stack recorder without freeing it. The
        // previous presenter comes back right after the tap, before the recorder goes out of
        // scope.
        auto shared = std::shared_ptr<OrderPanelLinkRecorder>(&recorder, [](OrderPanelLinkRecorder *) {});
        const auto previous = PXLinkRouter::setPresenter(shared);
        pxui::tapAt(detail->view()->window(), detail->bgscrollview()->convertToWindow(QPointF(40, c.y)));
        PXLinkRouter::setPresenter(previous);
        EXPECT_EQ(recorder.calls, c.expected);
        EXPECT_EQ(detail->isupdata(), c.receiverTapped);
    }
}

// Product row prices read whole on one line, from everyday amounts to seven-digit ones; only an
// amount too long for the row ends in an ellipsis. Price and quantity stay inside the row and
// clear of the name and of each other, on rows with a picture and on rows the detail draws on
// its own sheet alike.
TEST_F(OrderDetailScreenTest, ProductRowAmountsReadWholeInsideTheirRow)
{
    // Six prices from two to twenty digits with their quantities. All but the last must read
    // whole, and the last, too long for the row, must end in an ellipsis.
    const struct {
        const char *price;
        const char *quantity;
        PXDrawnReading reading;
    } cases[] = {
        {"59.00", "1", PXDrawnReading::Whole},          {"1299.99", "2", PXDrawnReading::Whole},
        {"12999.00", "4", PXDrawnReading::Whole},       {"129999.99", "12", PXDrawnReading::Whole},
        {"1299999.00", "3", PXDrawnReading::Whole},     {"92233720368547758.07", "100000", PXDrawnReading::Elided},
    };
    const qsizetype count = std::size(cases);
    QStringList products;
    for (qsizetype i = 0; i < count; ++i) {
        // Every other row without a picture: the detail draws that row on its own sheet.
        const QString picture = i % 2 ? QString() : QStringLiteral(R"("img_url":"%1/images/p1001_160.jpg",)").arg(server->baseUrl());
        products.append(QStringLiteral(R"({"product_id":"%1","product_name":"商品 %1",%2"bargin_price":"%3","Quantity":"%4"})")
                            .arg(1001 + i).arg(picture, QString::fromLatin1(cases[i].price), QString::fromLatin1(cases[i].quantity)));
    }
    // The next get_order answer gets its "products" field replaced by these six rows. Everything
    // else comes from the stored order.
    server->armFault(MallFault::reshaped(QStringLiteral("get_order"), QStringLiteral("products"),
                                         (QLatin1Char('[') + products.join(QLatin1Char(',')) + QLatin1Char(']')).toUtf8()));
    openDetail(QStringLiteral("61200296"));
    ASSERT_TRUE(detail && detail->orderDetail());
    // Rows are filled as they come near the visible part: scroll down to the end.
    UIScrollView *scroll = detail->bgscrollview();
    // The scroll goes down 200 at a time, clamped to the maximum offset, settling between steps so
    // each row is filled.
    for (double y = 0; y < scroll->maximumContentOffset().y() + 200; y += 200) {
        scroll->setContentOffset(QPointF(0, std::min(y, scroll->maximumContentOffset().y())));
        pxui::settle();
    }
    ASSERT_EQ(detail->productTexts().size(), count);

    // The text saying `text` on `sheet`; the sheet that draws it when none is given.
    const auto drawn = [&](const QString &text, const PXSheetView *sheet = nullptr) -> std::pair<const PXSheetView *, const PXSheetView::Text *> {
        QList<const PXSheetView *> sheets{detail->sheet()};
        for (ShopProductView *row : detail->productRows())
            sheets.append(row);
        for (const PXSheetView *s : sheets)
            for (const PXSheetView::Text &t : s->texts())
                if (t.text == text && (!sheet || s == sheet))
                    return {s, &t};
        return {nullptr, nullptr};
    };
    for (qsizetype i = 0; i < count; ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.price);
        const auto [sheet, price] = drawn(QStringLiteral("¥ ") + QString::fromLatin1(c.price));
        ASSERT_TRUE(price);
        const PXSheetView::Text *name = drawn(QStringLiteral("商品 %1").arg(1001 + i), sheet).second;
        const PXSheetView::Text *quantity = drawn(QString::fromLatin1(c.quantity) + QStringLiteral("件"), sheet).second;
        ASSERT_TRUE(name && quantity);
        // Both price and quantity are measured in the system font at the price's size.
        const QFont font = UIFont::systemFontOfSize(price->fontSize);
        EXPECT_EQ(pxDrawnReading(price->text, font, price->frame, price->mode, price->lines), c.reading);
        EXPECT_EQ(pxDrawnReading(quantity->text, font, quantity->frame, quantity->mode, quantity->lines), PXDrawnReading::Whole);
        // A row is as wide as the sheet that draws it (the detail's sheet, or the row's view).
        for (const PXSheetView::Text *figure : {price, quantity}) {
            EXPECT_FALSE(figure->frame.intersects(name->frame)) << figure->text.toStdString();
            EXPECT_LE(figure->frame.right(), sheet->bounds().width()) << figure->text.toStdString();
        }
        EXPECT_FALSE(price->frame.intersects(quantity->frame));
    }
}

TEST_F(OrderDetailScreenTest, CancelReloadsAndPushesTheReasonForm)
{
    // This order is in the own store's preparing status, which shows only Cancel.
    openDetail(QStringLiteral("61200148"));   // being prepared in the own store
    ASSERT_EQ(shownActions(), QList<Action>{Action::Cancel});
    // cancelPress only asks. Closing its alert changes nothing, and cancelOrder is then called as
    // the alert's confirm button does, which leads to the reason form.
    detail->cancelPress();
    ASSERT_TRUE(PXAlertView::currentAlert());
    EXPECT_TRUE(pxui::findByText(PXAlertView::currentAlert(), QStringLiteral("订单取消后不能恢复，您确定要取消此订单吗？")));
    PXAlertView::currentAlert()->closeAlert();
    detail->cancelOrder();
    auto *form = waitTop<CancelReasonViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->orderID(), QStringLiteral("61200148"));
    EXPECT_EQ(statusBroadcasts, 1);
    // A second get_order shows the detail reloads after the cancel. The server's store already
    // holds code -100.
    EXPECT_TRUE(waitFor(QStringLiteral("get_order"), 2));
    EXPECT_EQ(orders()->order(kShopper, QStringLiteral("61200148"))->statusCode, -100);
    // The reload built the bar of the new status.
    EXPECT_TRUE(pxui::runUntil([&] { return detail->statusLabel()->text() == QStringLiteral("取消"); }));
    EXPECT_EQ(shownActions(), QList<Action>{Action::BuyAgain});
}

// A paid order keeps its amount; the five-step timeline scrolls sideways, so that each of its
// steps can be brought inside the panel; the cancel-reason form lies inside the panel.
TEST_F(OrderDetailScreenTest, PaidTotalsTimelineAndReasonFormFitThePanel)
{
    openDetail(QStringLiteral("61200333"));   // delivered: 88.00 and the own store's 10.00 freight
    ASSERT_TRUE(detail && detail->orderDetail());
    EXPECT_EQ(detail->orderDetail()->payable(), QStringLiteral("98.00"));
    EXPECT_TRUE(detail->sheet()->hasText(QStringLiteral("¥ 98.00")));
    // The panel's rectangle in window coordinates. Texts are compared against it.
    const QRectF panel = detail->view()->convertRectToView(detail->view()->bounds(), nullptr);
    PXOrderRouteView *route = detail->routeView();
    ASSERT_TRUE(route && route->timeline());
    ASSERT_EQ(route->columns().size(), 5);
    EXPECT_EQ(route->columns().last().desc, QStringLiteral("完成"));
    UIScrollView *steps = route->scrollView();
    // Five columns of kColumnWidth are wider than the timeline's frame, so it must scroll
    // sideways.
    EXPECT_EQ(steps->contentSize().width(), 5 * PXOrderRouteView::kColumnWidth);
    ASSERT_GT(steps->contentSize().width(), steps->frame().width());
    // Each text is inside the panel with the timeline at its start or scrolled to its end.
    const auto outside = [&] {
        QSet<QString> out;
        for (const PXSheetView::Text &t : route->timeline()->texts()) {
            if (!panel.contains(route->timeline()->convertRectToView(t.frame, nullptr)))
                out.insert(t.text);
        }
        return out;
    };
    const QSet<QString> hiddenAtStart = outside();
    EXPECT_TRUE(hiddenAtStart.contains(QStringLiteral("完成")));
    pxui::saveSnapshot(window.get(), QStringLiteral("order_detail_paid_timeline"));
    // Scrolling to the end without animation must bring in every text that was outside at the
    // start.
    steps->setContentOffset(QPointF(steps->contentSize().width() - steps->frame().width(), 0), false);
    pxui::settle();
    EXPECT_EQ(outside().intersect(hiddenAtStart), QSet<QString>());
    pxui::saveSnapshot(window.get(), QStringLiteral("order_detail_paid_timeline_end"));
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));

    openDetail(QStringLiteral("61200148"));
    detail->cancelOrder();
    auto *form = waitTop<CancelReasonViewController>();
    ASSERT_TRUE(form);
    // Waits for more than two reasons, so the form is measured with its list loaded.
    ASSERT_TRUE(pxui::runUntil([&] { return form->tableviewlist()->numberOfRowsInSection(0) > 2; }));
    pxui::settle();
    // The navigation controller's view in window coordinates. No text of the form may be cut by
    // it.
    const QRectF shown = detail->navigationController()->view()->convertRectToView(detail->navigationController()->view()->bounds(), nullptr);
    EXPECT_EQ(pxui::clippedText(form->view(), shown), QStringList());
    EXPECT_TRUE(pxui::findByText(form->view(), QStringLiteral("提交")));
    pxui::saveSnapshot(window.get(), QStringLiteral("order_cancel_reason_form"));
}

TEST_F(OrderDetailScreenTest, ConfirmReceiptClosesThePanel)
{
    openDetail(QStringLiteral("61200185"));   // shipped
    detail->confirmReceiveButtonPressed();
    ASSERT_TRUE(PXAlertView::currentAlert());
    PXAlertView::currentAlert()->closeAlert();
    // Confirmload is called directly, as the alert's confirm does. The panel closes, one status
    // broadcast goes out and the store holds code 1000.
    detail->Confirmload();
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 8000));
    EXPECT_EQ(statusBroadcasts, 1);
    EXPECT_EQ(orders()->order(kShopper, QStringLiteral("61200185"))->statusCode, 1000);
}

TEST_F(OrderDetailScreenTest, BuyAgainReachesTheCart)
{
    openDetail(QStringLiteral("61200407"));
    // The order has no phone, so only the label's prefix shows.
    EXPECT_EQ(detail->labelPhone()->text(), QStringLiteral("联系电话: "));
    detail->reBuyButtonPressed();
    ASSERT_TRUE(waitFor(QStringLiteral("cart_append_products"), 1));
    // The trade-up item is not bought again.
    EXPECT_EQ(sentParam(QStringLiteral("cart_append_products"), QStringLiteral("product_ids")), QStringLiteral("2002.1"));
    EXPECT_TRUE(pxui::runUntil([&] { return toastText(detail->view()) == QStringLiteral("添加成功"); }));
}

TEST_F(OrderDetailScreenTest, LogisticsShowsTheNewestStepFirst)
{
    openDetail(QStringLiteral("61200296"));
    detail->showExpressButtonPressed();
    auto *express = waitTop<DetailExpressViewController>();
    ASSERT_TRUE(express);
    EXPECT_TRUE(express->backIsBack());
    ASSERT_TRUE(pxui::runUntil([&] { return express->orderexpress() != nullptr; }, 8000));
    pxui::settle();
    const QList<ExprOrderListView *> entries = pxui::findAll<ExprOrderListView>(express->bgscrollview());
    ASSERT_EQ(entries.size(), 4);
    // The newest step is listed first, and only it has the red dot.
    EXPECT_TRUE(entries.first()->descLabel()->text().startsWith(QStringLiteral("快件正在派送途中")));
    EXPECT_EQ(entries.first()->dot()->backgroundColor(), QColor(255, 0, 0));
    // The "<null>" place of the second step shows empty.
    EXPECT_EQ(entries.at(2)->placeLabel()->text(), QStringLiteral("\n"));
    EXPECT_TRUE(pxui::findByText(express->bgscrollview(), QStringLiteral("订单号：61200296")));
    pxui::saveSnapshot(window.get(), QStringLiteral("order_logistics"));
    express->closePress();
    EXPECT_TRUE(waitTop<MyOrderDetailViewController>());
}

TEST_F(OrderDetailScreenTest, LogisticsFailureShowsTheEmptyState)
{
    // The logistics answer is made unreadable, and the screen is opened as a panel of its own, not
    // pushed from a detail.
    server->armFault(MallFault::of(MallFault::Kind::NonJson, QStringLiteral("get_order_express")));
    auto *express = new DetailExpressViewController();
    express->setOrderId(QStringLiteral("61200296"));
    express->view()->setFrame(QRectF(0, 0, 512, 748));
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(express, 3);
    ASSERT_TRUE(pxui::runUntil([&] { return express->emptyView() != nullptr; }, 8000));
    EXPECT_TRUE(pxui::findByText(express->emptyView(), QStringLiteral("暂时没有物流信息")));
    pxui::settle();
    pxui::saveSnapshot(window.get(), QStringLiteral("order_logistics_empty"));
}

// The failure state lies under the title bar: its top-left button, tapped through the window,
// still takes the shopper back from the detail's stack and closes the panel.
TEST_F(OrderDetailScreenTest, AFailedLogisticsAnswerKeepsBackAndCloseUsable)
{
    // get_order_express fails for two requests, covering the pushed screen and the panel opened
    // below.
    server->armFault(MallFault::of(MallFault::Kind::NonJson, QStringLiteral("get_order_express"), 2));
    openDetail(QStringLiteral("61200296"));
    detail->showExpressButtonPressed();
    auto *pushed = waitTop<DetailExpressViewController>();
    ASSERT_TRUE(pushed);
    ASSERT_TRUE(pxui::runUntil([&] { return pushed->emptyView() != nullptr; }, 8000));
    pxui::settle();
    // On a pushed screen the button goes back to the detail. On the panel-root screen further
    // down, the same button closes the panel.
    ASSERT_TRUE(pxui::tap(pushed->closeButton()));
    EXPECT_TRUE(waitTop<MyOrderDetailViewController>());
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 5000));

    auto *panel = new DetailExpressViewController();
    panel->setOrderId(QStringLiteral("61200296"));
    panel->view()->setFrame(QRectF(0, 0, 512, 748));
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(panel, 3);
    ASSERT_TRUE(pxui::runUntil([&] { return panel->emptyView() != nullptr; }, 8000));
    pxui::settle();
    ASSERT_TRUE(pxui::tap(panel->closeButton()));
    EXPECT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 5000));
}

TEST_F(OrderDetailScreenTest, InvoiceChangeEndToEnd)
{
    openDetail(QStringLiteral("61200296"));
    // The baseline shows that the round trip through the invoice screen sends no get_order.
    const int loads = server->requestCount(QStringLiteral("get_order"));
    detail->btnUpdateSelect();
    auto *invoice = waitTop<InvoiceViewController>();
    ASSERT_TRUE(invoice);
    ASSERT_TRUE(pxui::runUntil([&] { return invoice->contents().size() == 3 && invoice->savedTitles().size() == 1; }, 8000));
    UITableView *table = invoice->tableView();
    EXPECT_EQ(table->numberOfSections(), 2);   // "个人" and the saved company; the saved "个人" is not listed
    // Company title with a content, then the personal title: the content chosen before goes.
    invoice->tableViewDidSelectRowAtIndexPath(table, NSIndexPath{1, 0});
    // Selecting the company title opens its section to 4 rows, and row 2 picks 图书.
    EXPECT_EQ(table->numberOfRowsInSection(1), 4);
    invoice->tableViewDidSelectRowAtIndexPath(table, NSIndexPath{1, 2});
    EXPECT_EQ(invoice->newinvoice_content(), QStringLiteral("图书"));
    // Switching to the personal title folds the company section back to 1 row, opens the personal
    // one to 4 and clears the content chosen before.
    invoice->tableViewDidSelectRowAtIndexPath(table, NSIndexPath{0, 0});
    EXPECT_EQ(table->numberOfRowsInSection(1), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    EXPECT_TRUE(invoice->newinvoice_content().isNull());
    invoice->tableViewDidSelectRowAtIndexPath(table, NSIndexPath{0, 3});
    pxui::settle();
    pxui::saveSnapshot(window.get(), QStringLiteral("order_invoice_change"));
    invoice->preservePress();
    ASSERT_TRUE(waitFor(QStringLiteral("update_invoice_receiver"), 1));
    // The update carries the new title and content plus the old ones read from the order. No
    // receiver field is sent, since only the invoice changed.
    const QMap<QString, QString> sent = MallOrderDetailStore::of(server.get())->lastUpdate(QStringLiteral("61200296"));
    EXPECT_EQ(sent.value(QStringLiteral("invoice_title")), QStringLiteral("个人"));
    EXPECT_EQ(sent.value(QStringLiteral("invoice_content")), QStringLiteral("办公用品"));
    EXPECT_EQ(sent.value(QStringLiteral("old_invoice_title")), QStringLiteral("青瓷坊贸易有限公司"));
    EXPECT_EQ(sent.value(QStringLiteral("old_invoice_content")), QStringLiteral("办公用品"));
    EXPECT_FALSE(sent.contains(QStringLiteral("receiver_name")));
    EXPECT_TRUE(pxui::runUntil([&] { return detail->labeInvoiceTitle()->text() == QStringLiteral("抬头: 个人"); }));
    // A missing answer changes nothing on the detail.
    detail->updateOrderLoadData(nullptr);
    EXPECT_EQ(detail->labeInvoiceTitle()->text(), QStringLiteral("抬头: 个人"));
    EXPECT_TRUE(waitTop<MyOrderDetailViewController>());
    // Coming back from the invoice screen keeps the content; the next appearance reloads.
    EXPECT_EQ(server->requestCount(QStringLiteral("get_order")), loads);
    detail->viewWillAppear(false);
    EXPECT_TRUE(waitFor(QStringLiteral("get_order"), loads + 1));
}

TEST_F(OrderDetailScreenTest, NewInvoiceTitleIsCheckedSavedAndHandedBack)
{
    openDetail(QStringLiteral("61200296"));
    detail->btnUpdateSelect();
    auto *invoice = waitTop<InvoiceViewController>();
    ASSERT_TRUE(invoice);
    ASSERT_TRUE(pxui::runUntil([&] { return invoice->contents().size() == 3; }, 8000));
    invoice->btnAddInvoiceSelect();
    auto *form = waitTop<AddInvoicetitleViewCtrler>();
    ASSERT_TRUE(form);
    const struct {
        const char *title;
        int content;
        const char *toast;
    } refused[] = {{"A&B 公司", -1, "请选择正确的发票内容"}, {"", 1, "请输入正确的发票抬头"}, {"个人", 1, "请输入正确的发票抬头"}};
    for (const auto &r : refused) {
        form->titleField()->setText(QString::fromUtf8(r.title));
        // A content picked in one case stays picked, so the final save below uses row 1, 图书.
        if (r.content >= 0)
            form->tableViewDidSelectRowAtIndexPath(form->tableView(), NSIndexPath{0, r.content});
        form->saveNewInvoice();
        EXPECT_EQ(toastText(form->view()), QString::fromUtf8(r.toast)) << r.title;
        EXPECT_EQ(server->requestCount(QStringLiteral("submit_invoice")), 0);
    }
    form->titleField()->setText(QStringLiteral("A&B 公司"));
    pxui::settle();
    pxui::saveSnapshot(window.get(), QStringLiteral("order_invoice_title_form"));
    form->saveNewInvoice();
    // submit_invoice is followed by update_invoice_receiver, so waiting for the update covers
    // both.
    ASSERT_TRUE(waitFor(QStringLiteral("update_invoice_receiver"), 1));
    // The company name with "&" arrives whole; the form returns straight to the detail.
    EXPECT_EQ(sentParam(QStringLiteral("submit_invoice"), QStringLiteral("invoice_title")), QStringLiteral("A&B 公司"));
    EXPECT_EQ(sentParam(QStringLiteral("submit_invoice"), QStringLiteral("invoice_content")), QStringLiteral("图书"));
    EXPECT_EQ(MallOrderDetailStore::of(server.get())->lastUpdate(QStringLiteral("61200296")).value(QStringLiteral("invoice_title")),
              QStringLiteral("A&B 公司"));
    EXPECT_TRUE(waitTop<MyOrderDetailViewController>());
}

TEST_F(OrderDetailScreenTest, NoInvoiceSwitchCancelsAndHandsBackEmptyTexts)
{
    openDetail(QStringLiteral("61200296"));
    detail->btnUpdateSelect();
    auto *invoice = waitTop<InvoiceViewController>();
    ASSERT_TRUE(invoice);
    // The no-invoice switch closes the invoice screen and sends cancel_invoice. The order update
    // then carries an empty title.
    invoice->topbtnPress();
    EXPECT_FALSE(invoice->isOpen());
    ASSERT_TRUE(waitFor(QStringLiteral("update_invoice_receiver"), 1));
    EXPECT_EQ(server->requestCount(QStringLiteral("cancel_invoice")), 1);
    EXPECT_EQ(MallOrderDetailStore::of(server.get())->lastUpdate(QStringLiteral("61200296")).value(QStringLiteral("invoice_title")),
              QString());
    EXPECT_TRUE(waitTop<MyOrderDetailViewController>());
}

TEST_F(OrderDetailScreenTest, ConsigneeFormChecksAndChangesTheReceiver)
{
    openDetail(QStringLiteral("61200296"));
    const int loads = server->requestCount(QStringLiteral("get_order"));
    detail->btnReceiverPress();
    // The form is pushed by hand with the detail as its delegate, so saving hands the change back
    // to the detail.
    auto *form = new ReceAddressViewController();
    form->setIdelegate(detail);
    form->view()->setFrame(detail->view()->bounds());
    detail->navigationController()->pushViewController(form, false);
    pxui::settle();
    // The form checks only that name and phone are present: the empty fields are refused in turn,
    // and a phone of "abc" goes through.
    form->preservePress();
    EXPECT_EQ(toastText(form->view()), QStringLiteral("名字不能为空"));
    form->nameField()->setText(QStringLiteral("李雷"));
    form->preservePress();
    EXPECT_EQ(toastText(form->view()), QStringLiteral("电话不能为空"));
    form->telphoneField()->setText(QStringLiteral("abc"));
    form->preservePress();
    ASSERT_TRUE(waitFor(QStringLiteral("update_invoice_receiver"), 1));
    const auto sent = MallOrderDetailStore::of(server.get())->lastUpdate(QStringLiteral("61200296"));
    EXPECT_EQ(sent.value(QStringLiteral("receiver_name")), QStringLiteral("李雷"));
    // The old phone sent is the one the order held before the change.
    EXPECT_EQ(sent.value(QStringLiteral("old_receiver_mobile_tel")), QStringLiteral("13800138000"));
    // The detail's label shows the new name and phone joined by a space.
    EXPECT_TRUE(pxui::runUntil([&] { return detail->labelReceiptname()->text() == QStringLiteral("李雷 abc"); }));
    // Coming back from the form keeps what the detail shows; the next appearance reloads.
    ASSERT_TRUE(waitTop<MyOrderDetailViewController>());
    EXPECT_EQ(server->requestCount(QStringLiteral("get_order")), loads);
    detail->viewWillAppear(false);
    EXPECT_TRUE(waitFor(QStringLiteral("get_order"), loads + 1));
}

// Five ways get_order can fail. The last answer has errorCode 0 but another OrderId, and it is
// refused like a broken one.
TEST_F(OrderDetailScreenTest, FailingAnswersShowTheirMessageAndAFaceThatRetries)
{
    // Every request fails while armed (the engine may try an unreadable answer once more).
    for (MallFault fault : {MallFault::of(MallFault::Kind::NonJson, QStringLiteral("get_order"), -1),
                            MallFault::of(MallFault::Kind::Error94, QStringLiteral("get_order"), -1),
                            MallFault::of(MallFault::Kind::Drop, QStringLiteral("get_order"), -1),
                            MallFault::status(500, QStringLiteral("get_order"), -1),
                            MallFault::answer(QStringLiteral("get_order"), R"({"errorCode":0,"OrderId":"1"})", -1)}) {
        // Earlier faults are cleared first, so only this case's fault is armed.
        server->clearFaults();
        server->armFault(fault);
        detail = new MyOrderDetailViewController();
        detail->setStrOrderId(QStringLiteral("61200037"));
        detail->view()->setFrame(QRectF(0, 0, 512, 748));
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(detail, 3);
        PXLoadingView *face = nullptr;
        EXPECT_TRUE(pxui::runUntil([&] {
            face = PXLoadingView::overlayOf(detail->bgscrollview());
            return face && (face->loadingType() == 3 || face->loadingType() == 4);
        }, 8000));
        EXPECT_EQ(detail->orderDetail(), nullptr);
        EXPECT_TRUE(detail->sectionStarts().isEmpty());
        // The face lies on the empty content alone, under the title bar and its close button;
        // the loading overlay over the whole view goes (once its walking figure, shown when the
        // answer took over a second, has faded).
        EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(detail->view()); }));
        ASSERT_TRUE(face);
        // The face must leave the close button free, so the panel stays closable.
        EXPECT_FALSE(pxui::frameInWindow(face).intersects(pxui::frameInWindow(detail->closeButton())));
        // The shopper taps the face once the mall answers again.
        server->clearFaults();
        pxui::settle();
        // Tapping the face sends the request again, and now it succeeds.
        ASSERT_TRUE(face && pxui::tap(face));
        EXPECT_TRUE(pxui::runUntil([&] { return detail->orderDetail() != nullptr; }, 8000));
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
    }
    server->clearFaults();
}

// A retry whose answer is slow shows one loading animation: the tapped face walks over the
// content, and no second one walks over the whole panel beside it.
TEST_F(OrderDetailScreenTest, ASlowRetryShowsOneLoadingAnimation)
{
    // Exactly one failing answer, so the retry reaches the server.
    server->armFault(MallFault::status(500, QStringLiteral("get_order"), 1));
    detail = new MyOrderDetailViewController();
    detail->setStrOrderId(QStringLiteral("61200037"));
    detail->view()->setFrame(QRectF(0, 0, 512, 748));
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(detail, 3);
    PXLoadingView *face = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        face = PXLoadingView::overlayOf(detail->bgscrollview());
        return face && face->loadingType() == 4;
    }, 8000));
    // Waits for the failure toast to go before counting animations.
    ASSERT_TRUE(pxui::runUntil([&] { return !toastShown(detail->view()); }));
    pxui::settle();
    // Holds the retry's answer and counts the walking animations while it is out. The face's own
    // one must be the only one.
    EXPECT_EQ(pxWalkingAnimationsOfAHeldRetry(*server, QStringLiteral("get_order"), face, detail->view()), 1);
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return detail->orderDetail() != nullptr; }, 8000));
    // Once the order arrives, no walking animation remains anywhere on the panel.
    EXPECT_TRUE(pxui::runUntil([&] { return pxWalkingAnimations(detail->view()) == 0; }));
}

// A failed load leaves the shopper a way out: the close button above the face closes the panel.
// A reload that fails over an order on show (after a cancellation) warns and keeps the order.
TEST_F(OrderDetailScreenTest, AFailureKeepsTheCloseButtonAndTheOrderOnShow)
{
    // Every get_order is dropped. The close button must still close the panel while only the face
    // shows.
    server->armFault(MallFault::of(MallFault::Kind::Drop, QStringLiteral("get_order"), -1));
    detail = new MyOrderDetailViewController();
    detail->setStrOrderId(QStringLiteral("61200037"));
    detail->view()->setFrame(QRectF(0, 0, 512, 748));
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(detail, 3);
    ASSERT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(detail->bgscrollview()) != nullptr; }, 8000));
    pxui::settle();
    ASSERT_TRUE(pxui::tap(detail->closeButton()));
    EXPECT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 3000));
    server->clearFaults();

    openDetail(QStringLiteral("61200148"));
    const QString status = detail->statusLabel()->text();
    // Only the reload after the cancel fails, with an error answer that carries a message.
    server->armFault(MallFault::error(QStringLiteral("get_order"), 500, QStringLiteral("服务器忙"), 1));
    ASSERT_TRUE(pxui::tap(detail->actionButton(Action::Cancel)));
    ASSERT_TRUE(PXAlertView::currentAlert());
    pxui::settle();
    // The alert's confirm button is found by its title, so the cancel goes through the same taps a
    // shopper makes.
    UIButton *confirm = nullptr;
    for (UIButton *b : pxui::findAll<UIButton>(PXAlertView::currentAlert()))
        if (b->currentTitle() == QStringLiteral("取消订单"))
            confirm = b;
    ASSERT_TRUE(pxui::tap(confirm));
    ASSERT_TRUE(waitTop<CancelReasonViewController>());
    // The armed fault is used up once the reload has run. The short wait gives any overlay time to
    // appear.
    EXPECT_TRUE(pxui::runUntil([&] { return server->armedFaultCount() == 0; }, 8000));
    pxui::runFor(300);
    EXPECT_FALSE(PXLoadingView::overlayOf(detail->bgscrollview()));
    EXPECT_FALSE(PXLoadingView::overlayOf(detail->view()));
    EXPECT_NE(detail->orderDetail(), nullptr);
    // The failed reload keeps the order on show, with its earlier status text still visible.
    EXPECT_EQ(detail->statusLabel()->text(), status);
    EXPECT_FALSE(detail->statusLabel()->isHidden());
}

TEST_F(OrderDetailScreenTest, OrderLinkOpensTheDetail)
{
    // An order link opens the detail in the slide layer's navigation, loaded with that order.
    PXUIUtils::actionForLinkURL(QStringLiteral("order://id=61200037"));
    EXPECT_TRUE(pxui::runUntil([] {
        auto *nav = PXSlideLayer::sharedLayer()->slipNav();
        auto *shown = nav ? qobject_cast<MyOrderDetailViewController *>(nav->topViewController()) : nullptr;
        return shown && shown->orderDetail() && shown->orderDetail()->OrderId() == QStringLiteral("61200037");
    }, 8000));
}

TEST_F(OrderDetailScreenTest, ACheckoutOrderShowsItsChosenReceiverAndWhenItWasPaid)
{
    // An order placed ten minutes ago at the checkout with the second address, paid just now.
    MallOrderStore *placed = MallOrderStore::of(server.get());
    // Built like a checkout order and created 600 seconds before the server's now, with the second
    // stored address.
    MallOrder o;
    o.orderId = placed->nextOrderId();
    o.custid = kShopper;
    o.createdAt = server->now() - 600;
    o.status = QStringLiteral("unpaid");
    o.addressId = QStringLiteral("a2");
    o.lines.append(MallOrderLine{QStringLiteral("1001"), QStringLiteral("青花瓷茶具六件套"), QStringLiteral("0"), 1, 26800, QString()});
    placed->add(o);
    // Marking it paid stamps paidAt at the server's current time, within 5 seconds.
    placed->setStatus(o.orderId, QStringLiteral("paid"));
    const qint64 paidAt = placed->order(o.orderId)->paidAt;
    EXPECT_LE(std::abs(paidAt - server->now()), 5);

    openDetail(o.orderId);
    ASSERT_TRUE(detail && detail->orderDetail());
    EXPECT_EQ(detail->orderDetail()->ReceiverName(), QStringLiteral("张晓"));
    EXPECT_EQ(detail->orderDetail()->ReceiverAddress(), QStringLiteral("上海市徐汇区漕溪北路 88 号"));
    EXPECT_EQ(detail->orderDetail()->ReceiverMobilePhone(), QStringLiteral("13800138000"));
    PXOrderRouteView *route = detail->routeView();
    ASSERT_TRUE(route);
    ASSERT_GE(route->columns().size(), 2);
    // The second route step is the payment step, and its time is paidAt in local time, formatted
    // to the second.
    EXPECT_EQ(route->columns().at(1).desc, QStringLiteral("付款成功"));
    EXPECT_EQ(route->columns().at(1).time, QDateTime::fromSecsSinceEpoch(paidAt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

TEST_F(OrderDetailScreenTest, TheInvoiceScreenSendsAnOrderChangeOfItsOwn)
{
    auto *invoice = place(new InvoiceViewController(), QRectF(0, 0, 512, 748));
    invoice->updateOrderLoadData(nullptr);   // a missing answer has nothing to say: no toast at all
    EXPECT_FALSE(MBProgressHUD::HUDForView(invoice->view()));
    ReceiverOrder order;
    order.order_id = QStringLiteral("61200296");
    order.invoice_title = QStringLiteral("个人");
    order.invoice_content = QStringLiteral("图书");
    // The invoice screen sends its own order update, with the order id given here.
    invoice->getOrderInvoice(order);
    ASSERT_TRUE(waitFor(QStringLiteral("update_invoice_receiver"), 1));
    EXPECT_EQ(sentParam(QStringLiteral("update_invoice_receiver"), QStringLiteral("order_id")), QStringLiteral("61200296"));
    EXPECT_TRUE(invoice->updateOrderService());
    EXPECT_EQ(toastText(invoice->view()), QString());   // a good answer shows nothing

    // One update answer carries an error code and a message. The toast must show that message in
    // the HUD's custom-view mode.
    server->armFault(MallFault::answer(QStringLiteral("update_invoice_receiver"), R"({"errorCode":3,"errorMsg":"订单已发货"})", 1));
    invoice->getOrderInvoice(order);
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(invoice->view()) == QStringLiteral("订单已发货"); }, 8000));
    EXPECT_EQ(MBProgressHUD::HUDForView(invoice->view())->mode(), MBProgressHUDMode::CustomView);
    delete invoice;
}

TEST_F(OrderDetailScreenTest, LogisticsShowNoLoadingStateWhileTheStepsAreOut)
{
    // The first logistics answer is held, so the screen stays in its loading moment until the
    // answer is released.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("get_order_express"), 1));
    auto *express = new DetailExpressViewController();
    express->setOrderId(QStringLiteral("61200296"));
    express->view()->setFrame(QRectF(0, 0, 512, 748));
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(express, 3);
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_order_express")) == 1; }, 8000));
    // The short run gives any overlay, spinner or toast time to appear before the checks.
    pxui::runFor(300);
    // No overlay, spinner or toast anywhere on the screen while the request runs.
    EXPECT_FALSE(PXLoadingView::overlayOf(express->bgscrollview()));
    EXPECT_FALSE(PXLoadingView::overlayOf(express->view()));
    EXPECT_FALSE(MBProgressHUD::HUDForView(express->view()));
    EXPECT_TRUE(pxui::findAll<UIActivityIndicatorView>(express->view()).isEmpty());
    EXPECT_FALSE(express->emptyView());
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return express->orderexpress() != nullptr; }, 8000));
    EXPECT_FALSE(PXLoadingView::overlayOf(express->bgscrollview()));
}
