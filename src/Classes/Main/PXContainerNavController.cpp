/*
 * Before the stack leaves its parent, a lone root screen that can drop its content is told to do
 * so.
 */
#include "Classes/Main/PXContainerNavController.h"

void PXContainerNavController::removeFromParentViewController()
{
    const QList<UIViewController *> stack = viewControllers();
    if (stack.size() == 1) {
        if (auto *removable = dynamic_cast<PXViewContentRemovable *>(stack.first()))
            removable->pxViewContentShouldRemoveWhenDismiss();
    }
    UINavigationController::removeFromParentViewController();
}
