#pragma once

#include "platform/uikit/UIViewController.h"

#include <functional>

// Holder of the search panel, shown by the root screen right of the tool bar. Closing the
// panel removes the holder's view from its superview (the panel's close block).
class SearchViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit SearchViewController(QObject *parent = nullptr);

    // Closes the panel: runs the close block, which takes the holder's view off screen.
    void closeSearchPanel();
    std::function<void()> closeBlock() const { return closeBlock_; }

    void viewDidLoad() override;

private:
    std::function<void()> closeBlock_;
};
