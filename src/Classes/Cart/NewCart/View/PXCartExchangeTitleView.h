#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

class PXCartProduct;
class UIImageView;
class UILabel;

// The 45-point strip under a cart line with a gift or exchange promotion: "购买本商品可以选择一件
// 赠品/换购", the promotion's badge and an arrow. A tap opens the gift and exchange chooser for
// the line. The cart row makes it and refreshes it with the line; main thread only.
class PXCartExchangeTitleView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kStripHeight = 45;

    explicit PXCartExchangeTitleView(const QRectF &frame = QRectF());

    // Keeps the line and shows the exchange texts when it has a type-28 promotion, else the
    // gift texts.
    virtual void refresh(PXCartProduct *line);
    PXCartProduct *product() const;

    UILabel *title() const { return title_.data(); }
    UILabel *promotionFlag() const { return promotionFlag_.data(); }
    UIImageView *promotionView() const { return promotionView_.data(); }

    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

protected:
    void keepProduct(PXCartProduct *line);

    QPointer<UILabel> title_;
    // Holds the promotion's display text; not shown.
    QPointer<UILabel> promotionFlag_;
    QPointer<UIImageView> promotionView_;

private:
    QPointer<QObject> product_;
};
