#pragma once

#include "platform/uikit/UILabel.h"

// A label that draws its text from the top edge instead of centring it vertically.
class PXTopAlignedLabel : public UILabel
{
    Q_OBJECT
public:
    explicit PXTopAlignedLabel(const QRectF &frame = QRectF()) : UILabel(frame) {}
    void drawTextInRect(const QRectF &rect) override
    {
        const QRectF text = textRectForBounds(rect, numberOfLines());
        UILabel::drawTextInRect(QRectF(rect.x(), rect.y(), rect.width(), qMin(rect.height(), text.height())));
    }
};
