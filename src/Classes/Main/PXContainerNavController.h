#pragma once

#include "platform/uikit/UINavigationController.h"

// A screen that can drop its content when its stack is put away.
class PXViewContentRemovable
{
public:
    virtual ~PXViewContentRemovable() = default;
    virtual void pxViewContentShouldRemoveWhenDismiss() = 0;
};

// The category stack: when the root screen puts it away while it holds only its root screen,
// that screen is told to drop its content (if it can); with more screens nobody is told.
class PXContainerNavController : public UINavigationController
{
    Q_OBJECT
public:
    explicit PXContainerNavController(UIViewController *root = nullptr, QObject *parent = nullptr)
        : UINavigationController(root, parent)
    {
    }

    void removeFromParentViewController() override;
};
