// Request building of the CMS service, the prefetch cache and the product list page, against
// the local mall server where the real HTTP path matters.

#include "Classes/Home/CmsListViewController.h"
#include "Classes/Home/LoadCache.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Search/TilesearchViewCell.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXStrikeLabel/PXStrikeLabel.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QObject>
#include <QUrlQuery>

namespace {

class Receiver : public QObject
{
public:
    QList<PXModelPtr> models;
    void take(const PXModelPtr &m) { models.append(m); }
};

MallFault serverError()
{
    MallFault f = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("list_cms_info"));
    f.errorCode = 3001;
    f.errorMsg = QStringLiteral("系统繁忙");
    return f;
}

int occurrences(const QString &text, const QString &part)
{
    return int(text.count(part));
}

} // namespace

// ---- request building (no network) ----

class CmsRequestTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        service = std::make_shared<PXCmsService>(&receiver, &Receiver::take);
    }
    void usePrefix(const QString &prefix) { defaults()->setObject(prefix, QStringLiteral("API_PREFIX")); }
    Receiver receiver;
    PXCmsServicePtr service;
};

TEST_F(CmsRequestTest, ParametersImageSizeAndPageId)
{
    service->setNeedCache(true);
    const QString info = service->urlForListCmsInfo(QStringLiteral("5"));
    EXPECT_FALSE(service->needCache());   // CMS pages are never served from the answer cache
    EXPECT_TRUE(info.startsWith(kPrefix + QStringLiteral("?action=list_cms_info&user_client=ipad")));
    EXPECT_TRUE(info.contains(QStringLiteral("&pageid=5&")));
    EXPECT_TRUE(info.endsWith(QStringLiteral("&img_size=e")));   // a tablet at scale 2
    EXPECT_EQ(service->pageId(), QStringLiteral("5"));

    // Outside text is encoded, not spliced into the query.
    EXPECT_TRUE(service->urlForListCmsInfo(QStringLiteral("a&b=c")).contains(QStringLiteral("&pageid=a%26b%3Dc&")));

    const QString home = service->urlForListCmsInfoWithoutImgSizeParm(QStringLiteral("0"));
    EXPECT_TRUE(home.contains(QStringLiteral("&pageid=0&get_screen=1&")));
    EXPECT_FALSE(home.contains(QStringLiteral("img_size")));
    const QString other = service->urlForListCmsInfoWithoutImgSizeParm(QStringLiteral("9"));
    EXPECT_TRUE(other.contains(QStringLiteral("&pageid=9&")));
    EXPECT_FALSE(other.contains(QStringLiteral("get_screen")));

    const QString older = service->urlForListCms(QStringLiteral("4"), QString());
    EXPECT_TRUE(older.contains(QStringLiteral("action=list_cms&")));
    EXPECT_FALSE(older.contains(QStringLiteral("page_no")));
    EXPECT_TRUE(service->urlForListCms(QStringLiteral("4"), QStringLiteral("2")).contains(QStringLiteral("&pageid=4&page_no=2&")));

    // Paged requests do not record the page id.
    service->urlForListCmsInfoPad(QStringLiteral("77"), QStringLiteral("1"), QStringLiteral("10"));
    EXPECT_EQ(service->pageId(), QStringLiteral("4"));

    const QString pad = service->urlForListCmsInfoPad(QStringLiteral("77"), QStringLiteral("2"), QStringLiteral("10"));
    EXPECT_TRUE(pad.contains(QStringLiteral("&pageid=77&page_no=2&page_size=10&")));
    EXPECT_EQ(occurrences(pad, QStringLiteral("img_size=")), 1);

    const QString btn = service->urlForListCmsInfoWithBtnstr(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("sort=price"));
    EXPECT_TRUE(btn.contains(QStringLiteral("&pageid=3&page_no=1&sort=price&")));

    QVariantMap filter{{QStringLiteral("brand"), QStringLiteral("7")}};
    EXPECT_EQ(occurrences(service->urlForListCmsInfo(QStringLiteral("3"), QStringLiteral("1"), filter),
                          QStringLiteral("img_size=")), 1);
    filter.insert(QStringLiteral("img_size"), QStringLiteral("b"));
    const QString filtered = service->urlForListCmsInfo(QStringLiteral("3"), QStringLiteral("1"), filter);
    EXPECT_EQ(occurrences(filtered, QStringLiteral("img_size=")), 1);
    EXPECT_TRUE(filtered.contains(QStringLiteral("&img_size=b&")));
    EXPECT_TRUE(filtered.contains(QStringLiteral("&brand=7")));
}

TEST_F(CmsRequestTest, PortRewrites)
{
    const struct {
        const char *prefix;
        const char *paged;   // listCmsInfo(page id, page no)
        const char *pad;     // listCmsInfoPad
    } cases[] = {
        {"http://m.example.test:82/index.php", "http://m.example.test:8585/index.php", "http://m.example.test:8285/index.php"},
        // Only the port 82 itself moves: 8200 is another port.
        {"http://m.example.test:8200/index.php", "http://m.example.test:8200/index.php",
         "http://m.example.test:8200/index.php"},
        {"http://m.example.test:9000/index.php", "http://m.example.test:9000/index.php", "http://m.example.test:9000/index.php"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        usePrefix(QString::fromLatin1(c.prefix));
        EXPECT_TRUE(service->urlForListCmsInfo(QStringLiteral("1"), QStringLiteral("2")).startsWith(QString::fromLatin1(c.paged) + '?'));
        EXPECT_TRUE(service->urlForListCmsInfoPad(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10"))
                        .startsWith(QString::fromLatin1(c.pad) + '?'));
        EXPECT_TRUE(service->urlForListCmsInfoWithScreen().startsWith(QString::fromLatin1(c.paged) + '?'));
        // The plain page request keeps the API port.
        EXPECT_TRUE(service->urlForListCmsInfo(QStringLiteral("1")).startsWith(QString::fromLatin1(c.prefix) + '?'));
    }
}

// ---- against the local mall server ----

class CmsServerTest : public MallEngineTest
{
protected:
    CmsServerTest() : MallEngineTest(MallClock::Fixed) {}
    void SetUp() override
    {
        MallEngineTest::SetUp();
        LoadCache::sharedCache()->shutUpAllCMSCacheServices();
        LoadCache::sharedCache()->clearCMSDataChache();
    }
    void TearDown() override
    {
        LoadCache::sharedCache()->shutUpAllCMSCacheServices();
        LoadCache::sharedCache()->clearCMSDataChache();
        MallEngineTest::TearDown();
    }
    QUrlQuery lastQuery()
    {
        const auto r = server->lastRequest(QStringLiteral("list_cms_info"));
        return r ? QUrlQuery(r->query) : QUrlQuery();
    }
};

TEST_F(CmsServerTest, HomePageArrivesTypedAndRaw)
{
    Receiver receiver;
    auto service = std::make_shared<PXCmsService>(&receiver, &Receiver::take);
    service->listCmsInfo(QStringLiteral("0"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !receiver.models.isEmpty(); }, 8000));
    auto info = std::dynamic_pointer_cast<PXCmsInfo>(receiver.models.first());
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->hasError());
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("img_size")), QStringLiteral("e"));
    // The native floors have no typed model; the product list has one.
    ASSERT_EQ(info->compos<ProductListCompo>().size(), 1);
    EXPECT_GT(info->compos<ProductListCompo>().first()->values().size(), 0);
    EXPECT_FALSE(info->dictOriginalData().contains(std::string_view("originalURL")));
    // Every native floor id of the home page is in the raw answer.
    QSet<int> ids;
    for (const PXCmsComponent &c : PXCmsPageData(info->dictOriginalData()).components())
        ids.insert(c.componentIdValue());
    for (int id : {98, 155, 156, 157, 158, 159, 160, 161, 169, 189})
        EXPECT_TRUE(ids.contains(id)) << id;
    // Every sample floor names its page colour: an empty colour part would paint the page clear.
    for (const PXCmsComponent &c : PXCmsPageData(info->dictOriginalData()).components()) {
        const QString colour = c.dict()["page_name"].stringValue().section(QLatin1Char('|'), 1, 1);
        EXPECT_TRUE(colour.startsWith(QLatin1Char('#')) && colour.size() == 7)
            << c.dict()["page_name"].stringValue().toStdString();
    }

    // An unknown page is an error model of the page class.
    service->listCmsInfo(QStringLiteral("424242"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() == 2; }, 8000));
    EXPECT_TRUE(receiver.models.at(1)->hasError());
    EXPECT_EQ(receiver.models.at(1)->errorCode(), 2001);
    EXPECT_TRUE(std::dynamic_pointer_cast<PXCmsInfo>(receiver.models.at(1)));
    service->releaseService();
}

TEST_F(CmsServerTest, PrefetchCacheLoadsOncePerPage)
{
    LoadCache *cache = LoadCache::sharedCache();
    EXPECT_EQ(cache->loadCMSDataFromCacheForID(QStringLiteral("2001")), nullptr);   // nothing stored at all
    server->clearRequests();

    // Two asks before the answer: one request.
    cache->cacheCMSDataByPageID(QStringLiteral("2001"));
    cache->cacheCMSDataByPageID(QStringLiteral("2001"));
    EXPECT_TRUE(cache->isLoading(QStringLiteral("2001")));
    ASSERT_TRUE(pxRunLoopUntil([&] { return cache->loadCMSDataFromCacheForID(QStringLiteral("2001")) != nullptr; }, 8000));
    EXPECT_FALSE(cache->isLoading(QStringLiteral("2001")));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), 1);
    // Stored: no further request.
    cache->cacheCMSDataByPageID(QStringLiteral("2001"));
    pxRunLoopFor(50);
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), 1);
    EXPECT_EQ(cache->loadCMSDataFromCacheForID(QString()), nullptr);

    // An error answer is not stored and the page can be asked again.
    server->armFault(serverError());
    cache->cacheCMSDataByPageID(QStringLiteral("2002"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !cache->isLoading(QStringLiteral("2002")); }, 8000));
    EXPECT_EQ(cache->loadCMSDataFromCacheForID(QStringLiteral("2002")), nullptr);
    cache->cacheCMSDataByPageID(QStringLiteral("2002"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return cache->loadCMSDataFromCacheForID(QStringLiteral("2002")) != nullptr; }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), 3);

    // A page id with "&" or "=" in it reads back from its request URL: its mark goes with the
    // (error) answer, so it can be asked again.
    cache->cacheCMSDataByPageID(QStringLiteral("a&b=c"));
    EXPECT_TRUE(cache->isLoading(QStringLiteral("a&b=c")));
    EXPECT_TRUE(pxRunLoopUntil([&] { return !cache->isLoading(QStringLiteral("a&b=c")); }, 8000));

    // Cancelling forgets the loading marks, and no answer arrives afterwards.
    server->armFault(MallFault::delay(300, QStringLiteral("list_cms_info")));
    cache->cacheCMSDataByPageID(QStringLiteral("-1000"));
    cache->shutUpAllCMSCacheServices();
    EXPECT_FALSE(cache->isLoading(QStringLiteral("-1000")));
    pxRunLoopFor(600);
    EXPECT_EQ(cache->loadCMSDataFromCacheForID(QStringLiteral("-1000")), nullptr);

    // A page stored by a caller replaces an earlier answer.
    auto own = std::make_shared<PXCmsInfo>();
    cache->saveCMSDataToCache(own, QStringLiteral("2001"));
    EXPECT_EQ(cache->loadCMSDataFromCacheForID(QStringLiteral("2001")), own);
    cache->saveCMSDataToCache(own, QString());
    cache->clearCMSDataChache();
    EXPECT_EQ(cache->loadCMSDataFromCacheForID(QStringLiteral("2001")), nullptr);
}

TEST(LoadCacheQuery, ValueForKey)
{
    const struct {
        const char *key, *url;
        const char *value;   // nullptr: none
    } cases[] = {
        {"pageid", "http://h/index.php?action=a&pageid=12&x=1", "12"},
        {"pageid", "http://h/index.php?action=a&pageid=&x=1", ""},
        {"pageid", "http://h/index.php?action=a&pageid=a%26b&x=1", "a&b"},
        {"pageid", "http://h/index.php?action=a&mypageid=3", nullptr},
        {"pageid", "http://h/index.php", nullptr},
        {"", "http://h/index.php?pageid=1", nullptr},
        {"pageid", "", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const QString v = LoadCache::valueForKey(QString::fromLatin1(c.key), QString::fromLatin1(c.url));
        if (c.value)
            EXPECT_EQ(v, QString::fromLatin1(c.value));
        else
            EXPECT_TRUE(v.isEmpty());
    }
}

// The product list page loads page after page from the local mall server.
TEST_F(CmsServerTest, ProductListPagesThroughTheList)
{
    auto *screen = new CmsListViewController();
    screen->setPage_id(QStringLiteral("3001"));
    screen->view();   // loads page 1
    ASSERT_TRUE(pxRunLoopUntil([&] { return screen->arrayProductList().size() == 10; }, 8000));
    QUrlQuery q = lastQuery();
    EXPECT_EQ(q.queryItemValue(QStringLiteral("page_no")), QStringLiteral("1"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("page_size")), QStringLiteral("10"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("pageid")), QStringLiteral("3001"));
    EXPECT_TRUE(screen->tableviewlist()->loadMoreEnabled());
    ASSERT_TRUE(screen->titleLabel());
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("冬季好物精选"));
    EXPECT_EQ(screen->numberOfTilesInTilesView(screen->tableviewlist()), 10);
    EXPECT_FALSE(UIImage::imageNamed(QStringLiteral("toptitle.jpg")).isNull());

    for (int page = 2; page <= 3; ++page) {
        screen->tilesViewDidTrigger(PXListTriggerLoadMore);
        ASSERT_TRUE(pxRunLoopUntil([&] { return screen->arrayProductList().size() == page * 10; }, 8000)) << page;
        EXPECT_EQ(screen->currentPage(), QString::number(page));
        EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("page_no")), QString::number(page));
    }
    EXPECT_FALSE(screen->tableviewlist()->loadMoreEnabled());
    // A refresh trigger asks for nothing.
    const int before = server->requestCount(QStringLiteral("list_cms_info"));
    screen->tilesViewDidTrigger(PXListTriggerRefresh);
    pxRunLoopFor(50);
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), before);

    // Tiles show their product.
    auto *tile = dynamic_cast<TilesearchViewCell *>(screen->tilesViewViewForIndex(screen->tableviewlist(), 12));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->labelname()->text(), screen->arrayProductList().at(12)->product_name());
    EXPECT_EQ(tile->labelprice()->text(), " ¥ " + screen->arrayProductList().at(12)->sale_price() + " ");
    delete tile;
    EXPECT_EQ(screen->tilesViewViewForIndex(screen->tableviewlist(), 30), nullptr);
    delete screen;
}

TEST_F(CmsServerTest, ProductListAsksAFailedPageAgain)
{
    server->armFault(serverError());
    auto *screen = new CmsListViewController();
    screen->setPage_id(QStringLiteral("3001"));
    screen->view();
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) == 1; }, 8000));
    pxRunLoopFor(200);
    EXPECT_TRUE(screen->arrayProductList().isEmpty());
    EXPECT_EQ(screen->currentPage(), QStringLiteral("1"));
    EXPECT_TRUE(screen->tableviewlist()->loadMoreEnabled());
    EXPECT_FALSE(screen->tableviewlist()->isLoading());

    // The next trigger asks for page 1 again: the list starts with its first page.
    screen->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxRunLoopUntil([&] { return screen->arrayProductList().size() == 10; }, 8000));
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("page_no")), QStringLiteral("1"));
    EXPECT_EQ(screen->currentPage(), QStringLiteral("1"));
    EXPECT_EQ(screen->arrayProductList().first()->product_id(), QStringLiteral("1001"));

    // A later page the grid asked for fails: the list stays, its page number goes back to the
    // last page shown and the grid takes the next trigger, which asks the failed page again
    // (the shopper's scroll: CmsListRouteTest).
    server->armFault(serverError());
    PXTilesView *grid = screen->tableviewlist();
    grid->trigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) == 3; }, 8000));
    pxRunLoopFor(200);
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("page_no")), QStringLiteral("2"));
    EXPECT_EQ(screen->arrayProductList().size(), 10);
    EXPECT_EQ(screen->currentPage(), QStringLiteral("1"));
    EXPECT_FALSE(grid->isLoading());
    grid->trigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxRunLoopUntil([&] { return screen->arrayProductList().size() == 20; }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), 4);
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("page_no")), QStringLiteral("2"));
    EXPECT_EQ(screen->currentPage(), QStringLiteral("2"));
    delete screen;
}

// Answers handed to the screen directly: which components it shows.
TEST_F(CmsServerTest, ProductListShowsOnlyComponent22)
{
    auto *screen = new CmsListViewController();
    screen->setPage_id(QStringLiteral("3001"));
    screen->view();
    ASSERT_TRUE(pxRunLoopUntil([&] { return screen->arrayProductList().size() == 10; }, 8000));
    // Still on page 1: the answer replaces the list.
    const PXJson answer = PXJson::parse(R"({"ret":[
        {"component_id":"22","page_name":"一","page_count":"5","content":{"value":[{"product_id":"1"},{"product_id":"2"}]}},
        {"component_id":"12","page_name":"不显示","page_count":"9","content":{"value":[{"product_id":"3"}]}},
        {"component_id":"22","page_name":"二|#ff0000","page_count":"1","content":{"value":[{"product_id":"4"}]}}],
        "originalURL":"http://h/?pageid=1"})");
    screen->overListCMSInfo(PXCmsService::assembledCmsInfo(answer));
    QStringList ids;
    for (const auto &p : screen->arrayProductList())
        ids << p->product_id();
    EXPECT_EQ(ids, QStringList({"1", "2", "4"}));
    // The second list's count and title hold; the title is shown whole, colour part included.
    EXPECT_FALSE(screen->tableviewlist()->loadMoreEnabled());
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("二|#ff0000"));
    // After a list that had more pages, an answer without one switches load-more off.
    screen->overListCMSInfo(PXCmsService::assembledCmsInfo(PXJson::parse(
        R"({"ret":[{"component_id":"22","page_count":"5","content":{"value":[{"product_id":"5"}]}}],"originalURL":"http://h/?pageid=1"})")));
    ASSERT_TRUE(screen->tableviewlist()->loadMoreEnabled());
    screen->overListCMSInfo(PXCmsService::assembledCmsInfo(PXJson::parse(
        R"({"ret":[{"component_id":"12","page_count":"9","content":{"value":[{"product_id":"6"}]}}],"originalURL":"http://h/?pageid=1"})")));
    EXPECT_FALSE(screen->tableviewlist()->loadMoreEnabled());
    delete screen;

    // An answer without a product list (a page of product list 12 only) adds nothing, switches
    // load-more off and shows no title.
    auto *other = new CmsListViewController();
    other->setPage_id(QStringLiteral("424242"));
    server->clearRequests();
    other->view();
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) == 1; }, 8000));
    pxRunLoopFor(100);
    other->overListCMSInfo(PXCmsService::assembledCmsInfo(
        PXJson::parse(R"({"ret":[{"component_id":"12","page_count":"4","page_name":"","content":{"value":[{"product_id":"3"}]}}],
        "originalURL":"http://h/?pageid=1"})")));
    EXPECT_TRUE(other->arrayProductList().isEmpty());
    EXPECT_FALSE(other->tableviewlist()->loadMoreEnabled());
    EXPECT_EQ(other->titleLabel(), nullptr);
    delete other;
}
