#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class PXCartCountEditMaxLimit;
class PXCartProduct;
class UITextField;
class UIView;

// What a count typed into a cart row's count field leads to.
enum class PXCartCountVerdict {
    Save,           // a count within every limit: sent to the server
    Empty,          // nothing typed: nothing happens
    BelowMinimum,   // below the field's minimum (a negative count): "N件起购"
    OverPackage,    // above the package's buying limit
    OverStock,      // above the line's stock figure
};

// The count rules of a cart line, shared by the row's minus and plus buttons and the cart
// screen's typed counts, so both refuse the same counts with the same texts:
// - a stock limit applies only when the answer gave the line a stock figure; without one the
//   server decides;
// - a line of a package collect group (225/226) with a non-zero max_limit_buy is limited to it,
//   and a new count goes to every line of the package at once ("id.n," per line);
// - a typed 0 is saved like any other count (the server decides what it makes of it); the
//   return key on a field that still reads 0 afterwards asks "您确定删除该商品吗？".
// Count changes go out through the cart request queue; a successful answer reloads every cart
// storage, a refusal is shown as a toast on the view given, if that view still exists. Main
// thread only.
class PXCartCountEdit
{
public:
    PXCartCountEdit() = delete;

    static constexpr const char *kOverStockText = "超过库存上限";
    static constexpr const char *kOverPackageText = "单次购买不得超过限购数量";
    static constexpr const char *kBelowMinimumText = "N件起购";
    static constexpr const char *kDeleteQuestion = "您确定删除该商品吗？";
    static constexpr const char *kDeleteTitle = "删除";
    static constexpr const char *kCancelTitle = "取消";
    static constexpr const char *kStockIdentifier = "stock";
    static constexpr const char *kPackageIdentifier = "package";

    // The line's stock figure; none when the answer gave none.
    static std::optional<quint64> stockLimit(const PXCartProduct *line);
    // The buying limit of the line's package collect group; 0 when there is none.
    static quint64 packageLimit(const PXCartProduct *line);
    // The limits that apply to the line ("stock", "package").
    static QList<std::shared_ptr<PXCartCountEditMaxLimit>> limits(const PXCartProduct *line);

    // The verdict on a typed count text, in the order the screen checks: below the minimum,
    // over the package limit, over the stock figure, empty, else save.
    static PXCartCountVerdict verdict(const QString &text, qint64 minimum, const PXCartProduct *line);

    // The "item_ids" of a count change: "id.n", or for a package line "id.n," for every line of
    // the package.
    static QString itemIds(const PXCartProduct *line, const QString &countText);

    // Sends "cart_update_item_count"; errorCode 0 reloads the cart, any other shows errorMsg in
    // a toast of `errorToastType` for 2 s on `toastView` (guarded), no answer changes nothing.
    static void saveCount(const PXCartProduct *line, const QString &countText, UIView *toastView, int errorToastType);

    // Whether the return key takes a field's text for a count of 0 and asks to delete the line:
    // its value is 0, but not "" nor a text of two or more characters beginning with "0".
    static bool returnAsksDelete(const QString &text);
    // "您确定删除该商品吗？": "删除" removes the line from the cart, "取消" does nothing.
    static void askDelete(const std::shared_ptr<PXCartProduct> &line);

    // The end of a typed edit in a row's count field (its line and minimum come from the field:
    // the line of its category, the minimum its tag): refusals show their toast on `toastView`
    // and put the line's count back in the field (the minimum's refusal keeps the text), a good
    // count (0 too) is saved and the field shows the line's count until the reload.
    static PXCartCountVerdict commitTypedCount(UITextField *field, UIView *toastView);
};
