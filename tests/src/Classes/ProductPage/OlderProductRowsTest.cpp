// The older recommendation and review rows: the five-star rule, the recommendation and
// best-seller forms of the product row.

#include "Classes/ProductPage/ProductRowLook.h"
#include "Classes/ProductPage/UITableViewCellReco.h"
#include "Classes/ProductPage/UITableViewCellReview.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/UILabel.h"
#include "support/PXHostileAmounts.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

namespace {
// Star image names the cells report for a full, an empty and a half star.
const QString kRowStarFull = QStringLiteral("star1.png");
const QString kRowStarEmpty = QStringLiteral("star2.png");
const QString kRowStarHalf = QStringLiteral("star3.png");
} // namespace

class OlderProductRows : public PXTestCase
{
};

// Star rule of the review and recommendation cells. The count of full stars is clamped to 0..5 and
// cut to a whole number. A half star follows only for the flag "1" when fewer than five stars are
// full, and empty stars fill the rest.
TEST_F(OlderProductRows, StarRule)
{
    struct Case {
        QString full;
        QString half;
        QStringList shown; // empty: the stars stay as they were
    };
    const QList<Case> cases{
        {"3", "1", {kRowStarFull, kRowStarFull, kRowStarFull, kRowStarHalf, kRowStarEmpty}},
        {"7", "0", {kRowStarFull, kRowStarFull, kRowStarFull, kRowStarFull, kRowStarFull}},
        {"5", "1", {kRowStarFull, kRowStarFull, kRowStarFull, kRowStarFull, kRowStarFull}},
        {"0", "1", {kRowStarHalf, kRowStarEmpty, kRowStarEmpty, kRowStarEmpty, kRowStarEmpty}},
        {"2", "TRUE", {kRowStarFull, kRowStarFull, kRowStarEmpty, kRowStarEmpty, kRowStarEmpty}},
        {"1", "1", {kRowStarFull, kRowStarHalf, kRowStarEmpty, kRowStarEmpty, kRowStarEmpty}},
        {"-2", "0", {kRowStarEmpty, kRowStarEmpty, kRowStarEmpty, kRowStarEmpty, kRowStarEmpty}},
        {"abc", "1", {kRowStarHalf, kRowStarEmpty, kRowStarEmpty, kRowStarEmpty, kRowStarEmpty}},
        {"4.9", "0", {kRowStarFull, kRowStarFull, kRowStarFull, kRowStarFull, kRowStarEmpty}},
        {"", "1", {}},
        {"3", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.full.toStdString() + " / " + c.half.toStdString());
        UITableViewCellReview review;
        // The review cell shows two full stars first, so a case that leaves its stars alone can be
        // told apart from one that redraws them.
        review.displayStar(QStringLiteral("2"), QStringLiteral("0"));
        const QStringList before = review.starNames();
        review.displayStar(c.full, c.half);
        EXPECT_EQ(review.starNames(), c.shown.isEmpty() ? before : c.shown);
        UITableViewCellReco reco;
        reco.displayStar(c.full, c.half);
        // The recommendation cell has no earlier stars, so an empty full or half text leaves it
        // with no star names at all.
        EXPECT_EQ(reco.starNames(), c.shown);
    }
    // Half flag "1" in any case.
    EXPECT_EQ(productRowStarNames(QStringLiteral("1"), QStringLiteral("1"))->at(1), kRowStarHalf);
}

// One recommendation cell takes both forms in turn, the product form and then the best-seller
// form. Price, review count, alignment, image and stars follow each form's data.
TEST_F(OlderProductRows, RecommendationAndBestSellerForms)
{
    auto window = pxui::makeWindow();
    auto *reco = new UITableViewCellReco;
    window->addSubview(reco);
    // Before any data is set, both updates leave the cell without an image view.
    reco->shouldUpdateInterface();
    reco->shouldUpdateBestsell();
    EXPECT_FALSE(reco->pxImageView());

    auto product = std::make_shared<CommonProduct>();
    product->setName(QStringLiteral("青花瓷茶具"));
    product->setPrice(QStringLiteral("268.5"));
    product->setTotal_review_count(QStringLiteral("12条"));
    product->setImg_url(QStringLiteral("http://127.0.0.1:9/p/1001_b.jpg"));
    auto stars = std::make_shared<CommonStar>();
    stars->setFull_star(QStringLiteral("4"));
    stars->setHas_half_star(QStringLiteral("1"));
    product->setStars(stars);
    reco->setPxProduct(product);
    reco->shouldUpdateInterface();
    EXPECT_EQ(reco->labelPrice()->text(), QStringLiteral("￥268.50"));
    // The review count shows the number its text starts with, in brackets: "12条" gives "(12)".
    EXPECT_EQ(reco->labelReviewCount()->text(), QStringLiteral("(12)"));
    EXPECT_EQ(reco->labelName()->textAlignment(), NSTextAlignment::Center);
    EXPECT_EQ(reco->starNames(), (QStringList{kRowStarFull, kRowStarFull, kRowStarFull, kRowStarFull, kRowStarHalf}));
    ASSERT_TRUE(reco->pxImageView());
    // The image view is made by the first update that has a product, with a fixed frame.
    EXPECT_EQ(reco->pxImageView()->frame(), QRectF(8, 10, 85, 78));
    EXPECT_EQ(reco->pxImageView()->imgSrc(), product->img_url());
    for (UIImageView *star : reco->stars())
        EXPECT_FALSE(star->isHidden());
    pxui::settle();
    pxui::saveSnapshot(reco, QStringLiteral("older_reco_row"));

    auto best = std::make_shared<ProductBestsellItem>();
    best->setProduct_name(QStringLiteral("景德镇手绘青花瓷茶具六件套一壶五杯礼盒装送长辈送朋友"));
    best->setPxprice(QStringLiteral("99"));
    best->setTotalreview(QStringLiteral("3"));
    best->setImg_path(QStringLiteral("http://127.0.0.1:9/p/1002_b.jpg"));
    reco->setProductbestsell(best);
    reco->shouldUpdateBestsell();
    EXPECT_EQ(reco->labelPrice()->text(), QStringLiteral("￥99.00"));
    EXPECT_EQ(reco->labelReviewCount()->text(), QStringLiteral("(3)"));
    EXPECT_EQ(reco->labelName()->textAlignment(), NSTextAlignment::Left);
    // The long best-seller name is left aligned and wraps to two visible lines. The best-seller
    // form hides all the stars.
    EXPECT_EQ(reco->labelName()->visibleLines().size(), 2);
    EXPECT_EQ(reco->pxImageView()->imgSrc(), best->img_path());
    for (UIImageView *star : reco->stars())
        EXPECT_TRUE(star->isHidden());
}

// Both forms of the row show a price through the app's money reader: two decimals for a price,
// the unavailable wording for a text that is none, never a made-up ￥0.00 or a wrapped number.
TEST_F(OlderProductRows, PricesThatAreNoPriceSaySo)
{
    // 0.125 is rounded to 0.13 and 0 shows as ￥0.00. Every amount in the hostile list must give
    // the unavailable wording instead.
    QList<std::pair<QString, QString>> cases{{"268.5", "￥268.50"}, {"0.125", "￥0.13"}, {"0", "￥0.00"}};
    for (const char *hostile : kPXHostileAmounts)
        cases.append({QString::fromUtf8(hostile), pxPriceUnavailableText()});
    // A price is the amount its text starts with.
    for (const PXLeadingAmount &c : kPXLeadingAmounts)
        cases.append({QString::fromUtf8(c.text), QStringLiteral("￥") + QString::fromUtf8(c.amount)});
    for (const auto &[price, shown] : cases) {
        SCOPED_TRACE(price.toStdString());
        // The same cell is updated with the product form and then the best-seller form, so both
        // must give the same text for one price.
        UITableViewCellReco reco;
        auto product = std::make_shared<CommonProduct>();
        product->setName(QStringLiteral("茶"));
        product->setPrice(price);
        reco.setPxProduct(product);
        reco.shouldUpdateInterface();
        EXPECT_EQ(reco.labelPrice()->text(), shown);
        auto best = std::make_shared<ProductBestsellItem>();
        best->setProduct_name(QStringLiteral("茶"));
        best->setPxprice(price);
        reco.setProductbestsell(best);
        reco.shouldUpdateBestsell();
        EXPECT_EQ(reco.labelPrice()->text(), shown);
    }
}
