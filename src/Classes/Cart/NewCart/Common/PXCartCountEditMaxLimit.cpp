/*
 * Finds which of a cart line's quantity limits an entered quantity runs into, trying the limits
 * from the largest max downward.
 */
#include "Classes/Cart/NewCart/Common/PXCartCountEditMaxLimit.h"

#include <algorithm>

namespace {
// The list is taken by value, so the caller's order is untouched. The stable sort keeps the given
// order among limits with equal max.
QList<std::shared_ptr<PXCartCountEditMaxLimit>> cartLimitsLargestFirst(QList<std::shared_ptr<PXCartCountEditMaxLimit>> items)
{
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a->max() > b->max(); });
    return items;
}
} // namespace

std::shared_ptr<PXCartCountEditMaxLimit> PXCartCountEditMaxLimit::maxLimit(quint64 max, const QString &identifier)
{
    return std::make_shared<PXCartCountEditMaxLimit>(max, identifier);
}

// This check is strict and skips null entries. For example, quantity 5 against limits 10 and 3
// returns the identifier of 3, because 10 is not below 5.
QString PXCartCountEditMaxLimit::sp_compara(quint64 quantity, const QList<std::shared_ptr<PXCartCountEditMaxLimit>> &items)
{
    for (const auto &limit : cartLimitsLargestFirst(items)) {
        if (limit && limit->max() < quantity)
            return limit->identifier();
    }
    return QString();
}

// Reaching a limit counts here. Quantity 10 against limits 10 and 3 returns the identifier of 10,
// where sp_compara would return the identifier of 3.
QString PXCartCountEditMaxLimit::compara(quint64 quantity, const QList<std::shared_ptr<PXCartCountEditMaxLimit>> &items)
{
    for (const auto &limit : cartLimitsLargestFirst(items)) {
        if (limit && limit->max() <= quantity)
            return limit->identifier();
    }
    return QString();
}
