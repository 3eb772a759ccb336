// The flash-kill tile and page: tile states, the countdown on the server's clock, the tabs,
// paging, reuse by a second link, against the local mall server.

#include "Classes/Ruzuzurroveriv/FlashSale/KillListViewController.h"
#include "Classes/Ruzuzurroveriv/FlashSale/ListKillView.h"
#include "Common/UserLog/UserOperateLog.h"
#include "SalesTestSupport.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/PXEngine/MallAnswerSupport.h"
#include "platform/uikit/UIFont.h"
#include "support/PXStruckPrices.h"
#include "support/PXWheelToTheEnd.h"

#include <QImage>
#include <QTimer>

namespace {

std::shared_ptr<NewKillElement> killProduct(const QString &section, qint64 deadline, const QString &stock,
                                            const QString &listPrice = QStringLiteral("99.00"))
{
    auto p = std::make_shared<NewKillElement>();
    p->setProduct_id(QStringLiteral("1001"));
    p->setProduct_name(QStringLiteral("青花瓷茶具"));
    p->setSale_price(QStringLiteral("59.00"));
    p->setOriginal_price(listPrice);
    p->setSection_type(section);
    p->setAdvance_date(QString::number(deadline));
    p->setStock_status(stock);
    return p;
}

// The ids of the mall's products of a tab of a flash-kill page (4801 unless named), pages 1 to
// `pages`, asked of the mall directly.
QStringList killMallProducts(int tab, int pages, const QString &pageId = QStringLiteral("4801"))
{
    QStringList ids;
    for (int page = 1; page <= pages; ++page) {
        const auto info = std::dynamic_pointer_cast<PXCmsInfo>(pxMallAnswer<PXCmsService>([&](PXCmsService &s) {
            s.listCmsInfoPad(pageId, QString::number(page), QStringLiteral("30"));
        }));
        const auto component =
            info && tab < info->compoAry().size() ? std::dynamic_pointer_cast<Component87Info>(info->compoAry().at(tab)) : nullptr;
        if (!component)
            break;
        for (const auto &product : component->sectionArray())
            ids.append(product->product_id());
    }
    return ids;
}

UIButton *killTabButton(KillListViewController *list, int tab)
{
    for (UIView *v : list->titleview()->subviews()) {
        auto *button = qobject_cast<UIButton *>(v);
        if (button && button->tag() == tab)
            return button;
    }
    return nullptr;
}

QStringList killShownProducts(KillListViewController *list)
{
    QStringList ids;
    for (const auto &product : list->productArray())
        ids.append(product->product_id());
    return ids;
}

QString bannerOf(KillListViewController *list)
{
    QString text;
    for (const QVariant &run : list->labelTip()->textParams())
        text += run.toMap().value(QStringLiteral("text")).toString();
    return text;
}

} // namespace

TEST_F(SalesTest, TileStateFollowsSectionDeadlineAndStock)
{
    const qint64 now = kNow;
    struct Case {
        const char *name;
        QString section;
        qint64 deadline;
        QString stock;
        qint64 servertime;  // 0: the device clock (kNow) decides
        bool veil;
        QString badge;
        bool choose;
    };
    const QList<Case> cases = {
        {"coming, in stock", "2", now + 100, "1", now, false, "will_sale.png", false},
        {"coming, sold out", "0", now + 100, "0", now, false, "will_sale.png", false},
        {"running, in stock", "1", now + 100, "1", now, false, "", true},
        {"running, deadline is now", "1", now, "1", now, false, "", true},
        {"running, ended", "1", now - 1, "1", now, true, "sold_out.png", false},
        {"running, sold out", "1", now + 100, "0", now, true, "sold_out.png", true},
        {"running, few left", "1", now + 100, "2", now, false, "will_soldout.png", true},
        {"ended on the server's clock", "1", now + 100, "1", now + 101, true, "sold_out.png", false},
        {"no server time: device clock", "1", now - 1, "1", 0, true, "sold_out.png", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListKillView tile;
        tile.setServertime(c.servertime);
        tile.updateProductView(killProduct(c.section, c.deadline, c.stock));
        EXPECT_EQ(tile.isChoose(), c.choose);
        EXPECT_EQ(tile.viewWithTag(ListKillView::kVeilTag) != nullptr, c.veil);
        auto *badge = qobject_cast<UIImageView *>(tile.viewWithTag(ListKillView::kBadgeTag));
        EXPECT_EQ(badge != nullptr, !c.badge.isEmpty());
        if (badge) {
            EXPECT_FALSE(badge->image().isNull()) << c.badge.toStdString();
        }
    }
}

TEST_F(SalesTest, TilePricesAndStrikeLine)
{
    ListKillView tile;
    tile.updateProductView(killProduct(QStringLiteral("1"), kNow + 10, QStringLiteral("1")));
    EXPECT_EQ(tile.labelprice()->text(), QStringLiteral(" ¥59.00 "));
    EXPECT_EQ(tile.labelorganleprice()->text(), QStringLiteral(" ¥99.00 "));
    EXPECT_DOUBLE_EQ(tile.labelorganleprice()->frame().right(), ListKillView::kWidth);
    EXPECT_FALSE(tile.lineimageview()->isHidden());
    EXPECT_DOUBLE_EQ(tile.lineimageview()->frame().x(), tile.labelorganleprice()->frame().x() + 10);

    ListKillView bare;
    bare.updateProductView(killProduct(QStringLiteral("1"), kNow + 10, QStringLiteral("1"), QString()));
    EXPECT_TRUE(bare.lineimageview()->isHidden());
    // A product without id leaves the tile as it was.
    auto noId = killProduct(QStringLiteral("2"), kNow, QStringLiteral("1"));
    noId->setProduct_id(QString());
    bare.updateProductView(noId);
    EXPECT_TRUE(bare.isChoose());
    EXPECT_NE(bare.killProduct(), noId);
}

// A reused tile crosses out a list price only, never the unavailable wording.
TEST_F(SalesTest, TileCrossesOutOnlyAListPrice)
{
    ListKillView tile;
    pxExpectStrikesOnlyPrices({"flash-kill tile",
                               [&](const QString &price) {
                                   tile.updateProductView(killProduct(QStringLiteral("1"), kNow + 10, QStringLiteral("1"), price));
                               },
                               [&] { return !tile.lineimageview()->isHidden(); }});
}

TEST_F(SalesTest, CountdownTexts)
{
    struct Case {
        const char *name;
        qint64 left;
        QString section;
        QStringList figures;  // hours, minutes, seconds
        QString word;
    };
    const QList<Case> cases = {
        {"coming sale 3,725 s ahead", 3725, "2", {"1", "2", "5"}, "开始"},
        {"running sale 3,725 s left", 3725, "1", {"1", "2", "5"}, "结束"},
        {"past 24 hours", 90000, "2", {"25", "0", "0"}, "开始"},
        {"at the target", 0, "1", {"0", "0", "0"}, "结束"},
        {"past the target", -5, "1", {"0", "0", "0"}, "结束"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList t = KillListViewController::bannerTexts(QStringLiteral("本场"), kNow + c.left, kNow, c.section);
        ASSERT_EQ(t.size(), 8);
        EXPECT_EQ(t.at(0), QStringLiteral("本场 "));
        EXPECT_EQ((QStringList{t.at(1), t.at(3), t.at(5)}), c.figures);
        EXPECT_EQ((QStringList{t.at(2), t.at(4), t.at(6)}),
                  (QStringList{QStringLiteral(" 时 "), QStringLiteral(" 分 "), QStringLiteral(" 秒后 ")}));
        EXPECT_EQ(t.at(7), c.word);
    }
}

TEST_F(SalesTest, TabsEndTwentyPointsFromTheRightFortyApart)
{
    const QFont font = UIFont::systemFontOfSize(14);
    const QStringList words = {QStringLiteral(" 正在疯抢 "), QStringLiteral(" 即将开始 "), QStringLiteral(" 已结束 "),
                               QStringLiteral(" 明日 ")};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const QList<QRectF> frames = KillListViewController::tabFrames(words.mid(0, n));
        ASSERT_EQ(frames.size(), n);
        EXPECT_DOUBLE_EQ(frames.last().right(), KillListViewController::kTabRightX);
        for (int i = 0; i < n; ++i) {
            EXPECT_DOUBLE_EQ(frames.at(i).width(), PXTextMeasure::widthOfText(words.at(i), font) + 20);
            EXPECT_EQ(frames.at(i).y(), 10);
            EXPECT_EQ(frames.at(i).height(), 30);
            if (i > 0) {
                EXPECT_DOUBLE_EQ(frames.at(i).left() - frames.at(i - 1).right(), 40);
            }
        }
    }
    // A component without products places no tab but still takes its gap.
    const QList<QRectF> gap = KillListViewController::tabFrames({words.at(0), QString(), words.at(1)});
    EXPECT_TRUE(gap.at(1).isNull());
    EXPECT_DOUBLE_EQ(gap.at(2).right(), KillListViewController::kTabRightX - 40);
}

TEST_F(SalesTest, PageShowsTabsCountsDownOnTheServerClockAndChangesTabs)
{
    PXShellFixture shell;
    auto *list = openOnCanvas<KillListViewController>(shell, QStringLiteral("cms://page_id=4801"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxui::runUntil([&] { return list->productArray().size() == 30 && list->hasServerTime(); }, 8000));
    EXPECT_EQ(list->arrayprdlist().size(), 3);
    EXPECT_TRUE(list->tablelistView()->loadMoreEnabled());
    UIView *indicator = list->titleview()->viewWithTag(KillListViewController::kIndicatorTag);
    ASSERT_TRUE(indicator);

    // The server's clock is the app's (offset 0): 3,725 s left of the running sale.
    ASSERT_TRUE(pxui::runUntil([&] { return !bannerOf(list).isEmpty(); }));
    EXPECT_EQ(bannerOf(list), QStringLiteral("本场掌上绝杀 1 时 2 分 5 秒后 结束"));
    // The clock moves 3 s between two ticks: the banner follows it, whatever the ticks did.
    PXClock::advance(3000);
    list->timerHandler();
    EXPECT_EQ(bannerOf(list), QStringLiteral("本场掌上绝杀 1 时 2 分 2 秒后 结束"));
    list->timerHandler();
    EXPECT_EQ(bannerOf(list), QStringLiteral("本场掌上绝杀 1 时 2 分 2 秒后 结束"));
    EXPECT_TRUE(snapshotSaved(shell, QStringLiteral("flash_kill_page")));

    // Tabs: the chosen one and indexes outside the tabs do nothing; another logs 9003 with its
    // index and shows its first page.
    UserOperateLog::ClearData();
    const int before = requestCount(QStringLiteral("list_cms_info"));
    list->reLoadAction(0);
    list->reLoadAction(3);
    list->reLoadAction(-1);
    EXPECT_EQ(requestCount(QStringLiteral("list_cms_info")), before);
    list->reLoadAction(1);
    EXPECT_EQ(list->pageTab(), 1);
    EXPECT_TRUE(UserOperateLog::GetLogData().contains(QStringLiteral("[9003]")));
    ASSERT_TRUE(pxui::runUntil([&] { return list->productArray().size() == 12; }, 8000));
    pxui::settle();
    EXPECT_EQ(indicator->frame(), qobject_cast<UIView *>(pxui::findByText(list->titleview(), QStringLiteral(" 即将开始 ")))->frame());
    EXPECT_EQ(bannerOf(list).right(2), QStringLiteral("开始"));
    // A coming sale's tiles ignore taps.
    auto tiles = pxui::findAll<ListKillView>(list->tablelistView());
    ASSERT_FALSE(tiles.isEmpty());
    EXPECT_FALSE(tiles.first()->isChoose());
}

TEST_F(SalesTest, PagingMovesOnlyWithGoodAnswersAndLateAnswersAreDropped)
{
    PXShellFixture shell;
    auto *list = openOnCanvas<KillListViewController>(shell, QStringLiteral("cms://page_id=4801"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxui::runUntil([&] { return list->productArray().size() == 30; }, 8000));

    // A failed page leaves the counter; the next trigger asks the same page again.
    server->armFault(MallFault::status(500, QStringLiteral("list_cms_info")));
    const int sent = requestCount(QStringLiteral("list_cms_info"));
    list->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return requestCount(QStringLiteral("list_cms_info")) > sent; }, 8000));
    // One page at a time: the next trigger counts once the failed page has answered.
    ASSERT_TRUE(pxui::runUntil([&] { return pxToastOver(list->view()) != nullptr; }, 8000));
    EXPECT_EQ(list->pageCount(), 1);
    EXPECT_EQ(list->productArray().size(), 30);
    list->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return list->productArray().size() == 60; }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("page_no")), QStringLiteral("2"));
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("page_size")), QStringLiteral("30"));
    list->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return list->productArray().size() == 70; }, 8000));
    // The last page keeps the footer; the page after it switches it off.
    EXPECT_TRUE(list->tablelistView()->loadMoreEnabled());
    list->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return list->pageCount() == 4; }, 8000));
    EXPECT_FALSE(list->tablelistView()->loadMoreEnabled());
    EXPECT_EQ(list->productArray().size(), 70);

    // A page held by the server, then a tab change: the late page never reaches the grid.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("list_cms_info")));
    const int held = requestCount(QStringLiteral("list_cms_info"));
    list->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return requestCount(QStringLiteral("list_cms_info")) > held; }, 8000));
    list->reLoadAction(2);
    ASSERT_TRUE(pxui::runUntil([&] { return list->productArray().size() == 5; }, 8000));
    server->releaseHeldAnswers();
    pxui::runFor(300);
    EXPECT_EQ(list->productArray().size(), 5);
    EXPECT_EQ(list->pageCount(), 1);
}

TEST_F(SalesTest, SecondLinkReusesTheShownPageWithOneTimer)
{
    PXShellFixture shell;
    auto *list = openOnCanvas<KillListViewController>(shell, QStringLiteral("cms://page_id=4801"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxui::runUntil([&] { return list->productArray().size() == 30 && list->headerTimer(); }, 8000));
    QTimer *timer = list->headerTimer();
    const int timeRequests = requestCount(QStringLiteral("get_time"));

    PXUIUtils::actionForLinkURL(QStringLiteral("cms://page_id=4802"));
    ASSERT_TRUE(pxui::runUntil([&] { return list->productArray().size() == 8; }, 8000));
    EXPECT_EQ(shell.main->canvasVisibleViewController(), list);
    EXPECT_EQ(list->strpageid(), QStringLiteral("4802"));
    EXPECT_EQ(list->arrayprdlist().size(), 3);  // the tabs stay
    EXPECT_TRUE(pxui::runUntil([&] { return requestCount(QStringLiteral("get_time")) > timeRequests; }));
    pxui::runFor(50);
    EXPECT_EQ(list->headerTimer(), timer);
    EXPECT_EQ(list->findChildren<QTimer *>().size(), 1);
    EXPECT_TRUE(timer->isActive());
}

// Read down by the wheel to its second page, the flash-kill page meets a tab whose first page the
// mall holds while the wheel keeps turning at the end, or a tab that fails. No page is asked
// while the tab's first page is out; a failed one leaves the tab (its button and the indicator)
// and what the next page asks as they were. The grid shows the mall's products of the tab it
// shows, each once.
TEST_F(SalesTest, ATabMetByTheWheelShowsOneTabsProducts)
{
    const QString action = QStringLiteral("list_cms_info");
    const struct {
        const char *name;
        bool held;
        int tabShown;
        int pagesShown;
    } cases[] = {{"the second tab held", true, 1, 1}, {"the second tab failing", false, 0, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        PXShellFixture shell;
        const UIViewController *earlier = shell.main->canvasVisibleViewController();
        PXUIUtils::actionForLinkURL(QStringLiteral("cms://page_id=4801"));
        KillListViewController *list = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            list = qobject_cast<KillListViewController *>(shell.main->canvasVisibleViewController());
            return list && list != earlier && list->productArray().size() == 30;
        }, 8000));
        pxui::settle();
        const QPointF over = pxui::centerOf(list->tablelistView());
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over,
                                         [&] { return list->productArray().size() == 60 && list->pageCount() == 2; }));
        server->armFault(c.held ? MallFault::delay(MallFault::kHeld, action)
                         : MallFault::error(action, 500, QStringLiteral("服务器忙")));
        const int before = requestCount(action);
        ASSERT_TRUE(pxui::tap(killTabButton(list, 1)));
        ASSERT_TRUE(pxui::runUntil([&] { return requestCount(action) == before + 1; }, 8000));
        if (!c.held) {
            ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(list->view()) == QStringLiteral("服务器忙"); }, 8000));
            pxui::settle();
        }
        pxWheelOnToTheEnd(shell.window.get(), over, list->tablelistView()->contentView(),
                          [&] { return requestCount(action) > before + 1; });
        if (c.held) {
            EXPECT_EQ(requestCount(action), before + 1);
            server->releaseHeldAnswers();
            ASSERT_TRUE(pxui::runUntil([&] { return list->productArray().size() == 12; }, 8000));
        } else {
            ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] { return list->pageCount() == c.pagesShown; }));
        }
        pxui::runFor(300);
        pxui::settle();
        EXPECT_EQ(list->pageTab(), c.tabShown);
        EXPECT_EQ(killShownProducts(list), killMallProducts(c.tabShown, c.pagesShown));
        UIButton *chosen = killTabButton(list, c.tabShown);
        EXPECT_EQ(chosen->titleColorForState(UIControlStateNormal), QColor(Qt::white));
        EXPECT_EQ(list->titleview()->viewWithTag(KillListViewController::kIndicatorTag)->frame(), chosen->frame());
    }
}

// Read by the wheel to its last page (pages 1 to 3 of page 4801's first tab), the flash-kill page
// gets a second link, to the page it shows or to another: the grid starts again from that page's
// first page, and read on to its end by the wheel it shows each of the mall's products once.
TEST_F(SalesTest, ASecondLinkAfterPagingShowsEachProductOnce)
{
    const QString action = QStringLiteral("list_cms_info");
    const struct {
        const char *pageId;
        int pages;   // of its first tab
    } cases[] = {{"4801", 3}, {"4802", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pageId);
        const QString pageId = QString::fromLatin1(c.pageId);
        PXShellFixture shell;
        auto *list = openOnCanvas<KillListViewController>(shell, QStringLiteral("cms://page_id=4801"));
        ASSERT_TRUE(list);
        ASSERT_TRUE(pxui::runUntil([&] { return list->productArray().size() == 30; }, 8000));
        pxui::settle();
        const QPointF over = pxui::centerOf(list->tablelistView());
        ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), over, [&] { return list->pageCount() == 3; }));
        ASSERT_EQ(killShownProducts(list), killMallProducts(0, 3));

        // The link manager reads the page (without a page number), then the grid asks its page.
        const int before = requestCount(action);
        PXUIUtils::actionForLinkURL(QStringLiteral("cms://page_id=%1").arg(pageId));
        ASSERT_TRUE(pxui::runUntil([&] {
            const auto last = server->lastRequest(action);
            return requestCount(action) > before && last->hasParam(QStringLiteral("page_no"));
        }, 8000));
        EXPECT_EQ(server->lastRequest(action)->param(QStringLiteral("pageid")), pageId);
        EXPECT_EQ(server->lastRequest(action)->param(QStringLiteral("page_no")), QStringLiteral("1"));
        ASSERT_TRUE(pxui::runUntil([&] { return killShownProducts(list) == killMallProducts(0, 1, pageId); }, 8000));
        EXPECT_EQ(list->pageCount(), 1);
        pxui::settle();
        // On to the end and a page past it; a turn of the wheel that came before a page's answer
        // asked nothing, so the wheel turns on once the answer is in.
        const auto pastTheEnd = [&] { return list->pageCount() == c.pages + 1; };
        for (int turns = 0; turns < 10 && !pastTheEnd(); ++turns) {
            pxWheelOnToTheEnd(shell.window.get(), over, list->tablelistView()->contentView(), pastTheEnd);
            pxui::runUntil(pastTheEnd, 2000);
        }
        ASSERT_TRUE(pastTheEnd());
        pxui::runFor(300);
        EXPECT_EQ(killShownProducts(list), killMallProducts(0, c.pages, pageId));
    }
}

// The countdown banner stays empty while the time-stamp answer is out, and on until the timer's
// first tick after it; then its text stands centred over its 964-point line (482 points from the
// screen's left edge), as a picture of the screen shows.
TEST_F(SalesTest, TheBannerShowsFromTheFirstTickCentredOverItsLine)
{
    const QString time = QStringLiteral("get_time");
    server->armFault(MallFault::delay(MallFault::kHeld, time, -1));
    PXShellFixture shell;
    auto *list = openOnCanvas<KillListViewController>(shell, QStringLiteral("cms://page_id=4801"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(pxui::runUntil([&] { return list->productArray().size() == 30 && requestCount(time) > 0; }, 8000));
    pxui::settle();
    EXPECT_TRUE(bannerOf(list).isEmpty());
    EXPECT_FALSE(list->headerTimer());

    server->clearFaults();
    server->releaseHeldAnswers();
    QObject ticksSeen;
    int ticks = 0;
    bool emptyAtTheAnswer = false;
    ASSERT_TRUE(pxui::runUntil([&] {
        if (!list->headerTimer())
            return false;
        emptyAtTheAnswer = bannerOf(list).isEmpty();
        QObject::connect(list->headerTimer(), &QTimer::timeout, &ticksSeen, [&] { ++ticks; });
        return true;
    }, 8000));
    EXPECT_TRUE(emptyAtTheAnswer);
    ASSERT_TRUE(pxui::runUntil([&] { return !bannerOf(list).isEmpty(); }));
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(bannerOf(list), QStringLiteral("本场掌上绝杀 1 时 2 分 5 秒后 结束"));

    // The banner's drawn text: the columns of the band under the title bar that are not white.
    const QImage picture(pxui::saveSnapshot(shell.window.get(), QStringLiteral("flash_kill_banner")));
    ASSERT_FALSE(picture.isNull());
    const QRectF screen = pxui::frameInWindow(list->view());
    const QRectF line = pxui::frameInWindow(list->labelTip());
    int left = picture.width(), right = -1;
    for (int y = int(line.top()); y < int(line.bottom()); ++y) {
        for (int x = int(screen.left()); x < qMin(picture.width(), int(screen.left() + 964)); ++x) {
            if (qGray(picture.pixel(x, y)) < 200) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    ASSERT_LT(left, right);
    // The ink starts and ends inside the first and last glyphs' boxes, so its middle may sit a
    // point or two off the text's.
    EXPECT_NEAR((left + right + 1) / 2.0 - screen.left(), 482, 3.5);
}
