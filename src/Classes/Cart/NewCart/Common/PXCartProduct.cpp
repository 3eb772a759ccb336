/*
 * Builds one cart line from its server JSON: copies the wire fields as text, decides whether the
 * line is readable and checkable, indexes its promotions by type and joins its catalog values into
 * the attribute text. Check and remove changes go through PXCartRequestQueue, and their answer
 * triggers a cart reload. When the line sits in a collect group of the N-piece package type, check
 * and remove act on the whole package. While editing, check and count changes stay local and
 * spread to sibling lines instead of reaching the server. The parent group is held by a QPointer,
 * so parent() yields null once that group is destroyed.
 */
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"

#include "Classes/Cart/NewCart/Common/PXCartGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartProductPrice.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"

namespace {
// Collect promotion types the cart acts on.
const QString kCartProductNPackageType = QStringLiteral("206");
const QString kCartProductGiftType = QStringLiteral("3");
const QString kCartProductExchangeType = QStringLiteral("28");
const QString kCartProductSeveralGiftsType = QStringLiteral("30");
const QString kCartProductMobilePriceType = QStringLiteral("-1");
} // namespace

PXCartProduct::PXCartProduct(const PXJson &info)
    : info_(info),
      cart_product_item_id_(cartText(info, "cart_product_item_id")),
      product_id_(cartText(info, "product_id")),
      main_product_id_(cartText(info, "main_product_id")),
      product_name_(cartText(info, "product_name")),
      product_image_(cartText(info, "product_image")),
      product_count_(cartText(info, "product_count")),
      product_total_money_(cartText(info, "product_total_money")),
      shop_id_(cartText(info, "shop_id")),
      shop_name_(cartText(info, "shop_name")),
      is_checked_(cartText(info, "is_checked")),
      allow_check_(cartText(info, "allow_check")),
      is_presale_(cartText(info, "is_presale")),
      is_ebook_(cartText(info, "is_ebook")),
      stock_(cartText(info, "stock")),
      add_cart_date_(cartText(info, "add_cart_date")),
      addedDate_(add_cart_date_),
      low_price_(cartText(info, "low_price")),
      have_mobile_price_(cartText(info, "have_mobile_price"))
{
    isChecked_ = cartFlag(is_checked_);
    isReadable_ = isReadableLine(info);
    // E-books cannot be bought in this application even when the server lets them be checked;
    // nor can a line whose id, count or prices could not be read.
    isDisableCheck_ = !cartFlag(allow_check_) || cartFlag(is_ebook_) || !isReadable_;
    // isReadableLine accepts an absent count text as 0, and cartCount of such text has no value,
    // so value_or(0) gives 0 there too.
    count_ = isReadable_ ? quint64(cartCount(product_count_).value_or(0)) : 0;

    // Each single promotion is keyed by its promotion_type text, so a later entry with the same
    // type replaces an earlier one.
    const PXJson single = info["single_promotions"];
    if (single.isArray()) {
        for (const PXJson &element : single.elements())
            promotions_.insert(cartText(element, "promotion_type"), std::make_shared<PXPromotion>(element, this));
    }
    // A line with a mobile price gets an empty promotion stamped with type "-1", so it can be
    // found through promotion() like the server's own promotions.
    if (cartFlag(have_mobile_price_)) {
        auto mark = std::make_shared<PXPromotion>(PXJson(), this);
        mark->setPromotion_type(kCartProductMobilePriceType);
        promotions_.insert(kCartProductMobilePriceType, mark);
    }
    const PXJson price = info["price"];
    // price_ stays null when "price" is not an object, so every caller of price() must check it.
    if (price.isObject())
        price_ = std::make_unique<PXCartProductPrice>(price);
    const PXJson catalog = info["catalog"];
    if (catalog.isArray()) {
        catalog_ = catalog;
        QStringList values;
        // Each catalog entry contributes the value of its first member as members() lists it, or
        // empty text for an empty entry; e.g. entries {color: red} and {size: L} give "red/L".
        for (const PXJson &entry : catalog.elements()) {
            const auto members = entry.members();
            values << (members.isEmpty() ? QString() : members.first().second.stringValue());
        }
        attr_ = values.join(QLatin1Char('/'));
    }
}

PXCartProduct::~PXCartProduct() = default;

bool PXCartProduct::isReadableLine(const PXJson &info)
{
    if (!info.isObject())
        return false;
    const PXJson id = info["product_id"];
    // The id must be an integer or a string with non-blank text, so "" and "  " both fail.
    if (!id.isInteger() && !(id.isString() && !id.toString().trimmed().isEmpty()))
        return false;
    // Absent counts and prices are no contradiction (the row has nothing to show); present ones
    // must read.
    const QString countText = cartText(info, "product_count");
    // A present count text must parse through cartCount; an absent one stands for 0 and is used
    // below in the overflow check.
    const std::optional<qint64> count = cartValidText(countText) ? cartCount(countText) : std::optional<qint64>(0);
    if (!count)
        return false;
    // Absent price text passes; present text must convert to cents through pxPriceCents.
    const auto priceReads = [](const QString &text) { return !cartValidText(text) || pxPriceCents(text).has_value(); };
    for (const char *key : {"low_price", "product_total_money"}) {
        if (!priceReads(cartText(info, key)))
            return false;
    }
    const PXJson price = info["price"];
    if (price.isObject()) {
        for (const auto &member : price.members()) {
            const PXJson &v = member.second;
            // Members of "price" are read as strings, numbers through their description(), and any
            // other kind as empty text, which passes.
            if (!priceReads(v.isString() ? v.toString() : v.isNumber() ? v.description() : QString()))
                return false;
        }
    }
    qint64 lineTotal = 0;
    // The last check is that the low price in cents times the count can be computed by
    // pxMoneyTimes; the product itself is thrown away.
    return pxMoneyTimes(cartCents(cartText(info, "low_price")), *count, &lineTotal);
}

PXPromotion *PXCartProduct::promotion(const QString &type) const
{
    const auto it = promotions_.constFind(type);
    return it == promotions_.constEnd() ? nullptr : it.value().get();
}

PXCartGroup *PXCartProduct::parent() const
{
    return static_cast<PXCartGroup *>(parent_.data());
}

void PXCartProduct::setParent(PXCartGroup *group)
{
    parent_ = group;
}

PXCartGroup *PXCartProduct::collectGroup() const
{
    // Only two levels are looked at: the line's own group, or the parent of its shop subgroup; any
    // other parent yields null.
    PXCartGroup *group = parent();
    if (!group)
        return nullptr;
    if (group->isCollectGroup())
        return group;
    PXCartGroup *outer = group->parent();
    return outer && outer->isCollectGroup() ? outer : nullptr;
}

void PXCartProduct::setIsChecked(bool v)
{
    isChecked_ = v;
    // The signal goes out before any other work, even when the value did not change.
    emit isCheckedChanged(v);
    PXCartGroup *collect = collectGroup();
    const bool nPackage = collect && collect->collectType() == kCartProductNPackageType;
    if (isEditing_) {
        if (!nPackage)
            return;
        // Each recursive call sets its own flag before looping, so lines already at v are skipped
        // and the recursion ends once every package line agrees.
        for (const auto &line : collect->products()) {
            if (line->isChecked() != v)
                line->setIsChecked(v);
        }
        return;
    }
    // The lines of an N-piece package are checked together; the reload shows them all.
    const QString ids = nPackage ? collect->itemIdsWithTrailingCommas() : cart_product_item_id_;
    PXCartRequestQueue::sendChange(v ? QStringLiteral("cart_check_item") : QStringLiteral("cart_uncheck_item"),
                                   {{QStringLiteral("item_ids"), ids}, {QStringLiteral("batch_ids"), QString()}},
                                   [](const PXJson &) { PXCartStorage::cartNeedReloadWithoutLoadingAnimation(); });
}

void PXCartProduct::setCount(quint64 v)
{
    const quint64 old = count_;
    count_ = v;
    // Rows hear the old and new counts; outside editing nothing more happens, and no request is
    // sent from here.
    emit countChanged(old, v);
    if (!isEditing_)
        return;
    PXCartGroup *collect = collectGroup();
    const bool package = collect && (collect->collectType() == QLatin1String("225") || collect->collectType() == QLatin1String("226"));
    PXCartGroup *shop = parent();
    // The count only spreads for collect types "225" and "226", and only when the line sits in a
    // shop subgroup under the collect group rather than directly in it.
    if (!package || !shop || shop == collect)
        return;
    for (const auto &line : shop->products()) {
        // Lines already at v are skipped, which ends the recursion as each sibling calls setCount
        // in turn.
        if (line.get() != this && line->count() != v)
            line->setCount(v);
    }
}

quint64 PXCartProduct::productUIComponents() const
{
    // Example: a gift promotion with a chosen gift gives 2+4+8 = 14; an exchange promotion plus a
    // buy-one-get-several promotion, with nothing chosen, gives 2+4+16 = 22.
    quint64 kind = 2;
    if (promotions_.contains(kCartProductGiftType) || promotions_.contains(kCartProductExchangeType))
        kind += 4;
    if (hasSelectedGift())
        kind += 8;
    if (promotions_.contains(kCartProductSeveralGiftsType))
        kind += 16;
    return kind;
}

bool PXCartProduct::hasSelectedGift() const
{
    for (const QString &type : {kCartProductGiftType, kCartProductExchangeType}) {
        const PXPromotion *p = promotion(type);
        if (p && p->hasSelectedGift())
            return true;
    }
    return false;
}

void PXCartProduct::removeSelf()
{
    PXCartGroup *collect = collectGroup();
    // A line of an N-piece package cannot leave alone; the whole collect group is removed instead.
    if (collect && collect->collectType() == kCartProductNPackageType) {
        collect->removeSelf();
        return;
    }
    PXCartRequestQueue::sendChange(QStringLiteral("cart_remove_item"),
                                   {{QStringLiteral("item_ids"), cart_product_item_id_}, {QStringLiteral("batch_ids"), QString()}},
                                   [](const PXJson &) { PXCartStorage::cartNeedReloadWithOption(4); });
}
