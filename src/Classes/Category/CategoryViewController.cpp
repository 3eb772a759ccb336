#include "Classes/Category/CategoryViewController.h"

#include "platform/uikit/UIView.h"

CategoryViewController::CategoryViewController(QObject *parent) : UIViewController(parent) {}

void CategoryViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
}

void CategoryViewController::resetView()
{
    // The category lists come with the catalogue screens; without data there is nothing to reset.
}

void CategoryViewController::pxViewContentShouldRemoveWhenDismiss()
{
    if (!isViewLoaded() || view()->window())
        return;
    UIView *v = view();
    setView(nullptr);
    if (v->superview())
        v->removeFromSuperview();   // detached and without a controller: deleted
}
