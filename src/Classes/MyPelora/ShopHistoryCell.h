#pragma once

#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"

#include <QPointer>
#include <QVariantMap>

#include "PXDevLib/PXUILib/PXStarView/PXStarView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

// A row of the shop history (90 points): the shop's logo (grey 220 border), its name and its
// rating in stars 8 points apart. Binds a shop dictionary of the history store.
class ShopHistoryCell : public BaseCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ShopHistoryCell");
    static constexpr double kRowHeight = 90;
    static inline const QRectF kLogoFrame{20, 15, 60, 60};
    static inline const QRectF kNameFrame{100, 18, 380, 22};
    static inline const QRectF kStarsFrame{100, 50, 120, 14};
    static constexpr double kStarGap = 8;

    ShopHistoryCell();

    void bindShopDictionary(const QVariantMap &shop);

    UIImageView *shopIconImageView() const { return shopIconImageView_; }
    UILabel *shopNameLabel() const { return shopNameLabel_; }
    PXStarView *starsView() const { return starsView_; }

private:
    QPointer<UIImageView> shopIconImageView_;
    QPointer<UILabel> shopNameLabel_;
    QPointer<PXStarView> starsView_;
};
