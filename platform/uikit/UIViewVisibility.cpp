#include "platform/uikit/UIViewVisibility.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

namespace {

// How deep below a sibling stacked above the view an opaque cover is looked for: a panel's
// own background usually sits a few levels under the container that slides it in.
constexpr int kVisibilityCoverDepth = 5;

// The reach of a view no ancestor clips (scene points each way).
constexpr double kVisibilityUnclipped = 1e9;

// The dynamic property a modal view carries (see setModal).
constexpr const char *kVisibilityModalProperty = "pxModalView";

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

} // namespace

bool UIViewVisibility::canBeSeen(const UIView *view)
{
    const UIWindow *window = view ? view->window() : nullptr;
    if (!window || !view->isVisible() || view->effectiveOpacity() <= 0)
        return false;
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

void UIViewVisibility::setModal(UIView *view, bool modal)
{
    if (view)
        view->setProperty(kVisibilityModalProperty, modal);
}

bool UIViewVisibility::isModal(const UIView *view)
{
    return view && view->property(kVisibilityModalProperty).toBool();
}

bool UIViewVisibility::isBehindModal(const UIView *view)
{
    if (!view)
        return false;
    for (const UIView *child = view, *parent = view->superview(); parent; child = parent, parent = parent->superview()) {
        const QList<UIView *> &siblings = parent->subviews();
        for (qsizetype i = siblings.indexOf(const_cast<UIView *>(child)) + 1; i < siblings.size(); ++i)
            if (siblings.at(i)->isVisible() && isModal(siblings.at(i)))
                return true;
    }
    return false;
}

bool UIViewVisibility::mayMoveOnItsOwn(const UIView *view)
{
    return !isOutOfSight(view) && !isBehindModal(view);
}
