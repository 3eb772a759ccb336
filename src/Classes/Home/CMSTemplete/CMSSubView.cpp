/*
 * Builds a nested template into this view lazily, from either its JSON text or a parsed
 * dictionary. On the first display the template goes to a template engine, which calls back once
 * per component; each component is made by the factory and added to its parent. The setters
 * replace the template or the data, and when something was already built they remove the subviews
 * so the next display builds again. A block on a canvas that shows nothing near it registers with
 * the canvas instead and is built later through buildIfNeeded. waitingForCanvas_ keeps the block
 * from registering twice.
 */
#include "Classes/Home/CMSTemplete/CMSSubView.h"

#include "Classes/Home/CMSTemplete/CMSBaseView.h"
#include "Classes/Home/CMSTemplete/CMSScrollView.h"
#include "Classes/Home/CMSTemplete/CMSTimerLabel.h"
#include "Classes/Home/CMSTemplete/ComponentCreator.h"

CMSSubView::CMSSubView(const QRectF &frame, const QString &templete, const PXJson &data)
    : UIView(frame), templeteString_(templete), templeteData_(data)
{
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(true);
}

CMSSubView::CMSSubView(const QRectF &frame, const PXJson &templeteDic, const PXJson &data)
    : UIView(frame), templeteDic_(templeteDic), templeteData_(data)
{
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(true);
}

const QString &CMSSubView::templeteString() const
{
    // Written out on demand and cached in the mutable string; with neither a string nor a
    // dictionary the result stays empty.
    if (templeteString_.isEmpty() && templeteDic_.isObject())
        templeteString_ = QString::fromUtf8(templeteDic_.toJsonText());
    return templeteString_;
}

CMSSubView::~CMSSubView()
{
    if (engine_)
        engine_->setDelegate(nullptr);
}

void CMSSubView::setTempleteString(const QString &t)
{
    templeteString_ = t;
    // The two forms exclude each other: layoutElements prefers the dictionary, so a leftover
    // dictionary would hide the new string.
    templeteDic_ = PXJson();
    clearBuilt();
}

void CMSSubView::setTempleteDic(const PXJson &templeteDic)
{
    templeteDic_ = templeteDic;
    // Clearing the string lets templeteString() write the new dictionary out, instead of returning
    // the old text.
    templeteString_.clear();
    clearBuilt();
}

void CMSSubView::setTempleteData(const PXJson &d)
{
    templeteData_ = d;
    clearBuilt();
}

void CMSSubView::clearBuilt()
{
    // Before the first build there is nothing to remove and no redisplay to ask for.
    if (!built_)
        return;
    built_ = false;
    const QList<UIView *> views = subviews();
    for (UIView *v : views) {
        v->removeFromSuperview();
        // Each subview is taken off now so the next build starts empty, and is destroyed later
        // through the event loop.
        v->deleteLater();
    }
    // The next display runs drawRect, which builds again because built_ is now false.
    setNeedsDisplay();
}

void CMSSubView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // Built once per template and data, not at every drawing.
    buildNowOrWhenNear();
}

void CMSSubView::buildNowOrWhenNear()
{
    // The canvas is asked only while the block is unbuilt, so a built block never registers with
    // it.
    if (!built_ && !waitForCanvas())
        layoutElements();
}

bool CMSSubView::waitForCanvas()
{
    // Already registered: the canvas will call buildIfNeeded, so registering again is skipped.
    if (waitingForCanvas_)
        return true;
    CMSScrollView *canvas = CMSScrollView::canvasScrolling(this);
    // With no canvas, or with the block already near what the canvas shows, it is built at once.
    if (!canvas || canvas->isNearShown(this))
        return false;
    waitingForCanvas_ = true;
    canvas->buildWhenNear(this);
    return true;
}

void CMSSubView::didMoveToSuperview()
{
    UIView::didMoveToSuperview();
    // A block waiting for a canvas looks again where it is now, at its next display.
    if (waitingForCanvas_) {
        waitingForCanvas_ = false;
        setNeedsDisplay();
    }
}

void CMSSubView::buildIfNeeded()
{
    // The canvas's call ends the wait even when a display built the block in the meantime.
    waitingForCanvas_ = false;
    if (!built_)
        layoutElements();
}

void CMSSubView::layoutElements()
{
    // With neither form of template nothing is built and built_ stays false, so a later setter can
    // still lead to a build.
    if (templeteString_.isEmpty() && !templeteDic_.isObject())
        return;
    // Marked before the engine runs, so a display that happens while components are being added
    // does not start a second build.
    built_ = true;
    if (!engine_) {
        // The engine is made once and reused by every rebuild.
        engine_ = std::make_unique<TempleteEngine>();
        engine_->setDelegate(this);
    }
    if (templeteDic_.isObject())
        engine_->setTempleteDic(templeteDic_);
    else
        engine_->setTemplete(templeteString_);
    engine_->engineStart();
}

void CMSSubView::templeteEngineOrderDrawComponent(const PXJson &compoDic)
{
    // Components are made against this block's part of the data, with the page's target and its
    // guard.
    UIView *view = ComponentCreator::cmsElementCreatedWithCompoDic(compoDic, templeteData_, target(), targetGuard());
    if (!view)
        return;
    // Each component that takes a tile index gets the index this block was given inside its grid.
    if (auto *tiled = dynamic_cast<CMSTileIndexed *>(view))
        tiled->setTileIndex(tileIndex_);
    // A block built after the page took its server time (it waited for its canvas) counts down
    // from the same time as the page's own countdowns.
    if (auto *countdown = qobject_cast<CMSTimerLabel *>(view))
        if (auto *page = qobject_cast<CMSBaseView *>(targetGuard()))
            countdown->setServerTimestamp(page->serverTimestamp());
    CMSBaseView::addComponentToParent(this, view, compoDic, templeteData_);
}
