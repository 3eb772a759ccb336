/*
 * Tests the push helper against the local mall server. The device token upload is signed with the
 * push server's clock offset, which one get_timestamp request learns and later uploads reuse.
 * Other tests cover failure of that request, the checks that skip an upload, and the token's text
 * form. They also show how goto_page links are checked and routed, CMS links loading their page
 * first, along with the alert for a received push and parsing a payload from JSON. Times are
 * compared with the fixture's fixed time kNow, and some tests set the server's clock to kNow minus
 * 3600.
 */
#include "PushTestSupport.h"

#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXEngine/OldService/PXService/PXOldService.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UILabel.h"

namespace json = boost::json;

class PushNotificationTest : public PushWorld
{
protected:
    // Upper-case MD5 of "send_token,<timestamp>,<ipad salt>,<udid>": the text an upload's
    // time_code must equal.
    QString signature(const QString &timestamp) const
    {
        return md5Upper(QStringLiteral("send_token,%1,%2,%3")
                            .arg(timestamp, PXSettings::text(QStringLiteral("signature_salt_ipad")), kUdid));
    }
    // Counts only get_timestamp requests under /push/index.php, so time requests on other paths
    // are not counted.
    int pushTimeRequests() const
    {
        int n = 0;
        for (const MallRequest &r : server->requests())
            n += (r.path == QLatin1String("/push/index.php") && r.action == QLatin1String("get_timestamp"));
        return n;
    }
};

// The upload is signed with the push server's clock, learned once: the server runs an hour
// behind the client, so a time stamp from the local clock would be refused (95).
TEST_F(PushNotificationTest, TokenUploadIsSignedOnThePushServersClockLearnedOnce)
{
    // With the server clock an hour behind kNow, the learned offset is 3600 and the signed time is
    // kNow - 3600.
    server->setFixedClock(kNow - 3600);
    PXPushNotification push;
    // The token bytes are kept as hex text under deviceToken, and the upload waits for the clock
    // request first.
    push.registerForRemoteNotificationsWithDeviceToken(QByteArray::fromHex("0a1b2c3d4e5f60718293a4b5c6d7e8f9"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return store()->tokens().size() == 1; }));

    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("deviceToken")), QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f9"));
    // The helper's timestamp holds the offset "3600", not a point in time.
    EXPECT_EQ(push.timestamp(), QStringLiteral("3600"));
    const MallPushStore::Token token = store()->tokens().first();
    EXPECT_EQ(token.appId, QStringLiteral("ipad3.4.5"));
    EXPECT_EQ(token.userId, QStringLiteral("0")) << "nobody signed in";
    EXPECT_EQ(token.deviceToken, QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f9"));
    EXPECT_EQ(token.udid, kUdid);
    EXPECT_EQ(token.timestamp, QString::number(kNow - 3600));
    const auto sent = server->lastRequest(QStringLiteral("send_token"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, QStringLiteral("/push/index.php"));
    EXPECT_EQ(sent->param(QStringLiteral("time_code")), signature(QString::number(kNow - 3600)));
    EXPECT_EQ(sent->param(QStringLiteral("user_client")), QStringLiteral("ipad"));
    EXPECT_EQ(pushTimeRequests(), 1);

    // A sign-in sends again at once with the new customer, without asking the clock again.
    PXUserInfo::sharedUserInfo()->setCustId(QStringLiteral("8812"));
    // This second upload reuses the stored offset, so the push time-request count stays at 1.
    push.sendTokenToServer();
    ASSERT_TRUE(pxRunLoopUntil([&] { return store()->tokens().size() == 2; }));
    EXPECT_EQ(store()->tokens().at(1).userId, QStringLiteral("8812"));
    EXPECT_EQ(pushTimeRequests(), 1);
}

TEST_F(PushNotificationTest, FailedClockRequestForgetsTheOffsetAndSendsNothing)
{
    PXPushNotification push;
    // An offset is preset so the test can show that a failed clock answer clears it.
    push.setTimestamp(QStringLiteral("12"));
    auto failed = std::make_shared<PXModel>();
    failed->setHasError(true);
    // The failed model leaves the timestamp null, and no upload service is started.
    push.getPushTimestampFinished(failed);
    EXPECT_TRUE(push.timestamp().isNull());
    EXPECT_FALSE(push.sendTokenService());

    // Over the wire: the push server refuses the clock request; the next upload asks again.
    defaults()->setObject(QStringLiteral("0a1b2c3d4e5f6071"), QStringLiteral("deviceToken"));
    MallFault fault = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("get_timestamp"));
    // Limiting the fault to /push/ makes only the push server's clock request fail with error code
    // 500.
    fault.pathPrefix = QStringLiteral("/push/");
    fault.errorCode = 500;
    server->armFault(fault);
    push.sendTokenToServer();
    // Waiting until the activity indicator is off ensures the failed answer is fully handled
    // before the retry.
    ASSERT_TRUE(pxRunLoopUntil([&] { return pushTimeRequests() == 1 && !PXOldService::networkActivityIndicatorVisible(); }));
    // No offset was kept, so this upload asks the clock again and then succeeds: two time requests
    // and one stored token.
    push.sendTokenToServer();
    ASSERT_TRUE(pxRunLoopUntil([&] { return store()->tokens().size() == 1; }));
    EXPECT_EQ(pushTimeRequests(), 2);
}

TEST_F(PushNotificationTest, UploadIsSkippedForShortTokensAndDashedDeviceIds)
{
    struct Case {
        const char *name;
        QVariant token;
        QString udid;
    } cases[] = {
        {"no token", QVariant(), kUdid},
        {"token of 9 characters", QStringLiteral("0a1b2c3d4"), kUdid},
        {"device id with a dash", QStringLiteral("0a1b2c3d4e5f6071"), QStringLiteral("0123-4567")},
    };
    // The cases are a null token, a 9-character token and a device id containing "-". An offset is
    // preset so only these checks can stop the upload, and neither service starts.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        defaults()->setObject(c.token, QStringLiteral("deviceToken"));
        PXMessageCenter::sharedCenter()->setVariableUDID(c.udid);
        PXPushNotification push;
        push.setTimestamp(QStringLiteral("0"));
        push.sendTokenToServer();
        EXPECT_FALSE(push.sendTokenService());
        EXPECT_FALSE(push.timestampService());
    }
}

TEST_F(PushNotificationTest, DeviceTokenTextIsHexWithoutBracketsOrBlanks)
{
    // The bytes come out as lower-case hex; empty input gives an empty string.
    EXPECT_EQ(PXPushNotification::deviceTokenText(QByteArray::fromHex("0a1b2c3d4e5f6071ff")),
              QStringLiteral("0a1b2c3d4e5f6071ff"));
    EXPECT_EQ(PXPushNotification::deviceTokenText(QByteArray()), QString());
}

// Links of a payload: what the check says and what reaches the router (page 1076).
TEST_F(PushNotificationTest, GotoPageLinksAreCheckedAndRoutedWithPage1076)
{
    struct Case {
        QVariant gotoPage;
        bool usable;
        const char *routed;  // nullptr: nothing
    } cases[] = {
        {QStringLiteral("product :// pid=5"), true, "product://pid=5"},
        {QStringLiteral("search://key=充电"), true, "search://key=充电"},
        {QStringLiteral("index://"), true, "index://"},
        {QStringLiteral("product://pid=5://x"), true, "product://pid=5"},
        {QStringLiteral("://pid=5"), false, nullptr},
        // Asked to go anyway, a link without "://" still opens its action's page.
        {QStringLiteral("product"), false, "product://"},
        {QVariant(), false, nullptr},
        {QStringLiteral("cms://page_id"), true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gotoPage.toString().toStdString());
        routed.clear();
        PXPushNotification push;
        PXPushPayload payload{{QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), QStringLiteral("hi")}}}};
        if (c.gotoPage.isValid())
            payload.insert(QStringLiteral("goto_page"), c.gotoPage);
        push.setRemoteNotificationDict(payload);
        EXPECT_EQ(push.checkNotification(), c.usable);
        // Routing runs whatever checkNotification said, as the "product" case shows.
        push.gotoViewController();
        if (!c.routed) {
            EXPECT_TRUE(routed.isEmpty());
            continue;
        }
        ASSERT_EQ(routed.size(), 1);
        EXPECT_EQ(routed[0].link, QString::fromUtf8(c.routed));
        EXPECT_EQ(routed[0].pageId, 1076);
        EXPECT_FALSE(routed[0].data.isValid());
        EXPECT_EQ(routed[0].origin, QStringLiteral("push"));
    }
    // A helper with no payload set is not usable.
    PXPushNotification empty;
    EXPECT_FALSE(empty.checkNotification());
}

// CMS links load their page first and hand it to the router with the link; "kill" becomes
// "cms", the page id is the text between the first and second "=", label_seq joins the link.
TEST_F(PushNotificationTest, CmsLinksLoadTheirPageAndRouteItReadyMade)
{
    // For page 404 the server answers an error. For page 88 it adds data with label_seq 3. Every
    // other answer carries the requested page id back in "page".
    server->registerAction(QStringLiteral("list_cms_info"), true, [](const MallRequest &r) -> json::value {
        const QString page = r.param(QStringLiteral("pageid"));
        if (page == QLatin1String("404"))
            return MallServer::errorAnswer(2001, QStringLiteral("页面不存在"));
        json::object item{{"id", "46"}};
        if (page == QLatin1String("88"))
            item["data"] = json::object{{"label_seq", 3}};
        return json::object{{"page", page.toStdString()}, {"ret", json::array{item}}};
    });
    // The page id is the text between the first and second "=", so "page_id=5&tid=9" asks for
    // "5&tid". "kill" is renamed "cms", and page 88's label_seq 3 is appended as "&seq=3".
    struct Case {
        const char *gotoPage;
        const char *requestedPage;
        const char *routed;  // nullptr: nothing
    } cases[] = {
        {"cms://page_id=88", "88", "cms://page_id=88&seq=3"},
        {"kill://page_id=7", "7", "cms://page_id=7"},
        {"cms://page_id=5&tid=9", "5&tid", "cms://page_id=5&tid"},
        {"cms://page_id=404", "404", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gotoPage);
        routed.clear();
        server->clearRequests();
        PXPushNotification push;
        push.setRemoteNotificationDict({{QStringLiteral("goto_page"), QString::fromUtf8(c.gotoPage)}});
        push.gotoViewController();
        if (c.routed) {
            ASSERT_TRUE(pxRunLoopUntil([&] { return routed.size() == 1; }));
        } else {
            // The failed answer arrives and opens nothing.
            ASSERT_TRUE(pxRunLoopUntil([&] {
                return server->requestCount(QStringLiteral("list_cms_info")) == 1 && !PXOldService::networkActivityIndicatorVisible();
            }));
            // An extra 200 ms shows that no late routing follows the error answer.
            pxRunLoopFor(200);
        }
        EXPECT_EQ(server->lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("pageid")),
                  QString::fromUtf8(c.requestedPage));
        if (!c.routed) {
            EXPECT_TRUE(routed.isEmpty());
            EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
            continue;
        }
        ASSERT_EQ(routed.size(), 1);
        EXPECT_EQ(routed[0].link, QString::fromUtf8(c.routed));
        EXPECT_EQ(routed[0].pageId, 1076);
        // The loaded page JSON is handed to the router as the link's data.
        ASSERT_TRUE(routed[0].data.canConvert<PXJson>());
        EXPECT_EQ(routed[0].data.value<PXJson>()["page"].toString(), QString::fromUtf8(c.requestedPage));
    }
}

TEST_F(PushNotificationTest, AlertShowsTheTextWithOneButtonAndClearsTheBadge)
{
    // Alerts need a window as their home; the provider is cleared at the end because the window is
    // local.
    auto window = pxui::makeWindow();
    PXAlertView::setAlertHomeProvider([w = window.get()]() -> UIView * { return w; });
    struct Case {
        PXPushPayload payload;
        const char *text;
    } cases[] = {
        {{{QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), QStringLiteral("新品到货")}}}}, "新品到货"},
        {{{QStringLiteral("alert"), QStringLiteral("没有 aps 的提醒")}}, "没有 aps 的提醒"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from a badge of 5 makes it visible that showing the alert clears the badge to
        // 0.
        UIApplication::sharedApplication()->setApplicationIconBadgeNumber(5);
        PXPushNotification push;
        push.setRemoteNotificationDict(c.payload);
        push.showRemoteNotificaiton();
        PXAlertView *alert = PXAlertView::currentAlert();
        ASSERT_TRUE(alert);
        auto *message = dynamic_cast<UILabel *>(pxui::findByTag(alert, PXAlertView::kMessageTag));
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(pxui::findByText(alert, QStringLiteral("朗阅网提示您")));
        UIView *ok = pxui::findByText(alert, QStringLiteral("确定"));
        ASSERT_TRUE(ok);
        EXPECT_EQ(UIApplication::sharedApplication()->applicationIconBadgeNumber(), 0);
        pxui::settle();
        pxui::tap(ok);
        EXPECT_TRUE(pxui::runUntil([] { return !PXAlertView::currentAlert(); }));
    }
    PXAlertView::setAlertHomeProvider(nullptr);
}

TEST_F(PushNotificationTest, PayloadFromJsonKeepsNestedAlertAndLink)
{
    const PXPushPayload payload = PXPushNotification::payloadFromJson(
        R"({"aps":{"alert":"看看新品","badge":1},"goto_page":"product://pid=5"})");
    EXPECT_EQ(payload.value(QStringLiteral("goto_page")).toString(), QStringLiteral("product://pid=5"));
    EXPECT_EQ(payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert")).toString(),
              QStringLiteral("看看新品"));
    // A JSON array or text that is not JSON gives an empty payload.
    EXPECT_TRUE(PXPushNotification::payloadFromJson("[1,2]").isEmpty());
    EXPECT_TRUE(PXPushNotification::payloadFromJson("not json").isEmpty());
}
