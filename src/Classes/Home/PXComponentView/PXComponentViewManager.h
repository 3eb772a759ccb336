#pragma once

#include "platform/foundation/PXJson.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class PXComponentView;
class UIView;

// Makes the native floor of a CMS component and stacks a page's floors on a content view.
//
// Floors are found through a fixed table keyed by component id (class "PXComponent<N>View" for
// id N): exactly the ids in floorComponentIds() make floors; every other id, 156 (the channel
// tabs) among them, yields none.
class PXComponentViewManager
{
public:
    using Maker = std::function<std::unique_ptr<PXComponentView>(const PXJson &componentDict)>;

    // The single instance, created on first use.
    static PXComponentViewManager *defaultManager();

    // The floor of one component dictionary, or null when its id has no floor class (or no
    // "component_id"). The caller adopts the floor (adds it to a view).
    std::unique_ptr<PXComponentView> componentViewWith(const PXJson &componentDict) const;

    // Removes from the pool every pooled view without a superview. Nothing fills the pool, so
    // this releases nothing; the application sends it on low memory.
    void drain();
    const QList<QPointer<UIView>> &componentViewArray() const { return componentViewArray_; }

    // Whether any component of a page's "ret" array makes a floor: false for a page without
    // components, or whose components name no id, or only ids without a floor class.
    bool makesAnyFloor(const PXJson &ret) const;

    // The ids that make floors, ascending.
    static QList<qint64> floorComponentIds();
    // Whether a floor class of that id is linked in (its maker is in the table).
    bool hasFloorClass(qint64 componentId) const;

    // Replaces the maker of one floor id (tests use this to stack floors of known sizes).
    // Refused (false) for ids that do not make floors; an empty maker restores the built-in one.
    bool setMaker(qint64 componentId, Maker maker);

    // --- Floor stacking, shared by the home page and the native CMS page screen ---

    // Gap in points that follows a component, by its id and its "content"."conf"."model_name".
    static qreal gapAfterComponent(const PXJson &componentDict);
    // The content view's background after a component: the hex colour after "|" in its
    // "page_name", otherwise white.
    static QColor backgroundColorForComponent(const PXJson &componentDict);

    // Stacks the floors of a page's "ret" array on contentView from y = 0: sets the background
    // colour per component (the last one decides), adds each floor at the running y with its
    // own size, numbers the floors 0, 1, 2 ..., adds the gap after every component, and sets
    // the content size of a scroll view to (its width, the final y). The caller removes the old
    // floors first. Returns the floors added, in order.
    //
    // On a scroll view, floors are placed with their content still to build: those in the
    // visible part are built at once, those a scroll brings near are built then, and the rest
    // one per turn of the event loop. On any other view every floor is built at once.
    QList<PXComponentView *> stackFloors(UIView *contentView, const PXJson &ret) const;

private:
    PXComponentViewManager();
    Maker makerFor(qint64 componentId) const;
    // The floor of a component whose id was read already; null for an id without a floor class.
    std::unique_ptr<PXComponentView> floorWith(qint64 componentId, const PXJson &componentDict) const;
    static qreal gapAfter(qint64 componentId, const PXJson &componentDict);

    QList<QPointer<UIView>> componentViewArray_;
    QHash<qint64, Maker> overrides_;
};
