#pragma once

#include "platform/uikit/UITableViewCell.h"

// The column headings row (40 high) of the my-rewards page's transaction table: "日期",
// "类型", "元宝数", "状态". Made by MyRuzuzurListView; main thread.
class TradeInfoViewCell_0 : public UITableViewCell
{
    Q_OBJECT
public:
    TradeInfoViewCell_0(UITableViewCellStyle style, const QString &reuseIdentifier);
};
