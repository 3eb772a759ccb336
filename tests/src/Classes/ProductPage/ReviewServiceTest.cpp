// The review service: what each request puts on the wire (against the local mall server) and
// how each answer is read into its models.

#include "Classes/ProductPage/Model/ReviewModels.h"
#include "Classes/ProductPage/PXReviewService.h"
#include "MallServer.h"
#include "ProductPageTestSupport.h"
#include "platform/foundation/PXReachability.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QImage>
#include <QUrlQuery>

namespace {

// Runs the requests against the local mall with a fixed mall clock.
class ReviewServiceRequestTest : public MallEngineTest
{
protected:
    ReviewServiceRequestTest() : MallEngineTest(MallClock::Fixed) {}
};

// An 8×8 image filled with one colour. The colours passed in keep the photos in one case distinct
// from each other.
QImage reviewTestPhoto(QRgb colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The query's own pieces (the envelope's keys left out), in wire order.
QList<QPair<QString, QString>> reviewOwnPieces(const MallRequest &request)
{
    // These are the envelope keys. Leaving them out keeps only the parameters each review request
    // adds itself, so expectations need not track the client's common parameters.
    static const QSet<QString> envelope = {QStringLiteral("action"), QStringLiteral("udid"), QStringLiteral("time_code"),
                                           QStringLiteral("timestamp"), QStringLiteral("union_id"), QStringLiteral("user_client"),
                                           QStringLiteral("client_version"), QStringLiteral("permanent_id"), QStringLiteral("token_id"),
                                           QStringLiteral("global_province_id"), QStringLiteral("customer_id")};
    QList<QPair<QString, QString>> own;
    // Values are fully decoded, so they compare as the caller passed them, e.g. "a&b=c 好" for the
    // feedback content.
    for (const auto &item : QUrlQuery(request.query).queryItems(QUrl::FullyDecoded))
        if (!envelope.contains(item.first))
            own.append(item);
    return own;
}

TEST_F(ReviewServiceRequestTest, EachRequestsWire)
{
    using Pieces = QList<QPair<QString, QString>>;
    // Pairs a Latin-1 key with its value, to keep the expected piece lists short.
    const auto P = [](const char *k, const QString &v) { return qMakePair(QString::fromLatin1(k), v); };
    // A null QString, passed wherever a call's argument is left out. The cases that use it expect
    // that piece to be absent or defaulted.
    const QString n; // a piece not given
    struct Case {
        const char *action;
        std::function<void(PXReviewService &)> send;
        Pieces pieces;
        QByteArray method;
    };
    const QList<QImage> photos{reviewTestPhoto(qRgb(200, 0, 0)), reviewTestPhoto(qRgb(0, 200, 0)), reviewTestPhoto(qRgb(0, 0, 200))};
    // The first case shows that a product-reviews request with every argument missing still sends
    // postion, and nothing else of its own.
    const Case cases[] = {
        {"get_product_reviews", [&](PXReviewService &s) { s.getReviewListByProductId(n, n, n, n); },
         {P("postion", "get_product_detail")}, "GET"},
        {"get_product_reviews", [](PXReviewService &s) { s.getReviewListByProductId("2001", "2", "10", "1"); },
         {P("product_id", "2001"), P("page", "2"), P("pagesize", "10"), P("filtertype", "1"), P("postion", "get_product_detail")}, "GET"},
        {"add_feedback", [&](PXReviewService &s) { s.addFeedback(QStringLiteral("a&b=c 好"), "3", n); },
         {P("content", QStringLiteral("a&b=c 好")), P("feedback_type", "3"), P("phone_model", "iPhone")}, "GET"},
        {"get_wonderful_review", [](PXReviewService &s) { s.getWonderfulReview("2001"); }, {P("product_id", "2001")}, "GET"},
        {"get_review_list", [](PXReviewService &s) { s.getReviewListById("2001", "1", "20", "new"); },
         {P("product_id", "2001"), P("page", "1"), P("sort", "new"), P("page_size", "20"), P("img_size", "b")}, "GET"},
        {"get_my_review", [](PXReviewService &s) { s.getMyReviewListForPage(2, 15); },
         {P("page", "2"), P("page_size", "15"), P("img_size", "e")}, "GET"},
        {"get_review_buy", [](PXReviewService &s) { s.getUnReviewListForPage(1, 10); },
         {P("page", "1"), P("page_size", "10"), P("img_size", "e")}, "GET"},
        {"get_review_and_feedbacks", [&](PXReviewService &s) { s.getReviewDetailByReviewID("77", 0, n); },
         {P("review_id", "77"), P("page_size", "20")}, "GET"},
        {"get_review_and_feedbacks", [](PXReviewService &s) { s.getReviewDetailByReviewID("77", 1, "3"); },
         {P("review_id", "77"), P("page_size", "20"), P("page", "3"), P("is_my_review", "1")}, "GET"},
        {"get_review_and_feedbacks", [&](PXReviewService &s) { s.getReviewDetailWithReviewId("77", n, "5", false); },
         {P("review_id", "77"), P("page_size", "5"), P("is_my_review", "0"), P("img_size", "b")}, "GET"},
        {"add_review_feedback", [](PXReviewService &s) { s.add_review_feedback_actionByReviewID("77", QStringLiteral("同意")); },
         {P("review_id", "77"), P("content", QStringLiteral("同意"))}, "GET"},
        {"add_vote", [](PXReviewService &s) { s.add_voteByReviewID("77"); }, {P("review_id", "77"), P("vote_type", "1")}, "GET"},
        {"add_review",
         [&](PXReviewService &s) { s.addReviewWithTitle(QStringLiteral("好书"), "5", QStringLiteral("值得"), "2001", "880001", photos); },
         {P("order_id", "880001"), P("product_id", "2001"), P("title", QStringLiteral("好书")), P("body", QStringLiteral("值得")), P("score", "5")},
         "POST"},
        {"get_my_review_product", [](PXReviewService &s) { s.getMyReviewsForPage("1", "10"); }, {P("page", "1"), P("pagesize", "10")}, "GET"},
        {"order_review", [](PXReviewService &s) { s.getOrderReviewsInfoWithOrderID("880001"); }, {P("order_id", "880001")}, "GET"},
        {"order_review_write",
         [&](PXReviewService &s) {
             // Two photos for product 2001 and five ratings. The ratings map in order onto
             // description, service, ddelivery, dpackage and price, as the expected pieces show.
             s.commitReviewWithOrderId("880001", QStringLiteral("[{\"product_id\":\"2001\"}]"), {{"2001", {photos[0], photos[1]}}},
                                       {"5", "4", "3", "2", "1"});
         },
         {P("order_id", "880001"), P("description_rating", "5"), P("service_rating", "4"), P("ddelivery_rating", "3"),
          P("dpackage_rating", "2"), P("price_rating", "1")},
         "POST"},
        {"order_review_write", [&](PXReviewService &s) { s.commitReviewWithOrderId(QString(""), QString("[]"), {}, {}); }, {}, "POST"},
        {"order_review_append", [](PXReviewService &s) { s.appendReviewWithOrderId("880001", QStringLiteral("[{\"c\":\"a&b\"}]")); },
         {P("order_id", "880001")}, "POST"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        // Clearing first means lastRequest can only return this case's request, never one left
        // over from an earlier case with the same action.
        server->clearRequests();
        PXModelPtr answer;
        // A fresh service per case reports into answer, which is captured by reference. The wait
        // below stays within this iteration, so answer is still alive when the service writes to
        // it.
        auto service = std::make_shared<PXReviewService>(nullptr, [&answer](const PXModelPtr &m) { answer = m; });
        QObject owner;
        // owner serves as the delegate for just this case and is destroyed at the end of the
        // iteration.
        service->setDelegate(&owner);
        c.send(*service);
        ASSERT_TRUE(pxRunLoopUntil([&] { return answer != nullptr; }, 8000));
        // On failure, the stored error message is printed to show which answer the mall returned.
        EXPECT_FALSE(answer->hasError()) << answer->storedErrorMsg().toStdString();
        const auto seen = server->lastRequest(QString::fromLatin1(c.action));
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->method, c.method);
        // The lists compare element by element, so a right piece in the wrong wire position fails
        // the case.
        EXPECT_EQ(reviewOwnPieces(*seen), c.pieces);
    }
}

TEST_F(ReviewServiceRequestTest, MultipartPartsAndTheAppendBody)
{
    // Makes a fresh service for one request, waits up to 8000 ms for its answer, and returns a
    // copy of the last request the mall saw for the action.
    const auto send = [&](const char *action, const std::function<void(PXReviewService &)> &request) {
        PXModelPtr answer;
        auto service = std::make_shared<PXReviewService>(nullptr, [&answer](const PXModelPtr &m) { answer = m; });
        QObject owner;
        service->setDelegate(&owner);
        request(*service);
        EXPECT_TRUE(pxRunLoopUntil([&] { return answer != nullptr; }, 8000));
        return *server->lastRequest(QString::fromLatin1(action));
    };
    const QImage red = reviewTestPhoto(qRgb(200, 0, 0));
    // Three photos become parts image_file_1 to image_file_3, numbered from 1, each sent as
    // image.jpg with a JPEG content type.
    MallRequest r = send("add_review", [&](PXReviewService &s) { s.addReviewWithTitle("t", "5", "b", "2001", "1", {red, red, red}); });
    for (const char *part : {"image_file_1", "image_file_2", "image_file_3"})
        EXPECT_EQ(r.params.value(QString::fromLatin1(part)), QStringLiteral("image.jpg")) << part;
    EXPECT_FALSE(r.params.contains(QStringLiteral("image_file_0")));
    EXPECT_TRUE(r.body.contains("Content-Type: image/jpeg"));
    EXPECT_TRUE(r.body.contains("name=\"body\""));

    // Both fields whatever their texts, and one part per photo, also for a photo that gives
    // no JPEG.
    r = send("add_review", [&](PXReviewService &s) { s.addReviewWithTitle("t", "5", QString(), "2001", "1", {QImage()}); });
    EXPECT_TRUE(r.body.contains("name=\"title\""));
    EXPECT_TRUE(r.body.contains("name=\"body\""));
    EXPECT_TRUE(r.body.contains("name=\"image_file_1\""));
    EXPECT_FALSE(r.body.contains("image_file_2"));
    // An empty title still produces a title field, and no photos produce no image parts at all.
    r = send("add_review", [&](PXReviewService &s) { s.addReviewWithTitle(QString(), "5", "b", "2001", "1", {}); });
    EXPECT_TRUE(r.body.contains("name=\"title\""));
    EXPECT_TRUE(r.body.contains("name=\"body\""));
    EXPECT_FALSE(r.body.contains("image_file_"));

    // Per-product photos are named image_file_<product id>_<index>, with the index counted from 0
    // for each product, so 2001 gets _0 and _1 and 2003 gets _0.
    r = send("order_review_write", [&](PXReviewService &s) {
        s.commitReviewWithOrderId("9", "[1]", {{"2001", {red, red}}, {"2003", {red}}}, {"5", "4"});
    });
    for (const char *part : {"image_file_2001_0", "image_file_2001_1", "image_file_2003_0"})
        EXPECT_EQ(r.params.value(QString::fromLatin1(part)), QStringLiteral("image.jpg")) << part;
    // The product_reviews text is sent exactly as given.
    EXPECT_EQ(r.params.value(QStringLiteral("product_reviews")), QStringLiteral("[1]"));
    // Two ratings: only their two keys, nothing read past the list's end.
    EXPECT_EQ(r.params.value(QStringLiteral("service_rating")), QStringLiteral("4"));
    EXPECT_FALSE(r.params.contains(QStringLiteral("ddelivery_rating")));
    // Empty reviews are sent as they are.
    r = send("order_review_write", [&](PXReviewService &s) { s.commitReviewWithOrderId("9", QString(""), {}, {}); });
    EXPECT_TRUE(r.body.contains("name=\"product_reviews\""));
    // The "absent" default would show if the key were missing, so an empty result proves the field
    // is present with an empty value.
    EXPECT_EQ(r.params.value(QStringLiteral("product_reviews"), QStringLiteral("absent")), QString());

    // The appended reviews are one form-encoded value, whatever their text holds.
    r = send("order_review_append", [](PXReviewService &s) { s.appendReviewWithOrderId("9", QStringLiteral("[{\"c\":\"a&b=c+d 好\"}]")); });
    EXPECT_EQ(r.params.value(QStringLiteral("append_reviews")), QStringLiteral("[{\"c\":\"a&b=c+d 好\"}]"));
    // The body starts with the key itself, so append_reviews is the first form field.
    EXPECT_TRUE(r.body.startsWith("append_reviews="));
}

TEST(ReviewParseTest, ProductReviews)
{
    // One answer fills the page info, the reviews and the summary counts. The product's is_b2c
    // flag is copied onto every review in the list.
    auto info = PXReviewService::assembledProductReviewModel(productAnswer(R"({
        "pageinfo": {"total": "25", "page_count": "3", "page": "1"},
        "product": {"is_b2c": "1"},
        "review_list": [{"review_id": "9", "id": "x", "score": 5, "title": "", "body": null, "experience_ids": ["a", "b"],
                         "stars": {"full_star": "4"}},
                        {"id": "10", "title": "好"}],
        "summary": {"total_score_count": "150", "total_crazy_count": 147, "total_detest_count": ""}})"));
    ASSERT_TRUE(info->pageInfo);
    EXPECT_EQ(info->pageInfo->total(), QStringLiteral("25"));
    EXPECT_EQ(info->pageInfo->page_count(), QStringLiteral("3"));
    ASSERT_TRUE(info->reviewList);
    ASSERT_EQ(info->reviewList->size(), 2);
    const auto &first = *info->reviewList->at(0);
    EXPECT_EQ(first.review_id(), QStringLiteral("9"));
    EXPECT_EQ(first.score(), QStringLiteral("5"));          // a number kept as its text
    EXPECT_TRUE(first.title().isNull());                   // an empty text leaves the field nil
    EXPECT_TRUE(first.body().isNull());                    // so does a null
    ASSERT_TRUE(first.reviewImages);
    EXPECT_EQ(first.reviewImages->size(), 2);
    // Set from "product": {"is_b2c": "1"}, not from anything in the review item itself.
    EXPECT_TRUE(first.is_b2c);
    EXPECT_TRUE(info->reviewList->at(1)->review_id().isNull()); // "id" names no field of an item
    EXPECT_FALSE(info->reviewList->at(1)->reviewImages);
    EXPECT_EQ(info->total_score_count(), QStringLiteral("150"));
    EXPECT_EQ(info->total_crazy_count(), QStringLiteral("147"));
    // The empty-text detest count stays null, while the number 147 is kept as the text "147".
    EXPECT_TRUE(info->total_detest_count().isNull());

    auto bare = PXReviewService::assembledProductReviewModel(productAnswer(R"({"review_list": [{"title": "t"}]})"));
    EXPECT_FALSE(bare->pageInfo);
    // With no "product" in the answer, is_b2c stays false.
    EXPECT_FALSE(bare->reviewList->at(0)->is_b2c);
    // With no review_list at all, reviewList stays null instead of becoming an empty list.
    EXPECT_FALSE(PXReviewService::assembledProductReviewModel(productAnswer("{}"))->reviewList);
}

TEST(ReviewParseTest, DetailsListsAndOrders)
{
    auto detail = PXReviewService::assembledPXReviewDetailProduct(productAnswer(R"({
        "product": {"id": "2001", "name": "书", "title": "产品标题"},
        "review": {"title": "评论标题", "stars": {"full_star": 4, "has_half_star": "1"}, "point_items": {"a": 1},
                   "experience_ids": [1, 2], "total_helpful_num": 12, "page": "r"},
        "pageinfo": {"page": "2", "total": "7"},
        "feedbacks": [{"cust_name": "甲", "body": "谢谢"}]})"));
    // px_id is read from the product's "id".
    EXPECT_EQ(detail->px_id(), QStringLiteral("2001"));
    EXPECT_EQ(detail->title(), QStringLiteral("评论标题")); // "review" comes after "product"
    EXPECT_EQ(detail->page(), QStringLiteral("2"));         // "pageinfo" comes last
    ASSERT_TRUE(detail->stars);
    EXPECT_EQ(detail->stars->full_star(), QStringLiteral("4"));
    EXPECT_EQ(detail->stars->has_half_star(), QStringLiteral("1"));
    EXPECT_TRUE(detail->point_items.isObject());
    EXPECT_EQ(detail->experience_ids.count(), 2);
    // total_helpful_num keeps its JSON integer form rather than being turned into text.
    EXPECT_TRUE(detail->total_helpful_num.isInteger());
    ASSERT_TRUE(detail->subreviews);
    EXPECT_EQ(detail->subreviews->at(0)->cust_name(), QStringLiteral("甲"));

    auto list = PXReviewService::assembledReviewList(productAnswer(R"({"counts": 3, "items": [{"reivew_id": "55", "nick_name": "乙"}]})"));
    EXPECT_EQ(list->counts.intValue(), 3);
    ASSERT_TRUE(list->items);
    // The answer's "reivew_id" key fills both review_id and reivew_id.
    EXPECT_EQ(list->items->at(0)->review_id(), QStringLiteral("55"));
    EXPECT_EQ(list->items->at(0)->reivew_id(), QStringLiteral("55"));

    // Only the first item survives below. The others are dropped because review_id is "0",
    // review_id is missing, or body_filtered is missing.
    auto wonderful = PXReviewService::assembledWonderfulReview(productAnswer(R"({"comm_info": {"subject_id": 2001, "items": [
        {"review_id": "1", "title_filtered": "t", "body_filtered": "b"},
        {"review_id": "0", "title_filtered": "t", "body_filtered": "b"},
        {"title_filtered": "t", "body_filtered": "b"},
        {"review_id": "2", "title_filtered": "t"}]}})"));
    ASSERT_TRUE(wonderful->commInfo);
    EXPECT_TRUE(wonderful->commInfo->subject_id.isInteger());
    ASSERT_EQ(wonderful->commInfo->items->size(), 1);
    EXPECT_EQ(wonderful->commInfo->items->at(0)->review_id(), QStringLiteral("1"));
    // A count absent from comm_info is left null.
    EXPECT_TRUE(wonderful->commInfo->total_review_count().isNull());

    // Each item_list entry is built from three places: order_id from the entry itself, review_id
    // and star from its "review", and px_id from its "product".
    auto mine = PXReviewService::assembledMyReviewsInfoModel(productAnswer(R"({"pageinfo": {"page": "1"},
        "item_list": [{"order_id": "8", "review": {"review_id": "3", "stars": {"full_star": "5"}}, "product": {"id": "2001", "name": "书"}}],
        "cust_info": {"curr_lev": "3", "next_review": "2"}})"));
    ASSERT_TRUE(mine->reviewList);
    const auto &item = *mine->reviewList->at(0);
    EXPECT_EQ(item.review_id(), QStringLiteral("3"));
    EXPECT_EQ(item.px_id(), QStringLiteral("2001"));
    EXPECT_EQ(item.order_id(), QStringLiteral("8"));
    ASSERT_TRUE(item.star);
    EXPECT_EQ(item.star->full_star(), QStringLiteral("5"));
    EXPECT_EQ(mine->curr_lev(), QStringLiteral("3"));

    // Each product_list entry carries its product_id and a parsed review. The shop_service ratings
    // are kept as a raw JSON object.
    auto order = PXReviewService::assembledOrderReviewsInfoMode(productAnswer(R"({"product_list": [
        {"product_id": "2001", "review": {"score": "5", "review_imgs": ["a.jpg", "b.jpg"]}}],
        "shop_service": {"description_rating": "5"}})"));
    ASSERT_TRUE(order->reviewArray);
    const auto &product = *order->reviewArray->at(0);
    EXPECT_EQ(product.product_id(), QStringLiteral("2001"));
    EXPECT_EQ(product.review->score(), QStringLiteral("5"));
    EXPECT_EQ(product.review->review_imgs.count(), 2);
    ASSERT_TRUE(product.append); // made even without "append"
    EXPECT_TRUE(product.append->score().isNull());
    EXPECT_TRUE(order->shopService.isObject());

    // A numeric review_id of 5 is read as the text "5", and the stars dictionary still builds a
    // stars model.
    auto row = PXReviewService::assembledReviewRow(productAnswer(R"({"review_id": 5, "stars": {"full_star": "3"}})"));
    EXPECT_EQ(row->review_id, QStringLiteral("5"));
    ASSERT_TRUE(row->stars);
    // A numeric page_count of 2 becomes the text "2".
    auto paging = PXReviewService::assembledPageInfo(productAnswer(R"({"total": "9", "page_count": 2, "next": "2"})"));
    EXPECT_EQ(paging->page_count(), QStringLiteral("2"));

    PXReviewService service(nullptr, PXServiceAction());
    // An unknown kind such as 12 gives no model, while AddReviewKind builds a PXAddReviewResponse
    // even from an empty answer.
    EXPECT_EQ(service.assembledModel(productAnswer("{}"), 12), nullptr);
    EXPECT_EQ(service.assembledModel(productAnswer("{}"), PXReviewService::AddReviewKind)->className(), QStringLiteral("PXAddReviewResponse"));
}

} // namespace
