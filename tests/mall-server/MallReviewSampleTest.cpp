// The sample products' review counts agree: the count a product page shows on its review button
// is the number of reviews its reviews tab lists, for every product of the sample.

#include "MallInProcessSupport.h"
#include "MallJsonText.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace json = boost::json;

namespace {

const QString kReviewSampleUdid = QStringLiteral("C0000000000000000000000000000005");

// Walks `path` key by key from `o`. Once a key is missing, or a value before the last key is not
// an object, every later step yields null. Whatever value the last key reached, or null, goes to
// malljson::qstr.
QString reviewSampleText(const json::object &o, std::initializer_list<const char *> path)
{
    const json::object *at = &o;
    const json::value *v = nullptr;
    for (const char *key : path) {
        v = at ? at->if_contains(key) : nullptr;
        at = v && v->is_object() ? &v->as_object() : nullptr;
    }
    return malljson::qstr(v);
}

} // namespace

TEST(MallReviewSample, EachProductPageCountsTheReviewsItsTabLists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MallServer server;
    server.setSettingsFile(mallWriteTestSettings(dir));
    ASSERT_TRUE(server.start());
    const json::value pages = server.dataFile(QStringLiteral("product_pages.json"));
    ASSERT_TRUE(pages.is_object());
    QStringList products;
    for (const auto &page : pages.as_object())
        products << QString::fromUtf8(page.key().data(), qsizetype(page.key().size()));
    products << QStringLiteral("1001");   // a product without a page of its own
    for (const QString &pid : products) {
        SCOPED_TRACE(pid.toStdString());
        MallRequest product = mallSignedRequest(server, QStringLiteral("get_product"), kReviewSampleUdid);
        product.params.insert(QStringLiteral("pid"), pid);
        const QString counted =
            reviewSampleText(mallAnswerOf(server, product), {"product_info_new", "comm_info", "total_review_count"});
        // The count must be present, so a product page without total_review_count fails here
        // rather than matching an empty total on every reviews page.
        ASSERT_FALSE(counted.isEmpty());
        int listed = 0;
        // Pages of ten are asked for until one comes back short, at most 200 pages. For example,
        // 23 reviews give 10, 10 and 3, stopping on page 3 with listed = 23. A count that is a
        // multiple of ten needs one more page, which lists 0 and ends the loop.
        for (int page = 1; page <= 200; ++page) {
            MallRequest reviews = mallSignedRequest(server, QStringLiteral("get_product_reviews"), kReviewSampleUdid);
            reviews.params.insert(QStringLiteral("product_id"), pid);
            reviews.params.insert(QStringLiteral("page"), QString::number(page));
            reviews.params.insert(QStringLiteral("pagesize"), QStringLiteral("10"));
            const json::object answer = mallAnswerOf(server, reviews);
            // Every reviews page, the empty last one included, must report the same total that the
            // product page shows.
            EXPECT_EQ(reviewSampleText(answer, {"pageinfo", "total"}), counted);
            const json::value *list = answer.if_contains("review_list");
            const int n = list && list->is_array() ? int(list->as_array().size()) : 0;
            listed += n;
            if (n < 10)
                break;
        }
        EXPECT_EQ(QString::number(listed), counted);
    }
}
