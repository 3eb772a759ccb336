/*
 * Declares a view that tiles one image across itself; setTiledImg stores a new image and schedules
 * a repaint, while the constructor only stores it.
 */
#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

// A view filled with a repeated picture.
class PXTiledBgView : public UIView
{
    Q_OBJECT
public:
    explicit PXTiledBgView(const UIImage &basicImage);
    UIImage tiledImg() const { return tiledImg_; }
    void setTiledImg(const UIImage &img) { tiledImg_ = img; setNeedsDisplay(); }
    void drawRect(const QRectF &rect) override;

private:
    UIImage tiledImg_;
};
