/*
 * Builds a diagnostics text from the application version and a space, then follows the chain from
 * the app delegate's window's root controller. The walk passes through an optional front
 * controller and the selected tab to a navigation controller, and appends the class name of its
 * top controller. Any missing link ends the walk with what was gathered so far, so the result may
 * be empty or just the version.
 */
#include "PXDevLib/PXFuncLib/PXFunction/FunctionStack.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

#include <QCoreApplication>

QString FunctionStack::getContentInfo()
{
    QString info;
    const QString version = QCoreApplication::applicationVersion();
    if (!version.isEmpty())
        info += version + QLatin1Char(' ');
    UIApplication *app = UIApplication::sharedApplication();
    UIApplicationDelegate *delegate = app ? app->delegate() : nullptr;
    UIWindow *window = delegate ? delegate->window() : nullptr;
    UIViewController *root = window ? window->rootViewController() : nullptr;
    // With no root controller only the version text is returned.
    if (!root)
        return info;
    // A front-controller container answers "frontViewController" through its property; a tab
    // container exposes its selected controller as "selectedViewController".
    if (QObject *front = root->property("frontViewController").value<QObject *>())
        if (auto *vc = qobject_cast<UIViewController *>(front))
            root = vc;
    // A root without this property gives an invalid variant, hence a null object, and the cast
    // below fails.
    QObject *selected = root->property("selectedViewController").value<QObject *>();
    if (auto *nav = qobject_cast<UINavigationController *>(selected)) {
        if (UIViewController *top = nav->topViewController())
            info += QString::fromLatin1(top->metaObject()->className());
    }
    return info;
}
