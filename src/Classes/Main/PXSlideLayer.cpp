/*
 * Presents one slide-in panel at a time over hostView, as a PXMoveShowView that wraps either a
 * plain view or a controller inside a bar-less UINavigationController. The layer is the panel's
 * delegate: pxMoveShowViewDidClose clears m_slipPage and m_slipNav, ends the stack's appearance,
 * and then runs the stored completion and the target's closed action. A non-null m_slipPage is the
 * open state, so each show entry checks isOpen first and rolls back the callbacks it stored when
 * the panel did not open. The free functions mark navigation stacks as living in a panel and
 * install the hooks that close the panel before such a stack pushes.
 */
#include "Classes/Main/PXSlideLayer.h"

#include "AppDelegate/AppDelegate.h"
#include "Classes/Main/MainViewController.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace {
const char *kInSlideStackProperty = "px_isInSlideNavigationStack";
}

PXSlideLayer *PXSlideLayer::sharedLayer()
{
    // Allocated on first call and not deleted here, so the layer outlives every panel that names
    // it as delegate.
    static PXSlideLayer *layer = new PXSlideLayer;
    return layer;
}

UIView *PXSlideLayer::hostView()
{
    // Tried in order: the main view controller's view, then the key window's root controller's
    // view, then the key window itself. The result is null only when there is no main controller
    // and no key window.
    if (AppDelegate *app = AppDelegate::sharedDelegate()) {
        if (MainViewController *main = app->mainViewCtrlor())
            return main->view();
    }
    if (UIWindow *key = UIApplication::sharedApplication()->keyWindow()) {
        if (UIViewController *root = key->rootViewController())
            return root->view();
        return key;
    }
    return nullptr;
}

bool PXSlideLayer::showView(UIView *view, int position, const QRectF &limitRect, bool lockBlank, bool lockPan)
{
    UIView *host = hostView();
    if (!view || isOpen() || !host)
        return false;
    // A null limitRect means the whole host; for example, a 1024×768 host gives a frame at 0,0
    // sized 1024×768.
    const QRectF frame = limitRect.isNull() ? QRectF(QPointF(0, 0), host->frame().size()) : limitRect;
    auto *page = new PXMoveShowView(frame, position, view->frame().size());
    page->setSizeLocked(false);
    page->setContentView(view);
    page->setLockBlank(lockBlank);
    page->setDelegate(this);
    page->setPanEnabled(!lockPan);
    page->setUseBackGround(true);
    // From here isOpen is true, so any further show request is ignored until the close callback
    // clears this pointer.
    m_slipPage = page;
    page->callInView(host);
    return true;
}

void PXSlideLayer::callSlideLayerWithView(UIView *view, int position, const QRectF &limitRect, bool lockBlank,
                                          bool lockPan, QObject *target, ClosedAction closedAction)
{
    if (!view || isOpen())
        return;
    // Callbacks left by an earlier panel are cleared. New ones are kept only when both a target
    // and an action are given.
    m_target = nullptr;
    m_closedAction = nullptr;
    if (target && closedAction) {
        m_target = target;
        m_closedAction = std::move(closedAction);
    }
    // When the panel did not show, the callbacks just stored are dropped, so they cannot fire at
    // the close of a later panel.
    if (!showView(view, position, limitRect, lockBlank, lockPan)) {
        m_target = nullptr;
        m_closedAction = nullptr;
    }
}

void PXSlideLayer::callSlideLayerWithView(UIView *view, int position, bool lockBlank, QObject *target,
                                          ClosedAction closedAction)
{
    // This overload passes lockBlank for lockPan as well, so a locked backdrop also locks
    // dragging.
    callSlideLayerWithView(view, position, QRectF(), lockBlank, lockBlank, target, std::move(closedAction));
}

void PXSlideLayer::callSlideLayerWithView(UIView *view, int position, bool lockBlank)
{
    callSlideLayerWithView(view, position, lockBlank, nullptr, nullptr);
}

void PXSlideLayer::callSlideLayerWithViewCtrlor(UIViewController *controller, int position,
                                                const QRectF &limitRect, bool lockBlank, bool lockPan,
                                                QObject *target, ClosedAction closedAction)
{
    if (!controller || isOpen() || !hostView())
        return;
    // The panel takes the size the controller's own view has before the stack lays it out
    // (loading the stack's view would size the controller's view to the whole screen first).
    const QRectF panelFrame = controller->view()->frame();
    auto *nav = new UINavigationController(controller);
    nav->setNavigationBarHidden(true);
    nav->view()->setFrame(panelFrame);
    m_slipNav = nav;
    callSlideLayerWithView(nav->view(), position, limitRect, lockBlank, lockPan, target, std::move(closedAction));
    // The view overload reports no result, so isOpen is checked here; when no panel opened, the
    // stack made above is deleted.
    if (!isOpen()) {
        m_slipNav = nullptr;
        delete nav;
        return;
    }
    // The panel's stack belongs to no container, so it is told itself that it appears.
    nav->beginAppearanceTransition(true, true);
    nav->endAppearanceTransition();
}

void PXSlideLayer::callSlideLayerWithViewCtrlor(UIViewController *controller, int position, bool lockBlank,
                                                QObject *target, ClosedAction closedAction)
{
    callSlideLayerWithViewCtrlor(controller, position, QRectF(), lockBlank, lockBlank, target,
                                 std::move(closedAction));
}

void PXSlideLayer::callSlideLayerWithViewCtrlor(UIViewController *controller, int position, bool lockBlank)
{
    callSlideLayerWithViewCtrlor(controller, position, lockBlank, nullptr, nullptr);
}

void PXSlideLayer::callSlideLayerWithObject(QObject *object, int position, const QRectF &limitRect,
                                            bool lockBlank, bool lockPan, Completion completion)
{
    if (!object || isOpen())
        return;
    auto *controller = qobject_cast<UIViewController *>(object);
    auto *view = qobject_cast<UIView *>(object);
    if (!controller && !view)
        return;
    // Set before showing, because the show overloads called with a null target and action leave
    // m_closeCompletion untouched. It is cleared again when no panel opened.
    m_closeCompletion = std::move(completion);
    if (controller)
        callSlideLayerWithViewCtrlor(controller, position, limitRect, lockBlank, lockPan, nullptr, nullptr);
    else
        callSlideLayerWithView(view, position, limitRect, lockBlank, lockPan, nullptr, nullptr);
    if (!isOpen())
        m_closeCompletion = nullptr;
}

void PXSlideLayer::closeSlideLayer()
{
    if (m_slipPage)
        m_slipPage->close();
}

void PXSlideLayer::closeSlideLayer(Completion completion)
{
    if (!m_slipPage) {
        // Nothing to close: keeping the block would run it when some unrelated later panel
        // closes.
        m_closeCompletion = nullptr;
        return;
    }
    // Replaces any completion already stored for this panel, such as one from
    // callSlideLayerWithObject.
    m_closeCompletion = std::move(completion);
    m_slipPage->close();
}

QObject *PXSlideLayer::visibleSlideLayer() const
{
    if (!m_slipPage)
        return nullptr;
    // For a controller panel this is the stack's current top, which changes as screens are pushed
    // inside the panel.
    if (m_slipNav)
        return m_slipNav->topViewController();
    return m_slipPage->contentView();
}

void PXSlideLayer::pxMoveShowViewDidClose(PXMoveShowView *view)
{
    // A close report from a panel other than the current one is ignored.
    if (view != m_slipPage)
        return;
    view->setDelegate(nullptr);
    m_slipPage = nullptr;
    // The navigation controller goes once its view has left the panel (the panel removes its
    // content right after this call).
    if (UINavigationController *nav = m_slipNav.data()) {
        m_slipNav = nullptr;
        // The stack is told it disappears, matching the appearance calls made when it opened. It
        // is deleted later because the panel still removes its view after this call returns.
        nav->beginAppearanceTransition(false, true);
        nav->endAppearanceTransition();
        nav->deleteLater();
    }
    // The panel removes itself from the root view right after this call; a detached view is
    // deleted.

    Completion completion = std::move(m_closeCompletion);
    m_closeCompletion = nullptr;
    QPointer<QObject> target = m_target;
    ClosedAction action = std::move(m_closedAction);
    m_target = nullptr;
    m_closedAction = nullptr;
    if (completion)
        completion();
    // The action runs only while the QPointer still tracks a live target.
    if (target && action)
        action();
}

// ---- navigation categories ----------------------------------------------------------------------

void setIsInSlideNavigationStack(UINavigationController *nav, bool inSlideStack)
{
    // The mark is a dynamic property; a stack that never had it set reads as false.
    if (nav)
        nav->setProperty(kInSlideStackProperty, inSlideStack);
}

bool isInSlideNavigationStack(const UINavigationController *nav)
{
    return nav && nav->property(kInSlideStackProperty).toBool();
}

void installPXTransferManager()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    UIViewController::setWillRunViewDidAppearHook([](UIViewController *) {
        if (MainViewController *main = MainViewController::share())
            main->checkAndSetToolbarBackState();
    });
    UINavigationController::setWillPushHook([](UINavigationController *nav, UIViewController *) {
        // Passing null replaces any pending completion, so a push from a panel's stack closes that
        // panel without running the completion stored for it.
        if (isInSlideNavigationStack(nav))
            PXSlideLayer::sharedLayer()->closeSlideLayer(nullptr);
    });
}
