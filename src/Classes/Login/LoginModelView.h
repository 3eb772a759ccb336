#pragma once

#include "platform/uikit/UIView.h"

#include <QPointer>

class UINavigationController;

// The sign-in card: a view holding a navigation controller's view (the sign-in screen). It
// keeps the controller alive as long as the card lives. `show` slides it in from below;
// `cancel` slides it out and removes it.
class LoginModelView : public UIView
{
    Q_OBJECT
public:
    static constexpr int kTag = 1002;

    LoginModelView(const QRectF &frame, UINavigationController *nav);

    void show();
    void cancel();
    UINavigationController *nav() const { return nav_.data(); }

private:
    QPointer<UINavigationController> nav_;
};
