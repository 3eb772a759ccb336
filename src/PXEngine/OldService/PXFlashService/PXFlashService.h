#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// Asks the daily flash-price list ("get_daily_flash_price"), served on port 8282 of the API
// host when the API prefix names port 82. The page size and number travel after the signature
// part, so the signature covers the envelope only. The answer is a plain PXModel read through
// dictOriginalData(). Nothing in the application calls it. Requests on the main thread;
// answers delivered there.
class PXFlashService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    static inline const QString kFlashAction = QStringLiteral("get_daily_flash_price");
    static inline const QString kFlashPort = QStringLiteral("8282");
    // The image size the flash list asks on a tablet.
    static inline const QString kFlashPadImageSize = QStringLiteral("e");

    // "&ps=" with the page size and "&pn=" with the page number, each only when not empty.
    void getFlashPriceList(const QString &pageSize, const QString &pageno);
    QString urlForFlashPriceList(const QString &pageSize, const QString &pageno);
};
