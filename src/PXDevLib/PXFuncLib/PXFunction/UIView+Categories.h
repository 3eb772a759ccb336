#pragma once

// Additions to UIView, as free functions over the platform's views:
// UIView(viewController), UIView(setFrameProperty), UIView(Params), UIView(getSuperViewCell).

#include <QMetaObject>
#include <functional>

class UIView;
class UIImageView;
class UIViewController;
class UITableViewCell;

// ---- UIView(viewController) ----
// The first view controller up the view's responder chain, or nullptr.
UIViewController *firstAvailableUIViewController(const UIView *view);
UIViewController *traverseResponderChainForUIViewController(const UIView *view);
// offset + the origin y of every ancestor up to and including the first one for which
// `isOfClass` holds (all ancestors when none does); the view's own origin is not counted.
float traverseViewChainForView(const UIView *view, const std::function<bool(const UIView *)> &isOfClass,
                               float offset);
float findViewOffsetToSuperviewClass(const UIView *view, const std::function<bool(const UIView *)> &isOfClass);
template <typename T>
float findViewOffsetToSuperviewClass(const UIView *view)
{
    return findViewOffsetToSuperviewClass(view, [](const UIView *v) { return dynamic_cast<const T *>(v) != nullptr; });
}
// Moves the view down by `y` points.
void shiftViewPositionY(UIView *view, float y);
// The key window without the status bar, as a new image view owned by the caller (nullptr
// without a key window).
UIImageView *screenshotForScreen();
// The view rendered into a new image view owned by the caller (a hidden view is shown for the
// time of the rendering).
UIImageView *screenshotForView(UIView *view);

// ---- UIView(setFrameProperty) ----
void setX(UIView *view, double x);
void setY(UIView *view, double y);
void setW(UIView *view, double w);
void setH(UIView *view, double h);

// ---- UIView(Params) ----
bool mutex(const UIView *view);
void setMutex(UIView *view, bool mutex);

// ---- UIView(getSuperViewCell) ----
// The nearest table view cell among the view's first ten ancestors.
UITableViewCell *getSuperViewCell(const UIView *view);
