#include "Classes/Login/PXCMSmessage.h"

#include "PXEngine/Utilities/Utilities.h"

const PXModelFieldRegistry &PXCmessageInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXCmessageInfo, link_url);
        PX_REG_TEXT(r, PXCmessageInfo, unread_count);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXCMSmessage::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // A list field: named in the table, filled by fromDictionary.
        r.add("unread", PXModelField{});
        return r;
    }();
    return registry;
}

std::shared_ptr<PXCMSmessage> PXCMSmessage::fromDictionary(const PXJson &dic)
{
    auto message = std::make_shared<PXCMSmessage>();
    QList<std::shared_ptr<PXCmessageInfo>> items;
    for (const PXJson &item : dic["unread"].elements()) {
        if (!item.isObject())
            continue;
        auto info = std::make_shared<PXCmessageInfo>();
        Utilities::setValueForModel(info.get(), item);
        items.append(info);
    }
    message->setUnread(items);
    return message;
}
