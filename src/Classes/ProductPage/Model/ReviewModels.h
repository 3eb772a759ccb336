#pragma once

#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Common/CommonStar.h"
#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>
#include <optional>

// The answer models of the review service (PXReviewService): one top model per answer with the
// records and lists nested in it. The service's parsers build them on the parsing pool; they are
// read-only afterwards. Text fields carry their wire names and are filled by the generic filler
// (Utilities::setValueForModel); nested objects and lists are set by the parsers. A list that
// stays std::nullopt was not in the answer (as opposed to an empty one).
//
// The field lists are kept once, as X-lists, for the declaration and the filler's table.

// A text field whose setter is set_<name>.
#define PX_REVIEW_TEXT(name) PX_TEXT_FIELD(name, set_##name)

#define PX_PRODUCT_REVIEW_ITEM_FIELDS(X)                                                           \
    X(review_id) X(creation_date) X(cust_name) X(cust_img) X(cust_level_simple) X(title) X(body)   \
    X(total_feedback_num) X(total_helpful_num) X(score)

// One element of "get_product_reviews"'s "review_list".
class PXProductReviewItem : public PXModel
{
    PX_PRODUCT_REVIEW_ITEM_FIELDS(PX_REVIEW_TEXT)
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXProductReviewItem"); }
    // The entries of the element's "experience_ids" array; nullopt when it had none.
    std::optional<QList<PXJson>> reviewImages;
    // The answer's "product"."is_b2c", copied into every item.
    bool is_b2c = false;
};

#define PX_PRODUCT_REVIEWS_INFO_FIELDS(X)                                                          \
    X(total_score_count) X(total_crazy_count) X(total_indifferent_count) X(total_detest_count)

// "get_product_reviews": paging, the reviews and the rating counts of "summary".
class PXProductReviewsInfo : public PXModel
{
    PX_PRODUCT_REVIEWS_INFO_FIELDS(PX_REVIEW_TEXT)
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXProductReviewsInfo"); }
    std::shared_ptr<CommonPageInfo> pageInfo;
    std::optional<QList<std::shared_ptr<PXProductReviewItem>>> reviewList;
};

#define PX_REVIEW_DETAIL_RESPONSE_FIELDS(X)                                                        \
    X(cust_id) X(cust_name) X(cust_level_simple) X(cust_lev) X(cust_img) X(title) X(body) X(creation_date)

// One reply of "get_review_and_feedbacks"'s "feedbacks".
class PXReviewDetailResponse : public PXModel
{
    PX_REVIEW_DETAIL_RESPONSE_FIELDS(PX_REVIEW_TEXT)
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXReviewDetailResponse"); }
};

#define PX_REVIEW_DETAIL_FIELDS(X)                                                                 \
    X(total) X(page_count) X(start) X(page) X(px_id) X(name) X(image_url) X(is_b2c) X(product_id)  \
    X(title) X(body) X(score) X(creation_date) X(review_id) X(total_points) X(total_feedback_num)   \
    X(cust_img) X(cust_lev) X(cust_name) X(cust_id)

// "get_review_and_feedbacks": one review with its replies, filled from "product", then
// "review", then "pageinfo" (a later dictionary overwrites a field of the same name).
class PXReviewDetail : public PXModel
{
    PX_REVIEW_DETAIL_FIELDS(PX_REVIEW_TEXT)
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXReviewDetail"); }
    PXJson point_items;        // "review"."point_items", as it came
    PXJson experience_ids;     // "review"."experience_ids", as it came
    PXJson total_helpful_num;  // "review"."total_helpful_num", as it came
    std::shared_ptr<CommonStar> stars;
    std::optional<QList<std::shared_ptr<PXReviewDetailResponse>>> subreviews;
};

#define PX_MY_REVIEW_ITEM_FIELDS(X)                                                                \
    X(order_id) X(review_id) X(write) X(total_points) X(px_id) X(name) X(is_b2c) X(image_url)

// One element of "get_my_review_product"'s "item_list".
class PXMyReviewItem : public PXModel
{
    PX_MY_REVIEW_ITEM_FIELDS(PX_REVIEW_TEXT)
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXMyReviewItem"); }
    std::shared_ptr<CommonStar> star;
};

#define PX_MY_REVIEWS_INFO_FIELDS(X)                                                               \
    X(curr_lev) X(curr_level_simple) X(next_lev) X(review_count) X(sub_review_count) X(next_review)

// "get_my_review_product": the shopper's reviews and reviewer level ("cust_info").
class PXMyReviewsInfo : public PXModel
{
    PX_MY_REVIEWS_INFO_FIELDS(PX_REVIEW_TEXT)
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXMyReviewsInfo"); }
    std::shared_ptr<CommonPageInfo> pageInfo;
    std::optional<QList<std::shared_ptr<PXMyReviewItem>>> reviewList;
};

#define PX_REVIEW_CONTENT_FIELDS(X)                                                                \
    X(score) X(total_points) X(content) X(creation_date) X(append_content) X(append_time)

// A review or its appendix on an order's review page; array values stay lists.
class ReviewContent : public PXModel
{
    PX_REVIEW_CONTENT_FIELDS(PX_REVIEW_TEXT)
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ReviewContent"); }
    PXJson review_imgs;            // the "review_imgs" array
    QList<PXJson> reviewPicArray;  // no wire key fills it
};

#define PX_REVIEW_ITEM_ORDER_FIELDS(X)                                                             \
    X(product_id) X(main_product_id) X(product_name) X(product_image) X(is_baihuo) X(is_comment)   \
    X(is_append) X(is_verify)

// One product of "order_review"'s "product_list"; review and append always exist.
class ReviewItem : public PXModel
{
    PX_REVIEW_ITEM_ORDER_FIELDS(PX_REVIEW_TEXT)
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ReviewItem"); }
    std::shared_ptr<ReviewContent> review = std::make_shared<ReviewContent>();
    std::shared_ptr<ReviewContent> append = std::make_shared<ReviewContent>();
};

// "order_review": the products of an order with their reviews, and the shop's rating block.
class PXOrderReviewsItem : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXOrderReviewsItem"); }
    std::optional<QList<std::shared_ptr<ReviewItem>>> reviewArray;
    PXJson shopService;  // "shop_service", as it came
};

#define PX_REVIEW_LIST_ITEM_FIELDS(X)                                                              \
    X(review_id) X(product_id) X(creation_date) X(img_path) X(form_source) X(is_wonderful) X(title) \
    X(advantage) X(helpful_count) X(vote_count) X(score) X(nick_name) X(from_platform) X(is_buy)    \
    X(defect)

// One element of "get_review_list"'s "items". "reivew_id" (so spelled on the wire) is a second
// name of review_id.
class PXReviewItem : public PXModel
{
    PX_REVIEW_LIST_ITEM_FIELDS(PX_REVIEW_TEXT)
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXReviewItem"); }
    const QString &reivew_id() const { return m_review_id; }
    void set_reivew_id(const QString &v) { m_review_id = v; }
};

// "get_review_list".
class PXReviewList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXReviewList"); }
    PXJson counts;  // as it came
    std::optional<QList<std::shared_ptr<PXReviewItem>>> items;
};

#define PX_WONDERFUL_ITEM_FIELDS(X)                                                                \
    X(review_id) X(customer_id) X(creation_date) X(last_changed_date) X(title_filtered)            \
    X(body_filtered) X(body2_filtered) X(total_feedback_num) X(total_vote_count)                   \
    X(total_helpful_count) X(creation_ip_addr) X(last_update_ip_addr) X(customer_email) X(score)   \
    X(emotion_factor) X(location_factor) X(wonderful_flag) X(display_id) X(buy_shop_id)            \
    X(show_type) X(score_list) X(suit_list) X(body3) X(device_type) X(q_question_type)             \
    X(q_question_id) X(q_customer_nickname) X(q_customer_email) X(review_has_img)                  \
    X(q_creation_ip_addr) X(q_body_filtered) X(q_last_changed_date) X(q_title_filtered)            \
    X(q_last_update_ip_addr) X(q_answer1_body_filtered) X(q_display_id) X(q_creation_date)         \
    X(q_customer_id) X(q_answer1_title_filtered) X(q_buy_shop_id) X(q_total_answer_num)

// One featured review of "get_wonderful_review".
class WonderfulReviewItem : public PXModel
{
    PX_WONDERFUL_ITEM_FIELDS(PX_REVIEW_TEXT)
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("WonderfulReviewItem"); }
};

#define PX_WONDERFUL_COMM_INFO_FIELDS(X)                                                           \
    X(subject_type) X(total_review_count) X(total_question_count) X(total_happy_count)             \
    X(total_sadly_count) X(total_touched_count) X(total_noimpression_count) X(total_bitter_count)  \
    X(total_hypnosis_count) X(total_enjoy_count) X(total_benefited_count) X(total_bed_count)       \
    X(total_bus_count) X(total_cafe_count) X(total_desk_count) X(total_sofa_count)                 \
    X(total_office_count) X(total_library_count) X(total_bathroom_count) X(total_crazy_count)      \
    X(total_like_count) X(total_indifferent_count) X(total_dislike_count) X(total_detest_count)    \
    X(average_score) X(total_buyer_review_count)

// "get_wonderful_review"'s "comm_info": the subject and its featured reviews; the count fields
// are not filled by the parser.
class WonderfulReviewCommInfo : public PXModel
{
    PX_WONDERFUL_COMM_INFO_FIELDS(PX_REVIEW_TEXT)
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("WonderfulReviewCommInfo"); }
    PXJson subject_id;  // as it came
    std::optional<QList<std::shared_ptr<WonderfulReviewItem>>> items;
};

// "get_wonderful_review".
class WonderfulReview : public PXModel
{
public:
    QString className() const override { return QStringLiteral("WonderfulReview"); }
    std::shared_ptr<WonderfulReviewCommInfo> commInfo;
};

// "get_my_review" and "get_review_buy": created empty, the caller reads dictOriginalData().
class PXMyReviewList : public PXModel
{
    PX_REVIEW_TEXT(total_nums)
public:
    QString className() const override { return QStringLiteral("PXMyReviewList"); }
    QList<PXJson> items;
};

class PXUnReviewList : public PXModel
{
    PX_REVIEW_TEXT(total_nums)
public:
    QString className() const override { return QStringLiteral("PXUnReviewList"); }
    QList<PXJson> items;
};

// "add_review": no fields of its own.
class PXAddReviewResponse : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXAddReviewResponse"); }
};

// ---- older review records (only the review-row reader fills ReviewList) ----

class ReviewList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("ReviewList"); }
    QString review_id, creation_date, title, body, total_feedback_num, score, custom_id;
    std::shared_ptr<CommonStar> stars;
};

class ReviewInfo : public PXModel
{
public:
    QString className() const override { return QStringLiteral("ReviewInfo"); }
    std::shared_ptr<CommonPageInfo> pageInfo;
    QList<PXModelPtr> reviewList;
};

class Detail
{
public:
    QString body, creation_date;
};

class Review
{
public:
    QString review_id, creation_date, title, body, score, custom_id;
    QList<Detail> detail;
    std::shared_ptr<CommonStar> stars;
};

class Subreview
{
public:
    QString creation_date, title, body;
};

class OneReview : public PXModel
{
public:
    QString className() const override { return QStringLiteral("OneReview"); }
    std::shared_ptr<Review> review;
    QList<Subreview> subreview;
};

class ShopService : public PXModel
{
public:
    QString className() const override { return QStringLiteral("ShopService"); }
    QString title;
    qint64 star_level = 0;
};
