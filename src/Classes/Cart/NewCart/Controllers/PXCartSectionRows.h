#pragma once

#include <QString>

#include <memory>

class PXCartGroup;
class PXCartProduct;
class PXCartShopGroup;

// The rows of one cart section, read from its group at every table reload:
// - a shop group: one product row per line;
// - a collect group: for each shop subgroup in order, its shop row and then one row per line;
// - the unavailable group: its subgroups the same way, then the clear row.
// Subgroup i starts at row s(i) (s(0) = 0, s(i+1) = s(i) + 1 + its lines); row s(i) is its shop
// row and row s(i) + 1 + k its line k. Pure functions over the groups; main thread only.
class PXCartSectionRows
{
public:
    PXCartSectionRows() = delete;

    enum class Kind { ShopRow, ProductRow, ClearRow, None };
    struct Row {
        Kind kind = Kind::None;
        std::shared_ptr<PXCartShopGroup> subgroup;   // the shop row's subgroup, or the line's
        std::shared_ptr<PXCartProduct> product;      // product rows only
    };

    static constexpr double kShopRowHeight = 45;
    static constexpr double kOtherRowHeight = 130;
    static constexpr const char *kProductCellIdentifier = "cartProductCellIdentifier";
    static constexpr const char *kCollectShopCellIdentifier = "cartCollectShopCellIdentifier";
    static constexpr const char *kDisableCheckShopCellIdentifier = "cartDisableCheckShopCellIdentifier";
    static constexpr const char *kDisableCheckCellIdentifier = "disableCheckCellIdentifier";
    static constexpr const char *kDisableCheckClearCellIdentifier = "disableCheckClearCellIdentifier";

    static int numberOfRows(const PXCartGroup *group);
    static Row locate(const PXCartGroup *group, int row);
    // Product rows from their line (gift areas included), shop and clear rows 45.
    static double heightForRow(const PXCartGroup *group, int row);
    // A shop group's lines are reused by layout kind ("cartProductCellIdentifier%lu" of the
    // line's productUIComponents), so a row never changes its blocks on reuse.
    static QString reuseIdentifier(const PXCartGroup *group, int row);
};
