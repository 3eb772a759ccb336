// The message requests against the local mall: what each sends, how the answers are read
// ("switch" forms, paging numbers from texts or numbers, notices in answer order), and the
// message-centre services of both generations.

#include "Classes/MyPelora/MySelfPelo/PXMessageService.h"
#include "PXEngine/OldService/PXMsgCenterService/PXMsgCenterService.h"
#include "PXEngine/OldService/PXMsgCenterService/PXMyMsgService.h"
#include "MallMessageActions.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"

#include <functional>

namespace {

class MessageServiceTest : public OrderTest
{
protected:
    template <class Service>
    PXModelPtr run(const std::function<void(Service &)> &operation, bool expectAnswer = true)
    {
        PXModelPtr answer;
        auto service = std::make_shared<Service>(&owner, [&](const PXModelPtr &m) { answer = m; });
        operation(*service);
        if (expectAnswer) {
            // Waits up to 8 seconds for the service's callback to deliver a model. A timeout fails
            // the expectation but still returns the null answer, so the caller's own checks also
            // fail.
            EXPECT_TRUE(pxRunLoopUntil([&] { return answer != nullptr; }, 8000));
        } else {
            // The predicate is never true, so this always runs the loop for the full 300 ms. Any
            // late answer gets the chance to arrive, which gives the caller's EXPECT_FALSE(answer)
            // its meaning.
            pxRunLoopUntil([] { return false; }, 300);
        }
        // Released before returning, because the callback writes into the local `answer` captured
        // by reference.
        service->releaseService();
        return answer;
    }
    // Parent object handed to every service built by run and by the parse tests.
    QObject owner;
};

} // namespace

TEST_F(MessageServiceTest, MessageRequestTable)
{
    using Send = std::function<void(PXMessageService &)>;
    struct Case {
        const char *action;
        Send send;
        // Compared with sentParams for the action, so sentParams must yield this same text when no
        // request for the action was recorded.
        QString params;   // "<not sent>" when nothing may go out
    };
    const QString notSent = QStringLiteral("<not sent>");
    // Order matters: the switch with an empty state comes before the one that sends. That is why
    // "switch_message" still has nothing recorded at that point. Empty message and relation ids go
    // out as 0.
    const QList<Case> cases = {
        {"get_message_settings", [](PXMessageService &s) { s.getMessageSettings(); }, QString()},
        {"switch_message", [](PXMessageService &s) { s.switchMessage(QStringLiteral("4"), QString()); }, notSent},
        {"switch_message", [](PXMessageService &s) { s.switchMessage(QStringLiteral("4"), QStringLiteral("1")); },
         QStringLiteral("&message_type_id=4&switch=1")},
        {"read_message", [](PXMessageService &s) { s.readMessage(QStringLiteral("5"), QString(), QString()); },
         QStringLiteral("&message_type_id=5&msg_id=0&relation_id=0")},
        {"get_message_discount", [](PXMessageService &s) { s.getMessageDiscountForPage(2, 10); },
         QStringLiteral("&page=2&page_size=10")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.params.toStdString());
        // An answer is awaited only for cases that must send. The one case that must not send gets
        // the fixed 300 ms wait instead.
        const PXModelPtr answer = run<PXMessageService>(c.send, c.params != notSent);
        EXPECT_EQ(sentParams(QString::fromLatin1(c.action)), c.params);
        if (c.params == notSent) {
            EXPECT_FALSE(answer);
        }
    }
    // The switch reached the server's store.
    EXPECT_EQ(MallMessageStore::of(server.get())->settings().at(2).state, QStringLiteral("1"));
}

TEST_F(MessageServiceTest, SwitchFormsAndSettingsOrder)
{
    PXMessageService service(&owner, PXServiceAction());
    const auto list = std::dynamic_pointer_cast<PXMessageList>(service.assembledModel(
        PXJson::parse(QByteArray(R"({"settings_list":[{"id":3,"type_name":"降价","switch":1},{"id":"6","switch":"1"},
            {"id":"4","switch":"01"},{"id":"5","switch":"0"},{"id":"7"},{"id":"8","switch":true}]})")),
        PXMessageService::SettingsType));
    ASSERT_TRUE(list);
    // Parsed straight from text, with no request. Entries keep answer order, and the numeric id 3
    // reads as "3". For the switch, 1, "1", "01" and true read as "1", while "0" and a missing
    // field read as "0".
    const QStringList ids = {QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("5"),
                             QStringLiteral("7"), QStringLiteral("8")};
    const QStringList states = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                                QStringLiteral("0"), QStringLiteral("1")};
    ASSERT_EQ(list->msgList.size(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(list->msgList[i]->msgID, ids[i]);
        EXPECT_EQ(list->msgList[i]->state, states[i]) << i;
    }
    EXPECT_EQ(list->msgList[0]->msgName, QStringLiteral("降价"));
    // No list: empty, not unset.
    const auto none = std::dynamic_pointer_cast<PXMessageList>(
        service.assembledModel(PXJson::parse(QByteArray("{\"settings_list\":null}")), PXMessageService::SettingsType));
    // A null settings_list still yields a list model.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->msgList.isEmpty());
}

TEST_F(MessageServiceTest, DiscountPagesAndErrors)
{
    PXMessageService service(&owner, PXServiceAction());
    struct Case {
        const char *json;
        qint64 total, pageCount, page;
        int notices;
    };
    // Without pagedata the three numbers stay 0. Numeric text is read by its leading digits, so
    // "2abc" gives page 2, and pagesize does not appear in the model. Pagedata given as an array
    // leaves zeros, and a discount_list that is an object yields no notices.
    const Case cases[] = {
        {R"({"discount_list":[{"id":"1"},{"id":"2"}]})", 0, 0, 0, 2},
        {R"({"pagedata":{"total":"23","page_count":3,"page":"2abc","pagesize":10},"discount_list":[]})", 23, 3, 2, 0},
        {R"({"pagedata":[1,2],"discount_list":{"id":"1"}})", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto info = std::dynamic_pointer_cast<PXDiscountInfo>(
            service.assembledModel(PXJson::parse(QByteArray(c.json)), PXMessageService::DiscountType));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->total, c.total);
        EXPECT_EQ(info->pageCount, c.pageCount);
        EXPECT_EQ(info->page, c.page);
        EXPECT_EQ(info->discountList.size(), c.notices);
    }
    // The real page: every wire field, answer order.
    const auto page = std::dynamic_pointer_cast<PXDiscountInfo>(
        run<PXMessageService>([](PXMessageService &s) { s.getMessageDiscountForPage(3, 10); }));
    ASSERT_TRUE(page);
    // Page, page count and total come from the local server's sample data for a request of page 3
    // with 10 per page.
    EXPECT_EQ(page->page, 3);
    EXPECT_EQ(page->pageCount, 3);
    EXPECT_EQ(page->total, 23);
    ASSERT_EQ(page->discountList.size(), 3);
    const PXDiscountPtr d = page->discountList.first();
    EXPECT_EQ(d->msgID, QStringLiteral("5020"));
    EXPECT_EQ(d->relationID, QStringLiteral("1001"));
    EXPECT_EQ(d->msgTypeID, QStringLiteral("6"));
    // Image addresses in the answer point at the local server.
    EXPECT_TRUE(d->imgUrl.startsWith(server->baseUrl()));
    // Only the length of the date text is checked.
    EXPECT_EQ(d->vaildDate.size(), 19);
    // A refusal reaches the owner as an error model.
    server->armFault(MallFault::answer(QStringLiteral("switch_message"), R"({"errorCode":3,"errorMsg":"不允许"})", 1));
    const PXModelPtr refused = run<PXMessageService>([](PXMessageService &s) { s.switchMessage(QStringLiteral("3"), QStringLiteral("0")); });
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->hasError());
    EXPECT_EQ(refused->errorMsg(), QStringLiteral("不允许"));
}

TEST_F(MessageServiceTest, MessageCentreParseTables)
{
    PXMsgCenterService service(&owner, PXServiceAction());
    // Calls assembledModel with the parse kind, without any network request.
    const auto parse = [&](const char *json, int kind) { return service.assembledModel(PXJson::parse(QByteArray(json)), kind); };

    const struct {
        const char *json;
        qint64 hasNew;
    } counts[] = {{R"({"hasNew":{"a":2,"b":"3"}})", 5}, {R"({})", 0}, {R"({"hasNew":{"a":"x"}})", 0}};
    for (const auto &c : counts) {
        const auto have = std::dynamic_pointer_cast<PXHaveMsg>(parse(c.json, PXMsgCenterService::HaveMsgType));
        ASSERT_TRUE(have) << c.json;
        EXPECT_EQ(have->hasNew, c.hasNew) << c.json;
    }

    // Both switches default to true. false and "0" turn one off, while 1 and null leave it on. The
    // "public" key drives `system`.
    const struct {
        const char *json;
        bool person, system;
    } switches[] = {{R"({"status":{"person":false}})", false, true},
                    {R"({"status":{"person":1,"public":null}})", true, true},
                    {R"({"status":{"public":"0"}})", true, false},
                    {R"({})", true, true}};
    for (const auto &c : switches) {
        const auto set = std::dynamic_pointer_cast<PXSetMsg>(parse(c.json, PXMsgCenterService::GetSettingType));
        ASSERT_TRUE(set) << c.json;
        EXPECT_EQ(set->person, c.person) << c.json;
        EXPECT_EQ(set->system, c.system) << c.json;
    }

    // The date keys group entries, but the result is ordered by id descending across all groups:
    // 12 (text), 9, 7. So contents[1] is id 9, the one carrying jump.
    const auto list = std::dynamic_pointer_cast<PXMsgList>(parse(
        R"({"data":{"2026-12-10":[{"id":7,"title":"a"},{"id":"12","title":"b"}],"2026-12-11":[{"id":9,"jump":"order://"}]}})",
        PXMsgCenterService::SysMessageType));
    ASSERT_TRUE(list);
    QList<qint64> ids;
    for (const PXMsgPtr &m : list->contents)
        ids.append(m->m_id);
    EXPECT_EQ(ids, (QList<qint64>{12, 9, 7}));
    EXPECT_EQ(list->contents[1]->jump, QStringLiteral("order://"));
    // A data field that is an array parses to an empty message list, not to a null model.
    EXPECT_TRUE(std::dynamic_pointer_cast<PXMsgList>(parse(R"({"data":[]})", PXMsgCenterService::MyMessageType))->contents.isEmpty());
}

TEST_F(MessageServiceTest, MessageCentreRequests)
{
    using Send = std::function<void(PXMsgCenterService &)>;
    // setSettingStatus(0, 1) sends status 0 for type 1. The store check after the loop shows this
    // turned the person switch off.
    const QList<std::tuple<const char *, Send, QString>> centre = {
        {"news_notification_check", [](PXMsgCenterService &s) { s.getIsNotHaveMsg(); }, QString()},
        {"news_notification_get", [](PXMsgCenterService &s) { s.getMyMessage(); }, QStringLiteral("&type=1")},
        {"news_notification_switch", [](PXMsgCenterService &s) { s.setSettingStatus(0, 1); }, QStringLiteral("&act=set&type=1&status=0")},
    };
    for (const auto &[action, send, params] : centre) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(run<PXMsgCenterService>(send));
        EXPECT_EQ(sentParams(QString::fromLatin1(action)), params);
    }
    EXPECT_FALSE(MallMessageStore::of(server.get())->personSwitch());
    // The server's answers read back: the switch just set, the sample messages newest first.
    const auto set = std::dynamic_pointer_cast<PXSetMsg>(run<PXMsgCenterService>([](PXMsgCenterService &s) { s.getSettingStatus(); }));
    ASSERT_TRUE(set);
    EXPECT_FALSE(set->person);
    EXPECT_TRUE(set->system);
    // The server's sample holds two system messages, and the first one has id 12.
    const auto sys = std::dynamic_pointer_cast<PXMsgList>(run<PXMsgCenterService>([](PXMsgCenterService &s) { s.getSysMessage(); }));
    ASSERT_TRUE(sys);
    ASSERT_EQ(sys->contents.size(), 2);
    EXPECT_EQ(sys->contents.first()->m_id, 12);
    const auto have = std::dynamic_pointer_cast<PXHaveMsg>(run<PXMsgCenterService>([](PXMsgCenterService &s) { s.getIsNotHaveMsg(); }));
    ASSERT_TRUE(have);
    // The server's unread counts for this check sum to 3.
    EXPECT_EQ(have->hasNew, 3);

    using MySend = std::function<void(PXMyMsgService &)>;
    // The class name goes out percent-encoded as UTF-8. set_news_notification_switch_v2(true)
    // sends switch=0 with switch_type=1.
    const QList<std::tuple<const char *, MySend, QString>> second = {
        {"news_notification_check_v2", [](PXMyMsgService &s) { s.news_notification_have_reddot(); }, QStringLiteral("&msg_type=1")},
        {"news_notification_fetch", [](PXMyMsgService &s) { s.news_notification_fetch_personalMsg(QStringLiteral("订单"), 0, 20); },
         QStringLiteral("&m=personal&cursor=0&size=20&class_name=%E8%AE%A2%E5%8D%95")},
        {"news_notification_switch_v2", [](PXMyMsgService &s) { s.set_news_notification_switch_v2(true); },
         QStringLiteral("&act=set&type_id=0&switch_type=1&switch=0")},
    };
    for (const auto &[action, send, params] : second) {
        SCOPED_TRACE(action);
        const PXModelPtr answer = run<PXMyMsgService>(send);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->hasError());
        // Second-generation answers keep the raw JSON object, which the test checks.
        EXPECT_TRUE(answer->dictOriginalData().isObject());
        EXPECT_EQ(sentParams(QString::fromLatin1(action)), params);
    }
    // After the v2 switch call, the person switch the first generation turned off reads as on
    // again.
    EXPECT_TRUE(MallMessageStore::of(server.get())->personSwitch());
}
