#pragma once

#include "Classes/ProductPage/ProductPictureButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QString>


// What the stepper tells its host: move the host's scroll view by an offset (negative: up) so
// the field stays above the keyboard, and the quantity text after every change.
class NumberSelectorViewDelegate
{
public:
    virtual ~NumberSelectorViewDelegate() = default;
    virtual void numberSelectorViewNeedOffset(double offset) = 0;
    virtual void setCartBtnNum(const QString &num) = 0;
};

// The quantity control of the product body, the colour and size chooser and the cart's
// variant screen: minus, a number field and plus in one 120-point row centred in the view. It
// keeps an optional least and most quantity, warns with a toast when the shopper runs into
// either, repairs what was typed when editing ends, and asks its host to lift the scroll view
// out of the keyboard's way. The quantity is the field's text; there is no separate number.
// Hosts create it, then set the delegate, the parent scroll view and the limits. Main thread.
class NumberSelectorView : public UIView, public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowWidth = 120;
    static constexpr double kButtonSide = 35;
    static constexpr double kFieldWidth = 50;
    // Points kept free at the bottom of the parent view for the keyboard.
    static constexpr double kKeyboardRoom = 355;
    // A position below the parent view is taken as this far above its bottom.
    static constexpr double kBelowParentMargin = 20;
    static constexpr double kToastSeconds = 2;

    explicit NumberSelectorView(const QRectF &frame = QRectF());
    ~NumberSelectorView() override;

    // The delegate and its class now: it is called only while it keeps that class.
    void setDelegate(NumberSelectorViewDelegate *d);
    NumberSelectorViewDelegate *delegate() const { return delegate_.get(); }
    // Ignored when empty; else the field shows it and it becomes the least quantity.
    void setMinNum(const QString &n);
    // Ignored when empty or of integer value 0.
    void setMaxNum(const QString &n);
    const QString &minNum() const { return minNum_; }
    const QString &maxNum() const { return maxNum_; }
    void setCusParentView(UIScrollView *parent) { parentView_ = parent; }
    UIScrollView *parentView() const { return parentView_.data(); }
    void setParentView(UIScrollView *parent) { parentView_ = parent; }

    UITextField *tfNum() const { return tfNum_; }
    void setTfNum(UITextField *field) { tfNum_ = field; }
    ProductPictureButton *btnMinus() const { return btnMinus_; }
    ProductPictureButton *btnPlus() const { return btnPlus_; }
    bool hasOffset() const { return hasOffset_; }
    double offset() const { return offset_; }

    void minusNum();
    void plusNum();

    // The offset the keyboard asks for a stepper whose origin is at `y` in a parent `parentHeight`
    // high scrolled by `contentOffsetY`; 0 when the stepper is clear of the keyboard.
    static double keyboardOffsetFor(double y, double parentHeight, double contentOffsetY, double stepperHeight);
    // What the end of editing makes of a typed text: itself, or "1" when it is empty, zero,
    // negative or has a leading zero (the limits apply afterwards).
    static QString repairedText(const QString &text);
    // Whether a change to the field is allowed: one deleted character, or digits only.
    static bool acceptsChange(NSRange range, const QString &replacement);

    // ---- UITextFieldDelegate ----
    bool textFieldShouldChangeCharactersInRange(UITextField *field, NSRange range, const QString &replacement) override;
    bool textFieldShouldReturn(UITextField *field) override;
    void textFieldDidBeginEditing(UITextField *field) override;
    void textFieldDidEndEditing(UITextField *field) override;

private:
    void loadCustomView();
    NumberSelectorViewDelegate *liveDelegate() const;
    void warn(const QString &text);

    QPointer<ProductPictureButton> btnMinus_;
    QPointer<ProductPictureButton> btnPlus_;
    QPointer<UITextField> tfNum_;
    QString minNum_;
    QString maxNum_;
    UIDelegateRef<NumberSelectorViewDelegate> delegate_;
    QString originalCls_;
    QPointer<UIScrollView> parentView_;
    bool hasOffset_ = false;
    double offset_ = 0;
};
