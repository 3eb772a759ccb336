#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// The three "firenze" requests around a product: the app tips, a purchase and submitting a
// product address. Their answers are read by the base reader (an empty PXModel carrying the
// answer in dictOriginalData). Nothing in the app sends them yet. Main thread.
class PXFirenzeService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    void getFirenzeAppTips();
    void firenze_purchase(const QString &productId);
    void firenze_submit_product_url(const QString &url);
};
