/*
 * Lays out one transaction row from TradeInfoLayout and fills it from a PXYBTradeInfo. The
 * constructor makes the five labels once. updateData sets their texts, signing the amount with
 * tradeInfoAmount and turning the status code into a word.
 */
#include "Classes/Ruzuzurroveriv/MyRuzuzur/TradeInfoViewCell.h"

#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurStyle.h"
#include "PXEngine/OldService/PXRuzuzurService/PXYBAccountModels.h"
#include "platform/foundation/PXJson.h"

namespace {

// One rectangle table of a transaction row.
struct TradeInfoLayout {
    QRectF content{0, 0, 0, 55};
    QRectF date{20, 0, 150, 20};
    QRectF type{200, 5, 150, 15};
    QRectF amount{300, 5, 150, 15};
    QRectF status{450, 5, 150, 15};
    QRectF description{20, 30, 300, 20};
};

constexpr double kTradeInfoColumnFontSize = 12;

// The signed amount: earned points get "+", spent ones "-" unless the text has one already.
QString tradeInfoAmount(const PXYBTradeInfo &trade)
{
    // Type 1 with "30" gives "+30". Any other type with "30" gives "-30", and with "-30" it stays
    // "-30".
    const QString &count = trade.yb_count();
    if (pxIntegerValue(trade.trade_type()) == TradeInfoViewCell::kEarnedType)
        return QStringLiteral("+") + count;
    return count.startsWith(QLatin1Char('-')) ? count : QStringLiteral("-") + count;
}

} // namespace

TradeInfoViewCell::TradeInfoViewCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    const TradeInfoLayout l;
    UIView *content = contentView();
    // Only the height is set; the width stays whatever the cell gave its content view.
    content->setFrame(QRectF(0, 0, content->frame().width(), l.content.height()));
    // Zero lines lets the date wrap instead of being held to one line.
    dateLabel_ = myRuzuzurLabel(content, l.date, 14, kMyRuzuzurDark, NSTextAlignment::Left, QString(), 0);
    // The 15-high columns take 12-point type.
    typeLabel_ = myRuzuzurLabel(content, l.type, kTradeInfoColumnFontSize, kMyRuzuzurDark);
    ybNumberLabel_ = myRuzuzurLabel(content, l.amount, kTradeInfoColumnFontSize, kMyRuzuzurRed);
    statusLabel_ = myRuzuzurLabel(content, l.status, kTradeInfoColumnFontSize, kMyRuzuzurDark, NSTextAlignment::Right);
    descriptionLabel_ = myRuzuzurLabel(content, l.description, 14, kMyRuzuzurGrey);
}

void TradeInfoViewCell::updateData(const std::shared_ptr<PXYBTradeInfo> &trade)
{
    // A null trade leaves every label as it was.
    if (!trade)
        return;
    // A text longer than 16 characters is cut to its first 16; a shorter one shows whole.
    dateLabel_->setText(trade->creation_date().left(kDateLength));
    typeLabel_->setText(trade->trade_type_desc());
    ybNumberLabel_->setText(tradeInfoAmount(*trade));
    switch (pxIntegerValue(trade->status())) {
    case kCredited:
        statusLabel_->setText(QStringLiteral("已到账"));
        break;
    case kNotCredited:
        statusLabel_->setText(QStringLiteral("未到账"));
        // The not-credited status alone is drawn grey.
        statusLabel_->setTextColor(kMyRuzuzurGrey);
        break;
    case kFailed:
        statusLabel_->setText(QStringLiteral("交易失败"));
        break;
    default:
        break;   // an unknown status leaves the label as it was
    }
    descriptionLabel_->setText(trade->trade_desc());
}
