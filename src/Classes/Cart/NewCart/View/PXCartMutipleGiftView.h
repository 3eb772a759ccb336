#pragma once

#include "platform/uikit/UIView.h"

class PXCartProduct;
class PXPromotion;

// The block under a buy-one-get-several line (promotion type 30): the "买一赠多" badge, a
// heading and one row per gift with its count or "暂时缺货". Built once from the line; main
// thread only.
class PXCartMutipleGiftView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kHeadingHeight = 27;
    static constexpr double kGiftRowHeight = 20;

    PXCartMutipleGiftView(const QRectF &frame, PXCartProduct *line);

    // 20 points per gift plus the 27-point heading.
    static double calculateHeight(PXPromotion *promotion);
};
