// The cart's answers (the cart list, gifts, promotions, sync, wish-list moves) read into models.
#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "PXFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzAnswer<PXCartService>(data, size, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    return 0;
}
