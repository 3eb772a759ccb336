/*
 * Shows a check state as one of two pictures, toggles it on each touch end and reports every real
 * change through its own control event.
 */
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

PXCartCheckbox::PXCartCheckbox(const QRectF &frame) : UIControl(frame)
{
    image_ = new UIImageView(QRectF(QPointF(0, 0), frame.size()));
    image_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The picture lets its touches through to the box, which is what is tapped.
    image_->setUserInteractionEnabled(false);
    image_->setImage(UIImage::imageNamed(QString::fromLatin1(kUncheckedImageName)));
    addSubview(image_);
}

void PXCartCheckbox::setIsChecked(bool checked)
{
    // Setting the state already shown returns here, so neither the picture nor the event changes.
    if (checked == isChecked_)
        return;
    isChecked_ = checked;
    image_->setImage(UIImage::imageNamed(QString::fromLatin1(checked ? kCheckedImageName : kUncheckedImageName)));
    // isDisableInteract_ silences only the event; the state and the picture still change.
    if (!isDisableInteract_)
        sendActionsForControlEvents(kPXCartCheckboxChangedEvent);
}

void PXCartCheckbox::setIsCheckedWithoutEvent(bool checked)
{
    isDisableDecheck_ = true;
    isCheckedWithoutEvent_ = checked;
    setIsChecked(checked);
    isDisableDecheck_ = false;
}

void PXCartCheckbox::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UIControl::touchesEnded(touches, event);
    // A checked box with de-checking disabled ignores the tap, while an unchecked one still
    // becomes checked.
    if (isChecked_ && isDisableDecheck_)
        return;
    setIsChecked(!isChecked_);
}
