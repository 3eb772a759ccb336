#pragma once

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <QList>
#include <functional>

// Ways a view that moves on its own (a strip, a ticker) is put out of sight and brought back,
// for tests of timers that rest while their view cannot be seen. The view lies at the top left
// corner of `host`, a 1024 x 768 container filling its window: `hide` puts it out of sight,
// `show` undoes that. Main thread only.
struct PXOutOfSightCase {
    const char *name;
    std::function<void(UIView *host)> hide;
    std::function<void(UIView *host)> show;
};

inline QList<PXOutOfSightCase> pxOutOfSightCases()
{
    // The tag of the panel laid over the window.
    constexpr int kCoverTag = 9090;
    return {
        {"covered by an opaque panel",
         [](UIView *host) {
             auto *panel = new UIView(QRectF(0, 0, 1024, 768));
             panel->setBackgroundColor(Qt::white);
             panel->setTag(kCoverTag);
             host->window()->addSubview(panel);
         },
         [](UIView *host) { host->window()->viewWithTag(kCoverTag)->removeFromSuperview(); }},
        {"scrolled away in a clipping container",
         [](UIView *host) {
             host->setClipsToBounds(true);
             host->setBounds(QRectF(0, 2000, 1024, 768));
         },
         [](UIView *host) { host->setBounds(QRectF(0, 0, 1024, 768)); }},
        {"cut away by a clip that is then taken off",
         [](UIView *host) {
             host->setClipsToBounds(true);
             host->setFrame(QRectF(0, 0, 1024, 0));
         },
         [](UIView *host) { host->setClipsToBounds(false); }},
    };
}
