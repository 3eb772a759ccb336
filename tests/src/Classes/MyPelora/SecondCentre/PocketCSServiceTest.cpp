// The customer-service feedback requests: what each sends, how the answers read, and a
// conversation made, continued and read back against the local mall.

#include "MallFeedbackActions.h"
#include "PXEngine/OldService/PXPocketCSService/PXPocketCSService.h"
#include "src/Classes/MyPelora/SecondCentre/SecondCentreTestSupport.h"

namespace {

// Fixture for the customer-service requests against the local mall.
class PocketCSTest : public SecondCentreTest
{
protected:
    // Sends one request and waits for its answer.
    PXModelPtr ask(const std::function<void(PXPocketCSService &)> &send)
    {
        PXModelPtr answer;
        bool done = false;
        QObject owner;
        // Each call gets its own service, owned by a local QObject, whose callback stores the
        // model and marks the call done. If no answer arrives within 8 s, the returned model is
        // null.
        auto service = std::make_shared<PXPocketCSService>(&owner, [&](const PXModelPtr &m) {
            answer = m;
            done = true;
        });
        send(*service);
        EXPECT_TRUE(pxui::runUntil([&] { return done; }, 8000));
        // The service is released after the answer has arrived, before the locals the callback
        // captured go out of scope.
        service->releaseService();
        return answer;
    }
    static QString param(const QString &url, const char *key)
    {
        // Fully decoded, so escaped characters compare as plain text.
        return QUrlQuery(QUrl(url)).queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    }
};

} // namespace

TEST_F(PocketCSTest, RequestsSendTheirParameters)
{
    // A null QVariant leaves its parameter out. A null second argument sends only page=2, and a
    // null middle argument in the detail request drops page but keeps pagesize.
    const QVariant nil;
    struct Case {
        const char *action;
        std::function<void(PXPocketCSService &)> send;
        QString params;
    };
    const Case cases[] = {
        {"is_have_unread_feedback", [](PXPocketCSService &s) { s.isHaveUnreadFeedback({QStringLiteral("0")}); }, "&cust_id=0"},
        {"get_user_feedback_list", [&](PXPocketCSService &s) { s.getFeedbacklist({QStringLiteral("2"), nil}); }, "&page=2"},
        {"get_user_feedback_list", [](PXPocketCSService &s) { s.getFeedbacklist({QStringLiteral("1"), QStringLiteral("5")}); },
         "&page=1&pagesize=5"},
        {"get_feedback_type", [](PXPocketCSService &s) { s.getFeedbackType({QStringLiteral("3")}); }, "&feedback_type_id=3"},
        {"get_user_feedback_detail", [&](PXPocketCSService &s) { s.getFeedbackDetail({QStringLiteral("9001"), nil, QStringLiteral("20")}); },
         "&user_feedback_id=9001&pagesize=20"},
        {"user_choose_relation_id", [](PXPocketCSService &s) { s.chooseRelationId({QStringLiteral("9001"), QStringLiteral("7")}); },
         "&user_feedback_id=9001&relation_id=7"},
    };
    for (const Case &c : cases) {
        const PXModelPtr answer = ask(c.send);
        // The parameters must match as one string, in order.
        EXPECT_EQ(sentParams(QLatin1String(c.action)), c.params) << c.action;
        ASSERT_TRUE(answer);
        // The local mall answers every one of these requests without an error.
        EXPECT_FALSE(answer->hasError()) << c.action << " " << answer->errorMsg().toStdString();
    }
}

TEST_F(PocketCSTest, PublishingMovesOnlyPort82)
{
    // No owner and an empty action: only the URL builders are used here.
    auto owned = std::make_shared<PXPocketCSService>(nullptr, PXServiceAction());
    PXPocketCSService &service = *owned;
    const QVariantList args{QStringLiteral("9001"), QStringLiteral("1"), QByteArray("hi"), QStringLiteral("1700000000")};
    // With port 82 the publish URL moves to 8281 while the create URL stays. Without a port, both
    // keep the prefix unchanged.
    for (const auto &[prefix, published, created] :
         {std::tuple{"http://mall.example.test:82/index.php", "http://mall.example.test:8281/index.php", "http://mall.example.test:82/index.php"},
          std::tuple{"http://mall.example.test/index.php", "http://mall.example.test/index.php", "http://mall.example.test/index.php"}}) {
        // The prefix is read from the stored defaults, so each case sets it before building.
        defaults()->setObject(QString::fromLatin1(prefix), QStringLiteral("API_PREFIX"));
        const QString publish = service.publishFeedbackUrl(args);
        const QString create = service.createFeedbackUrl(args);
        EXPECT_TRUE(publish.startsWith(QLatin1String(published))) << publish.toStdString();
        EXPECT_TRUE(create.startsWith(QLatin1String(created))) << create.toStdString();
        EXPECT_EQ(param(publish, "user_feedback_id"), QStringLiteral("9001"));
        EXPECT_EQ(param(publish, "time"), QStringLiteral("1700000000"));
        // Create reads the same first argument as its type id, where publish reads it as the
        // conversation id.
        EXPECT_EQ(param(create, "feedback_type_id"), QStringLiteral("9001"));
        // The body is no parameter.
        EXPECT_FALSE(publish.contains(QStringLiteral("hi")));
    }
}

TEST_F(PocketCSTest, AnswersReadAsTheirModels)
{
    const PXJson list = PXJson::parse(R"({"pagedata":{"total":"3","page_count":2,"page":"1","pagesize":"2"},
        "message_type_id":"6","feedback_list":[
          {"id":"1","cust_id":"10001","relation_id":"0","is_have_unread":"1","last_change_date":"d1",
           "content":{"first":{"content":"A","content_type":"1"},"last":{"content":"B","content_type":"2","creation_date":"c1"}}},
          {"id":"2","content":{"first":{"content":"C","content_type":"1"}}}]})");
    // The string "3" and the number 2 both come out as integers. Page "1" gives a start of 0.
    auto info = PXPocketCSService::assembledFeedbacklistInfo(list);
    EXPECT_EQ(info->total, 3);
    EXPECT_EQ(info->pageCount, 2);
    EXPECT_EQ(info->start, 0);
    ASSERT_EQ(info->feedbacklist.size(), 2);
    const auto &first = *info->feedbacklist.at(0);
    EXPECT_EQ(first.is_have_unread, QStringLiteral("1"));
    // Checks four fields at once: "A" + "B" + "2" + "c1".
    EXPECT_EQ(first.firstContent + first.lastContent + first.lastContentType + first.creation_date, QStringLiteral("AB2c1"));
    // The top-level message_type_id is copied into each item.
    EXPECT_EQ(first.message_type_id, QStringLiteral("6"));
    const auto &second = *info->feedbacklist.at(1);
    EXPECT_EQ(second.firstContent, QStringLiteral("C"));
    // An item without a "last" part leaves those three fields empty.
    EXPECT_TRUE(second.lastContent.isEmpty() && second.lastContentType.isEmpty() && second.creation_date.isEmpty());

    // Messages come newest first and read oldest first; pictures split at "|".
    const PXJson detail = PXJson::parse(R"({"message_type_id":"6","feedback":{"id":"9","1":"2","creation_date":"c0"},
        "feedback_detail_list":[
          {"role_type":"2","content_type":"1","content":"C","creation_date":"3"},
          {"role_type":"1","content_type":"2","content":"s.jpg|l.jpg|x","creation_date":"2"},
          {"role_type":"1","content_type":2,"content":"only.jpg","creation_date":"1"},
          {"role_type":"1","content_type":"1","content":"A|B","creation_date":"0"}]})");
    auto d = PXPocketCSService::assembledFeedbackDetail(detail);
    EXPECT_EQ(d->feedback->feedback_id, QStringLiteral("9"));
    // The first content type comes from the feedback's "1" key.
    EXPECT_EQ(d->feedback->firstContentType, QStringLiteral("2"));
    ASSERT_EQ(d->messagelist.size(), 4);
    const struct {
        const char *content, *small, *large, *date;
    } messages[] = {{"A|B", "", "", "0"}, {"", "only.jpg", "", "1"}, {"", "s.jpg", "l.jpg", "2"}, {"C", "", "", "3"}};
    for (int i = 0; i < 4; ++i) {
        const auto &m = *d->messagelist.at(i);
        EXPECT_EQ(m.content, QString::fromLatin1(messages[i].content)) << i;
        EXPECT_EQ(m.smallImgurl, QString::fromLatin1(messages[i].small)) << i;
        EXPECT_EQ(m.largeImgurl, QString::fromLatin1(messages[i].large)) << i;
        EXPECT_EQ(m.date, QString::fromLatin1(messages[i].date)) << i;
        // Every message starts with a status flag of "0".
        EXPECT_EQ(m.statusflag, QStringLiteral("0"));
    }
    // An integer 1 reads as the string "1".
    EXPECT_EQ(PXPocketCSService::assembledFeedbackIsHaveUnread(PXJson::parse(R"({"is_have_unread":1})"))->isHaveUnread,
              QStringLiteral("1"));
}

TEST_F(PocketCSTest, AConversationAgainstTheLocalMall)
{
    auto unread = std::dynamic_pointer_cast<PXFeedbackisHaveUnread>(ask([](PXPocketCSService &s) { s.isHaveUnreadFeedback({kShopper}); }));
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->isHaveUnread, QStringLiteral("1"));

    // A new conversation, then a message into it: both bodies are kept as sent.
    const QByteArray text = QStringLiteral("页面 & 按钮=没反应").toUtf8();
    // The body holds "&" and "=", so the check below shows it survives the request unchanged.
    PXModelPtr created = ask([&](PXPocketCSService &s) { s.createFeedback({QStringLiteral("3"), QStringLiteral("1"), text, QStringLiteral("1")}); });
    ASSERT_FALSE(created->hasError()) << created->errorMsg().toStdString();
    // The new conversation's id is read straight from the raw answer.
    const QString id = created->dictOriginalData()["user_feedback_id"].toString();
    // A publish with an empty time.
    PXModelPtr published = ask([&](PXPocketCSService &s) { s.publishFeedback({id, QStringLiteral("1"), QByteArray("补充一句"), QString()}); });
    ASSERT_FALSE(published->hasError()) << published->errorMsg().toStdString();

    auto detail = std::dynamic_pointer_cast<PXFeedbackDetail>(ask([&](PXPocketCSService &s) { s.getFeedbackDetail({id, QStringLiteral("1"), QStringLiteral("10")}); }));
    ASSERT_TRUE(detail && !detail->hasError());
    // The test expects two requests under the publish action name, one for the create and one for
    // the publish.
    EXPECT_EQ(server->requestCount(QStringLiteral("user_publish_feedback")), 2);
    ASSERT_EQ(detail->messagelist.size(), 2);
    // Read back oldest first: the created text, then the added message.
    EXPECT_EQ(detail->messagelist.at(0)->content, QString::fromUtf8(text));
    EXPECT_EQ(detail->messagelist.at(1)->content, QStringLiteral("补充一句"));

    auto list = std::dynamic_pointer_cast<PXFeedbacklistInfo>(ask([](PXPocketCSService &s) { s.getFeedbacklist({QStringLiteral("1"), QStringLiteral("10")}); }));
    ASSERT_TRUE(list && !list->hasError());
    EXPECT_EQ(list->total, 3);
    // The new conversation is listed first, with the added message as its last content.
    EXPECT_EQ(list->feedbacklist.at(0)->feedback_id, id);
    EXPECT_EQ(list->feedbacklist.at(0)->lastContent, QStringLiteral("补充一句"));

    // The sample picture message reads as two addresses.
    auto sample = std::dynamic_pointer_cast<PXFeedbackDetail>(ask([](PXPocketCSService &s) { s.getFeedbackDetail({QStringLiteral("9002"), QVariant(), QVariant()}); }));
    ASSERT_TRUE(sample && sample->messagelist.size() == 2);
    // The second message of the sample conversation splits into a small and a large picture
    // address.
    EXPECT_TRUE(sample->messagelist.at(1)->smallImgurl.endsWith(QStringLiteral("/images/p1001.jpg")));
    EXPECT_TRUE(sample->messagelist.at(1)->largeImgurl.endsWith(QStringLiteral("/images/p1002.jpg")));
}

TEST_F(PocketCSTest, FailuresArriveAsTheKindsModel)
{
    struct Case {
        const char *action;
        std::function<void(PXPocketCSService &)> send;
        const char *modelClass;
    };
    const Case cases[] = {
        {"is_have_unread_feedback", [](PXPocketCSService &s) { s.isHaveUnreadFeedback({kShopper}); }, "PXFeedbackisHaveUnread"},
        {"get_user_feedback_list", [](PXPocketCSService &s) { s.getFeedbacklist({}); }, "PXFeedbacklistInfo"},
        {"get_user_feedback_detail", [](PXPocketCSService &s) { s.getFeedbackDetail({QStringLiteral("9001")}); }, "PXFeedbackDetail"},
        {"user_publish_feedback", [](PXPocketCSService &s) { s.publishFeedback({QStringLiteral("9001"), QStringLiteral("1"), QByteArray("x")}); }, "PXModel"},
        {"user_choose_relation_id", [](PXPocketCSService &s) { s.chooseRelationId({QStringLiteral("9001"), QStringLiteral("1")}); }, "PXModel"},
        {"get_feedback_type", [](PXPocketCSService &s) { s.getFeedbackType({QStringLiteral("1")}); }, "PXModel"},
    };
    // Every action is tried with both a non-JSON answer and a dropped connection, giving twelve
    // runs.
    const MallFault::Kind kinds[] = {MallFault::Kind::NonJson, MallFault::Kind::Drop};
    for (const Case &c : cases)
        for (MallFault::Kind kind : kinds) {
            server->clearFaults();
            server->armFault(MallFault::of(kind, QLatin1String(c.action), -1));
            const PXModelPtr answer = ask(c.send);
            ASSERT_TRUE(answer) << c.action;
            EXPECT_TRUE(answer->hasError()) << c.action;
            // A failure still arrives in the action's own model class. The unread check, the list
            // and the detail have their own classes; the other three use the plain PXModel.
            EXPECT_EQ(answer->className(), QLatin1String(c.modelClass)) << c.action;
        }
    // The mall refuses what it cannot keep.
    server->clearFaults();
    // With faults cleared, the mall itself refuses an empty body.
    EXPECT_TRUE(ask([](PXPocketCSService &s) { s.createFeedback({QStringLiteral("1"), QStringLiteral("1"), QByteArray()}); })->hasError());
    // It also refuses a message into an unknown conversation.
    EXPECT_TRUE(ask([](PXPocketCSService &s) { s.publishFeedback({QStringLiteral("424242"), QStringLiteral("1"), QByteArray("x")}); })->hasError());
}
