/*
 * Runs the cart's bottom bar: a select-all box, delete and favourite buttons counting the selected
 * lines, the total, and the checkout button. refresh binds a cart storage, recounts the pieces and
 * subscribes to each line's check signal so the buttons follow checks made in the rows. Delete,
 * favourite and post are only raised as control events for the cart screen to handle. Select-all
 * either flips the lines locally while editing or asks the server to check or uncheck every line
 * and then reloads the cart. Checkout needs a signed-in shopper, may pass through a presale
 * notice, and opens the web checkout only after the server accepts a balance request.
 */
#include "Classes/Cart/NewCart/View/PXCartSubmitView.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/PXWebCheckoutView.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <algorithm>

namespace {

// One rectangle per control of the bar, from its height h and width W.
struct CartSubmitLayout {
    QRectF submit, checkbox, selectAll, remove, favorite, title, price;

    // With W = 1024 and h = 80: submit (884, 20, 100×40), box (30, 27.5), "全选" at x 65, delete at
    // 115, favourite at 225, title 325 to 525, and price from 525 at y 18, 280×48.
    CartSubmitLayout(double W, double h)
    {
        submit = QRectF(W - 140, h / 2 - 20, 100, 40);
        checkbox = QRectF(30, h / 2 - 12.5, 25, 25);
        selectAll = QRectF(checkbox.right() + 10, h / 2 - 10, 40, 20);
        remove = QRectF(selectAll.x() + selectAll.width() + 10, h / 2 - 20, 100, 40);
        favorite = QRectF(remove.x() + remove.width() + 10, h / 2 - 20, 100, 40);
        title = QRectF(favorite.x() + 100, h / 2 - 20, 200, 40);
        price = QRectF(title.right(), title.y() - 2, 280, 48);
    }
};

constexpr double kCartSubmitFontSize = 16;
constexpr double kCartSubmitButtonFontSize = 14;
// Seconds the balance-request failure toast stays up.
constexpr double kCartSubmitLimitToastSeconds = 3;
// The theme's flag picture is scaled to 15 points high and placed 10 points left of the checkout
// button.
constexpr double kCartSubmitFlagHeight = 15;
constexpr double kCartSubmitFlagGap = 10;
const QString kCartSubmitTitle = QStringLiteral("去结算");
const QString kCartSubmitTotalTitle = QStringLiteral("商品金额总计：");

// A text-only line button: grey title, enabled or disabled by setButton, which starts it disabled.
UIButton *cartSubmitLineButton(const QRectF &frame, const QString &title)
{
    auto *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(kCartSubmitFontSize));
    button->setTitleColor(cartGrey(200), UIControlStateDisabled);
    button->setTitleColor(cartGrey(120), UIControlStateNormal);
    button->setTitle(title, UIControlStateSelected);
    button->setTitle(title, UIControlStateNormal);
    PXCartSubmitView::setButton(button, false);
    return button;
}

// Reads the balance answer's errorCode; 0 means the cart may go to checkout.
int cartSubmitErrorCode(const PXJson &answer)
{
    return int(answer[std::string_view("errorCode")].integerValue());
}

QString cartSubmitErrorMsg(const PXJson &answer)
{
    return answer[std::string_view("errorMsg")].stringValue();
}

} // namespace

PXCartSubmitView::PXCartSubmitView(const QRectF &frame, PXCartStorage *cartStorage)
    : UIControl(frame), cartStorage_(cartStorage)
{
    buildControls();
}

PXCartSubmitView::~PXCartSubmitView()
{
    // Drops the line connections that observeLines made.
    forgetLines();
}

void PXCartSubmitView::buildControls()
{
    const double W = frame().width();
    const double h = frame().height();
    const CartSubmitLayout box(W, h);
    setBackgroundColor(Qt::white);

    // The bar follows its screen's width (the screen may be narrowed to the canvas after the bar
    // is made): the panels stretch and the checkout button keeps its place at the right end.
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    cover_ = new UIImageView(QRectF(0, 0, W, h));
    cover_->setBackgroundColor(Qt::white);
    cover_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(cover_);
    normalPanel_ = new UIView(QRectF(0, 0, W, h));
    normalPanel_->setBackgroundColor(Qt::white);
    normalPanel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(normalPanel_);

    submit_ = UIButton::buttonWithType(UIButtonType::Custom);
    submit_->setFrame(box.submit);
    submit_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    submitColor_ = cartRed();
    submit_->setBackgroundColor(submitColor_);
    submit_->layer()->setCornerRadius(4);
    submit_->setClipsToBounds(true);
    submit_->titleLabel()->setFont(UIFont::systemFontOfSize(kCartSubmitButtonFontSize));
    submit_->setTitleColor(Qt::white);
    submit_->setTitle(kCartSubmitTitle);
    submit_->addTarget(this, [this](UIControl *, UIEvent *) { submit(); }, UIControlEventTouchUpInside);
    normalPanel_->addSubview(submit_);

    checkbox_ = new PXCartCheckbox(box.checkbox);
    checkbox_->addTarget(this, [this](UIControl *c, UIEvent *) { checkboxClickes(qobject_cast<PXCartCheckbox *>(c)); },
                         PXCartCheckbox::kPXCartCheckboxChangedEvent);
    addSubview(checkbox_);

    selectAllTitle_ = cartLabel(box.selectAll, kCartSubmitFontSize, cartGrey(100), Qt::transparent);
    selectAllTitle_->setText(QStringLiteral("全选"));
    normalPanel_->addSubview(selectAllTitle_);

    delete_ = cartSubmitLineButton(box.remove, QStringLiteral("删除"));
    delete_->addTarget(this, [this](UIControl *, UIEvent *) { deleteSelected(); }, UIControlEventTouchUpInside);
    normalPanel_->addSubview(delete_);
    favorite_ = cartSubmitLineButton(box.favorite, QStringLiteral("收藏"));
    favorite_->addTarget(this, [this](UIControl *, UIEvent *) { favorite(); }, UIControlEventTouchUpInside);
    normalPanel_->addSubview(favorite_);

    title_ = cartLabel(box.title, kCartSubmitFontSize, cartGrey(50), Qt::transparent);
    title_->setText(kCartSubmitTotalTitle);
    title_->setTextAlignment(NSTextAlignment::Right);
    normalPanel_->addSubview(title_);

    titleFlag_ = new UIImageView(QRectF(box.title.right(), box.title.y(), 1, box.title.height()));
    titleFlag_->setHidden(true);
    normalPanel_->addSubview(titleFlag_);

    price_ = cartLabel(box.price, kCartSubmitFontSize, cartRed(), Qt::transparent);
    price_->setFont(UIFont::boldSystemFontOfSize(kCartSubmitFontSize));
    price_->setText(QStringLiteral("¥ 0.00"));
    normalPanel_->addSubview(price_);

    isEditing_ = false;
    layer()->setShadowColor(QColor(211, 211, 211));
    layer()->setShadowOffset(QSizeF(-1, 0));
    layer()->setShadowOpacity(1);   // the platform's upper bound
}

QString PXCartSubmitView::countText(quint64 n)
{
    // Anything above kPXCartSubmitCountCap shows as "99+", so the labels keep a fixed width.
    return n > kPXCartSubmitCountCap ? QStringLiteral("99+") : QString::number(n);
}

void PXCartSubmitView::refresh(PXCartStorage *storage)
{
    // The storage may change between calls, so the line connections are rebuilt on each refresh.
    cartStorage_ = storage;
    observeLines();
    quint64 pieces = 0;
    if (storage) {
        // Only "99+" shows beyond the cap, so the sum stops there and cannot wrap.
        for (const auto &line : storage->selectedProducts())
            pieces = std::min<quint64>(pieces + line->count(), kPXCartSubmitCountCap + 1);
    }
    // The price keeps the "¥ " sign here even if a theme set an account text; refreshStyle and
    // resetDefaultStyle set it again.
    price_->setText(totalText(QStringLiteral("¥ ")));
    cartCount_ = countText(pieces);
    submit_->setTitle(submitTitle());
    refreshButtons();
}

QString PXCartSubmitView::totalText(const QString &sign) const
{
    // An unknown total shows the unavailable text without the sign. With no storage the bar shows
    // the sign and a zero amount.
    if (cartStorage_ && !cartStorage_->isTotalKnown())
        return pxPriceUnavailableText();
    return sign + cartMoneyText(cartStorage_ ? cartStorage_->totalPriceCents() : 0);
}

QString PXCartSubmitView::submitTitle() const
{
    // For example "去结算(3)", or the theme's button text with the same count, which may be "99+".
    return QStringLiteral("%1(%2)").arg(buttonText_.isEmpty() ? kCartSubmitTitle : buttonText_, cartCount_);
}

void PXCartSubmitView::observeLines()
{
    // Old connections are dropped first so that repeated refreshes do not stack handlers. Lines
    // added after this call are not observed until the next refresh.
    forgetLines();
    if (!cartStorage_)
        return;
    for (const auto &line : cartStorage_->products()) {
        observations_.append(connect(line.get(), &PXCartProduct::isCheckedChanged, this, [this](bool) {
            // A select-all in editing mode flips many lines at once; checkboxEditing_ skips the
            // per-line refresh so the buttons are refreshed only once at the end.
            if (!checkboxEditing_)
                refreshButtons();
        }));
    }
}

void PXCartSubmitView::forgetLines()
{
    for (const QMetaObject::Connection &c : std::as_const(observations_))
        disconnect(c);
    observations_.clear();
}

void PXCartSubmitView::refreshButtons()
{
    // Delete and favourite count selected lines, not pieces: two lines of 3 each show "删除(2)".
    const quint64 n = cartStorage_ ? quint64(cartStorage_->selectedProducts().size()) : 0;
    favorite_->setTitle(n ? QStringLiteral("收藏(%1)").arg(countText(n)) : QStringLiteral("收藏"));
    delete_->setTitle(n ? QStringLiteral("删除(%1)").arg(countText(n)) : QStringLiteral("删除"));
    setButton(favorite_, n > 0);
    setButton(delete_, n > 0);
    // No checkout on a total the app could not work out: it looks as with nothing selected.
    showSubmitOffered(n > 0 && cartStorage_ && cartStorage_->isTotalKnown());

    // The box shows "all" unless some checkable, readable line is unchecked, so an empty cart or
    // one with only uncheckable lines shows it checked.
    bool all = true;
    if (cartStorage_) {
        for (const auto &line : cartStorage_->products())
            if (cartFlag(line->allow_check()) && line->isReadable() && !line->isChecked())
                all = false;
    }
    // Set with the box's interaction off: showing the state is no shopper's change.
    checkbox_->setIsDisableInteract(true);
    checkbox_->setIsChecked(all);
    checkbox_->setIsDisableInteract(false);
}

void PXCartSubmitView::setButton(UIButton *button, bool enable)
{
    // Static so the line buttons can use it while they are being built. It also clears the
    // background, which showSubmitOffered then paints again for an enabled checkout.
    if (!button)
        return;
    button->setEnabled(enable);
    button->setBackgroundColor(Qt::transparent);
}

void PXCartSubmitView::showSubmitOffered(bool offered)
{
    setButton(submit_, offered);
    // A checkout that can be used keeps its colour: its white title would not show on the bar.
    if (offered)
        submit_->setBackgroundColor(submitColor_);
}

void PXCartSubmitView::deleteSelected()
{
    // The bar deletes nothing itself; the cart screen, listening for this event, does the work.
    sendActionsForControlEvents(kPXCartSubmitDeleteEvent);
}

void PXCartSubmitView::favorite()
{
    sendActionsForControlEvents(kPXCartSubmitFavoriteEvent);
}

void PXCartSubmitView::post()
{
    sendActionsForControlEvents(kPXCartSubmitPostEvent);
}

void PXCartSubmitView::checkboxClickes(PXCartCheckbox *box)
{
    // Without a storage the tap changes only the box's look; nothing is sent.
    if (!box || !cartStorage_)
        return;
    const bool checked = box->isChecked();
    if (isEditing_) {
        // In editing mode the lines are changed only in memory and marked as editing; no request
        // is made.
        checkboxEditing_ = true;
        for (const auto &line : cartStorage_->products()) {
            if (line->isChecked() != checked) {
                line->setIsEditing(true);
                line->setIsChecked(checked);
            }
        }
        refreshButtons();
        checkboxEditing_ = false;
        return;
    }
    selectAllTitle_->setTextColor(cartGrey(checked ? 120 : 200));
    // Every line, those of the unavailable group too: the server decides which it checks.
    QString ids;
    // Each id gets a trailing comma, for example "a,b,", and batch_ids is sent empty.
    for (const auto &line : cartStorage_->products())
        ids += line->cart_product_item_id() + QLatin1Char(',');
    // The rows show the new states with the reload, whatever the server answered.
    PXCartRequestQueue::sendChange(checked ? QStringLiteral("cart_check_item") : QStringLiteral("cart_uncheck_item"),
                                   {{QStringLiteral("item_ids"), ids}, {QStringLiteral("batch_ids"), QString()}},
                                   [](const PXJson &) { PXCartStorage::cartNeedReloadWithOption(kPXCartSelectAllReloadOption); });
}

void PXCartSubmitView::submit()
{
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    // User info is reloaded first so that the token check sees the stored sign-in state.
    user->loadUserInfo();
    if (!PXUIUtils::isLogin() || user->tokenId().isEmpty()) {
        // The sign-in merges the guest cart into the shopper's ("cart_sync") and reloads it;
        // the shopper checks out again.
        PXUIUtils::showloginViewControllerSusscess({}, nullptr);
        return;
    }
    // The presale notice is shown before any request; balancing starts only when the shopper
    // confirms it.
    if (cartStorage_ && cartStorage_->hasPresaleProduct()) {
        PXAlertView::callAlert(QStringLiteral("温馨提示"),
                               QStringLiteral("您的订单中含有预售商品，整张订单将在预售商品到货后发送，请您耐心等待。"), this,
                               QStringLiteral("确定"), [this] { alertViewClicked(); });
        return;
    }
    balanceCart();
}

void PXCartSubmitView::alertViewClicked()
{
    balanceCart();
}

void PXCartSubmitView::balanceCart()
{
    // The answer may arrive after the bar is gone, so the guard drops it then, and also drops an
    // answer that is not a JSON object.
    QPointer<PXCartSubmitView> self(this);
    PXCartRequestQueue::sendChange(QStringLiteral("cart_balance_cart"), {}, [self](const PXJson &answer) {
        if (!self || !answer.isObject())
            return;
        if (cartSubmitErrorCode(answer) == 0)
            self->gotoCheckoutStage();
        else
            PXPadToast::showToastFromView(self, PXToastTypeFail, cartSubmitErrorMsg(answer), kCartSubmitLimitToastSeconds);
    });
}

void PXCartSubmitView::gotoCheckoutStage()
{
    // The whole cart: shop "0".
    PXWebCheckoutView::present(QStringLiteral("0"));
}

// ---- theme ----

void PXCartSubmitView::refreshStyle(const QVariantMap &style)
{
    // Missing keys read as empty text. Keys tested with contains apply even when their value is
    // empty, while those tested for non-empty text are skipped when empty.
    const auto text = [&](const char *key) { return style.value(QString::fromLatin1(key)).toString(); };
    const auto colour = [&](const char *key) { return PXFunction::colorFromHexString(text(key)); };
    if (!text("img_url").isEmpty()) {
        // The picture can arrive after the bar is gone, so the cover is held by a guarded pointer.
        QPointer<UIImageView> cover = cover_;
        PXWebImageEngine::downloadImageFromUrl(text("img_url"), cover_, UIControlStateNormal, this, [cover](const UIImage &image) {
            if (cover)
                cover->setImage(image);
        });
    }
    if (style.contains(QStringLiteral("on_sale_color")))
        title_->setTextColor(colour("on_sale_color"));
    if (!text("on_sale_text").isEmpty())
        title_->setText(text("on_sale_text"));
    if (!text("button_text").isEmpty()) {
        buttonText_ = text("button_text");
        submit_->setTitle(submitTitle());
    }
    if (style.contains(QStringLiteral("button_color"))) {
        submitColor_ = colour("button_color");
        // Re-applies the enabled state so that a new colour shows only on a checkout that can be
        // used.
        showSubmitOffered(submit_->isEnabled());
    }
    if (style.contains(QStringLiteral("buttontext_color")))
        submit_->setTitleColor(colour("buttontext_color"));
    if (style.contains(QStringLiteral("account_text"))) {
        accountText_ = text("account_text");
        // The account text replaces the "¥ " sign, and the price drops to the regular weight.
        price_->setFont(UIFont::systemFontOfSize(kCartSubmitFontSize));
        price_->setText(totalText(accountText_));
        // One colour for the whole label: the price's (the label draws a single run).
        price_->setTextColor(style.contains(QStringLiteral("price_color")) ? colour("price_color") : colour("account_color"));
    }
    if (!text("flag_url").isEmpty()) {
        QPointer<PXCartSubmitView> self(this);
        // The flag is placed only after its picture arrives, because its width follows the
        // picture's proportions.
        PXWebImageEngine::downloadImageFromUrl(text("flag_url"), titleFlag_, UIControlStateNormal, this, [self](const UIImage &image) {
            if (!self || image.isNull() || image.size().width() <= 0)
                return;
            self->titleFlag_->setImage(image);
            self->applyFlagPicture();
        });
    }
}

void PXCartSubmitView::applyFlagPicture()
{
    const QSizeF size = titleFlag_->image().size();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // A 60×30 picture becomes 30×15 and is placed 40 points left of the checkout button's x,
    // centred on the button's middle.
    const double width = size.width() * kCartSubmitFlagHeight / size.height();
    const QRectF button = submit_->frame();
    titleFlag_->setFrame(QRectF(button.x() - kCartSubmitFlagGap - width, button.center().y() - kCartSubmitFlagHeight / 2,
                                width, kCartSubmitFlagHeight));
    titleFlag_->setHidden(false);
}

void PXCartSubmitView::resetDefaultStyle()
{
    // Undoes every theme change; the flag keeps its picture but is hidden.
    cover_->setImage(UIImage());
    title_->setTextColor(cartGrey(50));
    buttonText_.clear();
    accountText_.clear();
    submit_->setTitle(submitTitle());
    submitColor_ = cartRed();
    showSubmitOffered(submit_->isEnabled());
    submit_->setTitleColor(Qt::white);
    titleFlag_->setHidden(true);
    // Restores the "¥ " sign in place of the theme's account text.
    price_->setText(totalText(QStringLiteral("¥ ")));
    price_->setTextColor(cartRed());
}
