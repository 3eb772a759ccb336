// The coupon and account-money answers read into models.
#include "Classes/Cart/NewCart/Common/PXCouponAndMoneyService.h"
#include "PXFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzAnswer<PXCouponAndMoneyService>(data, size, {0, 1, 2, 3, 4, 5, 6});
    return 0;
}
