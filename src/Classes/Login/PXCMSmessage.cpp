/*
 * Builds the models of the CMS unread-count answer. Each class names its text fields in a registry
 * that starts from PXModel's static registry. fromDictionary picks whichever list the answer
 * carries and turns each dictionary in it into a PXCmessageInfo filled by
 * Utilities::setValueForModel.
 */
#include "Classes/Login/PXCMSmessage.h"

#include "PXEngine/Utilities/Utilities.h"

const PXModelFieldRegistry &PXCmessageInfo::fieldRegistry() const
{
    // Built on the first call and then shared by every instance, because it is a function-local
    // static.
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
    // The account service's answer lists the counts under "msg_data" (with "msg_data_count");
    // the unread-count hub's under "unread".
    const PXJson list = dic["msg_data"].isAbsent() ? dic["unread"] : dic["msg_data"];
    // The count is set only when the key is present, so an answer from the unread-count hub leaves
    // msg_data_count empty.
    if (!dic["msg_data_count"].isAbsent())
        message->setMsg_data_count(dic["msg_data_count"].stringValue());
    for (const PXJson &item : list.elements()) {
        // For a list of a dictionary, the number 5 and another dictionary, two items come out, in
        // their order.
        if (!item.isObject())
            continue;
        auto info = std::make_shared<PXCmessageInfo>();
        Utilities::setValueForModel(info.get(), item);
        items.append(info);
    }
    message->setUnread(items);
    return message;
}
