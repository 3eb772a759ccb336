#pragma once

#include "platform/foundation/PXJson.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class PXCartProduct;
class PXCartPromotionGift;

// One promotion of a cart line (an entry of "single_promotions"), or the collect promotion of a
// collect group. It owns its gifts and keeps at most one of them chosen: choosing a gift
// clears the others and "none wanted"; "none wanted" clears every gift. `selectedGifts` and
// `hasSelectedGift` keep the answer's state; the gift views read the live isSelected values.
// Main thread only.
class PXPromotion : public QObject
{
    Q_OBJECT
public:
    // initWithInfo:proudct: — `product` is not owned (null for a collect group's promotion).
    PXPromotion(const PXJson &info, PXCartProduct *product);
    ~PXPromotion() override;

    // copyWithZone: a new promotion built again from `info` for the same line, so its gift
    // choices are those of the answer.
    std::shared_ptr<PXPromotion> copy() const;

    const QString &promotion_id() const { return promotion_id_; }
    const QString &promotion_type() const { return promotion_type_; }
    const QString &promotion_name() const { return promotion_name_; }
    const QString &max_limit_buy() const { return max_limit_buy_; }
    bool hasSelectedGift() const { return hasSelectedGift_; }
    const QList<PXCartPromotionGift *> &selectedGifts() const { return selectedGifts_; }
    QList<PXCartPromotionGift *> gifts() const;
    const PXJson &info() const { return info_; }
    PXCartProduct *product() const;
    bool isDeselectedAllGift() const { return isDeselectedAllGift_; }

    void setPromotion_id(const QString &v) { promotion_id_ = v; }
    void setPromotion_type(const QString &v) { promotion_type_ = v; }
    void setPromotion_name(const QString &v) { promotion_name_ = v; }
    void setMax_limit_buy(const QString &v) { max_limit_buy_ = v; }
    // Every assignment is announced; true clears every gift's choice.
    void setIsDeselectedAllGift(bool v);

signals:
    void isDeselectedAllGiftChanged(bool deselected);

private:
    void giftSelectionChanged(PXCartPromotionGift *gift, bool selected);

    QString promotion_id_;
    QString promotion_type_;
    QString promotion_name_;
    QString max_limit_buy_;
    bool hasSelectedGift_ = false;
    QList<PXCartPromotionGift *> selectedGifts_;
    QList<std::shared_ptr<PXCartPromotionGift>> gifts_;
    PXJson info_;
    QPointer<QObject> product_;
    bool isDeselectedAllGift_ = true;
};
