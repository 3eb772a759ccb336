/*
 * Shares the one PXSearchView with this holder through the panel's close block. viewDidLoad builds
 * a block that takes the holder's view off its superview, and each show sets that block again, so
 * the holder that showed the panel last is the one the panel closes.
 */
#include "Classes/Search/SearchViewController.h"

#include "Classes/Search/PXSearchView.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

SearchViewController::SearchViewController(QObject *parent) : UIViewController(parent) {}

void SearchViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::transparent);
    // The block holds a QPointer, so it does nothing once the holder is destroyed.
    QPointer<SearchViewController> self(this);
    closeBlock_ = [self] {
        if (self && self->isViewLoaded())
            self->view()->removeFromSuperview();
    };
    PXSearchView::sharedSearchView()->setCloseBlock(closeBlock_);
}

void SearchViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    PXSearchView *panel = PXSearchView::sharedSearchView();
    // The panel is closed only while it sits in this holder's view.
    if (panel->superview() == view())
        panel->closeSearchView();
}

void SearchViewController::showSearchPanel()
{
    PXSearchView *panel = PXSearchView::sharedSearchView();
    panel->setCloseBlock(closeBlock_);
    if (!panel->superview()) {
        panel->setFrame(view()->bounds());
        view()->addSubview(panel);
    }
    panel->showSearchView();
}

void SearchViewController::closeSearchPanel()
{
    view();   // the close block is set when the view loads
    PXSearchView *panel = PXSearchView::sharedSearchView();
    if (panel->superview() == view())
        panel->closeSearchView();
    else if (closeBlock_)
        closeBlock_();
}
