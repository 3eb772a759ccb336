#pragma once

#include "platform/uikit/UITableViewCell.h"

#include <QMetaObject>
#include <QPointer>

class PXCartCheckbox;
class PXPromotion;

// The last row of the gift and exchange chooser: "不选择赠品" / "不选择换购". Its box follows the
// promotion's isDeselectedAllGift and a tap on it drops every offer. Main thread only.
class PXCartGiftExchangeDeselectAllCell : public UITableViewCell
{
    Q_OBJECT
public:
    PXCartGiftExchangeDeselectAllCell(const QString &reuseIdentifier, PXPromotion *promotion);
    ~PXCartGiftExchangeDeselectAllCell() override;

    void checkboxClicked();
    PXCartCheckbox *checkbox() const { return checkbox_.data(); }

private:
    QPointer<PXCartCheckbox> checkbox_;
    QPointer<PXPromotion> promotion_;
    QMetaObject::Connection observing_;
};
