/*
 * Provides free functions that build and style account-screen views and return them without a
 * parent. Callers add the views as subviews and position them. Most colours and sizes come from
 * the constants in the header. The only shared state is those constants, so calls can come in any
 * order.
 */
#include "Classes/Login/PXAccountForm.h"

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

namespace PXAccountForm {

UIView *box(const QRectF &frame)
{
    auto *box = new UIView(frame);
    // With a transparent fill, only the grey border and the box's contents show.
    box->setBackgroundColor(Qt::transparent);
    box->layer()->setCornerRadius(6);
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(Qt::gray);
    // Alpha is set on the view rather than on the border colour, which is why subviews fade too.
    box->setAlpha(kBoxAlpha);
    return box;
}

UITextField *field(const QRectF &frame, const QString &placeholder, UITextFieldDelegate *delegate, QObject *owner,
                   std::function<void()> changed)
{
    auto *f = new UITextField(frame);
    f->setBorderStyle(UITextBorderStyle::None);
    f->setFont(UIFont::systemFontOfSize(14));
    f->setTextColor(kTextColor);
    f->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    f->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    f->setPlaceholder(placeholder);
    if (delegate)
        f->setDelegate(delegate);
    // An empty `changed` adds no target. The lambda holds its own copy of the callback, and
    // `owner` is the target object.
    if (changed)
        f->addTarget(owner, [changed](UIControl *, UIEvent *) { changed(); }, UIControlEventEditingChanged);
    return f;
}

UIButton *redButton(const QRectF &frame, const QString &title, double fontSize, double cornerRadius,
                    const QColor &disabledTitle)
{
    auto *b = new UIButton(frame);
    b->setTitle(title);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(fontSize));
    b->setTitleColor(Qt::white);
    // The invalid default colour falls back to white with alpha 128 of 255.
    b->setTitleColor(disabledTitle.isValid() ? disabledTitle : QColor(255, 255, 255, 128), UIControlStateDisabled);
    b->setBackgroundImage(UIImage::imageWithColor(kThemeRed), UIControlStateNormal);
    // Disabled keeps the theme red, so without a custom background only the title colour marks a
    // disabled button.
    b->setBackgroundImage(UIImage::imageWithColor(kThemeRed), UIControlStateDisabled);
    b->setBackgroundImage(UIImage::imageWithColor(kThemeRedPressed), UIControlStateHighlighted);
    b->layer()->setCornerRadius(cornerRadius);
    // Masking clips the background image to the rounded corners.
    b->layer()->setMasksToBounds(true);
    return b;
}

void setNavigation(UIViewController *vc, const QString &title, std::function<void()> back)
{
    auto *label = new UILabel(QRectF(0, 0, 120, 44));
    label->setText(title);
    label->setTextColor(kTitleColor);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(Qt::transparent);
    vc->navigationItem()->setTitleView(label);
    // The controller's title is set too, even though the bar shows the label set as the title
    // view.
    vc->setTitle(title);

    auto *button = new UIButton(QRectF(0, 0, 45, 45));
    button->setImage(UIImage::imageNamed(QStringLiteral("left")));
    button->addTarget(vc, [back](UIControl *, UIEvent *) { back(); }, UIControlEventTouchUpInside);
    auto *space = new UIBarButtonItem(UIBarButtonSystemItem::FixedSpace, nullptr, {});
    // The negative fixed space pulls the back button toward the bar's left edge.
    space->setWidth(-22);
    vc->navigationItem()->setLeftBarButtonItems({space, new UIBarButtonItem(button)});
}

void endEditing(std::initializer_list<UITextField *> fields)
{
    for (UITextField *f : fields) {
        // Only a field that has the keyboard resigns it, and null entries are skipped.
        if (f && f->isFirstResponder())
            f->resignFirstResponder();
    }
}

}  // namespace PXAccountForm
