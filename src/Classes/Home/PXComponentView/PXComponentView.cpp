#include "Classes/Home/PXComponentView/PXComponentView.h"

PXComponentView::PXComponentView(const PXJson &componentDict)
    : UIView(QRectF())
    , componentDict_(componentDict)
    , componentId_(componentIdOf(componentDict))
{
}

PXComponentView::~PXComponentView() = default;

void PXComponentView::setComponentDict(const PXJson &componentDict)
{
    componentDict_ = componentDict;
}

qint64 PXComponentView::componentIdOf(const PXJson &componentDict)
{
    // "component_id" arrives as a text ("98") or a number; both read as an integer.
    return componentDict["component_id"].integerValue();
}
