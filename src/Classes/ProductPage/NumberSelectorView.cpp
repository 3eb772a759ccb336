/*
 * Builds a quantity stepper: a minus button, a number field and a plus button, laid out once in
 * the constructor. The buttons step the count by one within an optional minimum and maximum, both
 * held as text, and a refused step shows a warning toast. Typed input is filtered on each
 * keystroke, then repaired and clamped when editing ends. Each accepted value goes to the delegate
 * through setCartBtnNum. While the field is edited, the stepper asks the delegate to shift by a
 * computed offset, and asks for the opposite shift afterwards.
 */
#include "Classes/ProductPage/NumberSelectorView.h"

#include "Classes/ProductPage/ProductPageStyle.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"

#include <cmath>
#include <typeinfo>

namespace {
constexpr int kStepperBorderGrey = 222;
constexpr int kStepperTextGrey = 50;
constexpr double kStepperFontSize = 14;

// The class name a delegate has now ("" when none).
QString stepperDelegateClass(NumberSelectorViewDelegate *d)
{
    // typeid of the dereferenced pointer gives the object's dynamic type, so the name differs if a
    // different kind of object now sits at that address.
    return d ? QString::fromLatin1(typeid(*d).name()) : QString();
}

void stepperStyleBox(UIView *box)
{
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(productGrey(kStepperBorderGrey));
}
} // namespace

NumberSelectorView::NumberSelectorView(const QRectF &frame) : UIView(frame)
{
    loadCustomView();
}

NumberSelectorView::~NumberSelectorView()
{
    // Clears the field's delegate pointer so the field cannot call back into this stepper once the
    // stepper is destroyed.
    if (tfNum_)
        tfNum_->setDelegate(nullptr);
}

void NumberSelectorView::loadCustomView()
{
    const double W = frame().width();
    const double H = frame().height();
    // The row is centred horizontally and the square buttons vertically; the field sits right
    // after the minus button, and the plus button right after the field.
    const double x = (W - kRowWidth) / 2;
    const double y = (H - kButtonSide) / 2;
    const UIImage white = imageWithColor(Qt::white, QSizeF(1, 1));

    btnMinus_ = new ProductPictureButton(QRectF(x, y, kButtonSide, kButtonSide));
    btnMinus_->setBackgroundImage(white);
    btnMinus_->setImage(UIImage::imageNamed(QStringLiteral("cart_minus_icon.png")));
    stepperStyleBox(btnMinus_);
    btnMinus_->addTarget(this, [this](UIControl *, UIEvent *) { minusNum(); }, UIControlEventTouchUpInside);
    addSubview(btnMinus_);

    tfNum_ = new UITextField(QRectF(x + kButtonSide, y, kFieldWidth, kButtonSide));
    tfNum_->setBackgroundColor(Qt::white);
    stepperStyleBox(tfNum_);
    tfNum_->setTextAlignment(NSTextAlignment::Center);
    tfNum_->setFont(UIFont::systemFontOfSize(kStepperFontSize));
    tfNum_->setTextColor(productGrey(kStepperTextGrey));
    tfNum_->setKeyboardType(UIKeyboardType::NumberPad);
    tfNum_->setReturnKeyType(UIReturnKeyType::Done);
    tfNum_->setDelegate(this);
    tfNum_->setText(QStringLiteral("1"));
    addSubview(tfNum_);

    btnPlus_ = new ProductPictureButton(QRectF(x + kButtonSide + kFieldWidth, y, kButtonSide, kButtonSide));
    btnPlus_->setBackgroundImage(white);
    btnPlus_->setImage(UIImage::imageNamed(QStringLiteral("cart_plus_icon.png")));
    stepperStyleBox(btnPlus_);
    btnPlus_->addTarget(this, [this](UIControl *, UIEvent *) { plusNum(); }, UIControlEventTouchUpInside);
    addSubview(btnPlus_);
}

void NumberSelectorView::setDelegate(NumberSelectorViewDelegate *d)
{
    delegate_.set(d);
    originalCls_ = stepperDelegateClass(d);
}

NumberSelectorViewDelegate *NumberSelectorView::liveDelegate() const
{
    NumberSelectorViewDelegate *d = delegate_.get();
    // Returns the delegate only while its current class name still equals the one setDelegate
    // recorded; otherwise every callback is dropped.
    return d && stepperDelegateClass(d) == originalCls_ ? d : nullptr;
}

void NumberSelectorView::setMinNum(const QString &n)
{
    if (n.isEmpty())
        return;
    tfNum_->setText(n);
    minNum_ = n;
}

void NumberSelectorView::setMaxNum(const QString &n)
{
    // An empty or zero maximum is ignored, so maxNum_ stays empty and plusNum has no upper bound.
    if (n.isEmpty() || pxIntValue(n) == 0)
        return;
    maxNum_ = n;
}

void NumberSelectorView::warn(const QString &text)
{
    // Over the nearest controller's view; over the key window when the stepper has none.
    UIView *host = nullptr;
    for (UIView *v = this; v; v = v->superview()) {
        if (UIViewController *vc = v->viewController()) {
            host = vc->view();
            break;
        }
    }
    PXPadToast::showToastFromView(host, PXToastTypeWarning, text, kToastSeconds);
}

void NumberSelectorView::minusNum()
{
    const int c = pxIntValue(tfNum_->text());
    // The minimum is checked first: with minimum "3" and a count of 3, the step is refused with a
    // warning before the floor of 1 is considered.
    if (!minNum_.isEmpty() && pxIntValue(minNum_) >= c) {
        warn(QStringLiteral("该商品%1件起购").arg(minNum_));
        return;
    }
    // Without a minimum, a count of 1 disables the minus button instead of going to 0; plusNum
    // enables it again.
    if (c <= 1) {
        btnMinus_->setEnabled(false);
        return;
    }
    tfNum_->setText(QString::number(c - 1));
    if (NumberSelectorViewDelegate *d = liveDelegate())
        d->setCartBtnNum(tfNum_->text());
}

void NumberSelectorView::plusNum()
{
    btnMinus_->setEnabled(true);
    const int c = pxIntValue(tfNum_->text());
    // With maximum "5" and a count of 5, the step is refused and the text stays 5, though the
    // minus button was already re-enabled.
    if (!maxNum_.isEmpty() && c >= pxIntValue(maxNum_)) {
        warn(QStringLiteral("该商品最多只能购买%1件").arg(maxNum_));
        return;
    }
    tfNum_->setText(QString::number(c + 1));
    if (NumberSelectorViewDelegate *d = liveDelegate())
        d->setCartBtnNum(tfNum_->text());
}

bool NumberSelectorView::acceptsChange(NSRange range, const QString &replacement)
{
    // Deleting one character is always allowed; any other empty replacement is refused.
    if (range.length == 1 && replacement.isEmpty())
        return true;
    // The whole replacement must scan as one integer.
    if (replacement.isEmpty())
        return false;
    int i = 0;
    while (i < replacement.size() && replacement.at(i).isSpace())
        ++i;
    if (i < replacement.size() && (replacement.at(i) == QLatin1Char('+') || replacement.at(i) == QLatin1Char('-')))
        ++i;
    const int digitsFrom = i;
    while (i < replacement.size() && replacement.at(i) >= QLatin1Char('0') && replacement.at(i) <= QLatin1Char('9'))
        ++i;
    // Only the inserted text is checked, not the resulting field text: " 12" and "-3" pass, while
    // "1a", "+" and "12 " fail, because something other than digits follows or no digit is
    // present.
    return i > digitsFrom && i == replacement.size();
}

bool NumberSelectorView::textFieldShouldChangeCharactersInRange(UITextField *field, NSRange range, const QString &replacement)
{
    if (replacement == QLatin1String("\n")) {
        field->resignFirstResponder();
        return false;
    }
    return acceptsChange(range, replacement);
}

bool NumberSelectorView::textFieldShouldReturn(UITextField *field)
{
    field->resignFirstResponder();
    return false;
}

double NumberSelectorView::keyboardOffsetFor(double y, double parentHeight, double contentOffsetY, double stepperHeight)
{
    if (y > parentHeight)
        y = parentHeight - kBelowParentMargin;
    const double limit = parentHeight - kKeyboardRoom + contentOffsetY;
    // A y below the parent is first pulled to parentHeight - kBelowParentMargin. The result is
    // zero within the limit; otherwise it is the overshoot plus the stepper's height, negated.
    // With y 50 past the limit and a height of 40, the result is -90.
    return y > limit ? (limit - y) - stepperHeight : 0;
}

void NumberSelectorView::textFieldDidBeginEditing(UITextField *)
{
    UIScrollView *parent = parentView_.data();
    if (!parent)
        return;
    const double y = convertPointToView(frame().topLeft(), parent).y();
    const double offset = keyboardOffsetFor(y, parent->frame().height(), parent->contentOffset().y(), frame().height());
    // A zero offset leaves hasOffset_ false, so the end of editing sends no reverse shift.
    if (offset == 0)
        return;
    offset_ = offset;
    hasOffset_ = true;
    if (NumberSelectorViewDelegate *d = liveDelegate())
        d->numberSelectorViewNeedOffset(offset_);
}

QString NumberSelectorView::repairedText(const QString &text)
{
    const int value = pxIntValue(text);
    if (text.isEmpty() || value == 0)
        return QStringLiteral("1");
    // A leading zero shows as an integer part of 0: "05" gives 5/10 = 0.5, so it becomes "1",
    // while "25" gives 2.5 and stays. Negative counts also become "1".
    const bool noLeadingZero = text.size() == 1 || int(value / std::pow(10.0, text.size() - 1)) != 0;
    return noLeadingZero && value > 0 ? text : QStringLiteral("1");
}

void NumberSelectorView::textFieldDidEndEditing(UITextField *)
{
    // The reverse shift is sent first, and only once, because hasOffset_ is cleared.
    if (hasOffset_) {
        hasOffset_ = false;
        if (NumberSelectorViewDelegate *d = liveDelegate())
            d->numberSelectorViewNeedOffset(-offset_);
    }
    tfNum_->setText(repairedText(tfNum_->text()));
    if (!maxNum_.isEmpty() && pxIntValue(tfNum_->text()) > pxIntValue(maxNum_)) {
        tfNum_->setText(maxNum_);
        warn(QStringLiteral("该商品最多只能购买%1件").arg(maxNum_));
    }
    // The minimum is applied after the maximum, so when the minimum exceeds the maximum, the
    // minimum wins.
    if (!minNum_.isEmpty() && pxIntValue(tfNum_->text()) < pxIntValue(minNum_)) {
        tfNum_->setText(minNum_);
        warn(QStringLiteral("该商品%1件起购").arg(minNum_));
    }
    // The delegate always gets the final text, even when editing changed nothing.
    if (NumberSelectorViewDelegate *d = liveDelegate())
        d->setCartBtnNum(tfNum_->text());
}
