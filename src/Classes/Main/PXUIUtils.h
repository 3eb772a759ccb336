#pragma once

#include "Classes/Main/ToolBarAction.h"
#include "platform/uikit/UIGeometry.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

class PXJson;
class PXModel;
class UIViewController;

// Class operations that give every screen access to the application shell (tool-bar
// selection, the sign-in card, canvas sizes, the cart badge, the update mark) and the link
// router that turns in-app links into opened screens. No instances; main thread only.
class PXUIUtils
{
public:
    PXUIUtils() = delete;

    // ---- shell -----------------------------------------------------------------------------
    // Selects an action on the root screen's tool bar exactly as a tap would; then, when
    // popToRoot is set, pops the stack shown after the selection to its root.
    static void selectToolBarIndex(ToolBarAction index, bool popToRoot, bool animated);
    // Shows the sign-in card over the whole root screen. `success` runs after a successful
    // sign-in, `failed` when the shopper gives up; either may be empty. Every successful
    // sign-in first sends "cart_sync" once (syncCartAfterSignIn).
    static void showloginViewControllerSusscess(std::function<void()> success, std::function<void()> failed);
    // Merges the device's cart into the signed-in shopper's ("cart_sync"), then reloads the
    // cart and the tool bar's badge whatever the answer.
    static void syncCartAfterSignIn();
    // Re-reads the signed-in state file; true when its login state is 1.
    static bool isLogin();

    // ---- a session the mall no longer knows -------------------------------------------------
    // The errorCode of the mall's answer to a request that needs a signed-in shopper when it
    // does not know the device's session (signed out elsewhere, expired, the mall restarted).
    static constexpr qint64 kSignInRequiredCode = 96;
    // True for an error answer with that code (a model, or an answer read as it came).
    static bool isSignInRequired(const std::shared_ptr<PXModel> &model);
    static bool isSignInRequired(const PXJson &answer);
    // The mall no longer knows the session the device still holds: signs the device out as the
    // settings panel's sign-out does (state and token, the cart badge, unread marks, the home
    // page shown) and makes the cart reload as the device's. Returns false, changing nothing,
    // when the device is already signed out, so the several refusals of one screen sign out once.
    static bool signOutLostSession();
    // signOutLostSession(), then the sign-in card over the home page; after signing in again the
    // tool bar's `action` is chosen, so the screen the shopper was on comes back with fresh
    // answers. Returns false, showing nothing, when the device was already signed out.
    static bool signInAgain(ToolBarAction action);
    // The content canvas right of the tool bar: 950 x 748 in landscape, 694 x 1004 otherwise.
    static double canvasUseableWidth();
    static double canvasUseableHeight();
    static double canvasUseableWidth(UIInterfaceOrientation orientation);
    static double canvasUseableHeight(UIInterfaceOrientation orientation);
    static bool isHighScreen();
    static bool isIOS7();
    static UIViewController *curVisibleViewController();
    // The badge shows `text` when its integer value is 1 or more; otherwise no badge.
    static void setCartBadge(const QString &text);
    // Asks the server for the cart total and sets the badge.
    static void refreshCartCount();
    // Reloads the cart screen at the root of the cart stack.
    static void refreshCart();
    // Broadcasts "kNeedUpdate": the about button's "new" mark shows or hides.
    static void setNeedUpdate(bool needUpdate);
    // One part of a date text parsed with `formatString` (null: "yyyy-MM-dd HH:mm:ss"):
    // 0 year, 1 month, 2 day, 3 hour, 4 minute, 5 second; a null QString for other indexes or
    // an unparsable text.
    static QString getElement(int index, const QString &dateString, const QString &formatString = QString());
    // The server time from the message centre: -1 calls `failed`, anything else `success`.
    static void getTimeStamp(std::function<void(double)> success, std::function<void(double)> failed);
    // Asks the shop show-type centre for the shop's show type and hands it to `block`.
    static void showShopStoreVieController(std::function<void(const QString &)> block, const QString &shopID);

    // ---- link router -----------------------------------------------------------------------
    // CMS dictionaries travel in `data` as QVariant::fromValue(PXJson).
    static void actionForLinkURL(const QString &linkUrl);
    static void actionForLinkURL(const QString &linkUrl, qint64 logPageID, const QVariant &data = QVariant());
    static void actionForLinkURL(const QString &linkUrl, qint64 logPageID, const QString &withOthers, const QVariant &data);
    static void actionForLinkURL(const QString &linkUrl, const QVariantMap &data);   // the router proper
    static QString getProperty(const QString &key, const QString &formLinkURL);
};
