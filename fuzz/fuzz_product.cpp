// The product page's answers (product, description, delivery time, bundles, recommendations,
// rankings, shop ratings) read into their models.
#include "Classes/ProductPage/PXProductService.h"
#include "PXFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzAnswer<PXProductService>(data, size, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    return 0;
}
