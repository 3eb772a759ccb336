#pragma once

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

#include <memory>

class PXYBTradeInfo;

// One row (55 high) of the my-rewards page's transaction table: the date and time, the kind,
// the signed amount, whether it has been credited, and the description. Made and filled by
// MyRuzuzurListView; holds no requests; main thread.
class TradeInfoViewCell : public UITableViewCell
{
    Q_OBJECT
public:
    // `trade_type` of points earned; every other type spends.
    static constexpr qint64 kEarnedType = 1;
    // `status` codes.
    static constexpr qint64 kCredited = 1;
    static constexpr qint64 kNotCredited = 0;
    static constexpr qint64 kFailed = -1;
    // The date shows this many characters of `creation_date` (date, hours and minutes).
    static constexpr int kDateLength = 16;

    TradeInfoViewCell(UITableViewCellStyle style, const QString &reuseIdentifier);

    void updateData(const std::shared_ptr<PXYBTradeInfo> &trade);

    UILabel *dateLabel() const { return dateLabel_; }
    UILabel *typeLabel() const { return typeLabel_; }
    UILabel *ybNumberLabel() const { return ybNumberLabel_; }
    UILabel *descriptionLabel() const { return descriptionLabel_; }
    UILabel *statusLabel() const { return statusLabel_; }

private:
    QPointer<UILabel> dateLabel_;
    QPointer<UILabel> typeLabel_;
    QPointer<UILabel> ybNumberLabel_;
    QPointer<UILabel> descriptionLabel_;
    QPointer<UILabel> statusLabel_;
};
