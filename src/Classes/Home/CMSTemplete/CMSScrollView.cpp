/*
 * Implements the template canvas, a plain view that holds an inner scroll view plus the refresh,
 * logo and cover views it shows or hides. The inner scroll view emits shownAreaChanged on both
 * scrolls and size changes. Once buildWhenNear has queued a block, that signal drives
 * buildNearBlocks, which builds the queued blocks that have come within half a screen of view.
 * fixContentSize also calls buildNearBlocks after it sets the height. A refresh runs
 * triggerRefresh, which sets reloading_ and sends the refresh link to the target, and stays open
 * until doneLoading. Helper views are kept while detached, and the destructor frees those still
 * outside the tree.
 */
#include "Classes/Home/CMSTemplete/CMSScrollView.h"

#include "Classes/Home/CMSTemplete/CMSBrandView.h"
#include "Classes/Home/CMSTemplete/CMSSubView.h"
#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "PXDevLib/PXUILib/RefreshView/RefreshView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/foundation/PXClock.h"

#include <algorithm>

namespace {

// The canvas's inner scroll view: tells its canvas when its own size changes, which shows more
// (or less) without a scroll.
class CMSCanvasInnerScrollView : public UIScrollView
{
public:
    // canvas_ is a QPointer, so a destroyed canvas leaves it null instead of dangling.
    CMSCanvasInnerScrollView(const QRectF &frame, CMSScrollView *canvas) : UIScrollView(frame), canvas_(canvas) {}

protected:
    void boundsSizeChanged(const QSizeF &oldSize) override
    {
        UIScrollView::boundsSizeChanged(oldSize);
        // A size change can show blocks that were out of reach without any scroll, so it raises
        // the same signal as a scroll.
        if (canvas_)
            emit canvas_->shownAreaChanged();
    }

private:
    QPointer<CMSScrollView> canvas_;
};

} // namespace

CMSScrollView::CMSScrollView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(false);
    // The inner scroll view is the template frame times the template scale: with a scale of 2, a
    // 320x480 frame gives a 640x960 inner view.
    const double s = kCMSTempleteScale;
    const QRectF inner(0, 0, frame.width() * s, frame.height() * s);
    scrollView_ = new CMSCanvasInnerScrollView(inner, this);
    // Scrolls reach the same signal as size changes, so one slot handles both.
    connect(scrollView_, &UIScrollView::contentOffsetChanged, this, &CMSScrollView::shownAreaChanged);
    scrollView_->setBackgroundColor(Qt::transparent);
    scrollView_->setBounces(true);
    scrollView_->setAlwaysBounceVertical(true);
    scrollView_->setClipsToBounds(false);
    scrollView_->setDelegate(this);
    addSubview(scrollView_);

    pullRefreshControl_ = new RefreshView();
    // The control is made here but enters the scroll view only through setRefreshEnabled(true).
    pullRefreshControl_->setRefreshPosition(0);
    pullRefreshControl_->addTarget(this, [this](UIControl *, UIEvent *) { pullRefreshAction(); },
                                   UIControlEventValueChanged);
    // It is kept while detached, which is why the destructor frees it itself when it is left
    // outside the tree.
    pullRefreshControl_->setRetainedWhenDetached(true);
}

CMSScrollView::~CMSScrollView()
{
    // Clears the delegate first, so the scroll view holds no pointer to a canvas that is being
    // destroyed.
    scrollView_->setDelegate(nullptr);
    // Views kept out of the tree go with the canvas.
    for (UIView *v : {static_cast<UIView *>(refreshCoverView_), static_cast<UIView *>(pullRefreshControl_),
                      static_cast<UIView *>(headerLogoView_), static_cast<UIView *>(footerLogoView_)}) {
        // Attached views are left to their parent; only the detached ones are freed here, so none
        // is deleted twice.
        if (v && !v->superview())
            delete v;
    }
}

void CMSScrollView::showInScroll(UIView *view, bool show)
{
    if (!view)
        return;
    // A view already inside any parent is not moved, and one that is already detached is left as
    // it is.
    if (show && !view->superview())
        scrollView_->addSubview(view);
    else if (!show && view->superview())
        view->removeFromSuperview();
}

void CMSScrollView::setRefreshEnabled(bool enabled)
{
    refreshEnabled_ = enabled;
    showInScroll(pullRefreshControl_, enabled);
    // The header logo and the pull control exclude each other: the logo shows only while refresh
    // is off and a logo is set.
    showInScroll(headerLogoView_, !enabled && !headerLogo_.isNull());
}

void CMSScrollView::setHeaderLogo(const UIImage &logo)
{
    headerLogo_ = logo;
    if (!headerLogoView_) {
        // Sits at y = -1000 with a height of 1000, entirely above the content, so only a pull past
        // the top brings it into view.
        headerLogoView_ = new CMSTLogoView(QRectF(0, -kLogoHeight, scrollView_->frame().width(), kLogoHeight), 0);
        headerLogoView_->setRetainedWhenDetached(true);
    }
    headerLogoView_->setLogo(logo);
    showInScroll(headerLogoView_, !logo.isNull() && !refreshEnabled_);
}

void CMSScrollView::setFooterLogo(const UIImage &logo)
{
    footerLogo_ = logo;
    const double contentHeight = scrollView_->contentSize().height();
    if (!footerLogoView_) {
        footerLogoView_ = new CMSTLogoView(QRectF(0, contentHeight, scrollView_->frame().width(), kLogoHeight), 1);
        footerLogoView_->setRetainedWhenDetached(true);
    }
    footerLogoView_->setLogo(logo);
    QRectF f = footerLogoView_->frame();
    f.moveTop(contentHeight);
    footerLogoView_->setFrame(f);
    // Shown only when the content fills at least the scroll view's height. With 800 of content in
    // a 960-high view, it stays hidden.
    showInScroll(footerLogoView_, !logo.isNull() && contentHeight >= scrollView_->frame().height());
}

void CMSScrollView::fixContentSize()
{
    const double s = kCMSTempleteScale;
    // A canvas with no components and no waiting bottom just takes its scaled frame size.
    if (scrollView_->subviews().isEmpty() && waitingBottom_ <= 0) {
        scrollView_->setContentSize(QSizeF(frame().width() * s, frame().height() * s));
        return;
    }
    // The footer logo is taken out first, so the loop below does not count its frame in the
    // height.
    showInScroll(footerLogoView_, false);
    // Example: with a frame height of 600, no waiting bottom and subviews ending at 450 and 1200,
    // h becomes 1200.
    double h = std::max(frame().height(), waitingBottom_);
    for (UIView *v : scrollView_->subviews()) {
        // These two sit above the content at negative y, so they never extend its height.
        if (v == pullRefreshControl_ || v == headerLogoView_)
            continue;
        h = std::max(h, v->frame().bottom());
    }
    scrollView_->setContentSize(QSizeF(frame().width(), h));
    // The chain may have moved waiting blocks into sight.
    buildNearBlocks();
    if (footerLogo_.isNull() || !footerLogoView_)
        return;
    QRectF f = footerLogoView_->frame();
    f.moveTop(h);
    footerLogoView_->setFrame(f);
    showInScroll(footerLogoView_, h >= scrollView_->frame().height());
}

CMSScrollView *CMSScrollView::canvasScrolling(const UIView *view)
{
    // The first scroll view found decides the result: a scroll view nested between the view and a
    // canvas makes this return null.
    for (UIView *up = view->superview(); up; up = up->superview()) {
        if (!qobject_cast<UIScrollView *>(up))
            continue;
        auto *canvas = qobject_cast<CMSScrollView *>(up->superview());
        return canvas && canvas->scrollView() == up ? canvas : nullptr;
    }
    return nullptr;
}

bool CMSScrollView::isNearShown(const UIView *view) const
{
    // A direct child's frame is already in scroll-view coordinates; deeper views are converted
    // into them.
    return isNearShown(view->superview() == scrollView_ ? view->frame() : view->convertRectToView(view->bounds(), scrollView_));
}

bool CMSScrollView::isNearShown(const QRectF &r) const
{
    const QRectF shown = scrollView_->bounds();
    // A canvas not given its size yet shows nothing to measure by: everything counts as near.
    if (shown.isEmpty())
        return true;
    // Example: shown bounds at y 300 and 800 high give ahead = 400, so near spans y -100 to 1500
    // and a block at 1400–1600 counts as near.
    const double ahead = shown.height() * kBuildAheadScreens;
    const QRectF near = shown.adjusted(-ahead, -ahead, ahead, ahead);
    // Edges count (a block of no height still holds numbered views).
    return r.bottom() >= near.top() && r.top() <= near.bottom() && r.right() >= near.left() && r.left() <= near.right();
}

void CMSScrollView::buildWhenNear(CMSSubView *block)
{
    // The signal is connected once, when the first block is queued, so canvases with nothing
    // waiting never run the check.
    if (!watchingShownArea_) {
        watchingShownArea_ = true;
        connect(this, &CMSScrollView::shownAreaChanged, this, &CMSScrollView::buildNearBlocks);
    }
    waitingBlocks_.append(block);
}

void CMSScrollView::buildNearBlocks()
{
    if (waitingBlocks_.isEmpty())
        return;
    // A block moved meanwhile has stopped waiting for this canvas (see CMSSubView::didMoveToSuperview).
    QList<QPointer<CMSSubView>> due;
    // Dead blocks and blocks that have moved to another canvas are dropped, due blocks are taken
    // out, and the rest keep waiting.
    waitingBlocks_.removeIf([&](const QPointer<CMSSubView> &block) {
        if (!block || (block->superview() != scrollView_ && canvasScrolling(block) != this))
            return true;
        if (!isNearShown(block))
            return false;
        due.append(block);
        return true;
    });
    // Builds run only after removeIf has finished, so a build that queues or builds blocks on this
    // canvas cannot change the list while it is walked.
    for (const QPointer<CMSSubView> &block : std::as_const(due))
        if (block)
            block->buildIfNeeded();
}

void CMSScrollView::scrollViewDidScroll(UIScrollView *scrollView)
{
    const double y = scrollView->contentOffset().y();
    // The header logo follows the pull: an offset of -120 shows 120 points of it.
    if (!refreshEnabled_ && !headerLogo_.isNull() && headerLogoView_ && y < 0)
        headerLogoView_->setShowHeight(float(-y));
    if (!footerLogo_.isNull() && footerLogoView_) {
        // Example: 1200 of content in an 800-high view gives end = 400, and an offset of 450 shows
        // 50 points of the footer logo.
        const double end = scrollView->contentSize().height() - scrollView->frame().height();
        if (y > end)
            footerLogoView_->setShowHeight(float(y - end));
    }
    // Sticky brand pictures are put back in place on every scroll step.
    for (CMSBrandView *brand : CMSBrandView::brandViewsBelow(scrollView_))
        brand->fixBrandPosition(scrollView_);
}

void CMSScrollView::scrollViewDidEndDragging(UIScrollView *scrollView, bool)
{
    // Let go as far past the top as the control itself asks for a refresh.
    const bool pulled = scrollView->contentOffset().y() < -RefreshView::kReleaseToRefreshDistance;
    // Counted only when the pull control is in this scroll view, so a canvas with refresh off
    // ignores deep pulls.
    if (pulled && reloading_ && pullRefreshControl_->superview() == scrollView)
        doneLoading();
}

void CMSScrollView::pullRefreshAction()
{
    // A pull during a refresh only stops the control's animation; reloading_ stays true until
    // doneLoading.
    if (!reloading_)
        triggerRefresh();
    else
        pullRefreshControl_->endRefreshing();
}

void CMSScrollView::triggerRefresh()
{
    // Does nothing when refresh is off or already running, so the target gets one refresh link per
    // refresh.
    if (!refreshEnabled_ || reloading_)
        return;
    reloading_ = true;
    if (refreshCoverView_ && refreshCoverView_->superview())
        refreshCoverView_->startWaiting();
    if (pullRefreshControl_->superview())
        pullRefreshControl_->beginRefreshing();
    if (CMSTempleteTarget *t = target())
        t->callTargetTrigger({{QStringLiteral("link_url"), QString::fromLatin1(kRefreshLink)}});
}

void CMSScrollView::doneLoading()
{
    // Repeated calls after the refresh has ended do nothing.
    if (!reloading_)
        return;
    if (refreshCoverView_ && refreshCoverView_->superview()) {
        refreshCoverView_->stopWaiting();
        refreshCoverView_->removeFromSuperview();
    }
    pullRefreshControl_->endRefreshing();
    reloading_ = false;
}

void CMSScrollView::showTapRefreshCover()
{
    // Made when first shown: most pages never need it.
    if (!refreshCoverView_) {
        // Sized to the scroll view and added to the canvas itself, so it covers the page without
        // scrolling with the content.
        refreshCoverView_ = new CMSTRefreshCoverView(QRectF(QPointF(), scrollView_->frame().size()));
        refreshCoverView_->setDelegate(this);
        refreshCoverView_->setRetainedWhenDetached(true);
    }
    if (!refreshCoverView_->superview())
        addSubview(refreshCoverView_);
}

void CMSScrollView::refreshCoverViewDidTapTrigger()
{
    triggerRefresh();
}

QString CMSScrollView::lastRefreshDateAttributed(const QVariantMap &params, bool isPlaceholder)
{
    // Empty parameters give a null string.
    if (params.isEmpty())
        return QString();
    QString text;
    if (isPlaceholder) {
        text = params.value(QStringLiteral("placeholder")).toString();
    } else {
        const QString format = params.value(QStringLiteral("format")).toString();
        // Uses the current local time, formatted with "format" or the default pattern, between
        // "head" and "tail".
        const QString date = PXClock::now().toLocalTime().toString(format.isEmpty() ? QStringLiteral("yyyy-MM-dd HH:mm") : format);
        text = params.value(QStringLiteral("head")).toString() + date + params.value(QStringLiteral("tail")).toString();
    }
    // Empty text comes back as a null QString rather than an empty one.
    return text.isEmpty() ? QString() : text;
}
