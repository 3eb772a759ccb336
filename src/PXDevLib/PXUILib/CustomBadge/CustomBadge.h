#pragma once

#include "platform/uikit/UIView.h"

#include <QPointer>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

// A count badge: white digits on a stretchable picture, hidden below 1, growing with the
// number of digits around the centre it was created at.
class CustomBadge : public UIView
{
    Q_OBJECT
public:
    explicit CustomBadge(const QRectF &frame = QRectF());
    void setBadgeNumber(int count);
    UIImageView *bgImageView() const { return bgImageView_; }
    UILabel *numLabel() const { return numLabel_; }
    QPointF initCenter() const { return initCenter_; }

private:
    QPointer<UIImageView> bgImageView_;
    QPointer<UILabel> numLabel_;
    QPointF initCenter_;
};
