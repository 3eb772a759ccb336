#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

// Base of every native floor of a CMS page: keeps the component dictionary the floor was built
// from, its integer component id and the floor's position among the floors of its page.
//
// A floor subclass constructs the base with the dictionary, then sets its fixed frame
// (origin (0, 0), width 950) and builds its subviews from componentDict(). Its override of
// setComponentDict calls the base first and then configView().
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

    // Reads "component_id" of a component dictionary as an integer, the way every caller must.
    static qint64 componentIdOf(const PXJson &componentDict);

private:
    PXJson componentDict_;
    qint64 componentId_ = 0;
    qint64 floorIndex_ = 0;
};
