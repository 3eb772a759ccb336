#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UILabel.h"

#include <QPointer>

// A value chip of an attribute list: a bordered box with the value. Touch down turns it red;
// touch up selects it and sends kPXAttrThumbClickEvent to its list (a chip already selecting
// ignores the touch). Main thread only.
class PXCartProductAttrListThumbView : public UIControl
{
    Q_OBJECT
public:
    // A chip was tapped; its list's attrKey now holds the value.
    static constexpr unsigned kPXAttrThumbClickEvent = 1u << 22;
    static constexpr double kChipHeight = 30;

    PXCartProductAttrListThumbView(const QRectF &frame, const QString &attr);

    // The chip width of a value: its width in the 16-point system font plus 20, at least 40.
    static double thumbWidthWithText(const QString &text);

    const QString &attrKey() const { return attrKey_; }
    bool isSelecting() const { return isSelecting_; }
    void setIsSelecting(bool selecting);
    UILabel *title() const { return title_.data(); }

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    QPointer<UILabel> title_;
    bool isSelecting_ = false;
    QString attrKey_;
};
