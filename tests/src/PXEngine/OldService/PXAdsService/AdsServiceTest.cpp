// The advertisement requests against the local mall: what each puts on the wire, the paging
// fields, the home banner's twenty a day, and how answers become ad lists.

#include "MallAdActions.h"
#include "PXDevLib/PXFuncLib/DateUtils/DateUtils.h"
#include "PXEngine/OldService/PXAdsService/PXAdsService.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QUrlQuery>

#include <functional>

namespace {

// Collects every model the service delivers, in arrival order, for next() to hand out one by one.
class AdsReceiver : public QObject
{
public:
    QList<PXModelPtr> models;
    void take(const PXModelPtr &m) { models.append(m); }
};

// The request's own parameters (the envelope's left out), in order, as "name=value".
QStringList adsOwnParams(const QString &query)
{
    // Only these names are kept. The output follows the order on the wire, not this list, so the
    // expected lists also check parameter order.
    static const QStringList own{QStringLiteral("position"), QStringLiteral("refer"),  QStringLiteral("product_id"),
                                 QStringLiteral("extra"),    QStringLiteral("keyword"), QStringLiteral("page"),
                                 QStringLiteral("pagesize"), QStringLiteral("img_size")};
    QStringList out;
    // FullyDecoded turns percent escapes back into text, so an encoded keyword compares as plain
    // text.
    for (const auto &item : QUrlQuery(query).queryItems(QUrl::FullyDecoded))
        if (own.contains(item.first))
            out << item.first + QLatin1Char('=') + item.second;
    return out;
}

QStringList adsProductIds(const PXADList::Products &products)
{
    QStringList ids;
    for (const auto &p : products)
        ids << p->product_id();
    return ids;
}

} // namespace

class AdsServiceTest : public MallEngineTest
{
protected:
    void SetUp() override
    {
        MallEngineTest::SetUp();
        // A new service per test, answering through AdsReceiver::take.
        ads = std::make_shared<PXAdsService>(&receiver, &AdsReceiver::take);
    }
    std::shared_ptr<PXADList> next()
    {
        // Waits for the (taken + 1)-th model for up to 8 seconds and then advances taken. On
        // timeout it returns null after a failed expectation, and a model that is not a PXADList
        // also comes back null from the cast.
        const qsizetype want = taken + 1;
        EXPECT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() >= want; }, 8000));
        return receiver.models.size() >= want ? std::dynamic_pointer_cast<PXADList>(receiver.models.at(taken++)) : nullptr;
    }
    QStringList lastParams(const QString &action) const
    {
        const auto r = server->lastRequest(action);
        // No request for the action yields an empty list, which fails any expected parameters.
        return r ? adsOwnParams(r->query) : QStringList();
    }
    // Both clocks on one moment, so the day is known and the signature stays in its window.
    void setNow(qint64 secs)
    {
        // PXClock takes milliseconds and the server takes seconds.
        PXClock::setFixed(secs * 1000);
        server->setFixedClock(secs);
    }

    AdsReceiver receiver;
    // How many delivered models next() has already handed out.
    qsizetype taken = 0;
    std::shared_ptr<PXAdsService> ads;
};

TEST_F(AdsServiceTest, EachRequestSendsItsParametersAndReadsItsAnswer)
{
    struct Case {
        const char *what;
        std::function<void(PXAdsService &)> call;
        QString action;
        QStringList params;
        QStringList productIds; // of `products`
        int topCount;
        bool isbook;
    };
    // Every position-based request goes to ad_cpc; only also-bought and see-and-see use actions of
    // their own.
    const QString cpc = QStringLiteral("ad_cpc");
    const QStringList firstFour{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1004")};
    // Category requests send extra before refer, unlike the product page, and lastParams keeps
    // wire order, so that difference is checked. The search keyword 茶&具 comes back whole, so its
    // '&' was escaped on the wire. See-and-see appends the caller's text as it is, so
    // "&product_id=1002" becomes a parameter of its own.
    const Case cases[] = {
        {"home page", [](PXAdsService &s) { s.requestForAdsInHomePage(); }, cpc,
         {"position=209", "refer=appHome", "img_size=e"}, firstFour, 0, false},
        {"personal centre", [](PXAdsService &s) { s.requestForAdsInMyPeloraPage(); }, cpc,
         {"position=209", "refer=apppelo", "img_size=e"}, firstFour, 0, false},
        {"shopping cart", [](PXAdsService &s) { s.requestForAdsInGuessYouLike(); }, cpc,
         {"position=209", "refer=appShoppingCart", "img_size=e"}, firstFour, 0, false},
        {"book product page", [](PXAdsService &s) { s.requestForAdsInSingleProductForBook("1001", "101"); }, cpc,
         {"position=206", "refer=appProduct", "product_id=1001", "extra=101", "img_size=e"},
         {"1004", "1010", "1002", "1003"}, 2, true},
        {"search, the keyword encoded", [](PXAdsService &s) { s.requestForAdsInSearchWithKeyword("茶&具"); }, cpc,
         {"position=200", "refer=appSearch", "keyword=茶&具", "img_size=e"}, {}, 0, false},
        {"category", [](PXAdsService &s) { s.requestForAdsInCategoryWithCategoryId("301"); }, cpc,
         {"position=201", "extra=301", "refer=appCategory", "img_size=e"}, {"1003", "1007", "1001", "1002"}, 0, false},
        {"book category", [](PXAdsService &s) { s.requestForAdsInCategoryForBooksWithCategoryId("201"); }, cpc,
         {"position=206", "extra=201", "refer=appCategory", "img_size=e"}, {"1002", "1001", "1003", "1004"}, 0, true},
        {"also bought", [](PXAdsService &s) { s.requestForAdsInSingleProductWithPid("1001"); },
         QStringLiteral("get_product_alsobuy_and_adlist"), {"product_id=1001", "img_size=e"},
         {"1002", "1003", "1004", "1005", "1006", "1007"}, 0, false},
        {"see and see, the caller's text", [](PXAdsService &s) { s.requestForSeeAndSee("&product_id=1002"); },
         QStringLiteral("get_see_and_see_or_sale_ranking_of_shop"), {"product_id=1002", "img_size=e"},
         {"1001", "1003", "1004", "1005", "1006"}, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.call(*ads);
        // One answer per call, taken in order, so each answer belongs to its case.
        const auto list = next();
        ASSERT_TRUE(list);
        EXPECT_FALSE(list->hasError()) << list->storedErrorMsg().toStdString();
        EXPECT_EQ(lastParams(c.action), c.params);
        EXPECT_EQ(adsProductIds(list->products()), c.productIds);
        EXPECT_EQ(list->productsTop().size(), c.topCount);
        EXPECT_EQ(list->isbook(), c.isbook);
    }
    // Missing ids send nothing.
    const int before = server->requestCount();
    ads->requestForAdsInSearchWithKeyword(QString());
    ads->requestForAdsInSingleProductWithPid(QString());
    ads->requestForSeeAndSee(QString());
    // Gives a wrongly sent request time to reach the server before counting.
    pxRunLoopFor(100);
    EXPECT_EQ(server->requestCount(), before);
}

TEST_F(AdsServiceTest, PagingFieldsAreSentOnlyWhenSet)
{
    struct Case {
        qint64 page;
        qint64 pageSize;
        QStringList paging;
        QStringList productIds;
    };
    // Zero means unset for both fields, so pagesize can be sent alone and page never appears as 0.
    // Pages count from 1: page 2 with size 3 holds the fourth to sixth products, 1004 to 1006.
    const Case cases[] = {
        {0, 0, {}, {"1001", "1002", "1003", "1004"}},
        {0, 3, {"pagesize=3"}, {"1001", "1002", "1003"}},
        {2, 3, {"page=2", "pagesize=3"}, {"1004", "1005", "1006"}},
    };
    for (const Case &c : cases) {
        // The setters stay on the service, so each case sets both.
        ads->setPage(c.page);
        ads->setPageSize(c.pageSize);
        ads->requestForAdsInHomePage();
        const auto list = next();
        ASSERT_TRUE(list);
        EXPECT_EQ(lastParams(QStringLiteral("ad_cpc")),
                  (QStringList{"position=209", "refer=appHome"} + c.paging + QStringList{"img_size=e"}));
        EXPECT_EQ(adsProductIds(list->products()), c.productIds);
    }
}

TEST_F(AdsServiceTest, TheHomeBannerAsksTwentyTimesADay)
{
    constexpr qint64 kDay = 86400;
    setNow(kNow);
    // Date ids are taken under the fixed clock, first today's and then the day before's, and the
    // clock then goes back to kNow.
    const qint64 today = DateUtils::getTodayDateId();
    setNow(kNow - kDay);
    const qint64 yesterday = DateUtils::getTodayDateId();
    setNow(kNow);
    struct Case {
        const char *what;
        QVariant storedCount; // invalid: none stored
        QVariant storedDay;
        bool sent;
        qint64 countAfter;
    };
    // Twenty requests a day: with today's count at 19, a request is sent as page 20. At 20 or
    // more, nothing is sent and the stored count stays as it is, even 25. A count stored for
    // another day restarts at 1, as does having no count at all.
    const Case cases[] = {
        {"nothing stored", QVariant(), QVariant(), true, 1},
        {"the nineteenth of today", 19, today, true, 20},
        {"the twenty-first of today", 20, today, false, 20},
        {"a count beyond the limit", 25, today, false, 25},
        {"yesterday's twenty", 20, yesterday, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both keys are cleared so no case inherits the previous case's count.
        defaults()->removeObjectForKey(PXAdsService::kBannerCountKey);
        defaults()->removeObjectForKey(PXAdsService::kBannerDateKey);
        if (c.storedCount.isValid()) {
            defaults()->setInteger(c.storedCount.toLongLong(), PXAdsService::kBannerCountKey);
            defaults()->setInteger(c.storedDay.toLongLong(), PXAdsService::kBannerDateKey);
        }
        const int before = server->requestCount(QStringLiteral("ad_cpc"));
        // Returns whether a request went out. The stored count is already updated on return,
        // before the answer arrives.
        EXPECT_EQ(ads->requestForAdsForHomeBanner(), c.sent);
        EXPECT_EQ(defaults()->integerForKey(PXAdsService::kBannerCountKey), c.countAfter);
        if (!c.sent) {
            // Gives a request that must not be sent time to arrive before counting.
            pxRunLoopFor(100);
            EXPECT_EQ(server->requestCount(QStringLiteral("ad_cpc")), before);
            continue;
        }
        // Each send stores today's date id alongside the count.
        EXPECT_EQ(defaults()->integerForKey(PXAdsService::kBannerDateKey), today);
        const auto list = next();
        ASSERT_TRUE(list);
        EXPECT_EQ(lastParams(QStringLiteral("ad_cpc")),
                  (QStringList{"position=209", "refer=appBanner_Home", QStringLiteral("page=%1").arg(c.countAfter),
                               "pagesize=1", "img_size=e"}));
        EXPECT_EQ(list->products().size(), 1);
    }

    // The next day starts again at page 1.
    setNow(kNow + kDay);
    EXPECT_TRUE(ads->requestForAdsForHomeBanner());
    EXPECT_EQ(defaults()->integerForKey(PXAdsService::kBannerCountKey), 1);
    EXPECT_EQ(defaults()->integerForKey(PXAdsService::kBannerDateKey), DateUtils::getTodayDateId());
    ASSERT_TRUE(next());
    EXPECT_TRUE(lastParams(QStringLiteral("ad_cpc")).contains(QStringLiteral("page=1")));
}

TEST_F(AdsServiceTest, AnswersBecomeAdLists)
{
    struct Case {
        const char *what;
        const char *answer;
        QList<bool> adFlags; // of `products`
        int top;
        int bottom;
        bool isbook;
        QString style;
    };
    // ad_id "71" and the number 9 mark an ad; "0" or no ad_id does not. Elements that are not
    // objects are dropped, so "x", 3 and null add nothing. isbook null reads as false and "1" as
    // true, and ad_style 7 reads as "7". A products value that is an object, or a products_t that
    // is a string, gives empty lists.
    const Case cases[] = {
        {"all three lists",
         R"({"isbook":1,"ad_style":"206","logUrl":"http://127.0.0.1/adlog","products":[{"product_id":"1","ad_id":"71"},
            {"product_id":"2","ad_id":"0"},{"product_id":"3"},{"product_id":"4","ad_id":9}],
            "products_t":[{"product_id":"5","stars":{"full_star":"4"}}],"products_b":[{"product_id":"6"},{"product_id":"7"}]})",
         {true, false, false, true}, 1, 2, true, "206"},
        {"no products_t, elements that are no products",
         R"({"isbook":null,"ad_style":7,"products":[{"product_id":"1","ad_id":"abc"},"x",3,null]})", {false}, 0, 0, false, "7"},
        {"nothing at all", R"({})", {}, 0, 0, false, ""},
        {"lists of the wrong kind", R"({"isbook":"1","products":{"a":1},"products_t":"x"})", {}, 0, 0, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Kind 0 selects the advertisement list.
        const auto list = std::dynamic_pointer_cast<PXADList>(ads->assembledModel(PXJson::parse(c.answer), 0));
        ASSERT_TRUE(list);
        QList<bool> flags;
        for (const auto &p : list->products())
            flags << p->is_ads();
        EXPECT_EQ(flags, c.adFlags);
        EXPECT_EQ(list->productsTop().size(), c.top);
        EXPECT_EQ(list->productsBottom().size(), c.bottom);
        EXPECT_EQ(list->isbook(), c.isbook);
        EXPECT_EQ(list->ad_style(), c.style);
    }
    // Case 0's answer again, for the fields the table leaves out.
    const auto full = std::dynamic_pointer_cast<PXADList>(ads->assembledModel(PXJson::parse(cases[0].answer), 0));
    EXPECT_EQ(full->logUrl(), QStringLiteral("http://127.0.0.1/adlog"));
    // The nested stars object becomes a model of its own.
    ASSERT_TRUE(full->productsTop().first()->stars());
    EXPECT_EQ(full->productsTop().first()->stars()->full_star(), QStringLiteral("4"));
    // Only the advertisement kind is read.
    EXPECT_EQ(ads->assembledModel(PXJson::parse(cases[0].answer), 1), nullptr);
}
