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
#include "Classes/MyPelora/GiftCard/GiftCardViewController.h"
#include "Classes/MyPelora/MyOrderDetail/MyOrderDetailViewController.h"
#include "Classes/MyPelora/MyWishlist/MyWishViewController.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UIButton.h"
#include "src/Classes/Main/HostileForms.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"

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
        EXPECT_TRUE(pxui::runUntil([&] { return detail && hostileFaceShown(detail->view()); }, 10000))
            << hostileFormName(fault);
        EXPECT_EQ(detail->orderDetail(), nullptr);
        server->clearFaults();
        pxui::settle();
        if (PXLoadingView *face = PXLoadingView::overlayOf(detail->view()))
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
        server->releaseHeldAnswers();
        EXPECT_TRUE(pxui::runUntil([&] { return screen.loaded(c); }, 10000)) << screen.name;
        close(c);
    }
    server->clearFaults();
}
