// The personal header panel: greeting, level and figure texts, the order rows from the counts,
// what its buttons, tiles and rows open, and the header against the local mall.

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/MySelfPelo/MyselfPeloViewController.h"
#include "Classes/MyPelora/MySelfPelo/PersonalmationViewController.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/UILabel.h"
#include "src/Classes/MyPelora/SecondCentre/SecondCentreTestSupport.h"

#include <QDateTime>

namespace {

// Fixture for the personal header. The host is recreated by openHeader, and the panel is read back
// from the host's content screen.
class PersonalHeaderTest : public SecondCentreTest
{
protected:
    void SetUp() override
    {
        SecondCentreTest::SetUp();
        standIn(PersonalmationViewController::kToPayScreen);
        standIn(PersonalmationViewController::kToConfirmScreen);
        standIn(QStringLiteral("MyOrderTyperViewController"));
    }
    void TearDown() override
    {
        closeScreens();
        delete host.data();
        SecondCentreTest::TearDown();
    }
    static QByteArray counts(const char *pay, const char *confirm)
    {
        // Builds an order-count answer from the to-pay and to-confirm counts. The comment count is
        // fixed at "4"; the other two values are inserted as Latin-1 text.
        return QStringLiteral(R"({"counts":{"onlinepay_orders_count":"%1","confirm_orders_count":"%2","comment_orders_count":"4"}})")
            .arg(QLatin1String(pay), QLatin1String(confirm))
            .toUtf8();
    }
    // The second centre on its row 0, with the header built and the list placed.
    PersonalmationViewController *openHeader()
    {
        // A fresh host each time, so each case starts from a new header.
        delete host.data();
        host = place(new MyselfPeloViewController());
        PersonalmationViewController *panel = nullptr;
        // Polls until the content screen is the panel and it has both a header and a guess-like
        // controller. Because panel is captured by reference, it keeps the last screen checked; on
        // a timeout it may be null, which callers assert against.
        const bool ready = pxui::runUntil([&] {
            panel = qobject_cast<PersonalmationViewController *>(host->contentScreen());
            return panel && panel->headerView() && panel->guessylikeContrler();
        }, 8000);
        EXPECT_TRUE(ready);
        pxui::settle(2000);
        return panel;
    }
    static QString tileFigure(PersonalmationViewController *panel, int tag)
    {
        // Returns an empty string when the tile or its figure label is missing, so a comparison
        // fails rather than dereferencing null.
        UIView *tile = panel->headerView()->viewWithTag(tag);
        auto *figure = tile ? qobject_cast<UILabel *>(tile->viewWithTag(PersonalmationViewController::kFigureTag)) : nullptr;
        return figure ? figure->text() : QString();
    }

    QPointer<MyselfPeloViewController> host;
};

} // namespace

TEST_F(PersonalHeaderTest, GreetingsLevelsAndFigures)
{
    const struct {
        int hour, minute;
        const char *greeting;
    } times[] = {{5, 59, "请注意休息！"}, {6, 0, "早上好！"}, {10, 0, "上午好！"}, {12, 0, "中午好！"},
                 {14, 0, "下午好！"}, {18, 0, "晚上好！"}, {23, 59, "晚上好！"}, {0, 0, "请注意休息！"}};
    for (const auto &t : times) {
        // Pins the clock, so currentHour and the greeting read exactly this hour and minute.
        PXClock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(t.hour, t.minute)).toMSecsSinceEpoch());
        EXPECT_EQ(PersonalmationViewController::currentHour(), t.hour);
        // A temporary controller is built only to call the member that produces the greeting.
        EXPECT_EQ(PersonalmationViewController().greetingWordWithCurrentDate(), QString::fromUtf8(t.greeting)) << t.hour;
    }
    const struct {
        const char *viptype, *text;
    } levels[] = {{"1", " 金卡会员 "}, {"2", " 钻石会员 "}, {"3", " 银卡会员 "}, {"0", " 普通会员 "}, {"5", " 普通会员 "}, {"", " 普通会员 "}};
    for (const auto &l : levels)
        EXPECT_EQ(PersonalmationViewController::levelText(QString::fromLatin1(l.viptype)), QString::fromUtf8(l.text)) << l.viptype;
    const struct {
        QString figure;
        const char *format, *fallback, *shown;
    } figures[] = {{QStringLiteral("(null)"), "%1", "0", "0"},  {QString(), "¥%1", "¥0", "¥0"},
                   {QStringLiteral(""), "¥%1", "¥0", "¥0"},   {QStringLiteral("3"), "%1张", "0张", "3张"},
                   {QStringLiteral("%1%n"), "¥%1", "¥0", "¥%1%n"}};
    for (const auto &f : figures)
        EXPECT_EQ(PersonalmationViewController::figureText(f.figure, QString::fromUtf8(f.format), QString::fromUtf8(f.fallback)),
                  QString::fromUtf8(f.shown));
}

TEST_F(PersonalHeaderTest, TheHeaderFromTheMall)
{
    // Signed in through an outside service: the stored nickname shows.
    PXUserInfo::sharedUserInfo()->setLoginType(QStringLiteral("2"));
    // With login type "2", set just above, the header shows the stored nickname.
    PXUserInfo::sharedUserInfo()->setNickName(QStringLiteral("阿鹿"));
    PersonalmationViewController *panel = openHeader();
    ASSERT_TRUE(panel && panel->myInfo());
    // The promotion word comes from the local mall's answer.
    EXPECT_EQ(panel->promoWord(), QStringLiteral("会员日全场满199减20，积分翻倍送"));
    EXPECT_TRUE(pxui::findByText(panel->headerView(), QStringLiteral("阿鹿")));
    EXPECT_TRUE(pxui::findByText(panel->headerView(), panel->greetingWordWithCurrentDate()));
    EXPECT_TRUE(pxui::findByText(panel->headerView(), PersonalmationViewController::levelText(panel->myInfo()->viptype())));
    // Points are shown as the mall sends them, while the balance gets the "¥" prefix in front of
    // cust_cash.
    EXPECT_EQ(tileFigure(panel, PersonalmationViewController::kPointsTag), panel->myInfo()->changed_points());
    EXPECT_EQ(tileFigure(panel, PersonalmationViewController::kBalanceTag), QStringLiteral("¥") + panel->myInfo()->cust_cash());
    EXPECT_EQ(panel->view()->frame().width(), host->view()->bounds().width());

    // A failed promotion word still builds the header; a failed header builds none.
    server->armFault(MallFault::answer(QStringLiteral("list_cms_info"), R"({"errorCode":2001,"errorMsg":"页面不存在"})"));
    // A failed promotion word still yields a full header; only the word comes back empty.
    panel = openHeader();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->promoWord().isEmpty());
    server->clearFaults();
    server->armFault(MallFault::of(MallFault::Kind::Drop, QStringLiteral("get_mypelora_info"), -1));
    delete host.data();
    // openHeader is not used here, because its wait needs a header and none is built. This wait
    // ends instead once the info request has been sent and is no longer pending.
    host = place(new MyselfPeloViewController());
    ASSERT_TRUE(pxui::runUntil([&] {
        auto *p = qobject_cast<PersonalmationViewController *>(host->contentScreen());
        return p && p->guessylikeContrler() && server->requestCount(QStringLiteral("get_mypelora_info")) > 0 && !p->isRequesting();
    }, 8000));
    pxui::settle(2000);
    auto *failed = qobject_cast<PersonalmationViewController *>(host->contentScreen());
    // Neither a header nor the info model exists after the info request drops.
    EXPECT_FALSE(failed->headerView());
    EXPECT_FALSE(failed->myInfo());
}

TEST_F(PersonalHeaderTest, OrderRowsFollowTheCounts)
{
    struct Case {
        const char *name;
        QByteArray answer;   // empty: the connection drops
        QList<int> tags;
        double listTop;
    };
    // Order rows start at y 150, 40 each, and the list sits below them. With 0, 1 and 2 rows its
    // top is 150, 190 and 230. When both rows show, to-pay comes above to-confirm; a missing
    // counts object, an error answer or a drop gives no rows.
    const Case cases[] = {
        {"no count", counts("0", "0"), {}, 150},
        {"to confirm only", counts("0", "2"), {PersonalmationViewController::kToConfirmTag}, 190},
        {"both", counts("1", "2"), {PersonalmationViewController::kToPayTag, PersonalmationViewController::kToConfirmTag}, 230},
        {"no counts object", R"({"total":"3"})", {}, 150},
        {"an error answer", R"({"errorCode":1,"errorMsg":"忙"})", {}, 150},
        {"dropped", QByteArray(), {}, 150},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        // An empty answer in the table means a dropped connection rather than an answer.
        server->armFault(c.answer.isEmpty() ? MallFault::of(MallFault::Kind::Drop, QStringLiteral("get_orders_type_count"), -1)
                                            : MallFault::answer(QStringLiteral("get_orders_type_count"), c.answer));
        PersonalmationViewController *panel = openHeader();
        ASSERT_TRUE(panel);
        const auto rows = panel->orderRows();
        ASSERT_EQ(rows.size(), c.tags.size());
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows.at(i)->button()->tag(), c.tags.at(i));
            // Each row starts at x 60 and runs to the panel's right edge, at 150 + 40 × its index.
            EXPECT_EQ(rows.at(i)->frame(), QRectF(60, 150 + 40 * i, panel->view()->bounds().width() - 60, 40));
        }
        EXPECT_EQ(panel->guessylikeContrler()->view()->frame().y(), c.listTop);
        // The list is 180 narrower than the panel.
        EXPECT_EQ(panel->guessylikeContrler()->view()->frame().width(), panel->view()->bounds().width() - 180);
    }
}

TEST_F(PersonalHeaderTest, RowsOpenTheOrderListsAndTilesSwitchTheHost)
{
    // Both counts at 1 give the two order rows.
    server->armFault(MallFault::answer(QStringLiteral("get_orders_type_count"), counts("1", "1")));
    PersonalmationViewController *panel = openHeader();
    ASSERT_TRUE(panel && panel->orderRows().size() == 2);
    pxui::saveSnapshot(window.get(), QStringLiteral("second_centre_row0"));
    const struct {
        int row;
        const QString screen;
        int event;
        // The to-pay screen locks the blank area of the slide layer; the to-confirm screen does
        // not.
        bool locked;
    } rows[] = {{0, PersonalmationViewController::kToPayScreen, PersonalmationViewController::kToPayEvent, true},
                {1, PersonalmationViewController::kToConfirmScreen, PersonalmationViewController::kToConfirmEvent, false}};
    for (const auto &r : rows) {
        ASSERT_TRUE(pxui::tap(panel->orderRows().at(r.row)->button()));
        ASSERT_TRUE(pxui::runUntil([] { return PXSlideLayer::sharedLayer()->isOpen(); }));
        auto *shown = dynamic_cast<SecondCentreStandIn *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->name(), r.screen);
        EXPECT_EQ(PXSlideLayer::sharedLayer()->slipPage()->lockBlank(), r.locked);
        // Each order screen slides in at half the root view's width.
        EXPECT_EQ(shown->view()->frame().width(), root->view()->bounds().width() / 2);
        // Each tap logs its own event exactly once.
        EXPECT_EQ(logged(PersonalmationViewController::kLogCode, r.event), 1);
        // Closed between rows so the next tap opens its screen fresh.
        closeScreens();
    }
    // The balance tile opens the host's row 8, the orders button its row 1 (through the
    // registered order panel).
    ASSERT_TRUE(pxui::tap(panel->headerView()->viewWithTag(PersonalmationViewController::kBalanceTag)));
    // The balance tile switches the host itself to type 8, selecting row 8 of the list.
    ASSERT_TRUE(pxui::runUntil([&] { return host->peloType() == 8; }));
    EXPECT_EQ(host->listView()->selectRow(), 8);
    EXPECT_EQ(QString::fromLatin1(host->contentScreen()->metaObject()->className()), QStringLiteral("MyBalanceViewController"));
    // The header is rebuilt because the balance screen has replaced the panel as the host's
    // content.
    panel = openHeader();
    ASSERT_TRUE(pxui::tap(panel->headerView()->viewWithTag(PersonalmationViewController::kOrdersTag)));
    ASSERT_TRUE(pxui::runUntil([&] { return host->peloType() == 1; }));
    auto *orders = dynamic_cast<SecondCentreStandIn *>(host->contentScreen());
    ASSERT_TRUE(orders);
    EXPECT_EQ(orders->name(), QStringLiteral("MyOrderTyperViewController"));
    EXPECT_EQ(logged(MyselfPeloViewController::kLogCode, MyselfPeloViewController::kOrdersEvent), 1);
}
