#pragma once

#include "Classes/Cart/NewCart/View/PXCartShopCell.h"

// The row of a line that cannot be bought here (the unavailable section): no check box, the
// count editor and both swipe actions disabled, a light grey veil over the whole row; taps
// still open the product page. An e-book says where it can be bought instead of its
// attributes. Main thread only.
class PXCartDisableCheckCell : public PXCartShopCell
{
    Q_OBJECT
public:
    PXCartDisableCheckCell(UITableViewCellStyle style, const QString &reuseIdentifier);

    void refresh(const std::shared_ptr<PXCartProduct> &product) override;
};
