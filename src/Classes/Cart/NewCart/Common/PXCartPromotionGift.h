#pragma once

#include "platform/foundation/PXJson.h"

#include <QObject>
#include <QPointer>
#include <QString>

class PXPromotion;

// One gift or exchange item of a cart line's promotion. Its promotion observes `isSelected` so
// that at most one gift of a promotion is chosen; the gift views subscribe to isSelectedChanged.
// Main thread only.
class PXCartPromotionGift : public QObject
{
    Q_OBJECT
public:
    PXCartPromotionGift(PXPromotion *parent, const PXJson &info);

    PXPromotion *parent() const { return parent_.data(); }
    const QString &cart_gift_item_id() const { return cart_gift_item_id_; }
    const QString &gift_id() const { return gift_id_; }
    const QString &gift_name() const { return gift_name_; }
    const QString &gift_image() const { return gift_image_; }
    const QString &allow_select() const { return allow_select_; }
    const QString &stock() const { return stock_; }
    bool isAllowSelect() const { return isAllowSelect_; }
    bool isSelected() const { return isSelected_; }
    const PXJson &info() const { return info_; }

    void setCart_gift_item_id(const QString &v) { cart_gift_item_id_ = v; }
    void setGift_id(const QString &v) { gift_id_ = v; }
    void setGift_name(const QString &v) { gift_name_ = v; }
    void setGift_image(const QString &v) { gift_image_ = v; }
    void setAllow_select(const QString &v) { allow_select_ = v; }
    void setStock(const QString &v) { stock_ = v; }
    void setIsAllowSelect(bool v) { isAllowSelect_ = v; }
    // Every assignment is announced (the same value too).
    void setIsSelected(bool v);

signals:
    void isSelectedChanged(bool selected);

private:
    QPointer<PXPromotion> parent_;
    QString cart_gift_item_id_;
    QString gift_id_;
    QString gift_name_;
    QString gift_image_;
    QString allow_select_;
    QString stock_;
    bool isAllowSelect_ = false;
    bool isSelected_ = false;
    PXJson info_;
};
