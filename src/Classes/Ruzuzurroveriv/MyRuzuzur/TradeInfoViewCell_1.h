#pragma once

#include "platform/uikit/UITableViewCell.h"

// The only row of an empty transaction table: "您还没有任何元宝交易记录", placed in the empty
// table area under the row. Made by MyRuzuzurListView; main thread.
class TradeInfoViewCell_1 : public UITableViewCell
{
    Q_OBJECT
public:
    static inline const QString kEmptyText = QStringLiteral("您还没有任何元宝交易记录");

    TradeInfoViewCell_1(UITableViewCellStyle style, const QString &reuseIdentifier);
};
