#pragma once

#include "platform/uikit/UITableViewCell.h"

#include <memory>

class PXCartGroup;

// The blank 45-point row that closes the unavailable section (its clear button is in the
// section's header). It keeps its group and shows nothing. Main thread only.
class PXCartDisableCheckClearCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 45;

    using UITableViewCell::UITableViewCell;

    void refresh(const std::shared_ptr<PXCartGroup> &group) { group_ = group; }
    PXCartGroup *group() const { return group_.get(); }

private:
    std::shared_ptr<PXCartGroup> group_;
};
