#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// The cart's request service. What the shell uses of it: the cart list, whose answer reaches
// the delegate's callback (the shell only looks at hasError).
class PXCartService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { ListCartKind = 1 };

    // "list_cart" with "&img_size=l" (a tablet) after the signed envelope.
    void listCart();
};
