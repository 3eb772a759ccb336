/*
 * Gives one process-wide screen and device through function-local statics.
 */
#include "platform/uikit/UIScreen.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"

UIScreen *UIScreen::mainScreen()
{
    static UIScreen screen;
    return &screen;
}

QImage UIScreen::snapshot(double scale) const
{
    UIWindow *w = UIApplication::sharedApplication()->keyWindow();
    // Without a key window the snapshot is plain black at the screen's default size: scale 2 gives
    // 2048 x 1536 pixels.
    if (!w) {
        QImage img(int(1024 * scale), int(768 * scale), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        return img;
    }
    return w->snapshotImage(scale);
}

UIDevice *UIDevice::currentDevice()
{
    static UIDevice device;
    return &device;
}
