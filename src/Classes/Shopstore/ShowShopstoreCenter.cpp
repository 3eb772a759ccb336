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
}

void ShowShopstoreCenter::shoptype(const QString &type, const QString &shopId)
{
    Q_UNUSED(type);
    if (service_)
        service_->cancelService();
    else
        service_ = std::make_shared<PXShopService>(this, [this](const PXModelPtr &model) {
            const auto block = showBlock_;
            if (!model || model->hasError()) {
                PXPadToast::showToastForView(nullptr, PXToastTypeText,
                                             model ? model->errorMsg() : QString(), false, 1.5);
                if (block)
                    block(QString());
                return;
            }
            if (block)
                block(model->dictOriginalData()[std::string_view("show_type")].description());
        });
    service_->getShopShowtype(shopId, QStringLiteral("2"));
}
