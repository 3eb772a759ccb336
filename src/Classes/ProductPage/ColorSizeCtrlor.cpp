/*
 * A screen for choosing a product's two attributes (colour and size, by their sent names) and a
 * quantity, then adding to the cart or buying at once. Tapping a value button posts a selection to
 * its row, records the value and its path, looks up the matching variant for item id, picture and
 * price, and posts the other row's allowed values so the buttons that don't fit are disabled. The
 * owning product page keeps the choice in its colorAndSizeDict: addCartView restores it and
 * recordChoice writes it back. viewDidLoad's order matters: the price area is placed below the
 * rows, and the cart area finds the price area by tag.
 */
#include "Classes/ProductPage/ColorSizeCtrlor.h"

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/ProductPage/CSButton.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"

namespace {
// Left and right margin of the rows, price and cart area, in points.
constexpr double kChooserSide = 70;
constexpr double kChooserRowGap = 30;
constexpr double kChooserValueHeight = 45;
constexpr double kChooserKeyboardAnimation = 0.25;
// With %1 as a chosen value, these paths name the list of the other attribute's values allowed
// with it: attr1_array.<colour> lists sizes, attr2_array.<size> lists colours.
const char *const kChooserAttr1Path = "product_attr.attr1_array.%1";
const char *const kChooserAttr2Path = "product_attr.attr2_array.%1";

bool chooserValid(const QString &text)
{
    return PXFunction::checkStringValid(PXJson::fromString(text));
}

QString chooserText(const PXJson &value)
{
    return value.isString() ? value.toString() : QString();
}

// A white label with a red border and red text, sized to the measured text width plus 10, by 20
// points; used as a price badge.
UILabel *chooserBadge(const QString &text, double fontSize)
{
    auto *badge = new UILabel();
    badge->setBackgroundColor(Qt::white);
    badge->setTextColor(productRed());
    badge->setTextAlignment(NSTextAlignment::Center);
    badge->setFont(UIFont::systemFontOfSize(fontSize));
    badge->layer()->setBorderWidth(1);
    badge->layer()->setBorderColor(productRed());
    badge->setClipsToBounds(true);
    badge->setText(text);
    const double w = PXTextMeasure::layout(text, badge->font(), 100, NSLineBreakMode::ByWordWrapping, 0, 60).size.width();
    badge->setFrame(QRectF(0, 0, w + 10, 20));
    return badge;
}
} // namespace

ColorSizeCtrlor::ColorSizeCtrlor(QObject *parent) : UIViewController(parent) {}

// The buy service, if one was made by a purchase, is released with the screen.
ColorSizeCtrlor::~ColorSizeCtrlor()
{
    if (buy_.service)
        buy_.service->releaseService();
}

ProductViewCtrlor *ColorSizeCtrlor::productCtr() const
{
    return productCtr_.data();
}

// ---- the rules ----

PXJson ColorSizeCtrlor::matchingVariant(const PXJson &info, const QString &color, const QString &size)
{
    // Finds the first variant object whose colour equals color and whose size is either not a
    // valid text or equals a valid size. E.g. variants {红, M} and {红, L}: 红 with L gives the
    // second; 红 with no size matches neither. A variant without a size matches any size. A null
    // value means no match.
    const PXJson variants = productValue(info, QStringLiteral("product_attr.product"));
    if (!chooserValid(color) || !variants.isArray() || variants.count() == 0)
        return PXJson();
    for (const PXJson &variant : variants.elements()) {
        if (!variant.isObject() || chooserText(variant["color"]) != color)
            continue;
        const PXJson variantSize = variant["size"];
        if (!PXFunction::checkStringValid(variantSize) || (chooserValid(size) && variantSize.toString() == size))
            return variant;
    }
    return PXJson();
}

// The key named by the variant's show_price_name wins; otherwise promoPrice, then salePrice, then
// OriginalPrice. E.g. {salePrice "59", OriginalPrice "99"} gives "59". No valid price gives an
// empty text.
QString ColorSizeCtrlor::variantPrice(const PXJson &variant)
{
    const QString named = chooserText(variant["show_price_name"]);
    if (!named.isEmpty() && PXFunction::checkStringValid(variant[named]))
        return variant[named].toString();
    for (const char *key : {"promoPrice", "salePrice", "OriginalPrice"})
        if (PXFunction::checkStringValid(variant[key]))
            return variant[key].toString();
    return QString();
}

QString ColorSizeCtrlor::confirmTitleFor(const QString &from, const QString &quantity)
{
    // "buy" and "selectcolorsize" confirm a choice, e.g. "确定 (2)"; any other source adds to the
    // cart.
    const QString n = GeneralProductView::shownQuantity(quantity);
    if (from == QLatin1String("buy") || from == QLatin1String("selectcolorsize"))
        return QStringLiteral("确定 (%1)").arg(n);
    return QStringLiteral("加入购物车 (%1)").arg(n);
}

PXJson ColorSizeCtrlor::attrValues(bool first) const
{
    return productValue(infoDic_, first ? QStringLiteral("product_attr.attr1") : QStringLiteral("product_attr.attr2"));
}

// ---- building ----

void ColorSizeCtrlor::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    root->setBackgroundColor(productGrey(250));
    if (UINavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, false);
    const double W = root->frame().width();
    const double H = root->frame().height();
    // The scrolling content starts below the title bar and fills the rest of the screen.
    contentView_ = new UIScrollView(QRectF(0, kTitleBarHeight, W, H - kTitleBarHeight));
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    contentView_->setAlwaysBounceVertical(true);
    contentView_->setShowsVerticalScrollIndicator(false);
    contentView_->setBackgroundColor(Qt::transparent);
    contentView_->setClipsToBounds(false);
    root->addSubview(contentView_);
    addTitleView();
    addPhotoView();
    const PXJson attr1 = attrValues(true);
    const PXJson attr2 = attrValues(false);
    // Rows start 31 points below the photo's divider line (its 1-point thickness plus the 30-point
    // gap).
    double y = kPhotoLineY + 1 + kChooserRowGap;
    // A second row is added only after a first; sizesView_ stays null otherwise, and addPriceView
    // and addCartAction take that to mean only one attribute needs choosing.
    if (attr1.isArray() && attr1.count() > 0) {
        colorsView_ = addAttrRow(productText(infoDic_, QStringLiteral("product_attr.attr1_name")), y, true);
        y = colorsView_->frame().bottom() + kChooserRowGap;
        if (attr2.isArray() && attr2.count() > 0)
            sizesView_ = addAttrRow(productText(infoDic_, QStringLiteral("product_attr.attr2_name")), y, false);
    }
    // Price before cart: addCartView places itself below the price area, found by tag.
    addPriceView();
    addCartView();
}

void ColorSizeCtrlor::addTitleView()
{
    // E.g. names 颜色 and 尺码 give "选择 颜色/尺码"; a missing name is skipped.
    QString title = QStringLiteral("选择 ");
    const QString name1 = productText(infoDic_, QStringLiteral("product_attr.attr1_name"));
    const QString name2 = productText(infoDic_, QStringLiteral("product_attr.attr2_name"));
    if (!name1.isEmpty())
        title += name1;
    if (!name2.isEmpty())
        title += QStringLiteral("/%1").arg(name2);
    UIButton *back = nullptr;
    UIView *bar = productTitleBar(view()->frame().width(), kTitleBarHeight, title, UIFont::systemFontOfSize(18), &back);
    // productTitleBar returns its back button through the last argument; it is used without a null
    // check.
    back->addTarget(this, [this](UIControl *, UIEvent *) { backAction(); }, UIControlEventTouchUpInside);
    view()->addSubview(bar);
}

void ColorSizeCtrlor::addPhotoView()
{
    const double W = view()->frame().width();
    // Centred across the screen, 30 points below the top of the content.
    photoView_ = new PXURLImageView(QRectF((W - kPhotoSide) / 2, 30, kPhotoSide, kPhotoSide));
    photoView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    photoView_->setBShowSpinner(true);
    photoView_->setBUseUrlCache(true);
    if (productValidText(infoDic_, QStringLiteral("product_info_new.images_big.0")))
        photoView_->startLoading(productText(infoDic_, QStringLiteral("product_info_new.images_big.0")));
    contentView_->addSubview(photoView_);
    auto *line = new UIView(QRectF(60, kPhotoLineY, W - 120, 1));
    line->setBackgroundColor(productGrey(220));
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // Tagged so the price area can anchor to it when there are no attribute rows.
    line->setTag(kPhotoLineTag);
    contentView_->addSubview(line);
}

ColorAdnSizeView *ColorSizeCtrlor::addAttrRow(const QString &name, double y, bool)
{
    const double W = view()->frame().width();
    auto *label = new UILabel(QRectF(kChooserSide, y, 100, 20));
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(18));
    label->setTextColor(productGrey(50));
    label->setText(name);
    contentView_->addSubview(label);
    // The row sits 20 points below its label and spans the width between the 70-point margins; its
    // tiles are spaced 20 points across and 10 down.
    auto *row = new ColorAdnSizeView(QRectF(kChooserSide, label->frame().bottom() + 20, W - 2 * kChooserSide, kChooserValueHeight));
    row->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    row->setParams(QVariantMap{{QStringLiteral("x_offset"), QStringLiteral("0")}, {QStringLiteral("y_offset"), QStringLiteral("0")},
                               {QStringLiteral("x_blank"), QStringLiteral("20")}, {QStringLiteral("y_blank"), QStringLiteral("10")},
                               {QStringLiteral("tail_blank"), QStringLiteral("0")}});
    // The row must know which attribute it shows before the tiles are asked for.
    if (!colorsView_)
        colorsView_ = row;
    // The data source is asked for tiles during reloadTiles below, which is why the row's
    // attribute must be settled before then.
    row->setDataSource(this);
    row->setDelegate(this);
    contentView_->addSubview(row);
    row->reloadTiles();
    QRectF r = row->frame();
    // At least one value-button height, growing when the values wrap onto more lines.
    r.setHeight(std::max(kChooserValueHeight, row->contentView()->contentSize().height()));
    row->setFrame(r);
    return row;
}

qint64 ColorSizeCtrlor::numberOfTilesInTilesView(PXTilesView *tilesView)
{
    const PXJson values = attrValues(tilesView == colorsView_);
    // A missing or non-array attribute gives an empty row.
    return values.isArray() ? values.count() : 0;
}

UIView *ColorSizeCtrlor::tilesViewViewForIndex(PXTilesView *tilesView, qint64 index)
{
    const bool first = tilesView == colorsView_;
    const PXJson value = attrValues(first)[int(index)];
    // A value that is not a valid text gets no tile.
    if (!PXFunction::checkStringValid(value))
        return nullptr;
    const QString title = value.toString();
    auto *button = new CSButton(QString::fromLatin1(first ? CSButton::kAttr1Notify : CSButton::kAttr2Notify));
    button->setTitle(title);
    const double w = PXTextMeasure::layout(title, UIFont::systemFontOfSize(14), 200, NSLineBreakMode::ByWordWrapping, 0, 20).size.width();
    // Width is the measured title width plus 40 points of padding, height 45.
    button->setFrame(QRectF(0, 0, w + 40, kChooserValueHeight));
    button->addTarget(this, [this](UIControl *s, UIEvent *) { attrAction(static_cast<UIButton *>(s)); }, UIControlEventTouchUpInside);
    // The grid makes its buttons again each time it is drawn (the stored choice is restored
    // before the first): each button shows the choice as it stands.
    button->setSelectState(title == (first ? colorString_ : sizeString_));
    const QString other = first ? sizeString_ : colorString_;
    // Narrowed by the other row's choice. E.g. size "L" chosen: a colour button is enabled only if
    // its title is in attr2_array.L. With no other choice the list is null and narrowTo leaves the
    // button enabled.
    const PXJson allowed = chooserValid(other) ? productValue(infoDic_, first ? sizePath_ : colorPath_) : PXJson();
    button->narrowTo(allowed);
    return button;
}

// Picks and formats the price text. For three known show-price names it uses the range, or else
// the product's field of that name, with "¥"; another non-empty name gives no text. With no name
// it uses the range, else bd_promo_price when it is valid and above 0, else sale_price, prefixed
// "¥ ".
QString ColorSizeCtrlor::shownPriceText(const QString &range) const
{
    const QString showName = productText(infoDic_, QStringLiteral("product_info_new.show_price_name"));
    if (showName == QLatin1String("item_mobile_exclusive_price") || showName == QLatin1String("bd_promo_price")
        || showName == QLatin1String("sale_price"))
        return pxPriceRangeAsSent(range.isEmpty() ? productText(infoDic_, QStringLiteral("product_info_new.") + showName) : range, u"¥");
    if (!showName.isEmpty())
        return QString();
    QString price = range;
    if (price.isEmpty()) {
        const QString promo = productText(infoDic_, QStringLiteral("product_info_new.bd_promo_price"));
        price = chooserValid(promo) && pxFloatValue(promo) > 0 ? promo : productText(infoDic_, QStringLiteral("product_info_new.sale_price"));
    }
    return chooserValid(price) ? pxPriceRangeAsSent(price, u"¥ ") : QString();
}

void ColorSizeCtrlor::addPriceView()
{
    // Placed under the size row, else the colour row, else the photo's divider line.
    UIView *anchor = sizesView_ ? static_cast<UIView *>(sizesView_) : colorsView_ ? static_cast<UIView *>(colorsView_)
                                                                                 : contentView_->viewWithTag(kPhotoLineTag);
    // An earlier price area is removed so it is never stacked twice.
    if (UIView *old = contentView_->viewWithTag(kPriceAreaTag))
        old->removeFromSuperview();
    auto *area = new UIView(QRectF(kChooserSide, anchor->frame().bottom() + kChooserRowGap, 500, 20));
    area->setBackgroundColor(Qt::transparent);
    // Not interactive, so taps pass through to the content beneath.
    area->setUserInteractionEnabled(false);
    area->setTag(kPriceAreaTag);
    const QString minShow = productText(infoDic_, QStringLiteral("product_attr.mainproduct.min_show_price"));
    const QString maxShow = productText(infoDic_, QStringLiteral("product_attr.mainproduct.max_show_price"));
    // A range only when both ends are valid and differ in value: 19 and 29 give "19~29"; 19 and
    // 19.0 give none.
    const QString range = chooserValid(minShow) && chooserValid(maxShow) && pxFloatValue(minShow) != pxFloatValue(maxShow)
                              ? QStringLiteral("%1~%2").arg(minShow, maxShow)
                              : QString();
    const QString showName = productText(infoDic_, QStringLiteral("product_info_new.show_price_name"));
    auto *price = new UILabel();
    price->setTag(kPriceLabelTag);
    price->setBackgroundColor(Qt::transparent);
    price->setTextAlignment(NSTextAlignment::Left);
    price->setNumberOfLines(0);
    price->setTextColor(productRed());
    // With a show-price name, a badge may precede the price and pushes it right by the badge width
    // plus 15; otherwise the price starts at x 5.
    if (!showName.isEmpty()) {
        double x = 5;
        UILabel *badge = nullptr;
        if (showName == QLatin1String("item_mobile_exclusive_price"))
            badge = chooserBadge(QStringLiteral("iPad专享"), 14);
        else if (showName == QLatin1String("bd_promo_price"))
            badge = chooserBadge(QStringLiteral("促"), 12);
        if (badge) {
            area->addSubview(badge);
            x = badge->frame().width() + 15;
        }
        price->setFont(UIFont::systemFontOfSize(18));
        price->setFrame(QRectF(x, 0, 300, 40));
        price->setText(shownPriceText(range));
        area->addSubview(price);
    } else {
        const QString text = shownPriceText(range);
        if (!text.isEmpty()) {
            price->setFont(UIFont::systemFontOfSize(20));
            price->setFrame(QRectF(0, 0, 300, 40));
            price->setText(text);
            area->addSubview(price);
        } else {
            // With no price text the label is dropped, so there is no price-label tag and later
            // price updates find no label and change nothing.
            delete price;
        }
    }
    contentView_->addSubview(area);
}

void ColorSizeCtrlor::addCartView()
{
    const double W = contentView_->frame().width();
    // Relies on addPriceView having added the tagged price area; the cart area starts 30 points
    // below it.
    const double Y = contentView_->viewWithTag(kPriceAreaTag)->frame().bottom() + kChooserRowGap;
    auto *line = new UIView(QRectF(kChooserSide, Y - 1, W - 2 * kChooserSide, 1));
    line->setBackgroundColor(productGrey(230));
    contentView_->addSubview(line);

    nsv_ = new NumberSelectorView(QRectF(kChooserSide, Y + 30, 120, 60));
    // The quantity field shows the stored quantity, or 1 when none.
    nsv_->tfNum()->setText(selectedNum_.isEmpty() ? QStringLiteral("1") : selectedNum_);
    nsv_->setDelegate(this);
    nsv_->setCusParentView(contentView_);
    const PXJson first = productValue(infoDic_, QStringLiteral("product_info_new.promo_model.0"));
    if (first.isObject()) {
        const QString minimum = chooserText(first["min_buy_n"]);
        if (!minimum.isEmpty()) {
            nsv_->setMinNum(minimum);
            // The stored quantity is written back only when it is above min_buy_n: minimum 2 with
            // stored 5 gives 5; stored 1 is not written here.
            if (pxIntValue(selectedNum_) > pxIntValue(minimum))
                nsv_->tfNum()->setText(selectedNum_);
        }
        nsv_->setMaxNum(chooserText(first["limit_buy_num"]));
    }
    contentView_->addSubview(nsv_);
    if (ProductViewCtrlor *owner = productCtr_.data())
        owner->setSelectedNum(nsv_->tfNum()->text());

    UIButton *confirm = buttonWithColor(productRed(), QColor());
    confirm->setTag(kConfirmTag);
    confirm->setFrame(QRectF((W - 300) / 2, Y + 120, 300, 50));
    confirm->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    confirm->titleLabel()->setFont(UIFont::systemFontOfSize(20));
    confirm->setTitleColor(Qt::white);
    // Title depends on where the screen was opened from and the quantity in the field.
    confirm->setTitle(confirmTitleFor(from_, nsv_->tfNum()->text()));
    confirm->addTarget(this, [this](UIControl *, UIEvent *) { addCartAction(); }, UIControlEventTouchUpInside);
    contentView_->addSubview(confirm);

    // An earlier choice comes back: values, narrowed rows, picture and price.
    if (ProductViewCtrlor *owner = productCtr_.data()) {
        const QVariantMap stored = owner->colorAndSizeDict();
        if (!stored.value(QStringLiteral("colorvalue")).toString().isEmpty()) {
            colorString_ = stored.value(QStringLiteral("colorvalue")).toString();
            colorNotify_ = stored.value(QStringLiteral("colornotify")).toString();
            colorNoti_ = stored.value(QStringLiteral("colornoti")).toString();
            colorPath_ = stored.value(QStringLiteral("colorpath")).toString();
            // Re-finds the variant (item id, picture, price) and narrows the size row for the
            // stored colour; the size block below does the same for the colour row.
            refreshAttrBtnWithValue(colorString_, colorPath_, colorNoti_, colorNotify_);
        }
        if (!stored.value(QStringLiteral("sizevalue")).toString().isEmpty()) {
            sizeString_ = stored.value(QStringLiteral("sizevalue")).toString();
            sizerNotify_ = stored.value(QStringLiteral("sizenotify")).toString();
            sizerNoti_ = stored.value(QStringLiteral("sizenoti")).toString();
            sizePath_ = stored.value(QStringLiteral("sizepath")).toString();
            refreshAttrBtnWithValue(sizeString_, sizePath_, sizerNoti_, sizerNotify_);
        }
    }

    // Disabled until a value is tapped; normal and disabled states use different 1×1 background
    // images.
    UIButton *clear = buttonWithColor(productGrey(224), QColor());
    clear->setTag(kClearTag);
    clear->setFrame(QRectF(kChooserSide, Y + 120, 80, 50));
    clear->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    clear->setTitleColor(productGrey(150));
    clear->setTitle(QStringLiteral("清空选项"));
    clear->setBackgroundImage(imageWithColor(Qt::yellow, QSizeF(1, 1)), UIControlStateNormal);
    clear->setBackgroundImage(imageWithColor(productGrey(224), QSizeF(1, 1)), UIControlStateDisabled);
    clear->setShowsTouchWhenHighlighted(true);
    clear->setEnabled(false);
    clear->addTarget(this, [this](UIControl *, UIEvent *) { clearChoiceAction(); }, UIControlEventTouchUpInside);
    contentView_->addSubview(clear);
}

void ColorSizeCtrlor::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (!contentView_)
        return;
    // Content height is the lowest subview bottom, or the visible height when higher, plus 50
    // points of room.
    double bottom = view()->frame().height() - kTitleBarHeight;
    for (UIView *sub : contentView_->subviews())
        bottom = std::max(bottom, sub->frame().bottom());
    contentView_->setContentSize(QSizeF(view()->frame().width(), bottom + 50));
}

void ColorSizeCtrlor::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // Leaving the screen drops the quantity field's keyboard.
    if (nsv_)
        nsv_->tfNum()->resignFirstResponder();
}

// ---- choosing ----

void ColorSizeCtrlor::attrAction(UIButton *sender)
{
    // Any value tap enables clearing, even when the checks below then stop it.
    if (auto *clear = dynamic_cast<UIButton *>(contentView_->viewWithTag(kClearTag)))
        clear->setEnabled(true);
    auto *button = dynamic_cast<CSButton *>(sender);
    const QString title = sender->titleForState(UIControlStateNormal);
    // Needs a CSButton with a valid row name and a valid title; anything else is ignored.
    if (!button || !chooserValid(button->notifyName()) || !chooserValid(title))
        return;
    // The title goes as the value object, so every button of this row selects only if its title
    // matches; there is no attr_array, so enabling stays as it was.
    NSNotificationCenter::defaultCenter()->postNotificationName(
        button->notifyName(), nullptr, QVariantMap{{QString::fromLatin1(NSNotification::kValueObjectKey), title}});
    // A colour tap: its path lists the sizes allowed with that colour, posted to the size row.
    // E.g. 红 gives "product_attr.attr1_array.红".
    if (button->notifyName() == QLatin1String(CSButton::kAttr1Notify)) {
        colorString_ = title;
        colorPath_ = QString::fromLatin1(kChooserAttr1Path).arg(title);
        colorNoti_ = QString::fromLatin1(CSButton::kAttr2Notify);
        colorNotify_ = QString::fromLatin1(CSButton::kAttr1Notify);
        refreshAttrBtnWithValue(colorString_, colorPath_, colorNoti_, colorNotify_);
    } else {
        // A size tap mirrors it: the path lists colours allowed with that size, posted to the
        // colour row.
        sizeString_ = title;
        sizePath_ = QString::fromLatin1(kChooserAttr2Path).arg(title);
        sizerNoti_ = QString::fromLatin1(CSButton::kAttr1Notify);
        sizerNotify_ = QString::fromLatin1(CSButton::kAttr2Notify);
        refreshAttrBtnWithValue(sizeString_, sizePath_, sizerNoti_, sizerNotify_);
    }
}

void ColorSizeCtrlor::refreshAttrBtnWithValue(const QString &, const QString &path, const QString &noti, const QString &)
{
    // The variant is refreshed before narrowing the other row; the value and own row name are not
    // used here.
    refreshVariant();
    CSButton::postAttrArray(noti, productValue(infoDic_, path));
}

void ColorSizeCtrlor::refreshVariant()
{
    const PXJson variants = productValue(infoDic_, QStringLiteral("product_attr.product"));
    // With no colour, or no variant list, nothing changes: item id, picture and price stay as they
    // were.
    if (!chooserValid(colorString_) || !variants.isArray() || variants.count() == 0)
        return;
    const PXJson variant = matchingVariant(infoDic_, colorString_, sizeString_);
    if (!variant.isObject()) {
        // A pair that no variant has: no item is chosen, and the product's own price shows.
        itemID_.clear();
        productPrice_.clear();
        showOwnPrice();
        return;
    }
    itemID_ = chooserText(variant["itemid"]);
    // A variant picture replaces the product picture only when it is a valid text.
    if (PXFunction::checkStringValid(variant["image"]))
        photoView_->startLoading(variant["image"].toString());
    const QString price = variantPrice(variant);
    // Price label and stored price change only when the variant has a price; otherwise the
    // previous price stays.
    if (chooserValid(price)) {
        if (auto *label = dynamic_cast<UILabel *>(contentView_->viewWithTag(kPriceLabelTag)))
            label->setText(pxPriceAsSent(price, u"¥"));
        productPrice_ = price;
    }
}

void ColorSizeCtrlor::showOwnPrice()
{
    auto *label = dynamic_cast<UILabel *>(contentView_->viewWithTag(kPriceLabelTag));
    if (!label)
        return;
    // Same range rule as addPriceView.
    const QString minShow = productText(infoDic_, QStringLiteral("product_attr.mainproduct.min_show_price"));
    const QString maxShow = productText(infoDic_, QStringLiteral("product_attr.mainproduct.max_show_price"));
    const QString range = chooserValid(minShow) && chooserValid(maxShow) && pxFloatValue(minShow) != pxFloatValue(maxShow)
                              ? QStringLiteral("%1~%2").arg(minShow, maxShow)
                              : QString();
    label->setText(shownPriceText(range));
}

void ColorSizeCtrlor::clearChoiceAction()
{
    // Clearing disables itself until the next value tap.
    if (auto *clear = dynamic_cast<UIButton *>(contentView_->viewWithTag(kClearTag)))
        clear->setEnabled(false);
    itemID_.clear();
    colorString_.clear();
    sizeString_.clear();
    if (ProductViewCtrlor *owner = productCtr_.data())
        owner->colorAndSizeDict().clear();
    // Every CSButton under the screen is unselected and enabled; finding none yields an empty
    // list.
    for (UIView *v : PXFunction::findAllSpecifyViewByClass<CSButton>(view()).value_or(QList<UIView *>())) {
        auto *button = static_cast<CSButton *>(v);
        button->setSelectState(false);
        button->setEnableState(true);
    }
    // The product's own picture and price come back.
    if (productValidText(infoDic_, QStringLiteral("product_info_new.images_big.0")))
        photoView_->startLoading(productText(infoDic_, QStringLiteral("product_info_new.images_big.0")));
    showOwnPrice();
}

// ---- the quantity ----

void ColorSizeCtrlor::setCartBtnNum(const QString &num)
{
    auto *confirm = dynamic_cast<UIButton *>(contentView_->viewWithTag(kConfirmTag));
    if (confirm) {
        // The title's kind is kept by its prefix; only the number changes.
        const bool cart = confirm->titleForState(UIControlStateNormal).startsWith(QStringLiteral("加入购物车"));
        confirm->setTitle(cart ? QStringLiteral("加入购物车 (%1)").arg(GeneralProductView::shownQuantity(num))
                               : QStringLiteral("确定 (%1)").arg(GeneralProductView::shownQuantity(num)));
    }
    // The page keeps the shopper's real quantity; "9999+" is only a title.
    if (ProductViewCtrlor *owner = productCtr_.data())
        owner->setSelectedNum(num);
}

void ColorSizeCtrlor::numberSelectorViewNeedOffset(double offset)
{
    // Guarded, so an animation that runs after the scroll view is gone does nothing.
    QPointer<UIScrollView> scroll = contentView_;
    // Moves the whole content by the offset over 0.25 seconds, for the quantity field's keyboard.
    UIView::animate(kChooserKeyboardAnimation, [scroll, offset] {
        if (scroll) {
            QRectF r = scroll->frame();
            r.translate(0, offset);
            scroll->setFrame(r);
        }
    });
}

// ---- confirming ----

void ColorSizeCtrlor::recordChoice()
{
    ProductViewCtrlor *owner = productCtr_.data();
    if (!owner)
        return;
    QVariantMap &dict = owner->colorAndSizeDict();
    // Only non-empty values are written, so a field left empty keeps whatever the page stored
    // before; e.g. with only a colour chosen, an earlier sizevalue stays.
    const auto put = [&dict](const char *key, const QString &value) {
        if (!value.isEmpty())
            dict.insert(QString::fromLatin1(key), value);
    };
    put("colorvalue", colorString_);
    put("colorpath", colorPath_);
    put("colornoti", colorNoti_);
    put("colornotify", colorNotify_);
    put("sizevalue", sizeString_);
    put("sizepath", sizePath_);
    put("sizenoti", sizerNoti_);
    put("sizenotify", sizerNotify_);
    put("price", productPrice_);
    put("itemid", itemID_);
}

bool ColorSizeCtrlor::hasGiftData()
{
    // The first promotion of type "3" or "28" is kept in giftData_, with giftType_ 0 or 1; the
    // answer is true only for "3". A "28" is kept but reports no gift.
    const PXJson promos = productValue(infoDic_, QStringLiteral("product_info_new.promo_model"));
    if (!promos.isArray())
        return false;
    for (const PXJson &promo : promos.elements()) {
        if (!promo.isObject() || !PXFunction::checkStringValid(promo["promotion_type"]))
            continue;
        const QString type = promo["promotion_type"].toString();
        if (type == QLatin1String("3") || type == QLatin1String("28")) {
            giftData_ = promo;
            giftType_ = type == QLatin1String("3") ? 0 : 1;
            return giftType_ == 0;
        }
    }
    return false;
}

void ColorSizeCtrlor::addCartAction()
{
    // Without an item id the stored values fill empty fields before the checks.
    if (!chooserValid(itemID_)) {
        ProductViewCtrlor *owner = productCtr_.data();
        if (colorString_.isEmpty() && owner)
            colorString_ = owner->colorAndSizeDict().value(QStringLiteral("colorvalue")).toString();
        if (sizeString_.isEmpty() && owner)
            sizeString_ = owner->colorAndSizeDict().value(QStringLiteral("sizevalue")).toString();
        const QString name1 = productText(infoDic_, QStringLiteral("product_attr.attr1_name"));
        const QString name2 = productText(infoDic_, QStringLiteral("product_attr.attr2_name"));
        // A colour is always required.
        if (!chooserValid(colorString_)) {
            PXAlertView::callAlert(QString(), QStringLiteral("请选择%1").arg(name1), nullptr, QStringLiteral("确定"), PXAlertAction());
            return;
        }
        // A size is required only when a size row exists.
        if (!chooserValid(sizeString_) && sizesView_) {
            PXAlertView::callAlert(QString(), QStringLiteral("请选择%1").arg(name2), nullptr, QStringLiteral("确定"), PXAlertAction());
            return;
        }
        // Without a variant list the chosen values all name the product itself, sold under its
        // own id; a pair that a listed variant lacks is asked for again rather than buying
        // something else.
        const PXJson variants = productValue(infoDic_, QStringLiteral("product_attr.product"));
        const QString ownId = productText(infoDic_, QStringLiteral("product_info_new.product_id"));
        if ((!variants.isArray() || variants.count() == 0) && chooserValid(ownId)) {
            itemID_ = ownId;
        } else {
            // Asks for the size when there is a size row, otherwise the colour.
            PXAlertView::callAlert(QString(), QStringLiteral("请选择%1").arg(sizesView_ ? name2 : name1), nullptr,
                                   QStringLiteral("确定"), PXAlertAction());
            return;
        }
    }
    UINavigationController *nav = navigationController();
    // "buy" buys at once instead of adding to the cart.
    if (from_ == QLatin1String("buy")) {
        const bool gift = hasGiftData();
        ProductViewCtrlor *owner = productCtr_.data();
        // The gift chooser is shown for a type "3" promotion or when the page already holds a
        // chosen gift; the choice is recorded first so the page keeps it.
        if (gift || (owner && !owner->selectedGift().isNil())) {
            recordChoice();
            auto *chooser = productBuyGiftChooser(this, giftData_, owner ? owner->selectedGift() : PXJson(), itemID_,
                                                  giftType_, pxIntValue(nsv_->tfNum()->text()), infoDic_);
            if (nav)
                nav->pushViewController(chooser, true);
            return;
        }
        // Sends the item, the promotion's gift id (empty when there is none) and the quantity,
        // clamped to at least 0; the answer comes back in buyDataDidLoad.
        buy_.send(this, &ColorSizeCtrlor::buyDataDidLoad, view(), itemID_, chooserText(giftData_["gift_id"]),
                  quint64(std::max(0, pxIntValue(nsv_->tfNum()->text()))));
        return;
    }
    recordChoice();
    // The delegate is told of the cart addition unless the screen was opened only to choose; the
    // screen then closes either way.
    if (from_ != QLatin1String("selectcolorsize"))
        if (ColorSizeCtrlorDelegate *d = delegate_.get())
            d->colorSizeDidAddToCart(itemID_, nsv_->tfNum()->text());
    if (nav)
        nav->popViewController(true);
}

void ColorSizeCtrlor::buyDataDidLoad(const PXModelPtr &answer)
{
    // The request is marked answered before the answer is handed on with the product's checkout
    // shop id.
    buy_.answered();
    productInstantBuyAnswered(view(), answer, productCheckoutShopId(infoDic_));
}

void ColorSizeCtrlor::GiftViewControllerDidSelect(GiftViewController *, const PXJson &gift, int)
{
    // Stored on the page, where addCartAction's gift check reads it.
    if (ProductViewCtrlor *owner = productCtr_.data())
        owner->setSelectedGift(gift);
}

void ColorSizeCtrlor::backAction()
{
    // Cleared first, so nothing is reported to the delegate once the screen is on its way out.
    delegate_.set(nullptr);
    if (UINavigationController *nav = navigationController())
        nav->popViewController(true);
}
