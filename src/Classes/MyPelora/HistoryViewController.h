#pragma once

#include "platform/uikit/UIViewController.h"

// The browsing-history screen: shown in the slide-in panel, and root of the (never shown)
// history stack.
class HistoryViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit HistoryViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
};
