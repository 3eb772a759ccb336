// The search panel, the keyword results and the small channel, run in the shell against the local
// mall server, as a shopper uses them.

#include "Classes/Home/SmallGuanViewController.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/Search/PXSearchHistory.h"
#include "Classes/Search/PXSearchView.h"
#include "Classes/Search/SearchFilterViewController.h"
#include "Classes/Search/SearchViewController.h"
#include "Common/UserLog/UserOperateLog.h"
#include "MallServer.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "platform/foundation/PXPropertyList.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UILabel.h"
#include "shell/PXShellFixture.h"
#include "support/PXWheelToTheEnd.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QFileInfo>
#include <QTest>

class SearchScreensTest : public MallEngineTest
{
protected:
    void TearDown() override
    {
        // The panel is made once per program; each test starts with a new one.
        delete PXSearchView::sharedSearchView();
        MallEngineTest::TearDown();
    }

    static void openPanel(PXShellFixture &shell)
    {
        ASSERT_TRUE(pxui::tap(shell.main->toolbarView()->buttonForAction(ToolBarActionSearch)));
        ASSERT_TRUE(pxui::runUntil([] { return PXSearchView::sharedSearchView()->contentView()->frame().x() == 0; }));
    }
    static SearchFilterViewController *results(PXShellFixture &shell)
    {
        SearchFilterViewController *list = nullptr;
        pxui::runUntil([&] {
            list = qobject_cast<SearchFilterViewController *>(shell.main->canvasVisibleViewController());
            return list != nullptr;
        });
        return list;
    }
    static QVariantList historyFile() { return PXPropertyList::readFile(PXSearchHistory::filePath()).toList(); }

};

// Empty history, hot words from page "-1001", the newest ten of twelve keywords, clearing.
TEST_F(SearchScreensTest, PanelShowsHistoryHotWordsAndClears)
{
    PXShellFixture shell;
    openPanel(shell);
    PXSearchView *panel = PXSearchView::sharedSearchView();
    EXPECT_EQ(panel->contentView()->frame(), QRectF(0, 0, 640, panel->frame().height()));
    EXPECT_DOUBLE_EQ(panel->backgroundView()->alpha(), 0.5);
    auto *note = qobject_cast<UILabel *>(panel->searchHistoryTableView()->viewWithTag(PXSearchView::kEmptyHistoryTag));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), QStringLiteral("暂无搜索记录"));
    EXPECT_TRUE(panel->clearHistoryButton()->isHidden());
    ASSERT_TRUE(pxui::runUntil([&] { return !panel->hotWordButtons().isEmpty(); }, 8000));
    EXPECT_EQ(panel->hotWordButtons().size(), panel->hotkeysArray().count());
    for (UIButton *b : panel->hotWordButtons())
        EXPECT_LE(b->frame().right(), 256);
    pxui::settle();
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("search_panel_empty_history"));

    // Showing again after the hot words came asks for nothing.
    panel->closeSearchView();
    ASSERT_TRUE(pxui::runUntil([&] { return !panel->superview(); }));
    const int before = server->requestCount(QStringLiteral("list_cms_info"));
    for (int i = 1; i <= 12; ++i)
        PXSearchHistory::writesearchhistory(QStringLiteral("词%1").arg(i), QStringLiteral("0"));
    openPanel(shell);
    pxui::settle();
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), before);
    EXPECT_EQ(historyFile().size(), 12);
    EXPECT_EQ(panel->searchHistoryTableView()->numberOfRowsInSection(0), 10);
    EXPECT_FALSE(panel->searchHistoryTableView()->viewWithTag(PXSearchView::kEmptyHistoryTag));
    EXPECT_FALSE(panel->clearHistoryButton()->isHidden());
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("search_panel"));

    ASSERT_TRUE(pxui::tap(panel->clearHistoryButton()));
    EXPECT_FALSE(QFileInfo::exists(PXSearchHistory::filePath()));
    EXPECT_EQ(panel->searchHistoryTableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(panel->searchHistoryTableView()->viewWithTag(PXSearchView::kEmptyHistoryTag));
    EXPECT_TRUE(UserOperateLog::GetLogData().contains(QStringLiteral("4162")));
}

// A shopper typing in the panel's box turns the wheel over the panel's lists, at their ends: the
// box keeps its focus and the typing goes on where it was, with the history empty and full.
TEST_F(SearchScreensTest, TheWheelOverThePanelLeavesTheTypingAlone)
{
    PXShellFixture shell;
    for (int filled : {0, 12}) {
        SCOPED_TRACE(filled);
        for (int i = 1; i <= filled; ++i)
            PXSearchHistory::writesearchhistory(QStringLiteral("词%1").arg(i), QStringLiteral("0"));
        openPanel(shell);
        PXSearchView *panel = PXSearchView::sharedSearchView();
        ASSERT_TRUE(pxui::runUntil([&] { return !panel->hotWordButtons().isEmpty(); }, 8000));
        pxui::settle();
        UITextField *box = panel->searchTextField();
        ASSERT_TRUE(pxui::tap(box));
        ASSERT_TRUE(pxui::runUntil([&] { return box->isFirstResponder(); }));
        box->setText(QString());
        QTest::keyClicks(box->lineEdit(), QStringLiteral("ab"));
        for (UIScrollView *list : {static_cast<UIScrollView *>(panel->searchHistoryTableView()), panel->hotkeysScrollView()}) {
            for (int i = 0; i < 3; ++i)
                pxui::wheelAt(shell.window.get(), pxui::centerOf(list), -1);
        }
        pxui::settle();
        EXPECT_TRUE(box->isFirstResponder());
        EXPECT_TRUE(box->lineEdit()->hasFocus()) << "the caret stays in the box";
        // Typed where the keyboard's keys go, as the shopper types.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cd"));
        EXPECT_EQ(box->text(), QStringLiteral("abcd"));
        panel->closeSearchView();
        ASSERT_TRUE(pxui::runUntil([&] { return !panel->superview(); }));
    }
}

// Typed through the keyboard: while the box holds text the suggestion sheet covers "搜索历史"
// and "热门搜索", rows or none. Until a text's answer comes it shows the previous text's rows; a
// text the mall suggests nothing for, or an answer with error 2, leaves it empty in sight; the
// box emptied brings both columns back.
TEST_F(SearchScreensTest, TheSuggestionSheetCoversBothColumnsWhileTheBoxHoldsText)
{
    PXShellFixture shell;
    PXSearchHistory::writesearchhistory(QStringLiteral("围巾"), QStringLiteral("0"));
    openPanel(shell);
    PXSearchView *panel = PXSearchView::sharedSearchView();
    ASSERT_TRUE(pxui::runUntil([&] { return !panel->hotWordButtons().isEmpty(); }, 8000));
    pxui::settle();
    UITableView *sheet = panel->suggestkeywordTableView();
    // What the shopper sees at the middle of each column: the sheet, or the column itself.
    const auto covered = [&] {
        int under = 0;
        for (UIView *column : {static_cast<UIView *>(panel->searchHistoryTableView()), static_cast<UIView *>(panel->hotkeysScrollView())}) {
            UIView *hit = shell.window->hitTest(pxui::centerOf(column), nullptr);
            under += hit && hit->isDescendantOfView(sheet) ? 1 : 0;
        }
        return under == 2 ? 1 : under == 0 ? 0 : -1;
    };
    const auto rows = [&] { return sheet->numberOfRowsInSection(0); };
    const QString action = QStringLiteral("suggest");
    EXPECT_EQ(covered(), 0);
    UITextField *box = panel->searchTextField();
    ASSERT_TRUE(pxui::tap(box));
    ASSERT_TRUE(pxui::runUntil([&] { return box->isFirstResponder(); }));

    // The first keys: the sheet covers both columns at once, empty while the answer is held.
    server->armFault(MallFault::delay(MallFault::kHeld, action));
    int asked = server->requestCount(action);
    pxui::commitText(box->lineEdit(), QStringLiteral("毛衣"));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(action) == asked + 1; }, 8000));
    pxui::settle();
    EXPECT_EQ(covered(), 1);
    EXPECT_EQ(rows(), 0);
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return rows() > 0; }, 8000));
    const int sweaterRows = rows();
    EXPECT_EQ(covered(), 1);

    // A text without suggestions: the previous rows until its answer, then none, still in sight.
    server->armFault(MallFault::delay(MallFault::kHeld, action, 2));
    QTest::keyClicks(box->lineEdit(), QStringLiteral("qz"));
    ASSERT_TRUE(pxui::runUntil([&] { return server->lastRequest(action)->param(QStringLiteral("key")) == QStringLiteral("毛衣qz"); }, 8000));
    pxui::settle();
    EXPECT_EQ(rows(), sweaterRows);
    EXPECT_EQ(covered(), 1);
    server->clearFaults();   // the hold of a request the box cancelled before it arrived
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return rows() == 0; }, 8000));
    pxui::runFor(300);
    EXPECT_EQ(covered(), 1);
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("search_panel_no_suggestions"));

    // Back to a text with rows, then an answer with error 2: the lists empty, the sheet stays.
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    ASSERT_TRUE(pxui::runUntil([&] { return rows() == sweaterRows; }, 8000));
    server->armFault(MallFault::answer(action, R"({"errorCode":2,"errorMsg":""})", 1));
    asked = server->requestCount(action);
    QTest::keyClicks(box->lineEdit(), QStringLiteral("z"));
    ASSERT_TRUE(pxui::runUntil([&] { return rows() == 0; }, 8000));
    EXPECT_EQ(server->requestCount(action), asked + 1);
    EXPECT_EQ(sheet->separatorStyle(), UITableViewCellSeparatorStyle::SingleLine);
    EXPECT_EQ(covered(), 1);

    // The box emptied by the keyboard: both columns in sight again.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    pxui::runFor(300);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(covered(), 0);
}

// Typing shows the newest text's suggestions; return searches, records "0" and opens the
// results, which record the keyword (case kept) with the answer's total.
TEST_F(SearchScreensTest, TypedKeywordOpensResultsAndIsRecordedWithItsTotal)
{
    PXShellFixture shell;
    openPanel(shell);
    PXSearchView *panel = PXSearchView::sharedSearchView();
    panel->searchTextField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(panel->textFieldShouldReturn(panel->searchTextField()));
    EXPECT_FALSE(QFileInfo::exists(PXSearchHistory::filePath()));

    // Two texts in a row: only the answer for the second counts.
    server->armFault(MallFault::delay(400, QStringLiteral("suggest")));
    panel->searchTextField()->setText(QStringLiteral("活"));
    panel->searchTextField()->sendActionsForControlEvents(UIControlEventEditingChanged);
    panel->searchTextField()->setText(QStringLiteral("毛衣"));
    panel->searchTextField()->sendActionsForControlEvents(UIControlEventEditingChanged);
    ASSERT_TRUE(pxui::runUntil([&] { return panel->suggestList() && !panel->suggestList()->isEmpty(); }, 8000));
    EXPECT_FALSE(panel->suggestkeywordTableView()->isHidden());
    pxui::runFor(600);
    for (const auto &word : *panel->suggestList())
        EXPECT_TRUE(word->key().contains(QStringLiteral("毛衣"))) << word->key().toStdString();
    EXPECT_GT(panel->suggestListCategory().count(), 0);
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("search_panel_suggestions"));

    // An emptied box hides the list, also while an answer for the erased text is on its way.
    server->armFault(MallFault::delay(300, QStringLiteral("suggest")));
    panel->searchTextField()->setText(QStringLiteral("毛衣"));
    panel->searchTextField()->sendActionsForControlEvents(UIControlEventEditingChanged);
    panel->searchTextField()->setText(QString());
    panel->searchTextField()->sendActionsForControlEvents(UIControlEventEditingChanged);
    pxui::runFor(600);
    EXPECT_TRUE(panel->suggestkeywordTableView()->isHidden());

    panel->searchTextField()->setText(QStringLiteral("Kuan款"));
    panel->textFieldShouldReturn(panel->searchTextField());
    SearchFilterViewController *list = results(shell);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->strkey_word(), QStringLiteral("Kuan款"));
    EXPECT_EQ(shell.main->currentNav(), shell.main->searchFilterNav());
    const QVariantList first = historyFile();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.first().toMap().value(QStringLiteral("count")), QStringLiteral("0"));
    ASSERT_TRUE(pxui::runUntil([&] { return list->pxSearch() != nullptr || PXEmptyView::emptyViewOf(list->tableviewlist()); }, 8000));
    // The keyword keeps its case all the way to the request and the history.
    const auto sent = server->lastRequest(QStringLiteral("all_search"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->param(QStringLiteral("keyword")), QStringLiteral("Kuan款"));
    EXPECT_EQ(sent->param(QStringLiteral("sort_type")), QStringLiteral("defalut_0"));
    EXPECT_EQ(sent->param(QStringLiteral("cid")), QStringLiteral("0"));
}

// 款: 92 products, three pages of 40. Page 2 fails once and is asked again; a sort answer that
// arrives after a newer sort was asked for is dropped.
TEST_F(SearchScreensTest, ResultsPageThroughAFailedPageAndDropStaleAnswers)
{
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://keywords=款"));
    SearchFilterViewController *list = results(shell);
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 40; }, 8000));
    EXPECT_TRUE(list->tableviewlist()->loadMoreEnabled());
    EXPECT_EQ(list->currentPage(), QStringLiteral("1"));
    EXPECT_EQ(list->sortsearchview()->searchField()->placeholder(), QStringLiteral("款共有92条搜索结果"));
    EXPECT_EQ(PXSearchHistory::getAllSearchHistoryKeywords().value(0), QStringLiteral("款"));
    EXPECT_EQ(historyFile().value(0).toMap().value(QStringLiteral("count")), QStringLiteral("92"));

    MallFault fault = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("all_search"));
    fault.errorCode = 500;
    fault.errorMsg = QStringLiteral("服务器忙");
    server->armFault(fault);
    list->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return server->armedFaultCount() == 0; }, 8000));
    // One page at a time: the next trigger counts once the failed page has answered.
    ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(list->view()) == QStringLiteral("服务器忙"); }, 8000));
    EXPECT_EQ(list->currentPage(), QStringLiteral("1"));
    EXPECT_EQ(list->arrayProductList().size(), 40);
    list->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 80; }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("all_search"))->param(QStringLiteral("page")), QStringLiteral("2"));
    list->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 92; }, 8000));
    EXPECT_FALSE(list->tableviewlist()->loadMoreEnabled());

    // Price up is held back; price down, asked after it, is what the list shows.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("all_search")));
    list->updataSearchSortFuntion(QStringLiteral("price_0"));
    ASSERT_TRUE(pxui::runUntil([&] { return server->armedFaultCount() == 0; }, 8000));
    list->updataSearchSortFuntion(QStringLiteral("price_1"));
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 40; }, 8000));
    const QString firstOfNewest = list->arrayProductList().first()->product_id();
    server->releaseHeldAnswers();
    pxui::runFor(500);
    EXPECT_EQ(list->sort_type(), QStringLiteral("price_1"));
    EXPECT_EQ(list->arrayProductList().size(), 40);
    EXPECT_EQ(list->arrayProductList().first()->product_id(), firstOfNewest);
}

// Seven did-you-mean words (six shown), a shop header, a search without results.
TEST_F(SearchScreensTest, ResultsShowWordsShopAndEmptyView)
{
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://keywords=衬衫&cid=-5"));
    SearchFilterViewController *list = results(shell);
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxui::runUntil([&] { return list->pxSearch() != nullptr; }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("all_search"))->param(QStringLiteral("cid")), QStringLiteral("0"));
    EXPECT_EQ(list->searchArray().size(), 7);
    pxui::settle();
    EXPECT_TRUE(pxui::findByText(list->view(), QStringLiteral("你是不是要找")));
    EXPECT_TRUE(pxui::findByText(list->view(), QStringLiteral("运动鞋")) == nullptr);
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("search_results_words"));

    // A word searches again; the words stay when the new answer has none.
    UIView *word = pxui::findByText(list->view(), QStringLiteral("夹克"));
    ASSERT_TRUE(word);
    static_cast<UIButton *>(word)->sendActionsForControlEvents(UIControlEventTouchDown);
    ASSERT_TRUE(pxui::runUntil([&] { return server->lastRequest(QStringLiteral("all_search"))->param(QStringLiteral("keyword")) == QStringLiteral("夹克"); }, 8000));
    ASSERT_TRUE(pxui::runUntil([&] { return list->strkey_word() == QStringLiteral("夹克") && !list->arrayProductList().isEmpty() && list->arrayProductList().first()->name().contains(QStringLiteral("夹克")); }, 8000));
    EXPECT_EQ(list->searchArray().size(), 7);

    list->updataSearchKey(QStringLiteral("茶"), QString());
    ASSERT_TRUE(pxui::runUntil([&] { return !list->shopDictionary().isEmpty(); }, 8000));
    EXPECT_EQ(list->shopDictionary().value(QStringLiteral("shop_id")), QStringLiteral("9003"));
    pxui::settle();
    EXPECT_TRUE(pxui::findByText(list->view(), QStringLiteral("进入店铺")));
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("search_results_shop"));

    list->updataSearchKey(QStringLiteral("无此商品xyz"), QString());
    ASSERT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(list->tableviewlist()) != nullptr; }, 8000));
    EXPECT_TRUE(pxui::findByText(list->view(), QStringLiteral("对不起，没有找到符合条件的商品")));
}

// A small channel: the banner tile and the products of its keyword, 40 a page.
TEST_F(SearchScreensTest, SmallChannelShowsBannerAndProducts)
{
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("small_guan://page_id=5001"));
    SmallGuanViewController *page = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        page = qobject_cast<SmallGuanViewController *>(shell.main->canvasVisibleViewController());
        return page != nullptr;
    }));
    ASSERT_TRUE(pxui::runUntil([&] { return page->dataArray().size() == 41; }, 8000));
    EXPECT_TRUE(page->dataArray().first().isBanner());
    EXPECT_EQ(page->keyword(), QStringLiteral("款"));
    EXPECT_FALSE(page->titleLabel()->text().contains(QLatin1Char('|')));
    EXPECT_FALSE(page->titleLabel()->text().isEmpty());
    EXPECT_TRUE(page->tilesView()->loadMoreEnabled());
    pxui::settle();
    EXPECT_TRUE(pxui::findByText(page->view(), QStringLiteral("￥%1").arg(page->dataArray().at(1).product->price())));
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("small_channel"));
    page->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return page->dataArray().size() == 81; }, 8000));
    page->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return page->dataArray().size() == 93; }, 8000));
    EXPECT_FALSE(page->tilesView()->loadMoreEnabled());
}

// The banner tile of a small channel whose first banner item has no picture and whose next two
// share one: a click on each page opens that page's own item (here CMS pages, asked of the mall
// and held there, so the channel stays on screen).
TEST_F(SearchScreensTest, ASmallChannelBannerPageOpensItsOwnItem)
{
    PXShellFixture shell;
    // The home page behind has its own page first.
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) > 0; }, 8000));
    pxui::settle(3000);
    server->armFault(MallFault::answer(QStringLiteral("list_cms_info"), R"({"errorCode":0,"ret":[{"component_id":"155",)"
        R"("page_name":"冬季上新","content":{"value":[{"link_url":"cms://page_id=4900"},)"
        R"({"img_url":"http://127.0.0.1:9/a.jpg","link_url":"cms://page_id=4901"},)"
        R"({"img_url":"http://127.0.0.1:9/a.jpg","link_url":"cms://page_id=4902"},)"
        R"({"img_url":"http://127.0.0.1:9/c.jpg","link_url":"cms://page_id=4903"}]}}]})", 1));
    PXUIUtils::actionForLinkURL(QStringLiteral("small_guan://page_id=5001"));
    SmallGuanViewController *page = nullptr;
    PXImagePageScrollView *banner = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        page = qobject_cast<SmallGuanViewController *>(shell.main->canvasVisibleViewController());
        banner = page ? pxui::find<PXImagePageScrollView>(page->tilesView()) : nullptr;
        return banner != nullptr;
    }, 8000));
    pxui::settle();
    banner->setAutoPlayTimeInterval(0);
    ASSERT_EQ(banner->imageURLs().size(), 3);
    // Every page a picture asks is held: a page let through would be pushed over the channel and
    // take the next click.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("list_cms_info"), -1));
    for (int picture = 0; picture < 3; ++picture) {
        SCOPED_TRACE(picture);
        const int asked = server->requestCount(QStringLiteral("list_cms_info"));
        banner->scrollToPageIndex(picture, false, true);
        pxui::settle();
        // Clicks a little apart, as single clicks, not a double click.
        pxui::tapAt(shell.window.get(), pxui::centerOf(banner) + QPointF(60 * (picture - 1), 0));
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) == asked + 1; }, 8000));
        EXPECT_EQ(server->lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("pageid")),
                  QString::number(4901 + picture));
    }
    server->clearFaults();
    server->releaseHeldAnswers();
}

// The shopper wheels a small channel on to its end: page 2 of the products fails; the 41 tiles
// stay, and the wheel turned on at the end asks page 2 again, which then follows page 1.
TEST_F(SearchScreensTest, ASmallChannelAsksAFailedLaterPageAgain)
{
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("small_guan://page_id=5001"));
    SmallGuanViewController *page = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        page = qobject_cast<SmallGuanViewController *>(shell.main->canvasVisibleViewController());
        return page && page->dataArray().size() == 41;
    }, 8000));
    pxui::settle();
    server->armFault(MallFault::error(QStringLiteral("all_search"), 500, QStringLiteral("服务器忙")));
    const int before = server->requestCount(QStringLiteral("all_search"));
    const QPointF over = pxui::centerOf(page->tilesView());
    UIScrollView *list = page->tilesView()->contentView();
    ASSERT_TRUE(pxWheelOnToTheEnd(shell.window.get(), over, list,
                                  [&] { return server->requestCount(QStringLiteral("all_search")) == before + 1; }));
    ASSERT_TRUE(pxui::runUntil([&] { return server->armedFaultCount() == 0; }, 8000));
    pxui::runFor(500);
    EXPECT_EQ(page->dataArray().size(), 41);
    EXPECT_TRUE(page->tilesView()->loadMoreEnabled());
    ASSERT_TRUE(pxWheelOnToTheEnd(shell.window.get(), over, list,
                                  [&] { return server->requestCount(QStringLiteral("all_search")) == before + 2; }));
    ASSERT_TRUE(pxui::runUntil([&] { return page->dataArray().size() == 81; }, 8000));
    QStringList pagesAsked;
    for (const MallRequest &r : server->requests())
        if (r.action == QLatin1String("all_search"))
            pagesAsked << r.param(QStringLiteral("page"));
    EXPECT_EQ(pagesAsked.mid(pagesAsked.size() - 3), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")}));
}

// A small channel whose answer lacks a value: a missing value is no text, so the title stays
// empty and the products are asked for without that value, never with "(null)".
TEST_F(SearchScreensTest, ASmallChannelLeavesOutTheValuesItsAnswerLacks)
{
    PXShellFixture shell;
    // The home page behind has its own page first.
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) > 0; }, 8000));
    pxui::settle(3000);
    const struct {
        const char *name;
        const char *component;   // the answer's component 154
        const char *title;
        const char *cid;         // nullptr: not sent
        const char *keyword;     // nullptr: not sent
    } cases[] = {
        {"no page name, no cid", R"({"component_id":"154","content":{"value":[{"keyword":"款"}]}})", "", nullptr, "款"},
        {"no keyword", R"({"component_id":"154","page_name":"冬季上新","content":{"value":[{"cid":"1"}]}})", "冬季上新", "1", nullptr},
    };
    SmallGuanViewController *page = nullptr;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SmallGuanViewController *before = page;
        const int searches = server->requestCount(QStringLiteral("all_search"));
        server->armFault(MallFault::answer(QStringLiteral("list_cms_info"),
                                           QStringLiteral(R"({"errorCode":0,"ret":[%1]})").arg(QString::fromUtf8(c.component)).toUtf8(), 1));
        PXUIUtils::actionForLinkURL(QStringLiteral("small_guan://page_id=5001"));
        ASSERT_TRUE(pxui::runUntil([&] {
            page = qobject_cast<SmallGuanViewController *>(shell.main->canvasVisibleViewController());
            return page && page != before && server->requestCount(QStringLiteral("all_search")) > searches;
        }, 8000));
        pxui::settle();
        EXPECT_EQ(page->titleLabel()->text(), QString::fromUtf8(c.title));
        EXPECT_FALSE(pxui::findByText(page->view(), QStringLiteral("(null)")));
        const auto sent = server->lastRequest(QStringLiteral("all_search"));
        ASSERT_TRUE(sent);
        for (const auto &[key, value] : {std::pair{"cid", c.cid}, std::pair{"keyword", c.keyword}}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(sent->hasParam(QString::fromLatin1(key)), value != nullptr);
            if (value) {
                EXPECT_EQ(sent->param(QString::fromLatin1(key)), QString::fromUtf8(value));
            }
        }
    }
}

// A small channel left empty (its products failed, no banner): the tap-to-retry text replaces
// the loading overlay on the page's view, over the header and the title, which take no touch;
// a tap anywhere on it, the title too, loads the page again.
TEST_F(SearchScreensTest, AnEmptySmallChannelOffersARetryOverThePage)
{
    PXShellFixture shell;
    // The home page behind has its own page first.
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) > 0; }, 8000));
    pxui::settle(3000);
    server->armFault(MallFault::answer(QStringLiteral("list_cms_info"),
        R"({"errorCode":0,"ret":[{"component_id":"154","page_name":"冬季上新","content":{"value":[{"cid":"1","keyword":"款"}]}}]})", 1));
    server->armFault(MallFault::status(500, QStringLiteral("all_search"), 1));
    PXUIUtils::actionForLinkURL(QStringLiteral("small_guan://page_id=5001"));
    SmallGuanViewController *page = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        page = qobject_cast<SmallGuanViewController *>(shell.main->canvasVisibleViewController());
        const PXLoadingView *cover = page ? PXLoadingView::overlayOf(page->view()) : nullptr;
        return cover && cover->loadingType() == 1;
    }, 8000));
    EXPECT_TRUE(page->dataArray().isEmpty());
    EXPECT_FALSE(PXLoadingView::overlayOf(page->tilesView()));
    EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("冬季上新"));
    PXLoadingView *cover = PXLoadingView::overlayOf(page->view());
    EXPECT_EQ(pxui::frameInWindow(cover), pxui::frameInWindow(page->view()));
    pxui::settle();
    // The shopper taps on the header: the cover takes it and asks again.
    const int asked = server->requestCount(QStringLiteral("list_cms_info"));
    ASSERT_TRUE(pxui::tap(page->titleLabel()));
    ASSERT_TRUE(pxui::runUntil([&] { return page->dataArray().size() == 41; }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), asked + 1);
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(page->tilesView()) && !PXLoadingView::overlayOf(page->view()); }));
}
