#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include <memory>

class PXProductReviewsInfo;
class PXReviewDetail;
class PXMyReviewsInfo;
class PXOrderReviewsItem;
class WonderfulReview;
class PXReviewList;
class CommonPageInfo;
class ReviewList;

// The request service of product reviews and of the shopper's feedback on the application:
// the reviews of a product (the product page's reviews tab), review lists and details, votes and
// replies, writing a review with photos, the review pages of an order (read, write with photos,
// append) and the feedback form ("add_feedback", the personal centre). One instance carries one
// request at a time: a caller cancels the outstanding one before it sends another, and sends
// releaseService() before it lets the instance go.
//
// Values go through the shared parameter builder (each value percent-encoded on its own), also
// review and feedback texts and the appended reviews' JSON.
//
// Threads: requests are built and sent on the main thread; the parsers run on the engine's
// parsing pool and the callback arrives on the main thread.
class PXReviewService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // The kinds of request (the parser of their answers).
    enum Kind {
        WonderfulKind = 0,      // WonderfulReview
        ReviewListKind = 1,     // PXReviewList
        MyReviewKind = 2,       // PXMyReviewList (empty)
        UnReviewKind = 3,       // PXUnReviewList (empty)
        DetailKind = 4,         // PXReviewDetail
        AddReviewKind = 5,      // PXAddReviewResponse (empty)
        PlainKind = 6,          // PXModel: replies, votes, feedback
        ProductReviewsKind = 7, // PXProductReviewsInfo
        MyReviewsKind = 8,      // PXMyReviewsInfo
        OrderReviewKind = 9,    // PXOrderReviewsItem
        OrderWriteKind = 10,    // PXModel
        OrderAppendKind = 11,   // PXModel
    };
    // JPEG quality of review photos.
    static constexpr int kPhotoQuality = 60;

    // "get_product_reviews": product_id, page, pagesize, filtertype when given, then always
    // "&postion=get_product_detail" (so spelled on the wire).
    void getReviewListByProductId(const QString &productId, const QString &page, const QString &pagesize,
                                  const QString &filterType);
    // "add_feedback": content, feedback_type, mobile when given, then "&phone_model=iPhone".
    void addFeedback(const QString &content, const QString &feedbackType, const QString &mobile);
    // "get_wonderful_review": product_id when given.
    void getWonderfulReview(const QString &productId);
    // "get_review_list": product_id, page, sort, page_size (sort before page size) when given,
    // then img_size "b" on a screen of scale above 1, else "m".
    void getReviewListById(const QString &productId, const QString &page, const QString &page_size, const QString &sort);
    // "get_my_review" / "get_review_buy": page, page_size and the device's picture size.
    void getMyReviewListForPage(qint64 page, qint64 pageSize);
    void getUnReviewListForPage(qint64 page, qint64 pageSize);
    // "get_review_and_feedbacks": review_id and page_size 20, page when given, is_my_review
    // when the flag is not 0.
    void getReviewDetailByReviewID(const QString &reviewId, qint64 add, const QString &page);
    // "get_review_and_feedbacks": review_id, page, page_size when given, always is_my_review
    // (0 or 1) and img_size "b".
    void getReviewDetailWithReviewId(const QString &reviewId, const QString &page, const QString &pageSize, bool isMyreview);
    // "add_review_feedback": review_id, content when given.
    void add_review_feedback_actionByReviewID(const QString &reviewId, const QString &content);
    // "add_vote": review_id and vote_type 1.
    void add_voteByReviewID(const QString &reviewId);
    // "add_review", multipart: URL order_id, product_id, title, body, score; form fields
    // "title" and "body"; one JPEG part "image_file_<n>" per photo, numbered from 1.
    void addReviewWithTitle(const QString &title, const QString &score, const QString &body, const QString &productID,
                            const QString &orderId, const QList<QImage> &imageArray);
    // "get_my_review_product": page, pagesize when given.
    void getMyReviewsForPage(const QString &page, const QString &pageSize);
    // "order_review": order_id when given.
    void getOrderReviewsInfoWithOrderID(const QString &orderId);
    // One product's photos for commitReviewWithOrderId.
    struct ProductPhotos {
        QString product_id;
        QList<QImage> imageArray;
    };
    // "order_review_write", multipart: order_id when not empty; the five ratings
    // (description, service, delivery, packaging, price) from the entries the list has; form
    // field "product_reviews" with the text; one JPEG part "image_file_<product>_<n>" per photo,
    // numbered from 0 within its product.
    void commitReviewWithOrderId(const QString &orderId, const QString &reviewJson, const QList<ProductPhotos> &reviewImages,
                                 const QStringList &shopService);
    // "order_review_append", form POST: order_id in the URL when given; body
    // "append_reviews=<JSON text, form-encoded>".
    void appendReviewWithOrderId(const QString &orderId, const QString &reviews);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;

    // ---- parsers (also used by tests) ----
    static std::shared_ptr<WonderfulReview> assembledWonderfulReview(const PXJson &dic);
    static std::shared_ptr<PXReviewList> assembledReviewList(const PXJson &dic);
    static std::shared_ptr<PXReviewDetail> assembledPXReviewDetailProduct(const PXJson &dic);
    static std::shared_ptr<PXProductReviewsInfo> assembledProductReviewModel(const PXJson &dic);
    static std::shared_ptr<PXMyReviewsInfo> assembledMyReviewsInfoModel(const PXJson &dic);
    static std::shared_ptr<PXOrderReviewsItem> assembledOrderReviewsInfoMode(const PXJson &dic);
    // The paging reader and the review-row reader no request uses.
    static std::shared_ptr<CommonPageInfo> assembledPageInfo(const PXJson &dic);
    static std::shared_ptr<ReviewList> assembledReviewRow(const PXJson &dic);

    // A photo as a JPEG file part (with no bytes when the photo gives none).
    static QVariantMap photoPart(const QImage &image, const QString &keyName);

private:
    void sendKind(Kind kind, const QString &action, const QString &params);
};

using PXReviewServicePtr = std::shared_ptr<PXReviewService>;
