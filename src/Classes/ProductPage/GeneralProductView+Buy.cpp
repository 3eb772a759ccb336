// The buy area of the product body: the quantity stepper, the add-to-cart and buy-now buttons
// (in the area and in the header), their titles for stock and pre-sale, and buying at once.

#include "Classes/ProductPage/GeneralProductView.h"

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductTitleButton.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QDebug>

#include <typeinfo>

namespace {
// Buy-area frames: the two buttons sit at x 10 and 300, each 280 wide, so they span 10 to 580 with
// a 10 gap; the stepper's y is fixed rather than taken from the row position.
constexpr double kBuyStepperX = 470;
constexpr double kBuyStepperY = 10;
constexpr double kBuyStepperWidth = 100;
constexpr double kBuyStepperHeight = 60;
constexpr double kBuyButtonWidth = 280;
constexpr double kBuyButtonHeight = 40;
constexpr double kBuyCartX = 10;
constexpr double kBuyBuyX = 300;
constexpr double kBuyHeaderY = 30;
constexpr double kBuyNoticeWidth = 400;
constexpr double kBuyNoticeHeight = 45;
// addBuyArea returns y + 60 whether it shows the 40-high buttons or the 45-high notice, leaving 20
// or 15 below them.
constexpr double kBuyAreaTail = 60;
constexpr double kBuyKeyboardAnimation = 0.25;
constexpr int kBuyLargestShown = 9999;
constexpr double kBuyTitleFontSize = 18;

// The whole number of a valid text at the path (read once); `absent` when there is none.
int buyNumberAt(const PXJson &info, const QString &path, int absent)
{
    const PXJson value = productValue(info, path);
    // The value is looked up once and used for both the check and the parse; a missing or invalid
    // text gives `absent`, so a missing stock status (-1) never counts as out of stock.
    return PXFunction::checkStringValid(value) ? pxIntValue(productTextOf(value)) : absent;
}

QString buyOwnerClass(ProductViewCtrlor *owner)
{
    // The owner's class name as text, or empty when there is no owner.
    return owner ? QString::fromLatin1(owner->metaObject()->className()) : QString();
}
} // namespace

// ---- the rules ----

QString GeneralProductView::shownQuantity(const QString &quantity)
{
    // Compares the integer value but returns the original text: "12000" gives "9999+", while
    // "9999" stays as it is.
    return pxIntValue(quantity) > kBuyLargestShown ? QStringLiteral("9999+") : quantity;
}

GeneralProductView::BuyTitles GeneralProductView::buyTitlesFor(const PXJson &info, const QString &quantity)
{
    const QString n = shownQuantity(quantity);
    const QString stockPath = QStringLiteral("product_info_new.stock_info.stock_status");
    const QString presalePath = QStringLiteral("product_info_new.pre_sale");
    // Out of stock wins over pre-sale: both buttons get the same title and the enabled flag is
    // false.
    if (buyNumberAt(info, stockPath, -1) == 0)
        return {QStringLiteral("暂时缺货"), QStringLiteral("暂时缺货"), false};
    // A pre-sale flag of 1 picks the reservation titles; a missing flag counts as 0.
    if (buyNumberAt(info, presalePath, 0) == 1)
        return {QStringLiteral("预订 (%1)").arg(n), QStringLiteral("立即预订 (%1)").arg(n), true};
    return {QStringLiteral("加入购物车 (%1)").arg(n), QStringLiteral("立即购买 (%1)").arg(n), true};
}

bool GeneralProductView::isBuyable() const
{
    // Any value other than 0 counts as buyable.
    return productValue(infoDic_, QStringLiteral("product_info_new.is_support_mobile_buying")).intValue() != 0;
}

ProductViewCtrlor *GeneralProductView::liveOwner() const
{
    ProductViewCtrlor *owner = productCtr_.data();
    // The owner counts as live only while its class name equals the one recorded in addBuyArea;
    // otherwise the quantity is not written back to it.
    return owner && buyOwnerClass(owner) == orignalCls_ ? owner : nullptr;
}

void GeneralProductView::releaseBuyingServices()
{
    if (buy_.service)
        buy_.service->releaseService();
    if (shopRankService_)
        shopRankService_->releaseService();
}

// ---- building ----

ProductTitleButton *GeneralProductView::makeBuyButton(int tag, const QRectF &frame, const QString &title, bool cart)
{
    auto *button = new ProductTitleButton(frame);
    button->setExclusiveTouch(true);
    // The 1x1 red image is made once and shared as the background of every buy button.
    if (buyBackground_.isNull())
        buyBackground_ = imageWithColor(productRed(), QSizeF(1, 1));
    button->setBackgroundImage(buyBackground_);
    button->setTag(tag);
    button->setTitleFont(UIFont::systemFontOfSize(kBuyTitleFontSize));
    button->setTitleColor(Qt::white);
    button->setTitle(title);
    // The cart flag picks the add-to-cart action, plus the e-book mark for e-books; other buttons
    // run the buy action.
    if (cart) {
        button->addTarget(this, [this](UIControl *s, UIEvent *) { addCartAction(s); }, UIControlEventTouchUpInside);
        if (checkProductType() == ProductEBook) {
            auto *mark = new UIImageView(UIImage::imageNamed(QStringLiteral("ebook.png")));
            // The mark takes no touches, so taps on it still reach the button.
            mark->setFrame(QRectF(10, 12, 16, 16));
            mark->setUserInteractionEnabled(false);
            button->addSubview(mark);
        }
    } else {
        button->addTarget(this, [this](UIControl *s, UIEvent *) { buyOrderAction(s); }, UIControlEventTouchUpInside);
    }
    return button;
}

UILabel *GeneralProductView::makeNotBuyableNotice(const QRectF &frame)
{
    auto *notice = new UILabel(frame);
    notice->setClipsToBounds(true);
    notice->layer()->setBorderWidth(1);
    notice->layer()->setBorderColor(productGrey(220));
    notice->setBackgroundColor(Qt::transparent);
    notice->setFont(UIFont::systemFontOfSize(20));
    notice->setTextColor(productGrey(150));
    notice->setTextAlignment(NSTextAlignment::Center);
    notice->setText(QStringLiteral("抱歉，该商品暂时不支持在iPad购买"));
    return notice;
}

double GeneralProductView::addBuyArea(UIView *area, double y)
{
    // Recorded here for liveOwner to compare against; setCartBtnNum depends on it being set before
    // the stepper reports a change.
    orignalCls_ = buyOwnerClass(productCtr_.data());
    const double width = frame().width();
    if (!isBuyable()) {
        // Centred across the view: a width of 768 gives x = (768 - 400) / 2 = 184.
        area->addSubview(makeNotBuyableNotice(QRectF((width - kBuyNoticeWidth) / 2, y, kBuyNoticeWidth, kBuyNoticeHeight)));
        // cartBtnBottom_ marks the bottom of the notice or the buttons, not the returned end of
        // the area.
        cartBtnBottom_ = y + kBuyNoticeHeight;
        return y + kBuyAreaTail;
    }
    auto *stepper = new NumberSelectorView(QRectF(kBuyStepperX, kBuyStepperY, kBuyStepperWidth, kBuyStepperHeight));
    stepper->setDelegate(this);
    stepper->setCusParentView(contentView_);
    const PXJson first = productValue(infoDic_, QStringLiteral("product_info_new.promo_model.0"));
    // Limits come only from the first promotion entry, each accepted as a string or a number and
    // passed as empty text otherwise.
    if (first.isObject()) {
        stepper->setMinNum(first["min_buy_n"].isString() || first["min_buy_n"].isNumber() ? first["min_buy_n"].stringValue() : QString());
        stepper->setMaxNum(first["limit_buy_num"].isString() || first["limit_buy_num"].isNumber() ? first["limit_buy_num"].stringValue()
                                                                                                 : QString());
    }
    area->addSubview(stepper);
    numberSelView_ = stepper;

    // The quantity is kept with the owner, so a rebuilt body starts from the shopper's choice.
    if (ProductViewCtrlor *owner = productCtr_.data()) {
        // A stored quantity wins; otherwise the stepper's starting text is written back, so the
        // owner holds a value from then on.
        if (!owner->selectedNum().isEmpty())
            stepper->tfNum()->setText(owner->selectedNum());
        else
            owner->setSelectedNum(stepper->tfNum()->text());
    }
    // Titles use the quantity just restored, so they match the stepper.
    const BuyTitles titles = buyTitlesFor(infoDic_, stepper->tfNum()->text());
    ProductTitleButton *cart = makeBuyButton(TagAreaCartButton, QRectF(kBuyCartX, y, kBuyButtonWidth, kBuyButtonHeight), titles.cart, true);
    ProductTitleButton *buy = makeBuyButton(TagAreaBuyButton, QRectF(kBuyBuyX, y, kBuyButtonWidth, kBuyButtonHeight), titles.buy, false);
    cart->setEnabled(titles.enabled);
    buy->setEnabled(titles.enabled);
    area->addSubview(cart);
    area->addSubview(buy);
    cartBtnBottom_ = y + kBuyButtonHeight;
    return y + kBuyAreaTail;
}

void GeneralProductView::addHeaderBuyButtons(UIView *header)
{
    const double width = frame().width();
    if (!isBuyable()) {
        UILabel *notice = makeNotBuyableNotice(QRectF((width - kBuyNoticeWidth) / 2, kBuyHeaderY, kBuyNoticeWidth, kBuyNoticeHeight));
        // The notice carries the header cart button's tag; when setCartBtnNum looks that tag up,
        // its dynamic_cast yields null and the label is skipped.
        notice->setTag(TagHeaderButtons);
        // Added fully transparent, like the header buttons below.
        notice->setAlpha(0);
        header->addSubview(notice);
        return;
    }
    // Without a stepper the titles show a quantity of 1.
    const BuyTitles titles = buyTitlesFor(infoDic_, numberSelView_ ? numberSelView_->tfNum()->text() : QStringLiteral("1"));
    ProductTitleButton *cart = makeBuyButton(TagHeaderButtons, QRectF(kBuyCartX, kBuyHeaderY, kBuyButtonWidth, kBuyButtonHeight), titles.cart, true);
    ProductTitleButton *buy = makeBuyButton(TagHeaderBuyButton, QRectF(kBuyBuyX, kBuyHeaderY, kBuyButtonWidth, kBuyButtonHeight), titles.buy, false);
    for (ProductTitleButton *b : {cart, buy}) {
        b->setEnabled(titles.enabled);
        b->setAlpha(0);
        header->addSubview(b);
    }
}

// ---- the stepper ----

void GeneralProductView::setCartBtnNum(const QString &num)
{
    const QString d = shownQuantity(num);
    // Buttons are found by tag; a view of another type under the same tag casts to null and is
    // left alone.
    auto *areaCart = dynamic_cast<ProductTitleButton *>(contentView_->viewWithTag(TagAreaCartButton));
    auto *areaBuy = dynamic_cast<ProductTitleButton *>(contentView_->viewWithTag(TagAreaBuyButton));
    UIView *header = viewWithTag(TagHeader);
    auto *headerCart = header ? dynamic_cast<ProductTitleButton *>(header->viewWithTag(TagHeaderButtons)) : nullptr;
    auto *headerBuy = header ? dynamic_cast<ProductTitleButton *>(header->viewWithTag(TagHeaderBuyButton)) : nullptr;
    const auto retitle = [](ProductTitleButton *a, ProductTitleButton *b, const QString &title) {
        for (ProductTitleButton *button : {a, b})
            if (button)
                button->setTitle(title);
    };
    // The owner keeps the shopper's real quantity; "9999+" is only a title.
    const auto tellOwner = [this, &num] {
        if (ProductViewCtrlor *owner = liveOwner())
            owner->setSelectedNum(num);
    };
    // Retitles only when the current title starts like the add-to-cart or reservation title;
    // out-of-stock titles match neither, so they stay and the owner is not told.
    if (areaCart) {
        const QString title = areaCart->titleForState(UIControlStateNormal);
        if (title.startsWith(QStringLiteral("加入"))) {
            // Example: num "10000" puts "9999+" in both titles while the owner stores "10000".
            retitle(areaCart, headerCart, QStringLiteral("加入购物车 (%1)").arg(d));
            tellOwner();
        } else if (title.startsWith(QStringLiteral("预订"))) {
            retitle(areaCart, headerCart, QStringLiteral("预订 (%1)").arg(d));
            tellOwner();
        }
    }
    if (areaBuy) {
        const QString title = areaBuy->titleForState(UIControlStateNormal);
        if (title.startsWith(QStringLiteral("立即购买"))) {
            retitle(areaBuy, headerBuy, QStringLiteral("立即购买 (%1)").arg(d));
            tellOwner();
        } else if (title.startsWith(QStringLiteral("立即预订"))) {
            retitle(areaBuy, headerBuy, QStringLiteral("立即预订 (%1)").arg(d));
            tellOwner();
        }
    }
}

void GeneralProductView::numberSelectorViewNeedOffset(double offset)
{
    // Guarded by a QPointer because the scroll view may be gone by the time the animation block
    // runs.
    QPointer<UIScrollView> scroll = contentView_;
    UIView::animate(kBuyKeyboardAnimation, [scroll, offset] {
        if (scroll) {
            QRectF r = scroll->frame();
            // The offset is added to y, so a negative offset moves the content up.
            r.translate(0, offset);
            scroll->setFrame(r);
        }
    });
}

// ---- the buttons ----

void GeneralProductView::addCartAction(UIControl *)
{
    // The keyboard of the quantity field closes first, so its repair applies.
    if (numberSelView_)
        numberSelView_->endEditing(true);
    // The item id of the owner's chosen variant; empty when there is no owner or nothing was
    // chosen.
    const QString item = productCtr_ ? productCtr_->colorAndSizeDict().value(QStringLiteral("itemid")).toString() : QString();
    QVariantMap data;
    if (numberSelView_)
        data.insert(QStringLiteral("SelectedNumber"), numberSelView_->tfNum()->text());
    // Adds to cart when no variant is needed or one is already chosen; otherwise asks for a
    // variant, passing the quantity along.
    if (!checkIfNeedColorSize() || !item.isEmpty()) {
        if (!item.isEmpty())
            data.insert(QStringLiteral("itemid"), item);
        report(ActionAddToCart, data);
    } else {
        report(ActionChooseVariant, data);
    }
}

void GeneralProductView::buyOrderAction(UIControl *)
{
    if (numberSelView_)
        numberSelView_->endEditing(true);
    // User info is reloaded before the check, so the token read next is current.
    PXUserInfo::sharedUserInfo()->loadUserInfo();
    if (PXUIUtils::isLogin() && !PXUserInfo::sharedUserInfo()->tokenId().isEmpty()) {
        gotoBuyAction();
        return;
    }
    // Weak pointer because sign-in can finish after this view is gone.
    QPointer<GeneralProductView> self = this;
    PXUIUtils::showloginViewControllerSusscess(
        [self] {
            if (self)
                self->gotoBuyAction();
        },
        [] { qDebug() << "product body: sign-in before buying did not succeed"; });
}

void GeneralProductView::gotoBuyAction()
{
    const QString quantity = numberSelView_ ? numberSelView_->tfNum()->text() : QString();
    // Choosing a variant comes before promotions and buying.
    if (checkIfNeedColorSize()) {
        QVariantMap data{{QStringLiteral("SelectedNumber"), quantity}, {QStringLiteral("from"), QStringLiteral("buy")}};
        if (!giftData_.isNil())
            data.insert(QStringLiteral("giftData"), QVariant::fromValue(giftData_));
        report(ActionChooseVariant, data);
        return;
    }
    const PXJson promos = productValue(infoDic_, QStringLiteral("product_info_new.promo_model"));
    if (promos.isArray()) {
        const bool exchangeChosen = productCtr_ && !productCtr_->selectedGift().isNil();
        // The first matching promotion wins: type "3" always, type "28" only once an exchange gift
        // is chosen; "3" is passed as type 0 and "28" as 1.
        for (const PXJson &promo : promos.elements()) {
            if (!promo.isObject() || !PXFunction::checkStringValid(promo["promotion_type"]))
                continue;
            const QString type = promo["promotion_type"].toString();
            if (type == QLatin1String("3") || (type == QLatin1String("28") && exchangeChosen)) {
                report(ActionGiftPromotion, QVariantMap{{QStringLiteral("data"), QVariant::fromValue(promo)},
                                                        {QStringLiteral("from"), QStringLiteral("buy")},
                                                        {QStringLiteral("num"), quantity},
                                                        {QStringLiteral("type"), type == QLatin1String("3") ? 0 : 1}});
                return;
            }
        }
    }
    // shopId_ stays unchanged while a buy request is still running.
    if (!buy_.inFlight)
        shopId_ = productCheckoutShopId(infoDic_);
    const QString gift = giftData_["gift_id"].isString() ? giftData_["gift_id"].toString() : QString();
    // A negative quantity is sent as 0.
    buy_.send(this, &GeneralProductView::buyDataDidLoad, this, productText(infoDic_, QStringLiteral("product_info_new.product_id")),
              gift, quint64(std::max(0, pxIntValue(quantity))));
}

void GeneralProductView::buyDataDidLoad(const PXModelPtr &answer)
{
    // The in-flight state is cleared first, so the next gotoBuyAction refreshes shopId_ again.
    buy_.answered();
    productInstantBuyAnswered(this, answer, productCheckoutShopId(infoDic_));
}
