/*
 * Turns a section's row index into what that row shows, its height and its cell identifier, for
 * shop, collect and unavailable groups. numberOfRows counts the rows and locate walks the
 * subgroups to find the row's kind, subgroup and line. heightForRow and reuseIdentifier both go
 * through locate, so count, height and cell kind follow one mapping.
 */
#include "Classes/Cart/NewCart/Controllers/PXCartSectionRows.h"

#include "Classes/Cart/NewCart/Common/PXCartGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"
#include "Classes/Cart/NewCart/View/PXCartShopCell.h"

int PXCartSectionRows::numberOfRows(const PXCartGroup *group)
{
    if (!group)
        return 0;
    switch (group->type()) {
    case PXCartGroup::ShopType:
        return int(group->products().size());
    case PXCartGroup::CollectType:
    case PXCartGroup::DisableCheckType: {
        int rows = 0;
        for (const auto &shop : group->subgroups())
            rows += 1 + int(shop->products().size());
        // Example: subgroups with 2 and 3 lines give (1 + 2) + (1 + 3) = 7 rows, and the
        // unavailable group has 8, with its clear row last at row 7.
        return group->isDisableCheckGroup() ? rows + 1 : rows;
    }
    default:
        return 0;
    }
}

PXCartSectionRows::Row PXCartSectionRows::locate(const PXCartGroup *group, int row)
{
    Row found;
    // A null group or a negative row gives Kind::None, which heightForRow turns into 130 and
    // reuseIdentifier into an empty string.
    if (!group || row < 0)
        return found;
    if (group->isShopGroup()) {
        // A row at or past the end of a shop group's lines stays Kind::None.
        if (row < group->products().size()) {
            found.kind = Kind::ProductRow;
            found.product = group->products().at(row);
        }
        return found;
    }
    int start = 0;
    for (const auto &shop : group->subgroups()) {
        const int lines = int(shop->products().size());
        if (row <= start + lines) {
            found.subgroup = shop;
            if (row == start) {
                found.kind = Kind::ShopRow;
            } else {
                found.kind = Kind::ProductRow;
                found.product = shop->products().at(row - start - 1);
            }
            return found;
        }
        start += 1 + lines;
    }
    // Only the single row right after the last subgroup is the clear row, and only in the
    // unavailable group; any later row stays None.
    if (group->isDisableCheckGroup() && row == start)
        found.kind = Kind::ClearRow;
    return found;
}

double PXCartSectionRows::heightForRow(const PXCartGroup *group, int row)
{
    const Row r = locate(group, row);
    switch (r.kind) {
    case Kind::ProductRow:
        return PXCartShopCell::heightFromProduct(r.product.get());
    case Kind::ShopRow:
    case Kind::ClearRow:
        return kShopRowHeight;
    case Kind::None:
        break;
    }
    return kOtherRowHeight;
}

QString PXCartSectionRows::reuseIdentifier(const PXCartGroup *group, int row)
{
    const Row r = locate(group, row);
    if (!group)
        return QString();
    switch (r.kind) {
    case Kind::ProductRow:
        if (group->isShopGroup())
            return QString::fromLatin1(kProductCellIdentifier) + QString::number(r.product->productUIComponents());
        return QString::fromLatin1(group->isDisableCheckGroup() ? kDisableCheckCellIdentifier : kProductCellIdentifier);
    case Kind::ShopRow:
        return QString::fromLatin1(group->isDisableCheckGroup() ? kDisableCheckShopCellIdentifier : kCollectShopCellIdentifier);
    case Kind::ClearRow:
        return QString::fromLatin1(kDisableCheckClearCellIdentifier);
    case Kind::None:
        break;
    }
    return QString();
}
