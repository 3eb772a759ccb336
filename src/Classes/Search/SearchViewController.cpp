#include "Classes/Search/SearchViewController.h"

#include "platform/uikit/UIView.h"

#include <QPointer>

SearchViewController::SearchViewController(QObject *parent) : UIViewController(parent) {}

void SearchViewController::viewDidLoad()
{
    view()->setBackgroundColor(QColor(255, 255, 255, 245));
    QPointer<SearchViewController> self(this);
    closeBlock_ = [self] {
        if (self && self->isViewLoaded())
            self->view()->removeFromSuperview();
    };
}

void SearchViewController::closeSearchPanel()
{
    view();   // the close block is set when the view loads
    if (closeBlock_)
        closeBlock_();
}
