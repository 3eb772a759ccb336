// The account answers (sign-in, sign-up, customer and personal-centre figures, captcha) read
// into models.
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "PXFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzAnswer<PXUserService>(data, size, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16});
    return 0;
}
