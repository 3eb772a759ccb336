/*
 * Small builders shared by the my-rewards pages. Each makes a view in the page's style, adds it to
 * the given parent and returns it, so callers may keep the result or ignore it. The parent must
 * not be null, because addSubview is called on it directly.
 */
#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurStyle.h"

#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/CALayer.h"

UILabel *myRuzuzurLabel(UIView *parent, const QRectF &frame, double size, const QColor &colour, NSTextAlignment alignment,
                        const QString &text, int lines)
{
    UILabel *label = ruzuzurLabel(frame, size, colour, alignment, lines);
    // The text is set after the shared builder has applied size, colour, alignment and line count.
    label->setText(text);
    parent->addSubview(label);
    return label;
}

UIView *myRuzuzurPaleBar(UIView *parent, const QRectF &frame)
{
    auto *bar = new UIView(frame);
    bar->setBackgroundColor(kMyRuzuzurPale);
    // A one-point border in kMyRuzuzurBorder edges the pale fill.
    bar->layer()->setBorderWidth(1);
    bar->layer()->setBorderColor(kMyRuzuzurBorder);
    parent->addSubview(bar);
    return bar;
}

UIButton *myRuzuzurRedButton(UIView *parent, const QRectF &frame, const QString &title, double size)
{
    auto *button = new UIButton(frame);
    button->setBackgroundColor(kMyRuzuzurRed);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(size));
    parent->addSubview(button);
    return button;
}

void myRuzuzurFailToast(UIView *view, const PXModelPtr &model, double seconds)
{
    // Nothing is shown when either view or model is null; the toast carries the model's own error
    // message.
    if (view && model)
        PXPadToast::showToastFromView(view, PXToastTypeFail, model->getErrorMsg(), seconds);
}
