#include "PXDevLib/PXFuncLib/PXFunction/UIViewController+AssociatedObject.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <QVariant>

namespace {
constexpr char kHidesTabBarKey[] = "_px_hides_tab_bar_when_view_will_appear";
}

bool hidesTabBarWhenViewWillAppear(const UIViewController *controller)
{
    return controller && controller->property(kHidesTabBarKey).toBool();
}

void setHidesTabBarWhenViewWillAppear(UIViewController *controller, bool hides)
{
    if (controller)
        controller->setProperty(kHidesTabBarKey, hides);
}

void setHidesBottomBarWhenPushed(UIViewController *controller, bool hides)
{
    Q_UNUSED(controller);
    Q_UNUSED(hides);
}

void addAnimationCompletedBlock(UIViewController *controller, const std::function<void()> &block)
{
    Q_UNUSED(controller);
    Q_UNUSED(block);
}

void bl_viewDidAppear(UIViewController *controller, bool animated)
{
    Q_UNUSED(controller);
    Q_UNUSED(animated);
}
