#pragma once

#include "Classes/Ruzuzurroveriv/FlashSale/Priceproduct.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

// One tile of the flash-price grid (215 x 290 points): picture, one-line name and the flash
// price " ¥ 9.90 ". Made by FlashPriceListViewcotrler; main thread.
class TilefpriceViewCell : public UIView
{
    Q_OBJECT
public:
    static constexpr double kWidth = 215;
    static constexpr double kHeight = 290;

    explicit TilefpriceViewCell(const QRectF &frame = QRectF(0, 0, kWidth, kHeight));

    // Shows the record; nothing for an absent one.
    void UpdateView(const std::shared_ptr<Priceproduct> &record);

    // " ¥ %.2f " of a decimal price text, read by the app's one checked money reader, so that
    // "9.9" shows 9.90, "0.285" rounds like the shopper reads it and the top of the range stays
    // exact; a text that is no price (no number, negative, beyond the range) says so instead of
    // showing 0.00.
    static QString priceText(const QString &price);

    PXImageView *imageview() const { return imageview_; }
    UILabel *labelname() const { return labelname_; }
    UILabel *labelprice() const { return labelprice_; }
    const std::shared_ptr<Priceproduct> &comproduct() const { return comproduct_; }

private:
    QPointer<PXImageView> imageview_;
    QPointer<UILabel> labelname_;
    QPointer<UILabel> labelprice_;
    std::shared_ptr<Priceproduct> comproduct_;
};
