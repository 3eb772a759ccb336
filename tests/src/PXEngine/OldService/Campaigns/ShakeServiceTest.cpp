// The shake campaign against the local mall: settings, draws in turn, binding a won coupon
// with the code sent to the shopper's phone, only the latest answer of a kind told, and a
// failed request told with an empty dictionary.

#include "MallAccountActions.h"
#include "PXEngine/OldService/PXShakeService/PXShakeService.h"
#include "src/PXEngine/OldService/Campaigns/CampaignTestSupport.h"

namespace {

// Records what the service tells it, by kind.
class ShakeListener : public QObject, public PXShakeServiceDelegate
{
public:
    // Answers are kept per kind in arrival order; told() sums all three, so waits can count
    // answers across kinds.
    QList<PXJson> configs, results, binds;
    void gotShakeConfig(const PXJson &dic) override { configs.append(dic); }
    void gotShakeResult(const PXJson &dic) override { results.append(dic); }
    void gotBindGiftResult(const PXJson &dic) override { binds.append(dic); }
    int told() const { return int(configs.size() + results.size() + binds.size()); }
};

class ShakeServiceTest : public CampaignTest
{
protected:
    // The listener is both the service's parent and its delegate.
    void SetUp() override
    {
        CampaignTest::SetUp();
        service = std::make_shared<PXShakeService>(&listener, &listener);
    }
    void TearDown() override
    {
        // The service is dropped before the base TearDown runs.
        service.reset();
        CampaignTest::TearDown();
    }
    // Sends, then waits until the listener was told `count` answers in all.
    void sendAndWait(const std::function<void()> &send, int count)
    {
        send();
        EXPECT_TRUE(pxRunLoopUntil([&] { return listener.told() >= count; }, 8000));
    }

    ShakeListener listener;
    PXShakeServicePtr service;
};

} // namespace

TEST_F(ShakeServiceTest, SettingsDrawsAndACouponBoundWithTheTextedCode)
{
    sendAndWait([&] { service->getShakeConfig(); }, 1);
    ASSERT_EQ(listener.configs.size(), 1);
    // total_times "3" joined with left_times "3".
    EXPECT_EQ(listener.configs[0]["total_times"].toString() + listener.configs[0]["left_times"].toString(), QStringLiteral("33"));
    EXPECT_TRUE(service->lastShakeConfigUrl().contains(QStringLiteral("action=waggle_get_config&")));

    sendAndWait([&] { service->shakeRequest(); }, 2);
    ASSERT_EQ(listener.results.size(), 1);
    const PXJson won = listener.results[0];
    // Prize type "coupon" with 2 draws left.
    EXPECT_EQ(won["prize_type"].toString() + won["left_times"].toString(), QStringLiteral("coupon2"));
    EXPECT_EQ(sentParam(QStringLiteral("waggle_draw"), QStringLiteral("img_size")), QStringLiteral("h"));

    // A wrong code is refused and told like any answer; the texted one binds the coupon.
    const QString applyId = won["apply_id"].toString();
    // A wrong code still reaches the listener as a bind answer, carrying errorCode 3204.
    sendAndWait([&] { service->bindGift(applyId, QStringLiteral("000000")); }, 3);
    EXPECT_EQ(listener.binds.last()["errorCode"].integerValue(), 3204);
    // The code the mall recorded as texted to the shopper's phone.
    const QString code = MallAccountStore::of(server.get())->sentCode(QStringLiteral("13800138000"));
    ASSERT_FALSE(code.isEmpty());
    sendAndWait([&] { service->bindGift(applyId, code); }, 4);
    EXPECT_EQ(listener.binds.last()["bind_result"].toString(), QStringLiteral("1"));
    EXPECT_TRUE(service->lastBindGiftUrl().contains(QStringLiteral("&apply_id=") + applyId));

    // The two remaining draws use up the turns; the last of them wins product 1003.
    sendAndWait([&] { service->shakeRequest(); }, 5);
    sendAndWait([&] { service->shakeRequest(); }, 6);
    EXPECT_EQ(listener.results.last()["prize_type"].toString() + listener.results.last()["product_id"].description(),
              QStringLiteral("product1003"));
    // A fourth draw, with no turns left, is refused with 3201.
    sendAndWait([&] { service->shakeRequest(); }, 7);
    EXPECT_EQ(listener.results.last()["errorCode"].integerValue(), 3201);
}

// The first draw is held, the settings are answered meanwhile, and a second draw is sent; once
// both held draws are released, only one draw answer reaches the listener.
TEST_F(ShakeServiceTest, OnlyTheLatestRequestOfAKindIsTold)
{
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("waggle_draw"), 2));
    service->shakeRequest();
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("waggle_draw")) == 1; }, 8000));
    service->getShakeConfig();   // another kind goes on beside the draws
    ASSERT_TRUE(pxRunLoopUntil([&] { return listener.configs.size() == 1; }, 8000));
    service->shakeRequest();
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("waggle_draw")) == 2; }, 8000));
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxRunLoopUntil([&] { return listener.results.size() == 1; }, 8000));
    // The condition is never true: this only waits 300 ms so that any late answer would have
    // arrived before counting.
    pxRunLoopUntil([] { return false; }, 300);
    EXPECT_EQ(listener.results.size(), 1);
    EXPECT_EQ(listener.configs.size(), 1);
}

TEST_F(ShakeServiceTest, AFailedRequestIsToldWithAnEmptyDictionary)
{
    // For both fault kinds, the settings answer still reaches the listener, as an empty JSON
    // object.
    for (MallFault::Kind kind : {MallFault::Kind::Drop, MallFault::Kind::NonJson}) {
        server->clearFaults();
        server->armFault(MallFault::of(kind, QStringLiteral("waggle_get_config"), -1));
        const int before = listener.told();
        sendAndWait([&] { service->getShakeConfig(); }, before + 1);
        ASSERT_FALSE(listener.configs.isEmpty());
        EXPECT_TRUE(listener.configs.last().isObject());
        EXPECT_EQ(listener.configs.last().count(), 0);
    }
    // A refusal is told with the mall's own answer.
    server->clearFaults();
    // Signed out on both sides, so the draw is refused by the mall rather than failing.
    PXUserInfo::sharedUserInfo()->setTokenId(QString());
    MallAccountStore::of(server.get())->closeSession(kUdid);
    sendAndWait([&] { service->shakeRequest(); }, listener.told() + 1);
    EXPECT_EQ(listener.results.last()["errorCode"].integerValue(), kMallNotSignedInCode);
}

// The delegate (also the parent) is destroyed while its answer is held; after the release, the
// service's delegate reads as null.
TEST_F(ShakeServiceTest, NothingIsToldOnceTheDelegateIsGone)
{
    auto gone = std::make_unique<ShakeListener>();
    auto orphan = std::make_shared<PXShakeService>(gone.get(), gone.get());
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("waggle_get_config"), 1));
    orphan->getShakeConfig();
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("waggle_get_config")) == 1; }, 8000));
    gone.reset();
    server->releaseHeldAnswers();
    pxRunLoopUntil([] { return false; }, 300);
    EXPECT_EQ(orphan->subDelegate(), nullptr);
}
