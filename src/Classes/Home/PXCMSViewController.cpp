/*
 * Shows a CMS page answer that is handed in before the view loads, as floors in a vertical scroll
 * view under a shaded 44-point bar. viewDidLoad builds the bar, its title label and the scroll
 * view, then stacks the floors scrolled to the top. Every appearance queues a rebuild that keeps
 * the scroll position, and every disappearance removes the floors. appearing_ ties the two
 * together, so a rebuild queued before leaving does nothing. Turning "ret" into floor views is
 * left to the component view manager.
 */
#include "Classes/Home/PXCMSViewController.h"

#include "Classes/Home/PXCmsPageData.h"
#include "Classes/Home/PXComponentView/PXComponentViewManager.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGeometry.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

PXCMSViewController::PXCMSViewController() = default;
PXCMSViewController::~PXCMSViewController() = default;

void PXCMSViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    const QRectF bounds = root->bounds();
    // Covered whole by the title bar and the content view.
    root->setBackgroundColor(Qt::red);

    navToolsView_ = new UIView(QRectF(0, 0, bounds.width(), 44));
    navToolsView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    navToolsView_->setBackgroundColor(QColor(50, 50, 50));
    CALayer *layer = navToolsView_->layer();
    layer->setShadowColor(Qt::black);
    layer->setShadowOffset(QSizeF(0, 3));
    layer->setShadowOpacity(0.5);
    layer->setShadowRadius(3);
    root->addSubview(navToolsView_);

    titleLabel_ = new UILabel(QRectF(20, 0, 200, 44));
    titleLabel_->setBackgroundColor(Qt::transparent);
    titleLabel_->setFont(UIFont::systemFontOfSize(22));
    titleLabel_->setTextColor(Qt::white);
    // The whole "page_name" of the last component, colour part included.
    const QList<PXJson> components = cmsDict_["ret"].elements();
    // With an empty or missing "ret" the title is an empty string.
    titleLabel_->setText(components.isEmpty() ? QString()
                                              : Utilities::stringFromJsonValue(components.last()["page_name"]));
    navToolsView_->addSubview(titleLabel_);

    contentView_ = new UIScrollView(QRectF(0, 44, bounds.width(), bounds.height() - 44));
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    contentView_->setBackgroundColor(Qt::white);
    contentView_->setAlwaysBounceVertical(true);
    root->addSubview(contentView_);

    // The first stack starts at the top; the rebuilds queued by viewWillAppear keep the current
    // offset.
    reloadContentViewScrollToTop(true);
}

void PXCMSViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    appearing_ = true;
    // A screen left before the rebuild runs stays empty: its floors come back on its return.
    dispatch_after(1, this, [this] {
        // The flag is read when the block runs, not when it is queued, so a viewDidDisappear in
        // between cancels the rebuild.
        if (appearing_)
            reloadContentViewScrollToTop(false);
    });
}

void PXCMSViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    appearing_ = false;
    clearContentview();
}

void PXCMSViewController::clearContentview()
{
    if (!contentView_)
        return;
    // The list is copied first because removeFromSuperview changes the scroll view's own subview
    // list during the loop.
    const QList<UIView *> subviews = contentView_->subviews();
    for (UIView *v : subviews) {
        v->removeFromSuperview();
        // Each view is destroyed later from the event loop rather than inside this loop.
        v->deleteLater();
    }
}

void PXCMSViewController::reloadContentViewScrollToTop(bool scrollToTop)
{
    // Before viewDidLoad contentView_ is still null, so a reload at that point does nothing.
    if (!contentView_)
        return;
    // Any loading view over the page is closed before the floors are rebuilt.
    PXLoadingView::closeFromView(view());
    clearContentview();
    if (scrollToTop)
        contentView_->setContentOffset(QPointF(0, 0), false);
    // Every rebuild stacks from the same stored "ret", so the page shows the answer it was given,
    // not a new one.
    PXComponentViewManager::defaultManager()->stackFloors(contentView_, cmsDict_["ret"]);
}

QColor PXCMSViewController::getBackgroundColorFromPageName(const QString &pageName)
{
    // The bare name is wrapped in a one-key component dictionary so the manager's per-component
    // colour rule can read it.
    return PXComponentViewManager::backgroundColorForComponent(
        PXJson::object({{"page_name", PXJson::fromString(pageName)}}));
}
