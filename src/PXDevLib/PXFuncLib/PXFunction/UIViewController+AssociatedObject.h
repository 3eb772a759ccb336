#pragma once

// UIViewController(AssociatedObject) and UIViewController(AnimationCompletedFlag).

#include <functional>

class UIViewController;

bool hidesTabBarWhenViewWillAppear(const UIViewController *controller);
void setHidesTabBarWhenViewWillAppear(UIViewController *controller, bool hides);
// The app never hides the bottom bar on push: this does nothing, for every controller.
void setHidesBottomBarWhenPushed(UIViewController *controller, bool hides);

// Both do nothing.
void addAnimationCompletedBlock(UIViewController *controller, const std::function<void()> &block);
void bl_viewDidAppear(UIViewController *controller, bool animated);
