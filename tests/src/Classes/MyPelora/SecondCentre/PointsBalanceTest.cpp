// The points and balance pages: figures from decimal text, failures, and when each page asks.

#include "Classes/MyPelora/MySelfPelo/MyBalanceViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyScoreViewController.h"
#include "src/Classes/MyPelora/SecondCentre/SecondCentreTestSupport.h"

namespace {

// Fixture for the points and balance pages. It shows one page at a time in a 770 by 698 area and
// feeds each one a canned get_cust_info answer from the test server.
class PointsBalanceTest : public SecondCentreTest
{
protected:
    void TearDown() override
    {
        closeScreens();
        // page is a QPointer, so it is null once the page is gone and this delete then does
        // nothing. The page is removed before the base teardown runs.
        delete page.data();
        SecondCentreTest::TearDown();
    }
    // Builds a get_cust_info answer that carries both figures as JSON strings, inserted as given.
    // For example, custInfo("123456", "1") yields changed_points "123456" and cust_cash "1", and
    // empty text yields empty strings.
    static MallFault custInfo(const QString &points, const QString &cash)
    {
        return MallFault::answer(QStringLiteral("get_cust_info"),
                                 QStringLiteral(R"({"changed_points":"%1","cust_cash":"%2","cust_id":"10001"})").arg(points, cash).toUtf8());
    }
    // Creates the page and records it in page, so TearDown or the next case can delete it. It then
    // places the page and calls viewWillAppear as a real appearance would.
    template <class Page>
    Page *show()
    {
        auto *p = new Page();
        page = p;
        place(p, QRectF(0, 0, 770, 698));
        p->viewWillAppear(false);
        return p;
    }

    QPointer<UIViewController> page;
};

} // namespace

TEST_F(PointsBalanceTest, FiguresInTenThousands)
{
    // Only figures strictly above 100000 get a 万 form, rounded to two decimals. For example,
    // 123456 is 12.3456 and shows 12.35万, 100049 shows 10.00万 and 100050 shows 10.01万. Exactly
    // 100000, smaller, negative, unreadable and empty text, and the oversized 1e30 all give
    // nullopt.
    const struct {
        const char *figure;
        std::optional<QString> wan;
    } cases[] = {{"100000", std::nullopt},   {"100000.0", std::nullopt},           {"100000.5", QStringLiteral("10.00万")},
                 {"123456", QStringLiteral("12.35万")}, {"88.5", std::nullopt}, {"250000", QStringLiteral("25.00万")},
                 {"100049", QStringLiteral("10.00万")}, {"100050", QStringLiteral("10.01万")}, {"99999999999", QStringLiteral("10000000.00万")},
                 {"16777217", QStringLiteral("1677.72万")}, {"-200000", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
                 // The figure a text starts with, in any decimal form.
                 {"1e6", QStringLiteral("100.00万")}, {"250000元", QStringLiteral("25.00万")},
                 {"1234567890123456", QStringLiteral("123456789012.35万")}, {"1e30", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(MyScoreViewController::wanText(QString::fromLatin1(c.figure)), c.wan) << c.figure;
}

TEST_F(PointsBalanceTest, PointsPage)
{
    // An empty points answer leaves the previous figure on the label, so the empty case must come
    // after the 88.5 one.
    const struct {
        QString points;
        const char *shown;
    } cases[] = {{QStringLiteral("100000"), "100000"}, {QStringLiteral("123456"), "12.35万"}, {QStringLiteral("88.5"), "88.5"},
                 {QStringLiteral(""), "88.5"}};
    // The page is shown once and reused for every case. Each clearFaults before armFault makes
    // that case's answer the only one armed.
    auto *points = show<MyScoreViewController>();
    for (const auto &c : cases) {
        server->clearFaults();
        server->armFault(custInfo(c.points, QStringLiteral("1")));
        const int asked = server->requestCount(QStringLiteral("get_cust_info"));
        // Every appearance asks again.
        points->viewWillAppear(false);
        // Waits up to 8000 ms for exactly one more request, which proves the appearance asked. The
        // label wait that follows is deliberately not asserted, so the EXPECT below reports any
        // mismatch together with its case.
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_cust_info")) == asked + 1; }, 8000));
        pxui::runUntil([&] { return points->labelnumber()->text() == QString::fromUtf8(c.shown); }, 3000);
        EXPECT_EQ(points->labelnumber()->text(), QString::fromUtf8(c.shown)) << c.points.toStdString();
    }
    // After good answers, the pending caption and labelon stay hidden and labelon holds no text.
    EXPECT_TRUE(points->pendingCaption()->isHidden());
    EXPECT_TRUE(points->labelon()->isHidden());
    EXPECT_TRUE(points->labelon()->text().isEmpty());
    pxui::saveSnapshot(window.get(), QStringLiteral("second_centre_points_page"));
    // A failure keeps the figure and says so.
    server->clearFaults();
    // Arms a dropped request for get_cust_info. getData is then called directly instead of going
    // through an appearance.
    server->armFault(MallFault::of(MallFault::Kind::Drop, QStringLiteral("get_cust_info"), -1));
    points->getData();
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(points->view()) == MyScoreViewController::kFailText; }, 8000));
    EXPECT_EQ(points->labelnumber()->text(), QStringLiteral("88.5"));
}

// The balance page fetches once per load, so each case deletes the page and shows a new one. A
// readable positive figure gets "¥ " before the text as given (12元 shows ¥ 12元), or its 万 form
// above 100000. Other text shows the placeholder.
TEST_F(PointsBalanceTest, BalancePage)
{
    const struct {
        QString cash;
        const char *shown;
    } cases[] = {{QStringLiteral("250000"), "¥ 25.00万"}, {QStringLiteral("99.90"), "¥ 99.90"}, {QStringLiteral("100000"), "¥ 100000"},
                 // A balance that is no amount is not shown as one.
                 {QStringLiteral("abc"), "暂无报价"}, {QStringLiteral("-5"), "暂无报价"}, {QStringLiteral(""), "暂无报价"},
                 {QStringLiteral("12元"), "¥ 12元"}};
    for (const auto &c : cases) {
        server->clearFaults();
        server->armFault(custInfo(QStringLiteral("1"), c.cash));
        delete page.data();
        auto *balance = show<MyBalanceViewController>();
        // Waits until the label has any text, which works for every case because the placeholder
        // is non-empty too.
        ASSERT_TRUE(pxui::runUntil([&] { return !balance->labelnumber()->text().isEmpty(); }, 8000));
        EXPECT_EQ(balance->labelnumber()->text(), QString::fromUtf8(c.shown));
    }
    // This is the page left over from the last case, the 12元 one.
    auto *balance = static_cast<MyBalanceViewController *>(page.data());
    // Asked once, when the view loads; the list below has the "related" header.
    const int asked = server->requestCount(QStringLiteral("get_cust_info"));
    // A second appearance of an already loaded page must not ask again. settle gives any stray
    // request a second to arrive before the count is compared.
    balance->viewWillAppear(false);
    pxui::settle(1000);
    EXPECT_EQ(server->requestCount(QStringLiteral("get_cust_info")), asked);
    ASSERT_TRUE(balance->guessylikeContrler());
    EXPECT_EQ(balance->guessylikeContrler()->type_likeview(), 1);
    // The list fills the page below y 130: 1 + 769 = 770 wide and 130 + 568 = 698 tall, inset one
    // point on the left.
    EXPECT_EQ(balance->guessylikeContrler()->view()->frame(), QRectF(1, 130, 769, 568));
    // Two line breaks mean the note has three lines.
    EXPECT_EQ(balance->note()->text().count(QLatin1Char('\n')), 2);

    server->clearFaults();
    // An answer that carries an errorCode counts as a failure. The page shows its fail toast and
    // leaves the figure empty, not the placeholder.
    server->armFault(MallFault::answer(QStringLiteral("get_cust_info"), R"({"errorCode":10,"errorMsg":"请先登录"})"));
    delete page.data();
    balance = show<MyBalanceViewController>();
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(balance->view()) == MyBalanceViewController::kFailText; }, 8000));
    EXPECT_TRUE(balance->labelnumber()->text().isEmpty());
}
