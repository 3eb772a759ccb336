// The five cells of the earlier rank and promotion list layout: prices and discounts in cents,
// kill prices by promotion type, the five-star branch, name fitting and the self-loading picture.

#include "Classes/ProductPage/Model/ProductInfoNew.h"
#include "Classes/Ruzuzurroveriv/Bang/UITableViewCellCycleList.h"
#include "Classes/Ruzuzurroveriv/Bang/UITableViewCellHandList.h"
#include "Classes/Ruzuzurroveriv/Bang/UITableViewCellProductInfoPromotion.h"
#include "Classes/Ruzuzurroveriv/Bang/UITableViewCellProductInfoTop.h"
#include "Classes/Ruzuzurroveriv/Bang/UITableViewSubCellTopList.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXBangService/PXBangModels.h"
#include "RankRewardsTestSupport.h"
#include "support/PXHostileAmounts.h"

namespace {

// The fixture adds nothing; its tests use the window, server and place helpers of RankRewardsTest.
class OldRankCellsTest : public RankRewardsTest
{
};

// A screen that records what the old cells ask it to open.
class OldRankOwnerScreen : public UIViewController, public OldRankCellOwner
{
public:
    // Two overloads, one per product model, so the test can tell which kind of product a cell
    // handed to its owner.
    void shouldShowProductInfo(const std::shared_ptr<CommonProduct> &product) override { common = product; }
    void shouldShowProductInfo(const std::shared_ptr<ProductInfoNew> &product) override { promoted = product; }
    std::shared_ptr<CommonProduct> common;
    std::shared_ptr<ProductInfoNew> promoted;
};

// Arguments in order: promotion type, sale price, market (original) price, direct amount, and
// optional JSON for the red list.
std::shared_ptr<ProductInfoNew> oldRankPromoted(const char *type, const char *sale, const char *market, const char *direct,
                                                const char *red)
{
    auto product = std::make_shared<ProductInfoNew>();
    product->setPromotion_type(QString::fromUtf8(type));
    product->setSale_price(QString::fromUtf8(sale));
    product->setOriginal_price(QString::fromUtf8(market));
    product->setProduct_name(QStringLiteral("青花瓷茶具六件套"));
    product->promotionInfo = std::make_shared<PromotionInfo>();
    product->promotionInfo->setDirect_amt(QString::fromUtf8(direct));
    // A null red leaves the field unset, which is a different case from an empty "[]" array in the
    // kill-price table.
    if (red)
        product->promotionInfo->setRed(PXJson::parse(red));
    return product;
}

// The default empty image address means the top cell has no picture to load.
std::shared_ptr<BangTopListItem> oldRankTopItem(const QString &imageUrl = QString())
{
    auto item = std::make_shared<BangTopListItem>();
    item->setName(QStringLiteral("时间简史"));
    item->setPxprice(QStringLiteral("45.5"));
    item->setScore5(QStringLiteral("128"));
    item->setImg_url(imageUrl);
    return item;
}

} // namespace

TEST(OldRankPricesTest, PriceAndDiscountTables)
{
    struct Price {
        const char *text, *shown;
    };
    // Prices are shown with two decimals, rounding half up, so "0.125" becomes "0.13". A trailing
    // suffix such as "元" is ignored, while a leading sign or symbol, a negative, "(null)" and
    // "1e30" give the placeholder. An exponent is read ("1.5E2" gives 150.00), and a bare "1e"
    // reads as 1. "92233720368547758.07" is the largest amount accepted; one cent more is out of
    // range.
    for (const Price &c : {Price{"12.3", "12.30"}, Price{"￥5", "暂无报价"}, Price{"0.125", "0.13"}, Price{"abc", "暂无报价"},
                           Price{"", "暂无报价"}, Price{"19.99元", "19.99"}, Price{"-3.5", "暂无报价"},
                           Price{"92233720368547758.07", "92233720368547758.07"}, Price{"92233720368547758.08", "暂无报价"},
                           Price{"1e30", "暂无报价"}, Price{"1.5E2", "150.00"}, Price{"1e", "1.00"}, Price{"-0.01", "暂无报价"}, Price{"(null)", "暂无报价"}})
        EXPECT_EQ(oldRankPrice(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    // The optional second argument is put before a formatted price, but not before the
    // placeholder.
    EXPECT_EQ(oldRankPrice(QStringLiteral("12.3"), u"￥"), QStringLiteral("￥12.30"));
    EXPECT_EQ(oldRankPrice(QStringLiteral("abc"), u"￥"), QStringLiteral("暂无报价"));
    struct Discount {
        const char *kill, *market, *text;
    };
    // The discount is kill/market in tenths, rounded to one place, with a trailing ".0" dropped.
    // For example, 0.29/0.3 = 0.9667 gives "9.7折", 59/99 = 0.596 gives "6折" and 1299.99/1599 =
    // 0.813 gives "8.1折". A market price of zero, in any form, gives no discount.
    const Discount discounts[] = {
        {"50", "100", "5折"},      {"75", "100", "7.5折"}, {"100", "100", "10折"}, {"33.33", "100", "3.3折"},
        {"0.29", "0.3", "9.7折"}, {"50", "0", ""},        {"50", "", ""},         {"50", "0.00", ""},
        {"", "100", ""},
        // A negative price is no price, whichever side it is on: no discount, not one without its sign.
        {"-10", "100", ""}, {"-0.01", "100", ""}, {"-5元", "100", ""}, {"50", "-100", ""},
        // Everyday and very large amounts, worked out without wrapping.
        {"59.00", "99.00", "6折"}, {"1299.99", "1599.00", "8.1折"}, {"12999.00", "15999.00", "8.1折"},
        {"92233720368547758.07", "92233720368547758.07", "10折"},
        {"46116860184273879.04", "92233720368547758.07", "5折"},
        {"92233720368547758.07", "100", "9223372036854775.8折"},
        // A ratio whose tenths leave the range of the amounts has no discount.
        {"92233720368547758.07", "0.01", ""},
        // Beyond the range: no price, so no discount.
        {"92233720368547758.08", "100", ""}, {"50", "92233720368547758.08", ""},
    };
    for (const Discount &c : discounts)
        EXPECT_EQ(oldRankDiscount(QString::fromUtf8(c.kill), QString::fromUtf8(c.market)), QString::fromUtf8(c.text))
            << c.kill << " / " << c.market;
    // Every hostile amount on either side gives an empty discount and never a number.
    for (const char *hostile : kPXHostileAmounts) {
        EXPECT_EQ(oldRankDiscount(QString::fromUtf8(hostile), QStringLiteral("100")), QString()) << hostile;
        EXPECT_EQ(oldRankDiscount(QStringLiteral("50"), QString::fromUtf8(hostile)), QString()) << hostile;
    }
}

TEST(OldRankPricesTest, KillPriceByPromotionType)
{
    struct Case {
        const char *type, *direct, *red, *kill;
    };
    // Only type "101" with a non-empty direct amount uses that amount. Only type "7" with a
    // non-empty red list uses the first red entry with its currency sign removed, "30.50". Every
    // other case, including other types, falls back to the sale price of 88.
    const Case cases[] = {
        {"0", "20", R"(["￥30"])", "88"},
        {"", "20", R"(["￥30"])", "88"},
        {"101", "20", nullptr, "20"},
        {"101", "", R"(["￥30"])", "88"},
        {"1", "20", R"(["￥30"])", "88"},
        {"7", "", R"(["￥30.50","￥1"])", "30.50"},
        {"7", "20", R"([])", "88"},
        {"7", "20", nullptr, "88"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.direct);
        EXPECT_EQ(UITableViewCellHandList::killPrice(*oldRankPromoted(c.type, "88", "100", c.direct, c.red)),
                  QString::fromUtf8(c.kill));
    }
    UITableViewCellHandList tile;
    tile.setProduct(oldRankPromoted("101", "88", "100", "75", nullptr));
    // shouldUpdateInterface must be called after setProduct; setting the product alone does not
    // refill the labels.
    tile.shouldUpdateInterface();
    EXPECT_EQ(tile.labelPrice()->text(), QStringLiteral("绝杀价 ￥75.00"));
    EXPECT_EQ(tile.labelOriPrice()->text(), QStringLiteral("市场价：￥100.00"));
    // 75/100 gives 7.5 tenths, and the discount label is drawn in (255, 70, 60).
    EXPECT_EQ(tile.labelSubPrice()->text(), QStringLiteral("7.5折"));
    EXPECT_EQ(tile.labelSubPrice()->textColor(), QColor(255, 70, 60));
    tile.setProduct(oldRankPromoted("1", "50", "", "", nullptr));
    tile.shouldUpdateInterface();
    EXPECT_EQ(tile.labelSubPrice()->text(), QString());   // no market price: no discount
}

TEST_F(OldRankCellsTest, FiveStarBranchNameFittingAndOwner)
{
    struct Case {
        const char *type;
        bool fiveStar;
    };
    // The five-star branch matches "list5s" in any letter case; "list5" and empty text take the
    // price branch.
    for (const Case &c : {Case{"List5s", true}, Case{"list5s", true}, Case{"LIST5S", true}, Case{"list5", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.type);
        UITableViewSubCellTopList row;
        row.setTopType(QString::fromUtf8(c.type));
        row.setPxTopListItem(oldRankTopItem());
        row.shouldUpdateInterface();
        EXPECT_EQ(row.labelPrice()->isHidden(), !c.fiveStar);
        EXPECT_EQ(row.labelPXPrice()->isHidden(), c.fiveStar);
        if (c.fiveStar) {
            // The five-star caption is built from the item's score5, 128.
            EXPECT_EQ(row.labelPrice()->text(), QStringLiteral("共有128次五星评分"));
        } else {
            EXPECT_EQ(row.labelPXPrice()->text(), QStringLiteral("￥45.50"));
            EXPECT_EQ(row.labelName()->frame(), QRectF(150, 40, 490, 42));
            // The price caption sits right under the name: 40 + 42 = 82.
            EXPECT_EQ(row.labelPXText()->frame().topLeft(), QPointF(150, 82));
            EXPECT_EQ(row.labelPXPrice()->frame().topLeft(), QPointF(212, 82));
        }
        UITableViewCellProductInfoTop top(UITableViewCellStyle::Default, QStringLiteral("top"));
        top.setTopType(QString::fromUtf8(c.type));
        top.setPxTopListItem(oldRankTopItem());
        top.shouldGetProductImage();
        // The top cell shows the item's price exactly as given, "45.5", unlike the row's formatted
        // "45.50".
        EXPECT_EQ(top.lablePrice()->text(), c.fiveStar ? QStringLiteral("共有128次五星评分") : QStringLiteral("￥45.5"));
        // An empty image address never starts a connection.
        EXPECT_FALSE(top.urlConnection());   // no picture address: nothing loads
    }

    // A short name is centred on its line; a long one is left aligned on at most two lines.
    auto product = std::make_shared<CommonProduct>();
    product->setName(QStringLiteral("茶具"));
    product->setPxprice(QStringLiteral("12.3"));
    auto *owner = new OldRankOwnerScreen();
    // The owner is placed in the window first, so its view exists before the tile is added to it.
    place(owner);
    auto *tile = new UITableViewCellCycleList();
    owner->view()->addSubview(tile);
    tile->setSuperViewController(owner);
    tile->setProduct(product);
    tile->shouldUpdateInterface();
    EXPECT_EQ(tile->labelName()->textAlignment(), NSTextAlignment::Center);
    EXPECT_EQ(tile->labelPrice()->text(), QStringLiteral("￥12.30"));
    // The price label starts right at the bottom of the fitted name.
    EXPECT_EQ(tile->labelPrice()->frame().y(), tile->labelName()->frame().bottom());
    EXPECT_EQ(tile->pxImageView()->frame(), QRectF(62, 15, 160, 160));
    // Sixty copies of one character force the name past one line.
    product->setName(QString(60, QChar(0x8336)));
    tile->shouldUpdateInterface();
    EXPECT_EQ(tile->labelName()->textAlignment(), NSTextAlignment::Left);
    // The one-point allowance covers rounding of the fitted height.
    EXPECT_LE(tile->labelName()->frame().height(), 2 * UIFont::lineHeight(tile->labelName()->font()) + 1);
    pxui::tap(tile->labelPrice());
    // Tapping the price passes the same CommonProduct instance to the owner set with
    // setSuperViewController.
    EXPECT_EQ(owner->common, product);

    UITableViewCellProductInfoPromotion promotion(UITableViewCellStyle::Default, QStringLiteral("promo"));
    auto listed = std::make_shared<ProductListInfo>();
    listed->setName(QStringLiteral("茶具"));
    listed->setPxprice(QStringLiteral("7"));
    promotion.setPxListPromoSubProduct(listed);
    promotion.shouldUpdateInterface();
    EXPECT_EQ(promotion.labelPrice()->text(), QStringLiteral("￥7.00"));
    ASSERT_TRUE(promotion.pxImageView());
    // The promotion cell builds its image view inside contentView, not on the cell itself.
    EXPECT_EQ(promotion.pxImageView()->superview(), promotion.contentView());
}

TEST_F(OldRankCellsTest, TopCellLoadsItsPictureAndCancelsWhenItGoes)
{
    const QString picture = server->baseUrl() + QStringLiteral("/images/p1001.jpg");
    auto *cell = new UITableViewCellProductInfoTop(UITableViewCellStyle::Default, QStringLiteral("top"));
    window->addSubview(cell);
    ASSERT_TRUE(cell->activityIndicatorView());
    // The spinner is centred on the product picture before any loading starts.
    EXPECT_EQ(cell->activityIndicatorView()->center(), cell->imageViewProduct()->center());
    cell->setPxTopListItem(oldRankTopItem(picture));
    cell->shouldGetProductImage();
    ASSERT_TRUE(cell->urlConnection());
    // The picture request asks for a Keep-Alive connection.
    EXPECT_EQ(cell->urlConnection()->request().rawHeader("Connection"), QByteArray("Keep-Alive"));
    ASSERT_TRUE(pxui::runUntil([&] { return !cell->imageViewProduct()->image().isNull(); }, 8000));
    // Once the picture has arrived the spinner is removed, either destroyed or taken off its
    // superview.
    EXPECT_FALSE(cell->activityIndicatorView() && cell->activityIndicatorView()->superview());
    EXPECT_EQ(cell->imageViewProduct()->layer()->borderWidth(), 1);
    delete cell;

    // A cell that goes while its picture is held at the mall: the request ends with it.
    MallFault held = MallFault::delay(MallFault::kHeld, QString(), 1);
    held.pathPrefix = QStringLiteral("/images/");
    server->armFault(held);
    auto *leaving = new UITableViewCellProductInfoTop(UITableViewCellStyle::Default, QStringLiteral("top"));
    // The "?again" query makes the address differ from the first one, so this request really
    // reaches the held path.
    leaving->setPxTopListItem(oldRankTopItem(picture + QStringLiteral("?again")));
    leaving->shouldGetProductImage();
    // A QPointer becomes null if the reply is deleted along with the cell, which the wait below
    // allows for.
    QPointer<QNetworkReply> reply = leaving->urlConnection();
    ASSERT_TRUE(reply);
    delete leaving;
    ASSERT_TRUE(pxui::runUntil([&] { return !reply || reply->isFinished(); }, 3000));
    // Either the reply is gone or it ended as cancelled; in both cases the request ended with the
    // cell.
    EXPECT_TRUE(!reply || reply->error() == QNetworkReply::OperationCanceledError);
    // Releasing the held answer stops it from lingering into later tests.
    server->releaseHeldAnswers();
    pxui::runFor(100);
}
