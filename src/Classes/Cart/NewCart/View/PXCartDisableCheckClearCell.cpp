#include "Classes/Cart/NewCart/View/PXCartDisableCheckClearCell.h"

#include "Classes/Cart/NewCart/Common/PXCartGroup.h"
