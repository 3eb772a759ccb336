/*
 * Builds the review service's requests and reads their answers into review models. Each request
 * method records its kind with setType before sending, through sendKind for plain GETs or by hand
 * for the multipart and form POSTs, and assembledModel switches on that kind to pick a parser.
 * Query strings are chains of "&key=value" pieces from PXOldService::param, and the helpers below
 * decide whether a key appears at all. Each static parser creates an empty model first and fills
 * only the sections whose JSON shape matches, so a missing or mistyped section leaves that part of
 * the model unfilled instead of failing the whole answer.
 */
#include "Classes/ProductPage/PXReviewService.h"

#include "Classes/ProductPage/Model/ReviewModels.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/UIScreen.h"

#include <QBuffer>

namespace {
// The five shop ratings of an order's review page, in the order the caller lists them.
const char *const kReviewRatingKeys[] = {"description_rating", "service_rating", "ddelivery_rating", "dpackage_rating",
                                         "price_rating"};

// "&key=value" when the value is given (not null), else nothing.
QString reviewParamIfGiven(const char *key, const QString &value)
{
    // The test is isNull, not isEmpty: ("page", QString()) adds nothing, while ("page", "2") gives
    // "&page=2". A non-null empty string still adds the key with an empty value.
    return value.isNull() ? QString() : PXOldService::param(QLatin1String(key), value);
}

// Always adds the key, even for a null value; used where the request must carry the key whatever
// the caller passes.
QString reviewParam(const char *key, const QString &value)
{
    return PXOldService::param(QLatin1String(key), value);
}

// Reads only full_star and has_half_star by name through checkString. Every caller checks that
// "stars" is an object before calling.
std::shared_ptr<CommonStar> reviewStarOf(const PXJson &stars)
{
    auto star = std::make_shared<CommonStar>();
    star->setFull_star(Utilities::checkString(stars, "full_star"));
    star->setHas_half_star(Utilities::checkString(stars, "has_half_star"));
    return star;
}

// Fills the page info by matching keys with setValueForModel. assembledPageInfo below instead
// reads four named keys.
std::shared_ptr<CommonPageInfo> reviewFilledPageInfo(const PXJson &dic)
{
    auto info = std::make_shared<CommonPageInfo>();
    Utilities::setValueForModel(info, dic);
    return info;
}
} // namespace

// Records the kind, then sends a GET built from the action and the already-encoded parameter
// string. The recorded kind is the value assembledModel's switch later uses.
void PXReviewService::sendKind(Kind kind, const QString &action, const QString &params)
{
    setType(kind);
    asynGet(assembledUrl(action, params));
}

void PXReviewService::getReviewListByProductId(const QString &productId, const QString &page, const QString &pagesize,
                                               const QString &filterType)
{
    // The trailing postion piece goes through reviewParam, so it is sent even when every optional
    // argument is null.
    sendKind(ProductReviewsKind, QStringLiteral("get_product_reviews"),
             reviewParamIfGiven("product_id", productId) + reviewParamIfGiven("page", page)
                 + reviewParamIfGiven("pagesize", pagesize) + reviewParamIfGiven("filtertype", filterType)
                 + reviewParam("postion", QStringLiteral("get_product_detail")));
}

void PXReviewService::addFeedback(const QString &content, const QString &feedbackType, const QString &mobile)
{
    // PlainKind answers are read as a bare PXModel, so the caller learns only whether the call
    // failed and with what message.
    sendKind(PlainKind, QStringLiteral("add_feedback"),
             reviewParamIfGiven("content", content) + reviewParamIfGiven("feedback_type", feedbackType)
                 + reviewParamIfGiven("mobile", mobile) + reviewParam("phone_model", QStringLiteral("iPhone")));
}

void PXReviewService::getWonderfulReview(const QString &productId)
{
    // With a null id the request carries no parameters at all.
    sendKind(WonderfulKind, QStringLiteral("get_wonderful_review"), reviewParamIfGiven("product_id", productId));
}

void PXReviewService::getReviewListById(const QString &productId, const QString &page, const QString &page_size,
                                        const QString &sort)
{
    // The size is taken from the main screen at call time, unlike the my-review lists, which ask
    // Utilities::chooseImageSize.
    const QString size = UIScreen::mainScreen()->scale() > 1 ? QStringLiteral("b") : QStringLiteral("m");
    sendKind(ReviewListKind, QStringLiteral("get_review_list"),
             reviewParamIfGiven("product_id", productId) + reviewParamIfGiven("page", page) + reviewParamIfGiven("sort", sort)
                 + reviewParamIfGiven("page_size", page_size) + reviewParam("img_size", size));
}

void PXReviewService::getMyReviewListForPage(qint64 page, qint64 pageSize)
{
    // The numbers are converted with QString::number, so all three keys are always present. For
    // example, page 3 and size 10 give "&page=3&page_size=10&img_size=…".
    sendKind(MyReviewKind, QStringLiteral("get_my_review"),
             reviewParam("page", QString::number(page)) + reviewParam("page_size", QString::number(pageSize))
                 + reviewParam("img_size", Utilities::chooseImageSize()));
}

void PXReviewService::getUnReviewListForPage(qint64 page, qint64 pageSize)
{
    // Whatever the answer body holds, assembledModel returns an empty PXUnReviewList for this
    // kind.
    sendKind(UnReviewKind, QStringLiteral("get_review_buy"),
             reviewParam("page", QString::number(page)) + reviewParam("page_size", QString::number(pageSize))
                 + reviewParam("img_size", Utilities::chooseImageSize()));
}

void PXReviewService::getReviewDetailByReviewID(const QString &reviewId, qint64 add, const QString &page)
{
    // The page size is fixed at 20 whatever the caller wants. review_id is sent even when null;
    // page is sent only when given.
    QString params = reviewParam("review_id", reviewId) + reviewParam("page_size", QStringLiteral("20"))
                     + reviewParamIfGiven("page", page);
    // 0 leaves the key out. Any other value is sent as its number: add 1 gives "&is_my_review=1",
    // and add 2 gives "&is_my_review=2".
    if (add != 0)
        params += reviewParam("is_my_review", QString::number(add));
    sendKind(DetailKind, QStringLiteral("get_review_and_feedbacks"), params);
}

void PXReviewService::getReviewDetailWithReviewId(const QString &reviewId, const QString &page, const QString &pageSize,
                                                  bool isMyreview)
{
    // Shares DetailKind and the action with getReviewDetailByReviewID, so both answers go through
    // assembledPXReviewDetailProduct.
    sendKind(DetailKind, QStringLiteral("get_review_and_feedbacks"),
             reviewParamIfGiven("review_id", reviewId) + reviewParamIfGiven("page", page)
                 + reviewParamIfGiven("page_size", pageSize) + reviewParam("is_my_review", isMyreview ? QStringLiteral("1") : QStringLiteral("0"))
                 + reviewParam("img_size", QStringLiteral("b")));
}

void PXReviewService::add_review_feedback_actionByReviewID(const QString &reviewId, const QString &content)
{
    sendKind(PlainKind, QStringLiteral("add_review_feedback"),
             reviewParamIfGiven("review_id", reviewId) + reviewParamIfGiven("content", content));
}

void PXReviewService::add_voteByReviewID(const QString &reviewId)
{
    // Both keys are always sent: review_id even when null, and vote_type always 1.
    sendKind(PlainKind, QStringLiteral("add_vote"), reviewParam("review_id", reviewId) + reviewParam("vote_type", QStringLiteral("1")));
}

QVariantMap PXReviewService::photoPart(const QImage &image, const QString &keyName)
{
    QByteArray bytes;
    // A null image skips encoding, but the part is still returned with empty fileData, so the
    // caller's part count does not shrink.
    if (!image.isNull()) {
        // The buffer writes straight into bytes, which image.save fills with the JPEG at
        // kPhotoQuality.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", kPhotoQuality);
    }
    // These four keys describe one file part. The file name and content type are the same for
    // every photo; only the key name tells photos apart.
    return {{QStringLiteral("fileData"), bytes},
            {QStringLiteral("keyName"), keyName},
            {QStringLiteral("fileName"), QStringLiteral("image.jpg")},
            {QStringLiteral("contentType"), QStringLiteral("image/jpeg")}};
}

void PXReviewService::addReviewWithTitle(const QString &title, const QString &score, const QString &body,
                                         const QString &productID, const QString &orderId, const QList<QImage> &imageArray)
{
    // Set by hand because this request is a multipart POST, not a sendKind GET.
    setType(AddReviewKind);
    // Title and body travel twice: percent-encoded in the URL and again as form fields in the
    // body.
    const QString url = assembledUrl(QStringLiteral("add_review"),
                                     reviewParam("order_id", orderId) + reviewParam("product_id", productID)
                                         + reviewParam("title", title) + reviewParam("body", body) + reviewParam("score", score));
    const QVariantMap fields{{QStringLiteral("title"), title}, {QStringLiteral("body"), body}};
    QVariantList parts;
    // Keys count from 1, so three photos give image_file_1, image_file_2 and image_file_3. An
    // empty list sends no file parts.
    for (qsizetype i = 0; i < imageArray.size(); ++i)
        parts.append(photoPart(imageArray.at(i), QStringLiteral("image_file_%1").arg(i + 1)));
    asynPost(url, fields, parts);
}

void PXReviewService::getMyReviewsForPage(const QString &page, const QString &pageSize)
{
    // This action takes "pagesize" with no underscore, as get_product_reviews does.
    sendKind(MyReviewsKind, QStringLiteral("get_my_review_product"), reviewParamIfGiven("page", page) + reviewParamIfGiven("pagesize", pageSize));
}

void PXReviewService::getOrderReviewsInfoWithOrderID(const QString &orderId)
{
    setType(OrderReviewKind);
    // The URL is logged after passing through redactedForLog, then sent unchanged.
    const QString url = assembledUrl(QStringLiteral("order_review"), reviewParamIfGiven("order_id", orderId));
    PXLOG(QStringLiteral("==== 订单评论详情 url = %1").arg(redactedForLog(url)));
    asynGet(url);
}

void PXReviewService::commitReviewWithOrderId(const QString &orderId, const QString &reviewJson,
                                              const QList<ProductPhotos> &reviewImages, const QStringList &shopService)
{
    setType(OrderWriteKind);
    // isEmpty, so both a null and an empty id leave order_id out. shopService is positional: entry
    // 0 goes to description_rating, entry 1 to service_rating, and so on. Three entries send only
    // the first three ratings, and entries past the fifth are ignored.
    QString params = orderId.isEmpty() ? QString() : reviewParam("order_id", orderId);
    // Only the entries the list has: nothing is read past its end.
    for (qsizetype i = 0; i < std::min<qsizetype>(shopService.size(), std::size(kReviewRatingKeys)); ++i)
        params += reviewParam(kReviewRatingKeys[i], shopService.at(i));
    const QString url = assembledUrl(QStringLiteral("order_review_write"), params);
    // The review text is sent as given, as one form field; nothing here parses it.
    const QVariantMap fields{{QStringLiteral("product_reviews"), reviewJson}};
    QVariantList parts;
    // Keys number from 0 within each product: product "88" with two photos gives image_file_88_0
    // and image_file_88_1. A product with no photos adds no parts.
    for (const ProductPhotos &entry : reviewImages)
        for (qsizetype i = 0; i < entry.imageArray.size(); ++i)
            parts.append(photoPart(entry.imageArray.at(i), QStringLiteral("image_file_%1_%2").arg(entry.product_id).arg(i)));
    asynPost(url, fields, parts);
}

void PXReviewService::appendReviewWithOrderId(const QString &orderId, const QString &reviews)
{
    setType(OrderAppendKind);
    const QString url = assembledUrl(QStringLiteral("order_review_append"), reviewParamIfGiven("order_id", orderId));
    // The body is one form field assembled by hand rather than a field map, so the reviews text is
    // percent-encoded before the UTF-8 conversion.
    asynPost(url, (QStringLiteral("append_reviews=") + percentEncoded(reviews)).toUtf8());
}

// Maps each Kind to its parser; a value outside the enum gives nullptr.
PXModelPtr PXReviewService::assembledModel(const PXJson &dic, int type)
{
    switch (type) {
    case WonderfulKind: return assembledWonderfulReview(dic);
    case ReviewListKind: return assembledReviewList(dic);
    // MyReviewKind, UnReviewKind and AddReviewKind ignore the body and return an empty model of
    // their class.
    case MyReviewKind: return std::make_shared<PXMyReviewList>();
    case UnReviewKind: return std::make_shared<PXUnReviewList>();
    case DetailKind: return assembledPXReviewDetailProduct(dic);
    case AddReviewKind: return std::make_shared<PXAddReviewResponse>();
    // These three kinds keep only the generic status of the answer.
    case PlainKind:
    case OrderWriteKind:
    case OrderAppendKind: return std::make_shared<PXModel>();
    case ProductReviewsKind: return assembledProductReviewModel(dic);
    case MyReviewsKind: return assembledMyReviewsInfoModel(dic);
    case OrderReviewKind: return assembledOrderReviewsInfoMode(dic);
    default: return nullptr;
    }
}

// ---- parsers ----

std::shared_ptr<WonderfulReview> PXReviewService::assembledWonderfulReview(const PXJson &dic)
{
    // Without a comm_info object, the result has no commInfo at all.
    auto review = std::make_shared<WonderfulReview>();
    const PXJson comm = dic["comm_info"];
    if (!comm.isObject())
        return review;
    auto info = std::make_shared<WonderfulReviewCommInfo>();
    info->subject_id = comm["subject_id"];
    // If items is not an array, info keeps its default items but is still attached below.
    if (comm["items"].isArray()) {
        QList<std::shared_ptr<WonderfulReviewItem>> items;
        for (const PXJson &element : comm["items"].elements()) {
            auto item = std::make_shared<WonderfulReviewItem>();
            // Each item is filled first and tested after. An id that is not a number converts to
            // 0, so an id like "abc" is dropped along with "0".
            Utilities::setValueForModel(item, element);
            // Only items with an id and both texts are featured.
            if (item->review_id().toLongLong() != 0 && !item->title_filtered().isEmpty() && !item->body_filtered().isEmpty())
                items.append(item);
        }
        info->items = items;
    }
    review->commInfo = info;
    return review;
}

std::shared_ptr<PXReviewList> PXReviewService::assembledReviewList(const PXJson &dic)
{
    auto list = std::make_shared<PXReviewList>();
    // counts is copied as raw JSON. Unlike the wonderful-review items, every list item is kept.
    list->counts = dic["counts"];
    if (dic["items"].isArray()) {
        QList<std::shared_ptr<PXReviewItem>> items;
        for (const PXJson &element : dic["items"].elements()) {
            auto item = std::make_shared<PXReviewItem>();
            Utilities::setValueForModel(item, element);
            items.append(item);
        }
        list->items = items;
    }
    return list;
}

std::shared_ptr<PXReviewDetail> PXReviewService::assembledPXReviewDetailProduct(const PXJson &dic)
{
    auto detail = std::make_shared<PXReviewDetail>();
    // Product, review and pageinfo are filled into the same object in that order, so a key found
    // in more than one section ends up with the later section's value.
    Utilities::setValueForModel(detail, dic["product"]);
    const PXJson review = dic["review"];
    if (review["stars"].isObject())
        detail->stars = reviewStarOf(review["stars"]);
    Utilities::setValueForModel(detail, review);
    // These three are kept as raw JSON, not mapped onto fields.
    detail->experience_ids = review["experience_ids"];
    detail->point_items = review["point_items"];
    detail->total_helpful_num = review["total_helpful_num"];
    Utilities::setValueForModel(detail, dic["pageinfo"]);
    // Each reply object becomes one subreview; without a feedbacks array, subreviews keeps its
    // default.
    if (dic["feedbacks"].isArray()) {
        QList<std::shared_ptr<PXReviewDetailResponse>> replies;
        for (const PXJson &element : dic["feedbacks"].elements()) {
            auto reply = std::make_shared<PXReviewDetailResponse>();
            Utilities::setValueForModel(reply, element);
            replies.append(reply);
        }
        detail->subreviews = replies;
    }
    return detail;
}

std::shared_ptr<PXProductReviewsInfo> PXReviewService::assembledProductReviewModel(const PXJson &dic)
{
    auto info = std::make_shared<PXProductReviewsInfo>();
    if (dic["pageinfo"].isObject())
        info->pageInfo = reviewFilledPageInfo(dic["pageinfo"]);
    // Computed once and stamped on every item. A missing product object or a missing flag gives
    // false.
    const bool b2c = dic["product"].isObject() && dic["product"]["is_b2c"].boolValue();
    if (dic["review_list"].isArray()) {
        QList<std::shared_ptr<PXProductReviewItem>> items;
        for (const PXJson &element : dic["review_list"].elements()) {
            auto item = std::make_shared<PXProductReviewItem>();
            item->is_b2c = b2c;
            // Images are taken only when experience_ids is an array.
            if (element["experience_ids"].isArray())
                item->reviewImages = element["experience_ids"].elements();
            Utilities::setValueForModel(item, element);
            items.append(item);
        }
        info->reviewList = items;
    }
    // The summary fills the info object's own fields after the list is built.
    if (dic["summary"].isObject())
        Utilities::setValueForModel(info, dic["summary"]);
    return info;
}

std::shared_ptr<PXMyReviewsInfo> PXReviewService::assembledMyReviewsInfoModel(const PXJson &dic)
{
    auto info = std::make_shared<PXMyReviewsInfo>();
    if (dic["pageinfo"].isObject())
        info->pageInfo = reviewFilledPageInfo(dic["pageinfo"]);
    if (dic["item_list"].isArray()) {
        QList<std::shared_ptr<PXMyReviewItem>> items;
        for (const PXJson &element : dic["item_list"].elements()) {
            auto item = std::make_shared<PXMyReviewItem>();
            // Each item is filled from review, then product, then the element itself, so for a
            // shared key the element's own value wins.
            const PXJson review = element["review"];
            if (review.isObject()) {
                Utilities::setValueForModel(item, review);
                // A star model is created only when the review has a stars object; otherwise
                // item->star keeps its default.
                if (review["stars"].isObject()) {
                    item->star = std::make_shared<CommonStar>();
                    Utilities::setValueForModel(item->star, review["stars"]);
                }
            }
            if (element["product"].isObject())
                Utilities::setValueForModel(item, element["product"]);
            Utilities::setValueForModel(item, element);
            items.append(item);
        }
        info->reviewList = items;
    }
    // Customer fields are filled onto the info object only when cust_info is an object.
    if (dic["cust_info"].isObject())
        Utilities::setValueForModel(info, dic["cust_info"]);
    return info;
}

std::shared_ptr<PXOrderReviewsItem> PXReviewService::assembledOrderReviewsInfoMode(const PXJson &dic)
{
    auto order = std::make_shared<PXOrderReviewsItem>();
    if (dic["product_list"].isArray()) {
        QList<std::shared_ptr<ReviewItem>> items;
        // Only a capacity hint: a list longer than 100 still grows as needed.
        items.reserve(100);
        for (const PXJson &element : dic["product_list"].elements()) {
            auto item = std::make_shared<ReviewItem>();
            // review and append are filled into the item's own members with the array-aware
            // filler, and the element's top-level keys are filled last.
            if (element["review"].isObject())
                Utilities::setValueForModelForArray(item->review, element["review"]);
            if (element["append"].isObject())
                Utilities::setValueForModelForArray(item->append, element["append"]);
            Utilities::setValueForModel(item, element);
            items.append(item);
        }
        order->reviewArray = items;
    }
    // shop_service is kept as raw JSON, and only when it is an object.
    if (dic["shop_service"].isObject())
        order->shopService = dic["shop_service"];
    return order;
}

std::shared_ptr<CommonPageInfo> PXReviewService::assembledPageInfo(const PXJson &dic)
{
    auto info = std::make_shared<CommonPageInfo>();
    // Reads exactly total, page_count, page and next as text. Any other key of the page object is
    // ignored.
    info->setTotal(Utilities::checkString(dic, "total"));
    info->setPage_count(Utilities::checkString(dic, "page_count"));
    info->setPage(Utilities::checkString(dic, "page"));
    info->setNext(Utilities::checkString(dic, "next"));
    return info;
}

std::shared_ptr<ReviewList> PXReviewService::assembledReviewRow(const PXJson &dic)
{
    auto row = std::make_shared<ReviewList>();
    // Reads seven named keys as text, then the stars only when they form an object.
    row->review_id = Utilities::checkString(dic, "review_id");
    row->creation_date = Utilities::checkString(dic, "creation_date");
    row->title = Utilities::checkString(dic, "title");
    row->body = Utilities::checkString(dic, "body");
    row->total_feedback_num = Utilities::checkString(dic, "total_feedback_num");
    row->score = Utilities::checkString(dic, "score");
    row->custom_id = Utilities::checkString(dic, "custom_id");
    if (dic["stars"].isObject())
        row->stars = reviewStarOf(dic["stars"]);
    return row;
}
