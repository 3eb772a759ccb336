#pragma once

#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>

#include <memory>

class PXPromotion;
class UIImageView;

// The strip of promotion flag pictures of a cart product row: one 65-point picture per
// promotion, 2 points apart, in the order given. Gifts, exchanges and several-gift promotions
// (types 3, 28, 30) have their own blocks under the row and get no flag. The strip does not
// clip, so flags beyond its width still show. Main thread only.
class PXCartPromotionFlagsView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kFlagWidth = 65;
    static constexpr double kFlagGap = 2;
    static constexpr const char *kMobileOnlyFlagName = "zhuanxiang_icon";

    using UIView::UIView;

    // Rebuilds the flags from the promotions.
    void refreshWithPromotions(const QList<std::shared_ptr<PXPromotion>> &promotions);
    // The picture name of a promotion type ("" for types with no flag of their own).
    static QString flagImageName(const QString &promotionType);

    bool isNProduct() const { return isNProduct_; }
    void setIsNProduct(bool v) { isNProduct_ = v; }
    QList<UIImageView *> componentContainer() const;

private:
    bool isNProduct_ = false;
    QList<QPointer<UIImageView>> componentContainer_;
};
