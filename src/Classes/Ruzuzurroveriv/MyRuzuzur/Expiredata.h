#pragma once

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

class PXYBExpireInfo;

// The expiry panel of the my-rewards page's account part: a title bar "元宝有效期", three
// column headings (year obtained, points still usable, expiry date) and their values, empty
// until updateData. Made by MyRuzuzurListView; holds no requests; main thread.
class Expiredata : public UIView
{
    Q_OBJECT
public:
    explicit Expiredata(const QRectF &frame);

    // Writes obtain_year, ruzuzur_use and expire_date into the three value labels.
    void updateData(const std::shared_ptr<PXYBExpireInfo> &info);

    UILabel *yearLabelnext() const { return yearLabelnext_; }
    UILabel *availabelLabelnext() const { return availabelLabelnext_; }
    UILabel *expireDateLabelnext() const { return expireDateLabelnext_; }

private:
    QPointer<UILabel> yearLabelnext_;
    QPointer<UILabel> availabelLabelnext_;
    QPointer<UILabel> expireDateLabelnext_;
};
