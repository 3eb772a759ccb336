/*
 * Holds a will-appear debug hook. The load step runs an empty block once, and pxViewWillAppear
 * logs the class name and then forwards the call.
 */
#include "Common/UserLog/UIViewController_UserOperateLog.h"

#include "platform/foundation/PXLog.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <mutex>

void UIViewController_UserOperateLog_load()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Nothing is exchanged: screens keep their own will-appear handling.
    });
}

void pxViewWillAppear(UIViewController *controller, bool animated)
{
    // A null controller neither logs nor forwards.
    if (!controller)
        return;
    PXLOG(QStringLiteral("%1 will appear \n").arg(QString::fromLatin1(controller->metaObject()->className())));
    controller->viewWillAppear(animated);
}
