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
#include "MallCheckoutActions.h"
#include "MallOrderActions.h"
#include "MallProductActions.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace {

// The lines of the local mall's sample cart (one of them stands at count 0).
constexpr qsizetype kCartServerSampleLines = 12;

// Delegate that counts the storage's reload callbacks and collects error codes, so tests can wait
// on didReload and check how often each callback fired. Each callback also asserts what the
// storage passes to it: the will-reload info must carry CartWithoutLoading set to true, and every
// error must arrive under the one fixed domain string.
class CartReloadRecorder : public QObject, public PXCartStorageDelegate
{
public:
    // Counts will-reload callbacks; ReloadGroupsTheSampleCart expects exactly one for a single
    // reload.
    int willReload = 0;
    // Counts reloads whose answer was taken; reload() waits for this to rise above its value at
    // the call.
    int didReload = 0;
    // Error codes in arrival order; the failure test clears this before each case and expects
    // exactly one code.
    QList<int> errors;
    void cartStorageWillReload(PXCartStorage *, const QVariantMap &info) override
    {
        ++willReload;
        // A reload announced without this flag fails the test here, at the callback, rather than
        // at later size checks.
        EXPECT_EQ(info.value(QStringLiteral("CartWithoutLoading")), QVariant(true));
    }
    void cartStorageDidReload(PXCartStorage *, const QVariantMap &) override { ++didReload; }
    void cartStorageOpeartionWithError(const QString &domain, int code) override
    {
        EXPECT_EQ(domain, QStringLiteral("cart storage raise a error"));
        errors << code;
    }
};

// Returns the first group in the storage's current data whose id matches, or nullptr when no group
// has that id.
std::shared_ptr<PXCartGroup> cartServerGroup(const PXCartStorage &storage, const QString &id)
{
    for (const auto &g : storage.data()) {
        if (g->groupId() == id)
            return g;
    }
    return nullptr;
}

} // namespace

// Fixture that drives PXCartStorage against the local mall and reads the mall's own store to
// confirm what actually reached the server.
class CartServerTest : public CartTest
{
protected:
    // The guest cart on the server is keyed by the device's udid; signed-in carts use the cust:
    // prefix seen in later tests.
    QString cartKey() const { return QStringLiteral("udid:") + kUdid; }
    MallCartStore *store() const { return MallCartStore::of(server.get()); }
    // Reads the checked flag straight from the server's store, bypassing PXCartStorage. An unknown
    // product id reads as unchecked, the same as a present but unchecked line.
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
        // Taking the count before the call means only a callback raised after this call ends the
        // wait; callbacks counted by earlier reloads do not satisfy it.
        const int before = recorder.didReload;
        storage.reloadWithOption(4);
        // Returns false if no new didReload arrives within 8000 ms; callers ASSERT on it, so later
        // checks never run against old data.
        return pxRunLoopUntil([&] { return recorder.didReload > before; }, 8000);
    }
};

// A fresh reload yields five groups in a fixed order and keeps every sample line, the count-0 line
// included.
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
    // The comparison covers the order of the groups as well as their ids.
    EXPECT_EQ(ids, (QStringList{"225_8812_c", "0_s", "7_s", "206_5503_c", "disableCheckGroup"}));
    EXPECT_EQ(storage.products().size(), kCartServerSampleLines);
    // 268.00 + 2 x 55.00 + 158.00 + 99.00 + 119.00 (the e-book is not bought here).
    EXPECT_EQ(storage.totalPriceCents(), 26800 + 11000 + 15800 + 9900 + 11900);
    EXPECT_TRUE(storage.hasPresaleProduct() == false);
    // The first shop group splits into two subgroups.
    EXPECT_EQ(cartServerGroup(storage, QStringLiteral("225_8812_c"))->subgroups().size(), 2);
}

// Group 206_5503_c starts unchecked after the reload; checking the whole group must mark its lines
// checked in the server's store.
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
    // Waits both for the group to read checked and for the request queue to drain. The group is
    // looked up again on each poll, so the check reads whatever group object the storage holds at
    // that moment, not only nPackage.
    ASSERT_TRUE(pxRunLoopUntil([&] {
        auto g = cartServerGroup(storage, QStringLiteral("206_5503_c"));
        return g && g->isChecked() && PXCartRequestQueue::pendingChangeCount() == 0;
    }, 8000));
    EXPECT_TRUE(serverChecked(QStringLiteral("1205")));
    EXPECT_TRUE(serverChecked(QStringLiteral("1206")));
    // The selection grows to 8 products once this group is checked.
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
        if (l->product_id() == QLatin1String("1210"))
            line = l;
    }
    ASSERT_TRUE(line);
    // Check, uncheck, check: the third equals the first, which the gateway would drop.
    line->setIsChecked(true);
    line->setIsChecked(false);
    line->setIsChecked(true);
    line->setIsChecked(false);
    // After four taps the queue must settle with two check and two uncheck requests, and the
    // server must end on the last tap's state, unchecked.
    ASSERT_TRUE(pxRunLoopUntil([] { return PXCartRequestQueue::pendingChangeCount() == 0; }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_check_item")), 2);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_uncheck_item")), 2);
    EXPECT_FALSE(serverChecked(QStringLiteral("1210")));
    line->setIsChecked(true);
    ASSERT_TRUE(pxRunLoopUntil([&] { return serverChecked(QStringLiteral("1210")); }, 8000));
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
    // 1100 ms in, the first request is still pending when the second reload starts.
    pxRunLoopFor(1100);
    ASSERT_TRUE(reload(storage, recorder));
    // The second reload's answer, the real sample, is taken first.
    EXPECT_EQ(storage.products().size(), kCartServerSampleLines);
    // By now the delayed answer has come in; it must leave the full sample in place and raise no
    // second didReload.
    pxRunLoopFor(2000);
    EXPECT_EQ(storage.products().size(), kCartServerSampleLines);
    EXPECT_EQ(recorder.didReload, 1);
}

// No answer fails with code 3; an error answer (it has no cart in it) with code 4 and its
// message. Either way the cart stays; the next good answer clears the message.
TEST_F(CartServerTest, AFailedReloadKeepsTheCartAndReportsItsCode)
{
    PXCartStorage storage;
    CartReloadRecorder recorder;
    storage.setDelegate(&recorder);
    ASSERT_TRUE(reload(storage, recorder));
    // Built outside the table so its errorCode and errorMsg can be set. The message is padded with
    // spaces, while the table expects the trimmed text.
    MallFault refused = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("cart_list_product"), 5);
    refused.errorCode = 7;
    refused.errorMsg = QStringLiteral(" 购物车正在维护 ");
    const struct {
        MallFault fault;
        int code;
        const char *message;
    } cases[] = {
        {MallFault::of(MallFault::Kind::Drop, QStringLiteral("cart_list_product"), 5), 3, ""},
        {MallFault::of(MallFault::Kind::NonJson, QStringLiteral("cart_list_product"), 5), 3, ""},
        {refused, 4, "购物车正在维护"},
    };
    // Each case arms one fault, reloads and clears the faults before checking, so no fault carries
    // over to the next case. reload() still returns true, which shows that a failed answer also
    // raises didReload.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        recorder.errors.clear();
        server->armFault(c.fault);
        ASSERT_TRUE(reload(storage, recorder));
        server->clearFaults();
        EXPECT_EQ(recorder.errors, QList<int>{c.code});
        EXPECT_EQ(storage.lastErrorMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(storage.products().size(), kCartServerSampleLines);
        // The five groups of the good reload remain as well.
        EXPECT_EQ(storage.data().size(), 5);
    }
    ASSERT_TRUE(reload(storage, recorder));
    EXPECT_TRUE(storage.lastErrorMessage().isEmpty());
}

TEST_F(CartServerTest, EveryLiveStorageReloadsOnThePost)
{
    // Two storages live at the same time, each with its own delegate.
    PXCartStorage first, second;
    CartReloadRecorder a, b;
    first.setDelegate(&a);
    second.setDelegate(&b);
    // Called on the class rather than on either storage, yet both delegates must each see exactly
    // one reload with the full sample.
    PXCartStorage::cartNeedReloadWithOption(4);
    ASSERT_TRUE(pxRunLoopUntil([&] { return a.didReload == 1 && b.didReload == 1; }, 8000));
    EXPECT_EQ(first.products().size(), kCartServerSampleLines);
    EXPECT_EQ(second.products().size(), kCartServerSampleLines);
}

TEST_F(CartServerTest, SyncMergesTheGuestCartIntoTheCustomers)
{
    store()->update(cartKey(), [](QList<MallCartLine> &cart, qint64 &) {
        cart.removeIf([](const MallCartLine &l) { return l.productId != QLatin1String("1001"); });
        cart.first().count = 4;
    });
    MallAccountStore *accounts = MallAccountStore::of(server.get());
    // Opening a session for customer 100001 and setting its token makes the following request act
    // for that customer.
    const QString token = accounts->openSession(kUdid, QStringLiteral("100001"));
    PXUserInfo::sharedUserInfo()->setTokenId(token);
    bool answered = false;
    // Sent through the generic service, not the cart queue; the callback ignores the answer's
    // contents and only records that one came.
    PXMLService::addRequestWithAction(QStringLiteral("cart_sync"), QVariantMap(), [&](const PXJson &) { answered = true; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return answered; }));
    const QList<MallCartLine> customer = store()->linesOfCustomer(QStringLiteral("100001"));
    // The customer's cart holds 12 lines, its first at the guest's count 4, and the guest cart is
    // left empty.
    EXPECT_EQ(customer.size(), kCartServerSampleLines);
    EXPECT_EQ(customer.first().count, 4);
    EXPECT_TRUE(store()->lines(cartKey()).isEmpty());
}

namespace {

// One cart action with its parameters, kept as ordered pairs.
struct CartServerAsk {
    const char *action;
    QList<QPair<QString, QString>> params;
};

// The local mall's answer to one request (null when none came).
PXJson cartServerAnswer(const CartServerAsk &ask)
{
    // If nothing comes within 8000 ms, answer stays default-constructed, because the wait's result
    // is not checked.
    PXJson answer;
    bool answered = false;
    // Goes through the same request queue the storage uses for its changes.
    PXCartRequestQueue::sendChange(QString::fromLatin1(ask.action), ask.params, [&](const PXJson &a) {
        answer = a;
        answered = true;
    });
    pxRunLoopUntil([&] { return answered; }, 8000);
    return answer;
}

// Item id of the first line for the product, or -1 when the cart has none.
qint64 cartServerItemId(const QList<MallCartLine> &cart, const char *productId)
{
    for (const MallCartLine &l : cart)
        if (l.productId == QLatin1String(productId))
            return l.itemId;
    return -1;
}

} // namespace

// Counts: 0 or less, beyond the stock and beyond a package's limit are refused whole.
TEST_F(CartServerTest, CountChangesKeepTheirLimits)
{
    const QList<MallCartLine> cart = store()->lines(cartKey());
    const QString tea = QString::number(cartServerItemId(cart, "1001"));     // stock 12
    const QString pot = QString::number(cartServerItemId(cart, "1203"));     // package of 3 at most, stock 6
    const QString pen = QString::number(cartServerItemId(cart, "1204"));     // same package
    // itemIds holds item id and count pairs joined by a dot; several pairs are separated by
    // commas.
    struct Case {
        QString itemIds;
        int errorCode;
        const char *message;
    } cases[] = {
        {tea + ".13", 2, "超过库存"},
        {tea + ".0", 2, "数量错误"},
        {tea + ".-1", 2, "数量错误"},
        {pot + ".4," + pen + ".4,", 3, "超过限购数量"},
        {pot + ".3," + pen + ".3,", 0, ""},
        {tea + ".12", 0, ""},
    };
    // The cases run in order against one cart, so the refused updates must leave counts untouched.
    // Only the last two successes change counts: 1203 and 1204 to 3 each, then 1001 to 12.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.itemIds.toStdString());
        // batch_ids is always sent empty.
        const PXJson a = cartServerAnswer({"cart_update_item_count", {{"item_ids", c.itemIds}, {"batch_ids", ""}}});
        EXPECT_EQ(a["errorCode"].integerValue(), c.errorCode);
        // The message is compared only for refusals.
        if (c.errorCode) {
            EXPECT_EQ(a["errorMsg"].stringValue(), QString::fromUtf8(c.message));
        }
    }
    // 1001 at 12 and both package lines at 3 show that none of the refused counts (13, 0, -1, or 4
    // for the package) was applied, not even in part.
    const QList<MallCartLine> after = store()->lines(cartKey());
    for (const MallCartLine &l : after) {
        if (l.productId == QLatin1String("1001")) {
            EXPECT_EQ(l.count, 12);
        }
        if (l.productId == QLatin1String("1203") || l.productId == QLatin1String("1204")) {
            EXPECT_EQ(l.count, 3);
        }
    }
}

// The balance check: nothing checked, a checked line beyond its stock, else good.
TEST_F(CartServerTest, BalanceCheckRefusesNothingCheckedAndShortStock)
{
    // The untouched sample cart passes the balance check.
    EXPECT_EQ(cartServerAnswer({"cart_balance_cart", {}})["errorCode"].integerValue(), 0);
    // Raises 1001 one past its stock, which must give error code 2 and a message containing the
    // short-stock text.
    store()->update(cartKey(), [](QList<MallCartLine> &cart, qint64 &) {
        for (MallCartLine &l : cart)
            if (l.productId == QLatin1String("1001"))
                l.count = l.stock + 1;
    });
    PXJson a = cartServerAnswer({"cart_balance_cart", {}});
    EXPECT_EQ(a["errorCode"].integerValue(), 2);
    EXPECT_TRUE(a["errorMsg"].stringValue().contains(QStringLiteral("库存不足")));
    // The e-book is checked but cannot be bought here: it does not count.
    store()->update(cartKey(), [](QList<MallCartLine> &cart, qint64 &) {
        // Only e-book lines end up checked, so the check finds nothing it counts and answers with
        // code 1.
        for (MallCartLine &l : cart)
            l.checked = l.ebook;
    });
    a = cartServerAnswer({"cart_balance_cart", {}});
    EXPECT_EQ(a["errorCode"].integerValue(), 1);
    EXPECT_EQ(a["errorMsg"].stringValue(), QStringLiteral("请选择要结算的商品"));
}

// A line at count 0 (the sample's 1211) never reaches an order: it takes a check like any
// checkable line, and the balance check and the checkout page leave it out, whatever else is
// checked.
TEST_F(CartServerTest, ZeroCountLineNeverReachesAnOrder)
{
    // This test works on the signed-in customer's cart, stored under the cust: key.
    const QString customer = QStringLiteral("100001");
    const QString key = QStringLiteral("cust:") + customer;
    MallAccountStore *accounts = MallAccountStore::of(server.get());
    PXUserInfo::sharedUserInfo()->setTokenId(accounts->openSession(kUdid, customer));
    const qint64 zero = cartServerItemId(store()->lines(key), "1211");
    // A real item id, not the -1 returned for a missing line.
    ASSERT_GT(zero, 0);

    // Checking it by id checks it.
    EXPECT_EQ(cartServerAnswer({"cart_check_item", {{"item_ids", QString::number(zero) + ","}, {"batch_ids", ""}}})["errorCode"]
                  .integerValue(),
              0);
    for (const MallCartLine &l : store()->lines(key)) {
        if (l.itemId == zero) {
            EXPECT_TRUE(l.checked);
        }
    }

    const QString sid = MallOrderStore::of(server.get())->openCheckout({customer, kUdid, QStringLiteral("0")});
    QNetworkAccessManager network;
    // Fetches the checkout page's data as JSON, sending the checkout session cookie, and returns
    // the names of its lines in order. A reply that has not finished within 8000 ms is read as it
    // stands.
    const auto checkoutLineNames = [&] {
        QNetworkRequest request(QUrl(server->baseUrl() + QStringLiteral("/h5_checkout.php?op=data")));
        request.setRawHeader("Cookie", "mall_checkout_sid=" + sid.toLatin1());
        // The unique_ptr deletes the reply once its names have been read.
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        pxRunLoopUntil([&] { return reply->isFinished(); }, 8000);
        QStringList names;
        for (const PXJson &line : PXJson::parse(reply->readAll())["lines"].elements())
            names << line["name"].stringValue();
        return names;
    };
    struct Case {
        const char *name;
        QStringList checked;   // product ids forced checked on the server
        int balance;           // error code of the balance check
        QStringList lines;     // names on the checkout page
    } cases[] = {
        {"the zero line alone", {"1211"}, 1, {}},
        {"the zero line and a good one", {"1211", "1001"}, 0, {"青花瓷茶具六件套"}},
        {"a good line alone", {"1001"}, 0, {"青花瓷茶具六件套"}},
    };
    // Each case first sets the server's checked flags to exactly its own list, so no case depends
    // on the ones before it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store()->update(key, [&](QList<MallCartLine> &cart, qint64 &) {
            for (MallCartLine &l : cart)
                l.checked = c.checked.contains(l.productId);
        });
        EXPECT_EQ(cartServerAnswer({"cart_balance_cart", {}})["errorCode"].integerValue(), c.balance);
        EXPECT_EQ(checkoutLineNames(), c.lines);
    }
}

// Buy now checks out the product asked for: no sample cart line carries the id of another
// sample product, so buying any product of the mall's list leaves exactly that product checked.
TEST_F(CartServerTest, BuyNowChecksOutTheProductAskedFor)
{
    const QString customer = QStringLiteral("100001");
    const QString key = QStringLiteral("cust:") + customer;
    PXUserInfo::sharedUserInfo()->setTokenId(MallAccountStore::of(server.get())->openSession(kUdid, customer));
    // products.json from the server's data lists the mall's products; each one is bought in turn
    // with count 1.
    const boost::json::value products = server->dataFile(QStringLiteral("products.json"));
    ASSERT_TRUE(products.is_array());
    for (const boost::json::value &p : products.as_array()) {
        const QString id = QString::fromStdString(std::string(p.at("product_id").as_string()));
        const QString name = QString::fromStdString(std::string(p.at("product_name").as_string()));
        SCOPED_TRACE(id.toStdString());
        ASSERT_EQ(cartServerAnswer({"one_click_buying_new", {{"product_id", id}, {"count", "1"}}})["errorCode"].integerValue(), 0);
        QStringList checked;
        // After each buy the whole cart is scanned: exactly one line must be checked and it must
        // carry the product's name, so each buy also leaves unchecked whatever the previous buy
        // had checked.
        for (const MallCartLine &l : store()->lines(key)) {
            if (l.checked)
                checked << l.name;
        }
        EXPECT_EQ(checked, QStringList{name});
    }
}

// Moving lines to the wish list needs a signed-in shopper; the lines leave the cart and their
// products head the list the personal centre reads.
TEST_F(CartServerTest, WishListMoveTakesTheLinesOutOfTheCart)
{
    const QList<MallCartLine> cart = store()->lines(cartKey());
    const QString ids = QStringLiteral("%1,%2").arg(cartServerItemId(cart, "1001")).arg(cartServerItemId(cart, "1207"));
    // The same request is sent twice, first with only the guest session.
    const CartServerAsk move{"add_wishlist_multi_new", {{"item_ids", ids}, {"product_ids", "1001,1207"}}};
    // Refused without a signed-in shopper, and the guest cart keeps every line.
    EXPECT_NE(cartServerAnswer(move)["errorCode"].integerValue(), 0);
    EXPECT_EQ(store()->lines(cartKey()).size(), cart.size());

    const QString token = MallAccountStore::of(server.get())->openSession(kUdid, QStringLiteral("100001"));
    PXUserInfo::sharedUserInfo()->setTokenId(token);
    const QString customer = QStringLiteral("cust:100001");
    // Copies the guest lines into the customer's cart so the same item ids exist there.
    store()->setLines(customer, cart);
    EXPECT_EQ(cartServerAnswer(move)["errorCode"].integerValue(), 0);
    const QList<MallCartLine> left = store()->lines(customer);
    // Exactly the two moved lines leave the customer's cart.
    EXPECT_EQ(left.size(), cart.size() - 2);
    EXPECT_EQ(cartServerItemId(left, "1001"), -1);
    // The moved products head the wish list, in the order given in product_ids.
    EXPECT_EQ(MallWishlistStore::of(server.get())->list(QStringLiteral("100001")).mid(0, 2), (QStringList{"1001", "1207"}));
}

TEST_F(CartServerTest, GeneratedCartIsLongWithGiftBlocks)
{
    // The generator must give 300 buyable lines with distinct item ids, more than 200 of them with
    // an array of single promotions.
    const QList<MallCartLine> lines = store()->generatedLines(300);
    ASSERT_EQ(lines.size(), 300);
    QSet<qint64> ids;
    int withOffers = 0;
    for (const MallCartLine &l : lines) {
        ids.insert(l.itemId);
        withOffers += l.singlePromotions.is_array() ? 1 : 0;
        EXPECT_TRUE(l.buyable());
    }
    EXPECT_EQ(ids.size(), 300);
    EXPECT_GT(withOffers, 200);
    // The generated lines replace the guest cart and are read back through the storage.
    store()->setLines(cartKey(), lines);
    PXCartStorage storage;
    CartReloadRecorder recorder;
    storage.setDelegate(&recorder);
    ASSERT_TRUE(reload(storage, recorder));
    EXPECT_EQ(storage.products().size(), 300);
    EXPECT_EQ(storage.data().size(), 2);   // one section per shop
}

TEST_F(CartServerTest, SampleLinesGiftsVariantsAndTheirOrderShowPicturesOfTheirOwnNames)
{
    // The label a picture of the mall is drawn with, by its URL.
    const boost::json::value pictures = server->dataFile(QStringLiteral("images.json"));
    // Takes the URL's file name up to its first dot as the key into images.json and returns that
    // entry's label, or a marker text when the key is missing, so a missing picture shows up as a
    // failed name comparison.
    const auto label = [&](const QString &url) {
        const std::string name = QUrl(url).fileName().section(QLatin1Char('.'), 0, 0).toStdString();
        const auto *entry = pictures.as_object().if_contains(name);
        return entry ? QString::fromStdString(std::string(entry->at("label").as_string())) : QStringLiteral("<no picture>");
    };
    // Reads a string field; boost::json's at() throws if the key is absent.
    const auto text = [](const boost::json::value &o, const char *key) {
        return QString::fromStdString(std::string(o.at(key).as_string()));
    };
    const boost::json::value variants = server->dataFile(QStringLiteral("cart/color_size.json"));
    const QList<MallCartLine> lines = store()->lines(cartKey());
    ASSERT_EQ(lines.size(), kCartServerSampleLines);
    MallOrder order;
    order.orderId = MallOrderStore::of(server.get())->nextOrderId();
    order.custid = QStringLiteral("100001");
    order.status = QStringLiteral("unpaid");
    for (const MallCartLine &l : lines) {
        SCOPED_TRACE(l.productId.toStdString());
        EXPECT_EQ(label(l.image), l.name);
        // Lines without a promotion array, and promotions without gifts, loop over an empty array.
        for (const auto &promotion : l.singlePromotions.is_array() ? l.singlePromotions.as_array() : boost::json::array()) {
            const auto *gifts = promotion.as_object().if_contains("gifts");
            for (const auto &gift : gifts ? gifts->as_array() : boost::json::array())
                EXPECT_EQ(label(text(gift, "gift_image")), text(gift, "gift_name"));
        }
        // The line's present variant (the one of its own product) shows the line's picture.
        if (const auto *choice = variants.as_object().if_contains(l.productId.toStdString())) {
            // Only the variant whose itemid equals the line's own product id is compared; {{base}}
            // in its image is replaced by the server's base URL first.
            for (const auto &variant : choice->at("product").as_array()) {
                if (text(variant, "itemid") == l.productId) {
                    EXPECT_EQ(text(variant, "image").replace(QStringLiteral("{{base}}"), server->baseUrl()), l.image);
                }
            }
        }
        // Each line becomes an order line with its unit price in cents and its picture.
        order.lines.append({l.productId, l.name, l.shopId, l.count, l.unitCents(), l.image});
    }

    // An order placed from the lines shows the lines' pictures.
    MallOrderStore::of(server.get())->add(order);
    QStringList shown, expected;
    // Walks every big and small order of the customer. Products of other orders push an empty
    // string, which removeAll then drops, leaving only this order's pictures in their order.
    for (const MallBigOrder &big : MallOrderListStore::of(server.get())->bigOrders(order.custid)) {
        for (const MallSmallOrder &small : big.orders) {
            for (const MallOrderProduct &p : small.products)
                shown << (small.orderId == order.orderId ? p.image : QString());
        }
    }
    shown.removeAll(QString());
    for (const MallCartLine &l : lines)
        expected << l.image;
    // The order's pictures must match the cart lines one for one and in the same order.
    EXPECT_EQ(shown, expected);
}
