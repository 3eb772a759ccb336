#pragma once

// The server-held cart of the local mall.
//
// Every shopper has a cart of his own: a guest's is keyed by the request's udid, a signed-in
// shopper's by his customer id; "cart_sync" (sent after a sign-in) merges the device's guest
// cart into the customer's. A new cart starts with the sample lines of data/cart/sample_lines.json.
// Money is held in integer cents and written as the mall's texts ("59.00").
//
// Handlers run on the server thread; the store is locked, so tests may read it from any thread.

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <boost/json.hpp>

#include <optional>

class MallServer;
struct MallRequest;

struct MallCartLine {
    qint64 itemId = 0;
    QString productId;
    QString name;
    QString image;
    QString shopId;
    QString shopName;
    qint64 count = 1;
    qint64 stock = 0;
    qint64 originalCents = 0;
    qint64 peloraCents = 0;
    qint64 promotionCents = 0;
    qint64 mobileCents = 0;
    qint64 vipCents = 0;
    bool haveMobilePrice = false;
    bool checked = false;
    bool allowCheck = true;
    bool ebook = false;
    bool presale = false;
    QString addDate;                       // "yyyy-MM-dd HH:mm:ss"
    QString giftId;                        // a gift chosen when added ("1234.1-77")
    boost::json::value singlePromotions;   // array or null
    boost::json::value catalog;            // array or null
    boost::json::value collect;            // object or null

    // The unit price the shopper pays: the member price, else a lower mobile price, else the
    // mall price.
    qint64 unitCents() const;
    // Whether the line can be bought in the application (checkable and no e-book).
    bool buyable() const { return allowCheck && !ebook; }
    // Whether the line can go into an order: buyable and at a count above 0.
    bool orderable() const { return buyable() && count > 0; }
};

class MallCartStore : public QObject
{
public:
    static MallCartStore *of(const MallServer *server);

    // The key of the request's cart: "cust:<id>" when signed in, else "udid:<udid>".
    QString cartKeyOf(const MallRequest &request) const;
    QList<MallCartLine> lines(const QString &cartKey) const;
    // The cart of a signed-in customer ("cust:<custid>").
    QList<MallCartLine> linesOfCustomer(const QString &custid) const { return lines(QStringLiteral("cust:") + custid); }
    void setLines(const QString &cartKey, const QList<MallCartLine> &lines);
    // Moves the guest lines of `udid` into the customer's cart (equal products add their counts).
    void merge(const QString &udid, const QString &custid);
    QString shopName(const QString &shopId) const;
    boost::json::value coupons() const;
    // A long cart of `count` new lines made from the buyable sample lines in turn (gifts, an
    // exchange offer, several gifts, plain), in two shops, a minute apart, newest first; for
    // benchmarks and long-list tests (put it in with setLines).
    QList<MallCartLine> generatedLines(int count) const;
    // Forgets every cart.
    void reset();

    // Locked read-modify-write of one cart.
    template <class F>
    auto update(const QString &cartKey, F f)
    {
        QMutexLocker lock(&m_mutex);
        QList<MallCartLine> &cart = cartLocked(cartKey);
        return f(cart, m_nextItemId);
    }

private:
    explicit MallCartStore(MallServer *server);
    friend void registerCartActions(MallServer &server);
    QList<MallCartLine> &cartLocked(const QString &cartKey) const;
    void loadSampleLocked() const;

    MallServer *m_server;
    mutable QMutex m_mutex;
    mutable bool m_sampleLoaded = false;
    mutable QList<MallCartLine> m_sample;
    mutable boost::json::object m_shops;
    mutable boost::json::value m_coupons;
    mutable QMap<QString, QList<MallCartLine>> m_carts;
    mutable qint64 m_nextItemId = 1;
};

// The "cart_list_product" answer of these lines (what a reload of that cart reads).
boost::json::object mallCartListAnswer(const QList<MallCartLine> &lines);

// "59.00" from 5900.
QString mallMoneyText(qint64 cents);

void registerCartActions(MallServer &server);
