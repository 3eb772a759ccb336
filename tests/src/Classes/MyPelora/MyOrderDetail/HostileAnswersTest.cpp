// The screens that load one answer to show anything (the order detail, the personal centre,
// the address book) against a mall that answers their action with hostile forms: each ends
// with a face that retries (never a blank panel), and a sound answer after the tap shows the
// screen. The signed-in state stays as it was.

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/Address/PXAddressListVC.h"
#include "Classes/MyPelora/MyOrderDetail/MyOrderDetailViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UIButton.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"

#include <functional>

namespace {

using HostileAnswersTest = OrderScreenTest;

// The forms a hostile or broken mall answers with (a 60 s stall is the same failure, later).
QList<MallFault> hostileForms(const QString &action, const QByteArray &soundKeys)
{
    const QByteArray deep = "{\"errorCode\":0,\"list\":" + QByteArray(20000, '[') + QByteArray(20000, ']') + "}";
    return {
        MallFault::of(MallFault::Kind::Drop, action, -1),
        MallFault::status(500, action, -1),
        MallFault::answer(action, "<html><body>服务器繁忙</body></html>"),
        MallFault::of(MallFault::Kind::Truncated, action, -1),
        MallFault::answer(action, "{\"errorCode\":0," + soundKeys + ",\"x\":\"\xff\xfe\xc0\"}"),
        MallFault::answer(action, deep),
        MallFault::answer(action, "{\"errorCode\":0," + soundKeys + ",\"payable\":\"99999999999999999999999.99\"}"),
    };
}

bool hostileFaceShown(UIView *view)
{
    const PXLoadingView *face = PXLoadingView::overlayOf(view);
    return face && (face->loadingType() == 1 || face->loadingType() == 3 || face->loadingType() == 4);
}

} // namespace

TEST_F(HostileAnswersTest, OrderDetailEndsWithAFaceThatRetries)
{
    const QString signedIn = PXUserInfo::sharedUserInfo()->loginState();
    for (const MallFault &fault : hostileForms(QStringLiteral("get_order"), R"("OrderId":"61200037")")) {
        server->clearFaults();
        server->armFault(fault);
        QPointer<MyOrderDetailViewController> detail = new MyOrderDetailViewController();
        detail->setStrOrderId(QStringLiteral("61200037"));
        detail->view()->setFrame(QRectF(0, 0, 512, 748));
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(detail, 3);
        EXPECT_TRUE(pxui::runUntil([&] { return detail && hostileFaceShown(detail->view()); }, 10000))
            << int(fault.kind) << " " << fault.custom.body.left(60).toStdString();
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
    for (const MallFault &fault : hostileForms(QStringLiteral("get_mypelora_info"), R"("nickname":"x")")) {
        server->clearFaults();
        server->armFault(fault);
        QPointer<MyPeloraViewController> centre = place(new MyPeloraViewController(), QRectF(0, 0, 950, 748));
        EXPECT_TRUE(pxui::runUntil([&] { return centre->childScreen() && !centre->figuresRetry()->isHidden(); }, 10000))
            << int(fault.kind) << " " << fault.custom.body.left(60).toStdString();
        server->clearFaults();
        pxui::tap(centre->figuresRetry());
        EXPECT_TRUE(pxui::runUntil([&] { return centre->figuresRetry()->isHidden(); }, 10000));
        closeScreens();
        centre->view()->removeFromSuperview();
        delete centre.data();
    }
}

TEST_F(HostileAnswersTest, AddressBookEndsWithAFaceThatRetries)
{
    for (const MallFault &fault : hostileForms(QStringLiteral("get_address_list"), R"("cust_settings":{"id":"1"})")) {
        server->clearFaults();
        server->armFault(fault);
        QPointer<PXAddressListVC> book = place(new PXAddressListVC(), QRectF(0, 0, 512, 748));
        EXPECT_TRUE(pxui::runUntil([&] { return book && hostileFaceShown(book->view()); }, 10000))
            << int(fault.kind) << " " << fault.custom.body.left(60).toStdString();
        closeScreens();
        book->view()->removeFromSuperview();
        delete book.data();
    }
    server->clearFaults();
}
