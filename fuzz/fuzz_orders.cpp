// The order answers (lists, detail, cancel reasons, payments, receipts) read into models.
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "PXFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzAnswer<PXOrderService>(data, size, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    return 0;
}
