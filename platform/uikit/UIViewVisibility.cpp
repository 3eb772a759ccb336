#include "platform/uikit/UIViewVisibility.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace {

// How deep below a sibling stacked above the view an opaque cover is looked for: a panel's
// own background usually sits a few levels under the container that slides it in.
constexpr int kVisibilityCoverDepth = 5;

// The reach of a view no ancestor clips (scene points each way).
constexpr double kVisibilityUnclipped = 1e9;

// The part of `view` (and of what its subviews draw) inside its window, after the clipping of
// its ancestors; empty when none.
QRectF visibilityShownRect(const UIView *view, const UIWindow *window)
{
    // Subviews may draw outside a view that does not clip (a container of no size, say).
    const QRectF own = view->clipsToBounds() ? view->bounds() : view->bounds() | view->childrenBoundingRect();
    return view->mapRectToScene(own) & UIViewVisibility::ancestorsClip(view) & window->mapRectToScene(window->bounds());
}

// `cover` or one of its descendants paints an opaque rectangle (a background colour, a photo)
// over the whole of `rect`.
bool visibilityCovers(const UIView *cover, const QRectF &rect, int depth)
{
    if (!cover->isVisible())
        return false;
    const QRectF opaque = cover->opaqueRect();
    if (!opaque.isEmpty() && cover->effectiveOpacity() >= 1.0 && cover->sceneTransform().type() <= QTransform::TxScale
        && cover->mapRectToScene(opaque).contains(rect))
        return true;
    if (depth == 0)
        return false;
    for (const UIView *sub : cover->subviews())
        if (visibilityCovers(sub, rect, depth - 1))
            return true;
    return false;
}

// Views waiting to be seen (wakeWhenSeen), and whether a look at them is already posted.
struct VisibilityWatch {
    int id;
    QPointer<UIView> view;
    std::function<void()> wake;
};
std::vector<VisibilityWatch> gVisibilityWatches;
int gVisibilityLastWatchId = 0;
bool gVisibilityLookPosted = false;

// Wakes the watches whose view is now in sight; runs once per posted look, after the changes
// of that turn have settled.
void visibilityLook()
{
    gVisibilityLookPosted = false;
    std::vector<std::function<void()>> woken;
    for (auto it = gVisibilityWatches.begin(); it != gVisibilityWatches.end();) {
        if (!it->view) {
            it = gVisibilityWatches.erase(it);
        } else if (!UIViewVisibility::isOutOfSight(it->view)) {
            woken.push_back(std::move(it->wake));
            it = gVisibilityWatches.erase(it);
        } else {
            ++it;
        }
    }
    // A wake may start a new watch or change views: the list is settled before any runs.
    for (const auto &wake : woken)
        wake();
}

// Whether a change of `changed` can change what is seen of `view`: it is `view` or an ancestor
// of it, or it lies inside a view stacked above `view`.
bool visibilityChangeReaches(const UIView *changed, const UIView *view)
{
    for (const UIView *c = changed; c; c = c->superview()) {
        const UIView *parent = c->superview();
        for (const UIView *up = view; up; up = up->superview()) {
            if (up == c)
                return c == changed;   // an ancestor of `view` (or itself) above a change inside it
            if (parent && up->superview() == parent) {
                const QList<UIView *> &siblings = parent->subviews();
                return siblings.indexOf(const_cast<UIView *>(c)) > siblings.indexOf(const_cast<UIView *>(up));
            }
        }
    }
    return false;
}

void visibilityPostLook()
{
    if (gVisibilityLookPosted || !QCoreApplication::instance())
        return;
    gVisibilityLookPosted = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), visibilityLook, Qt::QueuedConnection);
}

} // namespace

bool UIViewVisibility::canBeSeen(const UIView *view)
{
    const UIWindow *window = view ? view->window() : nullptr;
    if (!window || !view->isVisible() || view->effectiveOpacity() <= 0)
        return false;
    // A hidden or minimised desktop window shows nothing. A window never shown has no desktop
    // window yet: its views are judged by their place alone.
    if (window->hasScreenView()) {
        const QWidget *desktop = const_cast<UIWindow *>(window)->screenView()->window();
        if (!desktop->isVisible() || desktop->isMinimized())
            return false;
    }
    const QRectF shown = visibilityShownRect(view, window);
    if (shown.isEmpty())
        return false;
    for (const UIView *child = view, *parent = view->superview(); parent; child = parent, parent = parent->superview()) {
        const QList<UIView *> &siblings = parent->subviews();
        for (qsizetype i = siblings.indexOf(const_cast<UIView *>(child)) + 1; i < siblings.size(); ++i)
            if (visibilityCovers(siblings.at(i), shown, kVisibilityCoverDepth))
                return false;
    }
    return true;
}

QRectF UIViewVisibility::ancestorsClip(const UIView *view)
{
    QRectF clip(QPointF(-kVisibilityUnclipped, -kVisibilityUnclipped), QPointF(kVisibilityUnclipped, kVisibilityUnclipped));
    for (const UIView *a = view ? view->superview() : nullptr; a; a = a->superview())
        if (a->clipsToBounds())
            clip &= a->mapRectToScene(a->bounds());
    return clip;
}

bool UIViewVisibility::isOutOfSight(const UIView *view)
{
    return view && view->window() && !canBeSeen(view);
}

int UIViewVisibility::wakeWhenSeen(UIView *view, std::function<void()> wake)
{
    const int id = ++gVisibilityLastWatchId;
    gVisibilityWatches.push_back({id, view, std::move(wake)});
    return id;
}

void UIViewVisibility::cancelWake(int id)
{
    for (auto it = gVisibilityWatches.begin(); it != gVisibilityWatches.end(); ++it)
        if (it->id == id) {
            gVisibilityWatches.erase(it);
            return;
        }
}

void UIViewVisibility::sightMayChange(const UIView *changed)
{
    if (gVisibilityWatches.empty() || gVisibilityLookPosted)
        return;
    std::erase_if(gVisibilityWatches, [](const VisibilityWatch &w) { return !w.view; });
    for (const VisibilityWatch &w : gVisibilityWatches)
        if (w.view && (!changed || visibilityChangeReaches(changed, w.view))) {
            visibilityPostLook();
            return;
        }
}
