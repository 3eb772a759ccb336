#pragma once

#include "platform/uikit/UILabel.h"

// A label with a 1-point line through the middle of its text ("cms_strikeLabel", and the plain
// "sdk_label" when its template asks for the line): the line spans the text's width where the
// alignment puts it. Made by the component factory; main thread.
class CMSStrikeLabel : public UILabel
{
    Q_OBJECT
public:
    explicit CMSStrikeLabel(const QRectF &frame = QRectF());

    void drawTextInRect(const QRectF &rect) override;
    // Stores the flag and sets the text again, so the label draws anew.
    void setStrikeThroughEnabled(bool enabled);
    bool strikeThroughEnabled() const { return strikeThroughEnabled_; }
    // Where the line goes in a label of `size` for a text `textWidth` wide.
    static QRectF strikeRect(const QSizeF &size, double textWidth, NSTextAlignment alignment);

private:
    bool strikeThroughEnabled_ = false;
};
