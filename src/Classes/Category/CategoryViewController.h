#pragma once

#include "Classes/Main/PXContainerNavController.h"
#include "platform/uikit/UIViewController.h"

// The category tab's root screen. What the shell needs of it: resetting it to its first
// first-level tab, and dropping its content while it is off screen.
class CategoryViewController : public UIViewController, public PXViewContentRemovable
{
    Q_OBJECT
public:
    explicit CategoryViewController(QObject *parent = nullptr);

    // Selects the first first-level tab when the screen has data; otherwise nothing.
    virtual void resetView();
    // Drops the view while it is not in a window (it is rebuilt on next use).
    void pxViewContentShouldRemoveWhenDismiss() override;
    bool hasData() const { return hasData_; }

    void viewDidLoad() override;

protected:
    bool hasData_ = false;
};
