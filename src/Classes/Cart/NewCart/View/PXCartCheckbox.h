#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"

#include <QPointer>

class UIImageView;

// The round check box of the cart's rows, headers, bottom bar and gift chooser. Every change
// of state, a tap or a call from code alike, sends kPXCartCheckboxChangedEvent to the targets
// unless isDisableInteract is set (the bottom bar sets it around its own updates of the
// select-all box). isDisableDecheck keeps a checked box checked against taps (the gift
// chooser's one-of-many boxes). Owners keep their models in step with it. Main thread only.
class PXCartCheckbox : public UIControl
{
    Q_OBJECT
public:
    // The box's change event (bit 13, outside the system's touch and value events).
    static constexpr unsigned kPXCartCheckboxChangedEvent = 1u << 13;
    static constexpr const char *kCheckedImageName = "select_select.png";
    static constexpr const char *kUncheckedImageName = "select_normal.png";

    explicit PXCartCheckbox(const QRectF &frame = QRectF());

    bool isChecked() const { return isChecked_; }
    // Nothing happens for the state shown; else the picture switches and the event goes out.
    void setIsChecked(bool checked);
    bool isDisableDecheck() const { return isDisableDecheck_; }
    void setIsDisableDecheck(bool v) { isDisableDecheck_ = v; }
    bool isDisableInteract() const { return isDisableInteract_; }
    void setIsDisableInteract(bool v) { isDisableInteract_ = v; }
    bool isCheckedWithoutEvent() const { return isCheckedWithoutEvent_; }
    // Sets the state with de-checking briefly disabled (the event still goes out).
    void setIsCheckedWithoutEvent(bool checked);

    UIImageView *image() const { return image_.data(); }

    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    QPointer<UIImageView> image_;
    bool isChecked_ = false;
    bool isDisableDecheck_ = false;
    bool isDisableInteract_ = false;
    bool isCheckedWithoutEvent_ = false;
};
