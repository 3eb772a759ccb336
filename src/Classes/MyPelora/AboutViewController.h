#pragma once

#include "platform/uikit/UIViewController.h"

#include <QPointer>

class PXPadAboutView;

// Holder of the about panel (tool-bar action 7): its view holds a PXPadAboutView filling it; the
// panel slides in when the holder's view is about to appear and out when it is about to
// disappear. The root screen keeps one and closes it through aboutView() when another action
// is chosen.
class AboutViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit AboutViewController(QObject *parent = nullptr);

    PXPadAboutView *aboutView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    QPointer<PXPadAboutView> aboutView_;
};
