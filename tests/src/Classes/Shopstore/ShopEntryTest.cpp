// Shop entry by show type, the shop browsing history entry, and what the web shop page does with
// the links of its pages.

#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/PXObject.h"
#include "Classes/Shopstore/ShowShopTypeViewController.h"
#include "Classes/Shopstore/WebShopViewController.h"
#include "MallServer.h"
#include "ShopTestSupport.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXUITestHarness.h"

namespace {

// Builds a history entry in the shape shopHistoryEntry returns, with each value kept in the type
// passed, so a case can say whether an id stays text or becomes a number and whether a rating is a
// string, an integer or a double.
QVariantMap shopEntry(const QVariant &id, const QString &logo, const QString &name, const QVariant &rating)
{
    return {{QStringLiteral("shop_id"), id}, {QStringLiteral("shop_logo"), logo}, {QStringLiteral("shop_name"), name},
            {QStringLiteral("averagePoint"), rating}};
}

} // namespace

// Each test gets a window whose root is a navigation stack with one plain controller, and a
// recording presenter installed in place of the router's own. After a test, a stack of one means
// every pushed screen has left again.
class ShopEntryTest : public MallEngineTest
{
protected:
    void SetUp() override
    {
        MallEngineTest::SetUp();
        presenter = std::make_shared<ShopRecordingPresenter>();
        // The show-type screen is named here so it reaches `show` and is pushed onto the stack.
        // The cases below then expect `shown` to hold only the page it opens.
        presenter->passThrough = {QStringLiteral("ShowShopTypeViewController")};
        // The lambda reads `nav` only when it is called, so it may be set up before `nav` is
        // assigned a few lines later.
        presenter->show = [this](UIViewController *vc) { nav->pushViewController(vc, false); };
        // Keeps the router's previous presenter so TearDown can put it back.
        previous = PXLinkRouter::setPresenter(presenter);
        window = pxui::makeWindow();
        nav = new UINavigationController(new UIViewController());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // The presenter is restored before the window goes, and settling afterwards gives the
        // screens torn down with it time to finish before the engine's own TearDown.
        PXLinkRouter::setPresenter(previous);
        window.reset();
        pxui::settle(1000);
        MallEngineTest::TearDown();
    }

    std::shared_ptr<ShopRecordingPresenter> presenter;
    std::shared_ptr<PXLinkPresenter> previous;
    std::unique_ptr<UIWindow> window;
    // A QPointer, because the navigation controller is owned by the window and goes with it.
    QPointer<UINavigationController> nav;
};

// A shop link without its show type passes through the show-type screen, which opens the shop's
// page and records the shop; an error opens the native page and records nothing.
TEST_F(ShopEntryTest, ShowTypeOpensTheShopPageAndRecordsTheShop)
{
    // The cases map answers to pages. A missing show_type or a "0" as text opens the web page, 2
    // opens the native page, and a failed show-type request falls back to the native page without
    // recording the shop.
    struct Case {
        const char *name, *shop;
        QByteArray answer;   // a fixed show-type answer; empty: the sample shop's own
        const char *opened;
        bool recorded;
    } cases[] = {
        {"web shop", "9002", "", "WebShopViewController 9002", true},
        {"native shop", "9001", "", "ShopstoreViewController 9001", true},
        {"answer without show_type", "9004", R"({"errorCode":0,"errorMsg":""})", "WebShopViewController 9004", true},
        {"show type 0 as text", "9003", R"({"errorCode":0,"errorMsg":"","show_type":"0"})", "WebShopViewController 9003", true},
        {"show type 2", "8801", R"({"errorCode":0,"errorMsg":"","show_type":2})", "ShopstoreViewController 8801", true},
        {"show type error", "9006", "", "ShopstoreViewController 9006", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PXObject::clearShopBrowseHistory();
        server->clearFaults();
        // Without an armed answer the server replies from its sample data for that shop.
        if (!c.answer.isEmpty())
            server->armFault(MallFault::answer(QStringLiteral("get_mixshop_show_type"), c.answer));
        presenter->shown.clear();
        // The link carries no show_type_sp, so the show-type request must be made.
        PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=%1").arg(QLatin1String(c.shop)));
        ASSERT_TRUE(pxui::runUntil([&] { return !presenter->shown.isEmpty(); }, 8000));
        EXPECT_EQ(presenter->shown, QStringList{QString::fromLatin1(c.opened)});
        EXPECT_EQ(nav->viewControllers().size(), 1);   // the show-type screen has gone
        // Every case asks the show-type request with type 2, whatever the shop.
        EXPECT_EQ(server->lastRequest(QStringLiteral("get_mixshop_show_type"))->param(QStringLiteral("type")), QStringLiteral("2"));
        if (c.recorded) {
            // The shop is recorded from a separate answer, so the record is waited for rather than
            // expected at once.
            ASSERT_TRUE(pxui::runUntil([] { return PXObject::shopBrowseHistory().has_value(); }, 8000));
            EXPECT_EQ(PXObject::shopBrowseHistory()->first().toMap().value(QStringLiteral("shop_id")).toString(), QLatin1String(c.shop));
        } else {
            // A failing case gets 300 ms for any late record to arrive before "nothing recorded"
            // is checked.
            pxui::runFor(300);
            EXPECT_FALSE(PXObject::shopBrowseHistory().has_value());
        }
    }
}

// No shop id: nothing is asked, and the screen leaves instead of spinning.
TEST_F(ShopEntryTest, EmptyShopIdClosesTheScreen)
{
    // Pushed straight onto the stack with no shop id set.
    auto *screen = new ShowShopTypeViewController();
    nav->pushViewController(screen, false);
    // The screen must pop itself, leaving only the root.
    ASSERT_TRUE(pxui::runUntil([&] { return nav->viewControllers().size() == 1; }, 3000));
    EXPECT_EQ(server->requestCount(QStringLiteral("get_mixshop_show_type")), 0);
    EXPECT_TRUE(presenter->shown.isEmpty());
}

TEST_F(ShopEntryTest, HistoryEntryOfTheShopInfo)
{
    struct Case {
        const char *name;
        const char *info;   // the shop_main answer
        // Missing or null texts become "", a missing or null rating becomes the integer 5, and an
        // empty or missing id becomes the integer 0. A present id or rating keeps its type: "9001"
        // stays text, 9002 stays a number, and 4.5 stays a double.
        QVariantMap entry;
    } cases[] = {
        {"complete", R"({"shop_info":{"shop_id":"9001","shop_logo":"l.jpg","shop_name":"暖冬","averagePoint":"4.8"}})",
         shopEntry("9001", "l.jpg", "暖冬", "4.8")},
        {"no logo, name or rating", R"({"shop_info":{"shop_id":9002}})", shopEntry(qint64(9002), "", "", qint64(5))},
        {"empty texts, null rating", R"({"shop_info":{"shop_id":"","shop_logo":"","shop_name":null,"averagePoint":null}})",
         shopEntry(qint64(0), "", "", qint64(5))},
        {"numeric rating kept", R"({"shop_info":{"shop_id":"7","averagePoint":4.5}})", shopEntry("7", "", "", 4.5)},
        {"no shop_info", R"({"errorCode":0})", shopEntry(qint64(0), "", "", qint64(5))},
    };
    for (const Case &c : cases) {
        // With no shop_info the lookup yields an empty value, which still produces the default
        // entry rather than failing.
        const QVariantMap entry = ShowShopTypeViewController::shopHistoryEntry(PXJson::parse(c.info)["shop_info"]);
        EXPECT_EQ(entry, c.entry) << c.name;
    }

    // A refused answer records nothing; the same shop twice stays one entry, at the head.
    PXObject::clearShopBrowseHistory();
    // A non-zero errorCode is refused even when shop_info is complete.
    EXPECT_FALSE(ShowShopTypeViewController::recordShopAnswer(PXJson::parse(R"({"errorCode":3001,"shop_info":{"shop_id":"1"}})")));
    // An empty answer is refused too. Neither refused call may create the history.
    EXPECT_FALSE(ShowShopTypeViewController::recordShopAnswer(PXJson()));
    EXPECT_FALSE(PXObject::shopBrowseHistory().has_value());
    // Records shops 1, 2, then 1 again. The expected list [1, 2] shows the newest record at the
    // head and the earlier duplicate removed.
    for (const char *id : {"1", "2", "1"})
        ASSERT_TRUE(ShowShopTypeViewController::recordShopAnswer(
            PXJson::parse(QByteArray(R"({"errorCode":0,"shop_info":{"shop_id":")") + id + R"("}})")));
    QStringList ids;
    // The history is optional, so a missing one reads as empty instead of being dereferenced.
    const QVariantList history = PXObject::shopBrowseHistory().value_or(QVariantList());
    for (const QVariant &e : history)
        ids << e.toMap().value(QStringLiteral("shop_id")).toString();
    EXPECT_EQ(ids, (QStringList{"1", "2"}));
}

// Only a prefix that starts the URL and matches it in full is removed. The scheme and host compare
// case-insensitively, a look-alike host or a prefix found later in the URL is left alone, and
// anything left untouched comes back unchanged.
TEST(WebShopLinkTest, InterceptStripsOnlyAWholeLeadingPrefix)
{
    // The third prefix includes the /h5/ folder, so the same host without that folder does not
    // match.
    const QStringList prefixes{"https://m.vantrel.com/", "https://pre.m.vantrel.com/", "http://test.m.vantrel.com/h5/"};
    struct Case {
        const char *url, *link;
    } cases[] = {
        {"https://m.vantrel.com/product://pid=555", "product://pid=555"},
        {"HTTPS://M.VANTREL.COM/product://pid=555", "product://pid=555"},
        {"https://pre.m.vantrel.com/shop_category_list://", "shop_category_list://"},
        {"http://test.m.vantrel.com/h5/back://", "back://"},
        {"http://test.m.vantrel.com/login://", "http://test.m.vantrel.com/login://"},   // the folder is part of it
        {"https://m.vantrel.com.other.example/login://", "https://m.vantrel.com.other.example/login://"},
        {"https://other.example/https://m.vantrel.com/login://", "https://other.example/https://m.vantrel.com/login://"},
        {"product://pid=1&from=https://m.vantrel.com/", "product://pid=1&from=https://m.vantrel.com/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WebShopViewController::interceptString(QString::fromLatin1(c.url), prefixes), QString::fromLatin1(c.link)) << c.url;
}

TEST_F(ShopEntryTest, LinkDecisionsAndTheirOrigin)
{
    using A = WebShopViewController::LinkAction;
    // The saved shop page prefix is what decideLink measures the page URLs and the folder-resolved
    // links against.
    defaults()->setObject(QStringLiteral("http://127.0.0.1:1/h5/shop.php"), WebShopViewController::kPrefixKey);
    struct Case {
        const char *url;
        A action;
        const char *link;
    } cases[] = {
        {"http://127.0.0.1:1/h5/shop.php?shop_id=9002", A::Load, ""},
        {"https://other.example/any/shop.php#page_id=3", A::Load, ""},
        {"shop_category_list://", A::Categories, "shop_category_list://"},
        {"shop_category_list://", A::Categories, "shop_category_list://"},
        {"shop_category_list://", A::Categories, "shop_category_list://"},
        {"back://", A::Back, "back://"},
        {"https://m.vantrel.com/back://", A::Back, "back://"},
        {"https://m.vantrel.com/product://pid=555", A::Route, "product://pid=555"},
        {"login://", A::Route, "login://"},
        // Links of schemes with "_" come resolved against the shop page's folder.
        {"http://127.0.0.1:1/h5/shop_category_list://", A::Categories, "shop_category_list://"},
        {"http://127.0.0.1:1/h5/shop_category://id=9002&cid=5101", A::Route, "shop_category://id=9002&cid=5101"},
        {"http://127.0.0.1:1/other/shop_category_list://", A::Route, "http://127.0.0.1:1/other/shop_category_list://"},
        {"https://other.example/page.html", A::Route, "https://other.example/page.html"},
    };
    for (const Case &c : cases) {
        QString link;
        EXPECT_EQ(WebShopViewController::decideLink(QString::fromLatin1(c.url), &link), c.action) << c.url;
        // Load rows leave the link unchecked, since loading in place needs no link.
        if (c.action != A::Load) {
            EXPECT_EQ(link, QString::fromLatin1(c.link)) << c.url;
        }
    }

    // A link of a mall page acts; the same link of another host's page waits for the shopper.
    NSURLRequest mall = NSURLRequest::requestWithURLString(QStringLiteral("login://"));
    mall.setMainDocumentURL(QUrl(server->baseUrl() + QStringLiteral("/h5/shop.php?shop_id=9002")));
    NSURLRequest foreign = NSURLRequest::requestWithURLString(QStringLiteral("login://"));
    // Same port as the mall but a different host name, so its origin is a different host from the
    // mall's.
    foreign.setMainDocumentURL(QUrl(QStringLiteral("http://localhost:%1/h5/shop.php?shop_id=9002").arg(server->port())));
    EXPECT_TRUE(PXLinkRouter::isTrustedOrigin(WebShopViewController::linkOrigin(mall, QUrl())));
    EXPECT_FALSE(PXLinkRouter::isTrustedOrigin(WebShopViewController::linkOrigin(foreign, QUrl())));
    presenter->shown.clear();
    PXUIUtils::actionForLinkURL(QStringLiteral("login://"), WebShopViewController::linkOrigin(foreign, QUrl()));
    PXUIUtils::actionForLinkURL(QStringLiteral("login://"), WebShopViewController::linkOrigin(mall, QUrl()));
    // `acting` holds only the foreign-origin call and `shown` only the mall-origin screen. The
    // same link is therefore routed by its origin on each call, not by the link itself.
    EXPECT_EQ(presenter->acting, QStringList{QStringLiteral("login://")});
    EXPECT_EQ(presenter->shown, QStringList{QStringLiteral("login")});
}
