#pragma once

#include "platform/uikit/UILabel.h"

#include <optional>

// A label with a 1-point line through the middle of its text ("cms_strikeLabel", and the plain
// "sdk_label" when its template asks for the line): the line spans the text's width where the
// alignment puts it. A display pass plans the line with the text and paint draws it over the
// text (no recorded picture: most of these labels are plain ones that draw no line at all).
// Made by the component factory; main thread.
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

protected:
    void paintContent(QPainter *painter) override;
    void willRecordDisplay() override;

private:
    // The line as the last display pass placed it, in the text's colour.
    struct StrikeLine {
        QRectF rect;
        QColor color;
    };
    static void drawStrikeLine(QPainter *painter, const StrikeLine &line);

    bool strikeThroughEnabled_ = false;
    std::optional<StrikeLine> plannedLine_;
};
