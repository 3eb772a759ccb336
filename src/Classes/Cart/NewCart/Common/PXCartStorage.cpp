#include "Classes/Cart/NewCart/Common/PXCartStorage.h"

#include "Classes/Main/PXUIUtils.h"
#include "PXEngine/OldService/PXMLService/PXMLService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXJson.h"

void PXCartStorage::cartNeedReload()
{
    dispatch_main_async([] {
        NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(kCartNeedReloadNotification));
    });
}

void PXCartStorage::refreshCartCount()
{
    dispatch_main_async([] {
        PXMLService::addRequestWithAction(QStringLiteral("cart_product_total"), QVariantMap(), [](const PXJson &dic) {
            if (!dic.isObject() || dic[std::string_view("errorCode")].integerValue() != 0)
                return;
            const PXJson total = dic[std::string_view("product_total")];
            if (total.isNull())
                PXUIUtils::setCartBadge(QStringLiteral("0"));
            else if (total.isNumber())
                PXUIUtils::setCartBadge(total.description());
        });
    });
}
