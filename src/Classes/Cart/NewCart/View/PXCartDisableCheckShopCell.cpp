#include "Classes/Cart/NewCart/View/PXCartDisableCheckShopCell.h"
