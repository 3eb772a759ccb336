#pragma once

#include "platform/uikit/UIScrollView.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <memory>
#include <optional>

class CATextLayer;

// One run of a styled label: its text and, when the template gives them, colour and font.
struct CMSStyleTextRun {
    QString text;
    std::optional<QColor> color;
    std::optional<QFont> font;
};

// The one-line label of several styles ("cms_stylelabel"): runs of text each in its own colour
// and font, drawn by a text layer that sits on the label's bottom edge, aligned left, centre or
// right. Made by the component factory; main thread.
class CMSStyleLabel : public UIScrollView
{
    Q_OBJECT
public:
    explicit CMSStyleLabel(const QRectF &frame = QRectF());

    void setTextParams(const QList<CMSStyleTextRun> &runs);
    const QList<CMSStyleTextRun> &textParams() const { return textParams_; }
    // 0 left, 1 centre, 2 right; other values give an empty text layer.
    void setTextAlignment(int alignment);
    int textAlignment() const { return textAlignment_; }
    // The runs' texts joined, as of the last drawing.
    QString text() const { return text_; }
    void drawTexts();
    QRectF calculateTextLayerFrame() const;
    CATextLayer *textLayer() const { return textLayer_.get(); }

    // The font a run without its own font is drawn in.
    static QFont defaultRunFont();

private:
    QList<CMSStyleTextRun> textParams_;
    QString text_;
    int textAlignment_ = 0;
    std::shared_ptr<CATextLayer> textLayer_;
};
