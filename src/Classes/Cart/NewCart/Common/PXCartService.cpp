#include "Classes/Cart/NewCart/Common/PXCartService.h"

void PXCartService::listCart()
{
    setType(ListCartKind);
    asynGet(assembledUrl(QStringLiteral("list_cart"), QString()) + QStringLiteral("&img_size=l"));
}
