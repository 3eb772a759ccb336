/*
 * Tests the link router through PXUIUtils::actionForLinkURL by putting a RecordingPresenter in
 * place of the current presenter. The RecordingPresenter writes each request to the shell or a
 * screen as one text line in record(). The usage log's last line is read back through
 * lastLoggedEvent to check which event a route logged. Every fixture test runs after SetUp has
 * registered fake screens, installed the recorder and cleared the record and the log, and TearDown
 * undoes these steps in reverse order. The plain TEST cases call normalizedLink, getProperty and
 * isMallHost directly, with no presenter.
 */
#include "RouterTestSupport.h"

#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXJson.h"
#include "support/PXTestSupport.h"

#include <QRegularExpression>

using namespace routertest;

namespace {

// The fields of the last usage-log line: code, event, page id text, addition, others.
struct LoggedEvent
{
    // present stays false unless the last log line splits into exactly 13 bracketed fields; when
    // it is false the strings stay empty.
    bool present = false;
    QString code, event, pageId, addition, others;
};

// Reads the whole log text, takes its last non-empty line and collects each "[...]" group in
// order. Group 3 is the code, 4 the event, 8 the page id, 11 the addition and 12 the others text.
// A null log, a last line with no '[', or any group count other than 13 each give an absent event.
LoggedEvent lastLoggedEvent()
{
    LoggedEvent e;
    const QString text = UserOperateLog::GetLogData();
    // A null text means nothing has been logged since the last ClearData.
    if (text.isNull())
        return e;
    // SkipEmptyParts keeps a trailing newline from making the last element empty.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || !lines.last().contains(QLatin1Char('[')))
        return e;
    QStringList fields;
    // Captures the text between a '[' and the next ']', so a field cannot itself contain ']'.
    // Being static, the pattern is compiled once for all calls.
    static const QRegularExpression field(QStringLiteral("\\[([^\\]]*)\\]"));
    for (auto it = field.globalMatch(lines.last()); it.hasNext();)
        fields << it.next().captured(1);
    // The exact count rejects log lines of any other layout instead of reading the wrong
    // positions.
    if (fields.size() != 13)
        return e;
    e.present = true;
    e.code = fields.at(3);
    e.event = fields.at(4);
    e.pageId = fields.at(8);
    e.addition = fields.at(11);
    e.others = fields.at(12);
    return e;
}

class LinkRouterTest : public PXTestCase
{
protected:
    // setPresenter returns the presenter it replaces, which is kept in previous so TearDown can
    // put it back.
    void SetUp() override
    {
        PXTestCase::SetUp();
        registerFakeScreens();
        presenter = std::make_shared<RecordingPresenter>();
        previous = PXLinkRouter::setPresenter(presenter);
        record().clear();
        UserOperateLog::ClearData();
    }
    // Puts the previous presenter back before releasing the recorder, then restores the screens,
    // so later tests see the router as it was.
    void TearDown() override
    {
        PXLinkRouter::setPresenter(previous);
        presenter.reset();
        restoreScreens();
        record().clear();
        PXTestCase::TearDown();
    }

    std::shared_ptr<RecordingPresenter> presenter;
    std::shared_ptr<PXLinkPresenter> previous;
};

// One row of the scheme table: a link, the screen state to set before routing, the expected record
// lines and the expected event.
struct SchemeCase
{
    const char *link;
    QStringList canvas;   // the shown stack, root first
    const char *panel;    // "", "view" or the class on top of the panel stack
    QStringList expected; // what the shell and the screens were asked, in order
    int event;            // logged event with page id 77, -1 for none
};

} // namespace

// Every scheme in its context: what opens, how, and which event is logged for page 77.
TEST_F(LinkRouterTest, SchemeTableOpensEachTargetInItsModeAndLogsItsEvent)
{
    const QStringList none;
    const QStringList home{"PXHomeVC"};
    // Template for the pay centre's recorded text, with %1 for the items dictionary. The argument
    // "{A1=15,A2=20}}" closes both the dictionary and the screen's braces.
    const QString payCenter = "PayCenterViewController{isOrderInfoShow=false,orderType=0,partOrderItemsDict=%1";
    // Each row runs with page id 77. The product rows show how the panel changes the mode. With
    // "ProductViewCtrlor" on top, the link pushes onto the panel with backIsBack=true. With
    // "OtherScreen" it closes the panel and then opens a new one. With "" or "view" it just opens.
    // In the first paycenter row the later "A1,15" replaces "A1,10" and "bad", which has no comma,
    // is dropped.
    const SchemeCase cases[] = {
        {"cms://page_id=-2000", home, "", {"toolbar 5"}, -1},
        {"cms://page_id=12&Title=Big", home, "", {"cms cms://page_id=12&title=Big page 77 data "}, -1},
        {"kill://page_id=5", home, "", {"cms kill://page_id=5 page 77 data "}, -1},
        {"seckill://page_id=9", home, "", {"canvas push FlashPriceListViewcotrler{pageId=9} animated"}, 4605},
        {"seckill://page_id=", home, "", {"canvas push FlashPriceListViewcotrler{} animated"}, 4605},
        {"pay_result://result=1", home, "PayCenterViewController", {"PayCenterViewController{}.payResult(1)"}, -1},
        {"pay_result://result=1", home, "ProductViewCtrlor",
         {"panel push PayCenterViewController{paySuccessState=1} animated"}, -1},
        {"pay_result://result=0", home, "", {"open panel PayCenterViewController{paySuccessState=0}"}, -1},
        {"pay_result://code=1", home, "", {}, -1},
        {"index://tab=2", home, "", {"toolbar 1", "PXHomeVC{}.selectGuanPage(index://tab=2)"}, 1002},
        {"guan://id=3", home, "", {"PXHomeVC{}.selectGuanPage(guan://id=3)"}, -1},
        {"guan://id=3", {"OtherScreen"}, "", {"toolbar 1", "PXHomeVC{}.selectGuanPage(guan://id=3)"}, -1},
        {"small_guan://page_id=4", home, "", {"canvas push SmallGuanViewController{pageID=4} animated"}, -1},
        {"small_guan://page_id=(null)", home, "", {}, -1},
        {"myorder://", home, "", {"toolbar 5"}, 4044},
        {"shop://id=5&show_type_sp=0", home, "view", {"close panel", "canvas push WebShopViewController{shop_id=5} still"}, 4200},
        {"shop://id=5&show_type_sp=2", home, "", {"canvas push ShopstoreViewController{strshopid=5} still"}, 4200},
        {"shop://show_type_sp=0&id=5", home, "", {"canvas push ShowShopTypeViewController{shopId=5} animated"}, 4200},
        {"shop_search://id=5&key=tv%2520set", home, "",
         {"canvas push ShopstoreViewController{keyword=tv set,strshopid=5} animated"}, -1},
        {"shop_category://id=5&cid=7", home, "",
         {"canvas push StoreFiterDetailViewCtrler{storecategorite={category=7,shopID=5}} animated"}, -1},
        {"shop_activity://id=5&page_id=8", home, "", {"canvas push WebShopViewController{page_id=8,shop_id=5} animated"}, -1},
        {"wishlist://", home, "", {"toolbar 5"}, -1},
        {"express://", home, "", {"toolbar 5"}, -1},
        {"address://", home, "", {"toolbar 5"}, -1},
        {"discount://", home, "", {"toolbar 5"}, -1},
        {"order://id=9", home, "", {"toolbar 5", "open panel MyOrderDetailViewController{strOrderId=9}"}, -1},
        {"order://id=9", home, "ProductViewCtrlor",
         {"toolbar 5", "close panel", "open panel MyOrderDetailViewController{strOrderId=9}"}, -1},
        {"active_money://", home, "", {}, 4183},
        {"product://pid=12", home, "", {"open panel ProductViewCtrlor{productID=12}"}, 4201},
        {"product://pid=12", home, "ProductViewCtrlor",
         {"panel push ProductViewCtrlor{backIsBack=true,productID=12} animated"}, 4201},
        {"product://pid=12", home, "OtherScreen", {"close panel", "open panel ProductViewCtrlor{productID=12}"}, 4201},
        {"product://pid=12", home, "view", {"open panel ProductViewCtrlor{productID=12}"}, 4201},
        {"search://key=abc&cid=12", home, "",
         {"push action 12 SearchFilterViewController{str_cid=12,strkey_word=abc} still"}, 4700},
        {"search://key=abc", home, "", {"push action 12 SearchFilterViewController{strkey_word=abc} still"}, 4700},
        {"search://key=&cid=12", home, "", {}, -1},
        {"history://", home, "", {"toolbar 6"}, 6305},
        {"bang://action&index=3", home, "", {"canvas push BandsellViewController{selectIndex=3} animated"}, -1},
        {"feedback://", home, "", {"toolbar 5"}, -1},
        {"about://", home, "", {"toolbar 7"}, -1},
        {"setting://", home, "", {"toolbar 5"}, -1},
        {"login://", home, "", {"login"}, -1},
        {"reg://", home, "", {"canvas push PXRegisterVC{} animated"}, -1},
        {"pxmoney://", home, "", {"toolbar 5"}, -1},
        {"coupon://", home, "", {"toolbar 5"}, -1},
        {"cpoints://", home, "", {"toolbar 5"}, -1},
        {"balance://", home, "", {"toolbar 5"}, -1},
        {"mybenefits://", home, "", {"canvas push RuzuzurViewController{} animated"}, -1},
        {"pxreader://", home, "", {"open url " + PXLinkRouter::readerAppStoreURL()}, -1},
        {"http://Shop.Example.com/Item/AbC?Q=X", home, "", {"web http://shop.example.com/Item/AbC?Q=X"}, -1},
        {"https://itunes.apple.com/app/id1", home, "", {"open url https://itunes.apple.com/app/id1"}, -1},
        {"https://itunes.apple.com.example.net/app", home, "", {"web https://itunes.apple.com.example.net/app"}, -1},
        {"flash_price://", home, "", {"canvas push FlashPriceListViewcotrler{} animated"}, 4605},
        {"local_productlist://cate_id=3&keywords=tv", home, "view",
         {"close panel", "push action 3 CategoryFilterViewController{str_cid=3} animated"}, 4700},
        {"local_productlist://cate_id=3&source_page=1", home, "",
         {"push action 3 CategoryFilterViewController{str_cid=3} still"}, 4700},
        {"local_productlist://keywords=TV&cid=(null)", home, "",
         {"push action 12 SearchFilterViewController{strkey_word=TV} still"}, 4700},
        {"local_productlist://promo_id=6", home, "OtherScreen",
         {"panel push PromoListViewController{backIsBack=true,promo_id=6} animated"}, 9014},
        {"local_productlist://promo_id=6", home, "",
         {"open panel PromoListViewController{backIsBack=false,promo_id=6}"}, 9014},
        {"local_productlist://page_id=2", home, "", {"canvas push CmsListViewController{page_id=2} animated"}, 4700},
        {"local_productlist://cate_id=&keywords=", home, "", {}, 4700},
        {"cate_products://cid=4", home, "", {"canvas push CategoryFilterViewController{str_cid=4} animated"}, -1},
        {"outlets://cid=4", {"WeiBrandViewController"}, "", {"WeiBrandViewController{postcategory_id=4}.getOutletsCategories()"}, -1},
        {"outlets://cid=4", {"WeiBrandViewController", "MervaleViewController"}, "",
         {"pop canvas still", "WeiBrandViewController{postcategory_id=4}.getOutletsCategories()"}, -1},
        {"outlets://cid=4", {"PXHomeVC", "MervaleViewController"}, "",
         {"pop canvas still", "canvas push WeiBrandViewController{postcategory_id=4} animated"}, -1},
        {"outlets://cid=4", home, "", {"canvas push WeiBrandViewController{postcategory_id=4} animated"}, -1},
        {"outlets_brands://cid=4", {"WeiBrandViewController"}, "",
         {"WeiBrandViewController{postcategory_id=4}.getOutletsCategories()"}, -1},
        {"outlets_brands://cid=4", {"MervaleViewController"}, "",
         {"canvas push WeiBrandViewController{postcategory_id=4} animated"}, -1},
        {"outlets_products://shop_id=1&active_id=2&brand_id=3", {"MervaleViewController"}, "view",
         {"close panel", "MervaleViewController{}.GetOutletsProducts()"}, -1},
        {"outlets_products://shop_id=1&active_id=2&brand_id=3", home, "",
         {"canvas push MervaleViewController{activeid=2,brandid=3,shopid=1} animated"}, -1},
        {"cart://", {"PXCartViewController"}, "", {}, -1},
        {"cart://", home, "", {"toolbar 40"}, -1},
        {"pxcart://pid=7", home, "", {"keep ProductViewCtrlor{productID=7}", "ProductViewCtrlor{productID=7}.addProductToCart(7)"}, -1},
        {"addwish://pid=7", home, "", {"keep ProductViewCtrlor{productID=7}", "ProductViewCtrlor{productID=7}.addWishlist(7)"}, -1},
        {"paycenter://A1,10;A2,20;bad;A1,15", home, "",
         {"open panel " + payCenter.arg("{A1=15,A2=20}}") + " locked"}, 9024},
        {"paycenter://A1,10", home, "ProductViewCtrlor",
         {"panel push PayCenterViewController{backIsBack=true,isOrderInfoShow=false,orderType=0,partOrderItemsDict={A1=10}} animated"}, 9024},
        {"paycenter://nocomma", home, "", {}, 9024},
        // Recognised and ignored, with or without parameters (the rewards pages, the reward
        // coupon's page and the wish-list notices are screens no link opens), then unknown.
        {"bagcs://", home, "", {}, -1},        {"fb_init://", home, "", {}, -1},
        {"fb://", home, "", {}, -1},           {"review://", home, "", {}, -1},
        {"reco://", home, "", {}, -1},
        {"cstel://", home, "", {}, -1},        {"help://", home, "", {}, -1},
        {"update://", home, "", {}, -1},       {"recharge", home, "", {}, -1},
        {"sign://", home, "", {}, -1},         {"mytask://", home, "", {}, -1},
        {"myyb://", home, "", {}, -1},         {"myyb://id=3", home, "view", {}, -1},
        {"local_coupon://apply_id=1", home, "", {}, -1},
        {"coupon_products://apply_id=2", home, "ProductViewCtrlor", {}, -1},
        {"local_coupon://", home, "", {}, -1}, {"coupon_products://", home, "", {}, -1},
        {"message://", home, "", {}, -1},      {"message://id=4", home, "view", {}, -1},
        {"unknown://id=1", home, "", {}, -1},
        // Normalisation before the prefix test.
        {"  PRODUCT://PID=Ab12\r\n", home, "", {"open panel ProductViewCtrlor{productID=Ab12}"}, 4201},
        {"product%3A%2F%2Fpid%3D12", home, "", {"open panel ProductViewCtrlor{productID=12}"}, 4201},
    };
    // Each row is independent: the screen state, the record and the log are all reset before the
    // row routes.
    for (const SchemeCase &c : cases) {
        SCOPED_TRACE(c.link);
        presenter->setCanvas(c.canvas);
        presenter->setPanel(QString::fromLatin1(c.panel));
        // Clearing both here means the comparison below sees only this row's requests and log
        // line.
        record().clear();
        UserOperateLog::ClearData();

        // The non-zero page id 77 is what enables logging for rows whose scheme has an event.
        PXUIUtils::actionForLinkURL(QString::fromLatin1(c.link), 77);

        EXPECT_EQ(record(), c.expected);
        const LoggedEvent logged = lastLoggedEvent();
        if (c.event < 0) {
            // Prints the unexpected event so a failing row shows what was logged.
            EXPECT_FALSE(logged.present) << logged.event.toStdString();
        } else {
            ASSERT_TRUE(logged.present);
            EXPECT_EQ(logged.code, QStringLiteral("77"));
            EXPECT_EQ(logged.event, QString::number(c.event));
            // The page id reaches the log as the code field; the page id field itself stays empty.
            EXPECT_EQ(logged.pageId, QString());
        }
    }
}

// Without a show-type screen, a shop link without a show type opens the native shop page (from
// the product page's panel too), never nothing.
TEST_F(LinkRouterTest, ShopLinkWithoutShowTypeScreenOpensTheNativeShop)
{
    // With the show-type screen removed, a shop link without show_type falls back to
    // ShopstoreViewController. When the panel holds the product page, the panel is closed first.
    PXScreenFactory::unregisterScreen(QStringLiteral("ShowShopTypeViewController"));
    const struct {
        const char *panel;
        QStringList expected;
    } cases[] = {
        {"", {"canvas push ShopstoreViewController{strshopid=7} animated"}},
        {"ProductViewCtrlor", {"close panel", "canvas push ShopstoreViewController{strshopid=7} animated"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        presenter->setCanvas({"PXHomeVC"});
        presenter->setPanel(QString::fromLatin1(c.panel));
        record().clear();
        PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=7"), 77);
        EXPECT_EQ(record(), c.expected);
    }
}

TEST_F(LinkRouterTest, ReaderLinkOpensTheInstalledReaderAndCouponLinkMarksThePersonalCentre)
{
    presenter->readerInstalled = true;
    PXUIUtils::actionForLinkURL(QStringLiteral("pxreader://"));
    EXPECT_EQ(record(), QStringList{"open url " + PXLinkRouter::readerAppURL()});

    NSUserDefaults::standardUserDefaults()->setObject(QString(), QStringLiteral("mypeloravc index"));
    PXUIUtils::actionForLinkURL(QStringLiteral("coupon://"));
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(QStringLiteral("mypeloravc index")), QStringLiteral("coupon"));
}

TEST_F(LinkRouterTest, CmsAndPayCenterLinksReceiveTheCallersDictionary)
{
    presenter->setCanvas({"PXHomeVC"});
    const PXJson page = PXJson::object({{"page_id", PXJson::fromString(QStringLiteral("12"))}});
    // The caller's PXJson object is passed to the CMS shell and recorded as "{page_id=12}", where
    // the scheme table row recorded an empty data part.
    PXUIUtils::actionForLinkURL(QStringLiteral("cms://page_id=12"), 5, QVariant::fromValue(page));
    ASSERT_EQ(record().size(), 1);
    EXPECT_EQ(record().first(), QStringLiteral("cms cms://page_id=12 page 5 data {page_id=12}"));

    record().clear();
    const QVariantMap orders{{"P9", "99.5"}};
    // A QVariantMap passed as data becomes the items dictionary, so the link's own text
    // ("ignored") is not parsed into items.
    PXUIUtils::actionForLinkURL(QStringLiteral("paycenter://ignored"), 5, QVariant(orders));
    EXPECT_EQ(record(), QStringList{"open panel PayCenterViewController{isOrderInfoShow=false,orderType=0,"
                                    "partOrderItemsDict={P9=99.5}} locked"});
}

TEST_F(LinkRouterTest, ScreensThatAreNotAvailableOpenNothing)
{
    PXScreenFactory::unregisterScreen(QStringLiteral("ProductViewCtrlor"));
    PXScreenFactory::unregisterScreen(QStringLiteral("SearchFilterViewController"));
    presenter->setCanvas({"PXHomeVC"});
    for (const char *link : {"product://pid=1", "pxcart://pid=1", "search://key=a", "local_productlist://keywords=a"}) {
        SCOPED_TRACE(link);
        record().clear();
        PXUIUtils::actionForLinkURL(QString::fromLatin1(link));
        EXPECT_TRUE(record().isEmpty()) << record().join(" | ").toStdString();
    }
}

// Links that act for the shopper wait for a confirmation unless they come from inside the
// application or from a mall page; everything else routes as usual from any origin.
TEST_F(LinkRouterTest, ActingLinksFromOutsideWaitForTheShoppersConfirmation)
{
    namespace K = PXLinkActionData;
    presenter->setCanvas({"PXHomeVC"});
    // trusted is the expected outcome for each origin. A web page is trusted only when its host is
    // a mall host; letter case and a trailing dot are accepted. A name that merely ends with the
    // mall domain, with no dot before it, is not trusted.
    struct Origin { const char *origin; const char *host; bool trusted; };
    const Origin origins[] = {
        {nullptr, nullptr, true},
        {K::kOriginInApp, nullptr, true},
        {K::kOriginPush, nullptr, true},
        {K::kOriginWebPage, "m.vantrel.com", true},
        {K::kOriginWebPage, "VANTREL.com.", true},
        {K::kOriginWebPage, "evilvantrel.com", false},
        {K::kOriginWebPage, nullptr, false},
        {K::kOriginOtherApp, nullptr, false},
        {"something else", nullptr, false},
    };
    // Links that act for the shopper (cart, wish list, payment, pay result, login), and which the
    // confirmation applies to.
    const char *acting[] = {"pxcart://pid=3", "addwish://pid=3", "paycenter://A,1", "pay_result://result=1", "login://"};
    for (const Origin &o : origins) {
        QVariantMap data;
        // A null origin or host leaves the key out of the map, so that case tests the data with no
        // origin at all.
        if (o.origin)
            data.insert(QString::fromLatin1(K::kOrigin), QString::fromLatin1(o.origin));
        if (o.host)
            data.insert(QString::fromLatin1(K::kOriginHost), QString::fromLatin1(o.host));
        for (const char *link : acting) {
            SCOPED_TRACE(std::string(link) + " from " + (o.origin ? o.origin : "-") + " " + (o.host ? o.host : ""));
            record().clear();
            // Reset so the assertion below proves that this route set a new confirmation callback.
            presenter->pendingConfirmation = nullptr;
            PXUIUtils::actionForLinkURL(QString::fromLatin1(link), data);
            if (o.trusted) {
                EXPECT_FALSE(record().isEmpty());
                EXPECT_FALSE(record().first().startsWith("confirm"));
                continue;
            }
            // An untrusted origin records only the confirmation request and does nothing else
            // until the callback runs.
            ASSERT_EQ(record(), QStringList{"confirm " + QString::fromLatin1(link)});
            ASSERT_TRUE(presenter->pendingConfirmation);
            // Calling the stored callback runs the postponed route, which must add at least one
            // more record line.
            presenter->pendingConfirmation();   // the shopper agrees
            EXPECT_GT(record().size(), 1);
        }
        // A link that only opens a page routes from anywhere.
        record().clear();
        PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=3"), data);
        EXPECT_EQ(record(), QStringList{"open panel ProductViewCtrlor{productID=3}"});
    }

    // The origin can also travel in the data object of the page-id form.
    record().clear();
    // Same check using the page-id form, where the origin key sits in the data map passed after
    // the page id.
    PXUIUtils::actionForLinkURL(QStringLiteral("login://"), 5,
                                QVariant(QVariantMap{{K::kOrigin, QString::fromLatin1(K::kOriginOtherApp)}}));
    EXPECT_EQ(record(), QStringList{"confirm login://"});
}

TEST_F(LinkRouterTest, ConfiguredMallHostsAndTheApiHostAreTrusted)
{
    // With mall_hosts configured, a subdomain of the listed host is accepted, and the host that
    // counted as a mall in the previous test is no longer a mall host.
    env().setSetting(QStringLiteral("mall_hosts"), QVariantList{"shop.test"});
    EXPECT_TRUE(PXLinkRouter::isMallHost(QStringLiteral("a.shop.test")));
    EXPECT_FALSE(PXLinkRouter::isMallHost(QStringLiteral("vantrel.com")));
    // The host part of the stored API_PREFIX address is also accepted; an empty host never is.
    NSUserDefaults::standardUserDefaults()->setObject(QStringLiteral("http://127.0.0.1:9321/index.php"), QStringLiteral("API_PREFIX"));
    EXPECT_TRUE(PXLinkRouter::isMallHost(QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(PXLinkRouter::isMallHost(QString()));
}

TEST_F(LinkRouterTest, LoggingFollowsThePageIdAndTheOthersText)
{
    presenter->setCanvas({"PXHomeVC"});
    // One way of calling the router and the log line expected from it: whether anything is logged,
    // the code and the others text.
    struct LogCase { std::function<void()> route; bool logged; const char *code; const char *others; };
    const QString link = QStringLiteral("product://pid=12&tid=4");
    // Page 0, or no page id, logs nothing even when an others text is given. Page 31 logs code 31.
    // The others text can come from the string argument, or from a "data_key_log_others" entry in
    // either a QVariantMap or a PXJson object.
    const LogCase cases[] = {
        {[&] { PXUIUtils::actionForLinkURL(link); }, false, "", ""},
        {[&] { PXUIUtils::actionForLinkURL(link, 0); }, false, "", ""},
        {[&] { PXUIUtils::actionForLinkURL(link, 0, QStringLiteral("x"), QVariant()); }, false, "", ""},
        {[&] { PXUIUtils::actionForLinkURL(link, 31); }, true, "31", ""},
        {[&] { PXUIUtils::actionForLinkURL(link, 31, QStringLiteral("from=a"), QVariant()); }, true, "31", "from=a"},
        {[&] { PXUIUtils::actionForLinkURL(link, 31, QVariant(QVariantMap{{"data_key_log_others", "row=2"}})); }, true, "31", "row=2"},
        {[&] {
             PXUIUtils::actionForLinkURL(link, 31, QVariant::fromValue(PXJson::object({{"data_key_log_others", PXJson::fromString("j=1")}})));
         }, true, "31", "j=1"},
    };
    // The index is traced because the cases have no text of their own to name them.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Clearing before each route means the last line can only be this case's entry.
        UserOperateLog::ClearData();
        cases[i].route();
        const LoggedEvent e = lastLoggedEvent();
        ASSERT_EQ(e.present, cases[i].logged);
        if (!e.present)
            continue;
        EXPECT_EQ(e.code, QString::fromLatin1(cases[i].code));
        EXPECT_EQ(e.event, QStringLiteral("4201"));
        // The addition field carries the routed link text.
        EXPECT_EQ(e.addition, link);
        EXPECT_EQ(e.others, QString::fromLatin1(cases[i].others));
    }

    // From a push message: page 1076 and the push "others" text of the link.
    UserOperateLog::ClearData();
    // For page 1076 the passed others string is not used. The others text is built from the link
    // by assumbleMsgUserLogOthers. It matches when built from the lower-case link, even though the
    // routed text used "PRODUCT".
    PXUIUtils::actionForLinkURL(QStringLiteral("PRODUCT://pid=12&tid=4"), 1076, QStringLiteral("ignored"), QVariant());
    const LoggedEvent push = lastLoggedEvent();
    ASSERT_TRUE(push.present);
    EXPECT_EQ(push.code, QStringLiteral("1076"));
    EXPECT_EQ(push.others, UserOperateLog::assumbleMsgUserLogOthers(link));
}

// normalizedLink trims outer whitespace and removes CR and LF anywhere. It percent-decodes the
// text and lower-cases the scheme and the keys, plus the host of http(s) links. Values keep their
// case, and so does the paycenter item text. Undecodable bytes or pure whitespace give an empty
// string.
TEST(LinkNormalisation, SchemeAndKeysLowerCasedValuesKept)
{
    const struct { const char *in; const char *out; } cases[] = {
        {"  PRODUCT://PID=ABC\r\n", "product://pid=ABC"},
        {"pro\nduct://pid=1\r", "product://pid=1"},
        {"product%3A%2F%2Fpid%3D12", "product://pid=12"},
        {"Local_ProductList://Keywords=iPhone%20Case&CID=Ab", "local_productlist://keywords=iPhone Case&cid=Ab"},
        {"BANG://ACTION&INDEX=2", "bang://action&index=2"},
        {"RECHARGE", "recharge"},
        {"HTTPS://Shop.Example.COM/Path/X?Key=V#Frag", "https://shop.example.com/Path/X?Key=V#Frag"},
        {"PayCenter://OrdA,10;ordB,20", "paycenter://OrdA,10;ordB,20"},
        {"search://key=%E4%B8%AD", "search://key=\xe4\xb8\xad"},
        {"product://pid=%FF", ""},      // not UTF-8
        {" \r\n ", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        // Both sides are read as UTF-8, so a percent-encoded value is compared with its decoded
        // characters.
        EXPECT_EQ(PXLinkRouter::normalizedLink(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(LinkProperty, ReadsTheFirstPartThatStartsWithTheKey)
{
    const struct { const char *key; const char *link; const char *value; } cases[] = {
        {"id", "shop://shop_id=5&id=7", "7"},
        {"id", "shop://id=", ""},
        {"id", "shop:id=7", nullptr},
        {"id", "shop://", nullptr},
        {"id", "", nullptr},
        {"", "shop://id=1", nullptr},
        {"pid", "product://xpid=1", nullptr},
        {"pid", "product://pid=1&pid=2", "1"},
        {"pid", "product://pid=a=b%20c", "a=b%20c"},
        {"PID", "product://pid=1", nullptr},
        {"a", "x://b=1&a=2://c=3", "2://c=3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + c.link);
        const QString value = PXUIUtils::getProperty(QString::fromLatin1(c.key), QString::fromLatin1(c.link));
        // A null result (key absent, no "://", empty key) must differ from an empty value like
        // "id=", so the check is on isNull and not isEmpty.
        if (!c.value) {
            EXPECT_TRUE(value.isNull()) << value.toStdString();
        } else {
            EXPECT_FALSE(value.isNull());
            EXPECT_EQ(value, QString::fromLatin1(c.value));
        }
    }
}
