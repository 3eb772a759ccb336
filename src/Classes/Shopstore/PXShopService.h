#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// The shop's request service. What the shell needs of it: a shop's show type.
class PXShopService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { ShowTypeKind = 1 };

    // "get_mixshop_show_type" with "&shop_id=%@&type=%@" (the API port 82 becomes 9091);
    // the answer is a plain PXModel whose dictOriginalData holds "show_type". Nothing is sent,
    // and no callback comes, for an empty shop id.
    void getShopShowtype(const QString &shopId, const QString &type);
};
