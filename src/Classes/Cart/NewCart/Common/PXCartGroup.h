#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class PXCartProduct;
class PXPromotion;
class PXCartShopGroup;

// One section of the cart: the lines of a collect promotion (with shop subgroups), of one shop,
// or the lines that cannot be bought here (with shop subgroups). Built by the storage at every
// reload; the storage's `data` owns the top-level groups, a group owns its subgroups and lines.
//
// Assigning `isChecked` passes the state down and tells the server (the same value too);
// reverseCheck() recomputes it from the children and never sends. Headers subscribe to
// isCheckedChanged. Main thread only.
class PXCartGroup : public QObject
{
    Q_OBJECT
public:
    enum Type { CollectType = 0, ShopType = 1, DisableCheckType = 2 };

    PXCartGroup(const QString &groupId, const QString &name);   // initWithId:name:
    ~PXCartGroup() override;

    PXPromotion *promotion() const { return promotion_.get(); }
    void setPromotion(std::shared_ptr<PXPromotion> p) { promotion_ = std::move(p); }
    const QList<std::shared_ptr<PXCartProduct>> &products() const { return products_; }
    // The shop subgroups (collect and unavailable groups); empty for shop groups.
    const QList<std::shared_ptr<PXCartShopGroup>> &subgroups() const { return subgroups_; }
    bool hasSubgroups() const { return hasSubgroups_; }
    void setSubgroups(const QList<std::shared_ptr<PXCartShopGroup>> &groups);
    PXCartGroup *parent() const;
    void setParent(PXCartGroup *group);
    const QDateTime &addedDate() const { return addedDate_; }
    void setAddedDate(const QDateTime &d) { addedDate_ = d; }
    const QString &groupId() const { return groupId_; }
    void setGroupId(const QString &v) { groupId_ = v; }
    const QString &name() const { return name_; }
    void setName(const QString &v) { name_ = v; }
    int type() const { return type_; }
    bool isChecked() const { return isChecked_; }
    bool isEditing() const { return isEditing_; }
    void setIsEditing(bool v) { isEditing_ = v; }
    qint64 shopId() const { return shopId_; }
    const QString &collectType() const { return collectType_; }
    bool isCollectGroup() const { return type_ == CollectType; }
    bool isShopGroup() const { return type_ == ShopType; }
    bool isDisableCheckGroup() const { return type_ == DisableCheckType; }

    void addProduct(const std::shared_ptr<PXCartProduct> &product);
    // Sorts the lines latest first (by their date text, whose fixed width keeps time order).
    void sortProductsByDate();
    // Outside a recompute: passes the state to subgroups or lines, then sends the group's own
    // check request and reloads.
    void setIsChecked(bool v);
    void reverseCheck();
    // Removes every line of the group from the server's cart, then reloads.
    void removeSelf();
    // The ids of every line, each followed by ",".
    QString itemIdsWithTrailingCommas() const;

signals:
    void isCheckedChanged(bool checked);

protected:
    void setType(int type) { type_ = type; }
    void setShopId(qint64 id) { shopId_ = id; }
    void setCollectType(const QString &t) { collectType_ = t; }
    virtual void productAdded(PXCartProduct *) {}

private:
    std::shared_ptr<PXPromotion> promotion_;
    QList<std::shared_ptr<PXCartProduct>> products_;
    QList<std::shared_ptr<PXCartShopGroup>> subgroups_;
    bool hasSubgroups_ = false;
    QPointer<QObject> parent_;
    QDateTime addedDate_;
    QString groupId_;
    QString name_;
    int type_ = ShopType;
    bool isChecked_ = false;
    bool isEditing_ = false;
    qint64 shopId_ = -1;
    QString collectType_ = QStringLiteral("-1");
    bool recomputing_ = false;
};
