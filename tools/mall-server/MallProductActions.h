#pragma once

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class MallServer;

// The product page's actions: "get_product" (data/product_pages.json, one sample per shape of
// product, and a plain record for every other product of data/products.json and of the
// catalogue),
// "get_product_contenthtml" / "get_product_html" (the HTML description) and the wish-list
// toggle "add_wishlist" / "delete_wishlist" and the personal centre's paged "list_wishlist",
// which need a signed-in token.
void registerProductActions(MallServer &server);

// The wish lists of the shoppers, by customer id, newest first (server thread and tests;
// locked). A shopper's list starts as the sample of data/wishlists.json (the sample shopper
// 10001 keeps 30 catalogue products), read when the list is first used.
class MallWishlistStore : public QObject
{
public:
    using Seed = std::function<QStringList(const QString &custid)>;
    explicit MallWishlistStore(QObject *parent, Seed seed = {})
        : QObject(parent), m_seed(std::move(seed)) { setObjectName(QStringLiteral("MallWishlistStore")); }
    // The store of `server` (created by registerProductActions).
    static MallWishlistStore *of(const MallServer *server);

    bool contains(const QString &custid, const QString &productId) const;
    // Puts the product at the head of the list (once).
    void add(const QString &custid, const QString &productId);
    // False when the product was not in the list.
    bool remove(const QString &custid, const QString &productId);
    // The product ids, newest first.
    QStringList list(const QString &custid) const;
    // Every list empty (no sample is read again).
    void clear();

private:
    QStringList &listLocked(const QString &custid) const;

    mutable QMutex m_mutex;
    Seed m_seed;
    mutable QHash<QString, QStringList> m_lists;
};
