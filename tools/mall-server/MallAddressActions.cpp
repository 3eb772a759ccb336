/*
 * Keeps each shopper's delivery addresses in memory and answers the address and region actions
 * that registerAddressActions installs. A MallAddressStore is made a child of the server and found
 * again by its object name. It holds one list per shopper, filled on first access from that
 * shopper's entry in addresses.json. Each handler copies the list under the store's mutex, changes
 * the copy and writes it back with setAddresses. Region names come from a table rebuilt for each
 * answer from regions.txt plus the ordered changes in address_updates.json. Every address action
 * passes through a wrapper that demands a signed-in shopper before its handler runs.
 */
#include "MallAddressActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallOrderActions.h"
#include "MallServer.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// The object name given to the store at registration; MallAddressStore::of looks the store up by
// this exact string.
const char *const kMallAddressStoreName = "mallAddressStore";
const QString kAddressSamplesFile = QStringLiteral("addresses.json");
const QString kAddressRegionsFile = QStringLiteral("address_updates.json");
const QString kAddressRegionTableFile = QStringLiteral("regions.txt");
// The parent id whose children get_province lists.
const char *const kAddressRootRegion = "9000";

// Request parameter -> stored key, in the order of the add request.
struct AddressFieldKey {
    const char *param;
    const char *key;
};
// Only the keys listed here are ever taken from a request, and some are renamed on the way in. For
// example, the request's region_id is stored as town_id and mobile as ship_mb, which are the keys
// addressSetting and addressMissingField read.
constexpr AddressFieldKey kAddressFields[] = {
    {"province_id", "province_id"}, {"city_id", "city_id"},         {"region_id", "town_id"},
    {"quarter_id", "quarter_id"},   {"address_detail", "ship_address"}, {"receiver_name", "ship_name"},
    {"postcode", "ship_zip"},       {"mobile", "ship_mb"},          {"tel", "ship_tel"},
    {"id_card", "id_card"},
};

// The refusal shape of this area, an errorCode with a message; callers pass kMallAddressNoneCode,
// kMallAddressRefusedCode or the order area's sign-in code.
json::object addressError(int code, const QString &message)
{
    return json::object{{"errorCode", code}, {"errorMsg", jstr(message)}};
}

// Rows from regions.txt carry "id"; an update row whose "id" is missing or empty is matched by its
// "px_id" instead.
QString addressRegionId(const json::object &row)
{
    const QString id = qstr(row.if_contains("id"));
    return id.isEmpty() ? qstr(row.if_contains("px_id")) : id;
}

// The rows of regions.txt (id, parent_id, name, is_cod, is_to_door; tab-separated).
json::array addressRegionTable(const MallServer &server)
{
    json::array rows;
    // Read relative to the server's data directory; a file that cannot be opened gives an empty
    // table rather than an error.
    QFile file(QDir(server.dataDir()).filePath(kAddressRegionTableFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QStringList f = line.split(QLatin1Char('\t'));
        // The line is trimmed before the split, so trailing tabs are dropped too. Blank lines,
        // lines starting with '#' and rows with fewer than five fields are skipped.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || f.size() < 5)
            continue;
        // Each file row is tagged action "add" so it has the same shape as an update row and can
        // be replaced by one with the same id.
        rows.push_back(json::object{{"id", jstr(f[0])}, {"parent_id", jstr(f[1])}, {"name", jstr(f[2])},
                                    {"is_cod", jstr(f[3])}, {"is_to_door", jstr(f[4])}, {"action", "add"}});
    }
    return rows;
}

// The region table as it stands: regions.txt, then the changes of address_updates.json in
// order ("add" puts a region in or replaces it, "del" takes it out). With `withRemoved`, removed
// regions stay (their names still name the addresses stored with them).
json::array addressRegionRows(const MallServer &server, bool withRemoved = true)
{
    json::array rows = addressRegionTable(server);
    const json::value table = server.dataFile(kAddressRegionsFile);
    const json::object *o = table.if_object();
    const json::value *updates = o ? o->if_contains("rows") : nullptr;
    // Without a "rows" array the updates are ignored and the file table stands alone.
    if (!updates || !updates->is_array())
        return rows;
    for (const json::value &v : updates->as_array()) {
        const json::object *row = v.if_object();
        if (!row)
            continue;
        const QString id = addressRegionId(*row);
        const bool removal = qstr(row->if_contains("action")) == QLatin1String("del");
        // With withRemoved, a "del" row is skipped entirely, so the region it names stays in the
        // table; only addressRegionsAnswer passes false.
        if (removal && withRemoved)
            continue;
        // A change replaces the region of its id (or takes it out).
        json::array kept;
        // Drops every row with this id, so an update both replaces and deduplicates. For example,
        // a file row for some id followed by an "add" for the same id leaves only the update row,
        // appended at the end.
        for (const json::value &r : rows)
            if (!r.is_object() || addressRegionId(r.as_object()) != id)
                kept.push_back(r);
        rows = std::move(kept);
        if (!removal)
            rows.push_back(*row);
    }
    return rows;
}

// Linear search; an empty id, or an id not in the table, gives an empty name rather than an error.
QString addressRegionName(const json::array &rows, const QString &id)
{
    if (id.isEmpty())
        return {};
    for (const json::value &v : rows)
        if (const json::object *row = v.if_object(); row && addressRegionId(*row) == id)
            return qstr(row->if_contains("name"));
    return {};
}

QString addressField(const json::object &a, const char *key)
{
    return qstr(a.if_contains(key));
}

// One stored address as the answer's "cust_settings" object, with its region names.
json::object addressSetting(const json::array &regions, const json::object &a)
{
    json::object o;
    o["addr_id"] = jstr(addressField(a, "addr_id"));
    // The country name is fixed, and only the four region levels are looked up by id. id_card is
    // stored but is not part of this answer.
    o["country_name"] = jstr(QStringLiteral("中国"));
    o["province_id"] = jstr(addressField(a, "province_id"));
    o["province_name"] = jstr(addressRegionName(regions, addressField(a, "province_id")));
    o["city_id"] = jstr(addressField(a, "city_id"));
    o["city_name"] = jstr(addressRegionName(regions, addressField(a, "city_id")));
    o["town_id"] = jstr(addressField(a, "town_id"));
    o["town_name"] = jstr(addressRegionName(regions, addressField(a, "town_id")));
    o["quarter_id"] = jstr(addressField(a, "quarter_id"));
    o["quarter_name"] = jstr(addressRegionName(regions, addressField(a, "quarter_id")));
    for (const char *key : {"ship_address", "ship_name", "ship_zip", "ship_mb", "ship_tel"})
        o[key] = jstr(addressField(a, key));
    return o;
}

// An empty list is answered with kMallAddressNoneCode, never with an empty cust_settings array.
// The region table is built once per answer and shared by all its addresses.
json::value addressListAnswer(const MallServer &server, const QList<json::object> &list)
{
    if (list.isEmpty())
        return addressError(kMallAddressNoneCode, QStringLiteral("您还没有收货地址"));
    const json::array regions = addressRegionRows(server);
    json::array settings;
    for (const json::object &a : list)
        settings.push_back(addressSetting(regions, a));
    return json::object{{"errorCode", 0}, {"cust_settings", std::move(settings)}};
}

// What an add or a modify leaves stored must still be a deliverable address.
QString addressMissingField(const json::object &a)
{
    // Checks run in this order and the first failure's message is returned: province and city,
    // then the detail text, then the receiver name, then at least one of mobile or telephone. Town
    // and quarter may stay empty, and an empty result means the address may be stored.
    if (addressField(a, "province_id").isEmpty() || addressField(a, "city_id").isEmpty())
        return QStringLiteral("请选择省市");
    if (addressField(a, "ship_address").trimmed().isEmpty())
        return QStringLiteral("请填写详细地址");
    if (addressField(a, "ship_name").trimmed().isEmpty())
        return QStringLiteral("请填写收货人姓名");
    if (addressField(a, "ship_mb").isEmpty() && addressField(a, "ship_tel").isEmpty())
        return QStringLiteral("请填写手机或电话");
    return {};
}

// The request's fields over `a`: present keys replace (empty ones clear), absent keys keep.
void addressApplyRequest(const MallRequest &r, json::object &a)
{
    // hasParam tells an absent key from an empty one. A modify that sends receiver_name empty
    // clears ship_name, which addressMissingField then refuses; leaving receiver_name out keeps
    // the stored name.
    for (const AddressFieldKey &f : kAddressFields) {
        const QString param = QString::fromLatin1(f.param);
        if (r.hasParam(param))
            a[f.key] = jstr(r.param(param));
    }
}

// An empty id never matches, even an address stored without addr_id. -1 means not found, and each
// caller answers it with the "address does not exist" refusal.
qsizetype addressIndexOf(const QList<json::object> &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!id.isEmpty() && addressField(list[i], "addr_id") == id)
            return i;
    return -1;
}

// Uses the table with removals applied, so deleted regions drop out of the pick lists while stored
// addresses are still named through the default table. An empty parentId matches nothing and
// yields an empty list with errorCode 0; a row without "name" gets an empty string.
json::value addressRegionsAnswer(const MallServer &server, const QString &parentId)
{
    json::array list;
    for (const json::value &v : addressRegionRows(server, false)) {
        const json::object *row = v.if_object();
        if (row && !parentId.isEmpty() && qstr(row->if_contains("parent_id")) == parentId)
            list.push_back(json::object{{"id", jstr(addressRegionId(*row))}, {"name", row->contains("name") ? row->at("name") : json::value("")}});
    }
    return json::object{{"errorCode", 0}, {"list", std::move(list)}};
}

using AddressHandler = std::function<json::value(MallAddressStore &, const QString &, const MallRequest &)>;

} // namespace

// Parented to the server, so it lives as long as the server. The object name is set by
// registerAddressActions, so of() finds nothing before registration.
MallAddressStore::MallAddressStore(MallServer *server) : QObject(server), m_server(server) {}

// Looks only among the server's direct children; a null server gives null.
MallAddressStore *MallAddressStore::of(const MallServer *server)
{
    return server ? server->findChild<MallAddressStore *>(QString::fromLatin1(kMallAddressStoreName),
                                                            Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// The caller must hold m_mutex. The first access for a shopper copies that shopper's array from
// addresses.json, dropping non-object entries, into m_lists. Later accesses read m_lists only, so
// the file is not reread until reset clears the cache. An unknown shopper gets an empty list, and
// that empty list is cached too.
QList<json::object> &MallAddressStore::listOf(const QString &custid)
{
    auto it = m_lists.find(custid);
    if (it != m_lists.end())
        return *it;
    QList<json::object> list;
    const json::value samples = m_server->dataFile(kAddressSamplesFile);
    const json::object *all = samples.if_object();
    const json::value *mine = all ? all->if_contains(custid.toStdString()) : nullptr;
    if (mine && mine->is_array())
        for (const json::value &v : mine->as_array())
            if (v.is_object())
                list.append(v.as_object());
    // The reference points into m_lists and stays usable only until the map is next changed; the
    // public methods copy from it while still holding the lock.
    return *m_lists.insert(custid, list);
}

// Returns a copy taken under the lock; handlers edit the copy and hand it back to setAddresses.
QList<json::object> MallAddressStore::addresses(const QString &custid)
{
    QMutexLocker lock(&m_mutex);
    return listOf(custid);
}

// Replaces the shopper's whole list; whatever the caller copied earlier overwrites the stored
// list.
void MallAddressStore::setAddresses(const QString &custid, const QList<json::object> &list)
{
    QMutexLocker lock(&m_mutex);
    m_lists.insert(custid, list);
}

// Counts up from m_nextId's starting value for the life of the store; reset does not rewind it.
QString MallAddressStore::nextId()
{
    QMutexLocker lock(&m_mutex);
    return QString::number(m_nextId++);
}

// Drops every cached list, so the next access for any shopper seeds it again from addresses.json.
void MallAddressStore::reset()
{
    QMutexLocker lock(&m_mutex);
    m_lists.clear();
}

void registerAddressActions(MallServer &server)
{
    auto *store = new MallAddressStore(&server);
    store->setObjectName(QString::fromLatin1(kMallAddressStoreName));
    MallServer *s = &server;
    // Wraps a handler so it runs only for a signed-in shopper. When mallRequireSignIn refuses, its
    // answer is replaced by this area's own refusal carrying kMallOrderSignInCode. Otherwise the
    // handler receives the store and the shopper id.
    const auto signedIn = [s, store](AddressHandler handler) {
        return [s, store, handler](const MallRequest &r) -> json::value {
            QString custid;
            if (mallRequireSignIn(*s, r, &custid))
                return addressError(kMallOrderSignInCode, QStringLiteral("请先登录"));
            return handler(*store, custid, r);
        };
    };
    server.registerAction(QStringLiteral("get_address_list"), true,
                          signedIn([s](MallAddressStore &st, const QString &custid, const MallRequest &) {
                              return addressListAnswer(*s, st.addresses(custid));
                          }));
    server.registerAction(
        QStringLiteral("add_address_new"), true, signedIn([s](MallAddressStore &st, const QString &custid, const MallRequest &r) {
            // Starts from an empty object, so only the request's keys are stored. The id is
            // assigned only after the checks pass, so a refused add uses up no id.
            json::object a;
            addressApplyRequest(r, a);
            if (const QString missing = addressMissingField(a); !missing.isEmpty())
                return json::value(addressError(kMallAddressRefusedCode, missing));
            a["addr_id"] = jstr(st.nextId());
            QList<json::object> list = st.addresses(custid);
            // New addresses go to the end; the front of the list is the default position, as
            // set_address_default shows.
            list.append(a);
            st.setAddresses(custid, list);
            return addressListAnswer(*s, list);
        }));
    server.registerAction(
        QStringLiteral("modify_address_new"), true, signedIn([s](MallAddressStore &st, const QString &custid, const MallRequest &r) {
            QList<json::object> list = st.addresses(custid);
            const qsizetype at = addressIndexOf(list, r.param(QStringLiteral("address_id")));
            if (at < 0)
                return json::value(addressError(kMallAddressRefusedCode, QStringLiteral("收货地址不存在")));
            // The request is applied to a copy and checked before the list is written back, so a
            // refused modify leaves the stored address untouched.
            json::object a = list[at];
            addressApplyRequest(r, a);
            if (const QString missing = addressMissingField(a); !missing.isEmpty())
                return json::value(addressError(kMallAddressRefusedCode, missing));
            list[at] = a;
            st.setAddresses(custid, list);
            return addressListAnswer(*s, list);
        }));
    server.registerAction(
        QStringLiteral("delete_address_new"), true, signedIn([s](MallAddressStore &st, const QString &custid, const MallRequest &r) {
            QList<json::object> list = st.addresses(custid);
            const qsizetype at = addressIndexOf(list, r.param(QStringLiteral("address_id")));
            if (at < 0)
                return json::value(addressError(kMallAddressRefusedCode, QStringLiteral("收货地址不存在")));
            // After removal, an empty list is answered directly with errorCode 0, because
            // addressListAnswer would report kMallAddressNoneCode.
            list.removeAt(at);
            st.setAddresses(custid, list);
            // The last address gone: the list is empty, not refused.
            if (list.isEmpty())
                return json::value(json::object{{"errorCode", 0}, {"cust_settings", json::array()}});
            return addressListAnswer(*s, list);
        }));
    server.registerAction(
        QStringLiteral("set_address_default"), true, signedIn([s](MallAddressStore &st, const QString &custid, const MallRequest &r) {
            QList<json::object> list = st.addresses(custid);
            const qsizetype at = addressIndexOf(list, r.param(QStringLiteral("address_id")));
            if (at < 0)
                return json::value(addressError(kMallAddressRefusedCode, QStringLiteral("收货地址不存在")));
            // QList::move takes the chosen address to index 0 and shifts the ones before it down
            // by one, keeping their order; moving index 2 of [a, b, c] gives [c, a, b].
            list.move(at, 0);
            st.setAddresses(custid, list);
            return addressListAnswer(*s, list);
        }));
    server.registerAction(
        QStringLiteral("save_address"), true, signedIn([s](MallAddressStore &st, const QString &custid, const MallRequest &r) {
            const QList<json::object> list = st.addresses(custid);
            const qsizetype at = addressIndexOf(list, r.param(QStringLiteral("address_id")));
            if (at < 0)
                return json::value(addressError(kMallAddressRefusedCode, QStringLiteral("收货地址不存在")));
            // Echoes only the chosen address as a one-element list and stores nothing.
            return addressListAnswer(*s, {list[at]});
        }));
    server.registerAction(QStringLiteral("get_province"), true, [s](const MallRequest &) -> json::value {
        return addressRegionsAnswer(*s, QString::fromLatin1(kAddressRootRegion));
    });
    // get_city and get_town share one handler; the level comes solely from the parent_id the
    // client sends.
    for (const char *action : {"get_city", "get_town"})
        server.registerAction(QString::fromLatin1(action), true, [s](const MallRequest &r) -> json::value {
            return addressRegionsAnswer(*s, r.param(QStringLiteral("parent_id")));
        });
}
