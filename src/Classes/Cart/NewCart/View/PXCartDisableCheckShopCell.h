#pragma once

#include "Classes/Cart/NewCart/View/PXCartCollectShopCell.h"

// The shop row of the unavailable section: no check box, under a light grey veil with black
// edge lines; the coupon button shows as on any shop row, and a tap on the shop's name still
// opens the shop. Main thread only.
class PXCartDisableCheckShopCell : public PXCartCollectShopCell
{
    Q_OBJECT
public:
    using PXCartCollectShopCell::PXCartCollectShopCell;
};
