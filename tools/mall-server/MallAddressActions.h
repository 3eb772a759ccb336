#pragma once

// The shopper's delivery addresses: "get_address_list" (errorCode 2 when the shopper has none),
// "add_address_new", "modify_address_new" (a key that is absent keeps the stored value, an empty
// one clears it), "delete_address_new", "set_address_default" (moves the address to the front),
// "save_address" (an order's address choice, checked and echoed), and the region lists
// "get_province", "get_city", "get_town" read from the region table (data/regions.txt with the
// later changes of data/address_updates.json), which also names the regions of every address.
//
// The sample shopper 10001 starts with the 12 addresses of data/addresses.json; every other
// shopper starts with none. Changes live in memory for the run. All address actions want a
// signed-in shopper (96 otherwise, as the order area).

#include <boost/json.hpp>

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

class MallServer;

// The shopper has no delivery address.
inline constexpr int kMallAddressNoneCode = 2;
// A missing field or an unknown address id.
inline constexpr int kMallAddressRefusedCode = 1;

class MallAddressStore : public QObject
{
public:
    static MallAddressStore *of(const MallServer *server);

    // The shopper's stored addresses (request keys: province_id, city_id, town_id, quarter_id,
    // ship_address, ship_name, ship_zip, ship_mb, ship_tel, id_card, addr_id), in list order.
    QList<boost::json::object> addresses(const QString &custid);
    void setAddresses(const QString &custid, const QList<boost::json::object> &list);
    // The next free address id.
    QString nextId();
    void reset();

private:
    explicit MallAddressStore(MallServer *server);
    friend void registerAddressActions(MallServer &server);
    QList<boost::json::object> &listOf(const QString &custid);   // under the lock

    MallServer *m_server;
    mutable QMutex m_mutex;
    QMap<QString, QList<boost::json::object>> m_lists;
    int m_nextId = 6001;
};

void registerAddressActions(MallServer &server);
