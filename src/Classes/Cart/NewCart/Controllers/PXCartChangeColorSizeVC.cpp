/*
 * Slide-in panel that lets the user pick another colour and size for a cart line, or for a product
 * page's choice, and then confirm it. toColorSize fetches the product's attribute answer and opens
 * the panel. viewDidLoad restores any stored choice, then builds the header, photo, colour and
 * size grids, price, quantity and tools bar in that order, because each section is placed below
 * the one before. A chip tap records the value, finds the matching variant to set the photo,
 * price, itemID_ and total, and narrows the other row's chips. Confirm either changes the line's
 * count, when the variant is unchanged, or adds the new variant and then removes the tapped line.
 */
#include "Classes/Cart/NewCart/Controllers/PXCartChangeColorSizeVC.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartProductPrice.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/CSButton.h"
#include "Classes/ProductPage/GeneralProductView.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <QRegularExpression>

namespace {
// Left and right inset shared by the labels, grids and quantity line; a grid is W - 2 *
// kChangeSide wide, so 600 points of width gives 460.
constexpr double kChangeSide = 70;
// Chip height, which is also a grid's starting height before addGrid resizes it to its content.
constexpr double kChangeChipHeight = 45;
// Duration of the content shift that numberSelectorViewNeedOffset animates.
constexpr double kChangeKeyboardSeconds = 0.25;

// Converts the text with PXJson::fromString so that plain QStrings go through the same
// checkStringValid test as JSON values.
bool changeValid(const QString &text)
{
    return PXFunction::checkStringValid(PXJson::fromString(text));
}

// Reads a dotted path such as "product.0.image" through PXFunction::valueOfData.
PXJson changeValue(const PXJson &info, const QString &path)
{
    return PXFunction::valueOfData(info, path);
}

// Strings and numbers come back as text; objects, arrays and missing values give an empty QString.
QString changeText(const PXJson &info, const QString &path)
{
    const PXJson v = changeValue(info, path);
    return v.isString() || v.isNumber() ? v.stringValue() : QString();
}

// Applies the same validity test as changeValid, but to the value found at a path in the answer.
bool changeValidAt(const PXJson &info, const QString &path)
{
    return PXFunction::checkStringValid(changeValue(info, path));
}
} // namespace

PXCartChangeColorSizeVC::PXCartChangeColorSizeVC(QObject *parent) : UIViewController(parent) {}

// Clears the delegate and releases whichever request services exist; addcartservice_ is only
// created on a confirm that swaps the variant.
PXCartChangeColorSizeVC::~PXCartChangeColorSizeVC()
{
    delegate_.set(nullptr);
    if (addcartservice_)
        addcartservice_->releaseService();
    if (buy_.service)
        buy_.service->releaseService();
}

// Entry point from the cart; lineTotal is the line's shown total text, which addToolsBar parses.
void PXCartChangeColorSizeVC::toColorSize(PXCartProduct *line, const QString &lineTotal)
{
    if (!line)
        return;
    // The line is watched through a QPointer, so a cart reload that destroys it before the answer
    // arrives means the panel never opens.
    QPointer<PXCartProduct> kept(line);
    PXCartRequestQueue::sendRead(QStringLiteral("get_color_size"), {{QStringLiteral("pid"), line->product_id()}},
                                 [kept, lineTotal](const PXJson &answer) {
                                     // A non-object answer or a nonzero errorCode quietly opens
                                     // nothing.
                                     if (!kept || !answer.isObject() || pxIntValue(answer["errorCode"].stringValue()) != 0)
                                         return;
                                     auto *vc = new PXCartChangeColorSizeVC();
                                     // Changing the variant keeps the line's count (confirm sends
                                     // the stepper's count, and the line goes for the new one).
                                     vc->setSelectedNum(QString::number(std::max<quint64>(1, kept->count())));
                                     vc->setInfoDic(answer);
                                     vc->setTotalPrice(lineTotal);
                                     vc->setProduct(kept.data());
                                     vc->setSelectedPrice(kept->low_price());
                                     // The panel is two thirds of its default width, so 1024
                                     // points becomes about 682.7.
                                     QRectF r = vc->view()->frame();
                                     vc->view()->setFrame(QRectF(0, 0, r.width() * 2 / 3, r.height()));
                                     PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(vc, 3);
                                 });
}

// product() may turn null after a reload, while productItemId_ and productId_ stay behind for
// confirm's choice between changing the count and swapping the variant.
void PXCartChangeColorSizeVC::setProduct(PXCartProduct *line)
{
    product_ = line;
    // The line is rebuilt at every cart reload; what confirm needs is kept apart.
    productItemId_ = line ? line->cart_product_item_id() : QString();
    productId_ = line ? line->product_id() : QString();
}

PXCartProduct *PXCartChangeColorSizeVC::product() const
{
    // Gives null once the guarded line has been destroyed.
    return qobject_cast<PXCartProduct *>(product_.data());
}

// ---- the rules ----

PXJson PXCartChangeColorSizeVC::matchByColour(const PXJson &info, const QString &color, const QString &size)
{
    // Returns the first variant of this colour whose own size is invalid, or whose size equals a
    // valid size argument. A colour-only product therefore matches on colour alone, while an
    // invalid size argument matches only sizeless variants: with [{red,M},{red,}] and size "", the
    // second variant is returned.
    const PXJson variants = info["product"];
    // Without a valid colour there is no match, so the photo, price and itemID_ keep their values.
    if (!changeValid(color) || !variants.isArray())
        return PXJson();
    for (const PXJson &variant : variants.elements()) {
        if (!variant.isObject() || !PXFunction::checkStringValid(variant["color"]) || variant["color"].toString() != color)
            continue;
        const PXJson variantSize = variant["size"];
        if (!PXFunction::checkStringValid(variantSize) || (changeValid(size) && variantSize.toString() == size))
            return variant;
    }
    return PXJson();
}

// Exact match where colour and size must both be strings; unlike matchByColour, a variant without
// a size never matches. Used only for priceString_.
PXJson PXCartChangeColorSizeVC::matchByBoth(const PXJson &info, const QString &color, const QString &size)
{
    const PXJson variants = info["product"];
    if (!variants.isArray())
        return PXJson();
    for (const PXJson &variant : variants.elements())
        if (variant.isObject() && variant["color"].isString() && variant["size"].isString()
            && variant["color"].toString() == color && variant["size"].toString() == size)
            return variant;
    return PXJson();
}

QString PXCartChangeColorSizeVC::variantPrice(const PXJson &variant)
{
    // show_price_name names the key that holds the price; when that key is invalid the result is
    // empty, and the fixed keys are not tried.
    const QString named = variant["show_price_name"].isString() ? variant["show_price_name"].toString() : QString();
    if (!named.isEmpty())
        return PXFunction::checkStringValid(variant[named]) ? variant[named].stringValue() : QString();
    // With no named key, the first valid price in the order promo, sale, original is used.
    for (const char *key : {"promoPrice", "salePrice", "OriginalPrice"})
        if (PXFunction::checkStringValid(variant[key]))
            return variant[key].stringValue();
    return QString();
}

qint64 PXCartChangeColorSizeVC::unitPriceCents() const
{
    // The total follows the variant that confirm would put into the cart; before any match
    // it is the line's own price.
    return cartCents(changeValid(productPrice_) ? productPrice_ : selectedPrice_);
}

quint64 PXCartChangeColorSizeVC::quantity() const
{
    // The stepper text is parsed and negatives are clamped to 0; it is 0 before addQuantity
    // creates the stepper, and confirm refuses a count of 0.
    return nsv_ ? quint64(std::max(0, pxIntValue(nsv_->tfNum()->text()))) : 0;
}

// ---- building ----

void PXCartChangeColorSizeVC::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    root->setBackgroundColor(cartGrey(250));
    const double W = root->frame().width();
    const double H = root->frame().height();
    // The scroll area starts below the header and fills the rest of the view; the tools bar is
    // added to the root view, so it does not scroll.
    contentView_ = new UIScrollView(QRectF(0, kHeaderHeight, W, H - kHeaderHeight));
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    contentView_->setAlwaysBounceVertical(true);
    contentView_->setShowsVerticalScrollIndicator(false);
    contentView_->setBackgroundColor(Qt::transparent);
    contentView_->setClipsToBounds(false);
    root->addSubview(contentView_);
    // Must run before addGrid, because each chip's selected state is read from colorString_ and
    // sizeString_ as it is created.
    restoreStoredChoice();
    addHeader();
    addPhoto();
    const PXJson attr1 = infoDic_["attr1"];
    const PXJson attr2 = infoDic_["attr2"];
    // The size grid is only built under a colour grid; an answer with attr2 but no attr1 gets no
    // grids at all.
    if (attr1.isArray() && attr1.count() > 0) {
        colorsView_ = addGrid(changeText(infoDic_, QStringLiteral("attr1_name")), contentView_->viewWithTag(kPhotoLineTag)->frame().bottom() + 30, true);
        if (attr2.isArray() && attr2.count() > 0)
            sizesView_ = addGrid(changeText(infoDic_, QStringLiteral("attr2_name")), colorsView_->frame().bottom() + 30, false);
    }
    // The following sections read the frames above them: the price line anchors on the lowest grid
    // or the photo line, and the quantity section anchors on the price area's tag.
    addPriceLine();
    addQuantity();
    addToolsBar();
    // Only a restored choice needs these refreshes; otherwise the opening photo and price are
    // already shown.
    if (changeValid(colorString_) || changeValid(sizeString_)) {
        // The restored variant's photo, price and total.
        refreshPhoto();
        refreshPrice();
        refreshTotals();
    }
}

void PXCartChangeColorSizeVC::addHeader()
{
    // For example, attr1_name "颜色" and attr2_name "尺码" give "选择 颜色/尺码"; an invalid name is
    // skipped, so only attr2 gives "选择 /尺码".
    QString title = QStringLiteral("选择 ");
    if (changeValidAt(infoDic_, QStringLiteral("attr1_name")))
        title += changeText(infoDic_, QStringLiteral("attr1_name"));
    if (changeValidAt(infoDic_, QStringLiteral("attr2_name")))
        title += QStringLiteral("/") + changeText(infoDic_, QStringLiteral("attr2_name"));
    UIButton *back = nullptr;
    // productTitleBar fills back through the out parameter, and it is used right away.
    UIView *bar = productTitleBar(view()->frame().width(), kHeaderHeight, title, UIFont::systemFontOfSize(18), &back);
    back->addTarget(this, [this](UIControl *, UIEvent *) { backAction(); }, UIControlEventTouchUpInside);
    view()->addSubview(bar);
}

void PXCartChangeColorSizeVC::addPhoto()
{
    const double W = view()->frame().width();
    // The photo is centred horizontally, 30 points below the top of the scroll area.
    photoView_ = new PXURLImageView(QRectF((W - kPhotoSide) / 2, 30, kPhotoSide, kPhotoSide));
    photoView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    photoView_->setBShowSpinner(true);
    photoView_->setBUseUrlCache(true);
    // It opens on the first variant's image and is replaced by refreshPhoto once a colour matches.
    if (changeValidAt(infoDic_, QStringLiteral("product.0.image")))
        photoView_->startLoading(changeText(infoDic_, QStringLiteral("product.0.image")));
    contentView_->addSubview(photoView_);
    // A divider inset 60 points on each side; its tag lets addGrid callers and addPriceLine find
    // it with viewWithTag.
    auto *line = new UIView(QRectF(60, kPhotoLineY, W - 120, 1));
    line->setBackgroundColor(cartGrey(220));
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    line->setTag(kPhotoLineTag);
    contentView_->addSubview(line);
}

// Places the name label at y and the grid 20 points below it, then returns the grid resized to its
// content height so the next section sits below its real last row.
ColorAdnSizeView *PXCartChangeColorSizeVC::addGrid(const QString &name, double y, bool colours)
{
    const double W = view()->frame().width();
    UILabel *label = cartLabel(QRectF(kChangeSide, y, 100, 20), 18, cartGrey(51), Qt::transparent);
    label->setUserInteractionEnabled(false);
    label->setText(name);
    contentView_->addSubview(label);
    auto *grid = new ColorAdnSizeView(QRectF(kChangeSide, label->frame().bottom() + 20, W - 2 * kChangeSide, kChangeChipHeight));
    grid->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    grid->setParams(QVariantMap{{QStringLiteral("x_offset"), QStringLiteral("0")}, {QStringLiteral("y_offset"), QStringLiteral("0")},
                                {QStringLiteral("x_blank"), QStringLiteral("20")}, {QStringLiteral("y_blank"), QStringLiteral("10")},
                                {QStringLiteral("tail_blank"), QStringLiteral("0")}});
    // The grid must be known as the colour grid before it asks for its tiles.
    if (colours)
        colorsView_ = grid;
    // The data source must be set before reloadTiles, which asks this controller for the tile
    // count and the tiles.
    grid->setDataSource(this);
    grid->setDelegate(this);
    contentView_->addSubview(grid);
    grid->reloadTiles();
    // Height becomes the content height after reloadTiles; until then the frame is one chip row
    // tall.
    QRectF r = grid->frame();
    r.setHeight(grid->contentView()->contentSize().height());
    grid->setFrame(r);
    return grid;
}

void PXCartChangeColorSizeVC::addPriceLine()
{
    // Anchors on the lowest section present: the size grid, else the colour grid, else the photo
    // divider.
    UIView *anchor = sizesView_ ? static_cast<UIView *>(sizesView_) : colorsView_ ? static_cast<UIView *>(colorsView_)
                                                                                 : contentView_->viewWithTag(kPhotoLineTag);
    // Drops any earlier price area, so running this again does not stack two of them.
    if (UIView *old = contentView_->viewWithTag(kPriceAreaTag))
        old->removeFromSuperview();
    auto *area = new UIView(QRectF(kChangeSide, anchor->frame().bottom() + 30, 500, 20));
    area->setBackgroundColor(Qt::transparent);
    area->setUserInteractionEnabled(false);
    area->setTag(kPriceAreaTag);
    contentView_->addSubview(area);
    PXCartProductPrice *price = product() ? product()->price() : nullptr;
    // When the line's price has an original price, the opening text is built from selectedPrice_
    // (the line's low price) in a multi-line label.
    if (price && !price->original_price().isEmpty()) {
        openingPriceText_ = cartPriceText(selectedPrice_);
        UILabel *label = cartLabel(QRectF(5, 0, 300, 40), 18, cartRed(), Qt::transparent);
        label->setNumberOfLines(0);
        label->setTag(kPriceLabelTag);
        label->setText(openingPriceText_);
        area->addSubview(label);
        return;
    }
    const QString promo = changeText(infoDic_, QStringLiteral("product_info_new.bd_promo_price"));
    // Otherwise the promo price is used when it is valid and positive, else the sale price;
    // differing show prices turn it into a range, so "59" and "89" give "59~89".
    QString unit = changeValid(promo) && cartCents(promo) > 0 ? promo : changeText(infoDic_, QStringLiteral("product_info_new.sale_price"));
    const QString minShow = changeText(infoDic_, QStringLiteral("product_attr.mainproduct.min_show_price"));
    const QString maxShow = changeText(infoDic_, QStringLiteral("product_attr.mainproduct.max_show_price"));
    if (changeValid(minShow) && changeValid(maxShow) && minShow != maxShow)
        unit = QStringLiteral("%1~%2").arg(minShow, maxShow);
    // With no valid price the area stays empty and no price label exists, so refreshPrice and
    // showOpeningPrice find nothing to update.
    if (!changeValid(unit))
        return;
    // Kept so that clearChoiceAction can bring this text back.
    openingPriceText_ = pxPriceRangeAsSent(unit, u"¥ ");
    UILabel *label = cartLabel(QRectF(0, 0, 300, 40), 20, cartRed(), Qt::transparent);
    label->setTag(kPriceLabelTag);
    label->setText(openingPriceText_);
    area->addSubview(label);
}

void PXCartChangeColorSizeVC::addQuantity()
{
    const double W = view()->frame().width();
    const double bottom = contentView_->viewWithTag(kPriceAreaTag)->frame().bottom();
    // A divider 29 points below the price area, with the stepper 60 points below and the cart
    // button 150 points below it.
    auto *line = new UIView(QRectF(kChangeSide, bottom + 29, W - 2 * kChangeSide, 1));
    line->setBackgroundColor(cartGrey(230));
    contentView_->addSubview(line);
    nsv_ = new NumberSelectorView(QRectF(kChangeSide, bottom + 60, 120, 60));
    nsv_->tfNum()->setText(selectedNum_);
    nsv_->setDelegate(this);
    nsv_->setCusParentView(contentView_);
    // The first promotion model sets the stepper's minimum and maximum.
    const PXJson first = changeValue(infoDic_, QStringLiteral("product_info_new.promo_model.0"));
    if (first.isObject()) {
        const QString minimum = first["min_buy_n"].stringValue();
        if (!minimum.isEmpty()) {
            nsv_->setMinNum(minimum);
            // selectedNum_ is written back only when it is above the minimum; otherwise the field
            // keeps whatever it holds after setMinNum.
            if (pxIntValue(selectedNum_) > pxIntValue(minimum))
                nsv_->tfNum()->setText(selectedNum_);
        }
        nsv_->setMaxNum(first["limit_buy_num"].stringValue());
        // A count beyond the most the promotion sells starts at that most.
        const QString maximum = nsv_->maxNum();
        // For example, a limit of "5" and a count of "8" leave the field at "5".
        if (!maximum.isEmpty() && pxIntValue(nsv_->tfNum()->text()) > pxIntValue(maximum))
            nsv_->tfNum()->setText(maximum);
    }
    contentView_->addSubview(nsv_);
    // The content's own cart button serves the product page's paths; the cart keeps it hidden.
    UIButton *cart = buttonWithColor(cartRed(), QColor());
    cart->setFrame(QRectF((W - 300) / 2, bottom + 150, 300, 50));
    cart->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    cart->titleLabel()->setFont(UIFont::systemFontOfSize(20));
    cart->setTitleColor(Qt::white);
    cart->setTag(kContentCartButtonTag);
    const QString shown = GeneralProductView::shownQuantity(nsv_->tfNum()->text());
    // "buy" shows a plain title; "selectcolorsize" and every other from_ show the count through
    // shownQuantity.
    if (from_ == QLatin1String("buy"))
        cart->setTitle(QStringLiteral("确定"));
    else if (from_ == QLatin1String("selectcolorsize"))
        cart->setTitle(QStringLiteral("确定 (%1)").arg(shown));
    else
        cart->setTitle(QStringLiteral("加入购物车 (%1)").arg(shown));
    // It is visible only for "buy" and "selectcolorsize"; for any other from_, confirming goes
    // through postBtn_.
    cart->setHidden(from_ != QLatin1String("buy") && from_ != QLatin1String("selectcolorsize"));
    cart->addTarget(this, [this](UIControl *, UIEvent *) { addCartAction(); }, UIControlEventTouchUpInside);
    contentView_->addSubview(cart);
}

void PXCartChangeColorSizeVC::addToolsBar()
{
    const double W = contentView_->frame().width();
    // Laid out at fixed kToolsBarY in the root view, with 1-point grey edges along its top and
    // bottom.
    toolsView_ = new UIView(QRectF(0, kToolsBarY, W, kToolsBarHeight));
    toolsView_->setBackgroundColor(Qt::white);
    toolsView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    toolsView_->layer()->setShadowColor(Qt::black);
    toolsView_->layer()->setShadowOffset(QSizeF(0, 5));
    toolsView_->layer()->setShadowOpacity(0.1);
    toolsView_->layer()->setShadowRadius(5);
    for (double y : {0.0, kToolsBarHeight - 1}) {
        auto *edge = new UIView(QRectF(0, y, W, 1));
        edge->setBackgroundColor(cartGrey(220));
        edge->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        toolsView_->addSubview(edge);
    }
    clearBtn_ = new UIButton(QRectF(50, 6, 90, 45));
    clearBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    clearBtn_->setTitleColor(cartGrey(120));
    clearBtn_->setTitle(QStringLiteral("清空选项"));
    clearBtn_->addTarget(this, [this](UIControl *, UIEvent *) { clearChoiceAction(); }, UIControlEventTouchUpInside);
    toolsView_->addSubview(clearBtn_);
    totalPriceLbl_ = new UILabel(QRectF(clearBtn_->frame().right() + 40, 5, 200, 48));
    totalPriceLbl_->setFont(UIFont::boldSystemFontOfSize(16));
    totalPriceLbl_->setTextColor(cartRed());
    totalPriceLbl_->setBackgroundColor(Qt::transparent);
    // The opener's total is a shown text ("￥12.30"): the amount is what follows the sign.
    const qsizetype digits = totalPrice_.indexOf(QRegularExpression(QStringLiteral("[0-9-]")));
    // For example, "￥12.30" puts the first digit at index 1, so "12.30" becomes 1230 cents.
    totalPriceLbl_->setText(cartYuanText(cartCents(digits < 0 ? QString() : totalPrice_.mid(digits)), QStringLiteral("¥:")));
    toolsView_->addSubview(totalPriceLbl_);
    postBtn_ = new UIButton(QRectF(W - 140, 9, 100, 40));
    postBtn_->layer()->setCornerRadius(5);
    postBtn_->setClipsToBounds(true);
    postBtn_->setBackgroundImage(imageWithColor(QColor(255, 59, 48), QSizeF(1, 1)));
    postBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    postBtn_->setTitle(QStringLiteral("确定"));
    postBtn_->setTitleColor(Qt::white);
    // A disabled confirm keeps its white title; only the background tells that it is off.
    postBtn_->setTitleColor(Qt::white, UIControlStateDisabled);
    postBtn_->setTitleColor(cartRed(), UIControlStateHighlighted);
    postBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    // Runs the cart's confirm directly, not addCartAction's choice among the product page's paths.
    postBtn_->addTarget(this, [this](UIControl *, UIEvent *) { colorSizeDidAddToCart(); }, UIControlEventTouchUpInside);
    toolsView_->addSubview(postBtn_);
    view()->addSubview(toolsView_);
}

void PXCartChangeColorSizeVC::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (!contentView_)
        return;
    // Content height is at least the visible area, or the lowest subview plus 50: subviews
    // reaching 820 give a height of 870.
    double bottom = view()->frame().height() - kHeaderHeight;
    for (UIView *sub : contentView_->subviews())
        bottom = std::max(bottom, sub->frame().bottom());
    contentView_->setContentSize(QSizeF(view()->frame().width(), bottom + 50));
}

void PXCartChangeColorSizeVC::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // Ends any editing in the stepper field, so the keyboard goes away with the panel.
    if (nsv_)
        nsv_->tfNum()->resignFirstResponder();
}

// ---- chips ----

qint64 PXCartChangeColorSizeVC::numberOfTilesInTilesView(PXTilesView *tilesView)
{
    // Grids are told apart by pointer, which is why addGrid sets colorsView_ before reloadTiles;
    // any other grid reads attr2.
    const PXJson values = infoDic_[tilesView == colorsView_ ? "attr1" : "attr2"];
    return values.isArray() ? values.count() : 0;
}

UIView *PXCartChangeColorSizeVC::tilesViewViewForIndex(PXTilesView *tilesView, qint64 index)
{
    const bool colours = tilesView == colorsView_;
    const PXJson value = infoDic_[colours ? "attr1" : "attr2"][int(index)];
    // An invalid value gives no tile for that index.
    if (!PXFunction::checkStringValid(value))
        return nullptr;
    const QString title = value.toString();
    // The chip's notify name ties it to its row; attrAction and the row's notifications both rely
    // on it.
    auto *chip = new CSButton(QString::fromLatin1(colours ? CSButton::kAttr1Notify : CSButton::kAttr2Notify));
    chip->setTitle(title);
    // The grid makes its chips again each time it is drawn (and a product page's stored choice
    // is there before the first): each chip shows the choice as it stands.
    chip->setSelectState(title == (colours ? colorString_ : sizeString_));
    // A colour chip is narrowed to the colours that go with the chosen size, and a size chip to
    // the sizes that go with the chosen colour; with nothing chosen, compatibleWith gives nil.
    const PXJson allowed = colours ? compatibleWith(sizePath_, "attr2_array", sizeString_)
                                   : compatibleWith(colorPath_, "attr1_array", colorString_);
    chip->narrowTo(allowed);
    // Width is the measured title (wrapped at 200) plus 40 points, so a 60-point title makes a
    // 100-point chip.
    const double w = PXTextMeasure::layout(title, UIFont::systemFontOfSize(14), 200, NSLineBreakMode::ByWordWrapping, 0, 20).size.width();
    chip->setFrame(QRectF(0, 0, w + 40, kChangeChipHeight));
    chip->addTarget(this, [this](UIControl *s, UIEvent *) { attrAction(static_cast<UIButton *>(s)); }, UIControlEventTouchUpInside);
    return chip;
}

void PXCartChangeColorSizeVC::attrAction(UIButton *sender)
{
    // A tap after clearChoiceAction turns confirm back on, unless a change is still waiting for
    // its answer.
    if (postBtn_ && !postBtn_->isEnabled() && !appending_)
        postBtn_->setEnabled(true);
    auto *chip = dynamic_cast<CSButton *>(sender);
    const QString value = sender ? sender->titleForState(UIControlStateNormal) : QString();
    // Chips without a valid notify name or title are ignored, with no notification and no state
    // change.
    if (!chip || !changeValid(chip->notifyName()) || !changeValid(value))
        return;
    const QString name = chip->notifyName();
    // The chips of the grid hear the chosen value itself, never a text built from it.
    NSNotificationCenter::defaultCenter()->postNotificationName(name, nullptr,
                                                                QVariantMap{{QString::fromLatin1(NSNotification::kValueObjectKey), value}});
    const QString colourName = QString::fromLatin1(CSButton::kAttr1Notify);
    const QString sizeName = QString::fromLatin1(CSButton::kAttr2Notify);
    // The Noti fields hold the other row's notify name and the Notify fields hold the chip's own;
    // tapping colour "red" sets colorPath_ to "attr1_array.red".
    if (name == colourName) {
        colorString_ = value;
        colorPath_ = QStringLiteral("attr1_array.") + value;
        colorNoti_ = sizeName;
        colorNotify_ = colourName;
    } else {
        sizeString_ = value;
        sizePath_ = QStringLiteral("attr2_array.") + value;
        sizerNoti_ = colourName;
        sizerNotify_ = sizeName;
    }
    // Order matters: refreshPrice sets productPrice_, which refreshTotals reads through
    // unitPriceCents.
    refreshPhoto();
    refreshPrice();
    refreshTotals();
    // Posts the list of values that go with the chosen one to the other row's chips.
    if (name == colourName)
        narrowOtherRow(colorNoti_, colorPath_, "attr1_array", value);
    else
        narrowOtherRow(sizerNoti_, sizePath_, "attr2_array", value);
}

// The values that go with `value` of one row: the list at the stored path when it names one in
// this answer, else the answer's own list for the value (read by key, so a value with a dot in
// it still finds its list). Nil when there is none: then nothing is narrowed.
PXJson PXCartChangeColorSizeVC::compatibleWith(const QString &storedPath, const char *listKey, const QString &value) const
{
    // An invalid value gives nil, so nothing is narrowed.
    if (!changeValid(value))
        return PXJson();
    PXJson compatible = storedPath.isEmpty() ? PXJson() : changeValue(infoDic_, storedPath);
    // A stored path from a product page may not resolve in this answer; the value is then looked
    // up by key under listKey.
    if (!compatible.isArray() || compatible.count() == 0)
        compatible = infoDic_[listKey][value];
    return compatible.isArray() && compatible.count() > 0 ? compatible : PXJson();
}

void PXCartChangeColorSizeVC::narrowOtherRow(const QString &otherNotify, const QString &storedPath, const char *listKey,
                                             const QString &value)
{
    // Posts the list, or nil when there is none, under the other row's notify name.
    CSButton::postAttrArray(otherNotify, compatibleWith(storedPath, listKey, value));
}

// Opened from a product page, the page's stored choice comes back as if tapped again. Read
// before the grids are built: each chip is made showing the choice (see tilesViewViewForIndex).
void PXCartChangeColorSizeVC::restoreStoredChoice()
{
    ProductViewCtrlor *owner = productCtr_.data();
    // Opened from the cart there is no product page and nothing is restored.
    if (!owner)
        return;
    const QVariantMap stored = owner->colorAndSizeDict();
    const auto text = [&stored](const char *key) { return stored.value(QString::fromLatin1(key)).toString(); };
    // Missing notify names fall back to the usual pairing: colour names the size row as the other
    // row, and size names the colour row.
    const auto orDefault = [](const QString &name, const char *fallback) {
        return name.isEmpty() ? QString::fromLatin1(fallback) : name;
    };
    // Colour and size are restored independently; an invalid stored value leaves that row
    // unchosen.
    if (changeValid(text("colorvalue"))) {
        colorString_ = text("colorvalue");
        colorPath_ = text("colorpath");
        colorNoti_ = orDefault(text("colornoti"), CSButton::kAttr2Notify);
        colorNotify_ = orDefault(text("colornotify"), CSButton::kAttr1Notify);
    }
    if (changeValid(text("sizevalue"))) {
        sizeString_ = text("sizevalue");
        sizePath_ = text("sizepath");
        sizerNoti_ = orDefault(text("sizenoti"), CSButton::kAttr1Notify);
        sizerNotify_ = orDefault(text("sizenotify"), CSButton::kAttr2Notify);
    }
}

void PXCartChangeColorSizeVC::refreshPhoto()
{
    // itemID_, which confirm sends, is written only when a variant of the chosen colour matches.
    const PXJson variant = matchByColour(infoDic_, colorString_, sizeString_);
    if (!variant.isObject())
        return;
    itemID_ = variant["itemid"].stringValue();
    if (PXFunction::checkStringValid(variant["image"]))
        photoView_->startLoading(variant["image"].toString());
}

void PXCartChangeColorSizeVC::refreshPrice()
{
    // Without a matching variant or a valid price, the label, productPrice_ and priceString_ all
    // stay as they were.
    const PXJson variant = matchByColour(infoDic_, colorString_, sizeString_);
    if (!variant.isObject())
        return;
    const QString price = variantPrice(variant);
    if (!changeValid(price))
        return;
    if (auto *label = dynamic_cast<UILabel *>(contentView_->viewWithTag(kPriceLabelTag)))
        label->setText(cartPriceText(price, QStringLiteral("¥")));
    // Drives the total through unitPriceCents; priceString_ is set only on an exact
    // colour-and-size match and cleared otherwise.
    productPrice_ = price;
    const PXJson both = matchByBoth(infoDic_, colorString_, sizeString_);
    priceString_ = both.isObject() ? variantPrice(both) : QString();
}

void PXCartChangeColorSizeVC::refreshTotals()
{
    // A total beyond the range is no total: it says so rather than reading 0.00.
    qint64 total = 0;
    // pxMoneyTimes reports whether the product fits; 1990 cents times 3 gives 5970, shown as yuan.
    const bool fits = pxMoneyTimes(unitPriceCents(), qint64(quantity()), &total);
    if (totalPriceLbl_)
        totalPriceLbl_->setText(fits ? cartYuanText(total) : pxPriceUnavailableText());
}

void PXCartChangeColorSizeVC::showOpeningPrice()
{
    // Shows the opening text from addPriceLine again; without a price label nothing happens.
    if (auto *label = dynamic_cast<UILabel *>(contentView_->viewWithTag(kPriceLabelTag)))
        label->setText(openingPriceText_);
}

void PXCartChangeColorSizeVC::clearChoiceAction()
{
    // Confirm stays off until a chip is tapped again.
    postBtn_->setEnabled(false);
    colorString_.clear();
    sizeString_.clear();
    // Every chip under the view is unselected and re-enabled, which undoes any narrowing.
    for (UIView *v : PXFunction::findAllSpecifyViewByClass<CSButton>(view()).value_or(QList<UIView *>())) {
        auto *chip = static_cast<CSButton *>(v);
        chip->setSelectState(false);
        chip->setEnableState(true);
    }
    // The photo goes back to the first variant's image, as addPhoto showed it.
    if (changeValidAt(infoDic_, QStringLiteral("product.0.image")))
        photoView_->startLoading(changeText(infoDic_, QStringLiteral("product.0.image")));
    showOpeningPrice();
    if (ProductViewCtrlor *owner = productCtr_.data())
        owner->colorAndSizeDict().clear();
}

// ---- quantity ----

void PXCartChangeColorSizeVC::setCartBtnNum(const QString &num)
{
    // The total is read from the stepper field through quantity(), not from num.
    refreshTotals();
    if (ProductViewCtrlor *owner = productCtr_.data())
        // The page keeps the number itself; only titles read "9999+".
        owner->setSelectedNum(num);
    if (postBtn_)
        postBtn_->setTitle(QStringLiteral("确定"));
    // The hidden or visible content button keeps its kind of title and only takes the new count.
    if (auto *cart = dynamic_cast<UIButton *>(contentView_->viewWithTag(kContentCartButtonTag))) {
        const bool adding = cart->titleForState(UIControlStateNormal).startsWith(QStringLiteral("加入购物车"));
        cart->setTitle((adding ? QStringLiteral("加入购物车 (%1)") : QStringLiteral("确定 (%1)")).arg(GeneralProductView::shownQuantity(num)));
    }
}

void PXCartChangeColorSizeVC::numberSelectorViewNeedOffset(double offset)
{
    // The animation holds a QPointer, so it does nothing if the scroll view is gone by then.
    QPointer<UIScrollView> scroll = contentView_;
    UIView::animate(kChangeKeyboardSeconds, [scroll, offset] {
        if (scroll)
            scroll->setFrame(scroll->frame().translated(0, offset));
    });
}

// ---- confirming ----

void PXCartChangeColorSizeVC::colorSizeDidAddToCart()
{
    // One change at a time: confirm stays off until the answer is in, so a second tap can
    // never add the variant twice.
    if (!changeValid(itemID_) || appending_)
        return;
    // A count of 0 is never sent.
    const quint64 n = quantity();
    if (n == 0)
        return;
    // Both stay locked until changeSucceeded or changeFailed runs.
    appending_ = true;
    postBtn_->setEnabled(false);
    // If the chosen variant is the line's own product, only the count is sent as "item.count":
    // item id 42 with a count of 3 gives "42.3".
    if (itemID_ == productId_) {
        // The line's own variant: only its count changes.
        QPointer<PXCartChangeColorSizeVC> self(this);
        PXCartRequestQueue::sendChange(QStringLiteral("cart_update_item_count"),
                                       {{QStringLiteral("item_ids"), QStringLiteral("%1.%2").arg(productItemId_).arg(n)},
                                        {QStringLiteral("batch_ids"), QString()}},
                                       [self](const PXJson &answer) {
                                           if (!self)
                                               return;
                                           // Both a non-object answer and a nonzero errorCode go
                                           // to changeFailed, which lifts the lock.
                                           if (!answer.isObject())
                                               self->changeFailed(QString());
                                           else if (pxIntValue(answer["errorCode"].stringValue()) != 0)
                                               self->changeFailed(answer["errorMsg"].stringValue());
                                           else
                                               self->changeSucceeded();
                                       });
        return;
    }
    // Created on first use and kept for later confirms; its answer arrives in
    // overAddProductToCart.
    if (!addcartservice_)
        addcartservice_ = std::make_shared<PXCartService>(this, &PXCartChangeColorSizeVC::overAddProductToCart);
    // Sends the answer's promotion models along with the new variant and the count.
    addcartservice_->addCartWithitemId(itemID_, changeValue(infoDic_, QStringLiteral("product_info_new.promo_model")), QString(), n);
}

void PXCartChangeColorSizeVC::overAddProductToCart(const PXModelPtr &answer)
{
    // A missing answer and an error answer both unlock confirm through changeFailed.
    if (!answer) {
        changeFailed(QString());
        return;
    }
    if (answer->hasError()) {
        changeFailed(answer->errorMsg());
        return;
    }
    // Opened from a product page there is no tapped line: the append is all there is to send.
    if (!productItemId_.isEmpty())
        removeTappedLine();
    // Success is reported without waiting for the removal's answer.
    changeSucceeded();
}

void PXCartChangeColorSizeVC::removeTappedLine()
{
    // The new variant is in the cart: the tapped line goes, then the cart shows the result.
    PXCartRequestQueue::sendChange(QStringLiteral("cart_remove_item"),
                                   {{QStringLiteral("item_ids"), productItemId_}, {QStringLiteral("batch_ids"), QString()}},
                                   [](const PXJson &) {
                                       // The cart is reloaded and its count refreshed whatever the
                                       // removal's answer says.
                                       PXCartStorage::cartNeedReload();
                                       PXCartStorage::refreshCartCount();
                                   });
}

void PXCartChangeColorSizeVC::changeSucceeded()
{
    // Lifts the lock, shows the success toast, refreshes the cart and its count, then closes the
    // panel.
    appending_ = false;
    PXPadToast::showToastFromView(contentView_, PXToastTypeSuccess, QStringLiteral("加入购物车成功!"), kToastSeconds);
    PXUIUtils::refreshCart();
    PXCartStorage::refreshCartCount();
    backAction();
}

void PXCartChangeColorSizeVC::changeFailed(const QString &message)
{
    appending_ = false;
    if (postBtn_)
        postBtn_->setEnabled(true);
    PXPadToast::showToastFromView(contentView_, PXToastTypeFail,
                                  message == QStringLiteral("超过库存") ? message : QStringLiteral("修改失败"), kToastSeconds);
}

void PXCartChangeColorSizeVC::backAction()
{
    // The delegate is cleared before the layer closes, so it gets no later callback.
    delegate_.set(nullptr);
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

// ---- the product page's paths ----

bool PXCartChangeColorSizeVC::completeChoiceOrAsk()
{
    // An already matched variant needs nothing more.
    if (changeValid(itemID_))
        return true;
    ProductViewCtrlor *owner = productCtr_.data();
    // Empty choices are filled from the product page's stored choice, then the variant is matched
    // again.
    if (colorString_.isEmpty() && owner)
        colorString_ = owner->colorAndSizeDict().value(QStringLiteral("colorvalue")).toString();
    if (sizeString_.isEmpty() && owner)
        sizeString_ = owner->colorAndSizeDict().value(QStringLiteral("sizevalue")).toString();
    refreshPhoto();
    refreshPrice();
    if (changeValid(itemID_))
        return true;
    // The answer names its attributes at the top; the product page's answer under product_attr.
    const auto name = [this](const char *key) {
        const QString nested = changeText(infoDic_, QStringLiteral("product_attr.%1").arg(QString::fromLatin1(key)));
        return changeValid(nested) ? nested : changeText(infoDic_, QString::fromLatin1(key));
    };
    QString missing;
    // Asks for colour first; size only when a size grid exists; a product without a variant list
    // falls back to the answer's product id, or else the line's productId_.
    if (!changeValid(colorString_))
        missing = name("attr1_name");
    else if (!changeValid(sizeString_) && sizesView_)
        missing = name("attr2_name");
    else if (!infoDic_["product"].isArray() || infoDic_["product"].count() == 0)
        // Without a variant list the chosen values all name the product itself.
        itemID_ = changeValidAt(infoDic_, QStringLiteral("product_info_new.product_id"))
                      ? changeText(infoDic_, QStringLiteral("product_info_new.product_id"))
                      : productId_;
    else
        // A pair that no listed variant has is asked for again rather than buying another one.
        missing = name(sizesView_ ? "attr2_name" : "attr1_name");
    if (changeValid(itemID_))
        return true;
    // The alert asks for the missing attribute; false stops every caller.
    PXAlertView::callAlert(QString(), QStringLiteral("请选择%1").arg(missing), nullptr, QStringLiteral("确定"), PXAlertAction());
    return false;
}

bool PXCartChangeColorSizeVC::hasGiftData()
{
    // The first gift promotion ("3") decides; without one the first exchange promotion ("28")
    // still lends its gift id to the instant buy.
    const PXJson promos = changeValue(infoDic_, QStringLiteral("product_info_new.promo_model"));
    // giftData_ and giftType_ keep any earlier values when nothing here replaces them.
    if (!promos.isArray())
        return false;
    PXJson exchange;
    for (const PXJson &promo : promos.elements()) {
        if (!promo.isObject() || !PXFunction::checkStringValid(promo["promotion_type"]))
            continue;
        const QString type = promo["promotion_type"].toString();
        // Only a type "3" promotion returns true; a "28" promotion sets giftData_ with giftType_ 1
        // but still returns false.
        if (type == QLatin1String("3")) {
            giftData_ = promo;
            giftType_ = 0;
            return true;
        }
        if (type == QLatin1String("28") && exchange.isNil())
            exchange = promo;
    }
    if (!exchange.isNil()) {
        giftData_ = exchange;
        giftType_ = 1;
    }
    return false;
}

void PXCartChangeColorSizeVC::recordItemInPage()
{
    if (ProductViewCtrlor *owner = productCtr_.data())
        owner->colorAndSizeDict().insert(QStringLiteral("itemid"), itemID_);
}

void PXCartChangeColorSizeVC::addCartAction()
{
    // Every path first needs a complete choice; otherwise the alert has been shown.
    if (!completeChoiceOrAsk())
        return;
    if (from_ == QLatin1String("buy")) {
        buyNow();
        return;
    }
    if (from_ == QLatin1String("selectcolorsize")) {
        colorSizeDidAddToCart();
        return;
    }
    // Any other from_ hands the item id and count text to the delegate, then pops the navigation
    // stack.
    recordItemInPage();
    if (ColorSizeCtrlorDelegate *d = delegate_.get())
        d->colorSizeDidAddToCart(itemID_, nsv_ ? nsv_->tfNum()->text() : QString());
    if (UINavigationController *nav = navigationController())
        nav->popViewController(true);
}

void PXCartChangeColorSizeVC::buyNow()
{
    ProductViewCtrlor *owner = productCtr_.data();
    const bool gift = hasGiftData();
    // The gift chooser opens for a gift promotion or for a gift already chosen on the page;
    // otherwise the instant buy is sent directly.
    if (gift || (owner && !owner->selectedGift().isNil())) {
        UINavigationController *nav = navigationController();
        // Without a navigation controller, nothing happens.
        if (!nav)
            return;
        recordItemInPage();
        nav->pushViewController(productBuyGiftChooser(this, giftData_, owner ? owner->selectedGift() : PXJson(), itemID_,
                                                      giftType_, qint64(quantity()), infoDic_),
                                true);
        return;
    }
    // An exchange promotion's gift id goes along when hasGiftData found one; otherwise an empty id
    // is sent.
    buy_.send(this, &PXCartChangeColorSizeVC::buyDataDidLoad, view(), itemID_,
              giftData_["gift_id"].isString() ? giftData_["gift_id"].toString() : QString(), quantity());
}

void PXCartChangeColorSizeVC::buyDataDidLoad(const PXModelPtr &answer)
{
    // buy_ is told the answer arrived before the answer is handed on with the answer's checkout
    // shop id.
    buy_.answered();
    productInstantBuyAnswered(view(), answer, productCheckoutShopId(infoDic_));
}

void PXCartChangeColorSizeVC::GiftViewControllerDidSelect(GiftViewController *, const PXJson &gift, int)
{
    // The page keeps the chosen gift, and buyNow checks it through selectedGift.
    if (ProductViewCtrlor *owner = productCtr_.data())
        owner->setSelectedGift(gift);
}
