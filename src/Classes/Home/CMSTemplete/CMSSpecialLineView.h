#pragma once

#include "platform/uikit/UIView.h"

// A line of the template ("cms_specialLineView"): line type 1 strokes white dashes from the top-left
// to the bottom-right corner; any other type is just the view's background colour. Made by the
// component factory; main thread.
class CMSSpecialLineView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kDashWidth = 2;

    explicit CMSSpecialLineView(const QRectF &frame = QRectF());

    void drawRect(const QRectF &rect) override;
    int lineType() const { return lineType_; }
    void setLineType(int type);
    // The colour of the dashes (white unless a subclass strokes another).
    QColor strokeColor() const { return strokeColor_; }

protected:
    QColor strokeColor_ = Qt::white;

private:
    int lineType_ = 0;
};
