/*
 * Holds one cart section's lines, or its shop subgroups, and keeps their checked state consistent
 * in both directions. Checking a group pushes the state down to its subgroups or lines and sends
 * the change through the request queue. reverseCheck derives a group's state from its members and
 * walks up through line-level parents, and is guarded so that derived state neither cascades nor
 * sends a request. Each answered server change asks the cart storage to reload.
 */
#include "Classes/Cart/NewCart/Common/PXCartGroup.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"

#include <algorithm>

PXCartGroup::PXCartGroup(const QString &groupId, const QString &name) : groupId_(groupId), name_(name) {}

PXCartGroup::~PXCartGroup() = default;

// Once this is called, even with an empty list, checks cascade to subgroups instead of lines. An
// empty list then reads as all checked in reverseCheck.
void PXCartGroup::setSubgroups(const QList<std::shared_ptr<PXCartShopGroup>> &groups)
{
    subgroups_ = groups;
    hasSubgroups_ = true;
}

PXCartGroup *PXCartGroup::parent() const
{
    return static_cast<PXCartGroup *>(parent_.data());
}

void PXCartGroup::setParent(PXCartGroup *group)
{
    parent_ = group;
}

// Null lines and lines already held are ignored.
void PXCartGroup::addProduct(const std::shared_ptr<PXCartProduct> &product)
{
    if (!product || products_.contains(product))
        return;
    products_.append(product);
    product->setParent(this);
    productAdded(product.get());
}

void PXCartGroup::sortProductsByDate()
{
    std::stable_sort(products_.begin(), products_.end(),
                     [](const auto &a, const auto &b) { return a->addedDate() > b->addedDate(); });
}

// Every id gets a trailing comma, so lines "a" and "b" give "a,b,". removeSelf joins its ids
// without the trailing comma.
QString PXCartGroup::itemIdsWithTrailingCommas() const
{
    QString ids;
    for (const auto &line : products_)
        ids += line->cart_product_item_id() + QLatin1Char(',');
    return ids;
}

void PXCartGroup::setIsChecked(bool v)
{
    isChecked_ = v;
    emit isCheckedChanged(v);
    // While reverseCheck derives the state, only the flag and the signal change.
    if (recomputing_)
        return;
    if (hasSubgroups_) {
        for (const auto &sub : subgroups_)
            sub->setIsChecked(v);
    } else {
        for (const auto &line : products_) {
            if (line->isChecked() != v)
                line->setIsChecked(v);
        }
    }
    // In editing mode the change stays local and no request is sent.
    if (isEditing_)
        return;
    PXCartRequestQueue::sendChange(v ? QStringLiteral("cart_check_item") : QStringLiteral("cart_uncheck_item"),
                                   {{QStringLiteral("item_ids"), itemIdsWithTrailingCommas()},
                                    {QStringLiteral("batch_ids"), QString()}},
                                   [](const PXJson &) { PXCartStorage::cartNeedReloadWithoutLoadingAnimation(); });
}

void PXCartGroup::reverseCheck()
{
    recomputing_ = true;
    if (hasSubgroups_) {
        setIsChecked(std::all_of(subgroups_.cbegin(), subgroups_.cend(), [](const auto &g) { return g->isChecked(); }));
    } else {
        setIsChecked(std::all_of(products_.cbegin(), products_.cend(), [](const auto &l) { return l->isChecked(); }));
        // Only a group without subgroups passes its derived state up to its parent. A group with
        // subgroups stops here.
        if (PXCartGroup *outer = parent())
            outer->reverseCheck();
    }
    recomputing_ = false;
}

// The request lists this group's own lines only. Subgroup lines are not included.
void PXCartGroup::removeSelf()
{
    QStringList ids;
    for (const auto &line : products_)
        ids << line->cart_product_item_id();
    PXCartRequestQueue::sendChange(QStringLiteral("cart_remove_item"),
                                   {{QStringLiteral("item_ids"), ids.join(QLatin1Char(','))},
                                    {QStringLiteral("batch_ids"), QString()}},
                                   [](const PXJson &) { PXCartStorage::cartNeedReloadWithOption(4); });
}
