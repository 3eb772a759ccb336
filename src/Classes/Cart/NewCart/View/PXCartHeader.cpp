/*
 * Chooses, sizes and styles the header for one cart group. headerWithGroup picks the subclass from
 * the group's type, and a null group falls through to the collect-group header. It takes the
 * height from headerHeight, so the table and the header agree. The base constructor sets the
 * shared translucent background, and addEdgeLines draws the shared edge lines.
 */
#include "Classes/Cart/NewCart/View/PXCartHeader.h"

#include "Classes/Cart/NewCart/Common/PXCartGroup.h"
#include "Classes/Cart/NewCart/View/PXCartCellCollectHeader.h"
#include "Classes/Cart/NewCart/View/PXCartDisableCheckHeader.h"
#include "Classes/Cart/NewCart/View/PXCartShopHeader.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "Classes/Main/PXUIUtils.h"
#include "platform/uikit/CALayer.h"

PXCartHeader *PXCartHeader::headerWithGroup(const std::shared_ptr<PXCartGroup> &group)
{
    // Width is the usable canvas width less 40; height is 50 for an unavailable-lines group and 45
    // for any other group or null.
    const QRectF frame(0, 0, PXUIUtils::canvasUseableWidth() - 40, headerHeight(group.get()));
    if (group && group->type() == PXCartGroup::ShopType)
        return new PXCartShopHeader(frame, group);
    if (group && group->type() == PXCartGroup::DisableCheckType)
        return new PXCartDisableCheckHeader(frame, group);
    return new PXCartCellCollectHeader(frame, group);
}

double PXCartHeader::headerHeight(const PXCartGroup *group)
{
    return group && group->type() == PXCartGroup::DisableCheckType ? kDisableCheckHeaderHeight : kHeaderHeight;
}

PXCartHeader::PXCartHeader(const QRectF &frame, const std::shared_ptr<PXCartGroup> &group)
    : UIView(frame), group_(group)
{
    // White at 80% opacity, an alpha of int(0.8 * 255) = 204.
    setBackgroundColor(QColor(255, 255, 255, int(0.8 * 255)));
}

PXCartHeader::~PXCartHeader() = default;

void PXCartHeader::addEdgeLines()
{
    const double w = frame().width();
    // The top line is drawn into the view's layer, and the left and right lines come from the
    // bound-line helper in the cart line grey, one point wide.
    separatorLineWithFrame(QRectF(0, 0, w, 1), layer());
    addBoundLineWith(this, PXBoundLineLeft | PXBoundLineRight, cartLineGrey(), 1);
}
