// The keyword results against a hostile mall and as a shopper drives them: a failed first answer
// is a failure with a retry (never "no products found"), a new first page keeps its place or
// starts at the top, the did-you-mean row belongs to its own keyword, and the search box reopens
// ready to type after its word.

#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Filter/Merchandise.h"
#include "Classes/Search/PXSearchService.h"
#include "Classes/Search/PXSearchView.h"
#include "Classes/Search/SearchFilterViewController.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UITextField.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/Classes/Search/ListHostileForms.h"
#include "src/PXEngine/MallAnswerSupport.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXWheelToTheEnd.h"
#include "support/PXLocalMall.h"

#include <QLineEdit>
#include <QTest>

namespace {

class SearchResultsFaultsTest : public MallEngineTest
{
protected:
    void TearDown() override
    {
        delete PXSearchView::sharedSearchView();
        MallEngineTest::TearDown();
    }
    // A new results screen for `keyword`, pushed by the router, once it is the visible screen.
    static SearchFilterViewController *open(PXShellFixture &shell, const QString &keyword)
    {
        UIViewController *before = shell.main->canvasVisibleViewController();
        PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://keywords=%1").arg(keyword));
        SearchFilterViewController *list = nullptr;
        pxui::runUntil([&] {
            list = qobject_cast<SearchFilterViewController *>(shell.main->canvasVisibleViewController());
            return list && list != before;
        });
        return list != before ? list : nullptr;
    }
    static bool failureFaceShown(SearchFilterViewController *list)
    {
        const PXLoadingView *face = PXLoadingView::overlayOf(list->tableviewlist());
        return face && (face->loadingType() == 3 || face->loadingType() == 4);
    }
    // The ids of the mall's products for a keyword in a sort, pages 1 to `pages`, asked of the
    // mall directly.
    static QStringList mallSearchProducts(const QString &keyword, const QString &sort, int pages)
    {
        QStringList ids;
        for (int page = 1; page <= pages; ++page) {
            Merchandise merchandise;
            merchandise.cid = QStringLiteral("0");
            merchandise.page = QString::number(page);
            merchandise.pagesize = QStringLiteral("40");
            merchandise.sorttype = sort;
            const auto answer = std::dynamic_pointer_cast<PXSearch>(pxMallAnswer<PXSearchService>(
                [&](PXSearchService &s) { s.allNewSearchByKeyword(keyword, merchandise); }));
            if (!answer || !answer->products)
                break;
            for (const auto &product : *answer->products)
                ids.append(product->product_id());
        }
        return ids;
    }
    static QStringList shownProducts(const SearchFilterViewController *list)
    {
        QStringList ids;
        for (const auto &product : list->arrayProductList())
            ids.append(product->product_id());
        return ids;
    }
    // Whether a product tile shows inside the grid's visible area.
    static bool productsInView(PXTilesView *grid)
    {
        const QRectF visible(grid->contentView()->contentOffset(), grid->contentView()->frame().size());
        for (PXTView *t : grid->tiles()) {
            if (t->tileView() && !t->isHidden() && t->superview() && visible.intersects(t->frame()))
                return true;
        }
        return false;
    }
};

} // namespace

// Every failing form of the first answer ends in the server-busy face over the grid, not in the
// empty view; its tap asks again and the sound answer fills the grid. A stalled first answer
// shows the loading state until it comes.
TEST_F(SearchResultsFaultsTest, FailedFirstAnswerIsAFailureWithARetry)
{
    PXShellFixture shell;
    const QString action = QStringLiteral("all_search");
    for (const MallFault &fault : listFailingForms(action, "products")) {
        server->clearFaults();
        server->armFault(fault);
        SearchFilterViewController *list = open(shell, QStringLiteral("款"));
        ASSERT_TRUE(list) << hostileFormName(fault);
        EXPECT_TRUE(pxui::runUntil([&] { return failureFaceShown(list); }, 15000)) << hostileFormName(fault);
        EXPECT_FALSE(PXEmptyView::emptyViewOf(list->tableviewlist())) << hostileFormName(fault);
        EXPECT_TRUE(list->arrayProductList().isEmpty()) << hostileFormName(fault);
        server->clearFaults();
        if (PXLoadingView *face = PXLoadingView::overlayOf(list->tableviewlist()))
            face->tapActionAtPoint(pxui::centerOf(face));
        EXPECT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 40; }, 8000)) << hostileFormName(fault);
        EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(list->tableviewlist()); })) << hostileFormName(fault);
    }

    server->clearFaults();
    server->armFault(MallFault::delay(MallFault::kHeld, action));
    SearchFilterViewController *list = open(shell, QStringLiteral("款"));
    ASSERT_TRUE(list);
    pxui::runFor(300);
    EXPECT_TRUE(PXLoadingView::overlayOf(list->tableviewlist()));
    ASSERT_TRUE(pxReleaseHeldAnswers(*server));
    EXPECT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 40; }, 8000));
    // The overlay goes with the answer (its walking figure, shown after a second, fades first).
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(list->tableviewlist()); }));

    // A search that finds nothing is still "no products found".
    list->updataSearchKey(QStringLiteral("无此商品xyz"), QString());
    EXPECT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(list->tableviewlist()) != nullptr; }, 8000));
    EXPECT_FALSE(PXLoadingView::overlayOf(list->tableviewlist()));
}

// A new first page keeps the grid where it stood while some of what the grid showed is still
// there; scrolled past all of it (a new sort or a new keyword typed at the end of a long list),
// the grid shows the new list from its top, its first row whole, not the end of a list the
// shopper has not read yet.
TEST_F(SearchResultsFaultsTest, ANewFirstPageKeepsTheGridWhereItStoodOrShowsItsTop)
{
    PXShellFixture shell;
    SearchFilterViewController *list = open(shell, QStringLiteral("款"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 40; }, 8000));
    PXTilesView *grid = list->tableviewlist();
    UIScrollView *content = grid->contentView();
    content->setContentOffset(QPointF(0, 600));
    pxui::settle();

    const std::shared_ptr<PXSearch> first = list->pxSearch();
    list->updataSearchSortFuntion(QStringLiteral("price_1"));
    ASSERT_TRUE(pxui::runUntil([&] { return list->pxSearch() != first; }, 8000));
    pxui::settle();
    EXPECT_EQ(list->arrayProductList().size(), 40);
    EXPECT_DOUBLE_EQ(content->contentOffset().y(), 600);

    const auto readToTheEnd = [&] {
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), pxui::centerOf(grid),
                                         [&] { return list->arrayProductList().size() == 80; }));
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), pxui::centerOf(grid), [&] {
            return content->contentOffset().y() >= content->maximumContentOffset().y();
        }));
        ASSERT_TRUE(pxui::runUntil([&] { return !content->isDecelerating(); }));
        pxui::settle();
        ASSERT_TRUE(productsInView(grid));
        ASSERT_GT(content->contentOffset().y(), 5000);
    };
    const auto showsItsTop = [&] {
        pxui::settle();
        EXPECT_DOUBLE_EQ(content->contentOffset().y(), -content->contentInset().top());
        EXPECT_TRUE(productsInView(grid));
    };
    readToTheEnd();
    const std::shared_ptr<PXSearch> second = list->pxSearch();
    list->updataSearchSortFuntion(QStringLiteral("price_0"));
    ASSERT_TRUE(pxui::runUntil([&] { return list->pxSearch() != second && list->arrayProductList().size() == 40; }, 8000));
    showsItsTop();
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("search_new_sort"));

    // A short list typed in the box: its tiles end above the grid's height, the end footer under
    // them; the first row shows whole.
    readToTheEnd();
    UITextField *box = list->sortsearchview()->searchField();
    ASSERT_TRUE(pxui::tap(box));
    ASSERT_TRUE(pxui::runUntil([&] { return box->isFirstResponder(); }));
    QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    pxui::commitText(box->lineEdit(), QStringLiteral("活着"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 2; }, 8000));
    ASSERT_GT(content->contentSize().height(), content->frame().height()) << "the footer makes the short list scroll";
    showsItsTop();
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("search_short_result"));
}

// The did-you-mean row of 衬衫 goes with a new, unrelated keyword; the box reopens with the
// current word and typing goes after it.
TEST_F(SearchResultsFaultsTest, DidYouMeanRowAndBoxFollowTheCurrentKeyword)
{
    PXShellFixture shell;
    SearchFilterViewController *list = open(shell, QStringLiteral("衬衫"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxui::runUntil([&] { return list->searchArray().size() == 7; }, 8000));
    pxui::settle();
    ASSERT_TRUE(pxui::findByText(list->view(), QStringLiteral("你是不是要找")));

    list->updataSearchKey(QStringLiteral("茶"), QString());
    ASSERT_TRUE(pxui::runUntil([&] { return !list->shopDictionary().isEmpty(); }, 8000));
    pxui::settle();
    EXPECT_TRUE(list->searchArray().isEmpty());
    EXPECT_FALSE(pxui::findByText(list->view(), QStringLiteral("你是不是要找")));
    EXPECT_FALSE(pxui::findByText(list->view(), QStringLiteral("夹克")));

    UITextField *box = list->sortsearchview()->searchField();
    ASSERT_TRUE(pxui::tap(box));
    ASSERT_TRUE(pxui::runUntil([&] { return box->isFirstResponder(); }));
    EXPECT_EQ(box->text(), QStringLiteral("茶"));
    QTest::keyClicks(box->lineEdit(), QStringLiteral("tea"));
    EXPECT_EQ(box->text(), QStringLiteral("茶tea"));
    list->removeSearchView();
}

// Read down by the wheel to its second page, the results of 拼图 meet a re-sort whose first page
// the mall holds while the wheel keeps turning at the end, or a re-sort or a new keyword typed
// into the box that fails. No page is asked while the re-sort is out; a failed one leaves the
// keyword, the sort, the sort bar and what the next page asks as they were. The list then reads
// on to the mall's pages of what it shows, each product once.
TEST_F(SearchResultsFaultsTest, ASortOrKeywordMetByTheWheelShowsOneQuerysPages)
{
    const QString action = QStringLiteral("all_search");
    const QString keyword = QStringLiteral("拼图");
    enum class Kind { SortHeld, SortFails, KeywordFails };
    const struct {
        const char *name;
        Kind kind;
        const char *sortShown;
        int pagesShown;
    } cases[] = {{"the price sort held", Kind::SortHeld, "price_0", 2},
                 {"the price sort failing", Kind::SortFails, "defalut_0", 3},
                 {"a new keyword failing", Kind::KeywordFails, "defalut_0", 3}};
    PXShellFixture shell;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        SearchFilterViewController *list = open(shell, keyword);
        ASSERT_TRUE(list);
        ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 40; }, 8000));
        pxui::settle();
        const QPointF over = pxui::centerOf(list->tableviewlist());
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] {
            return list->arrayProductList().size() == 80 && list->currentPage() == QStringLiteral("2");
        }));
        if (c.kind == Kind::SortHeld) {
            server->armFault(MallFault::delay(MallFault::kHeld, action));
        } else {
            server->armFault(MallFault::error(action, 500, QStringLiteral("服务器忙")));
        }
        const int before = server->requestCount(action);
        const std::shared_ptr<PXSearch> shownBefore = list->pxSearch();
        if (c.kind == Kind::KeywordFails) {
            UITextField *box = list->sortsearchview()->searchField();
            ASSERT_TRUE(pxui::tap(box));
            ASSERT_TRUE(pxui::runUntil([&] { return box->isFirstResponder(); }));
            box->setText(QString());
            QTest::keyClicks(box->lineEdit(), QStringLiteral("teapot"));
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        } else {
            ASSERT_TRUE(pxui::tap(list->sortsearchview()->sortButton(3)));   // 价格
        }
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(action) == before + 1; }, 8000));
        if (c.kind != Kind::SortHeld) {
            ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(list->view()) == QStringLiteral("服务器忙"); }, 8000));
            pxui::settle();
        }
        pxWheelOnToTheEnd(shell.window.get(), over, list->tableviewlist()->contentView(),
                          [&] { return server->requestCount(action) > before + 1; });
        if (c.kind == Kind::SortHeld) {
            EXPECT_EQ(server->requestCount(action), before + 1);
            server->releaseHeldAnswers();
            // The sort's first page replaces the list (which, standing past its shorter end, may
            // go on to the next page by itself).
            ASSERT_TRUE(pxui::runUntil([&] { return list->pxSearch() != shownBefore; }, 8000));
            pxui::settle();
        }
        const QString lastPage = QString::number(c.pagesShown);
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] {
            return list->arrayProductList().size() >= 40 * c.pagesShown && list->currentPage() == lastPage;
        }));
        pxui::runFor(300);
        EXPECT_EQ(list->strkey_word(), keyword);
        EXPECT_EQ(list->sort_type(), QString::fromLatin1(c.sortShown));
        EXPECT_EQ(server->lastRequest(action)->param(QStringLiteral("keyword")), keyword);
        EXPECT_EQ(shownProducts(list), mallSearchProducts(keyword, QString::fromLatin1(c.sortShown), c.pagesShown));
        // The sort bar shows the sort of the products: 默认排序 lit, or 价格.
        const QColor lit(Qt::white);
        EXPECT_EQ(list->sortsearchview()->sortButton(0)->titleColorForState(UIControlStateNormal) == lit,
                  c.kind != Kind::SortHeld);
        EXPECT_EQ(list->sortsearchview()->sortButton(3)->titleColorForState(UIControlStateNormal) == lit,
                  c.kind == Kind::SortHeld);
    }
}
