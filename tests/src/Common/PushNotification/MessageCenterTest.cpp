/*
 * Tests the message centre against the local mall server. Unread counts per link reach the badges
 * as one dictionary broadcast, and read marks are sent with their ids and lower the next count.
 * Only the last pending server-time request gets an answer. The tests also cover reading a link's
 * query values, rebuilding the union-id report address on another port, and storing and
 * broadcasting the start-up configuration. Broadcasts are caught by Listener objects, and
 * asynchronous answers are awaited by running the run loop until a condition holds.
 */
#include "PushTestSupport.h"

#include "Classes/Login/PXCMSmessage.h"
#include "Classes/Main/PXConfigService.h"

#include "platform/foundation/NSNotificationCenter.h"

namespace {

// Collects the posts of one broadcast.
struct Listener {
    // Each post is appended in arrival order, so tests read posts[0], posts[1] and so on as the
    // first, second, and later broadcasts.
    explicit Listener(const char *name)
    {
        NSNotificationCenter::defaultCenter()->addObserver(&owner, QString::fromLatin1(name), [this](const NSNotification &n) {
            posts.append(n);
        });
    }
    QObject owner;
    QList<NSNotification> posts;
};

} // namespace

class MessageCenterTest : public PushWorld
{
protected:
    // The centre is a shared instance, so state such as a pending time-stamp block carries over
    // between calls within one test.
    PXMessageCenter *center() { return PXMessageCenter::sharedCenter(); }
};

// Unread counts come from the server per link and reach the badges as one dictionary; a read
// mark changes the next counts and is announced with the ids its request carried.
TEST_F(MessageCenterTest, UnreadCountsAreBroadcastAndReadMarksLowerThem)
{
    Listener counts(kPXUnreadMessageCountNotification);
    Listener handled(kPXMessageHandledNotification);

    // The first refresh asks with page id 0; the server's counts give the three links below, with
    // the counts kept as text.
    center()->refreshCMSUnreadCount();
    ASSERT_TRUE(pxRunLoopUntil([&] { return counts.posts.size() == 1; }));
    EXPECT_EQ(server->lastRequest(QStringLiteral("get_cms_message_count"))->param(QStringLiteral("pageid")),
              QStringLiteral("0"));
    const QVariantMap first = counts.posts[0].objectValue().toMap();
    EXPECT_EQ(first, (QVariantMap{{QStringLiteral("coupon://"), QStringLiteral("2")},
                                  {QStringLiteral("cms://page_id=36496"), QStringLiteral("1")},
                                  {QStringLiteral("flash_price://"), QStringLiteral("1")}}));

    // The arguments are the message type id, the message id and the relation id; the empty
    // relation id goes out as "0", as the handled broadcast's userInfo shows.
    center()->readMessage(QStringLiteral("1"), QStringLiteral("7"), QString());
    ASSERT_TRUE(pxRunLoopUntil([&] { return handled.posts.size() == 1; }));
    EXPECT_EQ(handled.posts[0].userInfo(), (QVariantMap{{QStringLiteral("message_type_id"), QStringLiteral("1")},
                                                        {QStringLiteral("msg_id"), QStringLiteral("7")},
                                                        {QStringLiteral("relation_id"), QStringLiteral("0")}}));

    // After message 7 of type 1 is marked read, the coupon link's count falls from "2" to "1".
    center()->refreshCMSUnreadCount();
    ASSERT_TRUE(pxRunLoopUntil([&] { return counts.posts.size() == 2; }));
    EXPECT_EQ(counts.posts[1].objectValue().toMap().value(QStringLiteral("coupon://")).toString(), QStringLiteral("1"));

    // A delayed refresh asks again later on the main thread.
    center()->refreshCMSUnreadCountAfterDelay(0.01);
    // The count is still 2 right after the call: the delayed refresh posts nothing at once, only
    // after the run loop has run past the 0.01 second delay.
    EXPECT_EQ(counts.posts.size(), 2);
    ASSERT_TRUE(pxRunLoopUntil([&] { return counts.posts.size() == 3; }));

    // Without a message type nothing is sent.
    const int before = server->requestCount(QStringLiteral("read_message"));
    // With an empty message type, readMessage returns before building a request, so the
    // read_message count does not change.
    center()->readMessage(QString(), QStringLiteral("7"), QStringLiteral("1"));
    EXPECT_EQ(server->requestCount(QStringLiteral("read_message")), before);
}

TEST_F(MessageCenterTest, UnreadAnswersWithoutCompleteItemsPostNothing)
{
    Listener counts(kPXUnreadMessageCountNotification);
    struct Case {
        const char *answer;
        int posts;
    } cases[] = {
        {R"({"unread":[]})", 0},
        {R"({})", 0},
        {R"({"unread":[{"link_url":"coupon://"},{"unread_count":"3"},7]})", 0},
        {R"({"unread":[{"link_url":"coupon://","unread_count":2},{"link_url":"index://","unread_count":"0"}]})", 1},
    };
    // The answers are parsed and handed straight to unreadCountDidLoad. A post needs at least one
    // item with both link_url and unread_count; incomplete and non-object items are dropped. In
    // the last case the number 2 becomes the text "2", and a count of "0" is still kept.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        counts.posts.clear();
        auto model = PXCMSmessage::fromDictionary(PXJson::parse(c.answer));
        center()->unreadCountDidLoad(model);
        EXPECT_EQ(counts.posts.size(), c.posts);
    }
    ASSERT_EQ(counts.posts.size(), 1);
    EXPECT_EQ(counts.posts[0].objectValue().toMap(),
              (QVariantMap{{QStringLiteral("coupon://"), QStringLiteral("2")}, {QStringLiteral("index://"), QStringLiteral("0")}}));
    // A model flagged with an error and a null model must both be ignored without a post.
    auto failed = std::make_shared<PXModel>();
    failed->setHasError(true);
    counts.posts.clear();
    center()->unreadCountDidLoad(failed);
    center()->unreadCountDidLoad(nullptr);
    EXPECT_TRUE(counts.posts.isEmpty());
}

// One pending block: a second request before the answer replaces the first block, which is
// never called; a failed request calls the block with -1.
TEST_F(MessageCenterTest, ServerTimeIsFetchedOnceForTheLastBlock)
{
    // Both blocks are registered before any answer arrives, so only the second is called, with the
    // server's time kNow, and no block is left pending.
    QList<double> first, second;
    center()->getTimeStamp([&](double t) { first << t; });
    center()->getTimeStamp([&](double t) { second << t; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return second.size() == 1; }));
    EXPECT_EQ(second[0], double(kNow));
    EXPECT_TRUE(first.isEmpty());
    EXPECT_FALSE(center()->hasPendingTimeStampBlock());

    // An HTTP status fault on get_time makes the next request fail. The longer 15000 ms wait gives
    // that failure time to come back as -1.
    server->armFault(MallFault::of(MallFault::Kind::HttpStatus, QStringLiteral("get_time"), -1));
    QList<double> failed;
    center()->getTimeStamp([&](double t) { failed << t; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return failed.size() == 1; }, 15000));
    EXPECT_EQ(failed[0], -1.0);
    EXPECT_TRUE(second.size() == 1 && first.isEmpty());
}

// The cases expect this: the query is split into parts at "&", and the first part that splits into
// exactly two pieces at "=" with a matching name wins. Thus "msg_id=7=9&msg_id=8" gives "8",
// because its first part has three pieces. A lone "msg_id=7=9", no query, an empty key or an empty
// URL give a null string. Percent escapes are returned undecoded.
TEST_F(MessageCenterTest, ValueForKeyReadsTheFirstTwoPiecePart)
{
    struct Case {
        const char *key;
        const char *url;
        const char *value;  // nullptr: none
    } cases[] = {
        {"msg_id", "http://h/i.php?a=1&msg_id=7&msg_id=8", "7"},
        {"msg_id", "http://h/i.php?msg_id=7=9&msg_id=8", "8"},
        {"msg_id", "http://h/i.php?msg_id=7=9", nullptr},
        {"msg_id", "http://h/i.php", nullptr},
        {"msg_id", "http://h/i.php?msg_id=%E4%B8%AD", "%E4%B8%AD"},
        {"", "http://h/i.php?=1", nullptr},
        {"msg_id", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        const QString v = PXMessageCenter::valueForKey(QString::fromUtf8(c.key), QString::fromUtf8(c.url));
        if (c.value)
            EXPECT_EQ(v, QString::fromUtf8(c.value));
        else
            EXPECT_TRUE(v.isNull());
    }
}

// Starting from an API_PREFIX on port 82, the report URL must move to port 2014 and keep the path.
// It adds action=app_arouse and encodes the blank in "ab 12" as %20.
TEST_F(MessageCenterTest, UnionIdReportGoesToPort2014InsteadOf82)
{
    defaults()->setObject(QStringLiteral("http://mall.example:82/index.php"), QStringLiteral("API_PREFIX"));
    auto service = std::make_shared<PXConfigService>(nullptr, PXServiceAction());
    const QString url = service->unionIdUrl(QStringLiteral("ab 12"));
    EXPECT_TRUE(url.startsWith(QStringLiteral("http://mall.example:2014/index.php?"))) << url.toStdString();
    EXPECT_FALSE(url.contains(QStringLiteral(":82")));
    EXPECT_TRUE(url.contains(QStringLiteral("action=app_arouse")));
    EXPECT_TRUE(url.contains(QStringLiteral("arouse_union_id=ab%2012")));
}

TEST_F(MessageCenterTest, StartUpConfigurationIsStoredAndBroadcast)
{
    Listener loaded(kPXGetConfigDidLoadNotification);
    // The voice-search flag is stored as a bool and the recommend flag as the text "0". The parsed
    // answer is posted as the notification object.
    center()->getConfig();
    ASSERT_TRUE(pxRunLoopUntil([&] { return loaded.posts.size() == 1; }));
    EXPECT_TRUE(defaults()->boolForKey(QStringLiteral("outlets voice search isopen")));
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("recomment_product_isopen")), QStringLiteral("0"));
    EXPECT_EQ(loaded.posts[0].objectValue().value<PXJson>()["voice_search"].intValue(), 1);
}
