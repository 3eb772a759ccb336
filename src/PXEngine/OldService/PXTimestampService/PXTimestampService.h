#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestamp.h"

#include <functional>

// The request service of the two time actions. Kind 1 parses a time stamp (and keeps the
// permanent id the server hands out), kind 0 the update message with its region rows.
class PXTimestampService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { UpdateMsgKind = 0, TimestampKind = 1 };

    // The launch request: unsigned "get_timestamp" with the advertising and vendor
    // identifiers when the system version is 6 or more.
    void getTimestampForLauch();
    // The push server's "get_timestamp" on "PUSH_PREFIX".
    void getPushTimestamp();
    // Unsigned "get_time" with the update-message parse.
    void getUpdateMsg();
    // Signed "get_time" with the given parameter text; nothing is sent for a null text.
    void getTimestamp(const QString &params);
    // Signed "get_time" with "&address_check=<date>" ("20111201" when the date is null).
    void checkUpdate(const QString &date);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return &pxModelClass<PXTimestamp>; }

    std::shared_ptr<PXTimestamp> assembledTimestampModel(const PXJson &dic);
    std::shared_ptr<PXTimestamp> assembledUpdateMsgModel(const PXJson &dic);
    static std::shared_ptr<PXAddressInfo> assemblePXAddressInfo(const PXJson &row);

    // The platform's answers for the launch request: system version (the device's own unless
    // set; a negative value goes back to it) and the two identifiers. Replaceable for tests.
    static void setSystemVersion(double version);
    static double systemVersion();
    static void setIdentifierProviders(std::function<QString()> advertising, std::function<QString()> vendor);
};
