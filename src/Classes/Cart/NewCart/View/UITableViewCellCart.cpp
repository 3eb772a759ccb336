/*
 * Lays out the older editable cart cell in fixed frames and fills it from its product in
 * shouldUpdateInterface. Count changes go to the owner: the plus and minus buttons work out the
 * next count from the field's text, and typing sets countChanged_ so that the field's integer is
 * sent when the edit ends. Each cell also listens for the editing-state notification to fade its
 * subtotal, and it stops listening when destroyed.
 */
#include "Classes/Cart/NewCart/View/UITableViewCellCart.h"

#include "Classes/Cart/NewCart/View/PXCartLegacyCellLook.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"

namespace {
// Picture frame in content-view coordinates.
const QRectF kLegacyCartPicture(40, 15, 70, 70);
const QRectF kLegacyCartSelected(2, 0, 996, 100);

// An empty text passes, so deletions, whose replacement is empty, are allowed.
bool legacyCartDigitsOnly(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

UITableViewCellCart::UITableViewCellCart(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    UIView *content = contentView();
    labelName_ = legacyCellLabel(content, QRectF(120, 8, 300, 40));
    labelShop_ = legacyCellLabel(content, QRectF(120, 50, 300, 18));
    imageViewServiceSupport_ = new UIImageView(QRectF(430, 50, 18, 18));
    imageViewServiceSupport_->setImage(UIImage::imageNamed(QStringLiteral("cart_service_support")));
    content->addSubview(imageViewServiceSupport_);
    labelScore_ = legacyCellLabel(content, QRectF(120, 72, 200, 18));
    labelPrice_ = legacyCellLabel(content, QRectF(460, 25, 110, 20), legacyCellRed());
    labelPriceDifference_ = legacyCellLabel(content, QRectF(460, 55, 110, 20));
    buttonMinus_ = new UIButton(QRectF(590, 32, 35, 35));
    buttonMinus_->setImage(UIImage::imageNamed(QStringLiteral("cart_minus_icon.png")));
    buttonMinus_->setTag(0);
    buttonMinus_->addTarget(this, [this](UIControl *c, UIEvent *) { actionChangeCount(static_cast<UIButton *>(c)); }, UIControlEventTouchUpInside);
    content->addSubview(buttonMinus_);
    textFieldCount_ = new UITextField(QRectF(624, 32, 50, 35));
    textFieldCount_->setFont(UIFont::systemFontOfSize(14));
    textFieldCount_->setTextAlignment(NSTextAlignment::Center);
    content->addSubview(textFieldCount_);
    buttonPlus_ = new UIButton(QRectF(673, 32, 35, 35));
    buttonPlus_->setImage(UIImage::imageNamed(QStringLiteral("cart_plus_icon.png")));
    buttonPlus_->setTag(1);
    buttonPlus_->addTarget(this, [this](UIControl *c, UIEvent *) { actionChangeCount(static_cast<UIButton *>(c)); }, UIControlEventTouchUpInside);
    content->addSubview(buttonPlus_);
    labelSubtotal_ = legacyCellLabel(content, QRectF(740, 32, 140, 35), legacyCellRed());

    textFieldCount_->setDelegate(this);
    auto *selected = new UIView(kLegacyCartSelected);
    selected->setBackgroundColor(QColor(217, 217, 217));
    setSelectedBackgroundView(selected);
    // Every cell observes the same named notification; "is_to_edit" true fades the subtotal out,
    // and false or a missing value fades it back in.
    NSNotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(kEditingStateNotification),
                                                       [this](const NSNotification &n) {
                                                           showLabelSubTotal(n.userInfo().value(QStringLiteral("is_to_edit")).toBool());
                                                       });
}

UITableViewCellCart::~UITableViewCellCart()
{
    // Removing the observer here keeps the notification from reaching a destroyed cell.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void UITableViewCellCart::shouldUpdateInterface()
{
    CommonProduct *p = pxProduct_.get();
    // Without a product the cell keeps whatever it showed before.
    if (!p)
        return;
    setSelectionStyle(UITableViewCellSelectionStyle::Gray);
    // A split cell hides both buttons and shows the count in a borderless, disabled field.
    buttonMinus_->setHidden(bsplit_);
    buttonPlus_->setHidden(bsplit_);
    textFieldCount_->setBorderStyle(bsplit_ ? UITextBorderStyle::None : UITextBorderStyle::RoundedRect);
    textFieldCount_->setEnabled(!bsplit_);
    labelName_->setNumberOfLines(2);
    labelName_->setText(p->name());
    labelScore_->setText(p->productpoints());
    labelPrice_->setText(pxPriceShown(p->price(), u"￥"));
    labelPriceDifference_->setText(legacyCellDifference(p->price(), p->vip_price()));
    textFieldCount_->setText(p->product_count());
    // The subtotal is the VIP price times the count read from the product.
    labelSubtotal_->setText(legacyCellSubtotal(p->vip_price(), pxIntegerValue(p->product_count())));
    legacyCellShowShop(labelShop_, imageViewServiceSupport_);
    legacyCellPicture(pxImageView_, contentView(), kLegacyCartPicture, p->img_url());
}

void UITableViewCellCart::actionChangeCount(UIButton *sender)
{
    const qint64 count = pxIntegerValue(textFieldCount_->text());
    // Minus never goes below 0: a count of 3 gives 2 with minus and 4 with plus, and 0 stays 0.
    // The field is not changed here; only the owner gets the new text.
    const qint64 next = sender == buttonPlus_ ? count + 1 : qMax<qint64>(0, count - 1);
    const QString text = QString::number(next);
    if (PXCartLegacyCellOwner *owner = owner_.get())
        owner->multiUpdateCartFormCell(pxProduct_.get(), text);
}

void UITableViewCellCart::showLabelSubTotal(bool toEdit)
{
    QPointer<UILabel> subtotal = labelSubtotal_;
    UIView::animate(kSubtotalFadeSeconds, [subtotal, toEdit] {
        if (subtotal)
            subtotal->setAlpha(toEdit ? 0 : 1);
    });
}

bool UITableViewCellCart::textFieldShouldChangeCharactersInRange(UITextField *, NSRange, const QString &replacement)
{
    // The mark is set before the digit check, so even a rejected change makes the end of editing
    // send the count.
    countChanged_ = true;
    return legacyCartDigitsOnly(replacement);
}

void UITableViewCellCart::textFieldDidBeginEditing(UITextField *)
{
    // The owner learns which cell is being edited; the end of editing passes nullptr.
    if (PXCartLegacyCellOwner *owner = owner_.get())
        owner->shouldChangeContentOffset(this);
}

void UITableViewCellCart::textFieldDidEndEditing(UITextField *field)
{
    PXCartLegacyCellOwner *owner = owner_.get();
    if (owner)
        owner->shouldChangeContentOffset(nullptr);
    // The count is sent only when something was typed, and the mark is cleared either way.
    if (countChanged_ && owner)
        owner->multiUpdateCartFormCell(pxProduct_.get(), QString::number(pxIntValue(field->text())));
    countChanged_ = false;
}

bool UITableViewCellCart::textFieldShouldReturn(UITextField *field)
{
    // Resigning ends editing, which runs textFieldDidEndEditing.
    field->resignFirstResponder();
    return true;
}
