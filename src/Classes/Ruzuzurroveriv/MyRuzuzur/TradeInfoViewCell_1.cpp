/*
 * Builds the empty-table row: one centred, wrapping label in pale grey, with no selection
 * highlight.
 */
#include "Classes/Ruzuzurroveriv/MyRuzuzur/TradeInfoViewCell_1.h"

#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurStyle.h"

namespace {

const QRectF kTradeEmptyTextFrame(10, 95, 465, 20);
const QColor kTradeEmptyTextColour(217, 217, 217);

} // namespace

TradeInfoViewCell_1::TradeInfoViewCell_1(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    myRuzuzurLabel(contentView(), kTradeEmptyTextFrame, 14, kTradeEmptyTextColour, NSTextAlignment::Center, kEmptyText, 0);
}
