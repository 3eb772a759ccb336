// The shell half of PXUIUtils; the link router is in PXUIUtils+Link.cpp.
#include "Classes/Main/PXUIUtils.h"

#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"
#include "Classes/Login/LoginMaskView.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/MyPelora/MySelfPelo/SetupTableViewController.h"
#include "PXEngine/Model/PXModel.h"
#include "Classes/Shopstore/ShowShopstoreCenter.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <algorithm>

// The selection comes first so that the visible controller read afterwards belongs to the newly
// selected stack; swapping the two steps would pop whichever stack was showing before.
void PXUIUtils::selectToolBarIndex(ToolBarAction index, bool popToRoot, bool animated)
{
    MainViewController *root = MainViewController::share();
    if (!root || !root->toolbarView())
        return;
    root->toolbarView()->selectBtnForAction(index, true);
    if (!popToRoot)
        return;
    // A visible controller without a navigation controller, or no visible controller at all,
    // leaves nothing to pop, and the call ends quietly.
    UIViewController *visible = root->canvasVisibleViewController();
    if (UINavigationController *nav = visible ? visible->navigationController() : nullptr)
        nav->popToRootViewController(animated);
}

void PXUIUtils::syncCartAfterSignIn()
{
    // The lines put into the cart while signed out live in the device's cart: every sign-in,
    // wherever it started, merges them into the shopper's cart before anything reads it.
    PXCartRequestQueue::sendChange(QStringLiteral("cart_sync"), {}, [](const PXJson &) {
        // The callback ignores the answer, so the cart reload and the badge refresh run whether
        // the merge succeeded or failed.
        PXCartStorage::cartNeedReload();
        PXCartStorage::refreshCartCount();
    });
}

void PXUIUtils::showloginViewControllerSusscess(std::function<void()> success, std::function<void()> failed)
{
    MainViewController *root = MainViewController::share();
    // Without a root screen nothing is shown, and neither `success` nor `failed` is ever called.
    if (!root)
        return;
    UIView *host = root->view();

    auto *login = new PXLoginVC();
    // The cart sync is issued only on ok and before `success`; a cancelled sign-in leaves the
    // device's cart as it was.
    login->setCompletionBlock([success, failed](bool ok) {
        if (ok) {
            syncCartAfterSignIn();
            if (success)
                success();
        } else if (failed) {
            failed();
        }
    });

    auto *nav = new UINavigationController(login);
    nav->setModalPresentationStyle(UIModalPresentationStyle::FormSheet);

    auto *card = new LoginModelView(QRectF(0, 0, 384, 500), nav);
    card->layer()->setCornerRadius(16);
    card->setCenter(host->bounds().center());
    card->setTag(LoginModelView::kTag);
    host->addSubview(card);
    card->show();

    const QSizeF screen = UIScreen::mainScreen()->bounds().size();
    // The mask takes the longer screen side as width and the shorter as height, so a 768 x 1024
    // screen gives a 1024 x 768 mask whatever orientation the screen reports.
    auto *mask = new LoginMaskView(QRectF(0, 0, std::max(screen.width(), screen.height()),
                                          std::min(screen.width(), screen.height())));
    // Centred where the card rests, not where its slide-in has it now: the mask then covers the
    // whole root screen, and nothing behind the card can be touched at any edge.
    mask->setCenter(host->bounds().center());
    // Inserted directly below the card, so the card stays on top and takes touches while the mask
    // blocks everything behind it.
    host->insertSubviewBelow(mask, card);

    // The guards turn null once a view is destroyed, so the dismiss block, which may run after the
    // card or mask is gone, only touches views still alive.
    QPointer<LoginMaskView> maskGuard(mask);
    QPointer<LoginModelView> cardGuard(card);
    login->setDismissBlock([maskGuard, cardGuard] {
        if (maskGuard)
            maskGuard->removeFromSuperview();
        if (cardGuard)
            cardGuard->cancel();
    });
}

bool PXUIUtils::isLogin()
{
    // The signed-in state lives in memory (the state file only mirrors it): no file read here.
    return pxIntegerValue(PXUserInfo::sharedUserInfo()->loginState()) == 1;
}

bool PXUIUtils::isSignInRequired(const std::shared_ptr<PXModel> &model)
{
    // A null model, or one without an error, is false even when its errorCode would equal
    // kSignInRequiredCode.
    return model && model->hasError() && model->errorCode() == kSignInRequiredCode;
}

bool PXUIUtils::isSignInRequired(const PXJson &answer)
{
    // Only a top-level object's errorCode is checked; arrays and scalars are never
    // sign-in-required.
    return answer.isObject() && answer[std::string_view("errorCode")].integerValue() == kSignInRequiredCode;
}

bool PXUIUtils::signOutLostSession()
{
    if (!isLogin())
        return false;
    SetupTableViewController::signOutOnDevice();
    // The cart the device shows from now on is the device's own, not the account's.
    PXCartStorage::cartNeedReload();
    return true;
}

bool PXUIUtils::signInAgain(ToolBarAction action)
{
    if (!signOutLostSession())
        return false;
    // On success `action` is selected with popToRoot set and no animation; no failure callback is
    // passed, so a dismissed card leaves the shopper wherever the sign-out left them.
    showloginViewControllerSusscess([action] { selectToolBarIndex(action, true, false); }, {});
    return true;
}

double PXUIUtils::canvasUseableWidth(UIInterfaceOrientation orientation)
{
    // Only LandscapeLeft and LandscapeRight count as landscape; portrait, upside-down and any
    // other value take the portrait sizes, so LandscapeRight gives 950 and Portrait 694.
    const bool landscape = orientation == UIInterfaceOrientation::LandscapeLeft
                           || orientation == UIInterfaceOrientation::LandscapeRight;
    return landscape ? 950 : 694;
}

double PXUIUtils::canvasUseableHeight(UIInterfaceOrientation orientation)
{
    const bool landscape = orientation == UIInterfaceOrientation::LandscapeLeft
                           || orientation == UIInterfaceOrientation::LandscapeRight;
    return landscape ? 748 : 1004;
}

namespace {
UIInterfaceOrientation rootOrientation()
{
    MainViewController *root = MainViewController::share();
    // Before the root screen exists the sizes fall back to landscape, so canvasUseableWidth() then
    // returns 950.
    return root ? root->interfaceOrientation() : UIInterfaceOrientation::LandscapeLeft;
}
} // namespace

double PXUIUtils::canvasUseableWidth()
{
    return canvasUseableWidth(rootOrientation());
}

double PXUIUtils::canvasUseableHeight()
{
    return canvasUseableHeight(rootOrientation());
}

bool PXUIUtils::isHighScreen()
{
    return UIScreen::mainScreen()->scale() > 1;
}

bool PXUIUtils::isIOS7()
{
    return UIDevice::currentDevice()->systemVersionNumber() >= 7;
}

UIViewController *PXUIUtils::curVisibleViewController()
{
    MainViewController *root = MainViewController::share();
    return root ? root->canvasVisibleViewController() : nullptr;
}

void PXUIUtils::setCartBadge(const QString &text)
{
    MainViewController *root = MainViewController::share();
    if (!root || !root->toolbarView())
        return;
    // Text whose integer value is 0 or less clears the badge with an empty string: "3" shows "3",
    // "0" shows nothing.
    root->toolbarView()->setCartBadge(pxIntValue(text) >= 1 ? text : QString());
}

void PXUIUtils::refreshCartCount()
{
    PXCartStorage::refreshCartCount();
}

void PXUIUtils::refreshCart()
{
    MainViewController *root = MainViewController::share();
    UINavigationController *cart = root ? root->cartNav_new() : nullptr;
    if (!cart)
        return;
    // Only the bottom controller of the cart stack is checked; an empty stack, or a first
    // controller that is not a PXCartViewController, updates nothing even if a cart screen is
    // pushed above it.
    const QList<UIViewController *> stack = cart->viewControllers();
    if (auto *screen = stack.isEmpty() ? nullptr : qobject_cast<PXCartViewController *>(stack.first()))
        screen->update();
}

void PXUIUtils::setNeedUpdate(bool needUpdate)
{
    // The flag travels in the user info under NSNotification::kValueObjectKey with no sender
    // object; receivers read it from there.
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(ToolBarView::kNeedUpdateNotification), nullptr,
        QVariantMap{{QString::fromLatin1(NSNotification::kValueObjectKey), needUpdate}});
}

QString PXUIUtils::getElement(int index, const QString &dateString, const QString &formatString)
{
    // The index picks the output pattern: index 1 formats with "M", so month 03 comes back as "3",
    // not "03"; index 0 keeps four year digits.
    static const char *const parts[] = {"yyyy", "M", "d", "H", "m", "s"};
    if (index < 0 || index > 5)
        return QString();
    // Only a null formatString takes the default; an empty but non-null string is passed through
    // as the format itself.
    const QString format = formatString.isNull() ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : formatString;
    // QLocale::c() parses and formats independently of the device language, so a text whose minute
    // is 05 yields "5" for index 4.
    const QDateTime date = QLocale::c().toDateTime(dateString, format);
    if (!date.isValid())
        return QString();
    return QLocale::c().toString(date, QString::fromLatin1(parts[index]));
}

void PXUIUtils::getTimeStamp(std::function<void(double)> success, std::function<void(double)> failed)
{
    PXMessageCenter::sharedCenter()->getTimeStamp([success, failed](double time) {
        // -1 is the only failure marker; any other value, including 0 or other negatives, goes to
        // `success`, and an empty callback is skipped.
        if (time == -1) {
            if (failed)
                failed(time);
        } else if (success) {
            success(time);
        }
    });
}

void PXUIUtils::showShopStoreVieController(std::function<void(const QString &)> block, const QString &shopID)
{
    ShowShopstoreCenter *center = ShowShopstoreCenter::shareShopstoreCenter();
    // The block is set on the shared centre before shoptype is called, so an answer delivered
    // during that call already finds it.
    center->setShowblock([block](const QString &showType) {
        if (block)
            block(showType);
    });
    center->shoptype(QStringLiteral("2"), shopID);
}
