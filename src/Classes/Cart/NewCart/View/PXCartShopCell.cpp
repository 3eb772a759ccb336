/*
 * Builds and binds a swipeable cart row for one product: a front panel with check box, cover,
 * name, attributes, status word, price, promotion flags, count editor and line total, over a back
 * panel with favourite and delete buttons. refresh binds a product, follows its checked state and
 * places gift blocks against the bottom of the height heightFromProduct sums, so the row is
 * expected to be that tall. The count buttons check the new count against stock and package limits
 * and save it through PXCartCountEdit. Taps on the front panel open the colour-size screen from
 * the attribute zone and the product page from anywhere else.
 */
#include "Classes/Cart/NewCart/View/PXCartShopCell.h"

#include "Classes/Cart/NewCart/Common/PXCartCountEditMaxLimit.h"
#include "Classes/Cart/NewCart/Common/PXCartGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/Controllers/PXCartChangeColorSizeVC.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartCountEdit.h"
#include "Classes/Cart/NewCart/View/PXCartDisableCheckCell.h"
#include "Classes/Cart/NewCart/View/PXCartExchangeTitleView.h"
#include "Classes/Cart/NewCart/View/PXCartExchangedView.h"
#include "Classes/Cart/NewCart/View/PXCartMutipleGiftView.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrView.h"
#include "Classes/Cart/NewCart/View/PXCartPromotionFlagsView.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/PXCellSwipedContainer.h"
#include "Classes/Cart/NewCart/View/UITextField+PXCartNumTextField.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXAttrLabel/PXAttrLabel.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"

#include <algorithm>

namespace {
// One rectangle per element of the front panel.
const QRectF kShopCellCheckbox(15, 55, 25, 25);
// The cover and the e-book flag share a top-left corner, so the flag sits over the cover's corner.
const QRectF kShopCellCover(50, 20, 90, 90);
const QRectF kShopCellEbookFlag(50, 20, 45, 45);
const QRectF kShopCellName(160, 20, 235, 40);
const QRectF kShopCellAttr(160, 60, 200, 35);
const QRectF kShopCellStatus(160, 85, 35, 40);
// Price and flags share a column at x 488; the minus button, field and plus button follow at 638,
// 672 and 721, each overlapping the one before by a point.
const QRectF kShopCellPrice(488, 55, 150, 20);
const QRectF kShopCellFlags(488, 80, 150, 20);
const QRectF kShopCellMinus(638, 47, 35, 35);
const QRectF kShopCellCount(672, 47, 50, 35);
const QRectF kShopCellPlus(721, 47, 35, 35);
// The line total label starts at 0.8 of the usable canvas width and fills the panel's height; on a
// 1000-point canvas it covers x 800 to 950.
constexpr double kShopCellTotalWidth = 150;
constexpr double kShopCellTotalXFactor = 0.8;
constexpr double kShopCellNameMaxHeight = 40;
constexpr int kShopCellCountBorderGrey = 222;
// Promotion keys as the product's promotion map holds them; these three get blocks under the front
// panel and no flag.
const QString kShopCellGiftType = QStringLiteral("3");
const QString kShopCellExchangeType = QStringLiteral("28");
const QString kShopCellSeveralGiftsType = QStringLiteral("30");

double shopCellRowWidth()
{
    // Rows are 40 points narrower than the usable canvas; the front panel, the gift blocks and the
    // disable-check cover all take this width.
    return PXUIUtils::canvasUseableWidth() - 40;
}

// The unit price as one line of its label, cut at the end with an ellipsis as the line total's
// label cuts it: a price wrapped and clipped at the label's edge would read as another amount.
QString shopCellFittedPrice(const QString &text, const PXAttrLabel *label)
{
    const PXTextMeasure::Layout fitted =
        PXTextMeasure::layout(text, label->font(), label->frame().width(), NSLineBreakMode::ByTruncatingTail, 1);
    // When the layout gives no line at all, the text comes back unchanged.
    return fitted.lines.isEmpty() ? text : fitted.lines.first().text;
}


// Every action button gets a white 16-point title on the given background.
UIButton *shopCellActionButton(const QRectF &frame, const char *title, const QColor &background)
{
    auto *button = new UIButton(frame);
    button->setBackgroundColor(background);
    button->setTitle(QString::fromUtf8(title));
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    return button;
}

// Promotions in the order of their type numbers (the flags follow it).
QList<std::shared_ptr<PXPromotion>> shopCellPromotionsByType(const PXCartProduct *p)
{
    // Keys are parsed as integers so they sort by number: keys 28, 3 and 10 come out as 3, 10, 28,
    // where string order would give 10, 28, 3. The stable sort keeps equal numbers in map order.
    QList<std::pair<qint64, std::shared_ptr<PXPromotion>>> ordered;
    for (auto it = p->promotions().cbegin(); it != p->promotions().cend(); ++it)
        ordered.append({pxIntegerValue(it.key()), it.value()});
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<std::shared_ptr<PXPromotion>> list;
    for (const auto &entry : std::as_const(ordered))
        list.append(entry.second);
    return list;
}
} // namespace

PXCartShopCell::PXCartShopCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    const double w = shopCellRowWidth();
    setFrame(QRectF(0, 0, w, kPanelHeight));
    setBackgroundColor(Qt::white);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    containerView_ = new PXCellSwipedContainer(QRectF(0, 0, w, kPanelHeight));
    addSubview(containerView_);
    // The action panel goes in first as the container's bottom view. buildCountEditor must come
    // after buildFrontPanel because it adds its controls to mainPanel_.
    buildActionPanel();
    buildFrontPanel();
    buildCountEditor();
}

PXCartShopCell::~PXCartShopCell()
{
    // Stops listening to the last product, so its checked changes no longer reach this cell.
    QObject::disconnect(observing_);
    // A gift block taken off the row for the line shown last is owned by nothing else.
    for (UIView *block : {static_cast<UIView *>(giftView_.data()), static_cast<UIView *>(giftEmptyTitleView_.data())})
        if (block && !block->superview())
            delete block;
}

void PXCartShopCell::buildActionPanel()
{
    // The container's bottom view, behind the front panel: favourite on the left, delete on the
    // right, each kActionButtonWidth wide.
    auto *panel = new UIView(QRectF(0, 0, kActionPanelWidth, kPanelHeight));
    panel->setBackgroundColor(cartGrey(250));
    addWishBtn_ = shopCellActionButton(QRectF(0, 0, kActionButtonWidth, kPanelHeight), kFavoriteTitle, cartLineGrey());
    addWishBtn_->setTitleColor(cartRed(), UIControlStateHighlighted);
    addWishBtn_->addTarget(this, [this](UIControl *, UIEvent *) { cellFavorite(); }, UIControlEventTouchUpInside);
    panel->addSubview(addWishBtn_);
    deleteBtn_ = shopCellActionButton(QRectF(kActionButtonWidth, 0, kActionButtonWidth, kPanelHeight), kDeleteTitle, cartRed());
    deleteBtn_->addTarget(this, [this](UIControl *, UIEvent *) { cellDelete(); }, UIControlEventTouchUpInside);
    panel->addSubview(deleteBtn_);
    containerView_->setBottomView(panel);
}

void PXCartShopCell::buildFrontPanel()
{
    const double w = shopCellRowWidth();
    mainPanel_ = new UIView(QRectF(0, 0, w, kPanelHeight));
    mainPanel_->setBackgroundColor(Qt::white);
    addBoundLineWith(mainPanel_, PXBoundLineLeft | PXBoundLineRight, cartLineGrey(), 1);
    // The tap's delegate is this cell, so gestureRecognizerShouldReceiveTouch can keep the check
    // box column and the count field out of it.
    tap_ = new UITapGestureRecognizer(this, [this](UIGestureRecognizer *g) { mainPanelTapHandler(static_cast<UITapGestureRecognizer *>(g)); });
    tap_->setDelegate(this);
    mainPanel_->addGestureRecognizer(tap_);

    checkbox_ = new PXCartCheckbox(kShopCellCheckbox);
    // The box reports through its own changed event, not through a touch event.
    checkbox_->addTarget(this, [this](UIControl *c, UIEvent *) { checkboxClicked(static_cast<PXCartCheckbox *>(c)); },
                         PXCartCheckbox::kPXCartCheckboxChangedEvent);
    mainPanel_->addSubview(checkbox_);
    cover_ = new UIImageView(kShopCellCover);
    mainPanel_->addSubview(cover_);
    ebookFlag_ = new UIImageView(kShopCellEbookFlag);
    ebookFlag_->setImage(UIImage::imageNamed(QStringLiteral("MyOrderCellEbookThumbFlag")));
    ebookFlag_->setHidden(true);
    mainPanel_->addSubview(ebookFlag_);
    name_ = cartLabel(kShopCellName, 16, cartGrey(50), Qt::transparent);
    name_->setNumberOfLines(2);
    mainPanel_->addSubview(name_);
    attr_ = cartLabel(kShopCellAttr, 16, cartGrey(100), Qt::transparent);
    mainPanel_->addSubview(attr_);
    status_ = cartLabel(kShopCellStatus, 16, cartRed(), Qt::transparent);
    mainPanel_->addSubview(status_);
    price_ = new PXAttrLabel(kShopCellPrice);
    price_->setFont(UIFont::systemFontOfSize(16));
    mainPanel_->addSubview(price_);
    promotionFlags_ = new PXCartPromotionFlagsView(kShopCellFlags);
    mainPanel_->addSubview(promotionFlags_);
    labelTotal_ = cartLabel(QRectF(kShopCellTotalXFactor * PXUIUtils::canvasUseableWidth(), 0, kShopCellTotalWidth, kPanelHeight),
                            16, cartRed(), Qt::transparent);
    labelTotal_->setTextAlignment(NSTextAlignment::Center);
    mainPanel_->addSubview(labelTotal_);
    containerView_->setContentView(mainPanel_);
}

void PXCartShopCell::buildCountEditor()
{
    minusBtn_ = cartCountButton(kShopCellMinus, "cart_minus_icon.png");
    // Minus and plus act on touch-down, not on release.
    minusBtn_->addTarget(this, [this](UIControl *, UIEvent *) { minusProductCounts(); }, UIControlEventTouchDown);
    mainPanel_->addSubview(minusBtn_);
    countTextField_ = new UITextField(kShopCellCount);
    countTextField_->setBackgroundColor(Qt::white);
    countTextField_->layer()->setBorderWidth(1);
    countTextField_->layer()->setBorderColor(cartGrey(kShopCellCountBorderGrey));
    countTextField_->setTextAlignment(NSTextAlignment::Center);
    countTextField_->setFont(UIFont::systemFontOfSize(14));
    countTextField_->setTextColor(cartGrey(50));
    countTextField_->setKeyboardType(UIKeyboardType::NumberPad);
    countTextField_->setReturnKeyType(UIReturnKeyType::Done);
    mainPanel_->addSubview(countTextField_);
    plusBtn_ = cartCountButton(kShopCellPlus, "cart_plus_icon.png");
    plusBtn_->addTarget(this, [this](UIControl *, UIEvent *) { plusProductCounts(); }, UIControlEventTouchDown);
    mainPanel_->addSubview(plusBtn_);
}

// ---- height ----

double PXCartShopCell::heightFromProduct(const PXCartProduct *product)
{
    // Adds one block per gift-type promotion to the base height. A product with an exchange that
    // has a chosen gift, plus a several-gifts promotion, gets kPanelHeight +
    // PXCartExchangedView::kBlockHeight + calculateHeight of the several-gifts promotion. Other
    // types add nothing.
    double height = kPanelHeight;
    if (!product)
        return height;
    for (auto it = product->promotions().cbegin(); it != product->promotions().cend(); ++it) {
        // A disable-check product returns the base height at its first promotion, so it never gets
        // block height; with no promotions the loop does not run and the base is returned anyway.
        if (product->isDisableCheck())
            return height;
        PXPromotion *promotion = it.value().get();
        if (it.key() == kShopCellGiftType || it.key() == kShopCellExchangeType)
            height += promotion->hasSelectedGift() ? PXCartExchangedView::kBlockHeight : kGiftBarHeight;
        else if (it.key() == kShopCellSeveralGiftsType)
            height += PXCartMutipleGiftView::calculateHeight(promotion);
    }
    return height;
}

// ---- binding ----

void PXCartShopCell::refresh(const std::shared_ptr<PXCartProduct> &p)
{
    // Drops the old product's connection first, so a reused cell follows only the product it now
    // shows.
    QObject::disconnect(observing_);
    product_ = p;
    if (!p)
        return;
    // If setting the box fires its changed event, checkboxClicked finds the box and product equal
    // and does nothing.
    observing_ = connect(p.get(), &PXCartProduct::isCheckedChanged, this, [this](bool checked) {
        if (checkbox_ && checkbox_->isChecked() != checked)
            checkbox_->setIsChecked(checked);
    });
    // True only when this object's class is exactly PXCartDisableCheckCell; a subclass of it has
    // its own meta object and does not match.
    isDisableCheckProduct_ = metaObject() == &PXCartDisableCheckCell::staticMetaObject;
    resetSwipeEditing();
    configDisableCheckCell();

    PXCartGroup *group = p->parent();
    // The row is the last cell when its product is the group's last and that group is the last
    // subgroup of its own parent; a group without a parent needs only the first test.
    isLastCell_ = group && !group->products().isEmpty() && group->products().last() == p;
    if (group && group->parent() && isLastCell_) {
        const auto &siblings = group->parent()->subgroups();
        isLastCell_ = !siblings.isEmpty() && siblings.last().get() == group;
    }
    ebookFlag_->setHidden(!cartFlag(p->is_ebook()));
    resetNameFrameWithString(p->product_name());
    checkbox_->setIsChecked(p->isChecked());

    // Order of the status word: presale comes first, a disable-check product overrides it with one
    // word for readable lines and another for unreadable ones, and an e-book clears it.
    QString word;
    if (cartFlag(p->is_presale()))
        word = QStringLiteral("预售");
    if (p->isDisableCheck())
        word = p->isReadable() ? QStringLiteral("缺货") : QStringLiteral("失效");
    if (cartFlag(p->is_ebook()))
        word.clear();
    status_->setText(word);

    promotionFlags_->refreshWithPromotions(shopCellPromotionsByType(p.get()));
    setImageWithUrl(cover_, p->product_image(), this, true);
    attr_->setText(p->attr());
    // A line the cart could not read shows no amounts and no count it could not stand behind; a
    // line without a price shows no amounts either.
    const QString count = p->isReadable() ? p->product_count() : QString();
    // The field, its product and its temporary count are set together; the temporary count is what
    // plusProductCounts puts back in the field.
    countTextField_->setText(count);
    ::setProduct(countTextField_, p);
    ::setTempCount(countTextField_, count);
    // Line totals are whole cents times the count.
    const std::optional<qint64> unit = p->isReadable() ? pxPriceCents(p->low_price()) : std::nullopt;
    // A unit of 1250 cents and a count of 3 give 3750 cents. An unreadable line, a price that does
    // not parse, or a product that pxMoneyTimes rejects shows the unavailable text in both labels.
    qint64 lineTotal = 0;
    if (unit && pxMoneyTimes(*unit, pxIntegerValue(countTextField_->text()), &lineTotal)) {
        price_->setString(shopCellFittedPrice(cartYuanText(*unit), price_));
        labelTotal_->setText(cartYuanText(lineTotal));
    } else {
        price_->setString(pxPriceUnavailableText());
        labelTotal_->setText(pxPriceUnavailableText());
    }
    refreshGift(p.get());
    refreshMutipleGift(p.get());

    PXCartGroup *outer = group ? group->parent() : nullptr;
    // Count controls are off for lines inside an N-package collection and for unreadable lines;
    // the collection test looks at the group's parent, not at the group.
    const bool fixedCount = (outer && outer->collectType() == QLatin1String(kNPackageCollectType)) || !p->isReadable();
    minusBtn_->setEnabled(!fixedCount);
    plusBtn_->setEnabled(!fixedCount);
    countTextField_->setEnabled(!fixedCount);
}

void PXCartShopCell::resetSwipeEditing()
{
    isSwipeEditing_ = false;
    // Ends an over-drag; an open action panel stays open.
    QRectF r = mainPanel_->frame();
    r.moveLeft(0);
    mainPanel_->setFrame(r);
}

void PXCartShopCell::configDisableCheckCell()
{
    if (!isDisableCheckProduct_)
        return;
    // The grey cover is made once per cell, brought to the top on each refresh and takes no
    // touches, so taps still reach the row under it.
    if (!disableCheckCover_) {
        disableCheckCover_ = new UIView();
        disableCheckCover_->setBackgroundColor(QColor(128, 128, 128, int(0.1 * 255)));
        disableCheckCover_->setUserInteractionEnabled(false);
        addSubview(disableCheckCover_);
    }
    bringSubviewToFront(disableCheckCover_);
    disableCheckCover_->setFrame(QRectF(0, 0, shopCellRowWidth(), heightFromProduct(product_.get())));
}

void PXCartShopCell::resetNameFrameWithString(const QString &text)
{
    name_->setNumberOfLines(2);
    name_->setText(text);
    // Measures at the name's width with a 1000-point height allowance, then caps at 40: a name
    // that measures 60 points gets a 40-point frame.
    const double measured = name_->sizeThatFits(QSizeF(kShopCellName.width(), 1000)).height();
    QRectF r = name_->frame();
    r.setHeight(std::min(measured, kShopCellNameMaxHeight));
    name_->setFrame(r);
}

void PXCartShopCell::refreshGift(PXCartProduct *p)
{
    PXPromotion *exchange = p ? p->promotion(kShopCellExchangeType) : nullptr;
    PXPromotion *gift = p ? p->promotion(kShopCellGiftType) : nullptr;
    // With no product, no gift-type promotion or a disable-check product, both blocks leave the
    // row but stay in their members for a later refresh or for the destructor.
    if (!p || (!exchange && !gift) || p->isDisableCheck()) {
        if (giftView_)
            giftView_->removeFromSuperview();
        if (giftEmptyTitleView_)
            giftEmptyTitleView_->removeFromSuperview();
        return;
    }
    // An exchange takes the block when both an exchange and a gift promotion exist.
    PXPromotion *used = exchange ? exchange : gift;
    const double h = heightFromProduct(p);
    const double w = shopCellRowWidth();
    // A chosen gift with a non-empty gift list shows the exchanged block; any other case shows the
    // empty title bar.
    if (used->hasSelectedGift() && !used->gifts().isEmpty()) {
        if (giftEmptyTitleView_)
            giftEmptyTitleView_->removeFromSuperview();
        // Each block is made once and reused; it is framed again at y = h minus block height on
        // every refresh, because h changes with the product.
        if (!giftView_) {
            giftView_ = new PXCartExchangedView(QRectF(0, h - PXCartExchangedView::kBlockHeight, w, PXCartExchangedView::kBlockHeight));
            giftView_->setBackgroundColor(Qt::white);
            giftView_->setUserInteractionEnabled(true);
        }
        giftView_->setFrame(QRectF(0, h - PXCartExchangedView::kBlockHeight, w, PXCartExchangedView::kBlockHeight));
        contentView()->addSubview(giftView_);
        giftView_->refresh(p);
        return;
    }
    if (giftView_)
        giftView_->removeFromSuperview();
    if (!giftEmptyTitleView_)
        giftEmptyTitleView_ = new PXCartExchangeTitleView(QRectF(0, h - kGiftBarHeight, w, kGiftBarHeight));
    giftEmptyTitleView_->setFrame(QRectF(0, h - kGiftBarHeight, w, kGiftBarHeight));
    contentView()->addSubview(giftEmptyTitleView_);
    giftEmptyTitleView_->refresh(p);
}

void PXCartShopCell::refreshMutipleGift(PXCartProduct *p)
{
    // The several-gifts block is rebuilt on every refresh; the old one is deleted after the
    // current event.
    if (mutipleGiftView_)
        mutipleGiftView_->deleteLater();
    mutipleGiftView_ = nullptr;
    PXPromotion *several = p ? p->promotion(kShopCellSeveralGiftsType) : nullptr;
    if (!several || p->isDisableCheck())
        return;
    const double h = heightFromProduct(p);
    const double blockHeight = PXCartMutipleGiftView::calculateHeight(several);
    // Placed at the row's bottom: with h of 200 and a 60-point block it starts at y 140.
    mutipleGiftView_ = new PXCartMutipleGiftView(QRectF(0, h - blockHeight, shopCellRowWidth(), blockHeight), p);
    contentView()->addSubview(mutipleGiftView_);
}

// ---- the row's controls ----

void PXCartShopCell::toast(const QString &text)
{
    PXPadToast::showToastFromView(this, kToastType, text, kToastSeconds);
}

void PXCartShopCell::checkboxClicked(PXCartCheckbox *box)
{
    // A box change that already matches the product is ignored, which is the case when the change
    // came from the product's own isCheckedChanged.
    if (!product_ || !box || product_->isChecked() == box->isChecked())
        return;
    product_->setIsChecked(box->isChecked());
    // Once the product has changed, its group is told through reverseCheck.
    if (PXCartGroup *group = product_->parent())
        group->reverseCheck();
}

void PXCartShopCell::minusProductCounts()
{
    if (!product_)
        return;
    // The new count is built from the field's text, but the branch is chosen by the product's
    // stored count.
    const qint64 c = pxIntegerValue(countTextField_->text());
    const qint64 current = pxIntegerValue(product_->product_count());
    // A count of 1 goes to the delete flow through the delete button, which asks before removing,
    // and that path logs nothing. A stored count of 0 or below changes nothing but is still
    // logged.
    if (current == 1) {
        deleteBtn_->sendActionsForControlEvents(UIControlEventTouchUpInside);
        return;
    }
    if (current > 1) {
        product_->setProduct_count(QString::number(c - 1));
        countTextField_->setText(product_->product_count());
        saveProductCount();
    }
    UserOperateLog::AddUserOperate(kLogCode, kLogEvent, QStringLiteral("tab=减号"));
}

void PXCartShopCell::plusProductCounts()
{
    if (!product_)
        return;
    const qint64 c = pxIntegerValue(countTextField_->text());
    // Only a stock figure the answer gave limits the count; without one the server decides.
    const auto stock = PXCartCountEdit::stockLimit(product_.get());
    // With a stock of 5, a field showing 5 is refused with the over-stock toast and the count
    // stays as it is.
    if (stock && c >= qint64(*stock)) {
        toast(QString::fromUtf8(PXCartCountEdit::kOverStockText));
        return;
    }
    const quint64 package = PXCartCountEdit::packageLimit(product_.get());
    // The package limit counts only when it is non-zero, and it is compared strictly with the
    // stored count: with a limit of 2, a stored count of 2 still lets the count go to 3.
    if (package != 0 && pxIntegerValue(product_->product_count()) > qint64(package)) {
        toast(QString::fromUtf8(PXCartCountEdit::kOverPackageText));
        return;
    }
    product_->setProduct_count(QString::number(c + 1));
    countTextField_->setText(product_->product_count());
    saveProductCount();
    // The new count shows once the reload arrives.
    countTextField_->setText(::tempCount(countTextField_));
    UserOperateLog::AddUserOperate(kLogCode, kLogEvent, QStringLiteral("tab=加号"));
}

void PXCartShopCell::saveProductCount()
{
    if (!product_)
        return;
    const qint64 n = pxIntegerValue(countTextField_->text());
    // Negative field values are clamped to 0 before the limit check; a null result means the count
    // is within limits.
    const QString exceeded = PXCartCountEditMaxLimit::sp_compara(quint64(qMax<qint64>(0, n)), PXCartCountEdit::limits(product_.get()));
    if (exceeded == QLatin1String(PXCartCountEdit::kStockIdentifier)) {
        toast(QString::fromUtf8(PXCartCountEdit::kOverStockText));
        // Over stock, the product's count drops to the stock limit, or to 0 when there is none,
        // and nothing is sent.
        product_->setCount(PXCartCountEdit::stockLimit(product_.get()).value_or(0));
        return;
    }
    if (exceeded == QLatin1String(PXCartCountEdit::kPackageIdentifier)) {
        toast(QString::fromUtf8(PXCartCountEdit::kOverPackageText));
        product_->setCount(PXCartCountEdit::packageLimit(product_.get()));
        return;
    }
    // Any other non-null answer from sp_compara stops without saving.
    if (!exceeded.isNull())
        return;
    product_->setCount(quint64(qMax<qint64>(0, n)));
    // Within limits the product takes the count, and PXCartCountEdit saves it with this cell and
    // kToastType for any message.
    PXCartCountEdit::saveCount(product_.get(), countTextField_->text(), this, kToastType);
}

void PXCartShopCell::cellDelete()
{
    // The swipe panel closes before the confirmation shows; only the confirm button deletes.
    containerView_->setContainerEditing(false, false);
    PXAlertView::callAlert(QString(), QString::fromUtf8(PXCartCountEdit::kDeleteQuestion), this, QString::fromUtf8(kDeleteTitle),
                           [this] { deleteProduct(); }, QString::fromUtf8(PXCartCountEdit::kCancelTitle), PXAlertAction());
}

void PXCartShopCell::deleteProduct()
{
    if (product_)
        product_->removeSelf();
}

void PXCartShopCell::cellFavorite()
{
    containerView_->setContainerEditing(false, false);
    // Without sign-in, the favourite flow starts over after a successful sign-in, but only if the
    // cell still exists.
    if (!PXUIUtils::isLogin()) {
        QPointer<PXCartShopCell> self(this);
        PXUIUtils::showloginViewControllerSusscess([self] {
            if (self)
                self->cellFavorite();
        }, {});
        return;
    }
    PXAlertView::callAlert(QString(), QString::fromUtf8(kFavoriteQuestion), this, QString::fromUtf8(kFavoriteConfirm),
                           [this] { favoriteProduct(); }, QString::fromUtf8(PXCartCountEdit::kCancelTitle), PXAlertAction());
}

void PXCartShopCell::favoriteProduct()
{
    if (!product_)
        return;
    // The answer may arrive after the cell is gone, so it holds a guarded pointer; only the toast
    // needs the cell.
    QPointer<PXCartShopCell> self(this);
    PXCartRequestQueue::sendChange(QStringLiteral("add_wishlist_multi_new"),
                                   {{QStringLiteral("item_ids"), product_->cart_product_item_id()},
                                    {QStringLiteral("product_ids"), product_->product_id()}},
                                   [self](const PXJson &answer) {
                                       // A session the mall dropped: sign in again, then the cart.
                                       if (PXUIUtils::isSignInRequired(answer) && PXUIUtils::signInAgain(ToolBarActionCart))
                                           return;
                                       // An object answer with a non-zero errorCode shows its
                                       // errorMsg; any other answer reloads the cart and its
                                       // count.
                                       if (answer.isObject() && pxIntValue(cartText(answer, "errorCode")) != 0) {
                                           if (self)
                                               self->toast(cartText(answer, "errorMsg"));
                                           return;
                                       }
                                       PXCartStorage::cartNeedReload();
                                       PXCartStorage::refreshCartCount();
                                   });
}

// ---- taps ----

QRectF PXCartShopCell::attrZone() const
{
    // The zone starts at the attribute label and is as wide as the name: x 160 to 395 and y 60 to
    // 95 with the default frames.
    return QRectF(attr_->frame().topLeft(), QSizeF(name_->frame().width(), attr_->frame().height()));
}

bool PXCartShopCell::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer *recognizer, UITouch *touch)
{
    // The check box column is left to the box, and the count field to its editing: a tap there
    // types a count, it does not open the product page.
    if (recognizer != tap_)
        return true;
    const QPointF p = touch->locationInView(mainPanel_);
    if (countTextField_ && !countTextField_->isHidden() &&
        countTextField_->convertRectToView(countTextField_->bounds(), mainPanel_).contains(p))
        return false;
    // Only touches right of the cover's left edge at x 50 reach the tap, so the check box at x 15
    // to 40 never does.
    return p.x() > cover_->frame().left();
}

void PXCartShopCell::mainPanelTapHandler(UITapGestureRecognizer *tap)
{
    if (tap)
        tapAt(tap->locationInView(mainPanel_));
}

void PXCartShopCell::tapAt(const QPointF &point)
{
    if (!product_)
        return;
    // A tap in the attribute zone never opens the product page, even when the colour-size screen
    // is not allowed for this line.
    if (attrZone().contains(point)) {
        if (PXFunction::checkStringValid(QVariant(product_->attr())) && !product_->isDisableCheck() &&
            !product_->isNPackageProduct() && !product_->isPackageProduct())
            toColorSize();
        return;
    }
    const QString main = product_->main_product_id();
    // The product page uses the main product id when it is valid and non-zero, and otherwise the
    // line's own product id.
    const bool useMain = PXFunction::checkStringValid(QVariant(main)) && pxIntegerValue(main) != 0;
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(useMain ? main : product_->product_id()));
}

void PXCartShopCell::toColorSize()
{
    // The screen's total opens with the amount the shopper saw on this row.
    PXCartChangeColorSizeVC::toColorSize(product_.get(), labelTotal_->text());
}

void PXCartShopCell::attrClicked()
{
    // Opens the bottom attribute panel for the bound line; does nothing when no line is bound.
    if (product_)
        PXCartProductAttrView::show(product_.get());
}
