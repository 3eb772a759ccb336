#pragma once

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIScrollView.h"

#include <QVariantList>
#include <memory>

// One line of styled runs ("text", "color", "font" entries of each run map), placed left,
// centred or right in the frame and centred vertically, shown through a text layer.
class PXStyleLabel : public UIScrollView
{
    Q_OBJECT
public:
    explicit PXStyleLabel(const QRectF &frame = QRectF());

    // Each entry is a QVariantMap with "text" (QString), "color" (QColor) and "font" (QFont).
    void setTextParams(const QVariantList &params);
    QVariantList textParams() const { return textParams_; }
    void setTextAlignment(int alignment);
    int textAlignment() const { return textAlignment_; }
    std::shared_ptr<CATextLayer> textLayer() const { return textLayer_; }
    void setTextLayer(std::shared_ptr<CATextLayer> layer) { textLayer_ = std::move(layer); }
    QString text() const { return text_; }
    void setText(const QString &t) { text_ = t; }

    void drawTexts();
    QRectF calculateTextLayerFrame() const;
    QList<PXTextRun> combineAttributedStringWithParams(const QVariantList &ignored);

private:
    std::shared_ptr<CATextLayer> textLayer_;
    QVariantList textParams_;
    int textAlignment_ = 0;
    QString text_;
};
