#include "Classes/Home/PXComponentView/PXComponentView.h"

PXComponentView::PXComponentView(const PXJson &componentDict)
    : UIView(QRectF())
    , componentDict_(componentDict)
    , componentId_(componentIdOf(componentDict))
{
    // A floor's content stays where it is built, mostly inside the floor: the window's repaints
    // (a banner turning in another floor) then pass over the floors they do not reach instead
    // of looking at each of their views.
    setSubviewsKeptInside(true);
}

namespace {
thread_local bool tDeferContent = false;
} // namespace

PXComponentView::~PXComponentView() = default;

PXComponentView::DeferContent::DeferContent() : previous_(tDeferContent) { tDeferContent = true; }

PXComponentView::DeferContent::~DeferContent() { tDeferContent = previous_; }

void PXComponentView::finishConstruction()
{
    if (!tDeferContent)
        loadContentIfNeeded();
}

void PXComponentView::loadContentIfNeeded()
{
    if (!contentLoaded_) {
        contentLoaded_ = true;
        buildContent();
    } else if (hasWaitingParts()) {
        loadWaitingParts(std::nullopt);
    }
}

void PXComponentView::loadContentNear(const QRectF &area)
{
    if (contentLoaded_) {
        if (hasWaitingParts())
            loadWaitingParts(area);
        return;
    }
    contentLoaded_ = true;
    nearArea_ = area;
    buildContent();
    nearArea_.reset();
}

void PXComponentView::setComponentDict(const PXJson &componentDict)
{
    componentDict_ = componentDict;
    if (contentLoaded_)
        configView();
}

qint64 PXComponentView::componentIdOf(const PXJson &componentDict)
{
    // "component_id" arrives as a text ("98") or a number; both read as an integer.
    return componentDict["component_id"].integerValue();
}

QString PXComponentView::textOf(const PXJson &value)
{
    return value.isString() ? value.toString() : value.isNumber() ? value.stringValue() : QString();
}

PXJson PXComponentView::itemsOf(const PXJson &componentDict)
{
    return componentDict["content"]["value"];
}
