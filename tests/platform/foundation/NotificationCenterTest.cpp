/*
 * Tests for NSNotificationCenter. Observers are registered against an owner QObject and a name (an
 * empty name matches every notification), with an optional sender filter. postNotificationName
 * delivers synchronously, in the order the observers were registered, and postOnMainQueue delivers
 * later on the main thread. The tests cover removal by owner, by owner and name, and by the
 * returned token; automatic removal when the owner is destroyed; and changes to the observer list
 * made while a post is being delivered.
 */
#include "platform/foundation/NSNotificationCenter.h"

#include "support/PXTestSupport.h"

#include <QThread>

#include <memory>

namespace {

TEST(NotificationCenterTest, DeliversSynchronouslyWithObjectAndUserInfo)
{
    NSNotificationCenter center;
    QObject owner, sender;
    QStringList seen;
    center.addObserver(&owner, "cartChanged", [&](const NSNotification& n) {
        seen << n.name() + ":" + n.userInfo().value("count").toString();
        EXPECT_EQ(n.object(), &sender);
    });
    // An observer registered with an empty name receives every notification, after the named
    // observer registered before it.
    center.addObserver(&owner, QString(), [&](const NSNotification& n) { seen << "any:" + n.name(); });
    center.postNotificationName("cartChanged", &sender, {{"count", 3}});
    center.postNotificationName("other");
    EXPECT_EQ(seen, (QStringList{"cartChanged:3", "any:cartChanged", "any:other"}));
}

TEST(NotificationCenterTest, ObserversAreDroppedWithTheirOwner)
{
    NSNotificationCenter center;
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    center.addObserver(owner.get(), "n", [&](const NSNotification&) { ++calls; });
    center.addObserver(owner.get(), "m", [&](const NSNotification&) { ++calls; });
    center.postNotificationName("n");
    EXPECT_EQ(calls, 1);
    owner.reset();
    // Destroying the owner removes both of its observers without an explicit removeObserver call.
    EXPECT_EQ(center.observerCount(), 0);
    center.postNotificationName("n");
    center.postNotificationName("m");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, OwnerDestroyedDuringDeliveryIsNotCalledAgain)
{
    NSNotificationCenter center;
    auto victim = std::make_unique<QObject>();
    QObject killer;
    int victimCalls = 0;
    center.addObserver(&killer, "n", [&](const NSNotification&) { victim.reset(); });
    // victim's observer is registered after killer's, so killer destroys victim during the same
    // post, and victim's observer must then be skipped.
    center.addObserver(victim.get(), "n", [&](const NSNotification&) { ++victimCalls; });
    center.postNotificationName("n");
    EXPECT_EQ(victimCalls, 0);
}

TEST(NotificationCenterTest, RemovalAndAdditionDuringDelivery)
{
    NSNotificationCenter center;
    QObject a, b, c;
    QStringList calls;
    center.addObserver(&a, "n", [&](const NSNotification&) {
        calls << "a";
        // Changes made during delivery: removing a later observer stops it from being called in
        // this post, and an observer added now is first called on the next post.
        center.removeObserver(&b);          // later observer of this post: not called any more
        center.removeObserver(&a, "n");     // itself: fine
        center.addObserver(&c, "n", [&](const NSNotification&) { calls << "c"; });  // next post on
    });
    center.addObserver(&b, "n", [&](const NSNotification&) { calls << "b"; });
    center.postNotificationName("n");
    EXPECT_EQ(calls, QStringList{"a"});
    center.postNotificationName("n");
    EXPECT_EQ(calls, (QStringList{"a", "c"}));
}

TEST(NotificationCenterTest, RemoveByNameTokenAndSenderFilter)
{
    NSNotificationCenter center;
    QObject owner;
    auto sender = std::make_unique<QObject>();
    QObject otherSender;
    QStringList calls;
    center.addObserver(&owner, "x", [&](const NSNotification&) { calls << "x"; });
    center.addObserver(&owner, "y", [&](const NSNotification&) { calls << "y"; });
    center.addObserver(&owner, "f", [&](const NSNotification&) { calls << "f"; }, sender.get());
    // This observer has no owner, so only the returned token can remove it.
    const auto token = center.addObserver(nullptr, "t", [&](const NSNotification&) { calls << "t"; });
    center.removeObserver(&owner, "x");
    center.postNotificationName("x");
    center.postNotificationName("y");
    // With a sender filter, only a post from that sender is delivered; a post from another sender
    // or from nullptr is not.
    center.postNotificationName("f", &otherSender);
    center.postNotificationName("f", nullptr);
    center.postNotificationName("f", sender.get());
    center.postNotificationName("t");
    center.removeObserver(token);
    center.postNotificationName("t");
    EXPECT_EQ(calls, (QStringList{"y", "f", "t"}));
    // A destroyed sender filter matches nothing afterwards.
    sender.reset();
    center.postNotificationName("f", nullptr);
    EXPECT_EQ(calls.size(), 3);
}

TEST(NotificationCenterTest, MainQueuePostFromAnotherThread)
{
    NSNotificationCenter center;
    QObject owner;
    QThread* deliveredOn = nullptr;
    center.addObserver(&owner, "done", [&](const NSNotification& n) {
        deliveredOn = QThread::currentThread();
        EXPECT_EQ(n.userInfo().value("v").toInt(), 7);
    });
    std::unique_ptr<QThread> worker(QThread::create([&] { center.postOnMainQueue("done", nullptr, {{"v", 7}}); }));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    // The post is queued for the main thread, so nothing runs until the main thread's event loop
    // is spun below.
    EXPECT_EQ(deliveredOn, nullptr);  // not delivered on the posting thread
    ASSERT_TRUE(pxRunLoopUntil([&] { return deliveredOn != nullptr; }, 5000));
    EXPECT_EQ(deliveredOn, QThread::currentThread());
}

TEST(NotificationCenterTest, DefaultCenterIsShared)
{
    // defaultCenter returns the same instance on every call, so observers added through one call
    // are reached by posts made through another.
    EXPECT_EQ(NSNotificationCenter::defaultCenter(), NSNotificationCenter::defaultCenter());
    QObject owner;
    bool got = false;
    NSNotificationCenter::defaultCenter()->addObserver(&owner, "px.test.shared", [&](const NSNotification&) { got = true; });
    NSNotificationCenter::defaultCenter()->postNotificationName("px.test.shared");
    EXPECT_TRUE(got);
}

} // namespace
