// Every catalogue action against the local mall: the requests the services build are answered
// by the sample catalogue and read into their models.

#include "Classes/Category/PXCategoryService.h"
#include "Classes/Filter/Merchandise.h"
#include "Classes/Filter/PXFilterService.h"
#include "Classes/Search/PXSearchService.h"
#include "Classes/Shopstore/Model/PXFavoriteShopListModel.h"
#include "Classes/Shopstore/PXFavoriteShopADService.h"
#include "Classes/Shopstore/PXFavoriteShopListService.h"
#include "Classes/Shopstore/PXShopService.h"
#include "Classes/Shopstore/ShowShopstoreCenter.h"
#include "MallAccountActions.h"
#include "MallServer.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXUITestHarness.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXLocalMall.h"

#include <QObject>
#include <QUrlQuery>

namespace {

// Collects every model a service delivers, in arrival order. The fixture hands each service this
// object and take.
class CatalogueReceiver : public QObject
{
public:
    // Never cleared within a test; next() walks it with the taken index.
    QList<PXModelPtr> models;
    void take(const PXModelPtr &m) { models.append(m); }
};

// Same helper as in the request tests: literal pairs inserted in order with Latin-1 keys.
PXListQuery catalogueListQuery(std::initializer_list<std::pair<const char *, QVariant>> entries)
{
    PXListQuery q;
    for (const auto &[key, value] : entries)
        q.insert(QString::fromLatin1(key), value);
    return q;
}

} // namespace

class CatalogueServerTest : public MallEngineTest
{
protected:

    template <class S>
    std::shared_ptr<S> service()
    {
        // Every model the service produces is appended to receiver.models, so the test reads
        // results in the order they arrive.
        return std::make_shared<S>(&receiver, &CatalogueReceiver::take);
    }
    // The next model, cast to the wanted class (fails the test when it is another one).
    template <class M>
    std::shared_ptr<M> next()
    {
        // want is one past the models consumed so far. The loop waits up to 8000 ms for that many
        // to exist.
        const qsizetype want = taken + 1;
        EXPECT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() >= want; }, 8000));
        // On timeout it returns nullptr without advancing taken, so the caller's ASSERT fails
        // instead of dereferencing.
        if (receiver.models.size() < want)
            return nullptr;
        // taken advances even when the class is wrong, so a mismatched model is still consumed and
        // later calls stay aligned.
        PXModelPtr model = receiver.models.at(taken++);
        auto typed = std::dynamic_pointer_cast<M>(model);
        EXPECT_TRUE(typed) << model->className().toStdString();
        return typed;
    }
    // Yields an empty query when the action was never requested, so a value comparison then fails
    // rather than crashing.
    QUrlQuery lastQuery(const char *action)
    {
        const auto r = server->lastRequest(QString::fromLatin1(action));
        return r ? QUrlQuery(r->query) : QUrlQuery();
    }

    CatalogueReceiver receiver;
    qsizetype taken = 0;
};

TEST_F(CatalogueServerTest, CategoryTreeComesFromTheCacheWhenTheRequestFails)
{
    auto category = service<PXCategoryService>();
    category->listCategory1st();
    auto tree = next<PXCategory1st>();
    ASSERT_TRUE(tree && tree->show1st());
    // The sample tree has 8 top-level entries, and entry 5 has no banner.
    ASSERT_EQ(tree->show1st()->size(), 8);
    EXPECT_EQ(tree->show1st()->first()->title(), QStringLiteral("图书"));
    EXPECT_EQ(tree->show1st()->at(5)->banner(), nullptr);
    const auto sub = tree->show1st()->at(1)->group()->first()->subCategory()->first();
    EXPECT_EQ(sub->link(), QStringLiteral("category://cid=") + sub->cid());
    // The img_size=h appended after the signed part does reach the server.
    EXPECT_EQ(lastQuery("list_category_1st").queryItemValue(QStringLiteral("img_size")), QStringLiteral("h"));

    // With the tree request answering 500, the service still delivers a full 8-entry tree without
    // error, because the answer stored from the first request is used.
    server->armFault(MallFault::status(500, QStringLiteral("list_category_1st"), -1));
    category->listCategory1st();
    auto cached = next<PXCategory1st>();
    ASSERT_TRUE(cached);
    EXPECT_FALSE(cached->hasError());
    EXPECT_EQ(cached->show1st()->size(), 8);

    category->listCategory1stWithEbook();
    // The ebook answer has 9 entries rather than 8, showing it is answered freshly and not from
    // the list_category_1st cache.
    server->clearFaults();
    auto withEbook = next<PXCategory1st>();
    ASSERT_TRUE(withEbook);
    EXPECT_EQ(withEbook->show1st()->size(), 9);
    EXPECT_EQ(withEbook->show1st()->at(1)->key(), QStringLiteral("98"));

    // The third level is asked for before the second, and each answer is still read as its own
    // class.
    category->listCategory3st(QStringLiteral("2100"));
    auto third = next<PXCat3stList>();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->catArray.size(), 3);
    EXPECT_FALSE(third->productArray.isEmpty());
    EXPECT_FALSE(third->keywordArray.isEmpty());
    category->listCategory2st(QStringLiteral("1000"));
    auto second = next<PXCat2stList>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->catArray.size(), 2);
    EXPECT_EQ(second->adArray.size(), 1);
    // Each test releases the services it made once done.
    category->releaseService();
}

TEST_F(CatalogueServerTest, CategoryListAppliesPagingSortBoundsPairsFlagsAndSellers)
{
    auto category = service<PXCategoryService>();
    // Each call sends one list request and waits for the next PXCategory.
    const auto list = [&](PXListQuery q) {
        category->listCategoryByMerchandise(Merchandise::fromListQuery(q));
        return next<PXCategory>();
    };
    // 28 matching products at 10 a page give page_total 3. price_0 sorts by ascending price, as
    // the loop checks.
    auto all = list(catalogueListQuery({{"cid", "2000"}, {"page", "1"}, {"pagesize", "10"}, {"sort_type", "price_0"}}));
    ASSERT_TRUE(all && all->products);
    EXPECT_EQ(all->products->size(), 10);
    EXPECT_EQ(all->pageInfo->total_num(), QStringLiteral("28"));
    EXPECT_EQ(all->pageInfo->page_total(), QStringLiteral("3"));
    for (qsizetype i = 1; i < all->products->size(); ++i)
        EXPECT_LE(all->products->at(i - 1)->price().toDouble(), all->products->at(i)->price().toDouble());
    EXPECT_EQ(all->currentCat->Name(), QStringLiteral("服装服饰"));
    EXPECT_EQ(all->categories->size(), 2);
    EXPECT_FALSE(all->brands->isEmpty());
    // At top level (2000) there is no parent path, while 2101 below has two parents with 2000's
    // name first.
    EXPECT_TRUE(all->parrentCat->isEmpty());

    // highp "0" does not empty the list (it is non-empty and every price is at least 50), and
    // is_promo "0" is not sent at all.
    auto narrowed = list(catalogueListQuery({{"cid", "2101"}, {"pagesize", "40"}, {"lowp", "50"}, {"highp", "0"},
                                             {"superIds", QStringList{"12"}}, {"arrIds", QStringList{"302"}},
                                             {"is_promo", "0"}}));
    ASSERT_TRUE(narrowed && narrowed->products);
    ASSERT_FALSE(narrowed->products->isEmpty());
    for (const auto &p : *narrowed->products)
        EXPECT_GE(p->price().toDouble(), 50.0);
    EXPECT_EQ(narrowed->parrentCat->size(), 2);
    EXPECT_EQ(narrowed->parrentCat->first()->Name(), QStringLiteral("服装服饰"));
    // The attribute pair reaches the server with encoded brackets, and every product it keeps has
    // 毛衣 in its name.
    EXPECT_TRUE(server->lastRequest(QStringLiteral("list_category"))->query.contains(QStringLiteral("&att%5B%5D=12:302&")));
    for (const auto &p : *narrowed->products)
        EXPECT_TRUE(p->product_name().contains(QStringLiteral("毛衣"))) << p->product_name().toStdString();

    // shop_type 2 keeps only products whose shop_id is not "0".
    auto sellers = list(catalogueListQuery({{"cid", "2000"}, {"pagesize", "40"}, {"shop_type", "2"}, {"is_outlets", "1"}}));
    ASSERT_TRUE(sellers && sellers->products);
    for (const auto &p : *sellers->products)
        EXPECT_NE(p->shop_id(), QStringLiteral("0"));

    // Books are listed by their path as well.
    auto books = list(catalogueListQuery({{"cid", "01.41"}, {"pagesize", "40"}}));
    // The dotted cid "01.41" matches by category_path prefix, giving 16 books.
    ASSERT_TRUE(books && books->products);
    EXPECT_EQ(books->products->size(), 16);
    EXPECT_TRUE(books->products->first()->category_path().startsWith(QStringLiteral("01.41.")));
    category->releaseService();
}

TEST_F(CatalogueServerTest, SearchKeepsAKeywordWholeAndAnswersDidYouMeanAndShops)
{
    auto search = service<PXSearchService>();
    const Merchandise page = Merchandise::fromListQuery(catalogueListQuery({{"page", "1"}, {"pagesize", "40"}}));
    // A keyword that carries "&cid=9" must reach the server as one keyword.
    search->allNewSearchByKeyword(QStringLiteral("毛衣&cid=9"), page);
    auto injected = next<PXSearch>();
    ASSERT_TRUE(injected);
    const auto request = server->lastRequest(QStringLiteral("all_search"));
    // The server saw the whole text under keyword and no separate cid, and since no product
    // matches it, the list is empty.
    EXPECT_EQ(request->param(QStringLiteral("keyword")), QStringLiteral("毛衣&cid=9"));
    EXPECT_FALSE(request->hasParam(QStringLiteral("cid")));
    EXPECT_TRUE(injected->products->isEmpty());

    search->allNewSearchByKeyword(QStringLiteral("毛衣"), page);
    auto found = next<PXSearch>();
    ASSERT_TRUE(found && found->products);
    EXPECT_FALSE(found->products->isEmpty());
    // An exact hit comes with no related keywords, unlike the misspellings below.
    EXPECT_EQ(found->search_relate_keywords.count(), 0);
    EXPECT_FALSE(found->categories->isEmpty());
    EXPECT_FALSE(found->categories->first()->catid().isEmpty());

    // A misspelling answers the corrected word's products beside the did-you-mean words.
    for (const auto &[typed, word] : {std::pair{"毛依", "毛衣"}, std::pair{"耳鸡", "耳机"}}) {
        SCOPED_TRACE(typed);
        search->allNewSearchByKeyword(QString::fromUtf8(typed), page);
        auto typo = next<PXSearch>();
        ASSERT_TRUE(typo && typo->products);
        ASSERT_FALSE(typo->products->isEmpty());
        for (const auto &p : *typo->products)
            EXPECT_TRUE(p->product_name().contains(QString::fromUtf8(word))) << p->product_name().toStdString();
        // The first related keyword is the corrected word.
        EXPECT_EQ(typo->search_relate_keywords.at(0).toString(), QString::fromUtf8(word));
    }

    search->allNewSearchByKeyword(QStringLiteral("暖冬针织"), page);
    auto shop = next<PXSearch>();
    ASSERT_TRUE(shop);
    // This keyword answers with a shop beside the products, here 9001.
    EXPECT_EQ(shop->shopInfo["shop_id"].toString(), QStringLiteral("9001"));

    search->listIsbnProduct(found->products->first()->px_id());   // no book among sweaters: nothing
    auto none = next<IsbnProduct>();
    ASSERT_TRUE(none && none->product);
    EXPECT_TRUE(none->product->isEmpty());
    search->releaseService();
}

TEST_F(CatalogueServerTest, SuggestionsIsbnAndVoiceLookups)
{
    auto search = service<PXSearchService>();
    search->suggest(QStringLiteral("毛"));
    auto words = next<PXSuggest>();
    ASSERT_TRUE(words && words->word);
    EXPECT_FALSE(words->word->isEmpty());
    EXPECT_TRUE(words->word->first()->key().contains(QStringLiteral("毛")));
    EXPECT_GT(words->category.count(), 0);
    // A null keyword comes back as an error model with code 2.
    search->suggest(QString());
    auto refused = next<PXModel>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->hasError());
    EXPECT_EQ(refused->errorCode(), 2);

    // A default Merchandise carries no paging or filters.
    search->allNewSearchByKeyword(QStringLiteral("活着"), Merchandise());
    auto book = next<PXSearch>();
    ASSERT_TRUE(book && book->products && !book->products->isEmpty());
    const QString author = book->products->first()->author();
    EXPECT_FALSE(author.isEmpty());
    // The ISBN is read from the raw answer at products[0].isbn.
    const QString isbn = book->dictOriginalData()["products"][0]["isbn"].toString();
    search->listIsbnProduct(isbn);
    auto byIsbn = next<IsbnProduct>();
    ASSERT_TRUE(byIsbn && byIsbn->product);
    ASSERT_EQ(byIsbn->product->size(), 1);
    EXPECT_EQ(byIsbn->product->first()->product_name(), QStringLiteral("活着"));

    // Voice search goes out as a POST whose body holds voice_content, and the answer echoes the
    // text under voice.content.
    search->VoiceSearchProuduct(QStringLiteral("耳机"), QStringLiteral("2"), QStringLiteral("1"));
    auto voice = next<VoiceSearch>();
    ASSERT_TRUE(voice && voice->products);
    EXPECT_EQ(voice->products->size(), 2);
    EXPECT_EQ(voice->voice["content"].toString(), QStringLiteral("耳机"));
    const auto post = server->lastRequest(QStringLiteral("voice_search"));
    EXPECT_EQ(post->method, QByteArray("POST"));
    EXPECT_EQ(post->param(QStringLiteral("voice_content")), QStringLiteral("耳机"));
    search->releaseService();
}

TEST_F(CatalogueServerTest, FilterFacetsForCategoryAndKeywordLists)
{
    auto filter = service<PXFilterService>();
    filter->listFilterByMerchandise(Merchandise::fromListQuery(catalogueListQuery({{"cid", "2101"}})));
    auto facets = next<SearchFilter>();
    ASSERT_TRUE(facets && facets->att);
    ASSERT_EQ(facets->att->size(), 2);
    EXPECT_EQ(facets->att->first()->Name(), QStringLiteral("颜色"));
    EXPECT_FALSE(facets->att->first()->values()->isEmpty());
    EXPECT_GT(facets->checkbox.count(), 3);
    // The checkbox facets number more than 3 here.
    EXPECT_GT(facets->shop_type.count(), 0);   // sweaters of an outside shop
    EXPECT_FALSE(facets->priceint->isEmpty());
    // 2101 sits three levels deep, so its category path has 3 entries.
    EXPECT_EQ(facets->categoryPath->size(), 3);

    filter->listSearchFilterByKeyword(QStringLiteral("龙井"), Merchandise());
    auto tea = next<SearchFilter>();
    ASSERT_TRUE(tea && tea->att);
    EXPECT_TRUE(tea->att->isEmpty());
    // FullyDecoded is needed to compare against the raw text, because the query holds it
    // percent-encoded.
    EXPECT_EQ(lastQuery("list_search_filter").queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded),
              QStringLiteral("龙井"));

    // The older filter form goes through list_filter and is read as PXFilter.
    filter->getCateFilterWithCategoryId(QStringLiteral("1101"), QString());
    auto older = next<PXFilter>();
    ASSERT_TRUE(older);
    ASSERT_TRUE(older->categories.has_value());
    // categories is present but empty, which differs from an absent list.
    EXPECT_TRUE(older->categories->isEmpty());   // a third-level category has no narrower ones
    EXPECT_EQ(older->categoryPath->size(), 3);
    EXPECT_EQ(lastQuery("list_filter").queryItemValue(QStringLiteral("cid")), QStringLiteral("1101"));

    // Error answers come as the model class of the request's own kind.
    MallFault fault = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("list_filter"));
    // The error code and message are injected into an otherwise normal answer.
    fault.errorCode = 3002;
    fault.errorMsg = QStringLiteral("系统繁忙");
    server->armFault(fault);
    filter->listFilterByMerchandise(Merchandise());
    // The error is still delivered as SearchFilter, with the server's message.
    auto failed = next<SearchFilter>();
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->hasError());
    EXPECT_EQ(failed->errorMsg(), QStringLiteral("系统繁忙"));
    filter->releaseService();
}

TEST_F(CatalogueServerTest, AnAnswerIsReadByTheKindOfItsOwnRequest)
{
    // The search answer is held back until the suggestion sent after it has been answered.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("all_search")));
    auto search = service<PXSearchService>();
    search->allNewSearchByKeyword(QStringLiteral("毛衣"), Merchandise());
    search->suggest(QStringLiteral("毛"));
    // Only the suggestion can arrive while the search answer is held.
    ASSERT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() == 1; }, 8000));
    // Releases the held search answer so it arrives second.
    ASSERT_TRUE(pxReleaseHeldAnswers(*server));
    ASSERT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() == 2; }, 8000));
    // models[0] is PXSuggest and models[1] PXSearch: each answer is parsed by the kind of its own
    // request, not by the service's latest one. Reading models directly leaves taken untouched,
    // which is fine since this test never calls next().
    EXPECT_TRUE(std::dynamic_pointer_cast<PXSuggest>(receiver.models.at(0)));
    auto result = std::dynamic_pointer_cast<PXSearch>(receiver.models.at(1));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->products->isEmpty());
    search->releaseService();
}

TEST_F(CatalogueServerTest, ShopHomePagesBannersAndShowTypes)
{
    auto shop = service<PXShopService>();
    // An empty id sends nothing and yields no model, so the next() below receives the 9001 home
    // and the request count stays 1.
    shop->getShopHome(QStringLiteral(""));
    shop->getShopHome(QStringLiteral("9001"));
    auto home = next<PXShopstore>();
    ASSERT_TRUE(home);
    EXPECT_EQ(server->requestCount(QStringLiteral("shop_main")), 1);   // nothing for the empty id
    EXPECT_EQ(home->shop_name, QStringLiteral("暖冬针织旗舰店"));
    ASSERT_TRUE(home->categories && !home->categories->isEmpty());
    EXPECT_FALSE(home->categories->first()->sub_cats->isEmpty());
    EXPECT_EQ(home->coupon->coupon_list->size(), 1);
    EXPECT_TRUE(home->shop_info["shop_logo"].toString().endsWith(QStringLiteral("shop_9001.jpg")));

    shop->searchInShop(QStringLiteral("9002"), QStringLiteral("2"), QStringLiteral("5"), QString(), QString(),
                       QStringLiteral("price_1"));
    auto page = next<PXSearchstore>();
    ASSERT_TRUE(page && page->products);
    // A page size of 5 on page 2.
    EXPECT_EQ(page->products->size(), 5);
    EXPECT_EQ(page->compage->pagecount(), QStringLiteral("9"));   // 45 products, 5 a page
    EXPECT_EQ(page->compage->pageindex(), QStringLiteral("2"));

    shop->getShopScroll(QStringLiteral("9003"));
    // The scroll answer comes as a plain model and is read from its raw data.
    auto scroll = next<PXModel>();
    ASSERT_TRUE(scroll);
    EXPECT_GT(scroll->dictOriginalData()["scroll_images"].count(), 0);

    shop->getShopHome(QStringLiteral("424242"));
    // The comment names the class; an unknown shop gives error 3001 in that same class.
    auto missing = next<PXShopstore>();   // the error model of a home request
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->hasError());
    EXPECT_EQ(missing->errorCode(), 3001);
    shop->releaseService();

    // A shared singleton whose block receives the show type as a string.
    ShowShopstoreCenter *center = ShowShopstoreCenter::shareShopstoreCenter();
    QStringList types;
    center->setShowblock([&](const QString &type) { types.append(type); });
    // Each call waits until the block has been called once more before the next id.
    for (const char *id : {"9001", "9002", "424242"}) {
        const qsizetype before = types.size();
        center->shoptype(QStringLiteral("2"), QString::fromLatin1(id));
        ASSERT_TRUE(pxRunLoopUntil([&] { return types.size() > before; }, 8000)) << id;
    }
    // 9001 gives "1", 9002 gives "0", and the unknown shop gives "", which the warning test below
    // also checks.
    EXPECT_EQ(types, (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("")}));
    EXPECT_EQ(lastQuery("get_mixshop_show_type").queryItemValue(QStringLiteral("type")), QStringLiteral("2"));

    // A second question drops the first one's answer.
    server->armFault(MallFault::delay(400, QStringLiteral("get_mixshop_show_type")));
    types.clear();
    // The two questions are sent back to back while answers take 400 ms.
    center->shoptype(QStringLiteral("2"), QStringLiteral("9002"));
    center->shoptype(QStringLiteral("2"), QStringLiteral("9001"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !types.isEmpty(); }, 8000));
    // Runs the loop a further 600 ms so a late answer to the first question would have time to
    // land.
    pxRunLoopUntil([] { return false; }, 600);
    // Only 9001's "1" arrives; 9002's answer never reaches the block.
    EXPECT_EQ(types, QStringList{QStringLiteral("1")});
    // Cleared because the singleton outlives the test and the block captures the local types by
    // reference.
    center->setShowblock(nullptr);
}

TEST_F(CatalogueServerTest, FavouriteShopsAreAddedListedAndRemoved)
{
    auto change = service<PXFavoriteShopADService>();
    auto list = service<PXFavoriteShopListService>();
    // Favourite shops belong to a signed-in shopper.
    list->getFavoriteShopList();
    // Before a session exists the list is refused with kMallNotSignedInCode.
    auto signedOut = next<PXModel>();
    ASSERT_TRUE(signedOut);
    EXPECT_TRUE(signedOut->hasError());
    EXPECT_EQ(signedOut->errorCode(), kMallNotSignedInCode);
    // Opens a session for this device's identifier with user "10001", so the following calls are
    // signed in.
    MallAccountStore::of(server.get())->openSession(Utilities::pxUniqueIdentifier(), QStringLiteral("10001"));

    change->favoriteShopOperationWithShopId(QStringLiteral("9003"), PXFavoriteShopADService::AddShop);
    auto added = next<PXModel>();
    ASSERT_TRUE(added);
    EXPECT_FALSE(added->hasError());
    // On success the server's message is kept in storedErrorMsg while hasError stays false.
    EXPECT_EQ(added->storedErrorMsg(), QStringLiteral("操作成功"));
    list->getFavoriteShopList();
    auto shops = next<PXFavoriteShopListModel>();
    ASSERT_TRUE(shops);
    ASSERT_EQ(shops->shopList.size(), 1);
    EXPECT_EQ(shops->shopList.first()->shop_name(), QStringLiteral("山野茶园"));

    change->favoriteShopOperationWithShopId(QStringLiteral("9003"), PXFavoriteShopADService::RemoveShop);
    // The removal's model is consumed unchecked so the following next() stays aligned.
    next<PXModel>();
    list->getFavoriteShopList();
    auto empty = next<PXFavoriteShopListModel>();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->shopList.isEmpty());

    // The favourite form builds a URL even without a shop id, and the server refuses it with 1002.
    change->favoriteShopOperationWithShopId(QString(), PXFavoriteShopADService::AddShop);
    auto refused = next<PXModel>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->hasError());
    EXPECT_EQ(refused->errorCode(), 1002);
    change->releaseService();
    list->releaseService();
}

TEST_F(CatalogueServerTest, ShowTypeWarnsOnFailureAndReadsAMissingTypeAsZero)
{
    auto window = pxui::makeWindow();
    // The window is key and visible so a HUD can attach to it.
    window->makeKeyAndVisible();
    ShowShopstoreCenter *center = ShowShopstoreCenter::shareShopstoreCenter();
    QStringList types;
    center->setShowblock([&](const QString &type) { types.append(type); });
    center->shoptype(QStringLiteral("2"), QStringLiteral("424242"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !types.isEmpty(); }, 8000));
    // An unknown shop reaches the block as "", and a HUD with the server's message is shown on the
    // window.
    EXPECT_EQ(types.last(), QStringLiteral(""));
    MBProgressHUD *hud = MBProgressHUD::HUDForView(window.get());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->labelText(), QStringLiteral("店铺不存在"));

    // An answer without any type field is read as "0".
    server->armFault(MallFault::answer(QStringLiteral("get_mixshop_show_type"), R"({"errorCode":0,"errorMsg":""})", 1));
    center->shoptype(QStringLiteral("2"), QStringLiteral("9001"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return types.size() == 2; }, 8000));
    EXPECT_EQ(types.last(), QStringLiteral("0"));
    // No shop id: nothing is asked and the block is never called.
    const int asked = server->requestCount(QStringLiteral("get_mixshop_show_type"));
    center->shoptype(QStringLiteral("2"), QString());
    // Idles 300 ms so that a stray request or block call would have time to show up.
    pxRunLoopUntil([] { return false; }, 300);
    EXPECT_EQ(server->requestCount(QStringLiteral("get_mixshop_show_type")), asked);
    EXPECT_EQ(types.size(), 2);
    // Cleared before waiting for the toast, as types is local.
    center->setShowblock(nullptr);
    // The toast goes away by itself after its two seconds.
    EXPECT_TRUE(pxRunLoopUntil([&] {
        MBProgressHUD *shown = MBProgressHUD::HUDForView(window.get());
        // Gone means the HUD has been removed or has faded to alpha 0.
        return shown == nullptr || shown->alpha() == 0;
    }, 4000));
}
