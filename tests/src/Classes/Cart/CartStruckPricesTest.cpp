// The cart's crossed-out list prices: the older row, the gift block variant and the older
// chooser's rows cross out a list price only, never the unavailable wording shown in its place.

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/View/PXCartCell.h"
#include "Classes/Cart/NewCart/View/PXCartGiftView.h"
#include "Classes/Cart/NewCart/View/PXCartGiftlistCell.h"
#include "PXDevLib/PXUILib/PXMLLabel/PXMLLabel.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCartService/ExchangeProduct.h"
#include "PXEngine/OldService/PXCartService/GiftProduct.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"
#include "support/PXStruckPrices.h"
#include "support/PXTestSupport.h"

// Checks, for four cart views, that a strikethrough is drawn only when the price passed in is a
// real list price and never over the wording shown when no price is available. Each
// PXStruckPriceScreen pairs a setter that feeds one price string into a view with a probe that
// reports whether the view shows a strikethrough, and pxExpectStrikesOnlyPrices drives every
// screen through its prices. The views are built once and refilled on each call, so each probe
// reads the state left by the last setter.
class CartStruckPrices : public PXTestCase
{
};

TEST_F(CartStruckPrices, OnlyAListPriceIsCrossedOut)
{
    PXCartCell olderRow(UITableViewCellStyle::Default, QStringLiteral("old"));
    PXCartGiftView giftBlock(QRectF(0, 0, 600, 175));
    // Holds the current gift line: each new price replaces it, so a line lives until the next
    // price, after its probe has run.
    std::unique_ptr<PXCartProduct> giftLine;
    PXCartGiftlistCell chooserGift(QStringLiteral("gift"));
    PXCartGiftlistCell chooserExchange(QStringLiteral("exchange"));
    // The older row's probe reads its price label's strikethrough flag; the other three read
    // whether a separate line view is hidden.
    const PXStruckPriceScreen screens[] = {
        {"older cart row",
         [&](const QString &price) {
             auto p = pxFilledModel<CommonProduct>(PXJson::fromVariant(
                 QVariantMap{{QStringLiteral("vip_price"), QStringLiteral("10.00")}, {QStringLiteral("original_price"), price}}));
             olderRow.setViewWithProduct(p);
         },
         [&] { return olderRow.originalPrice()->strikethrough(); }},
        {"gift block",
         [&](const QString &price) {
             const QVariantMap offer{{QStringLiteral("gift_name"), QStringLiteral("赠品")},
                                     {QStringLiteral("is_selected"), QStringLiteral("1")},
                                     {QStringLiteral("price"), QVariantMap{{QStringLiteral("pelora_price"), price}}}};
             // A type 3 promotion with one selected gift whose pelora price is the price under
             // test.
             const QVariantMap promotion{{QStringLiteral("promotion_type"), 3}, {QStringLiteral("gifts"), QVariantList{offer}}};
             giftLine = std::make_unique<PXCartProduct>(PXJson::fromVariant(
                 QVariantMap{{QStringLiteral("product_id"), QStringLiteral("1")},
                             {QStringLiteral("single_promotions"), QVariantList{promotion}}}));
             giftBlock.refresh(giftLine.get());
         },
         [&] { return !giftBlock.strikethrough()->isHidden(); }},
        {"older chooser gift row",
         [&](const QString &price) {
             auto gift = std::make_shared<GiftProduct>();
             gift->setG_o_price(price);
             chooserGift.setViewWithGiftProduct(gift);
         },
         [&] { return !chooserGift.priceline()->isHidden(); }},
        {"older chooser exchange row",
         [&](const QString &price) {
             auto exchange = std::make_shared<ExchangeProduct>();
             exchange->setGift_original_price(price);
             // The exchange price is fixed, so only the original price changes between calls.
             exchange->setGift_exchange_price(QStringLiteral("9.9"));
             chooserExchange.setViewWithGiftProduct(exchange);
         },
         [&] { return !chooserExchange.priceline()->isHidden(); }},
    };
    for (const PXStruckPriceScreen &screen : screens)
        pxExpectStrikesOnlyPrices(screen);
}
