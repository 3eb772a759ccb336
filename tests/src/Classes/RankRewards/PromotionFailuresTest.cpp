// The promotion screens that load one answer to show anything (the rank lists, their ranked
// products, the flash-price list, the rewards home and its grid) against a mall that answers
// their action with hostile forms, or with its list in another shape: each shows the loading
// state while the answer is held, ends with the failure face that asks again (never a blank
// screen or an empty list) beside its toast with the answer's message (a warning where the screen
// warns, else the spinner toast with the error text), and shows its content after the tap.
// Failures over content show the error text in the spinner toast too, the content kept.

#include "Classes/Ruzuzurroveriv/Bang/BandsellViewController.h"
#include "Classes/Ruzuzurroveriv/FlashSale/FlashPriceListViewcotrler.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurListViewController.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurViewController.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "RankRewardsTestSupport.h"
#include "platform/uikit/MBProgressHUD.h"
#include "src/Classes/Main/HostileForms.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "support/PXLocalMall.h"

#include <functional>

namespace {

// Taps the face off its centre by turns: two taps in a row at one spot would make a double tap,
// which the face rightly ignores.
void promotionTapFace(UIWindow *window, PXLoadingView *face)
{
    static int turn = 0;
    pxui::tapAt(window, pxui::centerOf(face) + QPointF((turn++ % 2) * 80, 0));
}

bool promotionFaceShown(UIView *view)
{
    const PXLoadingView *face = view ? PXLoadingView::overlayOf(view) : nullptr;
    return face && (face->loadingType() == 3 || face->loadingType() == 4);
}

// One screen under a hostile run: its action, the kind of its failure toast, a sound answer's
// keys, the same answer with its list in another shape, how it is made, whether it shows content,
// and the view its face covers.
struct PromotionScreen {
    const char *name;
    QString action;
    PXToastType toastType;
    QByteArray soundKeys;
    QList<QByteArray> wrongShapes;
    std::function<UIViewController *()> make;
    std::function<bool(UIViewController *)> loaded;
    std::function<UIView *(UIViewController *)> faceHost;
};

BandsellViewController *promotionBang(UIViewController *c) { return static_cast<BandsellViewController *>(c); }
FlashPriceListViewcotrler *promotionFlash(UIViewController *c) { return static_cast<FlashPriceListViewcotrler *>(c); }
RuzuzurViewController *promotionRewards(UIViewController *c) { return static_cast<RuzuzurViewController *>(c); }

QList<PromotionScreen> promotionScreens()
{
    return {
        {"rank tabs", QStringLiteral("list_bang_1st"), PXToastTypeWarning, R"("list":[])",
         {R"({"errorCode":0,"tabs":[{"k":"1","v":"x"}]})"},
         [] { return new BandsellViewController(); },
         [](UIViewController *c) { return !promotionBang(c)->arraylist().isEmpty(); },
         [](UIViewController *c) { return promotionBang(c)->tableview(); }},
        {"ranked products", QStringLiteral("list_bang_2nd"), PXToastTypeWarning, R"("list":[])",
         {R"({"errorCode":0,"list":{"a":{"product_id":"1"}}})", R"({"errorCode":0,"bang_title":"x"})"},
         [] { return new BandsellViewController(); },
         [](UIViewController *c) { return !promotionBang(c)->arraycontent().isEmpty(); },
         [](UIViewController *c) { return promotionBang(c)->tableview(); }},
        {"flash-price list", QStringLiteral("list_cms_info"), PXToastTypeSpinner, R"("ret":[])",
         {R"({"errorCode":0,"ret":{"a":{"component_id":"197"}}})",
          R"({"errorCode":0,"ret":[{"component_id":"197","page_count":"1","content":{"value":{"a":1}}}]})"},
         [] {
             auto *list = new FlashPriceListViewcotrler();
             list->setPageId(QStringLiteral("4901"));
             return list;
         },
         [](UIViewController *c) { return !promotionFlash(c)->arrayProductList().isEmpty(); },
         [](UIViewController *c) { return promotionFlash(c)->tableviewlist(); }},
        {"rewards home", QStringLiteral("list_cms_info"), PXToastTypeWarning, R"("ret":[])",
         {R"({"errorCode":0,"ret":{"a":{"component_id":"23"}}})"},
         [] { return new RuzuzurViewController(); },
         [](UIViewController *c) { return !promotionRewards(c)->listViewController()->arraylistproduct().isEmpty(); },
         [](UIViewController *c) { return promotionRewards(c)->listViewController(); }},
    };
}

} // namespace

class PromotionFailuresTest : public RankRewardsTest
{
protected:
    QPointer<UIViewController> open(const PromotionScreen &screen)
    {
        return QPointer<UIViewController>(place(screen.make(), QRectF(0, 0, 950, 748)));
    }
    void close(QPointer<UIViewController> c)
    {
        if (!c)
            return;
        c->view()->removeFromSuperview();
        c->removeFromParentViewController();
        delete c.data();
    }
};

TEST_F(PromotionFailuresTest, FailedOrBentFirstAnswersEndWithAFaceThatRetries)
{
    for (const PromotionScreen &screen : promotionScreens()) {
        QList<MallFault> forms = failingHostileForms(screen.action, screen.soundKeys);
        const qsizetype failing = forms.size();
        for (const QByteArray &body : screen.wrongShapes)
            forms << MallFault::answer(screen.action, body);
        for (qsizetype i = 0; i < forms.size(); ++i) {
            const MallFault &fault = forms.at(i);
            server->clearFaults();
            server->armFault(fault);
            QPointer<UIViewController> c = open(screen);
            EXPECT_TRUE(pxui::runUntil([&] { return c && promotionFaceShown(screen.faceHost(c)); }, 10000))
                << screen.name << " " << hostileFormName(fault);
            // A failed answer's message shows beside the face (a list of another shape that is no
            // error carries none).
            if (i < failing) {
                EXPECT_TRUE(pxToastOverIsOfType(c->view(), screen.toastType) && !pxToastTextOver(c->view()).isEmpty())
                    << screen.name << " " << hostileFormName(fault);
            }
            EXPECT_FALSE(screen.loaded(c)) << screen.name << " " << hostileFormName(fault);
            EXPECT_FALSE(PXEmptyView::emptyViewOf(screen.faceHost(c))) << screen.name;
            server->clearFaults();
            pxui::settle();
            if (PXLoadingView *face = PXLoadingView::overlayOf(screen.faceHost(c)))
                promotionTapFace(window.get(), face);
            EXPECT_TRUE(pxui::runUntil([&] { return screen.loaded(c); }, 10000)) << screen.name << " " << hostileFormName(fault);
            EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(screen.faceHost(c)); }, 3000)) << screen.name;
            close(c);
        }
        for (const MallFault &fault : bentHostileForms(screen.action)) {
            server->clearFaults();
            server->armFault(fault);
            QPointer<UIViewController> c = open(screen);
            EXPECT_TRUE(pxui::runUntil([&] { return screen.loaded(c) || promotionFaceShown(screen.faceHost(c)); }, 10000))
                << screen.name << " " << hostileFormName(fault);
            close(c);
        }
    }
    server->clearFaults();
}

TEST_F(PromotionFailuresTest, AHeldFirstAnswerShowsTheLoadingState)
{
    for (const PromotionScreen &screen : promotionScreens()) {
        server->clearFaults();
        server->armFault(MallFault::delay(MallFault::kHeld, screen.action, -1));
        QPointer<UIViewController> c = open(screen);
        pxui::runFor(300);
        // The loading overlay, or for a tab's ranked products the column's "加载中..." spinner.
        const PXLoadingView *overlay = PXLoadingView::overlayOf(screen.faceHost(c));
        const bool loadingShown = (overlay && overlay->loadingType() != 3 && overlay->loadingType() != 4)
                                  || toastText(screen.faceHost(c)) == QStringLiteral("加载中...");
        EXPECT_TRUE(loadingShown) << screen.name;
        EXPECT_FALSE(screen.loaded(c)) << screen.name;
        ASSERT_TRUE(pxReleaseHeldAnswers(*server)) << screen.name;
        server->clearFaults();
        EXPECT_TRUE(pxui::runUntil([&] { return screen.loaded(c); }, 10000)) << screen.name;
        EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(screen.faceHost(c)); }, 3000)) << screen.name;
        close(c);
    }
}

TEST_F(PromotionFailuresTest, FailuresOverContentShowTheErrorTextInTheSpinnerToast)
{
    // The flash-price list's next page, and the rewards grid's next page.
    auto *flash = new FlashPriceListViewcotrler();
    flash->setPageId(QStringLiteral("4901"));
    place(flash, QRectF(0, 0, 950, 748));
    ASSERT_TRUE(pxui::runUntil([&] { return !flash->arrayProductList().isEmpty(); }, 8000));
    const MallFault busy = MallFault::error(QStringLiteral("list_cms_info"), 500, QStringLiteral("服务器忙"));
    server->armFault(busy);
    flash->loadFlashList();
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(flash->view()) == QStringLiteral("服务器忙"); }, 8000));
    EXPECT_TRUE(pxToastOverIsOfType(flash->view(), PXToastTypeSpinner));
    EXPECT_FALSE(promotionFaceShown(flash->tableviewlist()));

    auto *grid = new RuzuzurListViewController();
    window->addSubview(grid);
    grid->setPageID(QStringLiteral("-1003"));
    grid->getSuperItems();
    ASSERT_TRUE(pxui::runUntil([&] { return grid->arraylistproduct().size() == 10; }, 8000));
    server->armFault(busy);
    grid->loadMore();
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(grid) == QStringLiteral("服务器忙"); }, 8000));
    EXPECT_TRUE(pxToastOverIsOfType(grid, PXToastTypeSpinner));
    EXPECT_EQ(grid->arraylistproduct().size(), 10);
    delete grid;
}

TEST_F(PromotionFailuresTest, ACouponsProductsAsAnObjectAreAFailureNotNoProducts)
{
    auto *grid = new RuzuzurListViewController();
    window->addSubview(grid);
    server->armFault(MallFault::answer(QStringLiteral("get_coupon_products"),
                                       R"({"errorCode":0,"pagedata":{"page":"1","page_count":"1"},"product_list":{"a":{"product_id":"1"}}})", 1));
    grid->getProducts(QStringLiteral("A101"));
    ASSERT_TRUE(pxui::runUntil([&] { return promotionFaceShown(grid); }, 8000));
    EXPECT_TRUE(grid->arraylistproduct().isEmpty());
    pxui::settle();
    promotionTapFace(window.get(), PXLoadingView::overlayOf(grid));
    EXPECT_TRUE(pxui::runUntil([&] { return !grid->arraylistproduct().isEmpty(); }, 8000));
    EXPECT_EQ(lastParam("get_coupon_products", "apply_id"), QStringLiteral("A101"));
    delete grid;
}
