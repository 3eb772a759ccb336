#pragma once

#include "platform/uikit/UIView.h"

#include <memory>

class PXCartGroup;

// The header of one section of the cart table (one cart group): the shop header, the header of
// a promotion collect group or the header of the unavailable lines, by the group's type. Made
// anew for every section the table shows (never reused); it keeps its group alive and follows
// its check state. Main thread only.
class PXCartHeader : public UIView
{
    Q_OBJECT
public:
    static constexpr double kHeaderHeight = 45;
    static constexpr double kDisableCheckHeaderHeight = 50;

    // A new header for the group (type 1 shop, 2 unavailable, any other a collect group),
    // W - 40 wide; the caller owns it.
    static PXCartHeader *headerWithGroup(const std::shared_ptr<PXCartGroup> &group);
    // The height headerWithGroup gives the group's header.
    static double headerHeight(const PXCartGroup *group);

    PXCartHeader(const QRectF &frame, const std::shared_ptr<PXCartGroup> &group);
    ~PXCartHeader() override;

    PXCartGroup *group() const { return group_.get(); }

protected:
    // The grey 230 lines on the top, left, right and bottom edges; subclasses call it last.
    void addEdgeLines();

    std::shared_ptr<PXCartGroup> group_;
};
