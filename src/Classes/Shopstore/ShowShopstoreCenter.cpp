#include "Classes/Shopstore/ShowShopstoreCenter.h"

#include "Classes/Shopstore/PXShopService.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Model/PXModel.h"

ShowShopstoreCenter *ShowShopstoreCenter::shareShopstoreCenter()
{
    static ShowShopstoreCenter *center = new ShowShopstoreCenter();   // lives as long as the process
    return center;
}

ShowShopstoreCenter::~ShowShopstoreCenter()
{
    if (service_)
        service_->releaseService();
    showBlock_ = nullptr;
}

void ShowShopstoreCenter::shoptype(const QString &type, const QString &shopId)
{
    if (service_)
        service_->cancelService();
    else
        service_ = std::make_shared<PXShopService>(this, &ShowShopstoreCenter::LoadDatetype);
    service_->getShopShowtype(shopId, type);
}

void ShowShopstoreCenter::LoadDatetype(const std::shared_ptr<PXModel> &model)
{
    const auto block = showBlock_;
    if (!model || model->hasError()) {
        PXPadToast::showToast(PXToastTypeWarning, model ? model->errorMsg() : QString(), kShowTypeToastSeconds);
        if (block)
            block(QString(QLatin1String("")));
        return;
    }
    if (block)
        block(QString::number(model->dictOriginalData()["show_type"].integerValue()));
}
