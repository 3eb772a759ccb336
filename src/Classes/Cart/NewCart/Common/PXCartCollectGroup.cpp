/*
 * Builds the cart section for one cross-product promotion and marks every line added to it with
 * the promotion's package kind. For example, type "206" and id "12" give the group id "206_12_c".
 */
#include "Classes/Cart/NewCart/Common/PXCartCollectGroup.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"

PXCartCollectGroup::PXCartCollectGroup(const QString &promotionId, const QString &promotionType, const QString &name)
    : PXCartGroup(QStringLiteral("%1_c").arg(QStringLiteral("%1_%2").arg(promotionType, promotionId)), name),
      collectId_(promotionId),
      isNPackage_(promotionType == QLatin1String("206")),
      isPackage_(promotionType == QLatin1String("225") || promotionType == QLatin1String("226"))
{
    setType(CollectType);
    setCollectType(promotionType);
}

// Runs from PXCartGroup::addProduct only for a line that is newly appended, so each line is marked
// once.
void PXCartCollectGroup::productAdded(PXCartProduct *product)
{
    product->setIsNPackageProduct(isNPackage_);
    product->setIsPackageProduct(isPackage_);
}
