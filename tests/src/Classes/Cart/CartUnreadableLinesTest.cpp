// Cart answers holding lines the app cannot read (no product id, prices that are no amount or
// negative, negative or huge counts, a line total beyond the range): the readable lines show,
// the unreadable ones show as unavailable and stay out of the selection and the total; an
// answer of nothing but unreadable lines is a failed load; no checkout on a total the app could
// not work out. Also the tool bar's cart badge: counts compared as counts, and only whole counts
// that fit reach it.

#include "CartTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCartGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartDisableCheckCell.h"
#include "Classes/Cart/NewCart/View/PXCartShopCell.h"
#include "Classes/Cart/NewCart/View/PXCartSubmitView.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarAction.h"
#include "Classes/Main/ToolBarView.h"
#include "PXDevLib/PXUILib/PXAttrLabel/PXAttrLabel.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "shell/PXShellFixture.h"
#include "support/PXUITestHarness.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"

namespace {

const QString kUnreadablePrice = QStringLiteral("暂无报价");

// One line of a cart answer: shop 0, checkable, with the given fields.
QByteArray unreadableCartLine(const char *itemId, const char *fields)
{
    return QByteArray(R"({"cart_product_item_id":")") + itemId +
           R"(","shop_id":"0","shop_name":"自营","allow_check":"1","add_cart_date":"2026-12-01 10:00:00",)" + fields + "}";
}

// The readable line every case keeps: two pieces at 59.00, checked.
const QByteArray kUnreadableCaseGoodLine =
    unreadableCartLine("1", R"("product_id":"501","product_count":"2","low_price":"59.00","is_checked":"1")");

QByteArray unreadableAnswer(const QList<QByteArray> &lines, const char *total = "118.00")
{
    QByteArray text = QByteArray(R"({"errorCode":0,"price":{"total":")") + total + R"("},"products":[)";
    for (qsizetype i = 0; i < lines.size(); ++i)
        text += (i ? "," : "") + lines.at(i);
    return text + "]}";
}

// The line forms the cart cannot read; each is unchecked unless the case says otherwise.
struct UnreadableForm {
    const char *name;
    const char *fields;
};

const UnreadableForm kUnreadableForms[] = {
    {"no product id", R"("product_count":"1","low_price":"12.00","is_checked":"0")"},
    {"empty product id", R"("product_id":" ","product_count":"1","low_price":"12.00","is_checked":"0")"},
    {"price text", R"("product_id":"502","product_count":"1","low_price":"abc","is_checked":"0")"},
    {"price object text", R"("product_id":"502","product_count":"1","low_price":"12.00","price":{"vip_price":"abc"},"is_checked":"0")"},
    {"negative price", R"("product_id":"502","product_count":"1","low_price":"-158.00","is_checked":"0")"},
    {"negative count", R"("product_id":"502","product_count":"-1","low_price":"158.00","is_checked":"0")"},
    {"overflowing product", R"("product_id":"502","product_count":"2","low_price":"92233720368547758.07","is_checked":"0")"},
    {"huge count", R"("product_id":"502","product_count":1e23,"low_price":"12.00","is_checked":"0")"},
    {"count beyond the range", R"("product_id":"502","product_count":"18446744073709551615","low_price":"12.00","is_checked":"0")"},
};

class CartUnreadableRecorder : public QObject, public PXCartStorageDelegate
{
public:
    int didReload = 0;
    QList<int> errors;
    void cartStorageWillReload(PXCartStorage *, const QVariantMap &) override {}
    void cartStorageDidReload(PXCartStorage *, const QVariantMap &) override { ++didReload; }
    void cartStorageOpeartionWithError(const QString &, int code) override { errors << code; }
};

} // namespace

class CartUnreadableLinesTest : public CartTest
{
protected:
    void SetUp() override
    {
        CartTest::SetUp();
        storage.setDelegate(&recorder);
        window = pxui::makeWindow();
    }
    void TearDown() override
    {
        window.reset();
        CartTest::TearDown();
    }
    // One reload answered with `body`.
    bool reloadWith(const QByteArray &body)
    {
        server->clearFaults();
        server->armFault(MallFault::answer(QStringLiteral("cart_list_product"), body, 1));
        const int before = recorder.didReload;
        storage.reloadWithOption(4);
        return pxRunLoopUntil([&] { return recorder.didReload > before; }, 8000);
    }
    std::shared_ptr<PXCartProduct> line(const QString &itemId) const
    {
        for (const auto &l : storage.products())
            if (l->cart_product_item_id() == itemId)
                return l;
        return nullptr;
    }
    // The row the cart shows a line in (the unavailable section's kind for unavailable lines).
    PXCartShopCell *rowOf(const QString &itemId)
    {
        const auto l = line(itemId);
        PXCartShopCell *row = l && l->isDisableCheck() ? new PXCartDisableCheckCell(UITableViewCellStyle::Default, QStringLiteral("row"))
                                                       : new PXCartShopCell(UITableViewCellStyle::Default, QStringLiteral("row"));
        window->addSubview(row);
        row->refresh(l);
        return row;
    }

    PXCartStorage storage;
    CartUnreadableRecorder recorder;
    std::unique_ptr<UIWindow> window;
};

// Each unreadable form beside a readable line: both show; the unreadable one in the unavailable
// section, its prices saying they are unavailable, its count not editable, out of the selection;
// the readable line, the total and the checkout stay as they were.
TEST_F(CartUnreadableLinesTest, UnreadableLinesShowAsUnavailableBesideTheReadableOnes)
{
    for (const UnreadableForm &form : kUnreadableForms) {
        SCOPED_TRACE(form.name);
        recorder.errors.clear();
        ASSERT_TRUE(reloadWith(unreadableAnswer({kUnreadableCaseGoodLine, unreadableCartLine("2", form.fields)})));
        EXPECT_TRUE(recorder.errors.isEmpty());
        ASSERT_EQ(storage.products().size(), 2);
        const auto bad = line(QStringLiteral("2"));
        ASSERT_TRUE(bad);
        EXPECT_FALSE(bad->isReadable());
        EXPECT_TRUE(bad->isDisableCheck());
        EXPECT_EQ(bad->count(), 0u);
        ASSERT_FALSE(storage.data().isEmpty());
        EXPECT_TRUE(storage.data().last()->isDisableCheckGroup());
        EXPECT_TRUE(storage.data().last()->products().contains(bad) || !storage.data().last()->subgroups().isEmpty());
        ASSERT_EQ(storage.selectedProducts().size(), 1);
        EXPECT_EQ(storage.selectedProducts().first(), line(QStringLiteral("1")));
        EXPECT_TRUE(storage.isTotalKnown());

        std::unique_ptr<PXCartShopCell> badRow(rowOf(QStringLiteral("2")));
        EXPECT_EQ(badRow->price()->string(), kUnreadablePrice);
        EXPECT_EQ(badRow->labelTotal()->text(), kUnreadablePrice);
        EXPECT_FALSE(badRow->plusBtn()->isEnabled());
        EXPECT_FALSE(badRow->minusBtn()->isEnabled());
        EXPECT_TRUE(badRow->countTextField()->text().isEmpty());
        std::unique_ptr<PXCartShopCell> goodRow(rowOf(QStringLiteral("1")));
        EXPECT_EQ(goodRow->price()->string(), QStringLiteral("￥59.00"));
        EXPECT_EQ(goodRow->labelTotal()->text(), QStringLiteral("￥118.00"));

        PXCartSubmitView bar(QRectF(0, 0, 984, 55), &storage);
        bar.refresh(&storage);
        EXPECT_EQ(bar.priceLabel()->text(), QStringLiteral("¥ 118.00"));
        EXPECT_EQ(bar.submitButton()->titleForState(UIControlStateNormal), QStringLiteral("去结算(2)"));
        EXPECT_TRUE(bar.submitButton()->isEnabled());
        EXPECT_TRUE(bar.checkbox()->isChecked());   // the unreadable line is no line to check
    }
}

// An answer whose every line is unreadable is a broken answer: the reload fails and the cart
// shown before stays.
TEST_F(CartUnreadableLinesTest, AnAnswerOfOnlyUnreadableLinesIsAFailedLoad)
{
    for (const UnreadableForm &form : kUnreadableForms) {
        SCOPED_TRACE(form.name);
        ASSERT_TRUE(reloadWith(unreadableAnswer({kUnreadableCaseGoodLine})));
        ASSERT_EQ(storage.products().size(), 1);
        recorder.errors.clear();
        ASSERT_TRUE(reloadWith(unreadableAnswer({unreadableCartLine("2", form.fields), unreadableCartLine("3", form.fields)})));
        EXPECT_EQ(recorder.errors, QList<int>{PXCartStorage::kCartStorageNoAnswerCode});
        ASSERT_EQ(storage.products().size(), 1);
        EXPECT_EQ(storage.products().first()->cart_product_item_id(), QStringLiteral("1"));
    }
    // Elements that are no line at all count as unreadable ones.
    recorder.errors.clear();
    ASSERT_TRUE(reloadWith(R"({"errorCode":0,"price":{"total":"0.00"},"products":[1,"x",null]})"));
    EXPECT_EQ(recorder.errors, QList<int>{PXCartStorage::kCartStorageNoAnswerCode});
    // An empty cart is a cart.
    recorder.errors.clear();
    ASSERT_TRUE(reloadWith(unreadableAnswer({}, "0.00")));
    EXPECT_TRUE(recorder.errors.isEmpty());
    EXPECT_TRUE(storage.products().isEmpty());
}

// The total the bar shows and the checkout it offers: a total that is no amount, a negative
// one, or one that counts a checked line the app could not read is none the app stands behind.
TEST_F(CartUnreadableLinesTest, NoCheckoutOnATotalTheAppCouldNotWorkOut)
{
    const QByteArray checkedBad = unreadableCartLine("2", R"("product_id":"502","product_count":"1","low_price":"abc","is_checked":"1")");
    const QByteArray uncheckedBad = unreadableCartLine("2", R"("product_id":"502","product_count":"1","low_price":"abc","is_checked":"0")");
    const struct {
        const char *name;
        QList<QByteArray> lines;
        const char *total;
        QString shown;
        bool checkout;
    } cases[] = {
        {"readable total", {kUnreadableCaseGoodLine, uncheckedBad}, "118.00", QStringLiteral("¥ 118.00"), true},
        {"total text", {kUnreadableCaseGoodLine}, "abc", kUnreadablePrice, false},
        {"negative total", {kUnreadableCaseGoodLine}, "-754.00", kUnreadablePrice, false},
        {"total beyond the range", {kUnreadableCaseGoodLine}, "92233720368547758.08", kUnreadablePrice, false},
        {"an unreadable line counted", {kUnreadableCaseGoodLine, checkedBad}, "118.00", kUnreadablePrice, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(reloadWith(unreadableAnswer(c.lines, c.total)));
        PXCartSubmitView bar(QRectF(0, 0, 984, 55), &storage);
        bar.refresh(&storage);
        EXPECT_EQ(bar.priceLabel()->text(), c.shown);
        EXPECT_EQ(bar.submitButton()->isEnabled(), c.checkout);
        // A checkout not offered looks as with nothing selected, not like a red button that works.
        EXPECT_EQ(bar.submitButton()->backgroundColor(), c.checkout ? cartRed() : QColor(Qt::transparent));
        // Deleting and moving to the wish list do not depend on the total.
        EXPECT_TRUE(bar.deleteButton()->isEnabled());
    }
}

// The cart screen with every unreadable form at once: the readable line and the unavailable
// ones show, the bar offers the readable line's checkout. A cart whose every price is text
// ("abc") never loads as a cart of ¥0.00 lines: the first load fails and offers a retry.
class CartUnreadableScreenTest : public CartTest
{
protected:
    void SetUp() override
    {
        CartTest::SetUp();
        NSUserDefaults::standardUserDefaults()->setInteger(1, QStringLiteral("current_net_work_status"));
        shell = std::make_unique<PXShellFixture>();
    }
    void TearDown() override
    {
        shell.reset();
        CartTest::TearDown();
    }
    PXCartViewController *openCart()
    {
        PXUIUtils::selectToolBarIndex(ToolBarActionCart, true, false);
        pxui::settle();
        auto *nav = shell->main->cartNav_new();
        auto *screen = nav ? qobject_cast<PXCartViewController *>(nav->viewControllers().value(0)) : nullptr;
        if (!screen || !waitForRequests("cart_list_product", 1))
            return nullptr;
        pxui::runUntil([&] { return !screen->cartStorage()->data().isEmpty() || screen->failureView(); }, 8000);
        pxui::settle();
        return screen;
    }
    std::unique_ptr<PXShellFixture> shell;
};

TEST_F(CartUnreadableScreenTest, ReadableLinesShowBesideUnavailableOnes)
{
    QList<QByteArray> lines{kUnreadableCaseGoodLine};
    int item = 10;
    for (const UnreadableForm &form : kUnreadableForms)
        lines << unreadableCartLine(QByteArray::number(item++).constData(), form.fields);
    server->armFault(MallFault::answer(QStringLiteral("cart_list_product"), unreadableAnswer(lines), -1));
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->failureView(), nullptr);
    EXPECT_EQ(screen->cartStorage()->products().size(), lines.size());
    EXPECT_EQ(screen->tableView()->numberOfSections(), 2);   // the shop, the unavailable lines
    ASSERT_NE(screen->submit(), nullptr);
    EXPECT_EQ(screen->submit()->priceLabel()->text(), QStringLiteral("¥ 118.00"));
    EXPECT_TRUE(screen->submit()->submitButton()->isEnabled());
    EXPECT_NE(pxui::findByText(screen->tableView(), QStringLiteral("￥118.00")), nullptr);
    pxui::saveSnapshot(screen->view(), QStringLiteral("cart_unreadable_lines"));
}

TEST_F(CartUnreadableScreenTest, EveryPriceTextIsAFailedLoadNotAFreeCart)
{
    QList<QByteArray> lines;
    for (int i = 1; i <= 3; ++i) {
        lines << unreadableCartLine(QByteArray::number(i).constData(),
                                    R"("product_id":"50","product_count":"1","low_price":"abc","price":{"pelora_price":"abc"},"is_checked":"1")");
    }
    server->armFault(MallFault::answer(QStringLiteral("cart_list_product"), unreadableAnswer(lines, "abc"), -1));
    PXCartViewController *screen = openCart();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(pxui::runUntil([&] { return screen->failureView() != nullptr; }, 10000));
    EXPECT_TRUE(screen->cartStorage()->products().isEmpty());
    EXPECT_TRUE(!screen->submit() || screen->submit()->isHidden());
    EXPECT_EQ(pxui::findByText(screen->view(), QStringLiteral("¥ 0.00")), nullptr);
}

// The badge compares counts: every count from 100 up is the one "99+ " and pulses once.
TEST_F(CartUnreadableScreenTest, BadgeComparesCountsNotTexts)
{
    ToolBarView *bar = shell->main->toolbarView();
    UILabel *badge = bar->cartCountLbl_new();
    ASSERT_TRUE(badge);
    const struct {
        const char *text;
        const char *shown;
        bool pulses;
    } steps[] = {
        {"5", "5", true},       {"5", "5", false},       {"120", "99+ ", true}, {"150", "99+ ", false},
        {"100", "99+ ", false}, {"99", "99", true},      {"0", "0", false},     {"130", "99+ ", true},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.text);
        const int before = bar->badgePulseCount();
        bar->setCartBadge(QString::fromLatin1(s.text));
        EXPECT_EQ(badge->text(), QString::fromLatin1(s.shown));
        EXPECT_EQ(bar->badgePulseCount(), before + (s.pulses ? 1 : 0));
    }
}

// Only a whole count from 0 up that fits reaches the badge; other numbers leave it.
TEST_F(CartUnreadableScreenTest, BadgeTakesOnlyWholeCountsThatFit)
{
    ToolBarView *bar = shell->main->toolbarView();
    UILabel *badge = bar->cartCountLbl_new();
    ASSERT_TRUE(badge);
    bar->setCartBadge(QStringLiteral("5"));
    const struct {
        const char *total;
        const char *shown;
    } cases[] = {
        {"1e23", "5"}, {"2.5", "5"}, {"-3", "5"}, {"18446744073709551615", "5"}, {"\"7\"", "5"}, {"7", "7"}, {"120", "99+ "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.total);
        server->clearFaults();
        server->armFault(MallFault::answer(QStringLiteral("cart_product_total"),
                                           QByteArray(R"({"errorCode":0,"product_total":)") + c.total + "}", 1));
        const int before = server->requestCount(QStringLiteral("cart_product_total"));
        // While the answer before is still on its way the same request is not sent twice; on a
        // slow machine it is asked again until the mall has it.
        bool sent = false;
        for (int attempt = 0; attempt < 3 && !sent; ++attempt) {
            PXCartStorage::refreshCartCount();
            sent = waitForRequests("cart_product_total", before + 1, 5000);
        }
        ASSERT_TRUE(sent);
        pxui::runUntil([&] { return badge->text() == QString::fromLatin1(c.shown); }, 5000);
        pxui::runFor(100);
        EXPECT_EQ(badge->text(), QString::fromLatin1(c.shown));
    }
}
