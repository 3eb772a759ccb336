#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTLogoView.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTRefreshCoverView.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class CMSSubView;
class RefreshView;

// The template page's logo above or below its content and its tap-to-retry cover are the list
// widgets' own.
using CMSTLogoView = PXTLogoView;
using CMSTRefreshCoverView = PXTRefreshCoverView;
using CMSTRefreshCoverViewDelegate = PXTRefreshCoverViewwDelegate;

// The canvas of a template page ("cms_scrollview", view number 2000 of a data-driven page): a
// scroll view whose content height follows its components, with pull-to-refresh (reported to
// the target as the link "local_refresh://"; a pull while a refresh runs ends it), logos shown
// in the gap when the page is pulled past its top or end, sticky brand pictures kept in place
// while it scrolls, and a tap-to-retry cover. Nested blocks far outside what it shows wait to be
// built until it scrolls near them or what it shows grows to reach them. Made by the component
// factory; the root view puts components into its inner scroll view; main thread.
class CMSScrollView : public UIView, public CMSTargetHolder, public UIScrollViewDelegate, public CMSTRefreshCoverViewDelegate
{
    Q_OBJECT
public:
    static constexpr const char *kRefreshLink = "local_refresh://";
    static constexpr double kLogoHeight = 1000;
    // How far beyond what the canvas shows, in heights of the shown area, nested blocks are
    // built ahead of being scrolled into sight.
    static constexpr double kBuildAheadScreens = 0.5;

    // `frame` is the template rectangle as written; the inner scroll view takes its scaled size.
    explicit CMSScrollView(const QRectF &frame);
    ~CMSScrollView() override;

    void setRefreshEnabled(bool enabled);
    bool refreshEnabled() const { return refreshEnabled_; }
    void setHeaderLogo(const UIImage &logo);
    UIImage headerLogo() const { return headerLogo_; }
    void setFooterLogo(const UIImage &logo);
    UIImage footerLogo() const { return footerLogo_; }
    void setRefreshDateParams(const QVariantMap &params) { refreshDateParams_ = params; }
    QVariantMap refreshDateParams() const { return refreshDateParams_; }

    // Recomputes the scrollable height from the components (never below the canvas's height).
    void fixContentSize();
    void triggerRefresh();
    void doneLoading();
    void showTapRefreshCover();
    void pullRefreshAction();
    void refreshCoverViewDidTapTrigger() override;
    bool isReloading() const { return reloading_; }

    void scrollViewDidScroll(UIScrollView *scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView *) override {}
    // The control sends nothing while it loads, so a pull let go while a refresh runs is seen
    // here: it ends that refresh as doneLoading does, and the pull after it refreshes again.
    void scrollViewDidEndDragging(UIScrollView *scrollView, bool willDecelerate) override;

    // The canvas that scrolls `view` into sight: the one whose scroll view is the nearest scroll
    // view above it (null when another scroll view, or none, is nearer).
    static CMSScrollView *canvasScrolling(const UIView *view);
    // `view` (inside the scroll view) lies within kBuildAheadScreens of what the canvas shows.
    bool isNearShown(const UIView *view) const;
    // The same for a frame in the scroll view's coordinates.
    bool isNearShown(const QRectF &frame) const;
    // The lowest bottom of components the page has placed on the canvas without making them
    // yet (see CMSBaseView); the content height counts it. 0 for none.
    void setWaitingBottom(double bottom) { waitingBottom_ = bottom; }
    // Builds `block` once it comes near what the canvas shows (scrolled to, shown by a growth of
    // the canvas, or moved by the chain).
    void buildWhenNear(CMSSubView *block);
    // Builds the waiting blocks that are near what the canvas shows now.
    void buildNearBlocks();

    // "head", the date in "format" (default "yyyy-MM-dd HH:mm") and "tail"; or "placeholder".
    static QString lastRefreshDateAttributed(const QVariantMap &params, bool isPlaceholder);

    UIScrollView *scrollView() const { return scrollView_; }
    RefreshView *pullRefreshControl() const { return pullRefreshControl_; }
    // The tap-to-retry cover; null until first shown.
    CMSTRefreshCoverView *refreshCoverView() const { return refreshCoverView_; }
    CMSTLogoView *headerLogoView() const { return headerLogoView_; }
    CMSTLogoView *footerLogoView() const { return footerLogoView_; }

signals:
    // What the canvas shows moved or changed size: a scroll, or a new size of the inner scroll
    // view (its frame set, or autoresized with a window or parent).
    void shownAreaChanged();

private:
    // Shows `view` in the inner scroll view when `show`, else takes it out (kept for later).
    void showInScroll(UIView *view, bool show);

    UIScrollView *scrollView_ = nullptr;
    RefreshView *pullRefreshControl_ = nullptr;
    CMSTRefreshCoverView *refreshCoverView_ = nullptr;
    CMSTLogoView *headerLogoView_ = nullptr;
    CMSTLogoView *footerLogoView_ = nullptr;
    UIImage headerLogo_, footerLogo_;
    QVariantMap refreshDateParams_;
    bool refreshEnabled_ = false;
    bool reloading_ = false;
    // Nested blocks left unbuilt until the canvas shows something near them.
    QList<QPointer<CMSSubView>> waitingBlocks_;
    bool watchingShownArea_ = false;
    double waitingBottom_ = 0;
};
