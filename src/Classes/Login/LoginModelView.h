#pragma once

#include "platform/uikit/UIView.h"

#include <QPointer>

class UINavigationController;

// The sign-in card: a 384 x 500 view in the middle of the root screen holding the navigation
// controller whose root is the sign-in screen, so screens pushed from it stay inside the card.
// The shell's sign-in presenter makes it (tag 1002, by which the sign-in screen finds it to move
// it above the keyboard), shows it and later cancels it. It keeps the controller alive as long
// as it lives.
//
// Main thread only.
class LoginModelView : public UIView
{
    Q_OBJECT
public:
    static constexpr int kTag = 1002;

    // A null controller gives an empty card.
    LoginModelView(const QRectF &frame, UINavigationController *nav);
    ~LoginModelView() override;

    // Rises from below the screen to 30 points above the middle in 0.3 s, settles in 0.1 s; its
    // stack appears at once.
    void show();
    // Rises 30 points in 0.1 s, falls below the screen in 0.3 s, then its stack disappears, it
    // leaves its superview and is deleted with its screens.
    void cancel();
    UINavigationController *nav() const { return nav_.data(); }

private:
    void disappear();

    QPointer<UINavigationController> nav_;
};
