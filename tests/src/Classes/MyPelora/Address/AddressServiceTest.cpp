// What each address request sends, which records the answers become, and how the mall's
// address book keeps what a change does not name.

#include "MallAddressActions.h"
#include "PXEngine/OldService/PXAddressService/PXAddressService.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"

#include <functional>

namespace {

// Fixture on top of OrderTest that drives PXAddressService against the test server and reads the
// server's mall address store directly, so a test can check both the parsed answer and what the
// store now holds.
class AddressServiceTest : public OrderTest
{
protected:
    // Runs one operation and waits for its answer.
    PXModelPtr run(const std::function<void(PXAddressService &)> &operation)
    {
        // Filled by the service's callback; it stays null if no answer arrives before the wait
        // gives up, so callers must check it before use.
        PXModelPtr answer;
        auto service = std::make_shared<PXAddressService>(&owner, [&](const PXModelPtr &m) { answer = m; });
        operation(*service);
        // Pumps the event loop until the callback fires. A timeout is recorded as a failure but
        // does not stop the test, and a null model is returned.
        EXPECT_TRUE(pxRunLoopUntil([&] { return answer != nullptr; }, 8000));
        service->releaseService();
        return answer;
    }
    std::shared_ptr<PXAddress> runList(const std::function<void(PXAddressService &)> &operation)
    {
        // Yields null both when no answer came and when the answer is not an address list, so
        // callers need only one null check.
        return std::dynamic_pointer_cast<PXAddress>(run(operation));
    }
    // The stored addresses' ids in list order.
    QStringList storedIds()
    {
        QStringList ids;
        // Reads the store itself rather than going through the service, so the order here is the
        // store's own, and a default change can be seen as which id comes first.
        for (const auto &a : MallAddressStore::of(server.get())->addresses(kShopper))
            ids << QString::fromUtf8(a.at("addr_id").as_string().c_str());
        return ids;
    }
    // Passed as the owner of every service made by this fixture; it lives as long as the test.
    QObject owner;
};

} // namespace

TEST_F(AddressServiceTest, RequestTable)
{
    struct Case {
        const char *action;
        std::function<void(PXAddressService &)> op;
        QString params;
    };
    // Null and empty strings differ on the wire: an empty argument still sends "key=", while a
    // null one leaves the key out. Compare the two add_address_new rows, where quarter_id, tel and
    // id_card appear only in the first.
    const QString n;   // a null argument: its key stays out
    const Case cases[] = {
        {"get_address_list", [](PXAddressService &s) { s.getAddress(); }, ""},
        {"delete_address_new", [](PXAddressService &s) { s.deleteAddressByAddressId("5003"); }, "&address_id=5003"},
        {"set_address_default", [](PXAddressService &s) { s.defaultAddressByAddressId("5002"); }, "&address_id=5002"},
        {"add_address_new",
         [](PXAddressService &s) { s.addAddress("110000", "110100", "110101", "", "长街 1&2号", "王五", "100000", "13900000000", "", ""); },
         "&province_id=110000&city_id=110100&region_id=110101&quarter_id=&address_detail=%E9%95%BF%E8%A1%97%201%262%E5%8F%B7"
         "&receiver_name=%E7%8E%8B%E4%BA%94&postcode=100000&mobile=13900000000&tel=&id_card="},
        {"add_address_new",
         [n](PXAddressService &s) { s.addAddress("110000", "110100", "110101", n, "x", "y", "1", "2", n, n); },
         "&province_id=110000&city_id=110100&region_id=110101&address_detail=x&receiver_name=y&postcode=1&mobile=2"},
        {"modify_address_new",
         [n](PXAddressService &s) { s.modifyAddressByAddressId("5001", "310000", "310100", "310104", "", "a", "b", "2", "3", "4", n); },
         "&address_id=5001&province_id=310000&city_id=310100&region_id=310104&quarter_id=&address_detail=a&receiver_name=b"
         "&postcode=2&mobile=3&tel=4"},
        {"save_address", [](PXAddressService &s) { s.saveAddress("5001", "0", "1"); }, "&address_id=5001&shop_id=0&order_items_type=1"},
        {"get_province", [](PXAddressService &s) { s.getProvince(); }, ""},
        {"get_city", [](PXAddressService &s) { s.getCity("110000"); }, "&parent_id=110000"},
        {"get_town", [](PXAddressService &s) { s.getTown("110100"); }, "&parent_id=110100"},
        {"get_time", [n](PXAddressService &s) { s.updateAddress(n); }, "&address_check=20111201"},
        {"get_time", [](PXAddressService &s) { s.updateAddress("20260101"); }, "&address_check=20260101"},
    };
    // Each row runs its operation, then looks up the last request the server saw for that action
    // and compares only the action-specific parameters.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(run(c.op));
        const auto r = server->lastRequest(QString::fromLatin1(c.action));
        ASSERT_TRUE(r);
        const QString &q = r->query;
        // "client_version=3.4.5" is 20 characters, so from lands just past it. For a query
        // "...client_version=3.4.5&address_id=5003&udid=..." the slice is "&address_id=5003", and
        // for operations without parameters it is empty. Every request must carry both markers.
        const qsizetype from = q.indexOf(QStringLiteral("client_version=3.4.5")) + 20;
        const qsizetype to = q.indexOf(QStringLiteral("&udid="));
        const QString sent = q.mid(from, to - from);
        EXPECT_EQ(sent.toStdString(), c.params.toStdString());
    }
}

TEST_F(AddressServiceTest, ParsesAddressListsAndUpdates)
{
    struct Case {
        const char *answer;
        int count;   // -1: no list
    };
    const Case cases[] = {
        {R"({"errorCode":0,"cust_settings":[{"addr_id":"1","ship_name":"A","id":"x"},{"addr_id":"2","ship_tel":""}]})", 2},
        {R"({"errorCode":0})", -1},
        {R"({"errorCode":0,"cust_settings":{"addr_id":"1"}})", -1},
        {R"({"errorCode":0,"cust_settings":[]})", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const auto address = PXAddressService::assembledAddress(PXJson::parse(QByteArray(c.answer)));
        // A missing key and a cust_settings that is an object both give no list, while an empty
        // array gives a present list of size 0.
        ASSERT_EQ(address->custSettings.has_value(), c.count >= 0);
        if (c.count > 0) {
            ASSERT_EQ(address->custSettings->size(), c.count);
            EXPECT_EQ(address->custSettings->at(0)->ship_name().toStdString(), "A");
            // An empty value leaves the property unset.
            EXPECT_TRUE(address->custSettings->at(1)->ship_tel().isNull());
        }
    }
    // The update answer carries a timestamp and an address_result array of region changes.
    const auto info = PXAddressService::assembledUpdateInfo(PXJson::parse(QByteArray(
        R"({"timestamp":"1700000000","address_result":[{"id":"1","action":"add","parent_id":"9000","name":"P","is_cod":1}]})")));
    EXPECT_EQ(info->timestamp().toStdString(), "1700000000");
    ASSERT_TRUE(info->addressResultArray && info->addressResultArray->size() == 1);
    const auto row = info->addressResultArray->at(0);
    // Five fields are joined so one check covers them all; the numeric is_cod 1 comes back as the
    // text "1".
    EXPECT_EQ((row->px_id() + row->action() + row->parent_id() + row->name() + row->is_cod()).toStdString(), "1add9000P1");
    // An address_result that is an object rather than an array gives no result array.
    EXPECT_FALSE(PXAddressService::assembledUpdateInfo(PXJson::parse(QByteArray(R"({"address_result":{}})")))->addressResultArray);
}

TEST_F(AddressServiceTest, TwoKindsOnOneInstanceParseApart)
{
    QList<PXModelPtr> answers;
    // One instance sends both requests, so the test shows each answer is parsed by its own
    // request's kind and not by whichever request was sent last.
    auto service = std::make_shared<PXAddressService>(&owner, [&](const PXModelPtr &m) { answers.append(m); });
    service->getAddress();
    service->updateAddress(QString());
    ASSERT_TRUE(pxRunLoopUntil([&] { return answers.size() == 2; }, 8000));
    int lists = 0, updates = 0;
    for (const PXModelPtr &m : answers) {
        // The casts count kinds. Exactly one of each means neither answer was parsed as the other
        // type.
        lists += std::dynamic_pointer_cast<PXAddress>(m) != nullptr;
        updates += std::dynamic_pointer_cast<AddressUpdateInfo>(m) != nullptr;
    }
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(updates, 1);
    service->releaseService();
}

// The steps share the server's store and must run in this order: the add makes 13 entries, its id
// is taken from the last entry, and the delete brings the count back to the starting 12.
TEST_F(AddressServiceTest, MallAddressBookKeepsWhatAChangeDoesNotName)
{
    const auto listed = runList([](PXAddressService &s) { s.getAddress(); });
    ASSERT_TRUE(listed && !listed->hasError() && listed->custSettings);
    ASSERT_EQ(listed->custSettings->size(), 12);
    const auto first = listed->custSettings->at(0);
    EXPECT_EQ((first->province_name() + first->city_name() + first->town_name()).toStdString(), "北京北京市东城区");

    const QString n;
    auto added = runList([n](PXAddressService &s) { s.addAddress("310000", "310100", "310115", "", "世纪大道 8&9号", "钱七", "200120", "13700000000", "", n); });
    ASSERT_TRUE(added && !added->hasError());
    ASSERT_EQ(added->custSettings->size(), 13);
    // The new address is expected at the end of the returned list, which is where its id is taken
    // from for the later delete.
    const QString newId = added->custSettings->last()->addr_id();
    EXPECT_EQ(added->custSettings->last()->ship_address().toStdString(), "世纪大道 8&9号");

    // Only the mobile changes; an empty telephone clears it; the rest stays.
    auto modified = runList([n](PXAddressService &s) { s.modifyAddressByAddressId("5001", n, n, n, n, n, n, n, "13811112222", "", n); });
    ASSERT_TRUE(modified && !modified->hasError());
    const auto changed = modified->custSettings->at(0);
    EXPECT_EQ((changed->ship_mb() + changed->ship_name() + changed->town_id()).toStdString(), "13811112222张伟110101");
    // The empty telephone was sent as "" rather than null, so it clears the stored value instead
    // of keeping it.
    EXPECT_TRUE(changed->ship_tel().isNull());

    // A change that leaves no street is refused.
    auto refused = runList([n](PXAddressService &s) { s.modifyAddressByAddressId("5002", n, n, n, n, " ", n, n, n, n, n); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->errorCode(), kMallAddressRefusedCode);

    // newId is captured by value, because the lambda runs inside run().
    auto deleted = runList([newId](PXAddressService &s) { s.deleteAddressByAddressId(newId); });
    ASSERT_TRUE(deleted && !deleted->hasError());
    EXPECT_FALSE(storedIds().contains(newId));
    EXPECT_EQ(storedIds().size(), 12);

    auto moved = runList([](PXAddressService &s) { s.defaultAddressByAddressId("5004"); });
    ASSERT_TRUE(moved && !moved->hasError());
    // Setting the default moves that address to the front of the stored list.
    EXPECT_EQ(storedIds().first().toStdString(), "5004");

    // A shopper without addresses: code 2.
    MallAddressStore::of(server.get())->setAddresses(kShopper, {});
    const auto none = runList([](PXAddressService &s) { s.getAddress(); });
    ASSERT_TRUE(none && none->hasError());
    EXPECT_EQ(none->errorCode(), kMallAddressNoneCode);
}

TEST_F(AddressServiceTest, MallRegionTableNamesAddressesAndListsTheCurrentRegions)
{
    // A district added by a later change names an address like the regions of the table.
    const QString n;
    // Mobile is empty and the telephone is set, for an address in a district the region table does
    // not start with.
    const auto added = runList([n](PXAddressService &s) { s.addAddress("120000", "120100", "120119", "", "南京路1号", "钱七", "300000", "", "022-1234", n); });
    ASSERT_TRUE(added && !added->hasError());
    const auto tianjin = added->custSettings->last();
    EXPECT_EQ((tianjin->province_name() + tianjin->city_name() + tianjin->town_name()).toStdString(), "天津天津市蓟州区");

    // The region lists leave out what a change removed and hold each region once.
    const struct {
        std::function<void(PXAddressService &)> op;
        const char *names;
    } lists[] = {
        {[](PXAddressService &s) { s.getTown("120100"); }, "和平区,蓟州区"},
        {[](PXAddressService &s) { s.getCity("310000"); }, "上海市"},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.names);
        const PXModelPtr answer = run(l.op);
        ASSERT_TRUE(answer && !answer->hasError());
        QStringList names;
        // The region lists are read from the answer's raw JSON "list" array, in the order the
        // server returns them.
        for (const PXJson &row : answer->dictOriginalData()["list"].elements())
            names << row["name"].toString();
        EXPECT_EQ(names.join(QLatin1Char(',')), QString::fromUtf8(l.names));
    }
    const PXModelPtr provinces = run([](PXAddressService &s) { s.getProvince(); });
    ASSERT_TRUE(provinces);
    QStringList ids;
    for (const PXJson &row : provinces->dictOriginalData()["list"].elements())
        ids << row["id"].toString();
    // Checks that the province 110000 appears once, as the list should hold each region a single
    // time.
    EXPECT_EQ(ids.count(QStringLiteral("110000")), 1);
    EXPECT_GE(ids.size(), 34);
}
