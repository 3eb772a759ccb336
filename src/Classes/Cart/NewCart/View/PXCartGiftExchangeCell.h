#pragma once

#include "PXDevLib/PXUILib/PXAttrLabel/PXAttrLabel.h"
#include "PXDevLib/PXUILib/PXMLLabel/PXMLLabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QMetaObject>
#include <QPointer>

class PXAttrLabel;
class PXCartCheckbox;
class PXCartPromotionGift;
class PXMLLabel;
class UIImageView;

// One offer of the gift and exchange chooser: check box, picture, name, the struck-through
// list price (a gift's mall price, any other offer's original price; the unavailable wording
// is not struck through) and, for an exchange, the exchange price. The box follows the offer's isSelected and a
// tap on it chooses the offer (a checked box cannot be unchecked by a tap). Main thread only.
class PXCartGiftExchangeCell : public UITableViewCell
{
    Q_OBJECT
public:
    explicit PXCartGiftExchangeCell(const QString &reuseIdentifier);
    ~PXCartGiftExchangeCell() override;

    void refresh(PXCartPromotionGift *offer);
    void checkboxClicked();

    PXCartCheckbox *checkbox() const { return checkbox_.data(); }
    PXAttrLabel *title() const { return title_.data(); }
    PXMLLabel *originalPrice() const { return originalPrice_.data(); }
    PXAttrLabel *exchangePrice() const { return exchangePrice_.data(); }
    PXCartPromotionGift *gift() const;

private:
    QPointer<UIImageView> cover_;
    QPointer<PXAttrLabel> title_;
    QPointer<PXMLLabel> originalPrice_;
    QPointer<PXAttrLabel> exchangePrice_;
    QPointer<PXCartCheckbox> checkbox_;
    QPointer<QObject> gift_;
    QMetaObject::Connection observing_;
};
