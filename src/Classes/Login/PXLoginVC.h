#pragma once

#include "platform/uikit/UIViewController.h"

#include <functional>

// The sign-in screen. The shell shows it in the sign-in card and learns the result through
// two blocks: the dismiss block when the screen closes, then the completion block with the
// success flag (true after a successful sign-in, false when the shopper gives up).
class PXLoginVC : public UIViewController
{
    Q_OBJECT
public:
    explicit PXLoginVC(QObject *parent = nullptr);

    void setCompletionBlock(std::function<void(bool success)> block) { completionBlock_ = std::move(block); }
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }

    // Closes the screen with a result: the dismiss block, then the completion block. Each
    // block runs at most once.
    void finishWithResult(bool success);
    // The close button: gives up.
    void cancelLogin() { finishWithResult(false); }

    void viewDidLoad() override;

private:
    std::function<void(bool)> completionBlock_;
    std::function<void()> dismissBlock_;
    bool finished_ = false;
};
