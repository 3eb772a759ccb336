/*
 * Swaps the screen shown in its view whenever a new link arrives. The old screen is always removed
 * first, and the new one is chosen by which link property is present.
 */
#include "Classes/Category/FilterViewController.h"

#include "Classes/Category/CategoryFilterViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/SearchFilterViewController.h"

FilterViewController::FilterViewController(QObject *parent) : UIViewController(parent) {}

void FilterViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(250, 250, 250));
}

void FilterViewController::refreshWithLinkURL(const QString &link)
{
    // The old view is removed only while it still sits in this container's view, and the old
    // screen is deleted later.
    if (showCtrlor_) {
        if (showCtrlor_->isViewLoaded() && showCtrlor_->view()->superview() == view())
            showCtrlor_->view()->removeFromSuperview();
        showCtrlor_->deleteLater();
        showCtrlor_ = nullptr;
    }
    const QString cateId = PXUIUtils::getProperty(QStringLiteral("cate_id"), link);
    const QString keywords = PXUIUtils::getProperty(QStringLiteral("keywords"), link);
    if (!cateId.isEmpty()) {
        auto *screen = new CategoryFilterViewController;
        screen->setStr_cid(cateId);
        showCtrlor_ = screen;
    } else if (!keywords.isEmpty()) {
        auto *screen = new SearchFilterViewController;
        screen->setStrkey_word(keywords);
        screen->setStr_cid(PXUIUtils::getProperty(QStringLiteral("cid"), link));
        showCtrlor_ = screen;
    } else {
        // A link with neither property leaves the container empty, because the old screen is
        // already gone.
        return;
    }
    // Making the container the screen's parent gives it ownership without adding it as a child
    // screen.
    showCtrlor_->setParent(this);
    showCtrlor_->view()->setFrame(view()->bounds());
    view()->addSubview(showCtrlor_->view());
}
