/*
 * Builds and fills the older cart row from a catalogue product record. The constructor builds
 * everything once: a swipe container whose hidden panel holds the wish-list and delete buttons,
 * and a front panel with the select button, image, texts, prices and count controls.
 * `setViewWithProduct` then fills the row; it may run many times on a reused row. The shared
 * `product_` record links the parts: the count buttons read and rewrite its count locally, and
 * `showPrices` picks the lowest price among the mobile-only, vip and promotion prices. The touch
 * handlers route a tap either to closing an open row or to the table delegate's selection.
 */
#include "Classes/Cart/NewCart/View/PXCartCell.h"

#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/View/PXCartPromotionFlagsView.h"
#include "Classes/Cart/NewCart/View/PXCartSelectButton.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/PXCellSwipedContainer.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXMLLabel/PXMLLabel.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"

namespace {
const QRectF kOldCartCellImage(57, 20, 90, 90);
const QRectF kOldCartCellName(160, 20, 245, 40);
const QRectF kOldCartCellProperty(160, 62, 245, 22);
const QRectF kOldCartCellChange(160, 86, 245, 22);
const QRectF kOldCartCellPrice(488, 40, 150, 20);
const QRectF kOldCartCellListPrice(488, 65, 150, 20);
const QRectF kOldCartCellMobileMark(455, 40, 30, 20);
// The count field spans x 672–722 and so overlaps the minus button (638–673) and the plus button
// (721–756) by one point each, letting their borders meet.
const QRectF kOldCartCellMinus(638, 47, 35, 35);
const QRectF kOldCartCellCount(672, 47, 50, 35);
const QRectF kOldCartCellPlus(721, 47, 35, 35);
constexpr double kOldCartCellFlagHeight = 20;
constexpr double kOldCartCellFlagGap = 2;
constexpr double kOldCartCellFlagGapBesideMark = 35;
constexpr int kOldCartCellDimGrey = 150;


// The promotion types whose price can undercut the price shown.
bool oldCartCellPricedPromotion(int type)
{
    // For type 6 the price compared is the record's own vip price; for the other two it is the
    // entry's `vip_price` (see `showPrices`).
    return type == 101 || type == 102 || type == 6;
}
} // namespace

PXCartCell::PXCartCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    // There is no visual selection here, because `touchesEnded` forwards taps to the table
    // delegate itself.
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    build();
}

void PXCartCell::build()
{
    const double W = PXUIUtils::canvasUseableWidth();
    // The row is 40 points narrower than the usable canvas width. The container, the front panel
    // and the separator all take this width.
    setFrame(QRectF(0, 0, W - 40, kPanelHeight));
    containerView_ = new PXCellSwipedContainer(QRectF(0, 0, W - 40, kPanelHeight));
    addSubview(containerView_);
    // This panel sits behind the front panel and is revealed by swiping. It holds two 100-point
    // buttons side by side, filling its 200 points.
    auto *panel = new UIView(QRectF(0, 0, kActionPanelWidth, kPanelHeight));
    panel->setBackgroundColor(cartGrey(250));
    addWishBtn_ = new UIButton(QRectF(0, 0, 100, kPanelHeight));
    addWishBtn_->setBackgroundColor(cartGrey(230));
    addWishBtn_->setTitle(QStringLiteral("移入收藏"));
    addWishBtn_->setTitleColor(Qt::white);
    panel->addSubview(addWishBtn_);
    deleteBtn_ = new UIButton(QRectF(100, 0, 100, kPanelHeight));
    deleteBtn_->setBackgroundColor(cartRed());
    deleteBtn_->setTitle(QStringLiteral("删除"));
    deleteBtn_->setTitleColor(Qt::white);
    panel->addSubview(deleteBtn_);
    containerView_->setBottomView(panel);

    auto *front = new UIView(QRectF(0, 0, W - 40, kPanelHeight));
    front->setBackgroundColor(Qt::white);
    selectBtn_ = new PXCartSelectButton(QRectF(0, 0, kSelectButtonWidth, kPanelHeight));
    front->addSubview(selectBtn_);
    productImageView_ = new PXURLImageView(kOldCartCellImage);
    front->addSubview(productImageView_);
    labelName_ = cartLabel(kOldCartCellName, 16, cartGrey(50), Qt::transparent);
    labelName_->setNumberOfLines(2);
    front->addSubview(labelName_);
    prodcutPropetyLbl_ = cartLabel(kOldCartCellProperty, 14, cartGrey(100), Qt::transparent);
    front->addSubview(prodcutPropetyLbl_);
    cartChangeLbl_ = cartLabel(kOldCartCellChange, 14, cartRed(), Qt::transparent);
    front->addSubview(cartChangeLbl_);
    mobileExclusiveImgView_ = new UIImageView(kOldCartCellMobileMark);
    mobileExclusiveImgView_->setImage(UIImage::imageNamed(QStringLiteral("zhuanxiang_icon.png")));
    mobileExclusiveImgView_->setHidden(true);
    front->addSubview(mobileExclusiveImgView_);
    // The flag starts at x 0 on the price row's top. `showPrices` moves it left of the price once
    // a promotion wins.
    promotionFlagImage_ = new UIImageView(QRectF(0, kOldCartCellPrice.top(), PXCartPromotionFlagsView::kFlagWidth, kOldCartCellFlagHeight));
    promotionFlagImage_->setHidden(true);
    front->addSubview(promotionFlagImage_);
    labelPrice_ = cartLabel(kOldCartCellPrice, 16, cartRed(), Qt::transparent);
    front->addSubview(labelPrice_);
    originalPrice_ = new PXMLLabel(kOldCartCellListPrice);
    originalPrice_->setFont(UIFont::systemFontOfSize(14));
    originalPrice_->setColor(cartGrey(kOldCartCellDimGrey));
    originalPrice_->setStrikethrough(true);
    front->addSubview(originalPrice_);
    minusBtn_ = cartCountButton(kOldCartCellMinus, "cart_minus_icon.png");
    minusBtn_->addTarget(this, [this](UIControl *, UIEvent *) { minusProductCount(); }, UIControlEventTouchUpInside);
    front->addSubview(minusBtn_);
    numTextField_ = new UITextField(kOldCartCellCount);
    numTextField_->setTextAlignment(NSTextAlignment::Center);
    numTextField_->setFont(UIFont::systemFontOfSize(14));
    numTextField_->layer()->setBorderWidth(1);
    numTextField_->layer()->setBorderColor(cartGrey(222));
    front->addSubview(numTextField_);
    plusBtn_ = cartCountButton(kOldCartCellPlus, "cart_plus_icon.png");
    plusBtn_->addTarget(this, [this](UIControl *, UIEvent *) { plusProductCount(); }, UIControlEventTouchUpInside);
    front->addSubview(plusBtn_);
    labelTotal_ = cartLabel(QRectF(0.8 * W, 0, 150, kPanelHeight), 16, cartRed(), Qt::transparent);
    labelTotal_->setTextAlignment(NSTextAlignment::Center);
    front->addSubview(labelTotal_);
    containerView_->setContentView(front);
    // This has to come after `setContentView`. `setCloseBottomline` draws into the content view's
    // layer and measures from the select button's frame.
    setCloseBottomline(false);
}

void PXCartCell::setViewWithProduct(const std::shared_ptr<CommonProduct> &p)
{
    product_ = p;
    // A null record is still stored, so the count buttons do nothing. The views keep whatever the
    // row showed before.
    if (!p)
        return;
    product_id_ = p->product_id();
    productImageView_->startLoading(p->img_url());
    // The name frame goes back to the full 245×40 first, so a reused row that was shrunk for a
    // one-line name can show two lines again. The measurement uses a fixed 245×1000 box, not the
    // frame.
    labelName_->setFrame(QRectF(kOldCartCellName.topLeft(), QSizeF(245, 40)));
    labelName_->setNumberOfLines(2);
    labelName_->setText(p->name());
    const double measured = labelName_->sizeThatFits(QSizeF(245, 1000)).height();
    if (measured < 40)
        labelName_->setFrame(QRectF(kOldCartCellName.topLeft(), QSizeF(245, measured)));
    showPrices(*p);
    numTextField_->setText(p->product_count());
    prodcutPropetyLbl_->setText(p->hasName_prod_sale_attrib_string());
    cartChangeLbl_->setText(p->cart_change());
    minusBtn_->setTag(pxIntValue(p->product_id()));
    plusBtn_->setTag(pxIntValue(p->product_id()));
    selectBtn_->setShop_id(p->shop_id());
    selectBtn_->setProduct_id(p->product_id());
    // A line is shown as checkable only when `checkable` parses to non-zero and the ebook flag is
    // not set.
    showCheckable(pxIntValue(p->checkable()) != 0 && !cartFlag(p->is_ebook()));
}

void PXCartCell::showPrices(const CommonProduct &p)
{
    const qint64 count = pxIntegerValue(p.product_count());
    const QString mobile = p.mobile_exclusive_price();
    qint64 shownCents = 0;
    QString shown;
    // The mobile-only price wins only if it reads as valid, is not "0" and is cheaper than the
    // sale price. For example, mobile "8.50" against sale "10.00" gives 850 < 1000, so the mark
    // shows and 8.50 is displayed. Otherwise the vip price is shown.
    if (cartValidText(mobile) && mobile != QLatin1String("0") && cartCents(mobile) < cartCents(p.sale_price())) {
        mobileExclusiveImgView_->setHidden(false);
        shownCents = cartCents(mobile);
        shown = mobile;
    } else {
        mobileExclusiveImgView_->setHidden(true);
        shownCents = cartCents(p.vip_price());
        shown = p.vip_price();
    }
    labelPrice_->setText(pxPriceAsSent(shown, u"￥ "));
    // The line's total needs a price that reads and a product within the range of cents.
    qint64 total = 0;
    // The total is the chosen cents times the count, through an overflow-checked multiply. For
    // example, 850 cents × 3 gives 2550. A price that doesn't parse, a negative count or an
    // overflow shows the unavailable wording instead.
    const bool totalReads = pxPriceCents(shown) && count >= 0 && pxMoneyTimes(shownCents, count, &total);
    labelTotal_->setText(totalReads ? cartYuanText(total, QStringLiteral("¥ ")) : pxPriceUnavailableText());
    // Only a price is crossed out, not the unavailable wording.
    originalPrice_->setStrikethrough(pxPriceCents(p.original_price()).has_value());
    originalPrice_->setString(pxPriceAsSent(p.original_price(), u"¥  "));

    int flagType = 0;
    for (const auto &[key, entry] : p.promotion().members()) {
        // The type comes from the entry's own `promotion_type` when the entry is an object
        // carrying one. Otherwise the member's key is the type.
        const QString typeText = entry.isObject() && cartValidText(cartText(entry, "promotion_type")) ? cartText(entry, "promotion_type") : key;
        const int type = pxIntValue(typeText);
        if (!oldCartCellPricedPromotion(type))
            continue;
        const QString price = type == 6 ? p.vip_price() : cartText(entry, "vip_price");
        // A promotion replaces the price when it is equal or lower, so among equal prices the last
        // one wins. Lowering `shownCents` raises the bar for later entries. For example, with 900
        // shown, a type-101 entry at 8.00 wins (800); a later type-102 entry at 8.50 (850) is
        // skipped. A type-6 entry matches when the vip price is on show, but not under a cheaper
        // mobile price.
        if (!pxPriceCents(price) || cartCents(price) > shownCents)
            continue;
        // A winning promotion price replaces the mobile-only price, so the mobile-only mark goes
        // away.
        mobileExclusiveImgView_->setHidden(true);
        shownCents = cartCents(price);
        labelPrice_->setText(pxPriceAsSent(price, u"￥ "));
        flagType = type;
    }
    promotionFlagImage_->setHidden(flagType == 0);
    if (flagType != 0) {
        promotionFlagImage_->setImage(UIImage::imageNamed(PXCartPromotionFlagsView::flagImageName(QString::number(flagType))));
        const double gap = mobileExclusiveImgView_->isHidden() ? kOldCartCellFlagGap : kOldCartCellFlagGapBesideMark;
        QRectF r = promotionFlagImage_->frame();
        // The flag's right edge is placed `gap` points left of the price label. With the price at
        // x 488 and the 2-point gap, the edge lands at x 486.
        r.moveLeft(labelPrice_->frame().left() - gap - r.width());
        promotionFlagImage_->setFrame(r);
    }
    // The list price shows only next to a discount marker, either the promotion flag or the
    // mobile-only mark.
    originalPrice_->setHidden(promotionFlagImage_->isHidden() && mobileExclusiveImgView_->isHidden());
}

void PXCartCell::showCheckable(bool checkable)
{
    // Lines that can't be checked are greyed out. Only the field and the plus button are disabled;
    // minus stays active, so the count can still drop or the row be deleted through it.
    labelName_->setTextColor(checkable ? cartGrey(50) : cartGrey(kOldCartCellDimGrey));
    labelPrice_->setTextColor(checkable ? cartRed() : cartGrey(kOldCartCellDimGrey));
    labelTotal_->setTextColor(checkable ? cartRed() : cartGrey(kOldCartCellDimGrey));
    prodcutPropetyLbl_->setTextColor(checkable ? cartGrey(100) : cartGrey(kOldCartCellDimGrey));
    numTextField_->setEnabled(checkable);
    plusBtn_->setEnabled(checkable);
}

void PXCartCell::minusProductCount()
{
    if (!product_)
        return;
    const qint64 count = pxIntegerValue(product_->product_count());
    // At a count of 1 or less, minus fires the delete button's own touch-up actions instead of
    // going to 0. Whoever wired that button decides what happens next.
    if (count <= 1) {
        deleteBtn_->sendActionsForControlEvents(UIControlEventTouchUpInside);
        return;
    }
    // The count changes only in the local record and the field; nothing is sent from here. Plus
    // works the same way and sets no upper limit.
    product_->setProduct_count(QString::number(count - 1));
    numTextField_->setText(product_->product_count());
    UserOperateLog::AddUserOperate(kLogCode, kLogEvent, QStringLiteral("tab=减号"));
}

void PXCartCell::plusProductCount()
{
    if (!product_)
        return;
    product_->setProduct_count(QString::number(pxIntegerValue(product_->product_count()) + 1));
    numTextField_->setText(product_->product_count());
    UserOperateLog::AddUserOperate(kLogCode, kLogEvent, QStringLiteral("tab=加号"));
}

void PXCartCell::setSwipedEditing(bool editing, bool animated)
{
    swipedEditing_ = editing;
    // The container does the sliding that opens or closes the action panel. The flag is kept so
    // `swipedEditing()` can report it.
    containerView_->setContainerEditing(editing, animated);
}

void PXCartCell::setCloseBottomline(bool close)
{
    closeBottomline_ = close;
    // The previous line is removed first, so that repeated calls don't stack separators.
    if (bottomline_)
        bottomline_->removeFromSuperlayer();
    const double w = frame().width();
    const double start = selectBtn_->frame().right() - 3;
    // The closed style spans the full width. Otherwise the line starts 3 points left of the select
    // button's right edge (x 44) and is `w - 47` wide. In both cases it is the row's last point.
    bottomline_ = separatorLineWithFrame(close ? QRectF(0, kPanelHeight - 1, w, 1) : QRectF(start, kPanelHeight - 1, w - kSelectButtonWidth, 1),
                                         containerView_->contentView()->layer());
    bottomline_->setBackgroundColor(close ? cartGrey(220) : cartGrey(230));
}

void PXCartCell::setContainerViewBackgroundColor(const QColor &color)
{
    containerView_->contentView()->setBackgroundColor(color);
}

// ---- touches ----

void PXCartCell::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    UITableViewCell::touchesBegan(touches, event);
    // During a press on a closed row, the highlight shows and the action panel behind it is
    // hidden.
    if (!containerView_->editing()) {
        setHighlighted(true);
        containerView_->bottomView()->setHidden(true);
    }
}

void PXCartCell::releaseTouch()
{
    setHighlighted(false);
    // This undoes the press state. A move or cancel restores the row without selecting anything.
    containerView_->bottomView()->setHidden(false);
}

void PXCartCell::touchesMoved(const UITouchSet &touches, UIEvent *event)
{
    UITableViewCell::touchesMoved(touches, event);
    releaseTouch();
}

void PXCartCell::touchesCancelled(const UITouchSet &touches, UIEvent *event)
{
    UITableViewCell::touchesCancelled(touches, event);
    releaseTouch();
}

void PXCartCell::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    // The row decides the tap itself: the table's own selection would come twice.
    Q_UNUSED(touches);
    Q_UNUSED(event);
    // A tap on an open row only closes it, with no selection.
    if (containerView_->editing()) {
        setSwipedEditing(false, true);
        return;
    }
    releaseTouch();
    // A row outside a table, or one the table can't locate, leaves the tap unhandled.
    UITableView *table = tableView();
    const auto path = table ? table->indexPathForCell(this) : std::nullopt;
    if (path && table->delegate())
        table->delegate()->tableViewDidSelectRowAtIndexPath(table, *path);
}
