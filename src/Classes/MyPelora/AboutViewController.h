#pragma once

#include "platform/uikit/UIViewController.h"

#include <QPointer>

class PXPadAboutView;

// Holder of the about panel: its view holds a PXPadAboutView filling it; the panel is shown
// when the holder's view is about to appear and closed when it is about to disappear.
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
