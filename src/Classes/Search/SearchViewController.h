#pragma once

#include "platform/uikit/UIViewController.h"

#include <functional>

// Holder of the search panel, shown by the root screen right of the tool bar for tool-bar
// action 2. It puts the one shared PXSearchView into its own view before each show and asks it
// to slide in; the panel's close block takes the holder's view off screen once the panel has
// slid out. Main thread only.
class SearchViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit SearchViewController(QObject *parent = nullptr);

    // Shows the panel in the holder's view (the root screen calls it after adding the view).
    void showSearchPanel();
    // Slides the panel out; the close block then removes the holder's view.
    void closeSearchPanel();
    std::function<void()> closeBlock() const { return closeBlock_; }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    std::function<void()> closeBlock_;
};
