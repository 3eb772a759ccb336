#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"

#include <QList>

class UIScrollView;
class UIView;

// Told about links tapped in a MIX stack.
class MiddleWareDelegate
{
public:
    virtual ~MiddleWareDelegate() = default;
    virtual void actionJumpByUrl(const QString &linkURL) { Q_UNUSED(linkURL); }
};

// The entry of the MIX template engine: stacks the views of the data's "mix_data" items, each
// made from the bundle catalogue entry its "type" names, top to bottom in a scroll view, and
// passes the links its views report to its delegate. Nothing in the app creates it yet. Made
// by its screen; main thread.
class MiddleWare : public CMSTempleteTarget
{
public:
    // The catalogue of the tablet: type name -> component dictionary.
    static constexpr const char *kCatalogueName = "mix_components_ipad";

    void createTemplate(UIScrollView *container, const PXJson &data);
    // The catalogue entries of the items, in order, "data_source" formats given the item index.
    QList<PXJson> getCurrentCompo_forData(const PXJson &data) const;
    static PXJson getAllMixComponents();
    UIView *drawComponents(const PXJson &compoDic, const PXJson &data, CMSTempleteTarget *target);
    void actionJumpByUrl(const QString &linkURL);
    // The tap report of the MIX views.
    void callTargetTrigger(const QVariantMap &dic) override;

    MiddleWareDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(MiddleWareDelegate *d) { delegate_.set(d); }

private:
    UIDelegateRef<MiddleWareDelegate> delegate_;
};
