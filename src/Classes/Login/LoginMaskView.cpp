#include "Classes/Login/LoginMaskView.h"

LoginMaskView::LoginMaskView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::black);
    setAlpha(0.5);
}
