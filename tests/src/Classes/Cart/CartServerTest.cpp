// The cart against the local mall's own cart: reloads, group checks, taps in quick succession,
// stale answers and the server's cart actions.

#include "CartTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCartGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "MallAccountActions.h"
#include "MallCartActions.h"

namespace {

class CartReloadRecorder : public QObject, public PXCartStorageDelegate
{
public:
    int willReload = 0;
    int didReload = 0;
    QList<int> errors;
    void cartStorageWillReload(PXCartStorage *, const QVariantMap &info) override
    {
        ++willReload;
        EXPECT_EQ(info.value(QStringLiteral("CartWithoutLoading")), QVariant(true));
    }
    void cartStorageDidReload(PXCartStorage *, const QVariantMap &) override { ++didReload; }
    void cartStorageOpeartionWithError(const QString &domain, int code) override
    {
        EXPECT_EQ(domain, QStringLiteral("cart storage raise a error"));
        errors << code;
    }
};

std::shared_ptr<PXCartGroup> cartServerGroup(const PXCartStorage &storage, const QString &id)
{
    for (const auto &g : storage.data()) {
        if (g->groupId() == id)
            return g;
    }
    return nullptr;
}

} // namespace

class CartServerTest : public CartTest
{
protected:
    QString cartKey() const { return QStringLiteral("udid:") + kUdid; }
    MallCartStore *store() const { return MallCartStore::of(server.get()); }
    bool serverChecked(const QString &productId) const
    {
        for (const MallCartLine &l : store()->lines(cartKey())) {
            if (l.productId == productId)
                return l.checked;
        }
        return false;
    }
    // Reloads and waits for the answer to be taken.
    bool reload(PXCartStorage &storage, CartReloadRecorder &recorder)
    {
        const int before = recorder.didReload;
        storage.reloadWithOption(4);
        return pxRunLoopUntil([&] { return recorder.didReload > before; }, 8000);
    }
};

TEST_F(CartServerTest, ReloadGroupsTheSampleCart)
{
    PXCartStorage storage;
    CartReloadRecorder recorder;
    storage.setDelegate(&recorder);
    ASSERT_TRUE(reload(storage, recorder));
    EXPECT_EQ(recorder.willReload, 1);
    QStringList ids;
    for (const auto &g : storage.data())
        ids << g->groupId();
    EXPECT_EQ(ids, (QStringList{"225_8812_c", "0_s", "7_s", "206_5503_c", "disableCheckGroup"}));
    EXPECT_EQ(storage.products().size(), 11);
    // 268.00 + 2 x 55.00 + 158.00 + 99.00 + 119.00 (the e-book is not bought here).
    EXPECT_EQ(storage.totalPriceCents(), 26800 + 11000 + 15800 + 9900 + 11900);
    EXPECT_TRUE(storage.hasPresaleProduct() == false);
    EXPECT_EQ(cartServerGroup(storage, QStringLiteral("225_8812_c"))->subgroups().size(), 2);
}

TEST_F(CartServerTest, CheckingAGroupChangesTheServersLines)
{
    PXCartStorage storage;
    CartReloadRecorder recorder;
    storage.setDelegate(&recorder);
    ASSERT_TRUE(reload(storage, recorder));
    auto nPackage = cartServerGroup(storage, QStringLiteral("206_5503_c"));
    ASSERT_TRUE(nPackage);
    EXPECT_FALSE(nPackage->isChecked());
    nPackage->setIsChecked(true);
    ASSERT_TRUE(pxRunLoopUntil([&] {
        auto g = cartServerGroup(storage, QStringLiteral("206_5503_c"));
        return g && g->isChecked() && PXCartRequestQueue::pendingChangeCount() == 0;
    }, 8000));
    EXPECT_TRUE(serverChecked(QStringLiteral("1005")));
    EXPECT_TRUE(serverChecked(QStringLiteral("1006")));
    EXPECT_EQ(storage.selectedProducts().size(), 8);
}

TEST_F(CartServerTest, TapsWithinASecondEndInTheLastState)
{
    PXCartStorage storage;
    CartReloadRecorder recorder;
    storage.setDelegate(&recorder);
    ASSERT_TRUE(reload(storage, recorder));
    auto presale = cartServerGroup(storage, QStringLiteral("0_s"))->products();
    std::shared_ptr<PXCartProduct> line;
    for (const auto &l : presale) {
        if (l->product_id() == QLatin1String("1010"))
            line = l;
    }
    ASSERT_TRUE(line);
    // Check, uncheck, check: the third equals the first, which the gateway would drop.
    line->setIsChecked(true);
    line->setIsChecked(false);
    line->setIsChecked(true);
    line->setIsChecked(false);
    ASSERT_TRUE(pxRunLoopUntil([] { return PXCartRequestQueue::pendingChangeCount() == 0; }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_check_item")), 2);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_uncheck_item")), 2);
    EXPECT_FALSE(serverChecked(QStringLiteral("1010")));
    line->setIsChecked(true);
    ASSERT_TRUE(pxRunLoopUntil([&] { return serverChecked(QStringLiteral("1010")); }, 8000));
    ASSERT_TRUE(pxRunLoopUntil([&] { return storage.hasPresaleProduct(); }, 8000));
}

TEST_F(CartServerTest, AStaleReloadAnswerLoses)
{
    PXCartStorage storage;
    CartReloadRecorder recorder;
    storage.setDelegate(&recorder);
    // The first reload's answer is slow and shows an old cart of one line.
    server->armFault(MallFault::delay(2500, QStringLiteral("cart_list_product"), 1));
    server->armFault(MallFault::answer(QStringLiteral("cart_list_product"),
                                       "{\"errorCode\":0,\"products\":[" + cartLineJson("99", "0", "2026-01-01 00:00:00") + "]}", 1));
    storage.reloadWithOption(4);
    pxRunLoopFor(1100);
    ASSERT_TRUE(reload(storage, recorder));
    EXPECT_EQ(storage.products().size(), 11);
    pxRunLoopFor(2000);
    EXPECT_EQ(storage.products().size(), 11);
    EXPECT_EQ(recorder.didReload, 1);
}

TEST_F(CartServerTest, NoAnswerKeepsTheCartAndReportsCode3)
{
    PXCartStorage storage;
    CartReloadRecorder recorder;
    storage.setDelegate(&recorder);
    ASSERT_TRUE(reload(storage, recorder));
    server->armFault(MallFault::of(MallFault::Kind::Drop, QStringLiteral("cart_list_product"), 5));
    pxRunLoopFor(1100);
    ASSERT_TRUE(reload(storage, recorder));
    EXPECT_EQ(recorder.errors, QList<int>{3});
    EXPECT_EQ(storage.products().size(), 11);
}

TEST_F(CartServerTest, EveryLiveStorageReloadsOnThePost)
{
    PXCartStorage first, second;
    CartReloadRecorder a, b;
    first.setDelegate(&a);
    second.setDelegate(&b);
    PXCartStorage::cartNeedReloadWithOption(4);
    ASSERT_TRUE(pxRunLoopUntil([&] { return a.didReload == 1 && b.didReload == 1; }, 8000));
    EXPECT_EQ(first.products().size(), 11);
    EXPECT_EQ(second.products().size(), 11);
}

TEST_F(CartServerTest, SyncMergesTheGuestCartIntoTheCustomers)
{
    store()->update(cartKey(), [](QList<MallCartLine> &cart, qint64 &) {
        cart.removeIf([](const MallCartLine &l) { return l.productId != QLatin1String("1001"); });
        cart.first().count = 4;
    });
    MallAccountStore *accounts = MallAccountStore::of(server.get());
    const QString token = accounts->openSession(kUdid, QStringLiteral("100001"));
    PXUserInfo::sharedUserInfo()->setTokenId(token);
    bool answered = false;
    PXMLService::addRequestWithAction(QStringLiteral("cart_sync"), QVariantMap(), [&](const PXJson &) { answered = true; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return answered; }));
    const QList<MallCartLine> customer = store()->linesOfCustomer(QStringLiteral("100001"));
    EXPECT_EQ(customer.size(), 11);
    EXPECT_EQ(customer.first().count, 4);
    EXPECT_TRUE(store()->lines(cartKey()).isEmpty());
}
