#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

#include <optional>

// Base of every native floor of a CMS page: keeps the component dictionary the floor was built
// from, its integer component id and the floor's position among the floors of its page.
//
// A floor subclass constructs the base with the dictionary, sets its frame (origin (0, 0), width
// 950, its height from the dictionary alone) and ends its constructor with finishConstruction().
// Its subviews are its content, built by buildContent() from componentDict(): at once, or, for a
// page stacking many floors, only when the floor nears the part of the page on screen (see
// PXComponentViewManager::stackFloors), so a long page shows without building what nobody sees.
// setComponentDict stores the dictionary and, once the content is built, applies it through
// configView().
//
// The base constructor stores the dictionary without virtual dispatch: a subclass has no
// subviews yet at that point, so its configView would have nothing to update anyway.
class PXComponentView : public UIView
{
    Q_OBJECT
public:
    explicit PXComponentView(const PXJson &componentDict);
    ~PXComponentView() override;

    const PXJson &componentDict() const { return componentDict_; }
    virtual void setComponentDict(const PXJson &componentDict);

    // Integer value of "component_id", fixed at construction (0 when absent or not a number).
    qint64 componentId() const { return componentId_; }

    // Position among the floors of the page, counted from 0; written by the page screen after
    // stacking, read by the floors' usage-log calls.
    qint64 floorIndex() const { return floorIndex_; }
    void setFloorIndex(qint64 floorIndex) { floorIndex_ = floorIndex; }

    // (Re)applies componentDict() to the floor's subviews. The base has none.
    virtual void configView() {}

    // Whether the floor's subviews are built; builds them once if not, and any part of them
    // still waiting (see loadContentNear).
    bool isContentLoaded() const { return contentLoaded_; }
    void loadContentIfNeeded();

    // Builds the content of a floor of which only `area` (in the floor's own coordinates) is on
    // screen or near it: a floor may leave parts lying wholly outside it for later. Called again
    // as the area moves, it builds the waiting parts the area reaches.
    void loadContentNear(const QRectF &area);
    // Whether parts of the built content still wait for loadContentNear or loadContentIfNeeded.
    virtual bool hasWaitingParts() const { return false; }

    // While one of these lives, floors constructed on this thread leave their content for a
    // later loadContentIfNeeded() (the page stacking them builds it as they near the screen).
    class DeferContent
    {
    public:
        DeferContent();
        ~DeferContent();
        DeferContent(const DeferContent &) = delete;
        DeferContent &operator=(const DeferContent &) = delete;

    private:
        bool previous_;
    };

    // Reads "component_id" of a component dictionary as an integer, the way every caller must.
    static qint64 componentIdOf(const PXJson &componentDict);

    // The width of every floor.
    static constexpr double kFloorWidth = 950;
    // A value of a component as text: texts as they are, numbers in decimal, anything else
    // (absent, null, lists) empty, so a missing link or picture stays empty rather than "(null)".
    static QString textOf(const PXJson &value);
    // The items of a floor: "content" -> "value" of its dictionary.
    static PXJson itemsOf(const PXJson &componentDict);

protected:
    // Builds the floor's subviews from componentDict() (and applies it). Runs at most once.
    virtual void buildContent() {}
    // While buildContent runs for loadContentNear: the area near the screen, outside which parts
    // may wait. Empty otherwise: everything is built.
    const std::optional<QRectF> &nearArea() const { return nearArea_; }
    // Builds the waiting parts that reach `area` (every one when it is empty).
    virtual void loadWaitingParts(const std::optional<QRectF> &area) { Q_UNUSED(area); }
    // The last statement of a floor's constructor: builds the content now unless deferred.
    void finishConstruction();

private:
    bool contentLoaded_ = false;
    std::optional<QRectF> nearArea_;
    PXJson componentDict_;
    qint64 componentId_ = 0;
    qint64 floorIndex_ = 0;
};
