// The category tree, category product lists and search answers read into their models.
#include "Classes/Category/PXCategoryService.h"
#include "Classes/Search/PXSearchService.h"
#include "PXFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzAnswer<PXCategoryService>(data, size, {0, 1, 2, 3, 4});
    pxFuzzAnswer<PXSearchService>(data, size, {0, 1, 2, 3, 5});
    return 0;
}
