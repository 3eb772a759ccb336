// The shop box of an outside seller, the delivery row and region notice of the mall's own
// store, and the also-bought strip of the product body.

#include "Classes/ProductPage/GeneralProductView.h"

#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "Classes/ProductPage/Model/ProductSideModels.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductRowControl.h"
#include "Classes/ProductPage/ShopRankView.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {
// Usage-log page number, passed to actionForLinkURL when the shop is entered and to AddUserOperate
// when an also-bought picture is tapped.
constexpr int kShopLogPage = 1010;
constexpr int kShopAlsoBuyTapEvent = 9045;
// Height of the shop box section and of the cover button that spans all of it.
constexpr double kShopBoxHeight = 90;
constexpr double kShopRankWidth = 70;
constexpr double kShopRankHeight = 50;
// Height of the delivery row. The arrow drawn at y 43.5 with height 13 ends at 56.5, so it is
// centred on the row's middle at 50.
constexpr double kShopExpressHeight = 100;
// Smallest height of the region notice. addAreasView makes the section taller when the measured
// text needs more room.
constexpr double kShopNoticeMinHeight = 45;
constexpr double kShopAlsoTileWidth = 170;
constexpr double kShopAlsoTileHeight = 240;
// Distance between the left edges of tiles: a tile width of 170 plus a 20-point gap. Column i % 3
// therefore starts at 0, 190 or 380.
constexpr double kShopAlsoTileStep = 190;
// Scroll content width of the strip: the third column ends at 380 + 170 = 550. It is used for
// every count, so the strip scrolls sideways only when it is narrower than this.
constexpr double kShopAlsoContentWidth = 550;
constexpr double kShopAlsoMoreHeight = 60;
// At most two rows of three tiles are built. Products past the sixth are reached through the
// "more" bar.
constexpr int kShopAlsoMaxTiles = 6;
// First colour of the stock label. applySendTime sets red for each of its three known statuses.
const QColor kShopStockGreen(50, 200, 190);

// A white button of the shop box with a picture and a title.
UIButton *shopBoxButton(const QRectF &frame, const QString &title, const QString &picture)
{
    // Both shop box buttons get this look: bold two-line title, picture and a grey border. The
    // caller adds the target.
    UIButton *button = buttonWithColor(Qt::white, QColor());
    button->setFrame(frame);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(14));
    button->titleLabel()->setNumberOfLines(2);
    button->setTitle(title);
    button->setTitleColor(productGrey(50));
    button->setImage(UIImage::imageNamed(picture));
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(productGrey(220));
    return button;
}

// Label that ignores touches, so taps over the shop name or delivery text fall through to the
// cover button or row underneath. Callers set the alignment and the line count.
UILabel *shopPlainLabel(const QRectF &frame, double fontSize, const QColor &color)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setUserInteractionEnabled(false);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    return label;
}

// The comparison picture of one rating: up above 0, down below, level for 0 or no value.
UIImage shopRankIndicator(const QString &comparison)
{
    // Comparison text that checkStringValid rejects gets the level picture before any number is
    // parsed.
    if (!PXFunction::checkStringValid(PXJson::fromString(comparison)))
        return UIImage::imageNamed(QStringLiteral("product_shop_rank_hori_icon.png"));
    // For example "0.12" gives up, "-0.3" gives down and "0" gives level. Reaching the next test
    // after value > 0 has failed means the value is negative or not comparable.
    const float value = pxFloatValue(comparison);
    if (value > 0)
        return UIImage::imageNamed(QStringLiteral("product_shop_rank_up_icon.png"));
    if (value != 0)
        return UIImage::imageNamed(QStringLiteral("product_shop_rank_down_icon.png"));
    return UIImage::imageNamed(QStringLiteral("product_shop_rank_hori_icon.png"));
}

// One run of a PXStyleLabel (text, colour and a 14-point system font). applySendTime joins several
// of them into the delivery time line.
QVariantMap shopRun(const QString &text, const QColor &color)
{
    return QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("color"), color},
                       {QStringLiteral("font"), UIFont::systemFontOfSize(14)}};
}
} // namespace

// ---- the shop box ----

void GeneralProductView::addShopRelateView()
{
    // The cover button spans the whole box, so a tap that misses the two buttons still enters the
    // shop.
    auto *section = new UIView(QRectF(0, 0, frame().width(), kShopBoxHeight));
    section->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    section->setBackgroundColor(Qt::transparent);
    // The cover is added first, so the buttons added after it sit above it and take their own
    // taps.
    UIButton *cover = buttonWithColor(QColor(), productGrey(217));
    cover->setFrame(QRectF(0, 0, section->frame().width(), kShopBoxHeight));
    cover->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    cover->addTarget(this, [this](UIControl *, UIEvent *) { enterShopAction(); }, UIControlEventTouchUpInside);
    section->addSubview(cover);

    // The fare button sits at x 288. The enter button starts 20 points after the fare button's
    // right edge, at 288 + 135 + 20 = 443, and ends at 578.
    UIButton *fare = shopBoxButton(QRectF(288, 25, 135, 40), QStringLiteral(" 运费查询"),
                                   QStringLiteral("product_shop_delivery_price_icon.png"));
    fare->addTarget(this, [this](UIControl *, UIEvent *) { fareCheckAction(); }, UIControlEventTouchUpInside);
    section->addSubview(fare);
    UIButton *enter = shopBoxButton(QRectF(fare->frame().right() + 20, 25, 135, 40), QStringLiteral(" 进入店铺"),
                                    QStringLiteral("product_shop_enter_icon.png"));
    enter->addTarget(this, [this](UIControl *, UIEvent *) { enterShopAction(); }, UIControlEventTouchUpInside);
    section->addSubview(enter);

    // The name and the three rating views are made only when a shop name exists. Otherwise they
    // are not created here, and shopDSRDataDidLoad stops at its null checks.
    if (productValidText(infoDic_, QStringLiteral("shop_info.shop_name"))) {
        shopName_ = shopPlainLabel(QRectF(10, 10, 275, 30), 18, productGrey(50));
        shopName_->setTextAlignment(NSTextAlignment::Left);
        shopName_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        shopName_->setText(productText(infoDic_, QStringLiteral("shop_info.shop_name")));
        section->addSubview(shopName_);
        // Three 70-wide rating views side by side at x 10, 80 and 150, just below the name (y 40
        // to 90).
        descView_ = new ShopRankView(QRectF(10, 40, kShopRankWidth, kShopRankHeight));
        serviceView_ = new ShopRankView(QRectF(80, 40, kShopRankWidth, kShopRankHeight));
        deliveryView_ = new ShopRankView(QRectF(150, 40, kShopRankWidth, kShopRankHeight));
        for (ShopRankView *v : {descView_.data(), serviceView_.data(), deliveryView_.data()})
            section->addSubview(v);
    }
    stack(section);

    // Ratings are requested only when there is a shop id. The service is made once and reused, and
    // its answer comes to shopDSRDataDidLoad. The id is trimmed for this request but not for the
    // shop link.
    if (productValidText(infoDic_, QStringLiteral("shop_info.shop_id"))) {
        if (!shopRankService_)
            shopRankService_ = std::make_shared<PXProductService>(this, &GeneralProductView::shopDSRDataDidLoad);
        shopRankService_->getShopDSR(productText(infoDic_, QStringLiteral("shop_info.shop_id")).trimmed());
    }
}

void GeneralProductView::enterShopAction()
{
    // Without a shop id, taps on the cover and on the enter button do nothing.
    if (!productValidText(infoDic_, QStringLiteral("shop_info.shop_id")))
        return;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=%1").arg(productText(infoDic_, QStringLiteral("shop_info.shop_id"))),
                                kShopLogPage, QVariant());
}

void GeneralProductView::fareCheckAction()
{
    // The fare check is not handled here; the delegate receives it as an action.
    report(ActionFreight);
}

void GeneralProductView::shopDSRDataDidLoad(const PXModelPtr &answer)
{
    // The answer is used only when it is a ShopDSR, reports no error and has a non-null "dsrdata"
    // entry.
    auto dsr = std::dynamic_pointer_cast<ShopDSR>(answer);
    const bool rated = dsr && !dsr->hasError() && !dsr->dictOriginalData()["dsrdata"].isNull();
    if (!rated) {
        // With no ratings the name moves from y 10 to y 30. Its 30-point height then spans 30 to
        // 60 and is centred in the 90-point box. The rating views stay empty.
        if (shopName_)
            shopName_->setFrame(QRectF(10, 30, 275, 30));
        return;
    }
    // The rating views exist only when a shop name was present at build time.
    if (!descView_ || !serviceView_ || !deliveryView_)
        return;
    descView_->loadDataWithScore(dsr->descriptionRating(), QStringLiteral("描述相符"), shopRankIndicator(dsr->compDescriptionRating()));
    serviceView_->loadDataWithScore(dsr->serviceRating(), QStringLiteral("服务态度"), shopRankIndicator(dsr->compServiceRating()));
    deliveryView_->loadDataWithScore(dsr->deliveryRating(), QStringLiteral("发货速度"), shopRankIndicator(dsr->compDeliveryRating()));
    // The rating views' superview is the shop box section they were added to in addShopRelateView.
    UIView *box = descView_->superview();
    // Dividers go only after the first two views, at right minus 10 (x 70 and 140), start at y 45
    // and are 50 - 18 = 32 points tall.
    for (ShopRankView *left : {descView_.data(), serviceView_.data()}) {
        auto *line = new UIView(QRectF(left->frame().right() - 10, descView_->frame().y() + 5, 1, kShopRankHeight - 18));
        line->setBackgroundColor(productGrey(220));
        box->addSubview(line);
    }
}

// ---- the delivery row ----

void GeneralProductView::addExpressView()
{
    const double width = frame().width();
    // The whole row takes the tap.
    auto *row = new ProductRowControl(QRectF(0, 0, width, kShopExpressHeight));
    row->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    row->setClipsToBounds(true);
    row->addTarget(this, [this](UIControl *, UIEvent *) { expressAction(); }, UIControlEventTouchUpInside);
    // Unlined, because fillExpressRow draws its own top line on the sheet.
    stack(row, false);
    // Weak pointer, so the deferred fill is dropped if the row is gone. buildPartsIfNear skips
    // parts whose section is null.
    QPointer<UIView> made = row;
    // The row stays empty until its top (offset 0) comes within the visible area of the content
    // view.
    makeWhenNear(row, 0, [this, made] { fillExpressRow(made); });
}

void GeneralProductView::fillExpressRow(UIView *row)
{
    const double width = row->frame().width();
    // The sheet covers the row. It draws the right arrow 17 points in from the right edge and a
    // 1-point grey line at the top.
    auto *sheet = new PXSheetView(row->bounds());
    sheet->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    sheet->addImage(QRectF(width - 17, 43.5, 7, 13), UIImage::imageNamed(QStringLiteral("arrow_right.png")));
    sheet->addFill(QRectF(0, 0, width, 1), productGrey(230), true);
    row->addSubview(sheet);

    // The area label is 350 wide at x 10, so the stock label first sits at x 370. applySendTime
    // later moves it to follow the measured area text.
    UILabel *area = shopPlainLabel(QRectF(10, 25, 350, 40), 14, productGrey(100));
    // No member holds these labels. The tags are how applySendTime finds them inside contentView_.
    area->setTag(TagDeliveryArea);
    area->setNumberOfLines(0);
    area->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    // Placeholder shown until changeSendTime delivers an area.
    area->setText(QStringLiteral("配送至:  请选择收货地区"));
    row->addSubview(area);
    UILabel *stock = shopPlainLabel(QRectF(area->frame().right() + 10, 25, 100, 20), 14, kShopStockGreen);
    stock->setTag(TagDeliveryStock);
    stock->setNumberOfLines(0);
    stock->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    row->addSubview(stock);
    // The time line goes below the stock label: its bottom is 25 + 20 = 45, so y is 55.
    auto *time = new PXStyleLabel(QRectF(10, stock->frame().bottom() + 10, 550, 20));
    time->setTag(TagDeliveryTime);
    time->setTextAlignment(int(NSTextAlignment::Left));
    time->setUserInteractionEnabled(false);
    row->addSubview(time);
    // Shows delivery data that arrived before the row was built.
    applySendTime();
}

void GeneralProductView::expressAction()
{
    report(ActionDeliveryRow);
}

void GeneralProductView::changeSendTime(const QString &area, const QString &status, const QString &time,
                                        const QString &predate, const QString &shipname)
{
    // Kept for a row made later (it is made when it first comes into view).
    sendTime_ = {true, area, status, time, predate, shipname};
    // If the row isn't built yet, the labels aren't found and nothing changes; fillExpressRow
    // applies the stored values later.
    applySendTime();
}

void GeneralProductView::applySendTime()
{
    // All three labels are searched in contentView_ by tag. None of them exist until
    // fillExpressRow has run.
    auto *areaLabel = dynamic_cast<UILabel *>(contentView_->viewWithTag(TagDeliveryArea));
    auto *stockLabel = dynamic_cast<UILabel *>(contentView_->viewWithTag(TagDeliveryStock));
    auto *timeLabel = dynamic_cast<PXStyleLabel *>(contentView_->viewWithTag(TagDeliveryTime));
    // given stays false until changeSendTime first runs.
    if (!sendTime_.given || !areaLabel || !stockLabel || !timeLabel)
        return;
    const SendTime &given = sendTime_;
    // An empty area shows a two-line prompt and leaves the stock and time labels untouched.
    if (given.area.isEmpty()) {
        areaLabel->setText(QStringLiteral("配送至:\n请选择配送地区"));
        return;
    }
    areaLabel->setText(QStringLiteral("配送至:  %1").arg(given.area));
    // With a valid predate the time goes in parentheses as "(time) ". Without one it reads "time"
    // followed by two spaces.
    const QString timePart = PXFunction::checkStringValid(PXJson::fromString(given.predate)) ? QStringLiteral("(%1) ").arg(given.time)
                                                                                            : QStringLiteral("%1  ").arg(given.time);
    // The area text is measured on one line (up to 1000 wide, 20 high). The label takes that width
    // and the height plus 4, and the stock label moves 10 points past its right edge. For example,
    // a width of 180 gives an area label from 10 to 190 and a stock label at 200.
    const QSizeF size = getTextSizeWithText(areaLabel->text(), areaLabel->font(), QSizeF(1000, 20));
    QRectF a = areaLabel->frame();
    a.setSize(QSizeF(size.width(), size.height() + 4));
    areaLabel->setFrame(a);
    QRectF s = stockLabel->frame();
    s.moveTo(a.right() + 10, a.y());
    stockLabel->setFrame(s);
    stockLabel->setText(given.status);
    const QColor grey = productGrey(100);
    // Only these three status texts recolour the stock label and rewrite the time line. Any other
    // status shows its text, keeps the earlier colour and leaves the time line as it was.
    if (given.status == QStringLiteral("有货")) {
        stockLabel->setTextColor(productRed());
        // Grey lead text, then predate and time part in red, then grey text and the ship name in
        // grey.
        timeLabel->setTextParams({shopRun(QStringLiteral("现在下单 预计 "), grey), shopRun(given.predate, productRed()),
                                  shopRun(timePart, productRed()), shopRun(QStringLiteral("可送达 "), grey),
                                  shopRun(given.shipname, grey)});
    } else if (given.status == QStringLiteral("无货")) {
        stockLabel->setTextColor(productRed());
        timeLabel->setTextParams({shopRun(QStringLiteral("请先收藏此商品，到货后我们将会通知你"), grey)});
    } else if (given.status == QStringLiteral("预订")) {
        stockLabel->setTextColor(productRed());
        timeLabel->setTextParams({shopRun(QStringLiteral("此商品正在预定中，到货后我们将会第一时间送货给你"), grey)});
    }
}

// ---- the region notice ----

void GeneralProductView::addAreasView()
{
    // The notice is shown only when product_info_new.shop_id is exactly "0" and the stock status
    // is exactly "2". If either is missing or different, nothing is stacked.
    if (!productValidText(infoDic_, QStringLiteral("product_info_new.shop_id"))
        || productText(infoDic_, QStringLiteral("product_info_new.shop_id")) != QLatin1String("0")
        || !productValidText(infoDic_, QStringLiteral("product_info_new.stock_info.stock_status"))
        || productText(infoDic_, QStringLiteral("product_info_new.stock_info.stock_status")) != QLatin1String("2"))
        return;
    const double width = frame().width();
    auto *section = new UIView(QRectF(0, 0, width, kShopNoticeMinHeight));
    section->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    section->setBackgroundColor(Qt::transparent);
    section->setClipsToBounds(true);
    UILabel *label = shopPlainLabel(QRectF(10, 0, width - 20, kShopNoticeMinHeight), 14, productGrey(50));
    label->setNumberOfLines(0);
    label->setText(QStringLiteral("本商品仅限%1购买").arg(productText(infoDic_, QStringLiteral("product_info_new.stock_info.provincies_str"))));
    // Height is the measured text height plus 20, but never below 45. For example, 17 gives 45 and
    // 60 gives 80. The label and the section both take it.
    const float height = std::max(float(getTextSizeWithText(label->text(), label->font(), QSizeF(width - 20, 1000)).height()) + 20.0f,
                                  float(kShopNoticeMinHeight));
    QRectF l = label->frame();
    l.setHeight(height);
    label->setFrame(l);
    QRectF r = section->frame();
    r.setHeight(height);
    section->setFrame(r);
    section->addSubview(label);
    stack(section);
}

// ---- the also-bought strip ----

void GeneralProductView::addAlsoBuyView()
{
    const PXJson products = productValue(infoDic_, QStringLiteral("also_buys.products"));
    // No array or an empty one means no section at all.
    if (!products.isArray() || products.count() == 0)
        return;
    const qint64 n = products.count();
    const double width = frame().width();
    // Section height follows the product count with the same thresholds as the strip: up to 3
    // gives 397, up to 6 gives 537, and more gives 597.
    PXSheetView *section = new PXSheetView(QRectF(0, 0, width, n <= 3 ? 397 : n <= 6 ? 537 : 597));
    section->setUserInteractionEnabled(true);
    section->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    section->addFill(QRectF(0, 0, width, 1), productGrey(230), true);
    // Unlined, because the sheet's own fill draws the 1-point top line.
    stack(section, false);
    // Its title is a label (measured and drawn as one) made when the section comes into view.
    QPointer<UIView> titled = section;
    // Only runs for a live section, because buildPartsIfNear never calls a part whose section is
    // null.
    makeWhenNear(section, 0, [titled] {
        UILabel *title = shopPlainLabel(QRectF(10, 20, 200, 20), 18, productGrey(50));
        title->setText(QStringLiteral("相关推荐"));
        titled->addSubview(title);
    });
    // The strip is built when the section's y plus 57 (the mask's top) comes into view. The
    // products are read again from infoDic_ at that moment.
    makeStripWhenNear(section, QRectF(10, 57, 25, 257), TagAlsoBuysLeftMask,
                      [this] { return alsoBuyScrollForProducts(productValue(infoDic_, QStringLiteral("also_buys.products"))); });
}

UIScrollView *GeneralProductView::alsoBuyScrollForProducts(const PXJson &products)
{
    if (!products.isArray() || products.count() == 0)
        return nullptr;
    const qint64 n = products.count();
    // Strip height: one row of 240 for up to 3, two rows (480) for up to 6, and 540 beyond that to
    // make room for the 60-point "more" bar.
    const double H = n <= 3 ? 240 : n <= 6 ? 480 : 540;
    const double stripWidth = frame().width() - 20;
    // The strip is inset 10 on each side and starts at y 57, the same top as its edge masks.
    auto *strip = new UIScrollView(QRectF(10, 57, stripWidth, H));
    strip->setBackgroundColor(Qt::transparent);
    strip->setAlwaysBounceHorizontal(false);
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setShowsVerticalScrollIndicator(false);
    strip->setDecelerationRate(UIScrollViewDecelerationRateFast);
    // This view is the delegate, so scrollViewDidScroll recognises the strip by its tag and
    // updates its masks.
    strip->setDelegate(this);
    strip->setTag(TagAlsoBuysStrip);
    // The "_m." in each picture URL is swapped for "_h." on high screens or "_l." otherwise, for
    // example "a_m.jpg" becomes "a_h.jpg".
    const QString size = PXUIUtils::isHighScreen() ? QStringLiteral("_h.") : QStringLiteral("_l.");
    for (qint64 i = 0; i < std::min<qint64>(n, kShopAlsoMaxTiles); ++i) {
        const PXJson product = products[int(i)];
        // Tile i goes to column i % 3 and row i / 3. For example, i = 4 is placed at x 190, y 240.
        auto *tile = new UIView(QRectF((i % 3) * kShopAlsoTileStep, kShopAlsoTileHeight * (i / 3), kShopAlsoTileWidth, kShopAlsoTileHeight));
        auto *picture = new PXURLImageView(QRectF(0, 0, kShopAlsoTileWidth, kShopAlsoTileWidth));
        picture->setDelegate(this);
        picture->setBShowSpinner(true);
        picture->setBUseUrlCache(true);
        picture->setBSelectEffect(true);
        // Without a product_id the picture gets no link. A tap is then still logged but opens
        // nothing.
        if (!product["product_id"].isNil())
            picture->setLinkURL(QStringLiteral("product://pid=%1").arg(product["product_id"].stringValue()));
        // A non-string image_url becomes an empty URL.
        QString url = product["image_url"].isString() ? product["image_url"].toString() : QString();
        picture->startLoading(url.replace(QStringLiteral("_m."), size));
        tile->addSubview(picture);
        // The name goes under the 170-point picture at y 173 and the price at y 212. Each is added
        // only when checkStringValid accepts the field.
        if (PXFunction::checkStringValid(product["name"])) {
            UILabel *name = shopPlainLabel(QRectF(0, 173, kShopAlsoTileWidth, 40), 14, productGrey(50));
            name->setNumberOfLines(2);
            name->setText(product["name"].toString());
            tile->addSubview(name);
        }
        if (PXFunction::checkStringValid(product["price"])) {
            UILabel *price = shopPlainLabel(QRectF(0, 212, kShopAlsoTileWidth, 20), 14, productRed());
            price->setText(pxPriceAsSent(product["price"].toString(), u"¥ "));
            tile->addSubview(price);
        }
        strip->addSubview(tile);
    }
    // The content width is 550 whatever the count, and the height equals the strip, so it scrolls
    // only sideways.
    strip->setContentSize(QSizeF(kShopAlsoContentWidth, H));
    // With more than six products H is 540. The bar then fills 480 to 540, directly under the two
    // tile rows.
    if (n > kShopAlsoMaxTiles) {
        auto *bar = new UIView(QRectF(0, H - kShopAlsoMoreHeight, stripWidth, kShopAlsoMoreHeight));
        bar->addGestureRecognizer(new UITapGestureRecognizer(this, [this](UIGestureRecognizer *) { moreAlsoBuyAction(); }));
        auto *more = new UILabel(QRectF(0, 0, stripWidth, kShopAlsoMoreHeight));
        more->setBackgroundColor(Qt::transparent);
        more->setText(QStringLiteral("更多相关推荐"));
        bar->addSubview(more);
        // The label starts 70 from the right edge. The arrow follows at its right edge (width
        // minus 30) and is centred vertically at (60 - 13) / 2 = 23.5.
        auto *look = new UILabel(QRectF(stripWidth - 70, 0, 40, kShopAlsoMoreHeight));
        look->setBackgroundColor(Qt::transparent);
        look->setText(QStringLiteral("查看"));
        bar->addSubview(look);
        auto *arrow = new UIImageView(UIImage::imageNamed(QStringLiteral("arrow_right.png")));
        arrow->setFrame(QRectF(look->frame().right(), (kShopAlsoMoreHeight - 13) / 2, 7, 13));
        bar->addSubview(arrow);
        strip->addSubview(bar);
        // Bottom line of the strip, 20 points shorter than the strip.
        auto *line = new UIView(QRectF(0, H - 1, stripWidth - 20, 1));
        line->setBackgroundColor(productGrey(220));
        strip->addSubview(line);
    }
    return strip;
}

void GeneralProductView::moreAlsoBuyAction()
{
    // The delegate gets the whole products array, not only the ones beyond the six shown.
    report(ActionAlsoBuysMore,
           QVariantMap{{QStringLiteral("alsobuys"), QVariant::fromValue(productValue(infoDic_, QStringLiteral("also_buys.products")))}});
}

// Every also-bought picture has this view as its delegate. Each tap is logged, and only a link
// that checkStringValid accepts is opened.
void GeneralProductView::pxURLImageViewDidTap(PXURLImageView *view, const QPointF &, const UIImage &)
{
    UserOperateLog::AddUserOperate(kShopLogPage, kShopAlsoBuyTapEvent);
    if (PXFunction::checkStringValid(PXJson::fromString(view->linkURL())))
        PXUIUtils::actionForLinkURL(view->linkURL());
}
