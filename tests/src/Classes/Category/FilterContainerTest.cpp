// The container of a product-list link's result screen: the category list for a category id,
// the keyword results otherwise, each new link replacing the screen shown before.

#include "Classes/Category/CategoryFilterViewController.h"
#include "Classes/Category/FilterViewController.h"
#include "Classes/Search/SearchFilterViewController.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXUITestHarness.h"

class FilterContainerTest : public MallEngineTest
{
};

TEST_F(FilterContainerTest, ShowsTheScreenOfEachLink)
{
    auto window = pxui::makeWindow();
    auto *container = new FilterViewController(window.get());
    container->view()->setFrame(QRectF(0, 0, 954, 768));
    window->addSubview(container->view());
    EXPECT_EQ(container->view()->backgroundColor(), QColor(250, 250, 250));

    container->refreshWithLinkURL(QStringLiteral("local_productlist://cate_id=2100"));
    auto *category = qobject_cast<CategoryFilterViewController *>(container->showCtrlor());
    ASSERT_TRUE(category);
    EXPECT_EQ(category->str_cid(), QStringLiteral("2100"));
    EXPECT_EQ(category->view()->superview(), container->view());
    QPointer<UIView> categoryView = category->view();

    container->refreshWithLinkURL(QStringLiteral("local_productlist://keywords=茶具&cid=2100"));
    auto *search = qobject_cast<SearchFilterViewController *>(container->showCtrlor());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->strkey_word(), QStringLiteral("茶具"));
    EXPECT_EQ(search->str_cid(), QStringLiteral("2100"));
    EXPECT_TRUE(!categoryView || !categoryView->superview());

    // A link naming neither shows nothing.
    container->refreshWithLinkURL(QStringLiteral("local_productlist://promo_id=9"));
    EXPECT_FALSE(container->showCtrlor());
    pxui::runFor(300);
}
