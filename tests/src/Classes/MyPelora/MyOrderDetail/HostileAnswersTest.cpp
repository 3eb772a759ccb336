// The screens that load one answer to show anything (the order detail, the personal centre,
// the address book, the wish list, the coupons) against a mall that answers their action with
// hostile forms: each ends with a face that retries (never a blank panel), and a sound answer
// after the tap shows the screen. Answers bent out of shape (numbers as text, nulls) end with
// the content or such a face; a stalled answer shows the loading state until it comes. The
// signed-in state stays as it was.

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/Address/PXAddressListVC.h"
#include "Classes/MyPelora/Favourable/FavourableViewController.h"
#include "Classes/MyPelora/GiftCard/GiftCardViewController.h"
#include "Classes/MyPelora/GiftCard/MyPrCardViewController.h"
#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"
#include "Classes/MyPelora/MyOrderDetail/MyOrderDetailViewController.h"
#include "Classes/MyPelora/MyWishlist/MyWishViewController.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "src/Classes/Main/HostileForms.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"
#include "support/PXLocalMall.h"

#include <functional>

namespace {

using HostileAnswersTest = OrderScreenTest;

bool hostileFaceShown(UIView *view)
{
    const PXLoadingView *face = PXLoadingView::overlayOf(view);
    return face && (face->loadingType() == 1 || face->loadingType() == 3 || face->loadingType() == 4);
}

} // namespace

TEST_F(HostileAnswersTest, OrderDetailEndsWithAFaceThatRetries)
{
    const QString signedIn = PXUserInfo::sharedUserInfo()->loginState();
    for (const MallFault &fault : failingHostileForms(QStringLiteral("get_order"), R"("OrderId":"61200037")")) {
        server->clearFaults();
        server->armFault(fault);
        QPointer<MyOrderDetailViewController> detail = new MyOrderDetailViewController();
        detail->setStrOrderId(QStringLiteral("61200037"));
        detail->view()->setFrame(QRectF(0, 0, 512, 748));
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(detail, 3);
        EXPECT_TRUE(pxui::runUntil([&] { return detail && hostileFaceShown(detail->bgscrollview()); }, 10000))
            << hostileFormName(fault);
        EXPECT_EQ(detail->orderDetail(), nullptr);
        server->clearFaults();
        pxui::settle();
        if (PXLoadingView *face = PXLoadingView::overlayOf(detail->bgscrollview()))
            pxui::tap(face);
        EXPECT_TRUE(pxui::runUntil([&] { return detail->orderDetail() != nullptr; }, 10000));
        closeScreens();
    }
    EXPECT_EQ(PXUserInfo::sharedUserInfo()->loginState(), signedIn);
}

TEST_F(HostileAnswersTest, PersonalCentreShowsItsMenuAndScreenAndRetriesTheHeader)
{
    // The once-per-version notice would cover the retry button when it comes before the tap.
    defaults()->setObject(defaults()->stringForKey(QStringLiteral("client_version")), MyPeloraViewController::kWarningShownKey);
    for (const MallFault &fault : failingHostileForms(QStringLiteral("get_mypelora_info"), R"("nickname":"x")")) {
        server->clearFaults();
        server->armFault(fault);
        QPointer<MyPeloraViewController> centre = place(new MyPeloraViewController(), QRectF(0, 0, 950, 748));
        EXPECT_TRUE(pxui::runUntil([&] { return centre->childScreen() && !centre->figuresRetry()->isHidden(); }, 10000))
            << hostileFormName(fault);
        server->clearFaults();
        pxui::tap(centre->figuresRetry());
        EXPECT_TRUE(pxui::runUntil([&] { return centre->figuresRetry()->isHidden(); }, 10000))
            << hostileFormName(fault);
        closeScreens();
        centre->view()->removeFromSuperview();
        delete centre.data();
    }
}

TEST_F(HostileAnswersTest, AddressBookEndsWithAFaceThatRetries)
{
    for (const MallFault &fault : failingHostileForms(QStringLiteral("get_address_list"), R"("cust_settings":{"id":"1"})")) {
        server->clearFaults();
        server->armFault(fault);
        QPointer<PXAddressListVC> book = place(new PXAddressListVC(), QRectF(0, 0, 512, 748));
        EXPECT_TRUE(pxui::runUntil([&] { return book && hostileFaceShown(book->view()); }, 10000))
            << hostileFormName(fault);
        closeScreens();
        book->view()->removeFromSuperview();
        delete book.data();
    }
    server->clearFaults();
}

namespace {

// One list screen under a hostile run: how it is made, whether it shows its content, and the
// view its failure face covers.
struct ListScreen {
    const char *name;
    QString action;
    std::function<UIViewController *()> make;
    std::function<bool(UIViewController *)> loaded;
    std::function<UIView *(UIViewController *)> faceHost;
};

QList<ListScreen> listScreens()
{
    return {
        {"wish list", QStringLiteral("list_wishlist"), [] { return new MyWishViewController(); },
         [](UIViewController *c) { return !static_cast<MyWishViewController *>(c)->arrayprdlist().isEmpty(); },
         [](UIViewController *c) { return c->view(); }},
        {"coupons", QStringLiteral("get_cust_coupon"), [] { return new GiftCardViewController(); },
         [](UIViewController *c) { return !static_cast<GiftCardViewController *>(c)->pxProductListArray().isEmpty(); },
         [](UIViewController *c) { return static_cast<GiftCardViewController *>(c)->nextView(); }},
    };
}

} // namespace

TEST_F(HostileAnswersTest, ListScreensNeverShowABlankOrAFalseEmptyList)
{
    for (const ListScreen &screen : listScreens()) {
        const auto open = [&] { return QPointer<UIViewController>(place(screen.make(), QRectF(0, 0, 768, 748))); };
        const auto close = [&](QPointer<UIViewController> c) {
            closeScreens();
            c->view()->removeFromSuperview();
            delete c.data();
        };
        for (const MallFault &fault : failingHostileForms(screen.action, R"("list":[])")) {
            server->clearFaults();
            server->armFault(fault);
            QPointer<UIViewController> c = open();
            EXPECT_TRUE(pxui::runUntil([&] { return c && hostileFaceShown(screen.faceHost(c)); }, 10000))
                << screen.name << " " << hostileFormName(fault);
            EXPECT_FALSE(PXEmptyView::emptyViewOf(screen.faceHost(c))) << screen.name << " " << hostileFormName(fault);
            server->clearFaults();
            pxui::settle();
            if (PXLoadingView *face = PXLoadingView::overlayOf(screen.faceHost(c)))
                pxui::tap(face);
            EXPECT_TRUE(pxui::runUntil([&] { return screen.loaded(c); }, 10000)) << screen.name << " " << hostileFormName(fault);
            EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(screen.faceHost(c)); })) << screen.name;
            close(c);
        }
        for (const MallFault &fault : bentHostileForms(screen.action)) {
            server->clearFaults();
            server->armFault(fault);
            QPointer<UIViewController> c = open();
            EXPECT_TRUE(pxui::runUntil([&] { return screen.loaded(c) || hostileFaceShown(screen.faceHost(c)); }, 10000))
                << screen.name << " " << hostileFormName(fault);
            close(c);
        }
        // A stalled answer: the screen waits with its spinner, then shows the content.
        server->clearFaults();
        server->armFault(MallFault::delay(MallFault::kHeld, screen.action));
        QPointer<UIViewController> c = open();
        pxui::runFor(300);
        EXPECT_FALSE(screen.loaded(c)) << screen.name;
        EXPECT_TRUE(MBProgressHUD::HUDForView(c->view())) << screen.name;
        ASSERT_TRUE(pxReleaseHeldAnswers(*server)) << screen.name;
        EXPECT_TRUE(pxui::runUntil([&] { return screen.loaded(c); }, 10000)) << screen.name;
        close(c);
    }
    server->clearFaults();
}

namespace {

// How a screen reads its list in an otherwise sound answer: a failed load (the face that asks
// again), or "nothing here" (the screen's own empty state; for the gift cards, no rows under the
// amount).
enum class ListReading { Failed, Empty };

// The shapes a list may come in; a screen's readings follow this order.
const struct {
    const char *name;
    QByteArray value;   // empty: the key is left out
} kListShapes[] = {
    {"absent", ""},
    {"null", "null"},
    {"text", R"("x")"},
    {"object", R"({"a":{"product_id":"1001","order_id":"1"}})"},
    {"empty list", "[]"},
};

struct ListShapeScreen {
    const char *name;
    QString action;
    QString key;
    QList<ListReading> readings;
    std::function<UIViewController *()> make;
    std::function<bool(UIViewController *)> loaded;
    std::function<bool(UIViewController *)> emptyShown;
    std::function<UIView *(UIViewController *)> faceHost;
};

template <class Screen>
Screen *listShapeScreen(UIViewController *c)
{
    return static_cast<Screen *>(c);
}

QList<ListShapeScreen> listShapeScreens()
{
    using R = ListReading;
    const auto self = [](UIViewController *c) { return c->view(); };
    return {
        {"order list", QStringLiteral("order_list"), QStringLiteral("big_order_list"),
         {R::Failed, R::Failed, R::Failed, R::Failed, R::Empty},
         [] { return new OrderListViewController(); },
         [](UIViewController *c) { return !listShapeScreen<OrderListViewController>(c)->dataArray().isEmpty(); },
         [](UIViewController *c) {
             UIView *empty = listShapeScreen<OrderListViewController>(c)->emptyView();
             return empty && empty->superview();
         },
         [](UIViewController *c) { return listShapeScreen<OrderListViewController>(c)->tableView(); }},
        {"wish list", QStringLiteral("list_wishlist"), QStringLiteral("list"),
         {R::Empty, R::Empty, R::Failed, R::Failed, R::Empty},
         [] { return new MyWishViewController(); },
         [](UIViewController *c) { return !listShapeScreen<MyWishViewController>(c)->arrayprdlist().isEmpty(); },
         [](UIViewController *c) { return PXEmptyView::emptyViewOf(c->view()) != nullptr; },
         self},
        // No coupons, or null for them: the shopper has none (the counts read "(0)").
        {"coupons", QStringLiteral("get_cust_coupon"), QStringLiteral("coupon_list"),
         {R::Empty, R::Empty, R::Failed, R::Failed, R::Empty},
         [] { return new GiftCardViewController(); },
         [](UIViewController *c) { return !listShapeScreen<GiftCardViewController>(c)->pxProductListArray().isEmpty(); },
         [](UIViewController *c) {
             auto *coupons = listShapeScreen<GiftCardViewController>(c);
             return !coupons->isLoading() && coupons->leftcountLabel()->text() == QStringLiteral("(0)");
         },
         [](UIViewController *c) { return listShapeScreen<GiftCardViewController>(c)->nextView(); }},
        // Without cards the rows shown stay: none on a first visit, under the amount.
        {"gift cards", QStringLiteral("get_cust_pxmoney"), QStringLiteral("pxmoney_list"),
         {R::Empty, R::Empty, R::Failed, R::Failed, R::Empty},
         [] { return new MyPrCardViewController(); },
         [](UIViewController *c) { return !listShapeScreen<MyPrCardViewController>(c)->arraycard().isEmpty(); },
         [](UIViewController *c) {
             auto *cards = listShapeScreen<MyPrCardViewController>(c);
             return !cards->isLoading() && !cards->amountLabel()->text().isEmpty();
         },
         [](UIViewController *c) { return listShapeScreen<MyPrCardViewController>(c)->tableview(); }},
        {"price notices", QStringLiteral("get_message_discount"), QStringLiteral("discount_list"),
         {R::Empty, R::Empty, R::Failed, R::Failed, R::Empty},
         [] { return new FavourableViewController(); },
         [](UIViewController *c) { return !listShapeScreen<FavourableViewController>(c)->favourablelist().isEmpty(); },
         [](UIViewController *c) {
             auto *notices = listShapeScreen<FavourableViewController>(c);
             return !notices->isLoading() && notices->emptyDataView()->superview() != nullptr;
         },
         self},
    };
}

} // namespace

// Each list screen against its sound answer with the list left out, null, a text, an object or
// empty. A list of another shape is a failed load, and so is a page of orders without its
// orders: the face asks again and its tap shows the list. A missing or null list elsewhere, and
// an empty one, is "nothing here".
TEST_F(HostileAnswersTest, ListAnswersInEveryShape)
{
    for (const ListShapeScreen &screen : listShapeScreens()) {
        for (qsizetype i = 0; i < screen.readings.size(); ++i) {
            const auto &shape = kListShapes[i];
            const bool fails = screen.readings.at(i) == ListReading::Failed;
            SCOPED_TRACE(std::string(screen.name) + ", list " + shape.name);
            server->clearFaults();
            server->armFault(MallFault::reshaped(screen.action, screen.key, shape.value));
            QPointer<UIViewController> c = place(screen.make(), QRectF(0, 0, 768, 748));
            const auto faceShown = [&] { return c && hostileFaceShown(screen.faceHost(c)); };
            ASSERT_TRUE(pxui::runUntil([&] { return faceShown() || (c && screen.emptyShown(c)); }, 10000));
            pxui::settle();
            EXPECT_EQ(faceShown(), fails);
            EXPECT_EQ(screen.emptyShown(c) && !faceShown(), !fails);
            EXPECT_FALSE(screen.loaded(c));
            server->clearFaults();
            if (fails) {
                // A warning over the face takes touches while it shows.
                pxui::runUntil([&] {
                    MBProgressHUD *hud = MBProgressHUD::HUDForView(c->view());
                    return !hud || hud->isHidden() || hud->alpha() < 0.01;
                }, 4000);
                pxui::settle();
                if (PXLoadingView *face = PXLoadingView::overlayOf(screen.faceHost(c)))
                    pxui::tap(face);
                EXPECT_TRUE(pxui::runUntil([&] { return screen.loaded(c); }, 10000));
                EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(screen.faceHost(c)); }));
            }
            closeScreens();
            c->view()->removeFromSuperview();
            c->removeFromParentViewController();
            delete c.data();
        }
    }
    server->clearFaults();
}
