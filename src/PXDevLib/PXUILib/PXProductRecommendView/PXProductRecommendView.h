#pragma once

#include "PXDevLib/PXUILib/PXStrikeLabel/PXStrikeLabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QVariant>
#include <functional>

class UIButton;
class UIImageView;
class UILabel;

// A card that slides in from the left edge of the key window, just above a 45-point bottom
// bar, showing one recommended product (picture, name, price, struck market price, a wish-list
// heart, a close button and a corner mark) and fading out by itself after a delay. One card at
// a time (tag 909090 in the key window); a tap reports the tapped button's tag to the card's
// block: the product (10086) and close (10087) buttons also close the card, the wish button
// (10088) leaves it up. The delayed fade and the taps act on their own card only while it is
// the one shown. Main thread.
class PXProductRecommendView : public UIView
{
    Q_OBJECT
public:
    using ActionBlock = std::function<void(int tag)>;

    static constexpr int kCardTag = 909090;
    static constexpr int kProductButtonTag = 10086;
    static constexpr int kCloseButtonTag = 10087;
    static constexpr int kCollectButtonTag = 10088;
    static constexpr double kBottomBarHeight = 45;
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kFadeSeconds = 0.3;

    PXProductRecommendView();

    // Nothing without a product dictionary ("image_url", "name", "price", "market_price",
    // "is_wished") or without a block.
    static PXProductRecommendView *showProductRecommend(const QVariant &product, double closeAfterDelay,
                                                        ActionBlock actionBlk);
    // Removes the card shown, if any.
    static void closeView();
    // Shows the wish button of the card shown as chosen.
    static void changeColllectState();
    static PXProductRecommendView *shownCard();

    void initView();
    void showView();
    // Removes this card from its superview (the instance form of closeView).
    void closeThisView();
    void closeViewAnimation();
    void action(UIButton *sender);

    UIView *productView() const { return productView_; }
    UIImageView *product_Img() const { return productImg_; }
    UILabel *title_Lab() const { return titleLab_; }
    UILabel *price_Lab() const { return priceLab_; }
    PXStrikeLabel *markPrice_Lab() const { return markPriceLab_; }
    UIButton *colllect_Btn() const { return collectBtn_; }
    UIButton *product_Btn() const { return productBtn_; }
    UIButton *close_Btn() const { return closeBtn_; }
    ActionBlock actionBlock() const { return actionBlock_; }
    void setActionBlock(ActionBlock b) { actionBlock_ = std::move(b); }

private:
    UIButton *addButton(UIView *into, const QRectF &frame, int tag, const QString &picture);
    void fill(const QVariantMap &product);

    QPointer<UIView> productView_;
    QPointer<UIButton> productBtn_;
    QPointer<UIButton> closeBtn_;
    QPointer<UIImageView> productImg_;
    QPointer<UILabel> titleLab_;
    QPointer<UILabel> priceLab_;
    QPointer<PXStrikeLabel> markPriceLab_;
    QPointer<UIButton> collectBtn_;
    ActionBlock actionBlock_;
};
