// Buying from the product page in the running shell against the local mall server: adding to
// the server cart moves the badge, buying at once opens the web checkout (signed in) or asks
// for a sign-in, refusals show, one buy at a time, the region picker and the delivery estimate,
// the freight screen, the shop box, and snapshots of each.

#include "Classes/Cart/PXWebCheckoutView.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/MyPelora/Address/PXAddressManager.h"
#include "support/PXRegionTable.h"
#include "Classes/ProductPage/Model/ProductSideModels.h"
#include "Classes/ProductPage/ColorSizeCtrlor.h"
#include "Classes/ProductPage/FareViewController.h"
#include "Classes/ProductPage/GiftViewController.h"
#include "Classes/ProductPage/ProductRegionPicker.h"
#include "Classes/ProductPage/ProductRowControl.h"
#include "Classes/ProductPage/ProductTitleButton.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Classes/Shopstore/ShopstoreViewController.h"
#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "MallServer.h"
#include "PXDevLib/PXFuncLib/PXFileManager/PXFileManager.h"
#include "PXEngine/Utilities/Utilities.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextView.h"
#include "ProductPageTestSupport.h"
#include "ProductShellTest.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/EngineTestSupport.h"

#include <QFileInfo>

namespace {

class ProductBuyingServerTest : public ProductShellTest
{
protected:
    void SetUp() override
    {
        // The base's set-up with the shell made last: it starts on the region table seeded here.
        MallEngineTest::SetUp();
        // The roads change the cart and read its count again: the signed addresses must move on.
        runClockFromNow();
        seedRegions();
        shell = std::make_unique<PXShellFixture>();
    }
    // The region table the launch would have fetched: the server's rows.
    void seedRegions()
    {
        QList<DBManger::UpdateRow> rows;
        const boost::json::value updates = server->dataFile(QStringLiteral("address_updates.json"));
        const auto text = [](const boost::json::object &o, const char *key) {
            const auto &v = o.at(key).as_string();
            return QString::fromUtf8(v.data(), qsizetype(v.size()));
        };
        for (const auto &row : updates.as_object().at("rows").as_array()) {
            const auto &o = row.as_object();
            if (text(o, "action") == QLatin1String("add") && text(o, "parent_id") != QLatin1String("120100"))
                rows.append(pxRegionRow(text(o, "id"), text(o, "name"), text(o, "parent_id")));
        }
        ASSERT_TRUE(pxReplaceRegionTable(rows));
    }
    // The screen of type T the page pushed, once it is on top (null if it never comes).
    template <typename T>
    static T *pushedOver(ProductViewCtrlor *page)
    {
        T *top = nullptr;
        pxui::runUntil([&] { return (top = qobject_cast<T *>(page->navigationController()->topViewController())) != nullptr; },
                       5000);
        return top;
    }
    static PXWebCheckoutView *checkoutPanel()
    {
        UINavigationController *nav = PXSlideLayer::sharedLayer()->slipNav();
        if (!nav || nav->viewControllers().isEmpty())
            return nullptr;
        return pxui::find<PXWebCheckoutView>(nav->viewControllers().first()->view());
    }
    ProductTitleButton *areaButton(ProductViewCtrlor *page, int tag)
    {
        return dynamic_cast<ProductTitleButton *>(page->detailView()->contentView()->viewWithTag(tag));
    }
    QString badge() const
    {
        UILabel *label = shell->main->toolbarView()->cartCountLbl_new();
        return label ? label->text() : QString();
    }
    qint64 cartCount(const QString &custid, const QString &productId)
    {
        qint64 n = 0;
        for (const MallCartLine &l : MallCartStore::of(server.get())->linesOfCustomer(custid))
            if (l.productId == productId)
                n += l.count;
        return n;
    }
};

TEST_F(ProductBuyingServerTest, AddToCartChangesTheServerCartAndTheBadge)
{
    const QString shopper = signIn();
    ProductViewCtrlor *page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    page->detailView()->numberSelView()->plusNum();
    page->detailView()->numberSelView()->plusNum();
    ProductTitleButton *cart = areaButton(page, GeneralProductView::TagAreaCartButton);
    ASSERT_TRUE(cart);
    EXPECT_EQ(cart->titleForState(UIControlStateNormal), QStringLiteral("加入购物车 (3)"));
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("buying_area_2004"));
    pxui::tap(cart);
    ASSERT_TRUE(pxui::runUntil([&] { return cartCount(shopper, QStringLiteral("2004")) == 3; }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("cart_append_products"))->params.value(QStringLiteral("product_ids")),
              QStringLiteral("2004.3"));
    ASSERT_TRUE(pxui::runUntil([&] { return shows(page->view(), QStringLiteral("加入购物车成功!")); }, 8000));
    qint64 total = 0;
    for (const MallCartLine &l : MallCartStore::of(server.get())->linesOfCustomer(shopper))
        total += l.count;
    EXPECT_TRUE(pxui::runUntil([&] { return badge() == QString::number(total); }, 8000)) << badge().toStdString();

    // A refusal (above the stock) shows the server's words and leaves the cart.
    MallFault refusal = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("cart_append_products"));
    refusal.errorCode = 2;
    refusal.errorMsg = QStringLiteral("超过库存");
    server->armFault(refusal);
    pxui::tap(cart);
    ASSERT_TRUE(pxui::runUntil([&] { return shows(page->view(), QStringLiteral("超过库存")); }, 8000));
    EXPECT_EQ(cartCount(shopper, QStringLiteral("2004")), 3);
}

// The road of a shopper who fills the cart signed out and signs in from the product page's
// wish-list button: "cart_sync" goes once, the device cart's lines end in the shopper's cart and
// the badge shows the merged cart.
TEST_F(ProductBuyingServerTest, SignInFromTheWishListButtonKeepsTheDeviceCartsLines)
{
    const QString guest = QStringLiteral("udid:") + Utilities::pxUniqueIdentifier();
    MallCartStore *carts = MallCartStore::of(server.get());
    const auto count = [&](const QList<MallCartLine> &cart, const char *pid) {
        qint64 n = 0;
        for (const MallCartLine &l : cart)
            n += l.productId == QLatin1String(pid) ? l.count : 0;
        return n;
    };
    ProductViewCtrlor *page = open(QStringLiteral("1001"));
    ASSERT_TRUE(page);
    page->detailView()->numberSelView()->plusNum();
    page->detailView()->numberSelView()->plusNum();
    pxui::tap(areaButton(page, GeneralProductView::TagAreaCartButton));
    ASSERT_TRUE(pxui::runUntil([&] { return count(carts->lines(guest), "1001") == 4; }, 8000));
    const qint64 deviceLines = carts->lines(guest).size();

    // The success toast goes first: it lies over the page.
    pxui::runUntil([&] { return !shows(page->view(), QStringLiteral("加入购物车成功!")); }, 8000);
    ASSERT_TRUE(page->toolbar() && page->toolbar()->favoriteBtn());
    ASSERT_TRUE(pxui::tap(page->toolbar()->favoriteBtn()));
    pxui::settle();
    auto *card = pxui::find<LoginModelView>(shell->main->view());
    ASSERT_TRUE(card && card->nav());
    auto *login = qobject_cast<PXLoginVC *>(card->nav()->viewControllers().first());
    ASSERT_TRUE(login);
    login->usernameField()->setText(QStringLiteral("13800138000"));
    login->passwordField()->setText(QStringLiteral("abc123"));
    login->loginButton()->setEnabled(true);
    ASSERT_TRUE(pxui::tap(login->loginButton()));

    ASSERT_TRUE(pxui::runUntil([&] { return count(carts->linesOfCustomer(QStringLiteral("10001")), "1001") == 4; }, 8000));
    const QList<MallCartLine> mine = carts->linesOfCustomer(QStringLiteral("10001"));
    EXPECT_GE(mine.size(), deviceLines);
    qint64 total = 0;
    for (const MallCartLine &l : mine)
        total += l.count;
    EXPECT_TRUE(pxui::runUntil([&] { return badge() == QString::number(total); }, 8000)) << badge().toStdString();
    // The wish list got the product too, and the merge was asked for once.
    EXPECT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("add_wishlist")) > 0; }, 8000));
    pxui::settle();
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_sync")), 1);
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("road_signed_in_from_product"));
}

TEST_F(ProductBuyingServerTest, CartLinkAddsWithoutAPage)
{
    PXUIUtils::actionForLinkURL(QStringLiteral("pxcart://pid=2013"));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("cart_append_products")) == 1; }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("cart_append_products"))->params.value(QStringLiteral("product_ids")),
              QStringLiteral("2013.1"));
    EXPECT_TRUE(pxui::runUntil([&] { return shows(shell->window.get(), QStringLiteral("加入购物车成功!")); }, 8000));
}

TEST_F(ProductBuyingServerTest, BuyNowSignedInOpensTheCheckoutOnce)
{
    const QString shopper = signIn();
    ProductViewCtrlor *page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    // A slow answer: a second tap while the first runs sends nothing.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("one_click_buying_new")));
    ProductTitleButton *buy = areaButton(page, GeneralProductView::TagAreaBuyButton);
    ASSERT_TRUE(buy);
    pxui::tap(buy);
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("one_click_buying_new")) == 1; }, 8000));
    pxui::tap(buy);
    pxui::runFor(200);
    EXPECT_EQ(server->requestCount(QStringLiteral("one_click_buying_new")), 1);
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([] { return checkoutPanel() != nullptr; }, 10000));
    EXPECT_EQ(checkoutPanel()->frame().width(), 512);
    EXPECT_EQ(checkoutPanel()->shopId(), QStringLiteral("0"));
    EXPECT_EQ(cartCount(shopper, QStringLiteral("2004")), 1);
    pxui::settle();
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("buying_checkout_2004"));
}

TEST_F(ProductBuyingServerTest, BuyNowSignedOutAsksForSignIn)
{
    ProductViewCtrlor *page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    pxui::tap(areaButton(page, GeneralProductView::TagAreaBuyButton));
    pxui::settle();
    EXPECT_TRUE(shell->main->view()->viewWithTag(LoginModelView::kTag));
    EXPECT_EQ(server->requestCount(QStringLiteral("one_click_buying_new")), 0);
    EXPECT_FALSE(checkoutPanel());
}

TEST_F(ProductBuyingServerTest, BuyNowRefusedForASoldOutItem)
{
    signIn();
    // The server refuses the sold-out variant (black XL) of the 6 x 4 grid.
    ProductViewCtrlor *page = open(QStringLiteral("2014"));
    ASSERT_TRUE(page);
    page->colorAndSizeDict().insert(QStringLiteral("colorvalue"), QStringLiteral("黑色"));
    page->colorAndSizeDict().insert(QStringLiteral("colorpath"), QStringLiteral("product_attr.attr1_array.黑色"));
    page->colorAndSizeDict().insert(QStringLiteral("colornoti"), QString::fromLatin1(CSButton::kAttr2Notify));
    page->colorAndSizeDict().insert(QStringLiteral("colornotify"), QString::fromLatin1(CSButton::kAttr1Notify));
    page->colorAndSizeDict().insert(QStringLiteral("sizevalue"), QStringLiteral("XL"));
    pxui::tap(areaButton(page, GeneralProductView::TagAreaBuyButton));
    ColorSizeCtrlor *chooser = pushedOver<ColorSizeCtrlor>(page);
    ASSERT_TRUE(chooser);
    pxui::settle();
    EXPECT_EQ(chooser->itemID(), "201424");
    EXPECT_TRUE(shows(chooser->view(), QStringLiteral("确定 (1)")));
    EXPECT_TRUE(shows(chooser->view(), QStringLiteral("选择 颜色/尺码")));
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("buying_colour_size_2014"));
    chooser->addCartAction();
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("one_click_buying_new")) == 1; }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return shows(shell->window.get(), QStringLiteral("商品暂时缺货")); }, 8000));
    EXPECT_FALSE(checkoutPanel());
}

TEST_F(ProductBuyingServerTest, GiftChooserBuysWithTheChosenGift)
{
    signIn();
    ProductViewCtrlor *page = open(QStringLiteral("2003"));
    ASSERT_TRUE(page);
    // Chosen variant, then buy now: the gift promotion asks for a gift first.
    page->colorAndSizeDict().insert(QStringLiteral("itemid"), QStringLiteral("200302"));
    page->GeneralProductViewDidTriggerAction(GeneralProductView::ActionGiftPromotion,
                                             QVariantMap{{"data", QVariant::fromValue(page->infoDic()["product_info_new"]["promo_model"][0])},
                                                         {"from", "buy"}, {"num", "2"}, {"type", 0}});
    GiftViewController *gifts = pushedOver<GiftViewController>(page);
    ASSERT_TRUE(gifts);
    pxui::settle();
    pxui::runUntil([&] {
        const auto pictures = pxui::findAll<PXURLImageView>(gifts->view());
        return std::all_of(pictures.begin(), pictures.end(), [](PXURLImageView *v) { return !v->image().isNull(); });
    }, 5000);
    // The sold-out gift says so in its note.
    QStringList notes;
    for (GiftCell *cell : pxui::findAll<GiftCell>(gifts->view()))
        for (const QVariant &run : cell->noteLabel()->textParams())
            notes.append(run.toMap().value(QStringLiteral("text")).toString());
    EXPECT_TRUE(notes.contains(QStringLiteral("缺货"))) << notes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("限赠")));
    EXPECT_TRUE(shows(gifts->view(), QStringLiteral("选择赠品")));
    const PXJson offer = page->infoDic()["product_info_new"]["promo_model"][0]["gift_list"][1];
    gifts->PXTableViewV2DidSelectIndexPath(NSIndexPath{0, 1}, QVariant::fromValue(offer), gifts->listTable());
    pxui::settle();
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("buying_gift_chooser_2003"));
    pxui::tap(gifts->confirmBtn());
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("one_click_buying_new")) == 1; }, 8000));
    const auto request = server->lastRequest(QStringLiteral("one_click_buying_new"));
    EXPECT_EQ(request->params.value(QStringLiteral("product_id")), QStringLiteral("2003"));
    EXPECT_EQ(request->params.value(QStringLiteral("gift_id")), QStringLiteral("9002"));
    EXPECT_EQ(request->params.value(QStringLiteral("count")), QStringLiteral("2"));
    EXPECT_TRUE(pxui::runUntil([] { return checkoutPanel() != nullptr; }, 10000));
}

// A gift chosen in a product's second gift promotion shows in that promotion's row, the first
// row keeps its words; a gift then chosen in the first row moves the name there (the page keeps
// one gift), and the cart gets that gift.
TEST_F(ProductBuyingServerTest, GiftShowsInTheRowOfItsOwnPromotion)
{
    // The olive oil with the tea set's gift promotion and a second one of the same kind.
    const boost::json::value pages = server->dataFile(QStringLiteral("product_pages.json"));
    boost::json::object first = pages.at("2003").at("product_info_new").at("promo_model").at(0).as_object();
    boost::json::object second = first;
    second["promotion_id"] = "7391";
    second["word"] = "满999元再赠紫砂壶盖置";
    boost::json::array secondGifts = second.at("gift_list").as_array();
    secondGifts.resize(1);
    secondGifts[0].as_object()["gift_id"] = "9091";
    secondGifts[0].as_object()["gift_name"] = "紫砂壶盖置";
    second["gift_list"] = secondGifts;
    boost::json::object answer{{"errorCode", 0}, {"errorMsg", ""}};
    for (const auto &kv : pages.at("2004").as_object())
        answer[kv.key()] = kv.value();
    answer["product_info_new"].as_object()["promo_model"] = boost::json::array{first, second};
    server->armFault(MallFault::answer(QStringLiteral("get_product"), QByteArray::fromStdString(boost::json::serialize(answer))));

    ProductViewCtrlor *page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    // The two gift rows, top to bottom, and the words each shows.
    const auto giftRows = [&] {
        QList<ProductRowControl *> rows;
        for (ProductRowControl *row : pxui::findAll<ProductRowControl>(page->detailView()->contentView()))
            if (row->rowData()["promotion_type"].toString() == QLatin1String("3"))
                rows.append(row);
        std::sort(rows.begin(), rows.end(), [](UIView *a, UIView *b) { return a->frame().y() < b->frame().y(); });
        return rows;
    };
    const auto words = [&] {
        QStringList out;
        for (ProductRowControl *row : giftRows())
            if (auto *label = dynamic_cast<UILabel *>(row->viewWithTag(GeneralProductView::TagGiftPromotionLabel)))
                out.append(label->text());
        return out;
    };
    const QString firstWords = QStringLiteral("满499元赠精美茶巾或杯垫（任选其一）");
    ASSERT_EQ(words(), (QStringList{firstWords, QStringLiteral("满999元再赠紫砂壶盖置")}));
    // Chooses the row's first gift on the chooser the row opens; the chooser goes back by itself.
    const auto choose = [&](int row) {
        ASSERT_TRUE(pxui::tap(giftRows().at(row)));
        GiftViewController *gifts = pushedOver<GiftViewController>(page);
        ASSERT_TRUE(gifts);
        pxui::settle();
        const QList<GiftCell *> cells = pxui::findAll<GiftCell>(gifts->view());
        ASSERT_FALSE(cells.isEmpty());
        ASSERT_TRUE(pxui::tap(*std::min_element(cells.begin(), cells.end(), [](UIView *a, UIView *b) {
            return pxui::frameInWindow(a).y() < pxui::frameInWindow(b).y();
        })));
        ASSERT_TRUE(pxui::runUntil([&] {
            return page->navigationController()->topViewController() == page && page->detailView() && words().size() == 2;
        }, 5000));
        pxui::settle();
    };

    choose(1);
    EXPECT_EQ(words(), (QStringList{firstWords, QStringLiteral("紫砂壶盖置")}));
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("buying_second_gift_row"));
    choose(0);
    EXPECT_EQ(words(), (QStringList{QStringLiteral("手工茶巾"), QStringLiteral("满999元再赠紫砂壶盖置")}));
    ASSERT_TRUE(pxui::tap(areaButton(page, GeneralProductView::TagAreaCartButton)));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("cart_append_products")) == 1; }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("cart_append_products"))->params.value(QStringLiteral("product_ids")),
              QStringLiteral("2004.1-9001"));
}

TEST_F(ProductBuyingServerTest, RegionPickerSavesAndTheEstimateShows)
{
    ProductViewCtrlor *page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    productRevealBelowFirstScreen(page->detailView());
    page->GeneralProductViewDidTriggerAction(GeneralProductView::ActionDeliveryRow, QVariant());
    pxui::settle();
    ProductRegionPicker *picker = page->regionPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->frame().bottom(), page->view()->frame().height());
    ASSERT_EQ(picker->provinceArray().size(), 3);
    EXPECT_EQ(picker->provinceArray().at(0).addressName, QStringLiteral("北京"));
    EXPECT_EQ(picker->cityArray().at(0).addressName, QStringLiteral("北京市"));
    EXPECT_EQ(picker->townArray().size(), 3);
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("buying_region_picker"));
    // Jiangsu, then Suzhou, a city without districts.
    picker->addressPickerView()->selectRow(2, 0, false);
    picker->pickerViewDidSelectRow(picker->addressPickerView(), 2, 0);
    picker->addressPickerView()->selectRow(1, 1, false);
    picker->pickerViewDidSelectRow(picker->addressPickerView(), 1, 1);
    EXPECT_TRUE(picker->townArray().isEmpty());
    pxui::tap(picker->confirmButton());
    EXPECT_EQ(ProductRegionPicker::savedCityId(), QStringLiteral("320500"));
    EXPECT_EQ(ProductRegionPicker::savedArea(), QStringLiteral("江苏 苏州市"));
    ASSERT_TRUE(pxui::runUntil([&] {
        return server->lastRequest(QStringLiteral("get_send_time"))
               && server->lastRequest(QStringLiteral("get_send_time"))->params.value(QStringLiteral("city_id")) == QLatin1String("320500");
    }, 8000));
    ASSERT_TRUE(pxui::runUntil([&] { return shows(page->view(), QStringLiteral("配送至:  江苏 苏州市")); }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return shows(page->view(), QStringLiteral("有货")); }, 8000));
    pxui::settle();
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("buying_delivery_row_2004"));
}

// At 08:50 in Beijing (00:50 UTC) an arrival tomorrow at 07:00 (23:00 UTC today) reads "明天"
// in the delivery row.
TEST_F(ProductBuyingServerTest, DeliveryRowCountsDaysByTheShoppersCalendar)
{
    ProductTimeZone beijing("Asia/Shanghai");
    const qint64 now = QDateTime(QDate(2026, 12, 17), QTime(8, 50)).toSecsSinceEpoch();
    ASSERT_EQ(QDateTime::fromSecsSinceEpoch(now, Qt::UTC).time(), QTime(0, 50));
    server->setFixedClock(now);
    PXClock::advance(now * 1000 + 250 - PXClock::nowMSecs());
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(QStringLiteral("110101"), QString::fromLatin1(ProductRegionPicker::kSavedCityIdKey));
    defaults->setObject(QStringLiteral("北京 北京市 东城区"), QString::fromLatin1(ProductRegionPicker::kSavedAreaKey));
    server->armFault(MallFault::answer(QStringLiteral("get_send_time"), R"({"errorCode":0,"errorMsg":"","arriver_info":[
        {"dateTime":"2026-12-18 07:00:00","overOrderTime":"16:00","shipType":"1","shipName":"朗阅快递"}],
        "stock_info":"有货","shipping_fee":""})"));
    ProductViewCtrlor *page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    productRevealBelowFirstScreen(page->detailView());
    auto *time = dynamic_cast<PXStyleLabel *>(page->detailView()->contentView()->viewWithTag(GeneralProductView::TagDeliveryTime));
    ASSERT_TRUE(time);
    const auto runs = [&] {
        QStringList texts;
        for (const QVariant &run : time->textParams())
            texts.append(run.toMap().value(QStringLiteral("text")).toString());
        return texts;
    };
    ASSERT_TRUE(pxui::runUntil([&] { return runs().size() == 5; }, 8000));
    EXPECT_EQ(runs(), (QStringList{"现在下单 预计 ", "明天", "(12月18日) ", "可送达 ", "朗阅快递"}));
    pxui::settle();
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("buying_delivery_day_beijing"));
}

// "进入店铺" in the shop box closes the product panel and opens the shop's page.
TEST_F(ProductBuyingServerTest, EnterShopOpensTheShopPage)
{
    ProductViewCtrlor *page = open(QStringLiteral("2006"));
    ASSERT_TRUE(page);
    productRevealBelowFirstScreen(page->detailView());
    ASSERT_TRUE(pxui::tap(pxui::findByText(page->view(), QStringLiteral(" 进入店铺"))));
    ShopstoreViewController *shop = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        shop = qobject_cast<ShopstoreViewController *>(shell->main->canvasVisibleViewController());
        return shop != nullptr && !PXSlideLayer::sharedLayer()->isOpen();
    }, 8000));
    EXPECT_EQ(shop->strshopid(), QStringLiteral("8801"));
    // The shop is a real one with goods of its own, not a dead end.
    EXPECT_TRUE(pxui::runUntil([&] { return shows(shop->view(), QStringLiteral("真皮钱包")); }, 8000));
    pxui::runFor(1500);
    pxui::settle();
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("road_shop_from_product_2006"));
}

TEST_F(ProductBuyingServerTest, RegionPickerSaysWhenAChoiceCannotBeCompleted)
{
    // A table whose second province has no cities.
    ASSERT_TRUE(pxReplaceRegionTable({pxRegionRow(QStringLiteral("110000"), QStringLiteral("北京"), QStringLiteral("9000")),
                                      pxRegionRow(QStringLiteral("110100"), QStringLiteral("北京市"), QStringLiteral("110000")),
                                      pxRegionRow(QStringLiteral("130000"), QStringLiteral("河北"), QStringLiteral("9000"))}));
    ProductRegionPicker::saveRegion({QStringLiteral("北京 北京市"), QStringLiteral("110100")});
    ProductViewCtrlor *page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    page->GeneralProductViewDidTriggerAction(GeneralProductView::ActionDeliveryRow, QVariant());
    pxui::settle();
    ProductRegionPicker *picker = page->regionPicker();
    ASSERT_TRUE(picker);
    picker->addressPickerView()->selectRow(1, 0, false);
    picker->pickerViewDidSelectRow(picker->addressPickerView(), 1, 0);
    EXPECT_TRUE(picker->cityArray().isEmpty());
    const int estimates = server->requestCount(QStringLiteral("get_send_time"));
    pxui::tap(picker->confirmButton());
    EXPECT_TRUE(pxui::runUntil([&] { return shows(page->view(), QString::fromUtf8(ProductRegionPicker::kIncompleteRegionText)); }));
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("buying_region_picker_incomplete"));
    EXPECT_EQ(ProductRegionPicker::savedCityId(), QStringLiteral("110100"));
    pxui::settle();
    // The panel stays up for another choice and nothing is asked.
    EXPECT_EQ(picker->frame().bottom(), page->view()->frame().height());
    EXPECT_EQ(server->requestCount(QStringLiteral("get_send_time")), estimates);
}

TEST_F(ProductBuyingServerTest, FreightScreenQueriesTheSavedRegion)
{
    ProductRegionPicker::saveRegion({QStringLiteral("上海 上海市 浦东新区"), QStringLiteral("310115")});
    ProductViewCtrlor *page = open(QStringLiteral("2006"));
    ASSERT_TRUE(page);
    productRevealBelowFirstScreen(page->detailView());
    // The shop box: name, ratings and the two buttons.
    EXPECT_TRUE(shows(page->view(), QStringLiteral("匠人皮具店")));
    ASSERT_TRUE(pxui::runUntil([&] { return page->detailView()->descView() && page->detailView()->descView()->lblRank()->text() == "4.9"; }, 8000));
    EXPECT_EQ(page->detailView()->serviceView()->lblRank()->text(), "4.7");
    EXPECT_TRUE(shows(page->view(), QStringLiteral("发货速度")));
    pxui::settle();
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("buying_shop_box_2006"));
    pxui::tap(pxui::findByText(page->view(), QStringLiteral(" 运费查询")));
    FareViewController *fare = pushedOver<FareViewController>(page);
    ASSERT_TRUE(fare);
    EXPECT_EQ(fare->inputField()->text(), QStringLiteral("上海 上海市 浦东新区"));
    ASSERT_TRUE(pxui::runUntil([&] { return fare->textView()->text().contains(QStringLiteral("运费")); }, 8000));
    const auto request = server->lastRequest(QStringLiteral("get_send_time"));
    EXPECT_EQ(request->params.value(QStringLiteral("pid")), QStringLiteral("2006"));
    EXPECT_EQ(request->params.value(QStringLiteral("shop_id")), QStringLiteral("8801"));
    EXPECT_EQ(request->params.value(QStringLiteral("city_id")), QStringLiteral("310115"));
    // The field opens the picker, never a keyboard; confirming does not query.
    EXPECT_FALSE(fare->textFieldShouldBeginEditing(fare->inputField()));
    pxui::settle();
    ASSERT_TRUE(fare->pickerToolView());
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("buying_freight_screen"));
    const int queries = server->requestCount(QStringLiteral("get_send_time"));
    pxui::tap(fare->pickerToolView()->confirmButton());
    pxui::runFor(200);
    EXPECT_EQ(server->requestCount(QStringLiteral("get_send_time")), queries);
    EXPECT_EQ(fare->inputField()->text(), QStringLiteral("北京 北京市 东城区"));
    EXPECT_EQ(ProductRegionPicker::savedCityId(), QStringLiteral("110101"));
}

TEST_F(ProductBuyingServerTest, RegionLimitedProductIsNotDeliveredElsewhere)
{
    ProductRegionPicker::saveRegion({QStringLiteral("江苏 南京市 玄武区"), QStringLiteral("320102")});
    ProductViewCtrlor *page = open(QStringLiteral("2011"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(shows(page->view(), QStringLiteral("本商品仅限北京,上海,浙江购买")));
    ASSERT_TRUE(pxui::runUntil([&] { return shows(page->view(), QStringLiteral("无货")); }, 8000));
}

} // namespace

namespace {

TEST_F(ProductBuyingServerTest, ServerAnswersDeliveryByRegionAndProduct)
{
    QObject owner;
    PXModelPtr answer;
    auto service = std::make_shared<PXProductService>(&owner, [&answer](const PXModelPtr &m) { answer = m; });
    const struct {
        const char *pid;
        const char *city;
        const char *presale;
        const char *stock;
        int arrivals;
    } cases[] = {
        {"2004", "110101", "0", "有货", 1}, {"2009", "110101", "1", "预订", 0}, {"2008", "110101", "0", "无货", 0},
        {"2011", "310115", "0", "有货", 1}, {"2011", "320102", "0", "无货", 0},
    };
    for (const auto &c : cases) {
        answer.reset();
        service->getSendTime(QString::fromLatin1(c.pid), QString(""), QString::fromLatin1(c.city), QString::fromLatin1(c.presale),
                             QString(""));
        ASSERT_TRUE(pxui::runUntil([&] { return answer != nullptr; }, 8000));
        auto terms = std::dynamic_pointer_cast<SendProductTime>(answer);
        ASSERT_TRUE(terms) << c.pid;
        EXPECT_EQ(terms->stock_info, QString::fromUtf8(c.stock)) << c.pid << " " << c.city;
        ASSERT_TRUE(terms->arriverInfos);
        EXPECT_EQ(terms->arriverInfos->size(), c.arrivals);
        if (c.arrivals) {
            // Dated from the server clock: tomorrow for the mall's own store.
            EXPECT_EQ(ProductViewCtrlor::relativeDayOf(terms->arriverInfos->first()->dateTime(), double(kNow)), QStringLiteral("明天"));
        }
    }
    service->releaseService();
}

TEST_F(ProductBuyingServerTest, ServerCartRefusesSoldOutAndUnknownItems)
{
    signIn();
    QObject owner;
    PXModelPtr answer;
    auto service = std::make_shared<PXCartService>(&owner, [&answer](const PXModelPtr &m) { answer = m; });
    const struct {
        const char *items;
        bool buyNow;
        int code;
    } cases[] = {
        {"2008.1", false, 3}, {"201424.1", false, 3}, {"999999.1", false, 1}, {"201411.2", false, 0},
        {"2008", true, 3},    {"424242", true, 1},    {"201411", true, 0},
    };
    for (const auto &c : cases) {
        answer.reset();
        if (c.buyNow)
            service->instantBuyWithitemId(QString::fromLatin1(c.items), QString(), 1);
        else
            service->addCart(QString::fromLatin1(c.items));
        ASSERT_TRUE(pxui::runUntil([&] { return answer != nullptr; }, 8000));
        EXPECT_EQ(answer->hasError() ? answer->errorCode() : 0, c.code) << c.items;
    }
    service->releaseService();
}

} // namespace
