#pragma once

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

class MallServer;

// The product page's actions: "get_product" (data/product_pages.json, one sample per shape of
// product, and a plain record for every other product of data/products.json),
// "get_product_contenthtml" / "get_product_html" (the HTML description) and the wish-list
// toggle "add_wishlist" / "delete_wishlist", which need a signed-in token.
void registerProductActions(MallServer &server);

// The wish lists of the shoppers, by customer id (server thread and tests; locked).
class MallWishlistStore : public QObject
{
public:
    explicit MallWishlistStore(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("MallWishlistStore")); }
    // The store of `server` (created by registerProductActions).
    static MallWishlistStore *of(const MallServer *server);

    bool contains(const QString &custid, const QString &productId) const;
    void add(const QString &custid, const QString &productId);
    // False when the product was not in the list.
    bool remove(const QString &custid, const QString &productId);
    void clear();

private:
    mutable QMutex m_mutex;
    QHash<QString, QSet<QString>> m_lists;
};
