// The buying parts of the product page without a server: the quantity stepper, the titles of
// the buy buttons, the relative day of a delivery, variant matching and narrowing, the value
// buttons, the gift chooser's modes, the shop box's ratings and the delivery row's runs.

#include "Classes/Cart/NewCart/Controllers/PXCartChangeColorSizeVC.h"
#include "Classes/ProductPage/CSButton.h"
#include "Classes/ProductPage/ColorSizeCtrlor.h"
#include "Classes/ProductPage/GeneralProductView.h"
#include "Classes/ProductPage/GiftViewController.h"
#include "Classes/ProductPage/NumberSelectorView.h"
#include "Classes/ProductPage/ProductTitleButton.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Classes/ProductPage/ShopRankView.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "ProductPageTestSupport.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/UIScrollView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <QDateTime>

#include <memory>

namespace {

// Exercises the product page's buying controls through small recorder types and a fixture.
// StepperDelegate, BodyDelegate and the per-test recorders implement the delegate interfaces and
// only append what they are told, so each test reads back the exact calls made. laidOutBody builds
// a page body from a JSON answer made by productSample or productAnswer; it attaches the delegate,
// the answer and an optional ProductViewCtrlor owner before layoutElements runs. The owner is the
// state the screens share: the body and the choosers write its selected number, colour-and-size
// map and chosen gift, and the tests read them back. Screens that need a view hierarchy are pushed
// onto a navigation controller in a key window, and pxui::settle runs before their views are
// inspected.
struct StepperDelegate : public QObject, public NumberSelectorViewDelegate {
    void numberSelectorViewNeedOffset(double offset) override { offsets.append(offset); }
    void setCartBtnNum(const QString &num) override { nums.append(num); }
    QList<double> offsets;
    QStringList nums;
};

// Records each action the body reports, with its payload, in order; tests clear it after layout so
// the indices they check count only the actions of the call under test.
struct BodyDelegate : public QObject, public GeneralProductViewDelegate {
    void GeneralProductViewDidTriggerAction(int action, const QVariant &data) override { actions.append({action, data}); }
    QList<QPair<int, QVariant>> actions;
};

// Fixture whose only addition is laidOutBody; every test builds its own views, owners and
// delegates inside the test or inside each case.
class ProductBuyingTest : public PXTestCase
{
protected:
    // A body of the page's width laid out for an answer, reporting to `d` (owned by `owner`
    // when one is given).
    static std::unique_ptr<GeneralProductView> laidOutBody(const PXJson &info, BodyDelegate &d,
                                                           ProductViewCtrlor *owner = nullptr)
    {
        // Allocated on the heap and returned as a unique_ptr, so the caller owns the body; the
        // tests bind a reference to it and keep the pointer alive for the whole test.
        auto body = std::make_unique<GeneralProductView>(QRectF(60, 0, 588, 748));
        body->setDelegate(&d);
        body->setInfoDic(info);
        // Attached before layout, so BodyKeepsTheRealQuantityWithTheOwner can already read the
        // owner's selected number of 1 right after layoutElements returns.
        if (owner)
            body->setProductCtr(owner);
        // Builds the subviews that the tests then find by tag; rows and strips below the first
        // screen are left out until the content scrolls to them, as the later tests show.
        body->layoutElements();
        return body;
    }
};

// ---- the stepper ----

TEST_F(ProductBuyingTest, StepperLimitsWarnAndHold)
{
    // Declared before the stepper, so it is destroyed after it and stays valid for every call the
    // stepper makes in this test.
    StepperDelegate d;
    NumberSelectorView stepper(QRectF(0, 0, 100, 60));
    stepper.setDelegate(&d);
    // The row is 120 wide, centred: it reaches 10 points beyond each side of a 100-point view.
    EXPECT_EQ(stepper.btnMinus()->frame(), QRectF(-10, 12.5, 35, 35));
    // The field sits between the two buttons: 25 to 75 is 50 wide, and 35 + 50 + 35 = 120 is the
    // whole row; 12.5 is (60 - 35) / 2, which centres the 35-point buttons in the 60-point height.
    EXPECT_EQ(stepper.tfNum()->frame(), QRectF(25, 12.5, 50, 35));
    EXPECT_EQ(stepper.btnPlus()->frame(), QRectF(75, 12.5, 35, 35));
    // With no limits set, the count starts at 1.
    EXPECT_EQ(stepper.tfNum()->text(), "1");

    stepper.setMinNum(QStringLiteral("3"));
    stepper.setMaxNum(QStringLiteral("5"));
    // Raising the minimum lifts the shown count from 1 to 3, yet the delegate's list stays empty,
    // so setting a limit does not report a number.
    EXPECT_EQ(stepper.tfNum()->text(), "3");
    // Already at the minimum of 3: a step down holds the count and reports nothing.
    stepper.minusNum();
    EXPECT_EQ(stepper.tfNum()->text(), "3");
    EXPECT_TRUE(d.nums.isEmpty());
    // Three steps up from 3 reach 4, then 5, then hold at the maximum; only the two steps that
    // changed the count were reported, which gives the list 4, 5.
    stepper.plusNum();
    stepper.plusNum();
    stepper.plusNum();
    EXPECT_EQ(stepper.tfNum()->text(), "5");
    EXPECT_EQ(d.nums, (QStringList{"4", "5"}));

    // Typed values are repaired and clamped when editing ends, with the delegate told.
    const struct {
        const char *typed;
        const char *after;
    } typed[] = {{"120", "5"}, {"2", "3"}, {"0", "3"}, {"4", "4"}};
    // Each row is typed and then editing is ended by hand, as the text field would do it. 120 is
    // above the maximum and drops to 5, and 2 is below the minimum and rises to 3. 0 is first
    // repaired to 1 and then raised to 3, and 4 lies inside the range and stays.
    for (const auto &c : typed) {
        stepper.tfNum()->setText(QString::fromLatin1(c.typed));
        stepper.textFieldDidEndEditing(stepper.tfNum());
        EXPECT_EQ(stepper.tfNum()->text(), QString::fromLatin1(c.after)) << c.typed;
        // The delegate's latest number is the clamped value, never the typed one.
        EXPECT_EQ(d.nums.last(), QString::fromLatin1(c.after));
    }
}

TEST_F(ProductBuyingTest, StepperWithoutLimits)
{
    StepperDelegate d;
    NumberSelectorView stepper(QRectF(0, 0, 100, 60));
    stepper.setDelegate(&d);
    // A maximum of 0 is set first and then replaced by an empty one, and the minimum is emptied
    // too; both getters then read back empty.
    stepper.setMaxNum(QStringLiteral("0"));
    stepper.setMaxNum(QString());
    stepper.setMinNum(QString());
    EXPECT_TRUE(stepper.maxNum().isEmpty());
    EXPECT_TRUE(stepper.minNum().isEmpty());
    // At 1 with no minimum, a step down leaves the count at 1 and disables the minus button, so 1
    // still acts as the floor without a limit.
    stepper.minusNum();
    EXPECT_FALSE(stepper.btnMinus()->isEnabled());
    // One step up re-enables the minus button and shows 2.
    stepper.plusNum();
    EXPECT_TRUE(stepper.btnMinus()->isEnabled());
    EXPECT_EQ(stepper.tfNum()->text(), "2");
    // Twenty more steps from 2 give 22: with no maximum, nothing caps the count.
    for (int i = 0; i < 20; ++i)
        stepper.plusNum();
    EXPECT_EQ(stepper.tfNum()->text(), "22");
}

TEST_F(ProductBuyingTest, StepperRepairAndTypingRules)
{
    // repairedText turns text that is not a plain positive number into 1. Empty text, zero, a
    // leading zero as in 08 or 007, and a minus sign all give 1. 7, 120 and 10000 come back
    // unchanged, so repair alone does not clamp to any maximum; clamping happens only in the
    // stepper's editing path above.
    const struct {
        const char *text;
        const char *repaired;
    } repairs[] = {{"", "1"}, {"0", "1"}, {"08", "1"}, {"007", "1"}, {"-3", "1"}, {"7", "7"}, {"120", "120"}, {"10000", "10000"}};
    for (const auto &c : repairs)
        EXPECT_EQ(NumberSelectorView::repairedText(QString::fromLatin1(c.text)), QString::fromLatin1(c.repaired)) << c.text;

    // acceptsChange judges one edit from its range and its replacement. Inserting digits is
    // accepted, and deleting a single character is accepted. Deleting two characters at once is
    // refused, and so are a letter, a letter after a digit, a dot, and an empty replacement over
    // an empty range.
    const struct {
        int location, length;
        const char *replacement;
        bool accepted;
    } changes[] = {{0, 0, "5", true}, {1, 0, "12", true}, {0, 1, "", true}, {0, 2, "", false},
                   {0, 0, "a", false}, {0, 0, "1a", false}, {0, 0, ".", false}, {0, 0, "", false}};
    // The check is static and takes no current text, so each verdict depends only on the range and
    // the replacement.
    for (const auto &c : changes)
        EXPECT_EQ(NumberSelectorView::acceptsChange(NSRange{c.location, c.length}, QString::fromLatin1(c.replacement)), c.accepted)
            << c.replacement << " " << c.length;
}

TEST_F(ProductBuyingTest, StepperKeyboardOffset)
{
    // (1004 - 355 - 800) - 60 = -211; clear of the keyboard: nothing moves.
    EXPECT_EQ(NumberSelectorView::keyboardOffsetFor(800, 1004, 0, 60), -211);
    // The arguments are, in order, the view's y, the parent's height, the scroll offset and the
    // view's height, as the arithmetic in the comments shows. With 100 scrolled, the -211 shrinks
    // to -111. A y of 1200, past the 1004-high parent, is computed as 984, which is 1004 - 20.
    EXPECT_EQ(NumberSelectorView::keyboardOffsetFor(600, 1004, 0, 60), 0);
    // Scrolled by 100: the free room grows by as much.
    EXPECT_EQ(NumberSelectorView::keyboardOffsetFor(800, 1004, 100, 60), -111);
    // Below the parent: taken as 20 above its bottom.
    EXPECT_EQ(NumberSelectorView::keyboardOffsetFor(1200, 1004, 0, 60), (1004 - 355 - 984) - 60);

    // In a host: the offset goes out at the start of editing and comes back at its end.
    StepperDelegate d;
    // A 1004-high parent with the stepper at y 800, the same numbers as the first case above, so
    // starting to edit needs a shift.
    UIScrollView parent(QRectF(0, 0, 700, 1004));
    auto *stepper = new NumberSelectorView(QRectF(0, 800, 100, 60));
    parent.addSubview(stepper);
    stepper->setDelegate(&d);
    // The parent used for the offset is given explicitly, after addSubview and before editing
    // begins, in addition to being the stepper's superview.
    stepper->setCusParentView(&parent);
    // Beginning to edit reports one offset and marks the stepper as shifted. Ending the edit
    // reports the opposite offset and clears the mark, so a host that applies each value as a
    // relative move ends where it began.
    stepper->textFieldDidBeginEditing(stepper->tfNum());
    EXPECT_TRUE(stepper->hasOffset());
    stepper->textFieldDidEndEditing(stepper->tfNum());
    EXPECT_FALSE(stepper->hasOffset());
    ASSERT_EQ(d.offsets.size(), 2);
    EXPECT_EQ(d.offsets.at(0), -d.offsets.at(1));
    EXPECT_LT(d.offsets.at(0), 0);
}

TEST_F(ProductBuyingTest, StepperCallsNoDelegateThatIsGone)
{
    // The stepper outlives its delegate: d is destroyed at the end of the inner block while it is
    // still set on the stepper.
    NumberSelectorView stepper(QRectF(0, 0, 100, 60));
    {
        StepperDelegate d;
        stepper.setDelegate(&d);
    }
    // Neither a step nor the end of editing may reach the destroyed delegate; the count still
    // moves from 1 to 2, and ending the edit keeps it.
    stepper.plusNum();
    stepper.textFieldDidEndEditing(stepper.tfNum());
    EXPECT_EQ(stepper.tfNum()->text(), "2");
}

// ---- the buy buttons ----

TEST_F(ProductBuyingTest, BuyButtonTitles)
{
    // Each row gives the stock status and pre-sale flag put into the answer, the quantity, and the
    // cart title, buy title and enabled state that buyTitlesFor must return.
    const struct {
        const char *stock;
        const char *presale;
        const char *quantity;
        const char *cart;
        const char *buy;
        bool enabled;
    } cases[] = {
        {"1", "0", "2", "加入购物车 (2)", "立即购买 (2)", true},
        {"1", "1", "2", "预订 (2)", "立即预订 (2)", true},
        {"0", "0", "2", "暂时缺货", "暂时缺货", false},
        {"0", "1", "2", "暂时缺货", "暂时缺货", false},
        {"1", "0", "9999", "加入购物车 (9999)", "立即购买 (9999)", true},
        {"1", "0", "10000", "加入购物车 (9999+)", "立即购买 (9999+)", true},
        {"", "", "3", "加入购物车 (3)", "立即购买 (3)", true},
    };
    for (const auto &c : cases) {
        // The two flags are substituted into a minimal answer with arg. An empty flag puts an
        // empty string into the JSON, and the last row shows that this reads as in stock and not
        // on pre-sale.
        const PXJson info = productAnswer(QStringLiteral(R"({"product_info_new":{"stock_info":{"stock_status":"%1"},"pre_sale":"%2"}})")
                                              .arg(QString::fromLatin1(c.stock), QString::fromLatin1(c.presale))
                                              .toUtf8()
                                              .constData());
        // buyTitlesFor is static, so the titles come from the answer and the quantity alone. A
        // stock status of 0 wins over pre-sale and disables both buttons; otherwise pre-sale picks
        // the booking titles. Quantities up to 9999 show as typed, and 10000 becomes 9999+.
        const auto titles = GeneralProductView::buyTitlesFor(info, QString::fromLatin1(c.quantity));
        EXPECT_EQ(titles.cart, QString::fromUtf8(c.cart)) << c.stock << c.presale << c.quantity;
        EXPECT_EQ(titles.buy, QString::fromUtf8(c.buy));
        EXPECT_EQ(titles.enabled, c.enabled);
    }
}

TEST_F(ProductBuyingTest, BodyKeepsTheRealQuantityWithTheOwner)
{
    ProductViewCtrlor owner;
    BodyDelegate d;
    // Sample 2009 shows the booking titles, so it is in stock and on pre-sale.
    const auto made = laidOutBody(productSample(QStringLiteral("2009")), d, &owner);
    GeneralProductView &body = *made;
    ASSERT_TRUE(body.numberSelView());
    // The stepper sits at x 470 in the body's content, 100 by 60 like the standalone steppers
    // above.
    EXPECT_EQ(body.numberSelView()->frame(), QRectF(470, 10, 100, 60));
    // The buttons are found by tag and cast to ProductTitleButton; a failed cast gives null, and
    // the ASSERT then stops the test.
    auto *cart = dynamic_cast<ProductTitleButton *>(body.contentView()->viewWithTag(GeneralProductView::TagAreaCartButton));
    auto *buy = dynamic_cast<ProductTitleButton *>(body.contentView()->viewWithTag(GeneralProductView::TagAreaBuyButton));
    ASSERT_TRUE(cart && buy);
    EXPECT_EQ(cart->titleForState(UIControlStateNormal), QStringLiteral("预订 (1)"));
    // Layout reports the stepper's starting count of 1 to the owner.
    EXPECT_EQ(owner.selectedNum(), "1");
    ASSERT_TRUE(body.headerButtons());
    // 12345 is typed and not clamped here. Ending the edit retitles the content buttons and the
    // header's buy button together.
    body.numberSelView()->tfNum()->setText(QStringLiteral("12345"));
    body.numberSelView()->textFieldDidEndEditing(body.numberSelView()->tfNum());
    EXPECT_EQ(cart->titleForState(UIControlStateNormal), QStringLiteral("预订 (9999+)"));
    EXPECT_EQ(buy->titleForState(UIControlStateNormal), QStringLiteral("立即预订 (9999+)"));
    // The header is a separate subview of the body, found by its own tag, and its buy button
    // carries the same capped title.
    UIView *header = body.viewWithTag(GeneralProductView::TagHeader);
    auto *headerBuy = dynamic_cast<ProductTitleButton *>(header->viewWithTag(GeneralProductView::TagHeaderBuyButton));
    ASSERT_TRUE(headerBuy);
    EXPECT_EQ(headerBuy->titleForState(UIControlStateNormal), QStringLiteral("立即预订 (9999+)"));
    // The title says 9999+; the owner keeps what the shopper chose.
    EXPECT_EQ(owner.selectedNum(), "12345");
}

TEST_F(ProductBuyingTest, BodyAddToCartAndVariantActions)
{
    ProductViewCtrlor owner;
    BodyDelegate d;
    // Sample 2003 has variants, so whether an add goes to the cart depends on whether the owner
    // already holds a chosen item.
    const auto made = laidOutBody(productSample(QStringLiteral("2003")), d, &owner);
    GeneralProductView &body = *made;
    // Cleared after layout so the indices below count only the actions of these calls.
    d.actions.clear();
    // With no itemid in the owner's colour-and-size map, the body asks for the variant chooser and
    // passes the current quantity, 1, as SelectedNumber.
    body.addCartAction();
    ASSERT_EQ(d.actions.size(), 1);
    EXPECT_EQ(d.actions.at(0).first, GeneralProductView::ActionChooseVariant);
    EXPECT_EQ(d.actions.at(0).second.toMap().value("SelectedNumber").toString(), "1");
    // Once an itemid is in the owner's map, the next add sends ActionAddToCart with that id in its
    // payload.
    owner.colorAndSizeDict().insert(QStringLiteral("itemid"), QStringLiteral("200302"));
    body.addCartAction();
    ASSERT_EQ(d.actions.size(), 2);
    EXPECT_EQ(d.actions.at(1).first, GeneralProductView::ActionAddToCart);
    EXPECT_EQ(d.actions.at(1).second.toMap().value("itemid").toString(), "200302");
    // Buy now with variants opens the chooser in buy mode.
    body.gotoBuyAction();
    // Buying still opens the chooser although an itemid is stored, and the payload is tagged with
    // from set to buy.
    ASSERT_EQ(d.actions.size(), 3);
    EXPECT_EQ(d.actions.at(2).first, GeneralProductView::ActionChooseVariant);
    EXPECT_EQ(d.actions.at(2).second.toMap().value("from").toString(), "buy");
}

TEST_F(ProductBuyingTest, BodyBuyNowOpensTheGiftChooserFirst)
{
    // No variants, a gift promotion after an exchange one: the gift promotion is asked for.
    PXJson info = productAnswer(R"({"product_info_new":{"product_id":"77","is_support_mobile_buying":1,"promo_model":[
        {"promotion_type":"28","gift_list":[]},{"promotion_type":"3","gift_list":[]}]}})");
    BodyDelegate d;
    // No owner is given; the buy path below runs without one.
    const auto made = laidOutBody(info, d);
    GeneralProductView &body = *made;
    d.actions.clear();
    // With no variants, buying goes straight to gifts. The payload has type 0 and from set to buy,
    // and its data is the type 3 entry of promo_model even though the type 28 entry comes first.
    body.gotoBuyAction();
    ASSERT_EQ(d.actions.size(), 1);
    EXPECT_EQ(d.actions.at(0).first, GeneralProductView::ActionGiftPromotion);
    const QVariantMap data = d.actions.at(0).second.toMap();
    EXPECT_EQ(data.value("type").toInt(), 0);
    EXPECT_EQ(data.value("from").toString(), "buy");
    EXPECT_EQ(data.value("data").value<PXJson>()["promotion_type"].toString(), "3");
}

TEST_F(ProductBuyingTest, NotBuyableShowsTheNotice)
{
    BodyDelegate d;
    // Sample 2010 builds no stepper and no cart button; a notice text takes their place in the
    // content.
    const auto made = laidOutBody(productSample(QStringLiteral("2010")), d);
    GeneralProductView &body = *made;
    EXPECT_FALSE(body.numberSelView());
    EXPECT_FALSE(body.contentView()->viewWithTag(GeneralProductView::TagAreaCartButton));
    EXPECT_TRUE(pxui::findByText(body.contentView(), QStringLiteral("抱歉，该商品暂时不支持在iPad购买")));
    // headerButtons here returns the notice rather than buttons. It sits in the header at (94, 30,
    // 400, 45) with alpha 0, so it is built but not visible at this point.
    UIView *notice = body.headerButtons();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->superview(), body.viewWithTag(GeneralProductView::TagHeader));
    EXPECT_EQ(notice->frame(), QRectF(94, 30, 400, 45));
    EXPECT_EQ(notice->alpha(), 0);
}

// ---- delivery ----

TEST_F(ProductBuyingTest, RelativeDayOfAnArrival)
{
    // Server time: 2026-12-13 10:00:00 UTC. Dates are read in the device's time zone, and days
    // start at its midnight: the boundaries hold in every zone.
    const double now = QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC).toSecsSinceEpoch();
    // The same cases run in three zones; ProductTimeZone device(zone) is held for one iteration,
    // and every local conversion below runs while it is alive.
    for (const char *zone : {"UTC", "Asia/Shanghai", "America/New_York"}) {
        SCOPED_TRACE(zone);
        ProductTimeZone device(zone);
        // dayStart is the local midnight that begins the server's day in the current zone; the
        // offsets below are counted from it, so one table fits every zone.
        const qint64 dayStart = QDateTime::fromSecsSinceEpoch(qint64(now)).date().startOfDay().toSecsSinceEpoch();
        // at() formats seconds as local wall-clock text, the form relativeDayOf parses.
        const auto at = [](qint64 secs) {
            return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        };
        // An arrival an hour after now reads as today. Offsets from dayStart + 86401 to dayStart +
        // 172799 read as tomorrow, and dayStart + 200000 reads as the day after. The exact
        // midnights at 86400, 172800 and 259200 seconds, the arrival 300000 seconds out, and one
        // already a minute past all give an empty word.
        const struct {
            qint64 secs;
            const char *day;
        } cases[] = {
            {qint64(now) + 3600, "今天"},        {dayStart + 86400, ""},          {dayStart + 86401, "明天"},
            {dayStart + 172799, "明天"},         {dayStart + 172800, ""},         {dayStart + 200000, "后天"},
            {dayStart + 259200, ""},             {dayStart + 300000, ""},         {qint64(now) - 60, ""},
        };
        for (const auto &c : cases)
            EXPECT_EQ(ProductViewCtrlor::relativeDayOf(at(c.secs), now), QString::fromUtf8(c.day)) << c.secs - dayStart;
        // A negative server time gives an empty string, and so does text that is not a date, such
        // as the relative word itself.
        EXPECT_EQ(ProductViewCtrlor::relativeDayOf(at(qint64(now) + 3600), -1), QString());
        EXPECT_EQ(ProductViewCtrlor::relativeDayOf(QStringLiteral("明天"), now), QString());
    }
}

// Arrivals seen early in the day east of Greenwich and late in the day west of it, where the
// date in UTC is another one: the day follows the shopper's calendar.
TEST_F(ProductBuyingTest, RelativeDayFollowsTheShoppersCalendar)
{
    const struct {
        const char *zone;
        const char *now;     // the server time, as the device's clock reads it
        const char *arrival;
        const char *day;
    } cases[] = {
        {"Asia/Shanghai", "2026-12-17 08:50:00", "2026-12-18 07:00:00", "明天"},
        {"Asia/Shanghai", "2026-12-17 08:50:00", "2026-12-17 23:00:00", "今天"},
        {"Asia/Shanghai", "2026-12-17 08:50:00", "2026-12-19 01:00:00", "后天"},
        {"Asia/Shanghai", "2026-12-17 08:50:00", "2026-12-20 00:30:00", ""},
        {"America/New_York", "2026-12-16 20:00:00", "2026-12-17 10:00:00", "明天"},
        {"America/New_York", "2026-12-16 20:00:00", "2026-12-16 22:00:00", "今天"},
        {"America/New_York", "2026-12-16 20:00:00", "2026-12-19 19:00:00", ""},
    };
    for (const auto &c : cases) {
        ProductTimeZone device(c.zone);
        // fromString with no zone reads the server time as local wall-clock time in the zone just
        // set.
        const QDateTime now = QDateTime::fromString(QString::fromLatin1(c.now), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ASSERT_TRUE(now.isValid());
        // Days are compared by calendar date, not by 24-hour spans. In Shanghai, now is 08:50 and
        // the arrival is 07:00 the next day, only 22 hours 10 minutes later, and it reads as
        // tomorrow. From the 17th, an arrival on the 20th is three dates away and gets no word.
        EXPECT_EQ(ProductViewCtrlor::relativeDayOf(QString::fromLatin1(c.arrival), double(now.toSecsSinceEpoch())),
                  QString::fromUtf8(c.day))
            << c.zone << " " << c.now << " " << c.arrival;
    }
}

// Rows below the first screen are made when they scroll into view, with what the page was
// told before: the delivery estimate and a gift chosen for a promotion row.
TEST_F(ProductBuyingTest, RowsBelowTheFirstScreenKeepWhatTheyWereTold)
{
    BodyDelegate d;
    // Twelve rows of one kind push an exchange row below the first screen.
    const PXJson info = productAnswer(R"({"product_info_new":{"product_id":"77","is_support_mobile_buying":1,"promo_model":[
        {"promotion_type":"2","word":"a"},{"promotion_type":"2","word":"b"},{"promotion_type":"2","word":"c"},
        {"promotion_type":"2","word":"d"},{"promotion_type":"2","word":"e"},{"promotion_type":"2","word":"f"},
        {"promotion_type":"2","word":"g"},{"promotion_type":"2","word":"h"},{"promotion_type":"2","word":"i"},
        {"promotion_type":"2","word":"j"},{"promotion_type":"2","word":"k"},{"promotion_type":"2","word":"l"},
        {"promotion_type":"28","word":"换购"}]}})");
    // Right after layout, none of the rows below the first screen exist, the delivery row
    // included.
    const auto made = laidOutBody(info, d);
    GeneralProductView &body = *made;
    UIScrollView *content = body.contentView();
    EXPECT_FALSE(content->viewWithTag(GeneralProductView::TagExchangePromotionLabel));
    EXPECT_FALSE(content->viewWithTag(GeneralProductView::TagDeliveryArea));
    // Both updates arrive while their rows are missing. The body must keep the gift name for
    // promotion type 28 and the out-of-stock delivery with its area, so the rows show these values
    // when they are built.
    body.changePromoGiftNameShow(QStringLiteral("玻璃公道杯"), QStringLiteral("28"));
    body.changeSendTime(QStringLiteral("北京 北京市"), QStringLiteral("无货"), QString(), QString(), QString());
    // Scrolling to the very bottom, content height minus visible height, brings every remaining
    // row into view at once.
    content->setContentOffset(QPointF(0, content->contentSize().height() - content->bounds().height()));
    auto *exchange = dynamic_cast<UILabel *>(content->viewWithTag(GeneralProductView::TagExchangePromotionLabel));
    auto *area = dynamic_cast<UILabel *>(content->viewWithTag(GeneralProductView::TagDeliveryArea));
    auto *stock = dynamic_cast<UILabel *>(content->viewWithTag(GeneralProductView::TagDeliveryStock));
    ASSERT_TRUE(exchange && area && stock);
    EXPECT_EQ(exchange->text(), QStringLiteral("玻璃公道杯"));
    EXPECT_EQ(area->text(), QStringLiteral("配送至:  北京 北京市"));
    EXPECT_EQ(stock->text(), QStringLiteral("无货"));
    // Every row is made once.
    const auto labels = pxui::findAll<UILabel>(content);
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(), [](UILabel *l) { return l->frame().x() == 100; }), 13);
}

TEST_F(ProductBuyingTest, DeliveryRowRuns)
{
    BodyDelegate d;
    const auto made = laidOutBody(productSample(QStringLiteral("2004")), d);
    GeneralProductView &body = *made;
    // Reveals the rows below the first screen, among them the delivery row whose labels are looked
    // up next.
    productRevealBelowFirstScreen(&body);
    auto *area = dynamic_cast<UILabel *>(body.contentView()->viewWithTag(GeneralProductView::TagDeliveryArea));
    auto *stock = dynamic_cast<UILabel *>(body.contentView()->viewWithTag(GeneralProductView::TagDeliveryStock));
    auto *time = dynamic_cast<PXStyleLabel *>(body.contentView()->viewWithTag(GeneralProductView::TagDeliveryTime));
    ASSERT_TRUE(area && stock && time);
    // Before any estimate arrives, the area label holds its prompt.
    EXPECT_EQ(area->text(), QStringLiteral("配送至:  请选择收货地区"));
    body.changeSendTime(QStringLiteral("北京 北京市"), QStringLiteral("有货"), QStringLiteral("12月14日"), QStringLiteral("明天"),
                        QStringLiteral("朗阅快递"));
    EXPECT_EQ(area->text(), QStringLiteral("配送至:  北京 北京市"));
    EXPECT_EQ(stock->text(), QStringLiteral("有货"));
    // The stock label follows the area label 10 points to its right, so its x moves with the width
    // of the area text.
    EXPECT_EQ(stock->frame().x(), area->frame().right() + 10);
    // The time label is built from runs, and each run's map carries its text. The five runs are
    // the lead-in, the relative day, the date in parentheses, the closing words and the carrier.
    QStringList texts;
    for (const QVariant &run : time->textParams())
        texts.append(run.toMap().value("text").toString());
    ASSERT_EQ(texts, (QStringList{"现在下单 预计 ", "明天", "(12月14日) ", "可送达 ", "朗阅快递"}));
    // Without a relative day, the date run, still the third run, is written without parentheses
    // and ends in two spaces instead of one.
    body.changeSendTime(QStringLiteral("北京 北京市"), QStringLiteral("有货"), QStringLiteral("12月20日"), QString(), QStringLiteral("朗阅快递"));
    EXPECT_EQ(time->textParams().at(2).toMap().value("text").toString(), QStringLiteral("12月20日  "));
    // Out of stock replaces every run with a single notice run.
    body.changeSendTime(QStringLiteral("上海"), QStringLiteral("无货"), QString(), QString(), QString());
    ASSERT_EQ(time->textParams().size(), 1);
    EXPECT_EQ(time->textParams().at(0).toMap().value("text").toString(), QStringLiteral("请先收藏此商品，到货后我们将会通知你"));
    // An empty area switches the area label to a two-line form, with a different prompt after the
    // newline.
    body.changeSendTime(QString(), QStringLiteral("有货"), QString(), QString(), QString());
    EXPECT_EQ(area->text(), QStringLiteral("配送至:\n请选择配送地区"));
}

TEST_F(ProductBuyingTest, AlsoBoughtStripHeights)
{
    // Each row gives the number of also-bought products, the expected height of the strip's
    // section, the picture tiles drawn and whether the more tile shows. Three products give a
    // 397-high section and six give 537. A seventh product adds the more tile instead of a seventh
    // picture and raises the section to 597.
    const struct {
        int count;
        double section;
        int tiles;
        bool more;
    } cases[] = {{3, 397, 3, false}, {6, 537, 6, false}, {7, 597, 6, true}};
    for (const auto &c : cases) {
        QString products;
        // Builds the product list as JSON with a comma before each entry after the first and ids
        // counting up from 1001, so three products give ids 1001 to 1003.
        for (int i = 0; i < c.count; ++i)
            products += QStringLiteral("%1{\"product_id\":\"%2\",\"name\":\"商品%2\",\"price\":\"9.90\",\"image_url\":\"\"}")
                            .arg(i ? "," : "")
                            .arg(1001 + i);
        const PXJson info = productAnswer(QStringLiteral(R"({"product_info_new":{"is_support_mobile_buying":1},"also_buys":{"products":[%1]}})")
                                              .arg(products)
                                              .toUtf8()
                                              .constData());
        BodyDelegate d;
        // Built on the stack with the same frame laidOutBody uses; the strip is found right after
        // layout with no scroll, unlike in the full sample of the next test.
        GeneralProductView body(QRectF(60, 0, 588, 748));
        body.setDelegate(&d);
        body.setInfoDic(info);
        body.layoutElements();
        auto *strip = dynamic_cast<UIScrollView *>(body.contentView()->viewWithTag(GeneralProductView::TagAlsoBuysStrip));
        ASSERT_TRUE(strip);
        // The strip's superview is its section, so this checks the section's height.
        EXPECT_EQ(strip->superview()->frame().height(), c.section) << c.count;
        EXPECT_EQ(pxui::findAll<PXURLImageView>(strip).size(), c.tiles);
        EXPECT_EQ(pxui::findByText(strip, QStringLiteral("更多相关推荐")) != nullptr, c.more);
        // The content width stays 550 for three, six or seven products.
        EXPECT_EQ(strip->contentSize().width(), 550);
    }
}

// Below the visible part of a full page the buy-one-get-all and also-bought strips are made
// only when the shopper scrolls them into view; the sections and the page's height
// are there from the start.
TEST_F(ProductBuyingTest, StripsComeWhenScrolledIntoView)
{
    // Each row names a strip built on demand and its masks, the height by which its section is
    // found, the strip's y inside the section, and the pictures it holds. The gift strip sits in a
    // 150-high section at 55 with two pictures. The also-bought strip sits in a 597-high section
    // at 57 with six.
    const struct {
        int stripTag;
        int leftMaskTag;
        int rightMaskTag;
        double sectionHeight;
        double stripY;
        int pictures;
    } cases[] = {
        {GeneralProductView::TagGiftStrip, GeneralProductView::TagGiftStripLeftMask, GeneralProductView::TagGiftStripRightMask, 150, 55, 2},
        {GeneralProductView::TagAlsoBuysStrip, GeneralProductView::TagAlsoBuysLeftMask, GeneralProductView::TagAlsoBuysRightMask, 597, 57, 6},
    };
    for (const auto &c : cases) {
        BodyDelegate d;
        const auto made = laidOutBody(productSample(QStringLiteral("2003")), d);
        GeneralProductView &body = *made;
        UIScrollView *content = body.contentView();
        UIView *section = nullptr;
        // The section is picked by height among the body's sections; if several share a height,
        // the last one wins.
        for (const auto &s : body.viewsArray())
            if (s->frame().height() == c.sectionHeight)
                section = s;
        ASSERT_TRUE(section);
        // The strip's top in content coordinates is the section's y plus the strip's offset inside
        // it.
        const double stripTop = section->frame().y() + c.stripY;
        EXPECT_GT(stripTop, content->bounds().height()) << "below the first view of the page";
        EXPECT_FALSE(content->viewWithTag(c.stripTag)) << c.stripTag;
        EXPECT_FALSE(content->viewWithTag(c.leftMaskTag)) << c.stripTag;
        if (c.stripTag == GeneralProductView::TagAlsoBuysStrip) {
            // The content height already ends at the also-bought section's bottom although the
            // strip is not built, so the page's full height is known from the start.
            EXPECT_EQ(content->contentSize().height(), section->frame().bottom());
            EXPECT_FALSE(body.alsoBuyStripBuilt());
        } else {
            EXPECT_FALSE(body.giftStripBuilt());
        }

        // Still below: a scroll that leaves it a point short leaves it unmade; its top coming
        // into view makes it.
        content->setContentOffset(QPointF(0, stripTop - content->bounds().height() - 1));
        // At this offset the bottom of the visible area is stripTop - 1, one point short of the
        // strip, so no strip exists yet.
        EXPECT_FALSE(content->viewWithTag(c.stripTag)) << c.stripTag;
        // Now the bottom of the visible area equals the strip's top exactly, which is enough to
        // build it.
        content->setContentOffset(QPointF(0, stripTop - content->bounds().height()));
        auto *strip = dynamic_cast<UIScrollView *>(content->viewWithTag(c.stripTag));
        ASSERT_TRUE(strip) << c.stripTag;
        // Built inside its section, at the y the table gives.
        EXPECT_EQ(strip->superview(), section);
        EXPECT_EQ(strip->frame().y(), c.stripY);
        EXPECT_EQ(pxui::findAll<PXURLImageView>(strip).size(), c.pictures);
        EXPECT_TRUE(c.stripTag == GeneralProductView::TagAlsoBuysStrip ? body.alsoBuyStripBuilt() : body.giftStripBuilt());
        // Under its edge masks, made with it at its edges and level with it, and made once.
        UIView *left = section->viewWithTag(c.leftMaskTag);
        UIView *right = section->viewWithTag(c.rightMaskTag);
        ASSERT_TRUE(left && right);
        // The masks sit 10 points in from the section's sides and share the strip's y.
        EXPECT_EQ(left->frame().x(), 10);
        EXPECT_EQ(right->frame().right(), section->frame().width() - 10);
        EXPECT_EQ(left->frame().y(), c.stripY);
        EXPECT_EQ(right->frame().y(), c.stripY);
        // In subview order the strip comes before both masks, so the masks are drawn over it.
        const QList<UIView *> order = section->subviews();
        EXPECT_LT(order.indexOf(strip), order.indexOf(left));
        EXPECT_LT(order.indexOf(strip), order.indexOf(right));
        // Scrolling on to the bottom must not build the strip again: the section still holds one
        // scroll view.
        content->setContentOffset(QPointF(0, content->contentSize().height() - content->bounds().height()));
        EXPECT_EQ(pxui::findAll<UIScrollView>(section).size(), 1);
    }
    // The also-bought strip keeps its "more" tile.
    BodyDelegate d;
    // A fresh body scrolled straight to the bottom builds the also-bought strip in one step, with
    // its more tile.
    const auto made = laidOutBody(productSample(QStringLiteral("2003")), d);
    made->contentView()->setContentOffset(QPointF(0, made->contentView()->contentSize().height() - made->contentView()->bounds().height()));
    EXPECT_TRUE(pxui::findByText(made->contentView()->viewWithTag(GeneralProductView::TagAlsoBuysStrip), QStringLiteral("更多相关推荐")));
}

TEST_F(ProductBuyingTest, ShopRankScores)
{
    // One view is reused for every case; each load replaces the shown score.
    ShopRankView view(QRectF(0, 0, 70, 50));
    const struct {
        const char *score;
        const char *shown;
    } cases[] = {{"4.86", "4.9"}, {"5", "5.0"}, {"", "0.0"}};
    // Scores show one decimal: 4.86 rounds to 4.9, 5 becomes 5.0, and an empty score reads 0.0.
    for (const auto &c : cases) {
        view.loadDataWithScore(QString::fromLatin1(c.score), QStringLiteral("描述相符"), UIImage());
        EXPECT_EQ(view.lblRank()->text(), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(view.lblDesc()->text(), QStringLiteral("描述相符"));
    // The description label spans the full 70-point width at y 20.
    EXPECT_EQ(view.lblDesc()->frame(), QRectF(0, 20, 70, 20));
}

// ---- variants ----

TEST_F(ProductBuyingTest, VariantMatching)
{
    // Sample 2014 is a grid of colours by sizes. A pair absent from its product list, a colour it
    // lacks, or a pair with one half missing all give a result that is not an object.
    const PXJson grid = productSample(QStringLiteral("2014"));
    const struct {
        const char *color;
        const char *size;
        const char *item;
    } cases[] = {
        {"白色", "S", "201411"}, {"黑色", "XL", "201424"}, {"红色", "S", ""}, {"红色", "M", "201452"},
        {"卡其", "S", ""},       {"白色", "", ""},         {"", "S", ""},
    };
    for (const auto &c : cases) {
        const PXJson v = ColorSizeCtrlor::matchingVariant(grid, QString::fromUtf8(c.color), QString::fromUtf8(c.size));
        // isObject guards the lookup, so a miss is compared as an empty id.
        EXPECT_EQ(v.isObject() ? v["itemid"].toString() : QString(), QString::fromLatin1(c.item)) << c.color << c.size;
    }
    // A variant without a size matches on its colour alone.
    const PXJson oneAttr = productAnswer(R"({"product_attr":{"product":[{"color":"红","size":"","itemid":"9","salePrice":"1"}]}})");
    EXPECT_EQ(ColorSizeCtrlor::matchingVariant(oneAttr, QStringLiteral("红"), QString())["itemid"].toString(), "9");
    // Prices: the named key first, then promo, sale, original.
    EXPECT_EQ(ColorSizeCtrlor::variantPrice(productAnswer(R"({"show_price_name":"vip","vip":"8","salePrice":"9"})")), "8");
    // An empty promoPrice is skipped, and the sale price 9 wins over the original 10. In the line
    // above, show_price_name names the vip key, whose 8 wins over the sale price 9.
    EXPECT_EQ(ColorSizeCtrlor::variantPrice(productAnswer(R"({"promoPrice":"","salePrice":"9","OriginalPrice":"10"})")), "9");
    // In buy mode, confirmTitleFor gives the confirm title with the quantity, capped to 9999+ from
    // 10000; with no mode, it gives the add-to-cart title.
    EXPECT_EQ(ColorSizeCtrlor::confirmTitleFor(QStringLiteral("buy"), QStringLiteral("10000")), QStringLiteral("确定 (9999+)"));
    EXPECT_EQ(ColorSizeCtrlor::confirmTitleFor(QString(), QStringLiteral("2")), QStringLiteral("加入购物车 (2)"));
}

TEST_F(ProductBuyingTest, ValueButtonsSelectAndNarrowByRow)
{
    // Each button is tied to the notification name of its row. The colours listen on kAttr1Notify
    // and the size on kAttr2Notify, while deaf listens on a name that no post below uses.
    CSButton white(QString::fromLatin1(CSButton::kAttr1Notify));
    white.setTitle(QStringLiteral("白色"));
    CSButton red(QString::fromLatin1(CSButton::kAttr1Notify));
    red.setTitle(QStringLiteral("红色"));
    CSButton small(QString::fromLatin1(CSButton::kAttr2Notify));
    small.setTitle(QStringLiteral("S"));
    CSButton deaf(QStringLiteral("(null)"));
    deaf.setTitle(QStringLiteral("白色"));
    NSNotificationCenter *center = NSNotificationCenter::defaultCenter();
    const QString attr1 = QString::fromLatin1(CSButton::kAttr1Notify);
    // Posting a value on the colour row selects only the colour button with that title. The size
    // button stays unselected, and so does deaf, though it bears the same colour title.
    center->postNotificationName(attr1, nullptr, {{QString::fromLatin1(NSNotification::kValueObjectKey), QStringLiteral("白色")}});
    EXPECT_TRUE(white.selectState());
    EXPECT_FALSE(red.selectState());
    EXPECT_FALSE(small.selectState());
    EXPECT_FALSE(deaf.selectState());
    // An empty list changes nothing; a list enables only its values.
    center->postNotificationName(attr1, nullptr, {{QString::fromLatin1(CSButton::kAttrArrayKey), QVariantList()}});
    EXPECT_TRUE(red.isEnabled());
    // A list holding only white disables red on the same row, while the buttons listening on other
    // names keep their state.
    center->postNotificationName(attr1, nullptr, {{QString::fromLatin1(CSButton::kAttrArrayKey), QVariantList{QStringLiteral("白色")}}});
    EXPECT_TRUE(white.isEnabled());
    EXPECT_FALSE(red.isEnabled());
    EXPECT_TRUE(small.isEnabled());
    EXPECT_TRUE(deaf.isEnabled());
    // A disabled value button is painted grey, 217 in each channel.
    EXPECT_EQ(red.backgroundColor(), QColor(217, 217, 217));
}

TEST_F(ProductBuyingTest, ChooserNarrowsAndForgetsAPairWithoutVariant)
{
    ProductViewCtrlor owner;
    // The chooser needs a window and a navigation stack; its view is loaded and laid out once it
    // is pushed and settle has run.
    auto window = pxui::makeWindow();
    auto *nav = new UINavigationController(new UIViewController());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // Configured before the push: the answer, the owner whose stored choice it reads and writes,
    // and buy mode.
    auto *chooser = new ColorSizeCtrlor();
    chooser->setInfoDic(productSample(QStringLiteral("2014")));
    chooser->setProductCtr(&owner);
    chooser->setFrom(QStringLiteral("buy"));
    nav->pushViewController(chooser, false);
    pxui::settle();
    // Finds a value button by its title among all CSButtons in the chooser's view and returns null
    // when none matches.
    const auto button = [&](const QString &title) {
        for (CSButton *b : pxui::findAll<CSButton>(chooser->view()))
            if (b->titleForState(UIControlStateNormal) == title)
                return b;
        return static_cast<CSButton *>(nullptr);
    };
    ASSERT_TRUE(button(QStringLiteral("红色")) && button(QStringLiteral("S")) && button(QStringLiteral("M")));
    // Sample 2014 gets ten value buttons, colours and sizes together.
    EXPECT_EQ(pxui::findAll<CSButton>(chooser->view()).size(), 10);
    // attrAction is called directly, as a tap would do it; white then M matches item 201412 and
    // its price of 89.00.
    chooser->attrAction(button(QStringLiteral("白色")));
    chooser->attrAction(button(QStringLiteral("M")));
    EXPECT_EQ(chooser->itemID(), "201412");
    EXPECT_EQ(chooser->productPrice(), "89.00");
    // Red narrows the sizes to M and L; the chosen M stays, S turns grey.
    chooser->attrAction(button(QStringLiteral("红色")));
    EXPECT_EQ(chooser->itemID(), "201452");
    EXPECT_FALSE(button(QStringLiteral("S"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("M"))->isEnabled());
    // Red in L exists; red in S does not: then no item is chosen and no price shown for it.
    chooser->attrAction(button(QStringLiteral("L")));
    // S is passed to attrAction although its button is disabled, so the path for a pair without a
    // variant runs. Red with S matches nothing, and both the item id and the price are cleared
    // rather than kept from red with L.
    chooser->attrAction(button(QStringLiteral("S")));
    EXPECT_TRUE(chooser->itemID().isEmpty());
    EXPECT_TRUE(chooser->productPrice().isEmpty());
    // Confirm asks again and sends nothing.
    chooser->addCartAction();
    EXPECT_FALSE(chooser->buyService());
    // The choice is restored on the next opening.
    chooser->attrAction(button(QStringLiteral("白色")));
    // Switching the mode to selectcolorsize makes confirm store the choice in the owner instead of
    // buying.
    chooser->setFrom(QStringLiteral("selectcolorsize"));
    chooser->addCartAction();
    pxui::settle();
    // The owner's map keeps the item id and both values under itemid, colorvalue and sizevalue.
    EXPECT_EQ(owner.colorAndSizeDict().value("itemid").toString(), "201411");
    EXPECT_EQ(owner.colorAndSizeDict().value("colorvalue").toString(), QStringLiteral("白色"));
    EXPECT_EQ(owner.colorAndSizeDict().value("sizevalue").toString(), QStringLiteral("S"));
    // Opened again, the choice still shows once the rows are drawn: both values chosen and the
    // colours narrowed to those that come in S.
    auto *again = new ColorSizeCtrlor();
    again->setInfoDic(productSample(QStringLiteral("2014")));
    again->setProductCtr(&owner);
    nav->pushViewController(again, false);
    pxui::settle();
    // Collects the titles of chosen and greyed buttons in view order. White and S must be chosen,
    // and red and the other colour not sold in S must be disabled.
    QStringList selected, disabled;
    for (CSButton *b : pxui::findAll<CSButton>(again->view())) {
        if (b->selectState())
            selected.append(b->titleForState(UIControlStateNormal));
        if (!b->isEnabled())
            disabled.append(b->titleForState(UIControlStateNormal));
    }
    EXPECT_EQ(selected, (QStringList{QStringLiteral("白色"), QStringLiteral("S")}));
    EXPECT_EQ(disabled, (QStringList{QStringLiteral("红色"), QStringLiteral("卡其")}));
}

// Every shape of variants against the chooser's confirm in add-to-cart mode: which rows show,
// what a confirm asks for while a value is missing, and which item reaches the cart.
TEST_F(ProductBuyingTest, ChooserConfirmForEveryVariantShape)
{
    // Records each add as the item id, an x and the quantity, so item 2013 added with quantity 2
    // reads 2013x2.
    struct CartRecorder : public QObject, public ColorSizeCtrlorDelegate {
        void colorSizeDidAddToCart(const QString &itemId, const QString &num) override { added.append(itemId + QLatin1Char('x') + num); }
        QStringList added;
    };
    // A colour row of two with a listed variant for each; the second variant has no size key.
    const PXJson colourListed = productAnswer(R"({"product_info_new": {"product_id": "31"}, "product_attr": {"attr1": ["红", "蓝"],
        "attr2": [], "attr1_name": "颜色", "product": [{"color": "红", "size": "", "itemid": "3101"}, {"color": "蓝", "itemid": "3102"}]}})");
    // Only the size row has values; the colour row and the variant list are both empty.
    const PXJson sizeOnly = productAnswer(R"({"product_info_new": {"product_id": "32"}, "product_attr": {"attr1": [], "attr2": ["S", "M"],
        "attr1_name": "", "attr2_name": "尺码", "product": []}})");
    // Each case gives a shape, its answer, the number of value buttons drawn, the values tapped in
    // order, the alert a confirm shows, and the item that reaches the cart. A colour-only sample
    // without a variant list sends the product's own id, 2013. The size-only answer draws no
    // buttons and shows the bare prompt, and the other answers ask for whichever value is still
    // missing.
    const struct {
        const char *name;
        PXJson answer;
        int buttons;
        QStringList taps;   // values tapped, in order
        const char *alert;  // the message a confirm shows; "" when it goes on
        const char *item;   // the item that reaches the cart
    } cases[] = {
        {"colour only, no variant list: nothing chosen", productSample(QStringLiteral("2013")), 2, {}, "请选择颜色", ""},
        {"colour only, no variant list: a colour", productSample(QStringLiteral("2013")), 2, {QStringLiteral("黑色")}, "", "2013"},
        {"colour only, listed variants", colourListed, 2, {QStringLiteral("蓝")}, "", "3102"},
        {"size only: no row, nothing to choose", sizeOnly, 0, {}, "请选择", ""},
        {"colour and size: colour alone", productSample(QStringLiteral("2014")), 10, {QStringLiteral("白色")}, "请选择尺码", ""},
        {"colour and size: both", productSample(QStringLiteral("2014")), 10, {QStringLiteral("白色"), QStringLiteral("S")}, "", "201411"},
        {"other names: first alone", productSample(QStringLiteral("2003")), 4, {QStringLiteral("青花")}, "请选择规格", ""},
        {"other names: nothing chosen", productSample(QStringLiteral("2003")), 4, {}, "请选择花色", ""},
        {"other names: both", productSample(QStringLiteral("2003")), 4, {QStringLiteral("青花"), QStringLiteral("六件套")}, "", "200302"},
    };
    auto window = pxui::makeWindow();
    auto *nav = new UINavigationController(new UIViewController());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // Each case gets its own owner, recorder and chooser, all pushed onto the one navigation stack
    // and popped at the end of the case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProductViewCtrlor owner;
        CartRecorder cart;
        auto *chooser = new ColorSizeCtrlor();
        chooser->setInfoDic(c.answer);
        chooser->setProductCtr(&owner);
        chooser->setDelegate(&cart);
        // A quantity of 2 makes every recorded add end in x2.
        chooser->setSelectedNum(QStringLiteral("2"));
        nav->pushViewController(chooser, false);
        pxui::settle();
        const QList<CSButton *> buttons = pxui::findAll<CSButton>(chooser->view());
        EXPECT_EQ(buttons.size(), c.buttons);
        // Taps are applied by title, in the listed order, through attrAction.
        for (const QString &value : c.taps)
            for (CSButton *b : buttons)
                if (b->titleForState(UIControlStateNormal) == value)
                    chooser->attrAction(b);
        chooser->addCartAction();
        pxui::settle();
        // currentAlert returns the alert the confirm left open, or null when none is shown.
        PXAlertView *alert = PXAlertView::currentAlert();
        if (*c.alert) {
            ASSERT_TRUE(alert);
            auto *message = dynamic_cast<UILabel *>(alert->viewWithTag(PXAlertView::kMessageTag));
            ASSERT_TRUE(message);
            EXPECT_EQ(message->text(), QString::fromUtf8(c.alert));
            EXPECT_TRUE(cart.added.isEmpty());
            // Closing the alert leaves the chooser on top: a refused confirm does not pop it.
            alert->closeAlert();
            EXPECT_EQ(nav->topViewController(), chooser);
        } else {
            EXPECT_FALSE(alert);
            EXPECT_EQ(cart.added, QStringList{QString::fromLatin1(c.item) + QStringLiteral("x2")});
            EXPECT_EQ(owner.colorAndSizeDict().value(QStringLiteral("itemid")).toString(), QString::fromLatin1(c.item));
            // A successful confirm records the item in the owner, tells the delegate once and pops
            // back to the root; runUntil polls until the root controller is on top.
            EXPECT_TRUE(pxui::runUntil([&] { return nav->topViewController() == nav->viewControllers().first(); }));
        }
        // Popped and settled before the next case, so each case starts from the root.
        nav->popToRootViewController(false);
        pxui::settle();
    }
}

// The cart's colour and size screen opened by a product page: its content button follows the
// mode, asks for a missing value, buys now (through the gift chooser when the product has a gift
// promotion) or records the item, tells the delegate and pops.
TEST_F(ProductBuyingTest, ChangeScreenContentButtonForEachMode)
{
    // Same recording form as in the test above: item id, x, quantity.
    struct CartRecorder : public QObject, public ColorSizeCtrlorDelegate {
        void colorSizeDidAddToCart(const QString &itemId, const QString &num) override { added.append(itemId + QLatin1Char('x') + num); }
        QStringList added;
    };
    // The variant part of an answer without its braces, so it can be spliced into two answers. Red
    // comes only in M and grey only in L, each with its own item id and sale price.
    const QByteArray variants = R"("attr1_name":"颜色","attr2_name":"尺码","attr1":["红色","灰色"],"attr2":["M","L"],
      "attr1_array":{"红色":["M","L"],"灰色":["L"]},"attr2_array":{"M":["红色"],"L":["红色","灰色"]},
      "product":[{"itemid":"100711","color":"红色","size":"M","salePrice":"129.00"},
                 {"itemid":"100722","color":"灰色","size":"L","salePrice":"109.00"}])";
    // No promotions, and a shop id of 0.
    const PXJson plain = PXJson::parse("{\"errorCode\":0," + variants + ",\"product_info_new\":{\"shop_id\":\"0\"}}");
    // The same variants with a shop id of 5 and two promotions, type 28 then type 3, each with a
    // gift id.
    const PXJson withGift = PXJson::parse("{\"errorCode\":0," + variants
                                          + R"(,"product_info_new":{"shop_id":"5","promo_model":[{"promotion_type":"28","gift_id":"8"},
                                               {"promotion_type":"3","promotion_id":"61","gift_id":"9"}]}})");
    // Each mode gives whether the content button shows and its title. The cart's own screen hides
    // the button but keeps the add title with the quantity, and choosing for the page shows the
    // confirm title with the quantity. Both buy cases show the plain confirm title.
    const struct {
        const char *name;
        const char *from;
        PXJson answer;
        bool shown;
        const char *title;
    } cases[] = {
        {"the cart's own", "", plain, false, "加入购物车 (1)"},
        {"choose for the page", "selectcolorsize", plain, true, "确定 (1)"},
        {"buy now", "buy", plain, true, "确定"},
        {"buy now with a gift", "buy", withGift, true, "确定"},
    };
    auto window = pxui::makeWindow();
    auto *nav = new UINavigationController(new UIViewController());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProductViewCtrlor owner;
        CartRecorder cart;
        // The selected number, answer, delegate, owner and mode are all set before the push builds
        // the view.
        auto *screen = new PXCartChangeColorSizeVC();
        screen->setSelectedNum(QStringLiteral("1"));
        screen->setInfoDic(c.answer);
        screen->setDelegate(&cart);
        screen->setProductCtr(&owner);
        screen->setFrom(QString::fromLatin1(c.from));
        nav->pushViewController(screen, false);
        pxui::settle();
        // The content button is looked up by its tag, not by its title, so it is found even when
        // hidden.
        auto *button = dynamic_cast<UIButton *>(screen->contentView()->viewWithTag(PXCartChangeColorSizeVC::kContentCartButtonTag));
        ASSERT_TRUE(button);
        EXPECT_EQ(!button->isHidden(), c.shown);
        EXPECT_EQ(button->titleForState(UIControlStateNormal), QString::fromUtf8(c.title));

        // Nothing chosen: the colour is asked for, nothing is sent.
        screen->addCartAction();
        pxui::settle();
        PXAlertView *alert = PXAlertView::currentAlert();
        ASSERT_TRUE(alert);
        auto *message = dynamic_cast<UILabel *>(alert->viewWithTag(PXAlertView::kMessageTag));
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text(), QStringLiteral("请选择颜色"));
        alert->closeAlert();
        // The refused confirm starts no buy and tells no delegate.
        EXPECT_FALSE(screen->buyService());
        EXPECT_TRUE(cart.added.isEmpty());

        // The page's stored choice starts selected and completes the choice.
        nav->popToRootViewController(false);
        // Grey and L are stored in the owner's map before a new screen is built, so it opens with
        // them chosen; grey in L is item 100722.
        owner.colorAndSizeDict().insert(QStringLiteral("colorvalue"), QStringLiteral("灰色"));
        owner.colorAndSizeDict().insert(QStringLiteral("sizevalue"), QStringLiteral("L"));
        screen = new PXCartChangeColorSizeVC();
        screen->setSelectedNum(QStringLiteral("1"));
        screen->setInfoDic(c.answer);
        screen->setDelegate(&cart);
        screen->setProductCtr(&owner);
        screen->setFrom(QString::fromLatin1(c.from));
        nav->pushViewController(screen, false);
        pxui::settle();
        // Counts the chosen chips: one per row, two in all.
        int selected = 0;
        for (CSButton *chip : pxui::findAll<CSButton>(screen->view()))
            selected += chip->selectState() ? 1 : 0;
        EXPECT_EQ(selected, 2);
        // Held as a QPointer, which becomes null if the screen is deleted, so the later check
        // never touches a freed object.
        QPointer<PXCartChangeColorSizeVC> alive = screen;
        screen->addCartAction();
        // With both values chosen, no alert appears.
        EXPECT_FALSE(PXAlertView::currentAlert());
        pxui::settle();
        if (QByteArray(c.from) == "buy") {
            // In buy mode, the gift answer pushes the gift chooser on top; with the plain answer
            // no chooser appears and the buy service starts instead.
            auto *gifts = qobject_cast<GiftViewController *>(nav->topViewController());
            EXPECT_EQ(gifts != nullptr, c.answer == withGift);
            if (gifts) {
                // The gift chooser gets the chosen variant 100722 as its main product, and the
                // owner already holds that item.
                EXPECT_EQ(gifts->mainProductID(), QStringLiteral("100722"));
                EXPECT_EQ(owner.colorAndSizeDict().value(QStringLiteral("itemid")).toString(), QStringLiteral("100722"));
                // Calling the screen's delegate method with gift 9 stores it as the owner's
                // selected gift; type 0 is passed.
                screen->GiftViewControllerDidSelect(gifts, productAnswer(R"({"gift_id": "9"})"), 0);
                EXPECT_EQ(owner.selectedGift()["gift_id"].toString(), QStringLiteral("9"));
            } else {
                EXPECT_TRUE(screen->buyService());
            }
            // Buying never reports an add to the delegate.
            EXPECT_TRUE(cart.added.isEmpty());
        } else if (QByteArray(c.from).isEmpty()) {
            // The cart's own mode reports 100722x1 to the delegate, stores the item in the owner
            // and pops back to the root.
            EXPECT_EQ(cart.added, QStringList{QStringLiteral("100722x1")});
            EXPECT_EQ(owner.colorAndSizeDict().value(QStringLiteral("itemid")).toString(), QStringLiteral("100722"));
            EXPECT_TRUE(pxui::runUntil([&] { return nav->topViewController() == nav->viewControllers().first(); }));
        } else {
            // Confirmed like the tools bar: the variant goes to the cart service, not the delegate.
            EXPECT_TRUE(alive && alive->isAppending());
            EXPECT_TRUE(cart.added.isEmpty());
        }
        nav->popToRootViewController(false);
        pxui::settle();
        // An answer that still came in (no mall runs here) leaves no alert for the next case.
        if (PXAlertView *left = PXAlertView::currentAlert())
            left->closeAlert();
        pxui::settle();
    }
}

// The change screen opened by a product page hands every quantity to the page as the number it
// is; only the titles shorten it to 9999+.
TEST_F(ProductBuyingTest, ChangeScreenGivesThePageTheQuantityItself)
{
    // A single colour with one variant, so the screen needs no second row.
    const PXJson answer = PXJson::parse(R"({"errorCode":0,"attr1_name":"颜色","attr1":["红色"],
      "product":[{"itemid":"100711","color":"红色","salePrice":"129.00"}]})");
    // Each typed quantity must reach the owner exactly as typed, while the button title caps
    // anything from 10000 up at 9999+.
    const struct {
        const char *typed, *kept, *title;
    } cases[] = {{"9999", "9999", "确定 (9999)"}, {"10000", "10000", "确定 (9999+)"}, {"12345", "12345", "确定 (9999+)"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        ProductViewCtrlor owner;
        PXCartChangeColorSizeVC screen;
        screen.setSelectedNum(QStringLiteral("1"));
        screen.setInfoDic(answer);
        screen.setProductCtr(&owner);
        screen.setFrom(QStringLiteral("selectcolorsize"));
        // The screen is built on the stack and never pushed; view() loads its view, which builds
        // the stepper that nsv() returns.
        screen.view();
        ASSERT_TRUE(screen.nsv());
        screen.nsv()->tfNum()->setText(QString::fromLatin1(c.typed));
        // Ending the edit is what hands the count to the owner and retitles the button.
        screen.nsv()->textFieldDidEndEditing(screen.nsv()->tfNum());
        EXPECT_EQ(owner.selectedNum(), QString::fromLatin1(c.kept));
        auto *button = dynamic_cast<UIButton *>(screen.contentView()->viewWithTag(PXCartChangeColorSizeVC::kContentCartButtonTag));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->titleForState(UIControlStateNormal), QString::fromUtf8(c.title));
    }
}

// The change screen opened by a product page brings back the page's stored choice as if tapped
// again: the variant's photo, price and total, and the other row narrowed to what goes with it
// (through the stored list path when this answer has it, else its own list for the value).
TEST_F(ProductBuyingTest, ChangeScreenReplaysThePagesStoredChoice)
{
    // Red comes only in M and grey only in L, and the top-level lists say which values of the
    // other row go with each value. The product's own sale price of 99.00 is what shows before any
    // variant is matched.
    const PXJson answer = PXJson::parse(R"({"errorCode":0,"attr1_name":"颜色","attr2_name":"尺码",
      "attr1":["红色","灰色"],"attr2":["M","L"],
      "attr1_array":{"红色":["M","L"],"灰色":["L"]},"attr2_array":{"M":["红色"],"L":["红色","灰色"]},
      "product":[{"itemid":"100711","color":"红色","size":"M","salePrice":"129.00","image":"http://127.0.0.1:1/red-m.jpg"},
                 {"itemid":"100722","color":"灰色","size":"L","salePrice":"109.00","image":"http://127.0.0.1:1/grey-l.jpg"}],
      "product_info_new":{"sale_price":"99.00"}})");
    // The notification names of the two rows, used for the stored noti and notify entries of the
    // second case.
    const QString colours = QString::fromLatin1(CSButton::kAttr1Notify);
    const QString sizes = QString::fromLatin1(CSButton::kAttr2Notify);
    // Each case gives the owner's stored map and what the screen must show for it: the matched
    // item, the price label, the photo, and the chips chosen and greyed.
    const struct {
        const char *name;
        QVariantMap stored;
        const char *item;      // the variant matched, "" for none
        const char *price;     // the price label
        const char *photo;     // the photo's address, "" for the opening one
        QStringList selected;  // chips shown chosen
        QStringList disabled;  // chips greyed out
    } cases[] = {
        {"nothing stored", {}, "", "¥ 99.00", "", {}, {}},
        {"a colour and a size, the page's list path",
         {{"colorvalue", QStringLiteral("灰色")}, {"colorpath", QStringLiteral("product_attr.attr1_array.灰色")},
          {"colornoti", sizes}, {"colornotify", colours}, {"sizevalue", QStringLiteral("L")},
          {"sizepath", QStringLiteral("product_attr.attr2_array.L")}, {"sizenoti", colours}, {"sizenotify", sizes}},
         "100722", "¥109.00", "http://127.0.0.1:1/grey-l.jpg", {QStringLiteral("灰色"), QStringLiteral("L")}, {QStringLiteral("M")}},
        {"a colour alone narrows the sizes and matches no variant yet",
         {{"colorvalue", QStringLiteral("灰色")}, {"colorpath", QStringLiteral("attr1_array.灰色")}}, "", "¥ 99.00", "",
         {QStringLiteral("灰色")}, {QStringLiteral("M")}},
        {"a size alone narrows the colours", {{"sizevalue", QStringLiteral("M")}}, "", "¥ 99.00", "", {QStringLiteral("M")},
         {QStringLiteral("灰色")}},
    };
    auto window = pxui::makeWindow();
    auto *nav = new UINavigationController(new UIViewController());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProductViewCtrlor owner;
        // The whole stored map is replaced for each case, so the case with nothing stored starts
        // from an empty map.
        owner.colorAndSizeDict() = c.stored;
        auto *screen = new PXCartChangeColorSizeVC();
        screen->setSelectedNum(QStringLiteral("2"));
        screen->setInfoDic(answer);
        screen->setProductCtr(&owner);
        screen->setFrom(QStringLiteral("selectcolorsize"));
        nav->pushViewController(screen, false);
        pxui::settle();
        // Grey with L matches 100722 and shows its own price of 109.00. A single value matches
        // nothing, and the price stays the product's 99.00, written with a space after the sign.
        EXPECT_EQ(screen->itemID(), QString::fromLatin1(c.item));
        auto *price = dynamic_cast<UILabel *>(screen->contentView()->viewWithTag(PXCartChangeColorSizeVC::kPriceLabelTag));
        ASSERT_TRUE(price);
        EXPECT_EQ(price->text(), QString::fromUtf8(c.price));
        // With no match, the photo stays on the first variant's image.
        EXPECT_EQ(screen->photoView()->url(), *c.photo ? QString::fromLatin1(c.photo) : QStringLiteral("http://127.0.0.1:1/red-m.jpg"));
        if (*c.item) {
            // The total is the matched price times the quantity set above: 109.00 x 2 = 218.00.
            EXPECT_EQ(screen->totalPriceLbl()->text(), QStringLiteral("￥218.00"));
        }
        // Gathers the titles of chosen chips or of disabled chips, depending on the flag, in view
        // order.
        const auto chips = [&](bool wantSelected) {
            QStringList titles;
            for (CSButton *chip : pxui::findAll<CSButton>(screen->view()))
                if (wantSelected ? chip->selectState() : !chip->isEnabled())
                    titles.append(chip->titleForState(UIControlStateNormal));
            return titles;
        };
        EXPECT_EQ(chips(true), c.selected);
        EXPECT_EQ(chips(false), c.disabled);
        // A grid draws its chips anew (as after a resize): they still show the choice.
        screen->colorsView()->setNeedsDisplay();
        screen->sizesView()->setNeedsDisplay();
        pxui::settle();
        EXPECT_EQ(chips(false), c.disabled);
        EXPECT_EQ(chips(true), c.selected);
        // Clearing forgets the page's choice too.
        screen->clearChoiceAction();
        EXPECT_TRUE(owner.colorAndSizeDict().isEmpty());
        nav->popToRootViewController(false);
        pxui::settle();
    }
}

// ---- gifts ----

TEST_F(ProductBuyingTest, GiftChooserModes)
{
    // Records the id of each selected gift and the type passed with it.
    struct Recorder : public QObject, public GiftViewControllerDelegate {
        void GiftViewControllerDidSelect(GiftViewController *, const PXJson &gift, int type) override
        {
            chosen.append(gift["gift_id"].toString());
            types.append(type);
        }
        QStringList chosen;
        QList<int> types;
    } recorder;
    auto window = pxui::makeWindow();
    auto *nav = new UINavigationController(new UIViewController());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // The promotions of sample 2003: the first entry's gift list is used for types 0 and 2, and
    // the second entry's for type 1.
    const PXJson promos = productSample(QStringLiteral("2003"))["product_info_new"]["promo_model"];
    // Each case gives the promotion type, the mode, the title that must appear, the rows listed,
    // and whether a pick pops the chooser. Type 0 lists three gifts and pops only outside buy
    // mode. Type 1 lists one exchange offer, and type 2 lists none.
    const struct {
        int promoType;
        const char *from;
        const char *title;
        int rows;
        bool pops;
    } cases[] = {
        {0, "", "选择赠品", 3, true},
        {0, "buy", "选择赠品", 3, false},
        {1, "buy", "选择换购品", 1, false},
        {2, "buy", "", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.promoType);
        auto *chooser = new GiftViewController();
        chooser->setDelegate(&recorder);
        chooser->setData(c.promoType == 1 ? promos[1] : promos[0]);
        chooser->setPromoType(c.promoType);
        chooser->setMainProductID(QStringLiteral("2003"));
        chooser->setFrom(QString::fromLatin1(c.from));
        nav->pushViewController(chooser, false);
        pxui::settle();
        QPointer<GiftViewController> alive = chooser;
        // The row count comes from the chooser's own table view, section 0.
        EXPECT_EQ(chooser->listTable()->tableView()->numberOfRowsInSection(0), c.rows);
        if (*c.title) {
            EXPECT_TRUE(pxui::findByText(chooser->view(), QString::fromUtf8(c.title)));
        }
        // Type 2 has nothing to pick, so the case ends with the pop.
        if (c.rows == 0) {
            nav->popViewController(false);
            pxui::settle();
            continue;
        }
        // Before any pick, the confirm button, when there is one, is hidden.
        if (chooser->confirmBtn()) {
            EXPECT_TRUE(chooser->confirmBtn()->isHidden());
        }
        // The sold-out offer of the gift list cannot be picked.
        if (c.promoType == 0) {
            // The third entry of the gift list, index 2, is sold out; selecting it reports
            // nothing, so the recorder's count is unchanged.
            const int before = recorder.chosen.size();
            chooser->PXTableViewV2DidSelectIndexPath(NSIndexPath{0, 2}, QVariant::fromValue(promos[0]["gift_list"][2]),
                                                     chooser->listTable());
            EXPECT_EQ(recorder.chosen.size(), before);
        }
        const PXJson offer = (c.promoType == 1 ? promos[1] : promos[0])["gift_list"][0];
        // Selecting the first offer reports its gift id together with the chooser's promotion
        // type.
        chooser->PXTableViewV2DidSelectIndexPath(NSIndexPath{0, 0}, QVariant::fromValue(offer), chooser->listTable());
        EXPECT_EQ(recorder.chosen.last(), offer["gift_id"].toString());
        EXPECT_EQ(recorder.types.last(), c.promoType);
        pxui::settle();
        // Outside buy mode, the chooser leaves the top of the stack after a pick; alive guards the
        // comparison in case the chooser has already been deleted.
        if (c.pops) {
            EXPECT_FALSE(alive && nav->topViewController() == alive.data());
        } else {
            ASSERT_TRUE(alive);
            // In buy mode, the chooser stays and shows its confirm button, and it shows the
            // confirm-without-gift button only for type 1.
            EXPECT_FALSE(chooser->confirmBtn()->isHidden());
            EXPECT_EQ(chooser->confirmWithoutGiftBtn()->isHidden(), c.promoType != 1);
            nav->popViewController(false);
            pxui::settle();
        }
    }
}

} // namespace
