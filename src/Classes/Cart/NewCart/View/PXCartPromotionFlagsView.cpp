/*
 * Lays out a row of promotion flag pictures from left to right and replaces the previous set on
 * each refresh. flagImageName maps a promotion type to its picture, and componentContainer hands
 * back the flags that still exist.
 */
#include "Classes/Cart/NewCart/View/PXCartPromotionFlagsView.h"

#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

QString PXCartPromotionFlagsView::flagImageName(const QString &promotionType)
{
    const int type = pxIntValue(promotionType);
    if (type == 3 || type == 28 || type == 30)
        return QString();
    if (type == -1)
        return QString::fromLatin1(kMobileOnlyFlagName);
    return productPromoBadgeName(QString::number(type));
}

void PXCartPromotionFlagsView::refreshWithPromotions(const QList<std::shared_ptr<PXPromotion>> &promotions)
{
    // Old flags are taken off the strip before the list is cleared; any already destroyed are null
    // and skipped.
    for (const QPointer<UIImageView> &flag : componentContainer_)
        if (flag)
            flag->removeFromSuperview();
    componentContainer_.clear();
    double x = kFlagGap;
    for (const std::shared_ptr<PXPromotion> &promotion : promotions) {
        const QString name = promotion ? flagImageName(promotion->promotion_type()) : QString();
        const int type = promotion ? pxIntValue(promotion->promotion_type()) : 0;
        if (!promotion || type == 3 || type == 28 || type == 30)
            continue;
        auto *flag = new UIImageView(QRectF(x, 0, kFlagWidth, frame().height()));
        // A type whose badge name comes back empty still takes a 65-point slot, only without a
        // picture.
        if (!name.isEmpty())
            flag->setImage(UIImage::imageNamed(name));
        addSubview(flag);
        componentContainer_.append(flag);
        // Each flag starts 2 points after the previous one: for three flags x runs 2, 69, 136.
        x = flag->frame().right() + kFlagGap;
    }
}

QList<UIImageView *> PXCartPromotionFlagsView::componentContainer() const
{
    QList<UIImageView *> flags;
    for (const QPointer<UIImageView> &flag : componentContainer_)
        if (flag)
            flags.append(flag.data());
    return flags;
}
