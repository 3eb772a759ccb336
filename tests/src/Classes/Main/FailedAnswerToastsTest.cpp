// The screens whose failed requests tell the answer's error text in the spinner toast, as most of
// the mall's screens do: the feedback form, the gift cards, the points products and the
// flash-price list, each on the shopper's own road against a local mall that refuses the
// request. The faces the screens show beside the toast stay as they are.

#include "Classes/MyPelora/GiftCard/MyPrCardViewController.h"
#include "Classes/MyPelora/MyFeedback/MyFeedbackViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "Classes/Ruzuzurroveriv/FlashSale/FlashPriceListViewcotrler.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurListViewController.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITextView.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"

namespace {

// What a case reached: the view the toast stands over, the view a failure face covers (none for
// a form, which has no face), and what goes when the case ends (a screen, or the grid view).
struct FailedAnswerScreen {
    UIView *toastOver = nullptr;
    UIView *faceHost = nullptr;
    QPointer<QObject> owner;
};

bool failedAnswerFaceOver(UIView *view)
{
    const PXLoadingView *face = view ? PXLoadingView::overlayOf(view) : nullptr;
    return face && (face->loadingType() == 3 || face->loadingType() == 4);
}

} // namespace

class FailedAnswerToastsTest : public OrderScreenTest
{
public:
    // The feedback form in its slide-in panel: a text written, then "确定".
    FailedAnswerScreen sendFeedback()
    {
        auto *form = new MyFeedbackViewController();
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(form, 3);
        pxui::settle(2000);
        form->textInputView()->setText(QStringLiteral("配送太慢"));
        if (!pxui::tap(form->confirmButton()))
            return {};
        return {form->view(), nullptr, nullptr};
    }
    // The gift cards where the personal centre puts them.
    FailedAnswerScreen openGiftCards()
    {
        auto *cards = place(new MyPrCardViewController(), MyPeloraViewController::kChildFrame);
        return {cards->view(), cards->tableview(), cards};
    }
    // The points products' grid of a CMS page, as the rewards home shows it.
    FailedAnswerScreen openPointsProducts()
    {
        auto *grid = new RuzuzurListViewController();
        root->view()->addSubview(grid);
        grid->setPageID(QStringLiteral("-1003"));
        grid->getSuperItems();
        return {grid, grid, grid};
    }
    // The flash-price list of a seckill page.
    FailedAnswerScreen openFlashPrices()
    {
        auto *list = new FlashPriceListViewcotrler();
        list->setPageId(QStringLiteral("4901"));
        place(list, QRectF(0, 0, 950, 748));
        return {list->view(), list->tableviewlist(), list};
    }
    void close(const FailedAnswerScreen &shown)
    {
        closeScreens();
        if (auto *screen = qobject_cast<UIViewController *>(shown.owner.data())) {
            screen->view()->removeFromSuperview();
            screen->removeFromParentViewController();
        }
        delete shown.owner.data();
    }
};

TEST_F(FailedAnswerToastsTest, AFailedRequestTellsItsErrorTextInTheSpinnerToast)
{
    const struct {
        const char *name;
        QString action;
        FailedAnswerScreen (FailedAnswerToastsTest::*reach)();
    } cases[] = {
        {"feedback", QStringLiteral("add_feedback"), &FailedAnswerToastsTest::sendFeedback},
        {"gift cards", QStringLiteral("get_cust_pxmoney"), &FailedAnswerToastsTest::openGiftCards},
        {"points products", QStringLiteral("list_cms_info"), &FailedAnswerToastsTest::openPointsProducts},
        {"flash-price list", QStringLiteral("list_cms_info"), &FailedAnswerToastsTest::openFlashPrices},
    };
    const QString message = QStringLiteral("服务器忙");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MallFault busy = MallFault::of(MallFault::Kind::ErrorCode, c.action);
        busy.errorCode = 500;
        busy.errorMsg = message;
        server->clearFaults();
        server->armFault(busy);
        const int asked = server->requestCount(c.action);
        const FailedAnswerScreen shown = (this->*c.reach)();
        ASSERT_TRUE(shown.toastOver);
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(c.action) > asked; }, 8000));
        ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(shown.toastOver) == message; }, 8000));
        EXPECT_TRUE(pxToastOverIsOfType(shown.toastOver, PXToastTypeSpinner));
        // A screen that shows nothing yet keeps its face that asks again beside the toast.
        if (shown.faceHost) {
            EXPECT_TRUE(pxui::runUntil([&] { return failedAnswerFaceOver(shown.faceHost); }, 3000));
        }
        close(shown);
    }
    server->clearFaults();
}
