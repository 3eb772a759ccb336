// The cart's product rows, their count rules, the section headers and the shop rows: layout by
// line kind, what a refresh shows, the minus/plus/typed count rules against the local mall, the
// swipe actions, taps, and the headers' and shop rows' links, coupons and check boxes.

#include "CartTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCartCollectGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Common/PXShopCoupon.h"
#include "Classes/Cart/NewCart/View/PXCartCellCollectHeader.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartCollectShopCell.h"
#include "Classes/Cart/NewCart/View/PXCartCountEdit.h"
#include "Classes/Cart/NewCart/View/PXCartDisableCheckCell.h"
#include "Classes/Cart/NewCart/View/PXCartDisableCheckClearCell.h"
#include "Classes/Cart/NewCart/View/PXCartDisableCheckHeader.h"
#include "Classes/Cart/NewCart/View/PXCartDisableCheckShopCell.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "platform/uikit/CALayer.h"
#include "Classes/Cart/NewCart/View/PXCartExchangeTitleView.h"
#include "Classes/Cart/NewCart/View/PXCartExchangedView.h"
#include "Classes/Cart/NewCart/View/PXCartHeader.h"
#include "Classes/Cart/NewCart/View/PXCartMutipleGiftView.h"
#include "Classes/Cart/NewCart/View/PXCartShopCell.h"
#include "Classes/Cart/NewCart/View/PXCartShopHeader.h"
#include "Classes/Cart/NewCart/View/PXCellSwipedContainer.h"
#include "Classes/Cart/NewCart/View/UITextField+PXCartNumTextField.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXAttrLabel/PXAttrLabel.h"
#include "support/PXUITestHarness.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

namespace {

// The shell's presenter with the screens taken out: what the router would show is recorded as
// "<class> <productID or promo_id>" and the controller deleted.
class CartRowsPresenter : public PXShellLinkPresenter
{
public:
    // Descriptions of every controller the router handed over, in order; tests clear this list
    // before each case.
    QStringList shown;
    void pushOnCanvas(UIViewController *vc, bool) override { record(vc); }
    void pushWithAction(UIViewController *vc, int, bool) override { record(vc); }
    void pushOnPanel(UIViewController *vc, bool) override { record(vc); }
    void openPanel(UIViewController *vc, bool) override { record(vc); }
    void keepSilentController(UIViewController *vc) override { record(vc); }
    // Sign-in requests are recorded as the word "login", since no controller is involved.
    void showLogin() override { shown << QStringLiteral("login"); }

private:
    // Turns a controller into "<name>" or "<name> <productID>". The name is the factory's
    // registered class name when it has one, else the Qt class name. The suffix appears only when
    // the controller carries a productID property. The controller is then deleted, so nothing is
    // ever presented; a null controller is ignored.
    void record(UIViewController *vc)
    {
        if (!vc)
            return;
        const QVariant id = vc->property("productID");
        const QString made = PXScreenFactory::madeClassName(vc);
        const QString name = made.isEmpty() ? QString::fromLatin1(vc->metaObject()->className()) : made;
        shown << name + (id.isValid() ? QLatin1Char(' ') + id.toString() : QString());
        delete vc;
    }
};

// One gift offer of a promotion.
QByteArray cartRowsOffer(const char *id, bool chosen)
{
    // One gift offer as JSON: the cart item id is "c" + id, the gift id is "g" + id, stock is "5",
    // and is_selected is "1" only when `chosen`.
    return QByteArray(R"({"cart_gift_item_id":"c)") + id + R"(","gift_id":"g)" + id + R"(","gift_name":"赠品)" + id +
           R"(","stock":"5","is_selected":")" + (chosen ? "1" : "0") + R"(","price":{"original_price":"20.00","pelora_price":"1.50"}})";
}

QByteArray cartRowsPromotion(int type, const QList<QByteArray> &offers)
{
    // A promotion with id "P<type>" and a numeric type, with its offers joined by commas into the
    // gifts array.
    QByteArray text = R"({"promotion_id":"P)" + QByteArray::number(type) + R"(","promotion_type":)" + QByteArray::number(type) + R"(,"gifts":[)";
    for (qsizetype i = 0; i < offers.size(); ++i)
        text += (i ? "," : "") + offers.at(i);
    return text + "]}";
}

QByteArray cartRowsPackage(const char *type, const char *limit)
{
    // Gives a "collect_promotion" member without surrounding braces. It is meant to be spliced
    // into a line's extra fields, and both type and limit go in as strings.
    return QByteArray(R"("collect_promotion":{"promotion_id":"K1","promotion_type":")") + type +
           R"(","promotion_name":"套装","max_limit_buy":")" + limit + R"("})";
}

class CartRowsTest : public CartTest
{
protected:
    // The presenter is installed and the previous one kept for TearDown. The user log is cleared
    // so logged() sees only this test. The shop screen is registered only if missing, and the flag
    // records that so TearDown removes only what this test added.
    void SetUp() override
    {
        CartTest::SetUp();
        presenter = std::make_shared<CartRowsPresenter>();
        previous = PXLinkRouter::setPresenter(presenter);
        UserOperateLog::ClearData();
        window = pxui::makeWindow();
        // The shop screen's chooser stands in for the shop screens (the router only needs a maker).
        if (!PXScreenFactory::has(kShopTypeScreen)) {
            PXScreenFactory::registerScreen(kShopTypeScreen, [](const QVariantMap &) { return new UIViewController(); });
            registeredShopType = true;
        }
    }
    // Alerts are closed before the window goes, and the user is signed out and saved, so a signIn
    // in one test does not carry into the next.
    void TearDown() override
    {
        closeAlerts();
        window.reset();
        PXLinkRouter::setPresenter(previous);
        if (registeredShopType)
            PXScreenFactory::unregisterScreen(kShopTypeScreen);
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setLoginState(QStringLiteral("0"));
        user->saveUserInfo();
        CartTest::TearDown();
    }

    // Builds the storage's content from lines and binds a new row of `T` to the line `itemId`.
    template <class T = PXCartShopCell>
    T *rowFor(const QList<QByteArray> &lines, const QString &itemId)
    {
        // rebuild replaces the whole storage content with these lines. The row is put in the
        // window so taps and text searches can reach it. The caller deletes the row.
        storage.rebuild(cartAnswer(lines));
        auto *row = new T(UITableViewCellStyle::Default, QStringLiteral("row"));
        window->addSubview(row);
        row->refresh(line(itemId));
        return row;
    }
    // Linear scan by cart item id; returns nullptr when no line matches.
    std::shared_ptr<PXCartProduct> line(const QString &itemId) const
    {
        for (const auto &l : storage.products())
            if (l->cart_product_item_id() == itemId)
                return l;
        return nullptr;
    }
    static void closeAlerts()
    {
        // At most three alerts are closed, so the loop ends even if closing one leaves another
        // current.
        for (int i = 0; i < 3 && PXAlertView::currentAlert(); ++i)
            PXAlertView::currentAlert()->closeAlert();
    }
    // Taps the button of the showing alert after checking its message.
    static bool answerAlert(const QString &message, const QString &button)
    {
        // Returns false if no alert shows in time, if the button is not found, or if the alert
        // does not go away after the tap. A wrong message is reported as a failure but does not
        // stop the answer.
        if (!pxui::runUntil([] { return PXAlertView::currentAlert() != nullptr; }))
            return false;
        // The alert fades in; taps reach it once it shows.
        pxui::settle();
        PXAlertView *alert = PXAlertView::currentAlert();
        EXPECT_TRUE(pxui::findByText(alert, message)) << message.toStdString();
        UIView *target = pxui::findByText(alert, button);
        return target && pxui::tap(target) && pxui::runUntil([] { return PXAlertView::currentAlert() == nullptr; });
    }
    static QString logged()
    {
        return UserOperateLog::GetLogData();
    }
    static void signIn()
    {
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        user->setCustId(QStringLiteral("9001"));
        user->setTokenId(QStringLiteral("token"));
        user->setLoginState(QStringLiteral("1"));
        user->saveUserInfo();
    }

    // The screen key registered in SetUp and removed in TearDown only when this fixture added it.
    static inline const QString kShopTypeScreen = QStringLiteral("ShowShopTypeViewController");
    bool registeredShopType = false;
    PXCartStorage storage;
    std::unique_ptr<UIWindow> window;
    std::shared_ptr<CartRowsPresenter> presenter;
    std::shared_ptr<PXLinkPresenter> previous;
};

// ---- heights and layout kinds ----

enum class CartRowsBlock { None, Bar, Chosen, Several };

// Expected row height, productUIComponents value and which gift block a line shows. These are
// given by the extra JSON fields merged into the line.
struct CartRowsHeightCase {
    const char *name;
    QByteArray extra;
    double height;
    quint64 kind;
    CartRowsBlock block;
};

// The front panel is always 130 tall, and blocks sit below it. A bar case gives 175 = 130 + 45,
// with the bar at 175 - 45 = 130. A chosen case gives 305 = 130 + 175, with the gift view at 305 -
// 175 = 130. Several gifts give 130 + 2 rows + heading, with the block's bottom at the row's
// bottom. An unavailable line has the same kind value as the chosen exchange line, yet it keeps
// 130 and shows no block.
TEST_F(CartRowsTest, HeightAndLayoutKindTable)
{
    const CartRowsHeightCase cases[] = {
        {"plain line", "", 130, 2, CartRowsBlock::None},
        {"gift promotion, nothing chosen", R"("single_promotions":[)" + cartRowsPromotion(3, {cartRowsOffer("A", false)}) + "]", 175, 6,
         CartRowsBlock::Bar},
        {"exchange item chosen", R"("single_promotions":[)" + cartRowsPromotion(28, {cartRowsOffer("X", true)}) + "]", 305, 14,
         CartRowsBlock::Chosen},
        {"several gifts, two of them", R"("single_promotions":[)" + cartRowsPromotion(30, {cartRowsOffer("A", false), cartRowsOffer("B", false)}) + "]",
         130 + 2 * PXCartMutipleGiftView::kGiftRowHeight + PXCartMutipleGiftView::kHeadingHeight, 18, CartRowsBlock::Several},
        {"unavailable line keeps 130 whatever its promotions",
         R"("allow_check":"0","single_promotions":[)" + cartRowsPromotion(28, {cartRowsOffer("X", true)}) + "]", 130, 14, CartRowsBlock::None},
    };
    for (const CartRowsHeightCase &c : cases) {
        SCOPED_TRACE(c.name);
        PXCartShopCell *row = rowFor({cartLineJson("11", "7", "2024-01-01 10:00:00", c.extra.constData())}, QStringLiteral("11"));
        ASSERT_TRUE(row->product());
        EXPECT_EQ(PXCartShopCell::heightFromProduct(row->product()), c.height);
        EXPECT_EQ(row->product()->productUIComponents(), c.kind);
        // A block counts as shown only while it has a superview; the view objects may outlive a
        // rebind.
        const bool bar = row->giftEmptyTitleView() && row->giftEmptyTitleView()->superview();
        const bool chosen = row->giftView() && row->giftView()->superview();
        const bool several = row->mutipleGiftView() != nullptr;
        EXPECT_EQ(bar, c.block == CartRowsBlock::Bar);
        EXPECT_EQ(chosen, c.block == CartRowsBlock::Chosen);
        EXPECT_EQ(several, c.block == CartRowsBlock::Several);
        // Blocks sit at the bottom of the row, under the 130-point front panel.
        if (bar) {
            EXPECT_EQ(row->giftEmptyTitleView()->frame().top(), c.height - 45);
        }
        if (chosen) {
            EXPECT_EQ(row->giftView()->frame().top(), c.height - 175);
        }
        if (several) {
            EXPECT_EQ(row->mutipleGiftView()->frame().bottom(), c.height);
        }
        EXPECT_EQ(row->mainPanel()->frame().height(), 130);
        delete row;
    }
}

// Rebinding the same row from a line with a chosen gift to a plain line detaches the gift view
// rather than destroying it. The count field picks up the new line's count and its attached line.
TEST_F(CartRowsTest, RebindingMovesTheBlocksWithTheLine)
{
    const QByteArray chosen = R"("single_promotions":[)" + cartRowsPromotion(3, {cartRowsOffer("A", true)}) + "]";
    PXCartShopCell *row = rowFor({cartLineJson("11", "7", "2024-01-01 10:00:00", chosen.constData()),
                                  cartLineJson("12", "7", "2024-01-01 09:00:00")},
                                 QStringLiteral("11"));
    ASSERT_TRUE(row->giftView() && row->giftView()->superview());
    row->refresh(line(QStringLiteral("12")));
    EXPECT_FALSE(row->giftView()->superview());
    EXPECT_FALSE(row->giftEmptyTitleView() && row->giftEmptyTitleView()->superview());
    EXPECT_EQ(row->countTextField()->text(), QStringLiteral("1"));
    EXPECT_EQ(product(row->countTextField()), line(QStringLiteral("12")).get());
}

// ---- what a refresh shows ----

struct CartRowsShowCase {
    const char *name;
    const char *extra;
    bool unavailableRow;
    const char *status;
    const char *attr;
    bool ebookMark;
};

// The status word, the joined attribute text and the e-book mark follow the line's flags.
// Unavailable lines use PXCartDisableCheckCell. The e-book case is unavailable from is_ebook
// alone: its attributes are replaced by where-to-buy text and it shows no status word.
TEST_F(CartRowsTest, StatusWordAndAttributesTable)
{
    const char *catalog = R"("catalog":[{"颜色":"红"},{"尺码":"L"}])";
    const QByteArray plain = QByteArray(catalog);
    const QByteArray presale = plain + R"(,"is_presale":"1")";
    const QByteArray unavailable = plain + R"(,"allow_check":"0","is_presale":"1")";
    const QByteArray ebook = plain + R"(,"is_ebook":"1")";
    const CartRowsShowCase cases[] = {
        {"plain", plain.constData(), false, "", "红/L", false},
        {"pre-sale", presale.constData(), false, "预售", "红/L", false},
        {"unavailable wins over pre-sale", unavailable.constData(), true, "缺货", "红/L", false},
        {"unavailable e-book: no word, where to buy it", ebook.constData(), true, "", "可去朗阅读书 app 购买", true},
    };
    for (const CartRowsShowCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QByteArray> lines{cartLineJson("21", "7", "2024-01-01 10:00:00", c.extra)};
        PXCartShopCell *row = c.unavailableRow ? rowFor<PXCartDisableCheckCell>(lines, QStringLiteral("21"))
                                               : rowFor<PXCartShopCell>(lines, QStringLiteral("21"));
        EXPECT_EQ(row->status()->text(), QString::fromUtf8(c.status));
        // Catalog values are joined with "/" in order: 颜色 红 and 尺码 L give "红/L".
        EXPECT_EQ(row->attr()->text(), QString::fromUtf8(c.attr));
        EXPECT_EQ(!row->ebookFlag()->isHidden(), c.ebookMark);
        EXPECT_EQ(row->isDisableCheckProduct(), c.unavailableRow);
        EXPECT_EQ(row->checkbox()->isHidden(), c.unavailableRow);
        if (c.unavailableRow) {
            // Nothing of the line can be changed here; the veil covers the row and lets taps through.
            for (UIControl *control : QList<UIControl *>{row->minusBtn(), row->plusBtn(), row->countTextField(), row->deleteBtn(), row->addWishBtn()})
                EXPECT_FALSE(control->isEnabled());
            ASSERT_TRUE(row->disableCheckCover());
            // The veil spans the row's full width and the 130-point front panel. User interaction
            // is off on it, so taps fall through to the row beneath.
            EXPECT_EQ(row->disableCheckCover()->frame(), QRectF(0, 0, row->frame().width(), 130));
            EXPECT_FALSE(row->disableCheckCover()->isUserInteractionEnabled());
        }
        delete row;
    }
}

// Price and total are computed in cents: 1990 * 3 = 5970 gives "￥59.70", where multiplying the
// float 19.90 would not. The field's pending count starts as the line's count.
TEST_F(CartRowsTest, PricesAndTotalsInCents)
{
    // 19.90 x 3 is 59.70 exactly (as floats it is 59.699997).
    PXCartShopCell *row = rowFor({cartLineJson("31", "7", "2024-01-01 10:00:00", R"("low_price":"19.90","product_count":"3")")},
                                 QStringLiteral("31"));
    EXPECT_EQ(row->price()->string(), QStringLiteral("￥19.90"));
    EXPECT_EQ(row->labelTotal()->text(), QStringLiteral("￥59.70"));
    EXPECT_EQ(row->countTextField()->text(), QStringLiteral("3"));
    EXPECT_EQ(tempCount(row->countTextField()), QStringLiteral("3"));
    delete row;
}

// A unit price too wide for its label ends in an ellipsis on one line, as the line total does,
// instead of wrapping and losing its last digits under the label's edge.
TEST_F(CartRowsTest, PricesTooWideForTheirLabelsEndInAnEllipsis)
{
    // The cut case must keep its leading digits "￥9223", end in U+2026, and fit the label's width.
    // The line total reports truncation in the same case only.
    const struct {
        const char *name, *fields;
        bool cut;
    } cases[] = {
        {"the largest amount", R"("low_price":"92233720368547758.07","product_count":"1")", true},
        {"an everyday amount", R"("low_price":"19.90","product_count":"1")", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PXCartShopCell *row = rowFor({cartLineJson("32", "7", "2024-01-01 10:00:00", c.fields)}, QStringLiteral("32"));
        const QString shown = row->price()->string();
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.cut) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(c.cut ? QStringLiteral("￥9223") : QStringLiteral("￥19.90"))) << shown.toStdString();
        EXPECT_LE(PXTextMeasure::widthOfText(shown, row->price()->font()), row->price()->frame().width());
        EXPECT_EQ(row->labelTotal()->isTruncated(), c.cut);
        delete row;
    }
}

// Package type "206" with limit "0" disables minus, plus and typed entry alike. The row is then
// refreshed with no line before it is deleted, and that call must be accepted.
TEST_F(CartRowsTest, NForNGroupFreezesTheCountEditor)
{
    const QByteArray nForN = cartRowsPackage("206", "0");
    PXCartShopCell *row = rowFor({cartLineJson("41", "7", "2024-01-01 10:00:00", nForN.constData())}, QStringLiteral("41"));
    EXPECT_FALSE(row->minusBtn()->isEnabled());
    EXPECT_FALSE(row->plusBtn()->isEnabled());
    EXPECT_FALSE(row->countTextField()->isEnabled());
    row->refresh(nullptr);
    delete row;
}

// The check state flows both ways. A tap updates the line and sends cart_check_item with the item
// id. Changing the line from code moves the box without any tap.
TEST_F(CartRowsTest, CheckStateFollowsTheLineBothWays)
{
    PXCartShopCell *row = rowFor({cartLineJson("51", "7", "2024-01-01 10:00:00", R"("is_checked":"0")")}, QStringLiteral("51"));
    EXPECT_FALSE(row->checkbox()->isChecked());
    ASSERT_TRUE(pxui::tap(row->checkbox()));
    EXPECT_TRUE(row->product()->isChecked());
    ASSERT_TRUE(waitForRequests("cart_check_item", 1));
    EXPECT_EQ(lastParam("cart_check_item", "item_ids"), QStringLiteral("51"));
    // Select-all and the like change the line: the box follows.
    row->product()->setIsChecked(false);
    EXPECT_FALSE(row->checkbox()->isChecked());
    delete row;
}

// ---- count rules ----

struct CartRowsVerdictCase {
    const char *name;
    const char *extra;
    const char *text;
    PXCartCountVerdict verdict;
};

// Each case rebuilds the storage with one line and asks only for the verdict, without editing any
// row. Some rules read from the table: an absent or null stock lets 600 through, but a given stock
// "0" refuses 1. Zero saves while -2 is below the minimum. The package limit of 3 is checked even
// with stock 50 to spare.
TEST_F(CartRowsTest, TypedCountVerdictTable)
{
    const QByteArray package = cartRowsPackage("225", "3") + R"(,"stock":"50")";
    const CartRowsVerdictCase cases[] = {
        {"within stock", R"("stock":"5")", "5", PXCartCountVerdict::Save},
        {"above stock", R"("stock":"5")", "6", PXCartCountVerdict::OverStock},
        {"no stock figure: the server decides", "", "600", PXCartCountVerdict::Save},
        {"null stock figure", R"("stock":null)", "600", PXCartCountVerdict::Save},
        {"stock 0 given", R"("stock":"0")", "1", PXCartCountVerdict::OverStock},
        {"negative", R"("stock":"5")", "-2", PXCartCountVerdict::BelowMinimum},
        {"zero is saved like any other count", R"("stock":"5")", "0", PXCartCountVerdict::Save},
        {"empty", R"("stock":"5")", "", PXCartCountVerdict::Empty},
        {"package limit reached", package.constData(), "3", PXCartCountVerdict::Save},
        {"package limit passed", package.constData(), "4", PXCartCountVerdict::OverPackage},
    };
    for (const CartRowsVerdictCase &c : cases) {
        SCOPED_TRACE(c.name);
        storage.rebuild(cartAnswer({cartLineJson("61", "7", "2024-01-01 10:00:00", c.extra)}));
        EXPECT_EQ(PXCartCountEdit::verdict(QString::fromUtf8(c.text), 0, line(QStringLiteral("61")).get()), c.verdict);
    }
    // The return key asks to delete on a field reading 0 only.
    const struct {
        const char *text;
        bool asks;
    } returns[] = {{"0", true}, {"-0", true}, {"", false}, {"00", false}, {"05", false}, {"3", false}};
    for (const auto &r : returns)
        EXPECT_EQ(PXCartCountEdit::returnAsksDelete(QString::fromUtf8(r.text)), r.asks) << r.text;
}

// Members of one package in different shops (71 in shop 7, 72 in shop 8) each give "<id>.<count>,"
// with a trailing comma, in either order. A line outside any package gives a bare "73.3".
TEST_F(CartRowsTest, PackageCountGoesToEveryMemberWithTrailingCommas)
{
    const QByteArray package = cartRowsPackage("226", "3");
    storage.rebuild(cartAnswer({cartLineJson("71", "7", "2024-01-01 10:00:00", package.constData()),
                                cartLineJson("72", "8", "2024-01-01 09:00:00", package.constData()),
                                cartLineJson("73", "7", "2024-01-01 08:00:00")}));
    const QString ids = PXCartCountEdit::itemIds(line(QStringLiteral("72")).get(), QStringLiteral("3"));
    EXPECT_TRUE(ids == QStringLiteral("71.3,72.3,") || ids == QStringLiteral("72.3,71.3,")) << ids.toStdString();
    EXPECT_EQ(PXCartCountEdit::itemIds(line(QStringLiteral("73")).get(), QStringLiteral("3")), QStringLiteral("73.3"));
}

TEST_F(CartRowsTest, PlusAndMinusAgainstTheMall)
{
    // Plus at the stock figure stops with a toast; nothing goes out.
    PXCartShopCell *full = rowFor({cartLineJson("81", "7", "2024-01-01 10:00:00", R"("stock":"2","product_count":"2")")}, QStringLiteral("81"));
    // Stock "2" with count "2": plus shows the over-stock toast at once, and after 50 ms no count
    // request has gone out.
    full->plusProductCounts();
    EXPECT_TRUE(pxui::findByText(full, QString::fromUtf8(PXCartCountEdit::kOverStockText)));
    pxui::runFor(50);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_update_item_count")), 0);
    delete full;

    // A line without a stock figure is not frozen: plus asks the server, the field keeps the
    // old count until the reload.
    PXCartShopCell *open = rowFor({cartLineJson("82", "7", "2024-01-01 10:00:00", R"("product_count":"4")")}, QStringLiteral("82"));
    // With no stock figure, plus sends the count 4 + 1, as "82.5". The field still reads 4, and
    // the log gains the plus entry.
    open->plusProductCounts();
    ASSERT_TRUE(waitForRequests("cart_update_item_count", 1));
    EXPECT_EQ(lastParam("cart_update_item_count", "item_ids"), QStringLiteral("82.5"));
    EXPECT_EQ(open->countTextField()->text(), QStringLiteral("4"));
    EXPECT_TRUE(logged().contains(QStringLiteral("tab=加号")));

    // Minus shows the new count at once (the line keeps the provisional 5 until a reload).
    open->refresh(line(QStringLiteral("82")));
    EXPECT_EQ(open->countTextField()->text(), QStringLiteral("5"));
    open->minusProductCounts();
    ASSERT_TRUE(waitForRequests("cart_update_item_count", 2));
    EXPECT_EQ(lastParam("cart_update_item_count", "item_ids"), QStringLiteral("82.4"));
    EXPECT_EQ(open->countTextField()->text(), QStringLiteral("4"));
    EXPECT_TRUE(logged().contains(QStringLiteral("tab=减号")));
    delete open;
}

// A variant of a product page put into the cart (the laptop's colours and sizes) is in stock:
// its "+" raises the count on the mall, and the reload shows it.
TEST_F(CartRowsTest, PlusOnAProductPageVariantRaisesItsCount)
{
    for (const char *variant : {"200501", "200502"}) {
        SCOPED_TRACE(variant);
        bool answered = false;
        // The variant goes into the cart with count 1 through a direct request, before any row
        // exists.
        PXCartRequestQueue::sendChange(QStringLiteral("cart_append_products"),
                                       {{QStringLiteral("product_ids"), QString::fromLatin1(variant) + QStringLiteral(".1")}},
                                       [&](const PXJson &) { answered = true; });
        ASSERT_TRUE(pxRunLoopUntil([&] { return answered; }, 8000));
        // Waits for one didReload after reloadWithOption(4). The connection is dropped before
        // returning because `done` is a local that a later reload would otherwise write to after
        // the lambda is gone.
        const auto reload = [&] {
            bool done = false;
            auto c = QObject::connect(&storage, &PXCartStorage::didReload, [&] { done = true; });
            storage.reloadWithOption(4);
            const bool ok = pxRunLoopUntil([&] { return done; }, 8000);
            QObject::disconnect(c);
            return ok;
        };
        ASSERT_TRUE(reload());
        std::shared_ptr<PXCartProduct> laptop;
        for (const auto &l : storage.products())
            if (l->product_id() == QLatin1String(variant))
                laptop = l;
        ASSERT_TRUE(laptop);
        auto *row = new PXCartShopCell(UITableViewCellStyle::Default, QStringLiteral("row"));
        window->addSubview(row);
        row->refresh(laptop);
        ASSERT_TRUE(row->plusBtn()->isEnabled());
        const int sent = server->requestCount(QStringLiteral("cart_update_item_count"));
        row->plusProductCounts();
        ASSERT_TRUE(waitForRequests("cart_update_item_count", sent + 1));
        // Plus on the fresh line, count 1, sends "<item id>.2" without the over-stock toast; the
        // second reload must show count 2.
        EXPECT_EQ(lastParam("cart_update_item_count", "item_ids"), laptop->cart_product_item_id() + QStringLiteral(".2"));
        EXPECT_FALSE(pxui::findByText(row, QString::fromUtf8(PXCartCountEdit::kOverStockText)));
        delete row;
        ASSERT_TRUE(reload());
        for (const auto &l : storage.products())
            if (l->product_id() == QLatin1String(variant)) {
                EXPECT_EQ(l->count(), 2u);
            }
    }
}

TEST_F(CartRowsTest, MinusAtOneAsksToDeleteAndLogsNothing)
{
    // At count 1, minus becomes a delete question and never sends a count update. Cancelling sends
    // nothing and logs no minus; 删除 sends cart_remove_item for the line.
    PXCartShopCell *row = rowFor({cartLineJson("91", "7", "2024-01-01 10:00:00")}, QStringLiteral("91"));
    row->minusProductCounts();
    ASSERT_TRUE(answerAlert(QString::fromUtf8(PXCartCountEdit::kDeleteQuestion), QStringLiteral("取消")));
    EXPECT_FALSE(logged().contains(QStringLiteral("tab=减号")));
    row->minusProductCounts();
    ASSERT_TRUE(answerAlert(QString::fromUtf8(PXCartCountEdit::kDeleteQuestion), QStringLiteral("删除")));
    ASSERT_TRUE(waitForRequests("cart_remove_item", 1));
    EXPECT_EQ(lastParam("cart_remove_item", "item_ids"), QStringLiteral("91"));
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_update_item_count")), 0);
    delete row;
}

TEST_F(CartRowsTest, PackageLimitStopsThePlusBeforeTheServer)
{
    // Count 3 equals the package limit of 3, and stock 50 is not the constraint. The first plus
    // passes the plus check, but the save refuses 4. count() stays 3 while product_count() already
    // holds the provisional "4", so the second plus is stopped by the plus check itself. No count
    // request goes out at all.
    const QByteArray package = cartRowsPackage("225", "3") + R"(,"product_count":"3","stock":"50")";
    PXCartShopCell *row = rowFor({cartLineJson("101", "7", "2024-01-01 10:00:00", package.constData())}, QStringLiteral("101"));
    // Count L passes the plus check, the save refuses L + 1 and keeps L.
    row->plusProductCounts();
    EXPECT_TRUE(pxui::findByText(row, QString::fromUtf8(PXCartCountEdit::kOverPackageText)));
    EXPECT_EQ(row->product()->count(), 3u);
    EXPECT_EQ(row->countTextField()->text(), QStringLiteral("3"));
    // The provisional count is now L + 1: the plus check itself stops the next tap.
    row->plusProductCounts();
    EXPECT_EQ(row->product()->product_count(), QStringLiteral("4"));
    pxui::runFor(50);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_update_item_count")), 0);
    delete row;
}

// A typed 0 is a count like any other: it is sent (the server decides); nothing is asked and
// nothing removed. A typed count goes as it was typed.
TEST_F(CartRowsTest, TypedZeroIsSavedLikeAnyCount)
{
    // A typed 0 returns Save with no alert and no removal. The field shows the line's 2 again
    // until a reload, and "111.0" is sent.
    PXCartShopCell *row = rowFor({cartLineJson("111", "7", "2024-01-01 10:00:00", R"("product_count":"2","stock":"9")")}, QStringLiteral("111"));
    UITextField *field = row->countTextField();
    field->setText(QStringLiteral("0"));
    EXPECT_EQ(PXCartCountEdit::commitTypedCount(field, row), PXCartCountVerdict::Save);
    EXPECT_FALSE(PXAlertView::currentAlert());
    EXPECT_EQ(field->text(), QStringLiteral("2"));
    ASSERT_TRUE(waitForRequests("cart_update_item_count", 1));
    EXPECT_EQ(lastParam("cart_update_item_count", "item_ids"), QStringLiteral("111.0"));
    pxui::settle();
    EXPECT_FALSE(PXAlertView::currentAlert());
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_remove_item")), 0);

    // Above stock: the toast and the line's count back; a good count is sent.
    field->setText(QStringLiteral("10"));
    EXPECT_EQ(PXCartCountEdit::commitTypedCount(field, row), PXCartCountVerdict::OverStock);
    EXPECT_EQ(field->text(), QStringLiteral("2"));
    field->setText(QStringLiteral("9"));
    EXPECT_EQ(PXCartCountEdit::commitTypedCount(field, row), PXCartCountVerdict::Save);
    ASSERT_TRUE(waitForRequests("cart_update_item_count", 2));
    EXPECT_EQ(lastParam("cart_update_item_count", "item_ids"), QStringLiteral("111.9"));

    // Every count goes as it was typed: leading zeros, a sign or blanks too (the mall reads them).
    const struct {
        const char *typed, *sent;
    } sent[] = {{"05", "111.05"}, {"007", "111.007"}, {"+3", "111.+3"}, {" 4", "111. 4"}};
    // Counts the cumulative number of count requests so each typed value waits for its own
    // request.
    int requests = 2;
    for (const auto &c : sent) {
        field->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(PXCartCountEdit::commitTypedCount(field, row), PXCartCountVerdict::Save) << c.typed;
        ASSERT_TRUE(waitForRequests("cart_update_item_count", ++requests)) << c.typed;
        EXPECT_EQ(lastParam("cart_update_item_count", "item_ids"), QString::fromLatin1(c.sent)) << c.typed;
    }
    delete row;
}

TEST_F(CartRowsTest, LateRefusalReachesARebindedRowOnlyAsAToast)
{
    // The first count request is answered with error 7 and its message, and count requests are
    // delayed by 300 ms. This lets the row be rebound while the answer is still pending.
    server->armFault(MallFault::answer(QStringLiteral("cart_update_item_count"), R"({"errorCode":7,"errorMsg":"超过库存"})", 1));
    server->armFault(MallFault::delay(300, QStringLiteral("cart_update_item_count")));
    PXCartShopCell *row = rowFor({cartLineJson("121", "7", "2024-01-01 10:00:00", R"("product_count":"1")"),
                                  cartLineJson("122", "7", "2024-01-01 09:00:00", R"("product_count":"6")")},
                                 QStringLiteral("121"));
    row->plusProductCounts();
    row->refresh(line(QStringLiteral("122")));
    ASSERT_TRUE(pxui::runUntil([&] { return pxui::findByText(row, QStringLiteral("超过库存")) != nullptr; }, 8000));
    EXPECT_EQ(row->product(), line(QStringLiteral("122")).get());
    EXPECT_EQ(row->product()->product_count(), QStringLiteral("6"));
    EXPECT_EQ(row->countTextField()->text(), QStringLiteral("6"));

    // A row gone before its answer: nothing happens.
    server->armFault(MallFault::delay(300, QStringLiteral("cart_update_item_count")));
    // This row is deleted while its delayed request is pending. Running 400 ms, past the 300 ms
    // delay, lets the answer arrive with no row left to receive it.
    row->plusProductCounts();
    delete row;
    ASSERT_TRUE(waitForRequests("cart_update_item_count", 2));
    pxui::runFor(400);
}

// ---- swipe actions ----

TEST_F(CartRowsTest, WishListNeedsASignedInShopper)
{
    // The wish-list action is answered with errorCode 0 so a signed-in move can complete.
    server->registerAction(QStringLiteral("add_wishlist_multi_new"), true,
                           [](const MallRequest &) { return boost::json::value{{"errorCode", 0}}; });
    PXCartShopCell *row = rowFor({cartLineJson("131", "7", "2024-01-01 10:00:00")}, QStringLiteral("131"));
    row->containerView()->setContainerEditing(true, false);
    // Signed out, the tap closes the swipe panel and raises no alert. The request count checked
    // below is 1, so this tap sent nothing.
    ASSERT_TRUE(pxui::tap(row->addWishBtn()));
    // Signed out: the sign-in card is asked for; nothing is sent.
    EXPECT_FALSE(PXAlertView::currentAlert());
    EXPECT_FALSE(row->containerView()->editing());

    signIn();
    // Once signed in, the move asks first. 移入 sends the item id and the line's product id "p131".
    row->cellFavorite();
    ASSERT_TRUE(answerAlert(QString::fromUtf8(PXCartShopCell::kFavoriteQuestion), QStringLiteral("移入")));
    ASSERT_TRUE(waitForRequests("add_wishlist_multi_new", 1));
    EXPECT_EQ(lastParam("add_wishlist_multi_new", "item_ids"), QStringLiteral("131"));
    EXPECT_EQ(lastParam("add_wishlist_multi_new", "product_ids"), QStringLiteral("p131"));
    EXPECT_EQ(server->requestCount(QStringLiteral("add_wishlist_multi_new")), 1);
    delete row;
}

TEST_F(CartRowsTest, DeleteClosesThePanelAndAsks)
{
    // The delete tap closes the swipe panel before asking, and the remove request carries only the
    // item id, not the count 3.
    PXCartShopCell *row = rowFor({cartLineJson("141", "7", "2024-01-01 10:00:00", R"("product_count":"3")")}, QStringLiteral("141"));
    row->containerView()->setContainerEditing(true, false);
    ASSERT_TRUE(pxui::tap(row->deleteBtn()));
    EXPECT_FALSE(row->containerView()->editing());
    ASSERT_TRUE(answerAlert(QString::fromUtf8(PXCartCountEdit::kDeleteQuestion), QStringLiteral("删除")));
    ASSERT_TRUE(waitForRequests("cart_remove_item", 1));
    EXPECT_EQ(lastParam("cart_remove_item", "item_ids"), QStringLiteral("141"));
    delete row;
}

// ---- taps ----

struct CartRowsTapCase {
    // Case for tapAt on a row point given in row coordinates. `opened` is the expected joined
    // presenter record, empty for nothing; `colourSize` marks cases that must send get_color_size.
    const char *name;
    const char *extra;
    QPointF point;
    const char *opened;   // "" nothing
    bool colourSize;      // a get_color_size request
};

// The name zone (200, 30) opens the product page for main_product_id 5000, or for the line's own
// "p151" when the main id is "0". The attribute zone (170, 70) asks for colour and size only on a
// non-package line with attributes.
TEST_F(CartRowsTest, TapTable)
{
    const QByteArray attrLine = R"("catalog":[{"颜色":"红"}],"main_product_id":"5000")";
    const QByteArray packageLine = attrLine + "," + cartRowsPackage("225", "3");
    const QByteArray noMain = R"("catalog":[{"颜色":"红"}],"main_product_id":"0")";
    const CartRowsTapCase cases[] = {
        {"name opens the main product", attrLine.constData(), QPointF(200, 30), "ProductViewCtrlor 5000", false},
        {"without a main product the line's own", noMain.constData(), QPointF(200, 30), "ProductViewCtrlor p151", false},
        {"attributes change colour and size", attrLine.constData(), QPointF(170, 70), "", true},
        {"attributes of a package do nothing", packageLine.constData(), QPointF(170, 70), "", false},
        {"attributes zone without attributes does nothing", R"("main_product_id":"5000")", QPointF(170, 70), "", false},
    };
    // The server's request count runs across all cases, so the expected total is kept cumulative.
    // The final check catches any extra request.
    int colourSizeAsked = 0;
    for (const CartRowsTapCase &c : cases) {
        SCOPED_TRACE(c.name);
        presenter->shown.clear();
        PXCartShopCell *row = rowFor({cartLineJson("151", "7", "2024-01-01 10:00:00", c.extra)}, QStringLiteral("151"));
        row->tapAt(c.point);
        if (c.colourSize)
            ++colourSizeAsked;
        EXPECT_EQ(presenter->shown.join(QLatin1Char('|')), QString::fromUtf8(c.opened));
        ASSERT_TRUE(waitForRequests("get_color_size", colourSizeAsked));
        delete row;
    }
    EXPECT_EQ(server->requestCount(QStringLiteral("get_color_size")), colourSizeAsked);
}

// Real taps: the check box column is left to the box, and the count field starts typing a count
// without opening the product page; the name opens it.
TEST_F(CartRowsTest, CheckBoxColumnAndCountFieldKeepTheirTaps)
{
    PXCartShopCell *row = rowFor({cartLineJson("161", "7", "2024-01-01 10:00:00")}, QStringLiteral("161"));
    // Points are taken in the main panel's coordinates and converted to window coordinates for
    // real touches.
    const QPointF inColumn = row->mainPanel()->convertPointToView(QPointF(30, 20), nullptr);
    const QPointF onName = row->mainPanel()->convertPointToView(QPointF(200, 30), nullptr);
    pxui::tapAt(window.get(), inColumn);
    pxui::settle();
    EXPECT_TRUE(presenter->shown.isEmpty());
    // The count field takes focus without opening a page; focus is then dropped before the name is
    // tapped.
    pxui::tapAt(window.get(), pxui::centerOf(row->countTextField()) + QPointF(0, 1));
    pxui::settle();
    EXPECT_TRUE(presenter->shown.isEmpty());
    EXPECT_TRUE(row->countTextField()->isFirstResponder());
    row->countTextField()->resignFirstResponder();
    pxui::tapAt(window.get(), onName);
    // The page can open after the tap returns, so the test waits for the record.
    ASSERT_TRUE(pxui::runUntil([&] { return !presenter->shown.isEmpty(); }));
    EXPECT_EQ(presenter->shown.first(), QStringLiteral("ProductViewCtrlor p161"));
    delete row;
}

// ---- headers ----

TEST_F(CartRowsTest, HeaderKindsAndHeights)
{
    // Three groups are built: a plain shop, a package of type "206", and unavailable lines. Each
    // header's height must match headerHeight for its group, and its width must be the canvas
    // width minus 40. Names are sorted because group order is not part of the check.
    storage.rebuild(cartAnswer({cartLineJson("201", "7", "2024-01-01 10:00:00"),
                                cartLineJson("202", "7", "2024-01-01 09:00:00", cartRowsPackage("206", "0").constData()),
                                cartLineJson("203", "7", "2024-01-01 08:00:00", R"("allow_check":"0")")}));
    QStringList kinds;
    for (const auto &group : storage.data()) {
        std::unique_ptr<PXCartHeader> header(PXCartHeader::headerWithGroup(group));
        kinds << QStringLiteral("%1 %2").arg(QString::fromLatin1(header->metaObject()->className())).arg(header->frame().height());
        EXPECT_EQ(header->frame().height(), PXCartHeader::headerHeight(group.get()));
        EXPECT_EQ(header->frame().width(), PXUIUtils::canvasUseableWidth() - 40);
    }
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("PXCartCellCollectHeader 45"), QStringLiteral("PXCartDisableCheckHeader 50"),
                                  QStringLiteral("PXCartShopHeader 45")}));
}

TEST_F(CartRowsTest, ShopHeaderCouponButtonAppearsWhenCouponsArrive)
{
    storage.rebuild(cartAnswer({cartLineJson("211", "7", "2024-01-01 10:00:00")}));
    auto *header = static_cast<PXCartShopHeader *>(PXCartHeader::headerWithGroup(storage.data().first()));
    window->addSubview(header);
    EXPECT_TRUE(header->shopCoupon()->isHidden());
    // With no coupon, the title ends 10 points before the arrow.
    const double before = header->title()->frame().right();
    EXPECT_EQ(before, header->arrow()->frame().left() - 10);
    // Giving the shop group a coupon is enough: the header shows the button without a refresh. The
    // title shrinks to end 10 points before the coupon button.
    header->shopGroup()->setShopCoupon(std::make_shared<PXShopCoupon>(PXJson::parse(R"({"shop_id":"7"})")));
    EXPECT_FALSE(header->shopCoupon()->isHidden());
    EXPECT_EQ(header->title()->frame().right(), header->shopCoupon()->frame().left() - 10);
    EXPECT_LT(header->title()->frame().right(), before);
    // The coupon button opens nothing; the title opens the shop.
    ASSERT_TRUE(pxui::tap(header->shopCoupon()));
    pxui::settle();
    EXPECT_TRUE(presenter->shown.isEmpty());
    delete header;
}

TEST_F(CartRowsTest, ShopLinksExceptTheMallsOwnStore)
{
    // Shop id 0 is the mall's own store: its arrow is hidden and its title opens nothing within
    // 1500 ms. Shop 9002 opens a screen. Sorting makes the result independent of group order.
    storage.rebuild(cartAnswer({cartLineJson("221", "0", "2024-01-01 10:00:00"), cartLineJson("222", "9002", "2024-01-01 09:00:00")}));
    QStringList opened;
    for (const auto &group : storage.data()) {
        presenter->shown.clear();
        auto *header = static_cast<PXCartShopHeader *>(PXCartHeader::headerWithGroup(group));
        window->addSubview(header);
        EXPECT_EQ(header->arrow()->isHidden(), group->shopId() == 0);
        ASSERT_TRUE(pxui::tap(header->title()));
        pxui::runUntil([&] { return !presenter->shown.isEmpty(); }, 1500);
        opened << QStringLiteral("%1:%2").arg(group->shopId()).arg(presenter->shown.isEmpty() ? QStringLiteral("-") : QStringLiteral("shop"));
        delete header;
    }
    opened.sort();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("0:-"), QStringLiteral("9002:shop")}));
}

TEST_F(CartRowsTest, CollectHeaderByPackageKind)
{
    // Per package type: whether the header shows an arrow and a delete button, and which slide
    // panel class a title tap opens, with an empty string for none.
    struct Case {
        const char *type;
        bool arrow;
        bool deleteButton;
        const char *tapOpens;
    };
    const Case cases[] = {
        {"15", true, false, "PromoListViewController"},
        {"225", false, false, ""},
        {"206", false, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        presenter->shown.clear();
        // The shared slide layer is obtained before the header is built and tapped; the opened
        // panel is read from it afterwards.
        PXSlideLayer::sharedLayer();
        storage.rebuild(cartAnswer({cartLineJson("231", "7", "2024-01-01 10:00:00", cartRowsPackage(c.type, "0").constData()),
                                    cartLineJson("232", "8", "2024-01-01 09:00:00", cartRowsPackage(c.type, "0").constData())}));
        auto *header = static_cast<PXCartCellCollectHeader *>(PXCartHeader::headerWithGroup(storage.data().first()));
        window->addSubview(header);
        EXPECT_EQ(!header->arrow()->isHidden(), c.arrow);
        EXPECT_EQ(!header->deleteButton()->isHidden(), c.deleteButton);
        EXPECT_EQ(header->title()->textColor(), QColor(255, 70, 60));
        ASSERT_TRUE(pxui::tap(header->title()));
        pxui::settle();
        const QObject *panel = PXSlideLayer::sharedLayer()->visibleSlideLayer();
        EXPECT_EQ(panel ? QString::fromLatin1(panel->metaObject()->className()) : QString(), QString::fromUtf8(c.tapOpens));
        // An opened panel is closed so the next case starts with none visible.
        if (panel)
            PXSlideLayer::sharedLayer()->closeSlideLayer();
        pxui::settle();
        // Only type "206" shows the delete button. 确定 removes both member lines, 231 and 232 in
        // either order, across their two shops.
        if (c.deleteButton) {
            ASSERT_TRUE(pxui::tap(header->deleteButton()));
            ASSERT_TRUE(answerAlert(QString::fromUtf8(PXCartCellCollectHeader::kDeleteQuestion), QStringLiteral("确定")));
            ASSERT_TRUE(waitForRequests("cart_remove_item", 1));
            const QString ids = lastParam("cart_remove_item", "item_ids");
            EXPECT_TRUE(ids == QStringLiteral("231,232") || ids == QStringLiteral("232,231")) << ids.toStdString();
        }
        delete header;
    }
}

TEST_F(CartRowsTest, ClearingUnavailableLinesIsLoggedAtTheTap)
{
    storage.rebuild(cartAnswer({cartLineJson("241", "7", "2024-01-01 10:00:00", R"("allow_check":"0")"),
                                cartLineJson("242", "8", "2024-01-01 09:00:00", R"("allow_check":"0")")}));
    auto *header = static_cast<PXCartDisableCheckHeader *>(PXCartHeader::headerWithGroup(storage.data().first()));
    window->addSubview(header);
    EXPECT_TRUE(pxui::findByText(header, QStringLiteral("以下商品暂时不可购买")));
    // The clear tap is logged at once, before any answer. Cancelling sends nothing, and a second
    // tap logs a second entry.
    ASSERT_TRUE(pxui::tap(header->clearButton()));
    EXPECT_TRUE(logged().contains(QStringLiteral("tab=清空失效商品")));
    ASSERT_TRUE(answerAlert(QString::fromUtf8(PXCartDisableCheckHeader::kClearQuestion), QStringLiteral("取消")));
    pxui::runFor(50);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_remove_item")), 0);
    ASSERT_TRUE(pxui::tap(header->clearButton()));
    EXPECT_EQ(logged().count(QStringLiteral("tab=清空失效商品")), 2);
    // Confirming removes both unavailable lines from the two shops, in either order.
    ASSERT_TRUE(answerAlert(QString::fromUtf8(PXCartDisableCheckHeader::kClearQuestion), QStringLiteral("确定")));
    ASSERT_TRUE(waitForRequests("cart_remove_item", 1));
    const QString ids = lastParam("cart_remove_item", "item_ids");
    EXPECT_TRUE(ids == QStringLiteral("241,242") || ids == QStringLiteral("242,241")) << ids.toStdString();
    delete header;
}

// ---- shop rows ----

TEST_F(CartRowsTest, ShopRowCheckBoxDrivesTheCollectHeader)
{
    // One package of type "15" across shop 7 and shop 0 gives a single group with two shop
    // subgroups. Its header starts checked.
    const QByteArray collect = cartRowsPackage("15", "0");
    storage.rebuild(cartAnswer({cartLineJson("251", "7", "2024-01-01 10:00:00", collect.constData()),
                                cartLineJson("252", "0", "2024-01-01 09:00:00", collect.constData())}));
    const auto group = storage.data().first();
    ASSERT_EQ(group->subgroups().size(), 2);
    auto *header = static_cast<PXCartCellCollectHeader *>(PXCartHeader::headerWithGroup(group));
    window->addSubview(header);
    EXPECT_TRUE(header->checkbox()->isChecked());
    QList<PXCartCollectShopCell *> rows;
    for (const auto &shop : group->subgroups()) {
        auto *row = new PXCartCollectShopCell(UITableViewCellStyle::Default, QStringLiteral("cartCollectShopCellIdentifier"));
        // Rows are stacked under the 45-point header: y = 45 for the first, 90 for the second.
        row->setFrame(QRectF(0, 45 + 45 * rows.size(), row->frame().width(), 45));
        window->addSubview(row);
        row->refresh(shop);
        // The arrow is hidden exactly for the mall's own store.
        EXPECT_EQ(row->arrow()->isHidden(), shop->isPelora());
        EXPECT_EQ(row->title()->text(), shop->name());
        rows << row;
    }
    // Unchecking one shop row unchecks the header; checking it again re-checks the header.
    ASSERT_TRUE(pxui::tap(rows.first()->checkbox()));
    EXPECT_FALSE(header->checkbox()->isChecked());
    ASSERT_TRUE(pxui::tap(rows.first()->checkbox()));
    EXPECT_TRUE(header->checkbox()->isChecked());
    // The mall's own store: its name opens nothing, its box still works.
    PXCartCollectShopCell *own = rows.at(0)->group()->isPelora() ? rows.at(0) : rows.at(1);
    presenter->shown.clear();
    ASSERT_TRUE(pxui::tap(own->title()));
    pxui::settle();
    EXPECT_TRUE(presenter->shown.isEmpty());
    ASSERT_TRUE(pxui::tap(own->checkbox()));
    EXPECT_FALSE(own->group()->isChecked());
    qDeleteAll(rows);
    delete header;
}

TEST_F(CartRowsTest, UnavailableShopRowAndClosingRow)
{
    // A shop of unavailable lines hides its check box. It is covered by a veil as wide as the
    // canvas minus 40 and 45 tall.
    storage.rebuild(cartAnswer({cartLineJson("261", "7", "2024-01-01 10:00:00", R"("allow_check":"0")")}));
    const auto group = storage.data().first();
    auto *row = new PXCartDisableCheckShopCell(UITableViewCellStyle::Default, QStringLiteral("cartDisableCheckShopCellIdentifier"));
    window->addSubview(row);
    row->refresh(group->subgroups().first());
    EXPECT_TRUE(row->checkbox()->isHidden());
    ASSERT_TRUE(row->disableCheckCover());
    EXPECT_EQ(row->disableCheckCover()->frame(), QRectF(0, 0, PXUIUtils::canvasUseableWidth() - 40, 45));
    // The veil's edges are black 1-point lines (left, right, bottom).
    const auto &edges = row->disableCheckCover()->layer()->sublayers();
    EXPECT_EQ(edges.size(), 3u);
    for (const auto &edge : edges) {
        EXPECT_EQ(edge->backgroundColor(), QColor(Qt::black));
        EXPECT_EQ(qMin(edge->frame().width(), edge->frame().height()), 1);
    }
    // The coupon button shows exactly when the shop has coupons, as on any shop row.
    EXPECT_TRUE(row->shopCoupon()->isHidden());
    group->subgroups().first()->setShopCoupon(std::make_shared<PXShopCoupon>(PXJson::parse(R"({"shop_id":"7"})")));
    EXPECT_FALSE(row->shopCoupon()->isHidden());
    EXPECT_EQ(row->shopCoupon()->titleForState(UIControlStateNormal), QStringLiteral("领劵"));
    delete row;

    // The closing row of the unavailable section keeps the group it was refreshed with and adds no
    // subviews; its height constant is 45.
    PXCartDisableCheckClearCell closing(UITableViewCellStyle::Default, QStringLiteral("disableCheckClearCellIdentifier"));
    closing.refresh(group);
    EXPECT_EQ(closing.group(), group.get());
    EXPECT_TRUE(closing.contentView()->subviews().isEmpty());
    EXPECT_EQ(PXCartDisableCheckClearCell::kRowHeight, 45);
}

} // namespace
