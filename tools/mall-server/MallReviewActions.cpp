/*
 * Answers review requests with reviews made up from templates, not stored ones. reviewSample
 * derives one review from a product id and a running number. reviewSampleSetOf sets how many
 * reviews a product has from its product page, so the paged list in productReviewsAnswer agrees
 * with that page. The remaining actions answer fixed samples, and the write actions answer an
 * empty object.
 */
#include "MallReviewActions.h"

#include "MallJsonText.h"
#include "MallServer.h"

#include <boost/json.hpp>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// Used when pagesize is missing, non-numeric or not positive.
constexpr qint64 kReviewDefaultPageSize = 10;
// Review lists are made up on the fly; a product page may promise no more than this many.
constexpr int kReviewMaxSampleCount = 1000;

const char *const kReviewTitles[] = {"经典之作，值得反复读", "物流很快，包装完好", "内容扎实", "印刷清晰", "有点难懂，但很有收获"};
const char *const kReviewBodies[] = {
    "从程序员的视角讲清楚了计算机系统的方方面面，每一章都有大量练习，适合慢慢啃。",
    "送货速度快，书角没有磕碰。",
    ("第一次读的时候很多地方没看懂，配合课程视频再看一遍就清楚多了。这本书对理解内存层次结构、链接和虚拟内存帮助很大，"
     "推荐每个写代码的人都读一读，尤其是做性能优化的同学。"),
    "纸张不错。",
    "翻译质量不错，术语统一，偶有小错误。"};

// Review n (from 1) of a product: its stars, texts and date vary with n.
json::object reviewSample(const QString &pid, int n)
{
    // k = n % 5 picks the title, body and stars. Example: n 1 gives k 1 and 5 stars; n 5 gives k 0
    // and 4.5 with a half star; n 3 gives 3 stars and score 6; n 9 gives k 4 with odd n, so the
    // title is empty.
    const int k = n % 5;
    const char *full = k == 0 ? "4.5" : (k == 3 ? "3" : "5");
    // The id is pid followed by n padded to three digits: pid "2001" with n 7 gives "2001007".
    return json::object{{"review_id", jstr(QStringLiteral("%1%2").arg(pid).arg(n, 3, 10, QLatin1Char('0')))},
                        {"creation_date", jstr(QStringLiteral("2026-11-%1 10:%2:00").arg(28 - n % 27, 2, 10, QLatin1Char('0')).arg(n % 60, 2, 10, QLatin1Char('0')))},
                        {"cust_name", jstr(QStringLiteral("读者%1").arg(n))},
                        {"cust_img", ""},
                        {"cust_level_simple", "3"},
                        {"title", k == 4 && n % 2 ? "" : kReviewTitles[k]},
                        {"body", kReviewBodies[k]},
                        {"total_feedback_num", jstr(QString::number(n % 4))},
                        {"total_helpful_num", jstr(QString::number(n * 2))},
                        {"score", jstr(QString::number(k == 3 ? 6 : 10))},
                        {"experience_ids", json::array()},
                        {"stars", json::object{{"full_star", full}, {"has_half_star", k == 0 ? "1" : "0"}}}};
}

struct ReviewSampleSet {
    int count = 0;
    QString scoreCount = QStringLiteral("0");
    QString goodCount = QStringLiteral("0");
};

// A product's reviews: as many as its product page counts (data/product_pages.json), so the
// page's review button and its reviews tab agree; a product without a page of its own counts
// none and has none. Of the rated ones, eleven in twelve are good, unless the sample says more.
ReviewSampleSet reviewSampleSetOf(const MallServer &server, const QString &pid)
{
    const json::value pages = server.dataFile(QStringLiteral("product_pages.json"));
    const json::value *page = pages.is_object() ? pages.as_object().if_contains(pid.toStdString()) : nullptr;
    // If any level of the page lookup is missing or not an object, the count is 0.
    const json::value *info = page && page->is_object() ? page->as_object().if_contains("product_info_new") : nullptr;
    const json::value *comm = info && info->is_object() ? info->as_object().if_contains("comm_info") : nullptr;
    const int count = comm && comm->is_object()
                          ? qBound(0, qstr(comm->as_object().if_contains("total_review_count")).toInt(), kReviewMaxSampleCount)
                          : 0;
    // Two products have fixed summary counts; the rest rate every review and count count - count /
    // 12 as good. Example: 24 gives 22 and 11 gives 11.
    if (pid == QLatin1String("2003"))
        return {count, QStringLiteral("150"), QStringLiteral("147")};   // many more rated than written
    if (pid == QLatin1String("2001"))
        return {count, QString::number(count), QStringLiteral("22")};
    return {count, QString::number(count), QString::number(count - count / 12)};
}

json::value productReviewsAnswer(const MallServer &server, const MallRequest &r)
{
    const QString pid = r.param(QStringLiteral("product_id"));
    const ReviewSampleSet set = reviewSampleSetOf(server, pid);
    // Pages start at 1; a missing or non-numeric page becomes 1.
    const qint64 page = qMax<qint64>(1, r.param(QStringLiteral("page")).toLongLong());
    qint64 size = r.param(QStringLiteral("pagesize")).toLongLong();
    if (size <= 0)
        size = kReviewDefaultPageSize;
    json::array list;
    // Reviews are numbered from 1. Example: count 25, size 10 and page 3 give reviews 21 to 25. A
    // page past the end gives an empty list while pageinfo still echoes the page.
    for (qint64 i = (page - 1) * size; i < set.count && i < page * size; ++i)
        list.push_back(reviewSample(pid, int(i + 1)));
    // Ceiling division: 25 reviews at size 10 is 3 pages, and 0 reviews is 0 pages.
    const qint64 pages = (set.count + size - 1) / size;
    return json::object{
        {"pageinfo", json::object{{"total", jstr(QString::number(set.count))}, {"page_count", jstr(QString::number(pages))},
                                  {"page", jstr(QString::number(page))}, {"pagesize", jstr(QString::number(size))}}},
        {"product", json::object{{"product_id", jstr(pid)}, {"is_b2c", pid == QLatin1String("2003") ? "1" : "0"}}},
        {"review_list", std::move(list)},
        {"summary", json::object{{"total_score_count", jstr(set.scoreCount)}, {"total_crazy_count", jstr(set.goodCount)},
                                 {"total_indifferent_count", "2"}, {"total_detest_count", "1"}}}};
}

json::value wonderfulReviewAnswer(const MallRequest &r)
{
    json::object item = reviewSample(r.param(QStringLiteral("product_id")), 1);
    // The filtered fields are plain copies of the unfiltered ones.
    item["title_filtered"] = item["title"];
    item["body_filtered"] = item["body"];
    return json::object{{"comm_info", json::object{{"subject_id", jstr(r.param(QStringLiteral("product_id")))},
                                                   {"items", json::array{std::move(item)}}}}};
}

json::value reviewDetailAnswer(const MallRequest &r)
{
    json::object review = reviewSample(QStringLiteral("2001"), 1);
    // Whatever id is asked for, the review is sample 1 of product 2001 under the requested id.
    review["review_id"] = jstr(r.param(QStringLiteral("review_id")));
    return json::object{{"product", json::object{{"id", "2001"}, {"name", "深入理解计算机系统（原书第3版）"}, {"is_b2c", "0"}}},
                        {"review", std::move(review)},
                        {"pageinfo", json::object{{"total", "1"}, {"page_count", "1"}, {"start", "0"}, {"page", "1"}}},
                        {"feedbacks", json::array{json::object{{"cust_id", "7"}, {"cust_name", "店小二"}, {"body", "感谢支持！"}}}}};
}

} // namespace

void registerReviewActions(MallServer &server)
{
    const MallServer *s = &server;
    server.registerAction(QStringLiteral("get_product_reviews"), true,
                          [s](const MallRequest &r) -> json::value { return productReviewsAnswer(*s, r); });
    server.registerAction(QStringLiteral("get_wonderful_review"), true, wonderfulReviewAnswer);
    server.registerAction(QStringLiteral("get_review_and_feedbacks"), true, reviewDetailAnswer);
    server.registerAction(QStringLiteral("get_review_list"), true, [](const MallRequest &r) -> json::value {
        json::object item = reviewSample(r.param(QStringLiteral("product_id")), 2);
        // The item carries its id only under the key reivew_id.
        item["reivew_id"] = item["review_id"];
        item.erase("review_id");
        return json::object{{"counts", "1"}, {"items", json::array{std::move(item)}}};
    });
    server.registerAction(QStringLiteral("get_my_review_product"), true, [](const MallRequest &) -> json::value {
        return json::object{
            {"pageinfo", json::object{{"total", "1"}, {"page", "1"}}},
            {"item_list", json::array{json::object{
                              {"order_id", "880001"},
                              {"review", json::object{{"review_id", "2001001"}, {"stars", json::object{{"full_star", "5"}, {"has_half_star", "0"}}}}},
                              {"product", json::object{{"id", "2001"}, {"name", "深入理解计算机系统（原书第3版）"}}}}}},
            {"cust_info", json::object{{"curr_lev", "3"}, {"review_count", "1"}}}};
    });
    server.registerAction(QStringLiteral("order_review"), true, [](const MallRequest &) -> json::value {
        return json::object{
            {"product_list", json::array{json::object{{"product_id", "2001"}, {"product_name", "深入理解计算机系统（原书第3版）"},
                                                      {"review", json::object{{"score", "5"}, {"review_imgs", json::array{"a.jpg"}}}}}}},
            {"shop_service", json::object{{"description_rating", "5"}}}};
    });
    // These write and list actions accept any request and answer an empty object.
    for (const char *plain : {"add_review", "add_review_feedback", "add_vote", "get_my_review", "get_review_buy",
                              "order_review_write", "order_review_append"})
        server.registerAction(QString::fromLatin1(plain), true, [](const MallRequest &) -> json::value { return json::object{}; });
}
