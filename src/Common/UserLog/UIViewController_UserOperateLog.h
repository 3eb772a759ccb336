#pragma once

#include <QString>

class UIViewController;

// UIViewController(UserOperateLog): a will-appear hook that would write a debug line for every
// screen. It is installed nowhere: the load hook's once-only block is empty.
void UIViewController_UserOperateLog_load();
// The debug line "<class> will appear \n"; then the controller's own will-appear handling.
void pxViewWillAppear(UIViewController *controller, bool animated);
