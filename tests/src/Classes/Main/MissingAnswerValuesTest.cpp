// Answers that leave a value out, through the screens that read them, in the shell against the
// local mall: a missing value is no text. No toast, button, row or request carries the printed
// "(null)" for what the mall left out: a failure without a message shows its toast without text
// (or the text its screen gives a failure without one), a word or a name the answer lacks shows
// nothing, and a variant without an id sends no id.

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Controllers/PXCartChangeColorSizeVC.h"
#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrCombinationView.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrListThumbView.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrListView.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrView.h"
#include "Classes/Cart/NewCart/View/PXCartShopCell.h"
#include "Classes/Cart/NewCart/View/PXCartSubmitView.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/Search/PXSearchView.h"
#include "Classes/Search/UIButton+PXSearchHotWordBtn.h"
#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXAttrLabel/PXAttrLabel.h"
#include "ToastTestSupport.h"
#include "src/Classes/Cart/CartAttrChoose.h"
#include "src/Common/PXShareCenter/AnsweringInstantMessaging.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/PXDropDownNotificationView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

// The scarf's choices with camel M left without its id.
const char *const kVariantWithoutId = R"({"errorCode":0,"attr1_name":"颜色","attr2_name":"尺码",
  "attr1":["红色","驼色"],"attr2":["M","L"],
  "attr1_array":{"红色":["M","L"],"驼色":["M"]},"attr2_array":{"M":["红色","驼色"],"L":["红色"]},
  "product":[{"itemid":"100711","color":"红色","size":"M","show_price_name":"salePrice","salePrice":"129.00"},
             {"itemid":"1207","color":"红色","size":"L","show_price_name":"salePrice","salePrice":"129.00"},
             {"color":"驼色","size":"M","show_price_name":"salePrice","salePrice":"139.00"}]})";

// An error answer without its message.
const char *const kErrorWithoutMessage = R"({"errorCode":7})";

// A PXAttrLabel may hold either an attributed string or a plain one. The attributed text wins when
// present.
QString missingValuesTextOf(const PXAttrLabel *label)
{
    return label->attrString() ? label->attrString()->string() : label->string();
}

// The texts on show under `root` that carry "(null)".
QStringList nullTextsUnder(UIView *root)
{
    // Each view kind is read through its own text source: UILabel text, a button's normal-state
    // title, and the PXAttrLabel text above.
    QStringList found;
    for (UILabel *label : pxui::findAll<UILabel>(root))
        if (label->text().contains(QStringLiteral("(null)")))
            found << label->text();
    for (UIButton *button : pxui::findAll<UIButton>(root))
        if (button->titleForState(UIControlStateNormal).contains(QStringLiteral("(null)")))
            found << button->titleForState(UIControlStateNormal);
    for (PXAttrLabel *label : pxui::findAll<PXAttrLabel>(root))
        if (missingValuesTextOf(label).contains(QStringLiteral("(null)")))
            found << missingValuesTextOf(label);
    // The caller compares this with an empty list, so any hit shows up verbatim in the failure.
    return found;
}

} // namespace

// Runs the whole shell against MallEngineTest's local mall. Cases in one test share the shell, the
// search panel and the signed-in cart, so their order matters.
class MissingAnswerValuesTest : public MallEngineTest
{
protected:
    void SetUp() override
    {
        MallEngineTest::SetUp();
        // Cleared before the shell is built so it starts signed out.
        PXUserInfo::sharedUserInfo()->clearUserInfo();
        shell = std::make_unique<PXShellFixture>();
        // The home page's own requests are over before a screen is answered without a value.
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) > 0; }, 8000));
        pxui::settle(3000);
    }
    void TearDown() override
    {
        // Closed while the shell still exists, before it is reset.
        if (PXSlideLayer::sharedLayer()->isOpen())
            PXSlideLayer::sharedLayer()->closeSlideLayer();
        shell.reset();
        // The panel is made once per program; the next test starts with a new one.
        delete PXSearchView::sharedSearchView();
        PXOutsideServices::resetAll();
        // Drops the QQ client the QQ case installs.
        PXInstantMessagingClient::setShared(nullptr);
        // The cart case signs in, so the account is cleared again for the next test.
        PXUserInfo::sharedUserInfo()->clearUserInfo();
        // The predicate is never true, so the loop simply runs for its full 50 and lets queued
        // work finish before the engine is torn down.
        pxRunLoopUntil([] { return false; }, 50);
        MallEngineTest::TearDown();
    }

    // ---- the cart ----

    // Signed in as 100001 with one line in the cart: the scarf 1207 in red L, two of them.
    void signInWithTheScarf()
    {
        PXUserInfo *user = PXUserInfo::sharedUserInfo();
        // The token comes from the mall's own account store for kUdid and customer 100001, so the
        // mall accepts the requests that carry it.
        user->setTokenId(MallAccountStore::of(server.get())->openSession(kUdid, QStringLiteral("100001")));
        user->setLoginState(QStringLiteral("1"));
        user->saveUserInfo();
        // Keeps only lines of product 1207, checks them and sets each count to 2. If the mall
        // holds no such line the cart is empty, and openCart then gives nullptr after its wait.
        MallCartStore::of(server.get())->update(QStringLiteral("cust:100001"), [](QList<MallCartLine> &cart, qint64 &) {
            cart.removeIf([](const MallCartLine &l) { return l.productId != QLatin1String("1207"); });
            for (MallCartLine &l : cart) {
                l.checked = true;
                l.count = 2;
            }
        });
    }
    // The cart tab, shown with its line.
    PXCartViewController *openCart()
    {
        PXUIUtils::selectToolBarIndex(ToolBarActionCart, true, false);
        pxui::settle();
        auto *nav = shell->main->cartNav_new();
        // The cart's root screen, or nullptr if the navigation or cast is missing.
        auto *screen = nav ? qobject_cast<PXCartViewController *>(nav->viewControllers().value(0)) : nullptr;
        // A shop cell only appears once the cart has loaded a line. An empty cart or a slow load
        // gives nullptr after 8000.
        if (!screen || !pxui::runUntil([&] { return pxui::find<PXCartShopCell>(screen->tableView()) != nullptr; }, 8000))
            return nullptr;
        pxui::settle();
        // Removes any toast left by loading, so later waits see only a new one.
        PXPadToast::closeToastFromView(screen->view());
        return screen;
    }
    // The text of the failure toast that shows over `view` once `action` has run.
    QString toastAfter(UIView *view, const std::function<void()> &action)
    {
        // Closed first so a toast still standing is not mistaken for the action's own.
        PXPadToast::closeToastFromView(view);
        pxui::settle();
        action();
        if (!pxui::runUntil([&] { return pxToastOver(view) != nullptr; }, 8000))
            return QStringLiteral("<no toast>");
        // Only an EXPECT, so the text is still returned when the type is wrong.
        EXPECT_TRUE(pxToastOverIsOfType(view, PXToastTypeFail));
        return pxToastTextOver(view);
    }
    // The colour and size screen the scarf's row opens (its choices answered as the mall has
    // them unless a fault is armed).
    PXCartChangeColorSizeVC *openColourAndSize()
    {
        PXCartViewController *screen = openCart();
        auto *row = screen ? pxui::find<PXCartShopCell>(screen->tableView()) : nullptr;
        if (!row)
            return nullptr;
        // Tapped in window coordinates at the centre of the row's attribute view, as a shopper
        // would.
        pxui::tapAt(shell->window.get(), pxui::centerOf(row->attr()));
        return shownColourSizePanel();
    }
    void closePanel()
    {
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        // The wait's result is ignored; a panel that stays open surfaces in the next case.
        pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 5000);
        pxui::settle();
    }

    // ---- the search panel ----

    PXSearchView *openSearch()
    {
        if (!pxui::tap(shell->main->toolbarView()->buttonForAction(ToolBarActionSearch)))
            return nullptr;
        PXSearchView *panel = PXSearchView::sharedSearchView();
        // Waits until the content has slid fully in. The result is ignored, so the panel is
        // returned either way.
        pxui::runUntil([&] { return panel->contentView()->frame().x() == 0; });
        return panel;
    }

    // ---- the sign-in card ----

    PXLoginVC *openSignIn()
    {
        // The success callback sets signedIn, which the sign-in cases poll. The failure callback
        // does nothing.
        PXUIUtils::showloginViewControllerSusscess([this] { signedIn = true; }, [] {});
        pxui::settle();
        const auto cards = pxui::findAll<LoginModelView>(shell->main->view());
        // The first sign-in card's navigation root, cast to PXLoginVC, or nullptr.
        return cards.isEmpty() ? nullptr : qobject_cast<PXLoginVC *>(cards.first()->nav()->viewControllers().first());
    }
    static void typeInto(UITextField *field, const QString &text)
    {
        field->setText(QString());
        // Typed as key clicks on the underlying QLineEdit, after clearing, so the field gets real
        // key events.
        QTest::keyClicks(field->lineEdit(), text);
        pxui::settle();
    }

    std::unique_ptr<PXShellFixture> shell;
    bool signedIn = false;
};

// Each case answers one screen without a value and reads what the shopper is shown or what the
// mall is sent.
TEST_F(MissingAnswerValuesTest, AValueTheAnswerLacksIsNoText)
{
    // Arms a canned answer for action that serves times requests (one by default).
    const auto answer = [this](const char *action, const char *body, int times = 1) {
        server->armFault(MallFault::answer(QString::fromLatin1(action), QByteArray(body), times));
    };
    // A case that cannot reach its screen returns a "<...>" marker, which never matches an
    // expected value.
    const struct {
        const char *name;
        std::function<QString()> shown;   // drives the screen; what it shows or sends
        QString expected;
    } cases[] = {
        {"search panel: hot words without a word or a link",
         [&] {
             // The first hot word lacks its word and the second lacks its link. Traced through
             // title + '>' + link, this gives ">12" and "茶>", joined by a space.
             answer("list_cms_info", R"({"errorCode":0,"ret":[{"component_id":"1","content":{"value":[)"
                                     R"({"link_type":"1","link_url":"12"},{"hot_word":"茶","link_type":"1"}]}}]})");
             PXSearchView *panel = openSearch();
             if (!panel || !pxui::runUntil([&] { return panel->hotWordButtons().size() == 2; }, 8000))
                 return QStringLiteral("<no hot words>");
             QStringList words;
             for (UIButton *b : panel->hotWordButtons())
                 words << b->titleForState(UIControlStateNormal) + QLatin1Char('>') + linkUrl(b);
             return words.join(QLatin1Char(' '));
         },
         QStringLiteral(">12 茶>")},
        {"search panel: a category suggestion without a name or an id",
         [&] {
             answer("suggest", R"({"errorCode":0,"word":[],"category":[[]]})", -1);
             // The panel the previous case opened is reused. The singleton is only deleted in
             // TearDown.
             PXSearchView *panel = PXSearchView::sharedSearchView();
             // Typing into the field is what asks the mall for suggestions.
             panel->searchTextField()->lineEdit()->insert(QStringLiteral("ab"));
             UITableView *table = panel->suggestkeywordTableView();
             // The category entry is an empty list, yet it must still give exactly one row.
             if (!pxui::runUntil([&] { return !table->isHidden() && table->numberOfRowsInSection(0) == 1; }, 8000))
                 return QStringLiteral("<no suggestion>");
             pxui::settle();
             UITableViewCell *row = table->visibleCells().value(0);
             auto *label = row ? pxui::find<PXAttrLabel>(row) : nullptr;
             // With no name, the row's text gets nothing where the name goes, leaving two spaces.
             const QString text = label ? missingValuesTextOf(label) : QStringLiteral("<no row>");
             // Counted first so only the search the tap causes is seen.
             const int searches = server->requestCount(QStringLiteral("all_search"));
             // The row's right end, beside its text.
             if (row) {
                 const QRectF place = pxui::frameInWindow(row);
                 pxui::tapAt(shell->window.get(), QPointF(place.right() - 60, place.center().y()));
             }
             if (!row || !pxui::runUntil([&] { return server->requestCount(QStringLiteral("all_search")) > searches; }, 8000))
                 return text + QStringLiteral(" <no search>");
             const auto sent = server->lastRequest(QStringLiteral("all_search"));
             return text + QStringLiteral(" keyword=") + sent->param(QStringLiteral("keyword")) + QStringLiteral(" cid=") +
                    (sent->hasParam(QStringLiteral("cid")) ? sent->param(QStringLiteral("cid")) : QStringLiteral("<none>"));
         },
         QStringLiteral("在  中搜 keyword=ab cid=0")},
        {"cart screen: a wish-list move refused without a message",
         [&] {
             // This sign-in persists for the later cart cases in this test.
             signInWithTheScarf();
             PXCartViewController *screen = openCart();
             if (!screen)
                 return QStringLiteral("<no cart>");
             // errorCode 7 with no message must give a fail toast with empty text.
             answer("add_wishlist_multi_new", kErrorWithoutMessage);
             return toastAfter(screen->view(), [&] {
                 pxui::tap(screen->submit()->favoriteButton());
                 pxui::settle();
                 // The move may ask for confirmation first; its confirm button is tapped if an
                 // alert is up.
                 if (PXAlertView *alert = PXAlertView::currentAlert())
                     pxui::tap(pxui::findByText(alert, QStringLiteral("移入")));
             });
         },
         QString()},
        {"cart submit bar: a balance check refused without a message",
         [&] {
             PXCartViewController *screen = openCart();
             if (!screen)
                 return QStringLiteral("<no cart>");
             answer("cart_balance_cart", kErrorWithoutMessage);
             // This toast stands over the submit bar, not over the screen's view.
             return toastAfter(screen->submit(), [&] { pxui::tap(screen->submit()->submitButton()); });
         },
         QString()},
        {"cart reload refused without a message",
         [&] {
             PXCartViewController *screen = openCart();
             if (!screen)
                 return QStringLiteral("<no cart>");
             // Here the screen supplies its own failure text instead of an empty one.
             answer("cart_list_product", kErrorWithoutMessage);
             return toastAfter(screen->view(), [] { PXUIUtils::refreshCart(); });
         },
         QStringLiteral("加载失败，请稍后重试")},
        {"colour and size screen: a count change refused without a message",
         [&] {
             PXCartChangeColorSizeVC *panel = openColourAndSize();
             // Red L is the line's own variant, so posting sends a count change rather than an
             // append.
             if (!panel || !tapColourSizeChips(panel, {"红色", "L"}))
                 return QStringLiteral("<no choice>");
             answer("cart_update_item_count", kErrorWithoutMessage);
             const QString toast = toastAfter(panel->contentView(), [&] { pxui::tap(panel->postBtn()); });
             closePanel();
             return toast;
         },
         QStringLiteral("修改失败")},
        {"colour and size screen: a variant without an id",
         [&] {
             // Camel M is answered with no itemid.
             answer("get_color_size", kVariantWithoutId);
             PXCartChangeColorSizeVC *panel = openColourAndSize();
             if (!panel || !tapColourSizeChips(panel, {"驼色", "M"}))
                 return QStringLiteral("<no choice>");
             const int appends = server->requestCount(QStringLiteral("cart_append_products"));
             const int counts = server->requestCount(QStringLiteral("cart_update_item_count"));
             pxui::tap(panel->postBtn());
             // Time for any request the tap might send. The expected sent=0 means neither an
             // append nor a count change went out, and itemID stays empty.
             pxui::runFor(300);
             const QString id = QStringLiteral("itemid=") + panel->itemID() + QStringLiteral(" sent=") +
                                QString::number(server->requestCount(QStringLiteral("cart_append_products")) - appends +
                                                server->requestCount(QStringLiteral("cart_update_item_count")) - counts);
             closePanel();
             return id;
         },
         QStringLiteral("itemid= sent=0")},
        {"attribute panel: a catalogue entry without its value",
         [&] {
             // A line built here whose second catalogue entry is empty.
             PXCartProduct line(PXJson::parse(R"({"cart_product_item_id":"41","product_id":"1207",)"
                                              R"("catalog":[{"attribute_value":"红色"},{}],"price":{"pelora_price":"129.00"}})"));
             // The attribute answer is refused, so the panel stays with the line's own lists.
             answer("get_color_size", kErrorWithoutMessage);
             QPointer<PXCartProductAttrView> panel = PXCartProductAttrView::show(&line);
             // The armed count falls to zero once the panel has asked for attributes and received
             // the refusal.
             if (!panel || !pxui::runUntil([&] { return server->armedFaultCount() == 0; }, 8000))
                 return QStringLiteral("<no panel>");
             pxui::settle();
             QStringList titles;
             for (PXCartProductAttrListView *list : panel->attrListViews())
                 titles << list->attrTitle();
             QStringList rows;
             for (PXCartProductAttrCombinationView *row : panel->combinationViews())
                 rows << row->combinationsTitle()->text();
             const QStringList shown = nullTextsUnder(panel);
             panel->dismiss();
             pxui::runUntil([&] { return panel.isNull(); }, 5000);
             // The empty catalogue value shows as empty parts of the expected string: an empty
             // first title, and a combination row of the red value, a slash and nothing. Any
             // "(null)" found would be appended.
             return titles.join(QLatin1Char(',')) + QLatin1Char(' ') + rows.join(QLatin1Char(',')) + shown.join(QString());
         },
         QStringLiteral(",红色 红色/")},
        {"attribute panel: a variant without an id",
         [&] {
             // The cart screen and line from the earlier cart cases.
             auto *cart = qobject_cast<PXCartViewController *>(shell->main->cartNav_new()->viewControllers().value(0));
             const auto lines = cart ? cart->cartStorage()->products() : QList<std::shared_ptr<PXCartProduct>>();
             if (lines.isEmpty())
                 return QStringLiteral("<no line>");
             answer("get_color_size", kVariantWithoutId);
             QPointer<PXCartProductAttrView> panel = PXCartProductAttrView::show(lines.first().get());
             // The answer's lists replace the line's own one-value lists.
             const auto answered = [&] {
                 // Ready once the first list holds the answer's two values.
                 return !panel->attrListViews().isEmpty() && panel->attrListViews().first()->attrs().size() == 2;
             };
             if (!panel || !pxui::runUntil(answered, 8000))
                 return QStringLiteral("<no panel>");
             pxui::settle();
             const QList<PXCartProductAttrListView *> lists = panel->attrListViews();
             // The variant without an id first: the one with an id goes alone, without a comma.
             attrPanelChoose(lists.at(0), QStringLiteral("M"));
             attrPanelChoose(lists.at(1), QStringLiteral("驼色"));
             attrPanelChoose(lists.at(0), QStringLiteral("M"));
             attrPanelChoose(lists.at(1), QStringLiteral("红色"));
             // Anything other than three rows is reported with its count, and the panel is closed.
             if (const qsizetype rows = panel->combinationViews().size(); rows != 3) {
                 panel->dismiss();
                 return QStringLiteral("<rows: %1>").arg(rows);
             }
             const int appends = server->requestCount(QStringLiteral("cart_append_products"));
             panel->submit();
             const QString append = QStringLiteral("cart_append_products");
             // Waits for both the append and the panel closing itself.
             if (!pxui::runUntil([&] { return server->requestCount(append) > appends && panel.isNull(); }, 8000))
                 return QStringLiteral("<nothing appended>");
             // product_ids holds only 100711. The id-less row adds nothing.
             return QStringLiteral("product_ids=") + server->lastRequest(append)->param(QStringLiteral("product_ids"));
         },
         QStringLiteral("product_ids=100711")},
        {"sign-in: the day's task without its message",
         [&] {
             PXUserInfo::sharedUserInfo()->clearUserInfo();
             // Answers one sign-in with its task_msg member replaced by an object that holds only
             // errorCode.
             server->armFault(MallFault::reshaped(QStringLiteral("login_user_v2"), QStringLiteral("task_msg"), R"({"errorCode":0})", 1));
             QPointer<PXLoginVC> vc = openSignIn();
             if (!vc)
                 return QStringLiteral("<no sign-in>");
             // Reset here because an earlier case may already have set it.
             signedIn = false;
             typeInto(vc->usernameField(), QStringLiteral("13800138000"));
             typeInto(vc->passwordField(), QStringLiteral("abc123"));
             pxui::tap(vc->loginButton());
             // Success alone is not enough; the drop-down notice that carries the task message
             // must also show.
             if (!pxui::runUntil([&] { return signedIn && PXDropDownNotificationView::current(); }, 8000))
                 return QStringLiteral("<not signed in>");
             // Read, then taken away, so the next case sees only its own.
             QPointer<PXDropDownNotificationView> banner = PXDropDownNotificationView::current();
             const QString detail = banner->detail();
             banner->dismiss();
             pxui::runUntil([&] { return !banner; }, 3000);
             return QStringLiteral("notice=") + detail;
         },
         QStringLiteral("notice=")},
        {"QQ sign-in: a profile without nickname and picture, the day's task without its message",
         [&] {
             // Waits for the previous sign-in card to go before opening another.
             pxui::runUntil([&] { return pxui::findAll<LoginModelView>(shell->main->view()).isEmpty(); }, 3000);
             PXUserInfo::sharedUserInfo()->clearUserInfo();
             auto qq = std::make_shared<AnsweringInstantMessaging>();
             // The profile has no nickname, and its only picture is under figureurl_qq_1; the
             // expected picture is still empty.
             qq->message = QStringLiteral(R"({"ret":0,"figureurl_qq_1":"https://qq.example/40"})");
             PXInstantMessagingClient::setShared(qq);
             answer("login_third", R"({"errorCode":0,"userinfo":{"custid":"100001","token_id":"t-9","viptype":"0"},)"
                                   R"("task_msg":{"errorCode":0}})");
             QPointer<PXLoginVC> vc = openSignIn();
             if (!vc)
                 return QStringLiteral("<no sign-in>");
             signedIn = false;
             vc->QQLogin();
             if (!pxui::runUntil([&] { return signedIn && PXDropDownNotificationView::current(); }, 8000))
                 return QStringLiteral("<not signed in>");
             PXUserInfo *user = PXUserInfo::sharedUserInfo();
             return QStringLiteral("notice=") + PXDropDownNotificationView::current()->detail() + QStringLiteral(" nickname=") +
                    user->nickName() + QStringLiteral(" picture=") + user->thirdFaceURLString();
         },
         QStringLiteral("notice= nickname= picture=")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's result is checked, then the whole window and every request recorded so far.
        // Requests are never cleared here, so earlier ones are checked again.
        const QString shown = c.shown();
        EXPECT_EQ(shown, c.expected);
        EXPECT_FALSE(shown.contains(QStringLiteral("(null)")));
        EXPECT_EQ(nullTextsUnder(shell->window.get()), QStringList());
        for (const MallRequest &r : server->requests())
            for (auto it = r.params.cbegin(); it != r.params.cend(); ++it)
                EXPECT_FALSE(it.value().contains(QStringLiteral("(null)"))) << r.action.toStdString() << " " << it.key().toStdString();
        // A fault a case left unused, such as the suggestion answer, must not answer the next
        // case.
        server->clearFaults();
    }
}
