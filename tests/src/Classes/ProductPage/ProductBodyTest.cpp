// The product body: types and section order over the sample answers, the price block, the
// promotion rows, the header swap and the pull to the reviews tab.

#include "Classes/ProductPage/GeneralProductView.h"
#include "Classes/ProductPage/ProductRowControl.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "ProductPageTestSupport.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIFont.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <algorithm>
#include <memory>

namespace {

struct RecordingDelegate : public QObject, public GeneralProductViewDelegate {
    void GeneralProductViewDidTriggerAction(int action, const QVariant &data) override { actions.append({action, data}); }
    QList<QPair<int, QVariant>> actions;
};

class ProductBodyTest : public PXTestCase
{
protected:
    // A built body 588 points wide, as the page places it.
    GeneralProductView *build(const PXJson &answer, ProductViewCtrlor *owner = nullptr)
    {
        body = std::make_unique<GeneralProductView>(QRectF(60, 0, 588, 748));
        body->setDelegate(&delegate);
        body->setInfoDic(answer);
        body->setProductCtr(owner);
        body->layoutElements();
        return body.get();
    }
    QList<double> heights() const
    {
        QList<double> out;
        for (const auto &section : body->viewsArray())
            out.append(section->frame().height());
        return out;
    }
    std::unique_ptr<GeneralProductView> body;
    RecordingDelegate delegate;
};

TEST_F(ProductBodyTest, TypeAndSectionsOfEachSample)
{
    struct Case {
        const char *id;
        int type;
        QList<double> heights;
        double photoBottom;
        bool fetchesDeliveryTime;
    };
    const Case cases[] = {
        // The price-and-buy area ends 60 below its buttons; then the delivery row (100) or the
        // shop box (90), and the also-bought strip of seven products (597).
        // Books add their description blocks (170) and online rows and the authors' row (45);
        // merchandise the details row (50) and, with variants, the variant entrance (50).
        {"2001", GeneralProductView::ProductBook, {30, 350, 30, 236, 100, 170, 170, 170, 170, 45, 45, 597}, 410, true},
        {"2002", GeneralProductView::ProductEBook, {30, 350, 30, 140, 100, 597}, 410, true},
        {"2003", GeneralProductView::ProductMerchandise, {350, 30, 155, 45, 45, 150, 45, 50, 50, 100, 597}, 380, true},
        {"2004", GeneralProductView::ProductMerchandise, {350, 30, 241, 50, 100, 597}, 380, true},
        {"2006", GeneralProductView::ProductMerchandise, {350, 30, 140, 45, 50, 90, 597}, 380, false},
        {"2007", GeneralProductView::ProductMerchandise, {350, 30, 140, 45, 50, 100, 597}, 380, true},
        {"2012", GeneralProductView::ProductUntyped, {30, 140, 100, 597}, 30, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        delegate.actions.clear();
        build(productSample(QString::fromLatin1(c.id)));
        EXPECT_EQ(body->checkProductType(), c.type);
        EXPECT_EQ(heights(), c.heights);
        EXPECT_EQ(body->photoBottom(), c.photoBottom);
        const bool fetched = !delegate.actions.isEmpty() && delegate.actions.last().first == GeneralProductView::ActionFetchDeliveryTime;
        EXPECT_EQ(fetched, c.fetchesDeliveryTime);
        // Sections lie end to end; the content is never shorter than the scroll view.
        double y = 0;
        for (const auto &section : body->viewsArray()) {
            EXPECT_EQ(section->frame().y(), y);
            y += section->frame().height();
        }
        EXPECT_EQ(body->contentView()->contentSize().height(), std::max(y, body->contentView()->frame().height()));
    }
}

// Sections scrolled up (the delivery region row among them) pass under the translucent header:
// the scroll area does not clip, and the header lies over it, ending where the area begins.
TEST_F(ProductBodyTest, ScrolledSectionsPassUnderTheHeader)
{
    build(productSample(QStringLiteral("2013")));
    UIScrollView *content = body->contentView();
    EXPECT_EQ(content->frame().y(), 100);
    EXPECT_FALSE(content->clipsToBounds());
    content->setContentOffset(QPointF(0, 300));
    body->scrollViewDidScroll(content);
    UIView *header = body->viewWithTag(30001);
    ASSERT_TRUE(header);
    EXPECT_LE(header->frame().bottom(), content->frame().y());
    EXPECT_EQ(header->superview(), body.get());
    EXPECT_GT(body->subviews().indexOf(header), body->subviews().indexOf(content));
}

TEST_F(ProductBodyTest, ProductTypeFromTheCategoryPath)
{
    const struct {
        const char *answer;
        int type;
    } cases[] = {
        {R"({"product_info_new": {"category_info": {"category_path": "03.02.01"}}})", GeneralProductView::ProductBook},
        {R"({"product_info_new": {"category_info": {"category_path": "05.1"}}})", GeneralProductView::ProductBook},
        {R"({"product_info_new": {"category_info": {"category_path": "98.01"}}})", GeneralProductView::ProductEBook},
        {R"({"product_info_new": {"category_info": {"category_path": "010.1"}}})", GeneralProductView::ProductMerchandise},
        {R"({"product_info_new": {"category_info": {"category_path": ""}}})", GeneralProductView::ProductUntyped},
        {R"({"product_info_new": {"category_info": {"category_path": 58}}})", GeneralProductView::ProductUntyped},
        {R"({"product_info_new": {}})", GeneralProductView::ProductUntyped},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GeneralProductView::productTypeOf(productAnswer(c.answer)), c.type) << c.answer;
}

TEST_F(ProductBodyTest, PriceBlock)
{
    struct Case {
        const char *answer;
        const char *text;
        double x;
        double y;
        bool badge;
    };
    const Case cases[] = {
        {R"({"product_info_new": {"show_price_name": "sale_price", "sale_price": "49.00"},
             "product_attr": {"mainproduct": {"min_show_price": "39.00", "max_show_price": "59.00"}}})",
         "¥ 39.00~59.00", 10, 20, false},
        {R"({"product_info_new": {"show_price_name": "sale_price", "sale_price": "49.00"},
             "product_attr": {"mainproduct": {"min_show_price": "39.00", "max_show_price": "39.0"}}})",
         "¥ 49.00", 10, 20, false},
        {R"({"product_info_new": {"show_price_name": "", "sale_price": "88.00", "bd_promo_price": "0"}})", "¥ 88.00", 10, 20, false},
        {R"({"product_info_new": {"sale_price": "88.00", "bd_promo_price": "59.50"}})", "¥ 59.50", 10, 20, false},
        {R"({"product_info_new": {"show_price_name": "vip_price", "sale_price": "88.00"}})", "", 10, 20, false},
        {R"({"product_info_new": {"show_price_name": "item_mobile_exclusive_price", "item_mobile_exclusive_price": "1299.00"},
             "product_attr": {"mainproduct": {"min_show_price": "1299.00", "max_show_price": "1599.00"}}})",
         "¥ 1299.00~\n1599.00", -1, 10, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        build(productAnswer(c.answer));
        UILabel *price = body->priceLabel();
        ASSERT_TRUE(price);
        EXPECT_EQ(price->text(), QString::fromUtf8(c.text));
        if (c.x >= 0) {
            EXPECT_EQ(price->frame().x(), c.x);
        }
        EXPECT_EQ(price->frame().y(), c.y);
        EXPECT_EQ(!productShownText(body.get(), QStringLiteral("iPad专享")).isEmpty(), c.badge);
        // The label is tall enough for every line of its text.
        if (!price->text().isEmpty()) {
            EXPECT_GE(price->frame().height(), (price->text().count(QLatin1Char('\n')) + 1) * PXTextMeasure::lineHeight(price->font()) - 0.5);
        }
    }
    // A promotion price badge "促" puts the price right of it.
    build(productAnswer(R"({"product_info_new": {"show_price_name": "bd_promo_price", "bd_promo_price": "9.90"}})"));
    const QRectF badge = productShownText(body.get(), QStringLiteral("促"));
    ASSERT_FALSE(badge.isEmpty());
    EXPECT_EQ(body->priceLabel()->frame().x(), badge.width() + 15);
    // No valid amount: no price label at all.
    build(productAnswer(R"({"product_info_new": {"show_price_name": ""}})"));
    EXPECT_FALSE(body->priceLabel());
    // A two-line range ends above the add-to-cart button under it.
    build(productSample(QStringLiteral("2005")));
    UIView *cart = body->contentView()->viewWithTag(GeneralProductView::TagAreaCartButton);
    ASSERT_TRUE(body->priceLabel() && cart);
    EXPECT_EQ(body->priceLabel()->text(), QStringLiteral("¥ 1299.00~\n1599.00"));
    EXPECT_LE(body->priceLabel()->convertRectToView(body->priceLabel()->bounds(), body.get()).bottom(),
              cart->convertRectToView(cart->bounds(), body.get()).top());
}

TEST_F(ProductBodyTest, ChosenVariantPriceReplacesTheTextOnly)
{
    ProductViewCtrlor owner;
    owner.colorAndSizeDict().insert(QStringLiteral("price"), QStringLiteral("12345.00"));
    build(productAnswer(R"({"product_info_new": {"show_price_name": "sale_price", "sale_price": "9.00"}})"), &owner);
    EXPECT_EQ(body->priceLabel()->text(), QStringLiteral("¥ 12345.00"));
    const double narrow = body->priceLabel()->frame().width();
    build(productAnswer(R"({"product_info_new": {"show_price_name": "sale_price", "sale_price": "9.00"}})"));
    EXPECT_EQ(body->priceLabel()->frame().width(), narrow);
}

TEST_F(ProductBodyTest, PointsAndMemberPrices)
{
    build(productSample(QStringLiteral("2004")));
    for (const char *row : {"购买送积分:12", "钻石VIP价格: ¥ 108.00", "金卡VIP价格: ¥ 115.00", "银卡VIP价格: ¥ 120.00"})
        EXPECT_FALSE(productShownText(body.get(), QString::fromUtf8(row)).isEmpty()) << row;
    const QRectF diamond = productShownText(body.get(), QStringLiteral("钻石VIP价格: ¥ 108.00"));
    const QRectF gold = productShownText(body.get(), QStringLiteral("金卡VIP价格: ¥ 115.00"));
    EXPECT_EQ(gold.y() - diamond.y(), 22);
    // Any promotion, or a mobile-exclusive price, hides the member prices.
    build(productAnswer(R"({"product_info_new": {"sale_price": "1", "is_vip_discount": "1", "vip_price_1": "0.9",
                            "promo_model": [{"promotion_type": "2", "word": "满减"}]}})"));
    EXPECT_TRUE(productShownText(body.get(), QStringLiteral("金卡VIP价格: ¥ 0.9")).isEmpty());
    build(productAnswer(R"({"product_info_new": {"show_price_name": "item_mobile_exclusive_price", "item_mobile_exclusive_price": "1",
                            "is_vip_discount": "1", "vip_price_1": "0.9"}})"));
    EXPECT_TRUE(productShownText(body.get(), QStringLiteral("金卡VIP价格: ¥ 0.9")).isEmpty());
}

TEST_F(ProductBodyTest, PromotionRowsAndTheirActions)
{
    build(productSample(QStringLiteral("2003")));
    // The product has variants: the gift row asks to choose in the cart and has no button.
    auto *gift = dynamic_cast<UILabel *>(body->viewWithTag(GeneralProductView::TagGiftPromotionLabel));
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->text(), QStringLiteral("请先加入购物车，然后在购物车中挑选赠品"));
    auto *exchange = dynamic_cast<UILabel *>(body->viewWithTag(GeneralProductView::TagExchangePromotionLabel));
    ASSERT_TRUE(exchange);
    EXPECT_EQ(exchange->text(), QStringLiteral("加19元换购公道杯"));
    body->changePromoGiftNameShow(QStringLiteral("玻璃公道杯"), QStringLiteral("28"));
    EXPECT_EQ(exchange->text(), QStringLiteral("玻璃公道杯"));
    body->changePromoGiftNameShow(QStringLiteral("x"), QStringLiteral("30"));
    EXPECT_EQ(exchange->text(), QStringLiteral("玻璃公道杯"));

    // Buy one, get all: only gifts in stock get a tile, 198 points apart (the strip is made
    // when its section comes into view).
    body->contentView()->setContentOffset(QPointF(0, body->contentView()->contentSize().height() - body->contentView()->bounds().height()));
    auto *strip = dynamic_cast<UIScrollView *>(body->viewWithTag(GeneralProductView::TagGiftStrip));
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->subviews().size(), 2);
    EXPECT_EQ(strip->subviews().at(1)->frame().x(), 198);
    EXPECT_EQ(strip->contentSize().width(), 568);

    // The exchange row reports action 3 with the promotion; the gift row takes no taps.
    QList<ProductRowControl *> rows;
    for (ProductRowControl *row : pxui::findAll<ProductRowControl>(body->contentView()))
        if (row->frame().height() == 45)
            rows.append(row);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), exchange->superview());
    delegate.actions.clear();
    body->promotionAction(rows.at(0));
    ASSERT_EQ(delegate.actions.size(), 1);
    EXPECT_EQ(delegate.actions.at(0).first, GeneralProductView::ActionExchangePromotion);
    EXPECT_EQ(delegate.actions.at(0).second.value<PXJson>()["promotion_id"].toString(), QStringLiteral("7302"));
    // A tap anywhere on the row, even on its text, is the row's.
    EXPECT_EQ(rows.at(0)->hitTest(QPointF(200, 20), nullptr), rows.at(0));

    // Without variants the gift row keeps its word and reports action 2 "from" "cart".
    build(productAnswer(R"({"product_info_new": {"promo_model": [{"promotion_type": "3", "promotion_id": "1", "word": "满赠"}, "x",
                                                                 {"promotion_type": ""}]}})"));
    EXPECT_EQ(dynamic_cast<UILabel *>(body->viewWithTag(GeneralProductView::TagGiftPromotionLabel))->text(), QStringLiteral("满赠"));
    // The blank, the price-and-buy area, one promotion row and the delivery row.
    EXPECT_EQ(body->viewsArray().size(), 4);
    delegate.actions.clear();
    body->promotionAction(pxui::findAll<ProductRowControl>(body->contentView()).first());
    ASSERT_EQ(delegate.actions.size(), 1);
    EXPECT_EQ(delegate.actions.at(0).first, GeneralProductView::ActionGiftPromotion);
    EXPECT_EQ(delegate.actions.at(0).second.toMap().value(QStringLiteral("from")).toString(), QStringLiteral("cart"));
}

TEST_F(ProductBodyTest, BadgePicturesTakeDigitsOnly)
{
    const auto pictures = [&](const char *type) {
        build(productAnswer(QStringLiteral(R"({"product_info_new": {}, "shop_promo": {"promotion_type": "%1", "promotion_name": "店铺满减"}})")
                                .arg(QLatin1String(type))
                                .toUtf8()
                                .constData()));
        // Badge pictures only (74 by 22), not the delivery row's arrow.
        const auto all = pxui::findAll<UIImageView>(body->contentView());
        return size_t(std::count_if(all.begin(), all.end(), [](UIImageView *v) { return v->frame().size() == QSizeF(74, 22); }));
    };
    EXPECT_EQ(pictures("35"), 1u);
    EXPECT_EQ(pictures("../../x"), 0u);
    EXPECT_EQ(pictures("35a"), 0u);
    EXPECT_EQ(pictures("%d"), 0u);
}

TEST_F(ProductBodyTest, ClearanceCountdownAndLink)
{
    PXClock::setFixed(qint64(1700000000) * 1000);
    build(productAnswer(R"({"product_info_new": {"product_type": "88",
                             "outlets": {"end_time": "2023-11-18 06:13:20", "brand_path": "12_345_678"}}})"));
    const QDateTime end = QDateTime::fromString(QStringLiteral("2023-11-18 06:13:20"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const qint64 left = end.toSecsSinceEpoch() - 1700000000;
    const QString expected = QStringLiteral("还剩%1天%2小时%3分%4秒结束").arg(left / 86400).arg((left / 3600) % 24).arg((left / 60) % 60).arg(left % 60);
    EXPECT_TRUE(pxui::findByText(body.get(), expected)) << expected.toStdString();
    // No valid end time: all counts 0.
    build(productAnswer(R"({"product_info_new": {"product_type": "88", "outlets": {"end_time": "soon"}}})"));
    EXPECT_TRUE(pxui::findByText(body.get(), QStringLiteral("还剩0天0小时0分0秒结束")));
    build(productAnswer(R"({"product_info_new": {"product_type": "88"}})"));
    // The blank, the price-and-buy area and the delivery row: no clearance row.
    EXPECT_EQ(body->viewsArray().size(), 3);
    PXClock::useSystemClock();
}

TEST_F(ProductBodyTest, HeaderSwapAndPullToReviews)
{
    build(productSample(QStringLiteral("2003")));
    UIScrollView *content = body->contentView();
    const double swap = body->photoBottom() + body->cartBtnBottom();
    // The header's buttons are made at the first swap.
    content->setContentOffset(QPointF(0, swap - 1));
    pxui::settle();
    EXPECT_FALSE(body->viewWithTag(GeneralProductView::TagHeaderButtons));
    content->setContentOffset(QPointF(0, swap));
    pxui::settle();
    UIView *buttons = body->viewWithTag(GeneralProductView::TagHeaderButtons);
    ASSERT_TRUE(buttons);
    EXPECT_EQ(buttons->alpha(), 1);
    EXPECT_EQ(body->viewWithTag(GeneralProductView::TagHeaderBuyButton)->alpha(), 1);
    content->setContentOffset(QPointF(0, swap - 1));
    pxui::settle();
    EXPECT_EQ(buttons->alpha(), 0);
    EXPECT_EQ(body->viewWithTag(GeneralProductView::TagTitle)->alpha(), 1);
    content->setContentOffset(QPointF(0, swap));
    pxui::settle();
    EXPECT_EQ(body->viewWithTag(GeneralProductView::TagTitle)->alpha(), 0);
    EXPECT_EQ(body->viewWithTag(GeneralProductView::TagHeader)->alpha(), 1);

    int posted = 0;
    QObject observer;
    NSNotificationCenter::defaultCenter()->addObserver(&observer, QStringLiteral("commonAction"), [&](const NSNotification &) { ++posted; });
    const double end = content->contentSize().height() - content->bounds().height();
    content->setContentOffset(QPointF(0, end + 100));
    body->scrollViewDidEndDragging(content, false);
    EXPECT_EQ(posted, 0);
    content->setContentOffset(QPointF(0, end + 101));
    body->scrollViewDidEndDragging(content, false);
    body->scrollViewDidEndDragging(content, false);
    EXPECT_EQ(posted, 1);
    body->setIsShow(true);
    body->scrollViewDidEndDragging(content, false);
    EXPECT_EQ(posted, 2);
}

} // namespace
