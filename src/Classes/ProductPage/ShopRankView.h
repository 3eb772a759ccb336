#pragma once

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <QPointer>


// One rating of an outside seller's shop in the product body's shop box: the score with one
// decimal, a picture saying whether the shop does better, the same or worse than others, and
// the rating's name below. The body places three side by side, 70 by 50 each. Main thread.
class ShopRankView : public UIView
{
    Q_OBJECT
public:
    explicit ShopRankView(const QRectF &frame = QRectF());

    // The score as "%.1f" of its float value (a missing score reads 0.0).
    void loadDataWithScore(const QString &score, const QString &desc, const UIImage &indicator);

    UILabel *lblRank() const { return lblRank_; }
    UIImageView *ivIndicator() const { return ivIndicator_; }
    UILabel *lblDesc() const { return lblDesc_; }

private:
    QPointer<UILabel> lblRank_;
    QPointer<UIImageView> ivIndicator_;
    QPointer<UILabel> lblDesc_;
};
