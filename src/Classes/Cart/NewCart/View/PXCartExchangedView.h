#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

class CALayer;
class PXCartExchangeTitleView;
class PXCartProduct;
class PXCartPromotionGift;
class PXPromotion;
class UIImageView;
class UILabel;

// The 175-point block under a cart line whose gift or exchange item has been chosen: the
// chosen item (picture, name, price, count, a "赠品"/"换购" badge) over the 45-point strip that
// opens the chooser. The exchange promotion is shown when the line has one, else the gift
// promotion; the item shown is the last chosen one of the server's answer. Main thread only.
class PXCartExchangedView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kBlockHeight = 175;

    explicit PXCartExchangedView(const QRectF &frame = QRectF());

    virtual void refresh(PXCartProduct *line);

    UIImageView *cover() const { return cover_.data(); }
    UILabel *name() const { return name_.data(); }
    UILabel *price() const { return price_.data(); }
    UILabel *promotionName() const { return promotionName_.data(); }
    UILabel *count() const { return count_.data(); }
    PXCartExchangeTitleView *title() const { return title_.data(); }
    CALayer *strikethrough() const { return strikethrough_; }

protected:
    // The strip's class: the exchange strip here, the gift strip in the gift variant.
    virtual PXCartExchangeTitleView *makeTitle(const QRectF &frame) const;
    // Builds the subviews; subclasses call it from their constructor so makeTitle is theirs.
    void build();
    // Picture, name and price of the offer; the name on up to `lines` lines.
    void showOffer(PXCartPromotionGift *offer, int lines);
    static PXCartPromotionGift *lastChosen(PXPromotion *promotion);

    QPointer<UIImageView> cover_;
    QPointer<UILabel> name_;
    QPointer<UILabel> price_;
    QPointer<UILabel> promotionName_;
    QPointer<UILabel> count_;
    QPointer<PXCartExchangeTitleView> title_;
    CALayer *strikethrough_ = nullptr;

    struct Deferred {};
    PXCartExchangedView(const QRectF &frame, Deferred);
};
