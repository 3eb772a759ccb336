#pragma once

class MallServer;

// The review actions: "get_product_reviews" (25 sample reviews of the book 2001, three of the
// tea set 2003 under a summary of 150 rated and 147 good, none for any other product; paged by
// "page" and "pagesize", default 10) and the other review requests, which answer with small
// samples ("get_wonderful_review", "get_review_list", "get_review_and_feedbacks",
// "get_my_review_product", "order_review") or an empty success ("add_review",
// "add_review_feedback", "add_vote", "get_my_review", "get_review_buy",
// "order_review_write", "order_review_append"). Every request is recorded as usual; the parts
// of a multipart POST show in its params (file parts by their file name).
void registerReviewActions(MallServer &server);
