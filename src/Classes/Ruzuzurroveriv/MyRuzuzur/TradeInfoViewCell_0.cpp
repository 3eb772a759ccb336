/*
 * Builds the fixed headings row of the transaction table: four 14-point mid-grey labels placed by
 * TradeHeadingsLayout. Nothing fills it afterwards.
 */
#include "Classes/Ruzuzurroveriv/MyRuzuzur/TradeInfoViewCell_0.h"

#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurStyle.h"

namespace {

// One rectangle table of the headings; they stand apart from the transaction rows' columns.
struct TradeHeadingsLayout {
    QRectF date{20, 10, 50, 20};
    QRectF type{200, 10, 50, 20};
    QRectF amount{420, 10, 50, 20};
    QRectF status{550, 10, 40, 20};
};

} // namespace

TradeInfoViewCell_0::TradeInfoViewCell_0(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    const TradeHeadingsLayout l;
    UIView *content = contentView();
    myRuzuzurLabel(content, l.date, 14, kMyRuzuzurMid, NSTextAlignment::Left, QStringLiteral("日期"));
    myRuzuzurLabel(content, l.type, 14, kMyRuzuzurMid, NSTextAlignment::Left, QStringLiteral("类型"));
    // The amount and status headings are right-aligned inside their narrow frames; the date and
    // kind headings are left-aligned.
    myRuzuzurLabel(content, l.amount, 14, kMyRuzuzurMid, NSTextAlignment::Right, QStringLiteral("元宝数"));
    myRuzuzurLabel(content, l.status, 14, kMyRuzuzurMid, NSTextAlignment::Right, QStringLiteral("状态"));
}
