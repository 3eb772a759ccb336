#include "Classes/MyPelora/MySelfPelo/PXDiscountInfo.h"
