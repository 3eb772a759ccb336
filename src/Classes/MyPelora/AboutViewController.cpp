/*
 * Holds the about panel inside this controller's view: viewDidLoad creates it to fill the view,
 * and the appear and disappear hooks open and close it.
 */
#include "Classes/MyPelora/AboutViewController.h"

#include "Classes/MyPelora/PXPadAboutView.h"

AboutViewController::AboutViewController(QObject *parent) : UIViewController(parent) {}

PXPadAboutView *AboutViewController::aboutView()
{
    // Called for its side effect: aboutView_ is set only in viewDidLoad, so the view must exist
    // before the pointer is read.
    view();
    return aboutView_.data();
}

void AboutViewController::viewDidLoad()
{
    auto *about = new PXPadAboutView(view()->bounds());
    about->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(about);
    aboutView_ = about;
}

void AboutViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (aboutView_) {
        // The bounds are reapplied on each appearance because they may have changed since
        // viewDidLoad created the panel.
        aboutView_->setFrame(view()->bounds());
        aboutView_->showAboutView();
    }
}

void AboutViewController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // A close that already took the holder's view away makes this one do nothing.
    if (aboutView_)
        aboutView_->closeAboutView();
}
