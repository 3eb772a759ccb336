#pragma once

#include "platform/foundation/PXJson.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class PXCartGroup;
class PXCartProductPrice;
class PXPromotion;

// One line of the server-held cart, built from an element of the "products" array of
// "cart_list_product" at every reload and thrown away with the previous cart.
//
// Assigning `isChecked` tells the server (one line, or every line of its N-piece package) and
// reloads the cart; rows subscribe to isCheckedChanged / countChanged and are dropped when the
// line goes. Built, read and changed on the main thread only.
class PXCartProduct : public QObject
{
    Q_OBJECT
public:
    explicit PXCartProduct(const PXJson &info);   // initWithInfo
    ~PXCartProduct() override;

    // ---- wire fields ----
    const PXJson &info() const { return info_; }
    const PXJson &catalog() const { return catalog_; }
    const QString &cart_product_item_id() const { return cart_product_item_id_; }
    const QString &product_id() const { return product_id_; }
    const QString &main_product_id() const { return main_product_id_; }
    const QString &product_name() const { return product_name_; }
    const QString &product_image() const { return product_image_; }
    const QString &product_count() const { return product_count_; }
    const QString &product_total_money() const { return product_total_money_; }
    const QString &shop_id() const { return shop_id_; }
    const QString &shop_name() const { return shop_name_; }
    const QString &is_checked() const { return is_checked_; }
    const QString &allow_check() const { return allow_check_; }
    const QString &is_presale() const { return is_presale_; }
    const QString &is_ebook() const { return is_ebook_; }
    const QString &stock() const { return stock_; }
    const QString &add_cart_date() const { return add_cart_date_; }
    const QString &addedDate() const { return addedDate_; }
    const QString &low_price() const { return low_price_; }
    const QString &have_mobile_price() const { return have_mobile_price_; }

    void setCart_product_item_id(const QString &v) { cart_product_item_id_ = v; }
    void setProduct_id(const QString &v) { product_id_ = v; }
    void setMain_product_id(const QString &v) { main_product_id_ = v; }
    void setProduct_name(const QString &v) { product_name_ = v; }
    void setProduct_image(const QString &v) { product_image_ = v; }
    void setProduct_count(const QString &v) { product_count_ = v; }
    void setProduct_total_money(const QString &v) { product_total_money_ = v; }
    void setShop_id(const QString &v) { shop_id_ = v; }
    void setShop_name(const QString &v) { shop_name_ = v; }
    void setIs_checked(const QString &v) { is_checked_ = v; }
    void setAllow_check(const QString &v) { allow_check_ = v; }
    void setIs_presale(const QString &v) { is_presale_ = v; }
    void setIs_ebook(const QString &v) { is_ebook_ = v; }
    void setStock(const QString &v) { stock_ = v; }
    void setAdd_cart_date(const QString &v) { add_cart_date_ = v; }
    void setAddedDate(const QString &v) { addedDate_ = v; }
    void setLow_price(const QString &v) { low_price_ = v; }
    void setHave_mobile_price(const QString &v) { have_mobile_price_ = v; }

    // A line the cart can show, sell and add up: an object with a product id, a count that is a
    // whole number from 0 up, prices that are amounts from 0 up within the range, and a unit
    // price times the count that fits. Any other line is unreadable: it shows as unavailable
    // (its prices say so), cannot be checked and is left out of the selection; the shopper can
    // still remove it.
    static bool isReadableLine(const PXJson &info);

    // ---- derived ----
    bool isReadable() const { return isReadable_; }
    // Unavailable here: not checkable on the server, an e-book, or an unreadable line.
    bool isDisableCheck() const { return isDisableCheck_; }
    const QString &attr() const { return attr_; }
    quint64 count() const { return count_; }
    bool isChecked() const { return isChecked_; }
    bool isEditing() const { return isEditing_; }
    bool isPackageProduct() const { return isPackageProduct_; }
    bool isNPackageProduct() const { return isNPackageProduct_; }
    // promotion type text ("3", "28", "30", "-1" ...) -> promotion.
    const QMap<QString, std::shared_ptr<PXPromotion>> &promotions() const { return promotions_; }
    PXPromotion *promotion(const QString &type) const;
    PXCartProductPrice *price() const { return price_.get(); }
    // The group the line is shown in (not owned).
    PXCartGroup *parent() const;
    // The collect group the line belongs to through its shop subgroup (or directly), if any.
    PXCartGroup *collectGroup() const;

    // Every assignment outside editing sends "cart_check_item" / "cart_uncheck_item" (the
    // same value too) and reloads the cart; see the .cpp.
    void setIsChecked(bool v);
    // While editing a package: every line of the same shop subgroup takes the new count.
    void setCount(quint64 v);
    void setIsEditing(bool v) { isEditing_ = v; }
    void setIsPackageProduct(bool v) { isPackageProduct_ = v; }
    void setIsNPackageProduct(bool v) { isNPackageProduct_ = v; }
    void setParent(PXCartGroup *group);

    // ---- DrawHelper ----
    // The row's layout kind: 2 plain, +4 with a gift/exchange promotion, +8 a gift chosen,
    // +16 with a buy-one-get-several promotion.
    quint64 productUIComponents() const;
    bool hasSelectedGift() const;

    // Removes the line (or its whole N-piece package) from the server's cart, then reloads.
    void removeSelf();

signals:
    void isCheckedChanged(bool checked);
    void countChanged(quint64 oldCount, quint64 newCount);

private:
    PXJson info_;
    PXJson catalog_;
    QString cart_product_item_id_, product_id_, main_product_id_, product_name_, product_image_;
    QString product_count_, product_total_money_, shop_id_, shop_name_, is_checked_, allow_check_;
    QString is_presale_, is_ebook_, stock_, add_cart_date_, addedDate_, low_price_, have_mobile_price_;
    bool isReadable_ = false;
    bool isDisableCheck_ = false;
    QString attr_;
    quint64 count_ = 0;
    bool isChecked_ = false;
    bool isEditing_ = false;
    bool isPackageProduct_ = false;
    bool isNPackageProduct_ = false;
    QMap<QString, std::shared_ptr<PXPromotion>> promotions_;
    std::unique_ptr<PXCartProductPrice> price_;
    QPointer<QObject> parent_;
};
