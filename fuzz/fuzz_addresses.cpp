// The address book's answers and the region-update check read into models.
#include "PXEngine/OldService/PXAddressService/PXAddressService.h"
#include "PXFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzAnswer<PXAddressService>(data, size, {0, 1});
    return 0;
}
