// The slide-show container, the promotion slide view, the book page and the fashion, mixed
// channel and guan services, against the local mall server.

#include "Classes/Home/BookViewController.h"
#include "Classes/Home/LoadCache.h"
#include "Classes/Home/PXFashionSevice.h"
#include "Classes/Home/PXGuanService.h"
#include "Classes/Home/PXMixService.h"
#include "Classes/Home/PromoSlideView.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXSlideShowView/PXSlideShowView.h"
#include "PXDevLib/PXUILib/PXWebView/PXWebView.h"
#include "PXEngine/Utilities/Utilities.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"

#include <QUrlQuery>

namespace {

// The parameter names of a request URL after "action=", in order, up to the envelope's own.
QStringList promoParamOrder(const QString &url)
{
    QStringList names;
    // Only the query part is parsed, and every key is kept in the order it was written, duplicates
    // included. That covers "action", the envelope names and "permanent_id", which the caller
    // strips itself.
    const QUrlQuery query(QUrl(url).query());
    for (const auto &[key, value] : query.queryItems()) {
        Q_UNUSED(value);
        names << key;
    }
    return names;
}

// Gives each test a fresh MallServer and points the app's requests at its prefix. Reachability is
// forced to Wi-Fi and the CMS cache is emptied, so the result does not depend on the host's
// network or on pages cached by an earlier test.
class PromoServerTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        server = std::make_unique<MallServer>();
        // If the server cannot start, the failure message carries the server's own error text.
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
        pxUseLocalMall(server->apiPrefix());
        PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
        LoadCache::sharedCache()->clearCMSDataChache();
    }
    void TearDown() override
    {
        // Teardown runs in reverse: the cache services are shut before the cache is cleared, the
        // forced status is dropped and the server stopped.
        LoadCache::sharedCache()->shutUpAllCMSCacheServices();
        LoadCache::sharedCache()->clearCMSDataChache();
        PXReachability::shared()->clearForcedStatus();
        server->stop();
        server.reset();
        PXTestCase::TearDown();
    }
    std::unique_ptr<MallServer> server;
};

// Collects every model the services deliver, in arrival order; the services are handed this object
// and its member function as their callback.
class PromoReceiver : public QObject
{
public:
    QList<PXModelPtr> answers;
    void got(const PXModelPtr &m) { answers << m; }
};

// Records each link and page dictionary passed on by a promotion view, so the test can check which
// taps reach the delegate.
class PromoDelegate : public PromoSlideViewDelegate
{
public:
    QStringList links;
    QList<PXJson> dics;
    void promoSlideViewDidSelectLinkURL(const QString &linkURL, const PXJson &cmsDic) override
    {
        links << linkURL;
        dics << cmsDic;
    }
};

} // namespace

// The first content shows at once; a later one slides in from the right while the first dims
// and goes; clearing waits again.
TEST(SlideShowView, ShowsReplacesAndClears)
{
    // The speed factor is set through a static call, so it is put back to 1 at the end of the test
    // for later tests.
    UIView::setAnimationSpeedFactor(0);
    PXSlideShowView slide(QRectF(0, 0, 600, 400));
    EXPECT_EQ(slide.waitLabel()->text(), QStringLiteral("载入中,请稍候..."));
    // The label and spinner are both centred on y = 200 (190 + 20/2 and 187.5 + 25/2). The spinner
    // ends at x = 242 (217 + 25), two points left of the label.
    EXPECT_EQ(slide.waitLabel()->frame(), QRectF(244, 190, 132, 20));
    EXPECT_EQ(slide.spinner()->frame(), QRectF(217, 187.5, 25, 25));
    // With no content the container keeps waiting, so the spinner stays fully visible.
    slide.showSlideView(nullptr, 5);
    EXPECT_EQ(slide.spinner()->alpha(), 1);
    // Types 2 and 3 offset by the height (400) upward and downward, 4 and 5 by the width (600)
    // right and left; type 1 and the unknown type 0 give no offset.
    const QList<std::pair<qint32, QPointF>> offsets{{1, {0, 0}}, {2, {0, -400}}, {3, {0, 400}}, {4, {600, 0}},
                                                    {5, {-600, 0}}, {0, {0, 0}}};
    for (const auto &[type, offset] : offsets)
        EXPECT_EQ(slide.scrollContentOffsetForSlideType(type), offset) << type;

    // Type 1 puts the content straight into a wrapper tagged as shown, with no incoming stage.
    auto *first = new UIView(QRectF(0, 0, 100, 100));
    slide.showSlideView(first, 1);
    UIView *shown = first->superview();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->tag(), PXSlideShowView::kShownTag);
    // The settle gives the spinner time to fade to 0 once content is up.
    pxui::settle(200);
    EXPECT_EQ(slide.spinner()->alpha(), 0);
    auto *second = new UIView(QRectF(0, 0, 100, 100));
    // Type 5 first wraps the content in a scroll view tagged as incoming; the wrapper is retagged
    // as shown and its offset runs to (0, 0) when the slide ends.
    slide.showSlideView(second, 5);
    auto *incoming = qobject_cast<UIScrollView *>(second->superview());
    ASSERT_TRUE(incoming);
    EXPECT_EQ(incoming->tag(), PXSlideShowView::kIncomingTag);
    ASSERT_TRUE(pxui::runUntil([&] { return incoming->tag() == PXSlideShowView::kShownTag; }, 2000));
    EXPECT_TRUE(pxui::runUntil([&] { return incoming->contentOffset() == QPointF(0, 0); }, 2000));
    pxui::settle(200);
    EXPECT_EQ(slide.showView(), second);
    // Once the transition ends only one wrapper is left, so the first content's wrapper has been
    // removed.
    int wrappers = 0;
    for (UIView *v : slide.subviews())
        wrappers += v->tag() == PXSlideShowView::kShownTag || v->tag() == PXSlideShowView::kIncomingTag;
    EXPECT_EQ(wrappers, 1);
    // The clear is called straight after a new show starts, so it must remove an incoming wrapper
    // as well as the shown one.
    slide.showSlideView(new UIView(QRectF(0, 0, 10, 10)), 3);
    slide.clearContent();
    for (UIView *v : slide.subviews())
        EXPECT_TRUE(v->tag() != PXSlideShowView::kShownTag && v->tag() != PXSlideShowView::kIncomingTag);
    // After the settle the wait state is back: spinner and label are fully visible again.
    pxui::settle(200);
    EXPECT_EQ(slide.spinner()->alpha(), 1);
    EXPECT_EQ(slide.waitLabel()->alpha(), 1);
    UIView::setAnimationSpeedFactor(1);
}

// Parameters in the order each service writes them, encoded by the shared builder, and answers
// from the local mall.
TEST_F(PromoServerTest, ServicesSendTheirParameters)
{
    // Answers land in the receiver, which outlives all three services in this scope.
    PromoReceiver receiver;
    // Services live in shared pointers, as their answers find them through one.
    auto fashionService = std::make_shared<PXFashionSevice>(&receiver, &PromoReceiver::got);
    auto mixService = std::make_shared<PXMixService>(&receiver, &PromoReceiver::got);
    auto guanService = std::make_shared<PXGuanService>(&receiver, &PromoReceiver::got);
    PXFashionSevice &fashion = *fashionService;
    PXMixService &mix = *mixService;
    PXGuanService &guan = *guanService;
    // The image size is read here rather than written out, because the first case's img_size must
    // match what the service chose.
    const QString size = Utilities::chooseImageSize();
    struct Case {
        QString url;
        QString action;
        QStringList order;
    };
    // The shared builder adds these names after each service's own parameters; they and
    // "permanent_id" are filtered out before the order is compared.
    const QStringList envelope{"user_client", "client_version", "udid", "time_code", "timestamp", "union_id"};
    // Each case lists the service's own parameter names in exact order, so an extra, missing or
    // swapped name fails.
    const QList<Case> cases{
        {fashion.urlForFashionData(QStringLiteral("2801"), 3), "list_cms", {"pageid", "img_size"}},
        {fashion.urlForFashionData(QStringLiteral("&pageid=2807")), "list_cms", {"pageid", "img_size"}},
        {mix.urlForMixData(QStringLiteral("home"), QStringLiteral("7"), QString(), QStringLiteral("price 1"), 2, 20),
         "channel", {"page_no", "channel_id", "page_code", "sort", "img_size"}},
        {guan.urlForProductList(QStringLiteral("12"), QString(), 0, 10), "ad_guan", {"guan_id", "page", "pagesize", "img_size"}},
        {guan.urlForGuessYouLike(QStringLiteral("ad_guan"), QStringLiteral("2807"), QStringLiteral("5&6"), 0, QString()),
         "ad_guan", {"cids", "page_id", "page_no", "page_size", "img_size"}},
    };
    // "action" must come first in every URL; it is then dropped, and only the names outside the
    // envelope are compared.
    for (const Case &c : cases) {
        QStringList order = promoParamOrder(c.url);
        EXPECT_EQ(order.first(), QStringLiteral("action")) << c.url.toStdString();
        order.removeFirst();
        QStringList own;
        for (const QString &name : order)
            if (!envelope.contains(name) && name != QLatin1String("permanent_id"))
                own << name;
        EXPECT_EQ(own, c.order) << c.url.toStdString();
    }
    // An empty page id makes the fashion service return an empty URL. For guess-you-like, an empty
    // page id or empty cids does the same.
    EXPECT_TRUE(fashion.urlForFashionData(QString()).isEmpty());
    EXPECT_TRUE(guan.urlForGuessYouLike(QStringLiteral("ad_guan"), QString(), QStringLiteral("5"), 1, QString()).isEmpty());
    EXPECT_TRUE(guan.urlForGuessYouLike(QStringLiteral("ad_guan"), QStringLiteral("1"), QString(), 1, QString()).isEmpty());
    // Values go through the parameter builder: a space and an ampersand stay inside their value.
    EXPECT_TRUE(cases[2].url.contains(QStringLiteral("&sort=price%201"))) << cases[2].url.toStdString();
    // "5&6" becomes 5%266, so the ampersand does not start a new parameter. This case passes page
    // 0 and no size, yet sends page_no=1, page_size=5 and img_size=b.
    EXPECT_TRUE(cases[4].url.contains(QStringLiteral("&cids=5%266&page_id=2807&page_no=1&page_size=5&img_size=b")))
        << cases[4].url.toStdString();
    EXPECT_TRUE(cases[0].url.contains(QStringLiteral("&pageid=2801&img_size=") + size));

    // Four real fetches: the mix call's third argument reaches the server as tab_index, the
    // guess-you-like call's last argument as page_size.
    fashion.getFashionData(QStringLiteral("2807"), 1);
    mix.getMixData(QStringLiteral("home"), QStringLiteral("7"), QStringLiteral("1"), QString(), 1, 20);
    guan.getProductListWithGuanID(QStringLiteral("12"), QStringLiteral("3"), 1, 10);
    guan.getGuessYouLikeWithAction(QStringLiteral("ad_guan"), QStringLiteral("2807"), QStringLiteral("5"), 2, QStringLiteral("8"));
    // Used only for the failure message: each answer's class name and the first '&' section of its
    // original URL.
    const auto seen = [&] {
        QStringList out;
        for (const PXModelPtr &m : receiver.answers)
            out << m->className() + QLatin1Char(' ') + m->originalURL().section(QLatin1Char('&'), 0, 0);
        return out.join(QStringLiteral(", ")).toStdString();
    };
    // Answers may arrive in any order, so the class names are sorted before they are compared.
    ASSERT_TRUE(pxui::runUntil([&] { return receiver.answers.size() == 4; }, 8000)) << seen();
    for (const PXModelPtr &m : receiver.answers)
        EXPECT_FALSE(m->hasError()) << m->errorMsg().toStdString();
    QStringList classes;
    for (const PXModelPtr &m : receiver.answers)
        classes << m->className();
    classes.sort();
    // The fashion and mix answers come as their own model classes; both guan answers come as plain
    // PXModel.
    EXPECT_EQ(classes, (QStringList{"PXFashionInfo", "PXMixInfo", "PXModel", "PXModel"}));
    EXPECT_EQ(server->lastRequest(QStringLiteral("channel"))->param(QStringLiteral("tab_index")), QStringLiteral("1"));
    EXPECT_EQ(server->lastRequest(QStringLiteral("ad_guan"))->param(QStringLiteral("page_size")), QStringLiteral("8"));
}

// The book page shows the HTML of page 13031.
TEST_F(PromoServerTest, BookPageShowsItsHtml)
{
    // Loading the view starts the page fetch, so the test waits for the server to see a
    // list_cms_info request.
    BookViewController book;
    book.loadViewIfNeeded();
    ASSERT_TRUE(book.webView());
    // The web view takes the whole 1024 by 698 area.
    EXPECT_EQ(book.webView()->frame(), QRectF(0, 0, 1024, 698));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) > 0; }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("pageid")), QStringLiteral("13031"));
    QString text;
    // The script runs asynchronously and its callback sets text. The 100 ms run lets that callback
    // arrive, and the probe repeats until the expected heading shows or 10 seconds pass.
    ASSERT_TRUE(pxui::runUntil([&] {
        book.webView()->webView()->evaluateJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                                     [&](const QString &t) { text = t; });
        pxui::runFor(100);
        return text.contains(QStringLiteral("读书频道"));
    }, 10000)) << text.toStdString();
}

// The promotion view: server time asked at creation and kept running; a page answer slides in
// with that time, its linked pages are prefetched, a tapped link hands over the stored page;
// a page that fails empties the container; a time error only clears the mark.
TEST_F(PromoServerTest, PromoSlideViewShowsPagesWithServerTime)
{
    PromoSlideView promo(QRectF(0, 0, 950, 600));
    // The time request starts at construction, so loading is already true before any event runs.
    EXPECT_TRUE(promo.isLoadingTimeStamp());
    ASSERT_TRUE(pxui::runUntil([&] { return !promo.isLoadingTimeStamp(); }, 8000));
    const qint64 time = promo.serverTimestamp();
    // The fetched time may differ from the server's clock by up to 5 units.
    EXPECT_NEAR(double(time), double(server->now()), 5);
    // One timer fire adds exactly 1 to the kept time.
    promo.pxTimerDidFired(promo.timer());
    EXPECT_EQ(promo.serverTimestamp(), time + 1);

    PromoDelegate delegate;
    promo.setDelegate(&delegate);
    // An empty page id sends no page request at all.
    promo.showSlideViewWithCMSDic(PXJson(), QString());
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), 0);
    promo.showSlideViewWithCMSDic(PXJson(), QStringLiteral("2807"));
    // The page counts as shown only once the container's shown view is a CMSBaseView.
    ASSERT_TRUE(pxui::runUntil([&] { return qobject_cast<CMSBaseView *>(promo.slideView()->showView()) != nullptr; }, 8000));
    auto *page = qobject_cast<CMSBaseView *>(promo.slideView()->showView());
    // The page's time is at least time + 1, since the timer may have ticked again meanwhile.
    EXPECT_GE(page->serverTimestamp(), double(time + 1));
    EXPECT_EQ(page->frame(), QRectF(0, 0, 950, 600));
    EXPECT_TRUE(LoadCache::sharedCache()->loadCMSDataFromCacheForID(QStringLiteral("2807")));
    // Page 2802 (a banner item's page) is fetched in the background.
    ASSERT_TRUE(pxui::runUntil([&] { return LoadCache::sharedCache()->loadCMSDataFromCacheForID(QStringLiteral("2802")) != nullptr; }, 8000));
    // A cms link is handed to the delegate with the stored page dictionary, whose "ret" is
    // present. The product link that follows is not passed on, so the count stays at 1.
    page->callTargetTrigger({{QStringLiteral("link_url"), QStringLiteral("cms://page_id=2802")}});
    ASSERT_EQ(delegate.links, QStringList{QStringLiteral("cms://page_id=2802")});
    EXPECT_FALSE(delegate.dics.first()["ret"].isAbsent());
    page->callTargetTrigger({{QStringLiteral("link_url"), QStringLiteral("product://pid=1001")}});
    EXPECT_EQ(delegate.links.size(), 1);

    // A page the mall does not have: the container waits again.
    promo.showSlideViewWithCMSDic(PXJson(), QStringLiteral("999999"));
    ASSERT_TRUE(pxui::runUntil([&] { return promo.slideView()->showView() == nullptr; }, 8000));

    // A time error leaves the time as it was and allows the next request.
    MallFault timeError = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("get_time"));
    timeError.errorCode = 1003;
    timeError.errorMsg = QStringLiteral("服务器忙");
    server->armFault(timeError);
    // The timer is stopped first, so the kept time cannot tick during the wait and the equality
    // check stays exact.
    promo.timer()->stopTimer();
    const qint64 before = promo.serverTimestamp();
    promo.getTimeStamp();
    EXPECT_TRUE(promo.isLoadingTimeStamp());
    ASSERT_TRUE(pxui::runUntil([&] { return !promo.isLoadingTimeStamp(); }, 8000));
    EXPECT_EQ(promo.serverTimestamp(), before);
}
