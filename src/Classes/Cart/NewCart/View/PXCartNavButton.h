#pragma once

#include "platform/uikit/UIButton.h"

// The older cart's navigation button: a grey title on the left 60 % and a right arrow beside
// it; it never shows a highlight. Main thread only.
class PXCartNavButton : public UIButton
{
    Q_OBJECT
public:
    explicit PXCartNavButton(const QRectF &frame = QRectF());

    // No highlight, ever.
    void setHighlighted(bool highlighted) override;
    QRectF titleRectForContentRect(const QRectF &contentRect) const;
    QRectF imageRectForContentRect(const QRectF &contentRect) const;
    void layoutSubviews() override;
};
