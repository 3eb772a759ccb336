/*
 * Declares the points account records: sign-on state, account totals with expiry and transaction
 * lines, a page of transactions, and the reward tasks with one task's detail. Every record is a
 * PXModel. Its scalar values are text fields declared by PX_TEXT_FIELD and listed again in the
 * matching fieldRegistry() in the .cpp file. Nested records sit in std::optional lists of shared
 * pointers. An empty optional and an optional holding an empty list are different states, so
 * readers check that the optional has a value before taking its size.
 */
#pragma once

// The Ruzuzur (reward points) account records: sign-on state, totals, expiry and transaction
// lines, tasks.

#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>
#include <optional>

// The sign-on state ("get_signon_status", "do_signon").
class PXYBSignonStatus : public PXModel
{
    // Each line names a text field and its setter, and the getter carries the field's name. A
    // field reaches the registry only through a PX_REG_TEXT line in the .cpp file.
    PX_TEXT_FIELD(next_yb_count, setNext_yb_count)
    PX_TEXT_FIELD(last_yb_count, setLast_yb_count)
    PX_TEXT_FIELD(is_signon_today, setIs_signon_today)
    PX_TEXT_FIELD(yb_total, setYb_total)
    PX_TEXT_FIELD(nickname, setNickname)

public:
    // Returns a registry with the base entries plus this record's five text fields.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBSignonStatus"); }
};

// Points that expire: one line of an account's "expire_data".
class PXYBExpireInfo : public PXModel
{
    PX_TEXT_FIELD(expire_date, setExpire_date)
    PX_TEXT_FIELD(ruzuzur_use, setRuzuzur_use)
    PX_TEXT_FIELD(obtain_year, setObtain_year)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBExpireInfo"); }
};

// One points transaction.
class PXYBTradeInfo : public PXModel
{
    PX_TEXT_FIELD(app_id, setApp_id)
    PX_TEXT_FIELD(app_version, setApp_version)
    PX_TEXT_FIELD(coupon_number, setCoupon_number)
    PX_TEXT_FIELD(creation_date, setCreation_date)
    PX_TEXT_FIELD(cust_id, setCust_id)
    PX_TEXT_FIELD(status, setStatus)
    PX_TEXT_FIELD(task_id, setTask_id)
    PX_TEXT_FIELD(trade_desc, setTrade_desc)
    PX_TEXT_FIELD(trade_type, setTrade_type)
    PX_TEXT_FIELD(trade_type_desc, setTrade_type_desc)
    PX_TEXT_FIELD(yb_count, setYb_count)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBTradeInfo"); }
};

// The shopper's points account ("get_cust_yb").
class PXYBAccountInfo : public PXModel
{
    // nickname and yb_total also appear in PXYBSignonStatus, but the two records are separate
    // types with separate registries.
    PX_TEXT_FIELD(nickname, setNickname)
    PX_TEXT_FIELD(yb_total, setYb_total)
    PX_TEXT_FIELD(yb_desc, setYb_desc)
    PX_TEXT_FIELD(page_count, setPage_count)
    PX_TEXT_FIELD(ongoing_yb, setOngoing_yb)
    PX_TEXT_FIELD(yb_not_arrive_msg, setYb_not_arrive_msg)
    PX_TEXT_FIELD(ongoing_yb_count, setOngoing_yb_count)
    PX_TEXT_FIELD(message_type_id, setMessage_type_id)
    PX_TEXT_FIELD(yb_not_arrive_count, setYb_not_arrive_count)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBAccountInfo"); }
    // Absent when the answer had no expiry lines.
    std::optional<QList<std::shared_ptr<PXYBExpireInfo>>> expire_data;
    // Absent when "trade_info" had no transactions.
    std::optional<QList<std::shared_ptr<PXYBTradeInfo>>> trade_info;
};

// A page of points transactions ("get_cust_trade").
class PXYBTransactionList : public PXModel
{
    // Paging values stay text, so a caller comparing current_page with page_count must convert
    // both first; as strings, "10" sorts before "9".
    PX_TEXT_FIELD(item_total, setItem_total)
    PX_TEXT_FIELD(page_count, setPage_count)
    PX_TEXT_FIELD(page_size, setPage_size)
    PX_TEXT_FIELD(current_page, setCurrent_page)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBTransactionList"); }
    // Absent when the page had none.
    std::optional<QList<std::shared_ptr<PXYBTradeInfo>>> trade_list;
};

// One reward task.
class PXYBTaskItem : public PXModel
{
    PX_TEXT_FIELD(task_id, setTask_id)
    PX_TEXT_FIELD(sort, setSort)
    PX_TEXT_FIELD(yb_count, setYb_count)
    PX_TEXT_FIELD(trade_desc, setTrade_desc)
    PX_TEXT_FIELD(task_icon, setTask_icon)
    PX_TEXT_FIELD(is_signon_today, setIs_signon_today)
    PX_TEXT_FIELD(task_name, setTask_name)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBTaskItem"); }
};

// The reward tasks ("list_task").
class PXYBTaskList : public PXModel
{

public:
    // This registry has no entries of its own, because the task items sit in task_list, which no
    // registry covers.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBTaskList"); }
    // Absent when none.
    std::optional<QList<std::shared_ptr<PXYBTaskItem>>> task_list;
};

// One task's detail ("get_task_detail").
class PXYBTaskDetail : public PXModel
{
    // This record shares task_id, task_name, trade_desc and yb_count with PXYBTaskItem, but it is
    // a separate type with its own registry. A field needed in both must be declared and
    // registered in both.
    PX_TEXT_FIELD(goto_page, setGoto_page)
    PX_TEXT_FIELD(task_content, setTask_content)
    PX_TEXT_FIELD(task_id, setTask_id)
    PX_TEXT_FIELD(task_img, setTask_img)
    PX_TEXT_FIELD(trade_desc, setTrade_desc)
    PX_TEXT_FIELD(yb_count, setYb_count)
    PX_TEXT_FIELD(task_name, setTask_name)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBTaskDetail"); }
};
