/*
 * Defines fieldRegistry for each review model whose header declares it, by expanding that class's
 * X-list of text fields into registry entries. Each table is built once, on first call, in a
 * function-local static and is returned by reference afterwards.
 */
#include "Classes/ProductPage/Model/ReviewModels.h"

// The filler's table of a review model: its base's fields plus the X-list's text fields.
#define PX_REVIEW_REG_ONE(name) PX_REG_TEXT(r, Self, name);
// LIST(PX_REVIEW_REG_ONE) turns every name of the X-list into PX_REG_TEXT(r, Self, name); the Self
// alias is what lets the one-argument helper name the class. Extra statements passed in
// __VA_ARGS__ run after the list, so they can look up entries the list added.
#define PX_REVIEW_REGISTRY(Class, LIST, ...)                                                     \
    const PXModelFieldRegistry &Class::fieldRegistry() const                                       \
    {                                                                                              \
        static const PXModelFieldRegistry registry = [] {                                          \
            using Self = Class;                                                                    \
            PXModelFieldRegistry r(PXModel::staticRegistry());                                     \
            LIST(PX_REVIEW_REG_ONE)                                                                \
            __VA_ARGS__                                                                            \
            return r;                                                                              \
        }();                                                                                       \
        return registry;                                                                           \
    }

// ReviewContent adds review_imgs as an array entry rather than text. PXReviewItem's alias line
// dereferences find("review_id"), which works because review_id is in its X-list and was therefore
// added first. Classes with no line here declare no fieldRegistry override.
PX_REVIEW_REGISTRY(PXProductReviewItem, PX_PRODUCT_REVIEW_ITEM_FIELDS)
PX_REVIEW_REGISTRY(PXProductReviewsInfo, PX_PRODUCT_REVIEWS_INFO_FIELDS)
PX_REVIEW_REGISTRY(PXReviewDetailResponse, PX_REVIEW_DETAIL_RESPONSE_FIELDS)
PX_REVIEW_REGISTRY(PXReviewDetail, PX_REVIEW_DETAIL_FIELDS)
PX_REVIEW_REGISTRY(PXMyReviewItem, PX_MY_REVIEW_ITEM_FIELDS)
PX_REVIEW_REGISTRY(PXMyReviewsInfo, PX_MY_REVIEWS_INFO_FIELDS)
PX_REVIEW_REGISTRY(ReviewContent, PX_REVIEW_CONTENT_FIELDS, r.array<Self, &Self::review_imgs>("review_imgs");)
PX_REVIEW_REGISTRY(ReviewItem, PX_REVIEW_ITEM_ORDER_FIELDS)
// The misspelt wire key writes and reads the same field.
PX_REVIEW_REGISTRY(PXReviewItem, PX_REVIEW_LIST_ITEM_FIELDS,
                   r.add("reivew_id", *r.find("review_id"));)
PX_REVIEW_REGISTRY(WonderfulReviewItem, PX_WONDERFUL_ITEM_FIELDS)
PX_REVIEW_REGISTRY(WonderfulReviewCommInfo, PX_WONDERFUL_COMM_INFO_FIELDS)
