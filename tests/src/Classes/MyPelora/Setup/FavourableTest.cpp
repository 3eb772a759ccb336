// The price-drop notices: the rows of a page and the load-more row, one request per trigger,
// the page moving only with a good answer, the texts of a notice, the empty list, and the
// count row and the old settings panel.

#include "Classes/MyPelora/Favourable/FavourableCell.h"
#include "Classes/MyPelora/Favourable/FavourableViewController.h"
#include "Classes/MyPelora/MySelfPelo/MySetupViewController.h"
#include "Classes/MyPelora/MySelfPelo/OrderstypeCountView.h"
#include "MallMessageActions.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UIFont.h"
#include "src/Classes/Main/ScreenTestSupport.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"
#include "support/PXHostileAmounts.h"

namespace {

// Fixture that places the price-drop screen in screen; QPointer turns null if the screen is
// deleted elsewhere, which TearDown relies on.
class FavourableTest : public ScreenTest<OrderTest>
{
protected:
    void TearDown() override
    {
        closeScreens();
        // When a test has already deleted the screen, data() is null and deleting null does
        // nothing, so each case's cleanup and this one cannot clash.
        delete screen.data();
        ScreenTest<OrderTest>::TearDown();
    }
    void openList()
    {
        screen = place(new FavourableViewController(), QRectF(0, 0, 744, 696));
        // Requiring a counted get_message_discount request keeps the wait from passing before the
        // first page has even been asked for; the settle then lets the rows lay out.
        ASSERT_TRUE(pxui::runUntil([&] { return !screen->isLoading() && server->requestCount(QStringLiteral("get_message_discount")) >= 1; }, 8000));
        pxui::settle(3000);
    }
    FavourableCell *cellAt(int row) const
    {
        // Only rows in view have cells, so the row is scrolled in first; qobject_cast yields null
        // if the cell there is not a FavourableCell.
        screen->tableView()->scrollToRowAtIndexPath(NSIndexPath{0, row}, UITableViewScrollPosition::None, false);
        pxui::settle();
        return qobject_cast<FavourableCell *>(screen->tableView()->cellForRowAtIndexPath(NSIndexPath{0, row}));
    }
    QPointer<FavourableViewController> screen;
};

// The rows of `cell` where `label`, drawn alone, leaves ink (its figures, not the badge).
std::pair<int, int> favourableInkRows(FavourableCell *cell, UILabel *label)
{
    // Every other text label is hidden, so the snapshot holds only the ink of the label being
    // measured.
    const QList<UILabel *> labels{cell->nameLbl(), cell->priceLbl(), cell->favInfoLbl(), cell->dateLbl()};
    for (UILabel *l : labels)
        l->setHidden(l != label);
    const QImage picture = cell->snapshotImage().convertToFormat(QImage::Format_ARGB32);
    // The scan stops at the badge's left edge or the label's right, whichever is smaller, so the
    // unread badge's pixels never count as text.
    const int right = int(std::min(label->frame().right(), FavourableCell::kBadgeFrame.left()));
    int top = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = int(label->frame().left()); x < right; ++x) {
            const QRgb p = picture.pixel(x, y);
            // Ink means more than half opaque and below 200 in some channel: white (255,255,255)
            // is skipped, (230,230,150) counts because its blue is 150.
            if (qAlpha(p) > 128 && (qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200)) {
                // top keeps the first row with ink and bottom the last; both stay -1 when the
                // label drew nothing.
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    }
    // Restores every label so the cell draws in full for the next call or snapshot.
    for (UILabel *l : labels)
        l->setHidden(false);
    return {top, bottom};
}

} // namespace

// A notice row's name, price and change texts, one size, each drawn apart from the next one.
TEST(FavourableCellTest, NoticeTextsDoNotRunIntoEachOther)
{
    FavourableCell cell;
    cell.setFrame(QRectF(0, 0, 744, 96));
    cell.setBackgroundView(nullptr);
    cell.nameLbl()->setText(QStringLiteral("青花瓷茶具六件套 jg"));
    cell.priceLbl()->setText(QStringLiteral("收藏时价格：¥ 268.00"));
    cell.favInfoLbl()->setText(QStringLiteral("已优惠¥ 40.20"));
    pxui::saveSnapshot(&cell, QStringLiteral("price_drop_row"));
    // Starts at -1 so the first label only needs ink at row 0 or lower down.
    std::pair<int, int> above{-1, -1};
    for (UILabel *label : {cell.nameLbl(), cell.priceLbl(), cell.favInfoLbl()}) {
        EXPECT_EQ(UIFont::pointSize(label->font()), FavourableCell::kTextSize) << label->text().toStdString();
        const auto ink = favourableInkRows(&cell, label);
        EXPECT_GE(ink.first, 0) << label->text().toStdString();
        // Labels are checked top to bottom (name, price, change), and each first ink row must lie
        // below the previous label's last one, which catches overlapping glyphs such as the
        // descenders of "jg".
        EXPECT_GT(ink.first, above.second) << label->text().toStdString() << " runs into the text above";
        // Ink must end inside the 96 px row height.
        EXPECT_LT(ink.second, 96) << label->text().toStdString();
        above = ink;
    }
}

TEST_F(FavourableTest, NoticeTexts)
{
    // Each case gives the notice type, the price when saved, the new price, and the expected
    // change text; only type 5 works out a saving, for example 99.00 − 79.50 = 19.50.
    const struct {
        const char *type, *added, *anew, *info;
    } cases[] = {
        {"5", "99.00", "79.50", "已优惠¥ 19.50"},
        {"5", "0.3", "0.1", "已优惠¥ 0.20"},     // exact in cents, not 0.19999...
        {"5", "79.50", "99.00", "已优惠¥ -19.50"}, // a price that went up: the difference as it is
        {"5", "99元", "79.5 ", "已优惠¥ 19.50"},   // prices are the amounts their texts start with
        {"4", "abc", "-1", "商品已到货"},
        {"4", "99.00", "99.00", "商品已到货"},
        {"6", "10", "8", "参加促销"},
        {"", "10", "8", "参加促销"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FavourableViewController::favourableInfoText(QString::fromLatin1(c.type), QString::fromLatin1(c.added),
                                                               QString::fromLatin1(c.anew)),
                  QString::fromUtf8(c.info))
            << c.type << " " << c.added;
    EXPECT_EQ(FavourableViewController::favourablePriceText(QStringLiteral("99")), QStringLiteral("收藏时价格：¥ 99.00"));
    // Each entry pairs a price text with the amount its leading figures give, shown after the
    // currency mark.
    for (const PXLeadingAmount &c : kPXLeadingAmounts)
        EXPECT_EQ(FavourableViewController::favourablePriceText(QString::fromUtf8(c.text)),
                  QStringLiteral("收藏时价格：¥ ") + QString::fromUtf8(c.amount))
            << c.text;
    // A price that is no price shows no amount: not 0.00, not a negative price, and no saving
    // worked out from it.
    for (const char *hostile : kPXHostileAmounts) {
        const QString h = QString::fromUtf8(hostile);
        // A price that is no price shows the no-quote text in place of any amount.
        EXPECT_EQ(FavourableViewController::favourablePriceText(h), QStringLiteral("收藏时价格：暂无报价")) << hostile;
        EXPECT_EQ(FavourableViewController::favourableInfoText(QStringLiteral("5"), h, QStringLiteral("79.50")),
                  pxPriceUnavailableText())
            << hostile;
        EXPECT_EQ(FavourableViewController::favourableInfoText(QStringLiteral("5"), QStringLiteral("99.00"), h),
                  pxPriceUnavailableText())
            << hostile;
    }
    EXPECT_EQ(FavourableViewController::formatDateFromDateString(QStringLiteral("2026-12-09 08:05:00")),
              QStringLiteral("2026年12月09日   08:05"));
    // Only the dashed date-and-time form is read; a slashed date gives an empty string.
    EXPECT_EQ(FavourableViewController::formatDateFromDateString(QStringLiteral("2026/12/09")), QString());
}

TEST_F(FavourableTest, PagesLoadOnceAndMoveOnlyWithAGoodAnswer)
{
    openList();
    UITableView *table = screen->tableView();
    EXPECT_EQ(screen->page(), 1);
    EXPECT_EQ(screen->pageCount(), 3);
    // 10 notices of page 1 plus the load-more row make 11 rows.
    ASSERT_EQ(table->numberOfRowsInSection(0), 11);
    EXPECT_FALSE(screen->emptyDataView()->superview());
    FavourableCell *first = cellAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nameLbl()->text(), QStringLiteral("青花瓷茶具六件套"));
    EXPECT_EQ(first->priceLbl()->text(), QStringLiteral("收藏时价格：¥ 268.00"));
    EXPECT_EQ(first->favInfoLbl()->text(), QStringLiteral("已优惠¥ 40.20"));
    EXPECT_FALSE(first->isReadSignView()->isHidden());   // unread: the badge shows
    // Row 3 holds a notice that has been read, so its badge is hidden.
    EXPECT_TRUE(cellAt(3)->isReadSignView()->isHidden());
    pxui::saveSnapshot(window.get(), QStringLiteral("price_drop_list"));
    FavourableCell *more = cellAt(10);
    ASSERT_TRUE(more);
    EXPECT_EQ(screen->loadmoreLbl()->superview(), more->contentView());

    // Two quick taps on "加载更多" and a deceleration past the end: one request.
    server->armFault(MallFault::delay(400, QStringLiteral("get_message_discount")));
    const int before = server->requestCount(QStringLiteral("get_message_discount"));
    const NSIndexPath moreRow{0, 10};
    // All three triggers come while the first request is held back by the 400 ms delay, so the
    // screen must ignore the later ones while it is loading.
    screen->tableViewDidSelectRowAtIndexPath(table, moreRow);
    screen->tableViewDidSelectRowAtIndexPath(table, moreRow);
    table->setContentOffset(QPointF(0, table->contentSize().height()));
    screen->scrollViewWillBeginDecelerating(table);
    ASSERT_TRUE(pxui::runUntil([&] { return !screen->isLoading(); }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("get_message_discount")), before + 1);
    // The single request asks for page 2 with 10 per page.
    EXPECT_EQ(sentParams(QStringLiteral("get_message_discount")), QStringLiteral("&page=2&page_size=10"));
    EXPECT_EQ(screen->page(), 2);
    // Pages 1 and 2 together make 20 notices.
    EXPECT_EQ(screen->favourablelist().size(), 20);

    // A refused page: the page stays, the next trigger asks for the same page.
    server->armFault(MallFault::answer(QStringLiteral("get_message_discount"), R"({"errorCode":500,"errorMsg":"忙"})", 1));
    // With 20 notices, row 20 is the load-more row.
    screen->tableViewDidSelectRowAtIndexPath(table, NSIndexPath{0, 20});
    ASSERT_TRUE(pxui::runUntil([&] { return !screen->isLoading(); }, 8000));
    // After the refusal the page stays at 2 and the list at 20, and the warning shows the answer's
    // errorMsg.
    EXPECT_EQ(screen->page(), 2);
    EXPECT_EQ(screen->favourablelist().size(), 20);
    EXPECT_EQ(toastText(screen->view()), QStringLiteral("忙"));
    screen->tableViewDidSelectRowAtIndexPath(table, NSIndexPath{0, 20});
    ASSERT_TRUE(pxui::runUntil([&] { return !screen->isLoading(); }, 8000));
    // The retry asks for page 3, the one that failed, not a page past it.
    EXPECT_EQ(sentParams(QStringLiteral("get_message_discount")), QStringLiteral("&page=3&page_size=10"));
    EXPECT_EQ(screen->page(), 3);
    // 20 notices plus 3 from the last page give 23 rows, with no load-more row because page 3 of 3
    // is the last.
    EXPECT_EQ(table->numberOfRowsInSection(0), 23);   // the last page: no load-more row
}

// With a mouse alone: the wheel over the notices reads them page by page to the last, each page
// asked once.
TEST_F(FavourableTest, TheWheelAloneReadsEveryPage)
{
    openList();
    const int before = server->requestCount(QStringLiteral("get_message_discount"));
    const QPointF over = pxui::centerOf(screen->tableView());
    // Wheels down until page 3 has arrived and loading has stopped; the assertion fails if that
    // never happens.
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return screen->page() == 3 && !screen->isLoading(); }));
    // Another 30 wheel steps past the end, with a condition that never holds, must not ask for any
    // page again.
    pxui::wheelDownUntil(window.get(), over, [] { return false; }, 30);
    // Two requests, for pages 2 and 3, one each: 10 + 10 + 3 = 23 notices.
    EXPECT_EQ(server->requestCount(QStringLiteral("get_message_discount")), before + 2);
    EXPECT_EQ(screen->favourablelist().size(), 23);
}

TEST_F(FavourableTest, NoNoticesShowTheEmptyView)
{
    MallMessageStore::of(server.get())->setDiscounts({});
    openList();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    // With no notices the empty view is placed inside the table itself.
    ASSERT_EQ(screen->emptyDataView()->superview(), screen->tableView());
    EXPECT_TRUE(pxui::findByText(screen->emptyDataView(), QStringLiteral("暂无优惠信息")));
    // Not signed in: nothing is shown, not even a warning.
    server->armFault(MallFault::answer(QStringLiteral("get_message_discount"), R"({"errorCode":96,"errorMsg":"请登录"})", 1));
    // A sign-in refusal (errorCode 96) on a fresh request must not surface its message as a
    // warning.
    screen->requestData();
    ASSERT_TRUE(pxui::runUntil([&] { return !screen->isLoading(); }, 8000));
    pxui::runFor(200);
    EXPECT_NE(toastText(screen->view()), QStringLiteral("请登录"));
}

// Before a good page has come, every failure leaves the face that asks again over the screen,
// never the view that reads "暂无优惠信息": a refusal with its warning, the mall's sign-in
// refusal without one. After a good page a failure keeps what is shown.
TEST_F(FavourableTest, AFailedFirstPageShowsTheFaceNotTheEmptyView)
{
    const QString action = QStringLiteral("get_message_discount");
    const struct {
        const char *name;
        MallFault fault;
        const char *warning;   // null: no warning
    } cases[] = {
        {"dropped", MallFault::of(MallFault::Kind::Drop, action, -1), "抱歉，您的网络不给力哦，再试试吧~"},
        {"http 500", MallFault::status(500, action, -1), "抱歉，您的网络不给力哦，再试试吧~"},
        {"html page", MallFault::answer(action, "<html><body>忙</body></html>"), "未知数据格式"},
        {"cut answer", MallFault::of(MallFault::Kind::Truncated, action, -1), "抱歉，您的网络不给力哦，再试试吧~"},
        {"refused", MallFault::answer(action, R"({"errorCode":500,"errorMsg":"服务器忙"})"), "服务器忙"},
        {"not signed in", MallFault::answer(action, R"({"errorCode":96,"errorMsg":"请登录"})"), nullptr},
        {"notices as an object", MallFault::reshaped(action, QStringLiteral("discount_list"), R"({"a":{"id":"1"}})"), "未知数据格式"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        server->armFault(c.fault);
        // Each case builds a new screen under its armed fault, and the wait below needs the first
        // request to have failed.
        screen = place(new FavourableViewController(), QRectF(0, 0, 744, 696));
        PXLoadingView *face = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            face = PXLoadingView::overlayOf(screen->view());
            // The overlay must be present and of type 3 or 4, the two types this test accepts as
            // the retry face, after loading ends.
            return !screen->isLoading() && face && (face->loadingType() == 3 || face->loadingType() == 4);
        }, 10000));
        EXPECT_TRUE(screen->favourablelist().isEmpty());
        if (c.warning)
            EXPECT_EQ(toastText(screen->view()), QString::fromUtf8(c.warning));
        else
            EXPECT_NE(toastText(screen->view()), QStringLiteral("请登录"));
        // Faults are cleared so the retry set off by the tap gets a good page.
        server->clearFaults();
        // The warning takes touches while it shows.
        ASSERT_TRUE(pxui::runUntil([&] {
            MBProgressHUD *hud = MBProgressHUD::HUDForView(screen->view());
            // A warning that is hidden, or faded below 0.01 alpha, counts as gone.
            return !hud || hud->isHidden() || hud->alpha() < 0.01;
        }, 4000));
        pxui::settle();
        // Tapping the overlay asks for the first page again.
        pxui::tap(PXLoadingView::overlayOf(screen->view()));
        ASSERT_TRUE(pxui::runUntil([&] { return screen->favourablelist().size() == 10; }, 10000));
        EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(screen->view()); }));
        EXPECT_FALSE(screen->emptyDataView()->superview());

        // Now a failure keeps the notices, under the warning only.
        server->armFault(MallFault::status(500, action, 1));
        // A request made after a good page, refused with status 500.
        screen->requestData();
        ASSERT_TRUE(pxui::runUntil([&] { return !screen->isLoading(); }, 10000));
        pxui::settle();
        // The ten notices stay, with no overlay over them.
        EXPECT_EQ(screen->favourablelist().size(), 10);
        EXPECT_FALSE(PXLoadingView::overlayOf(screen->view()));
        closeScreens();
        // Deleting this case's screen before the next case places a new one.
        delete screen.data();
    }
}

namespace {

// Test delegate that records the tag of each button it is told about.
struct CountRowDelegate : QObject, OrderCountViewDelegate {
    void moreBtnPressed(UIButton *sender) override { tags.append(sender->tag()); }
    QList<int> tags;
};

} // namespace

TEST_F(FavourableTest, CountRowTellsItsDelegate)
{
    // The 7 given here becomes the button's tag.
    auto *row = new OrderstypeCountView(QRectF(0, 0, 400, 40), 7);
    root->view()->addSubview(row);
    EXPECT_EQ(row->button()->tag(), 7);
    EXPECT_EQ(row->arrow()->frame(), OrderstypeCountView::kArrowFrame);   // narrow rows move it themselves
    EXPECT_EQ(row->line()->frame(), OrderstypeCountView::kLineFrame);
    EXPECT_TRUE(pxui::tap(row->button()));                                 // no delegate: nothing happens
    {
        CountRowDelegate delegate;
        // The delegate is passed both as its QObject and as the delegate interface; once the block
        // ends it is destroyed, and the later tap must not reach it.
        row->setDelegate(&delegate, &delegate);
        row->button()->setTag(100030);
        ASSERT_TRUE(pxui::tap(row->button()));
        EXPECT_EQ(delegate.tags, QList<int>{100030});
    }
    EXPECT_TRUE(pxui::tap(row->button()));                                 // the delegate is gone
    row->setCountText(QStringLiteral("12"));
    // Setting a count gives the count label a non-zero width.
    EXPECT_GT(row->labelcount()->frame().width(), 0);
}

TEST_F(FavourableTest, OldSettingsPanelHidesCustomerServiceAndRereads)
{
    auto *old = place(new MySetupViewController(), QRectF(0, 0, 512, 748));
    // Waits for three kinds, the number left once the hidden kind is taken out.
    ASSERT_TRUE(pxui::runUntil([&] { return old->msgList().size() == 3; }, 8000));
    pxui::settle();
    for (const PXMessagePtr &m : old->msgList())
        EXPECT_NE(m->msgName, MySetupViewController::kHiddenKindName);
    ASSERT_EQ(old->tableView()->numberOfRowsInSection(0), 3);
    const QList<UISwitch *> switches = pxui::findAll<UISwitch>(old->tableView());
    ASSERT_EQ(switches.size(), 3);
    UISwitch *arrival = nullptr;
    // The switch with tag 4 is the one the test toggles.
    for (UISwitch *s : switches)
        if (s->tag() == 4)
            arrival = s;
    ASSERT_TRUE(arrival);
    EXPECT_FALSE(arrival->isOn());

    // The next switch_message is refused with errorCode 3.
    server->armFault(MallFault::answer(QStringLiteral("switch_message"), R"({"errorCode":3,"errorMsg":"不行"})", 1));
    const int reads = server->requestCount(QStringLiteral("get_message_settings"));
    ASSERT_TRUE(pxui::tap(arrival));
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(old->view()) == QStringLiteral("设置失败"); }));
    // Right after the refused tap, the switch still shows on, as the user set it.
    EXPECT_TRUE(arrival->isOn());
    // One second later the list is read again and the switch shows the server's state.
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_message_settings")) == reads + 1; }, 3000));
    EXPECT_TRUE(pxui::runUntil([&] {
        for (UISwitch *s : pxui::findAll<UISwitch>(old->tableView()))
            if (s->tag() == 4 && !s->isOn())
                return true;
        return false;
    }, 3000));
    // With no fault armed, the same tap now succeeds and shows the success text.
    ASSERT_TRUE(pxui::tap(arrival));
    EXPECT_TRUE(pxui::runUntil([&] { return toastText(old->view()) == QStringLiteral("设置成功"); }));
    delete old;
}
