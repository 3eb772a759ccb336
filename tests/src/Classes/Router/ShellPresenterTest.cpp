#include "RouterTestSupport.h"

#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UINavigationController.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

using namespace routertest;

namespace {

class ShellPresenterTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        previous = PXLinkRouter::setPresenter(nullptr);   // the shell presenter
        registerFakeScreens();
        record().clear();
    }
    void TearDown() override
    {
        if (PXSlideLayer::sharedLayer()->isOpen()) {
            PXSlideLayer::sharedLayer()->closeSlideLayer();
            pxRunLoopUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 3000);
        }
        restoreScreens();
        PXLinkRouter::setPresenter(previous);
        PXTestCase::TearDown();
    }
    static QString panelTop() { return describe(PXSlideLayer::sharedLayer()->visibleSlideLayer()); }
    static bool panelShows(const QString &what)
    {
        return pxRunLoopUntil([&] { return pxui::settle(200), panelTop() == what; }, 4000);
    }

    std::shared_ptr<PXLinkPresenter> previous;
};

} // namespace

// Panels through the real panel presenter: a product page opens as a panel, the next one goes
// inside it with a back arrow, a screen of another kind on top makes the next product page
// replace the whole panel once the old one has gone.
TEST_F(ShellPresenterTest, ProductPagesOpenPushOrReplaceThePanel)
{
    PXShellFixture shell;
    PXSlideLayer *layer = PXSlideLayer::sharedLayer();

    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=1"));
    ASSERT_TRUE(panelShows(QStringLiteral("ProductViewCtrlor{productID=1}")));

    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=2"));
    ASSERT_TRUE(panelShows(QStringLiteral("ProductViewCtrlor{backIsBack=true,productID=2}")));
    EXPECT_EQ(layer->slipNav()->viewControllers().size(), 2);

    PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://promo_id=4"));
    ASSERT_TRUE(panelShows(QStringLiteral("PromoListViewController{backIsBack=true,promo_id=4}")));
    EXPECT_EQ(layer->slipNav()->viewControllers().size(), 3);

    QPointer<UINavigationController> oldStack = layer->slipNav();
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=3"));
    ASSERT_TRUE(panelShows(QStringLiteral("ProductViewCtrlor{productID=3}")));
    EXPECT_NE(layer->slipNav(), oldStack.data());
    EXPECT_EQ(layer->slipNav()->viewControllers().size(), 1);
}

TEST_F(ShellPresenterTest, CanvasPushesLandOnTheShownStackAndTheCartLinkSwitchesToTheCart)
{
    PXShellFixture shell;
    UINavigationController *home = shell.main->currentNav();
    ASSERT_NE(home, nullptr);

    PXUIUtils::actionForLinkURL(QStringLiteral("reg://"));
    ASSERT_TRUE(pxui::settle());
    EXPECT_EQ(describe(shell.main->canvasVisibleViewController()), QStringLiteral("PXRegisterVC{}"));
    EXPECT_EQ(home->viewControllers().size(), 2);

    PXUIUtils::actionForLinkURL(QStringLiteral("cart://"));
    ASSERT_TRUE(pxui::settle());
    EXPECT_EQ(shell.main->currentNav(), shell.main->cartNav_new());
    // The cart is shown: a second cart link changes nothing.
    const qsizetype depth = shell.main->cartNav_new()->viewControllers().size();
    PXUIUtils::actionForLinkURL(QStringLiteral("cart://"));
    ASSERT_TRUE(pxui::settle());
    EXPECT_EQ(shell.main->currentNav(), shell.main->cartNav_new());
    EXPECT_EQ(shell.main->cartNav_new()->viewControllers().size(), depth);
}

TEST_F(ShellPresenterTest, AnAddToCartLinkFromAnotherApplicationActsOnlyAfterConfirmation)
{
    PXShellFixture shell;
    const QVariantMap outside{{PXLinkActionData::kOrigin, QString::fromLatin1(PXLinkActionData::kOriginOtherApp)}};
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        record().clear();
        PXUIUtils::actionForLinkURL(QStringLiteral("pxcart://pid=8"), outside);
        ASSERT_TRUE(pxui::settle());
        const QList<UIAlertView *> alerts = UIAlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(record().isEmpty());
        const bool cancelled = answer == alerts.first()->cancelButtonIndex();
        ASSERT_TRUE(pxui::tap(alerts.first()->buttonAtIndex(answer)));   // the alert goes away after this
        ASSERT_TRUE(pxRunLoopUntil([] { return UIAlertView::visibleAlerts().isEmpty(); }, 3000));
        if (cancelled) {
            EXPECT_TRUE(record().isEmpty());
        } else {
            EXPECT_EQ(record(), QStringList{"ProductViewCtrlor{productID=8}.addProductToCart(8)"});
        }
    }
}

TEST_F(ShellPresenterTest, CmsLinksGoToTheInstalledCmsLinkManagerWithTheCallersPageAndData)
{
    struct Call { QString link; QVariant data; qint64 page = -1; };
    std::vector<Call> calls;
    PXLinkRouter::setCmsLinkHandler([&](const QString &link, const QVariant &data, qint64 page) {
        calls.push_back({link, data, page});
    });
    PXUIUtils::actionForLinkURL(QStringLiteral("KILL://page_id=5&Seq=A"), 9, QVariant(QVariantMap{{"x", 1}}));
    PXUIUtils::actionForLinkURL(QStringLiteral("cms://page_id=6"));
    PXUIUtils::actionForLinkURL(QStringLiteral("cms://page_id=-2000"));   // the personal centre instead
    PXLinkRouter::setCmsLinkHandler({});
    PXUIUtils::actionForLinkURL(QStringLiteral("cms://page_id=7"));       // no manager: nothing

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].link, QStringLiteral("kill://page_id=5&seq=A"));
    EXPECT_EQ(calls[0].page, 9);
    EXPECT_EQ(calls[0].data.toMap().value(QStringLiteral("x")).toInt(), 1);
    EXPECT_EQ(calls[1].link, QStringLiteral("cms://page_id=6"));
    EXPECT_EQ(calls[1].page, 0);
    EXPECT_FALSE(calls[1].data.isValid());
}
