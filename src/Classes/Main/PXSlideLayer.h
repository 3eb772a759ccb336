#pragma once

#include "PXDevLib/PXUILib/PXMoveShowView/PXMoveShowView.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>

class UIView;
class UIViewController;
class UINavigationController;

// The one presenter of slide-in panels: a view, or a controller inside its own navigation
// controller (`slipNav`, onto which the screen inside pushes further screens), slides in over
// the root screen's view on a dimmed backdrop. One panel at a time: a show request while a
// panel is open is ignored as a whole. When the panel has closed, the stored completion runs
// once, then the target's closed action (only while the target lives).
//
// Positions: 0 from the top, 1 from the bottom, 2 from the left, 3 from the right (every panel
// of the application uses 3). lockBlank: a backdrop tap does not close and the panel cannot be
// dragged closed; lockPan: only the dragging is locked.
//
// Main thread only.
class PXSlideLayer : public QObject, public PXMoveShowDelegate
{
    Q_OBJECT
public:
    using Completion = std::function<void()>;
    // Performed on the target when the panel has closed; never called once the target is gone.
    using ClosedAction = std::function<void()>;

    static PXSlideLayer *sharedLayer();

    // ---- view panels ----
    void callSlideLayerWithView(UIView *view, int position, const QRectF &limitRect, bool lockBlank, bool lockPan,
                                QObject *target, ClosedAction closedAction);
    void callSlideLayerWithView(UIView *view, int position, bool lockBlank, QObject *target, ClosedAction closedAction);
    void callSlideLayerWithView(UIView *view, int position, bool lockBlank = false);

    // ---- controller panels (wrapped in `slipNav`) ----
    void callSlideLayerWithViewCtrlor(UIViewController *controller, int position, const QRectF &limitRect,
                                      bool lockBlank, bool lockPan, QObject *target, ClosedAction closedAction);
    void callSlideLayerWithViewCtrlor(UIViewController *controller, int position, bool lockBlank, QObject *target,
                                      ClosedAction closedAction);
    void callSlideLayerWithViewCtrlor(UIViewController *controller, int position, bool lockBlank = false);

    // A view or a controller with a completion and no target; any other object is ignored.
    void callSlideLayerWithObject(QObject *object, int position, const QRectF &limitRect, bool lockBlank,
                                  bool lockPan, Completion completion);

    // Closes the open panel (animated); nothing happens when none is open.
    void closeSlideLayer();
    // Closes the open panel, running `completion` once it has closed. With no panel open the
    // request is dropped together with its completion, so a stale block never runs at the
    // close of some later panel.
    void closeSlideLayer(Completion completion);

    // The top controller of `slipNav` for a controller panel, the content view for a view
    // panel, null when no panel is open.
    QObject *visibleSlideLayer() const;
    UINavigationController *slipNav() const { return m_slipNav.data(); }
    PXMoveShowView *slipPage() const { return m_slipPage.data(); }
    bool isOpen() const { return !m_slipPage.isNull(); }

    QObject *target() const { return m_target.data(); }
    void setTarget(QObject *target) { m_target = target; }
    ClosedAction closedAction() const { return m_closedAction; }
    void setClosedAction(ClosedAction action) { m_closedAction = std::move(action); }
    Completion closeCompletionBlock() const { return m_closeCompletion; }
    void setCloseCompletionBlock(Completion completion) { m_closeCompletion = std::move(completion); }

    // The panel's end of closing.
    void pxMoveShowViewDidClose(PXMoveShowView *view) override;

    // Where panels are shown: the root screen's view (the key window's root view without one).
    static UIView *hostView();

private:
    PXSlideLayer() = default;
    bool showView(UIView *view, int position, const QRectF &limitRect, bool lockBlank, bool lockPan);

    QPointer<PXMoveShowView> m_slipPage;
    QPointer<UINavigationController> m_slipNav;
    QPointer<QObject> m_target;
    ClosedAction m_closedAction;
    Completion m_closeCompletion;
};

// ---- navigation categories ----------------------------------------------------------------------
// A navigation controller marked as living in a panel closes the panel before it pushes.
void setIsInSlideNavigationStack(UINavigationController *nav, bool inSlideStack);
bool isInSlideNavigationStack(const UINavigationController *nav);

// Installs the application-wide navigation behaviour once: every controller's appearance first
// refreshes the tool bar's back button from the shown stack, and pushes on a marked navigation
// controller close the open panel first. Called by AppDelegate when the root screen is set.
void installPXTransferManager();
