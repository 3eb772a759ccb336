#pragma once

#include "platform/uikit/UIViewController.h"

// The personal-centre menu screen, root of the personal-centre stack. What the shell needs of
// it: reloading its header data.
class MyPeloraViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit MyPeloraViewController(QObject *parent = nullptr);

    // Reloads the header data (the personal-centre screens bring the request with them).
    virtual void getMypeloraInfo();

    void viewDidLoad() override;
};
