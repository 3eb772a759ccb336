// The region update check: its answer read into the model and its "address_result" rows applied
// to the region database (one transaction; a malformed list changes nothing).
#include "Classes/MyPelora/Address/PXAddressManager.h"
#include "PXEngine/OldService/PXAddressService/PXAddressService.h"
#include "PXFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzStart();
    const PXJson answer = PXJson::parse(pxFuzzBytes(data, size));
    if (!answer.isObject())
        return 0;
    static const auto service = std::make_shared<PXAddressService>(nullptr, PXServiceAction());
    PXModelPtr model = service->assembledModel(answer, PXAddressService::RegionUpdateKind);
    if (!model)
        return 0;
    model->setDictOriginalData(answer);
    PXAddressManager *manager = PXAddressManager::sharedManger();
    manager->checkUpdateResult(model);
    manager->getAllProvinceAddressItem();
    return 0;
}
