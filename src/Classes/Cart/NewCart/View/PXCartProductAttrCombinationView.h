#pragma once

#include "Classes/Cart/NewCart/View/PXProductAttrCombinationIdentifier.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QPointer>

// One chosen variant of the bottom attribute panel: picture, price, the values joined by "/"
// and a remove button that sends kPXAttrCombinationRemoveEvent. Main thread only.
class PXCartProductAttrCombinationView : public UIControl
{
    Q_OBJECT
public:
    static constexpr unsigned kPXAttrCombinationRemoveEvent = 1u << 26;
    static constexpr double kRowHeight = 70;

    // `combination`: a variant entry of the answer; `identifier`: its key.
    PXCartProductAttrCombinationView(const QRectF &frame, const PXJson &combination,
                                     const PXProductAttrCombinationIdentifier &identifier);

    // The price key of a variant: its "show_price_name" when that is one of the three shown
    // prices, else "OriginalPrice".
    static QString priceKeyOf(const PXJson &combination);

    const PXProductAttrCombinationIdentifier &identifier() const { return identifier_; }
    const PXJson &combination() const { return combination_; }
    bool disableCancelButton() const { return disableCancelButton_; }
    void setDisableCancelButton(bool v);
    UILabel *price() const { return price_.data(); }
    UILabel *combinationsTitle() const { return combinationsTitle_.data(); }
    UIButton *remove() const { return remove_.data(); }
    void removeClicked();

private:
    QPointer<UIImageView> image_;
    QPointer<UILabel> price_;
    QPointer<UILabel> combinationsTitle_;
    QPointer<UIButton> remove_;
    bool disableCancelButton_ = false;
    PXProductAttrCombinationIdentifier identifier_;
    PXJson combination_;
};
