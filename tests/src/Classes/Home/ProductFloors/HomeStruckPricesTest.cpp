// The home's product tiles with a crossed-out list price (the small channel's tile and the
// showcase floor's re-applied tile) cross out a list price only, never the unavailable wording.

#include "ProductFloorsTestSupport.h"

#include "Classes/Home/PXComponentView/PXComponent157View.h"
#include "Classes/Home/SmallGuanViewController.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UILabel.h"
#include "support/PXStruckPrices.h"
#include "support/PXUITestHarness.h"

#include <memory>

using namespace productfloors;

namespace {

// Whether a plain line view lies on the list price label.
bool homeListPriceStruck(UIView *tile, const QString &shown)
{
    for (UILabel *label : pxui::findAll<UILabel>(tile)) {
        if (label->text() != shown)
            continue;
        for (UIView *v : label->subviews())
            if (v->metaObject() == &UIView::staticMetaObject && !v->isHidden())
                return true;
    }
    return false;
}

boost::json::array homeShowcaseItems(const QString &listPrice)
{
    boost::json::array items;
    for (int i = 0; i < 4; ++i) {
        boost::json::object item;
        item["product_show_title"] = "title";
        item["original_price"] = listPrice.toStdString();
        items.push_back(std::move(item));
    }
    return items;
}

class HomeStruckPrices : public PXTestCase
{
};

} // namespace

TEST_F(HomeStruckPrices, OnlyAListPriceIsCrossedOut)
{
    std::unique_ptr<UIView> tile;
    QString listShown;
    std::unique_ptr<PXComponent157View> floor;
    QPointer<UIView> floorLine;
    const PXStruckPriceScreen screens[] = {
        {"small channel tile",
         [&](const QString &price) {
             CommonProduct product;
             product.setPrice(QStringLiteral("9.9"));
             product.setOriginal_price(price);
             tile.reset(SmallGuanViewController::productTile(product));
             listShown = pxPriceAsSent(price, u"￥");
         },
         [&] { return homeListPriceStruck(tile.get(), listShown); }},
        {"showcase floor tile",
         [&](const QString &price) {
             floor = std::make_unique<PXComponent157View>(component(157, homeShowcaseItems(price)));
             // The re-apply fills a list price label and its line where a tile holds them.
             UIView *showcaseTile = floor->viewWithTag(1);
             auto *listLabel = new UILabel(QRectF(0, 0, 100, 20));
             listLabel->setTag(PXComponent157View::kOriginalPriceLabelTag);
             showcaseTile->addSubview(listLabel);
             floorLine = new UIView(QRectF());
             floorLine->setTag(PXComponent157View::kStrikeLineTag);
             showcaseTile->addSubview(floorLine);
             floor->configView();
         },
         [&] { return floorLine && !floorLine->isHidden(); }},
    };
    for (const PXStruckPriceScreen &screen : screens)
        pxExpectStrikesOnlyPrices(screen);
}
