/*
 * Builds the field registries of the points account records. Each fieldRegistry() fills a
 * function-local static once, on its first call, starting from PXModel's registry and adding the
 * record's text fields by name. C++ runs that initialisation once even when several parsing-pool
 * threads ask at the same time, and every later call returns the same object. The optional list
 * members declared in the header are not registered, so only text fields appear here.
 */
#include "PXEngine/OldService/PXRuzuzurService/PXYBAccountModels.h"

const PXModelFieldRegistry &PXYBSignonStatus::fieldRegistry() const
{
    // The lambda runs only on first use, and the returned reference stays valid for the rest of
    // the program, so callers may keep it.
    static const PXModelFieldRegistry registry = [] {
        // Starting from the base registry keeps PXModel's own entries in every record's registry.
        // Each PX_REG_TEXT line names a PX_TEXT_FIELD of the class, and a field declared in the
        // header but not added here is left out of the registry.
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXYBSignonStatus, next_yb_count);
        PX_REG_TEXT(r, PXYBSignonStatus, last_yb_count);
        PX_REG_TEXT(r, PXYBSignonStatus, is_signon_today);
        PX_REG_TEXT(r, PXYBSignonStatus, yb_total);
        PX_REG_TEXT(r, PXYBSignonStatus, nickname);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXYBExpireInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXYBExpireInfo, expire_date);
        PX_REG_TEXT(r, PXYBExpireInfo, ruzuzur_use);
        PX_REG_TEXT(r, PXYBExpireInfo, obtain_year);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXYBTradeInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXYBTradeInfo, app_id);
        PX_REG_TEXT(r, PXYBTradeInfo, app_version);
        PX_REG_TEXT(r, PXYBTradeInfo, coupon_number);
        PX_REG_TEXT(r, PXYBTradeInfo, creation_date);
        PX_REG_TEXT(r, PXYBTradeInfo, cust_id);
        PX_REG_TEXT(r, PXYBTradeInfo, status);
        PX_REG_TEXT(r, PXYBTradeInfo, task_id);
        PX_REG_TEXT(r, PXYBTradeInfo, trade_desc);
        PX_REG_TEXT(r, PXYBTradeInfo, trade_type);
        PX_REG_TEXT(r, PXYBTradeInfo, trade_type_desc);
        PX_REG_TEXT(r, PXYBTradeInfo, yb_count);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXYBAccountInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        // These are nine text fields. The expire_data and trade_info lists are not part of this
        // registry.
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXYBAccountInfo, nickname);
        PX_REG_TEXT(r, PXYBAccountInfo, yb_total);
        PX_REG_TEXT(r, PXYBAccountInfo, yb_desc);
        PX_REG_TEXT(r, PXYBAccountInfo, page_count);
        PX_REG_TEXT(r, PXYBAccountInfo, ongoing_yb);
        PX_REG_TEXT(r, PXYBAccountInfo, yb_not_arrive_msg);
        PX_REG_TEXT(r, PXYBAccountInfo, ongoing_yb_count);
        PX_REG_TEXT(r, PXYBAccountInfo, message_type_id);
        PX_REG_TEXT(r, PXYBAccountInfo, yb_not_arrive_count);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXYBTransactionList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        // Paging values are registered as text like the rest, so page_count and its kin stay
        // strings until a caller converts them.
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXYBTransactionList, item_total);
        PX_REG_TEXT(r, PXYBTransactionList, page_count);
        PX_REG_TEXT(r, PXYBTransactionList, page_size);
        PX_REG_TEXT(r, PXYBTransactionList, current_page);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXYBTaskItem::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXYBTaskItem, task_id);
        PX_REG_TEXT(r, PXYBTaskItem, sort);
        PX_REG_TEXT(r, PXYBTaskItem, yb_count);
        PX_REG_TEXT(r, PXYBTaskItem, trade_desc);
        PX_REG_TEXT(r, PXYBTaskItem, task_icon);
        PX_REG_TEXT(r, PXYBTaskItem, is_signon_today);
        PX_REG_TEXT(r, PXYBTaskItem, task_name);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXYBTaskList::fieldRegistry() const
{
    // PXYBTaskList has no text fields, so its registry holds only the base entries; its tasks live
    // in task_list.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXYBTaskDetail::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXYBTaskDetail, goto_page);
        PX_REG_TEXT(r, PXYBTaskDetail, task_content);
        PX_REG_TEXT(r, PXYBTaskDetail, task_id);
        PX_REG_TEXT(r, PXYBTaskDetail, task_img);
        PX_REG_TEXT(r, PXYBTaskDetail, trade_desc);
        PX_REG_TEXT(r, PXYBTaskDetail, yb_count);
        PX_REG_TEXT(r, PXYBTaskDetail, task_name);
        return r;
    }();
    return registry;
}
