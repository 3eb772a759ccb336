/*
 * Styles the mask once when it is built and turns every touch that begins on it into a
 * "hide_keyboard" notice.
 */
#include "Classes/Login/LoginMaskView.h"

#include "platform/foundation/NSNotificationCenter.h"

LoginMaskView::LoginMaskView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::black);
    setAlpha(0.5);
}

void LoginMaskView::touchesBegan(const UITouchSet &, UIEvent *)
{
    NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("hide_keyboard"));
}
