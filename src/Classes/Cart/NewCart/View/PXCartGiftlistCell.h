#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

class PXURLImageView;
class UIButton;
class UIImageView;
class UILabel;

// One offer of the older gift list chooser (512 x 180): the select button, the picture, the
// name, the struck-through price, the exchange price for an exchange item and the limit.
// Main thread only.
class PXCartGiftlistCell : public UITableViewCell
{
    Q_OBJECT
public:
    explicit PXCartGiftlistCell(const QString &reuseIdentifier);

    void setViewWithGiftProduct(const PXModelPtr &offer);
    UIButton *selectBtn() const { return selectBtn_.data(); }
    UILabel *labelName() const { return labelName_.data(); }
    UILabel *labelPrice() const { return labelPrice_.data(); }
    // The line across the offer's list price.
    UIImageView *priceline() const { return priceline_.data(); }
    UILabel *exchangePriceLbl() const { return exchangePriceLbl_.data(); }
    UILabel *numLbl() const { return numLbl_.data(); }

private:
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelPrice_;
    QPointer<UIImageView> priceline_;
    QPointer<UILabel> textExchangePriceLbl_;
    QPointer<UILabel> exchangePriceLbl_;
    QPointer<UILabel> numLbl_;
    QPointer<PXURLImageView> productImageView_;
    QPointer<UIButton> selectBtn_;
};
