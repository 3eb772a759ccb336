#pragma once

// The base of the test fakes of the link router's presenter: a shell that shows nothing.
//
// Its routing context is an empty root screen (no stacks, no panel, the landscape root's
// 1024 x 748); every presentation is dropped, and the controller handed along deleted (the
// presenter owns it); a panel's close runs its follow-up at once; no other application opens;
// acting links from outside are left unconfirmed. A fake derives from it and overrides only
// what it records. Used on the main thread, where the router runs.

#include "Classes/Main/PXLinkRouter.h"
#include "platform/uikit/UIViewController.h"

#include <functional>

class PXLinkPresenterStub : public PXLinkPresenter
{
public:
    static constexpr QSizeF kRootViewSize{1024, 748};

    UIViewController *canvasVisibleViewController() const override { return nullptr; }
    UIViewController *canvasRootViewController() const override { return nullptr; }
    UIViewController *homeRootViewController() const override { return nullptr; }
    QObject *visiblePanelScreen() const override { return nullptr; }
    bool hasPanelStack() const override { return false; }
    QSizeF rootViewSize() const override { return kRootViewSize; }

    void pushOnCanvas(UIViewController *vc, bool) override { delete vc; }
    void popCanvas(bool) override {}
    void pushWithAction(UIViewController *vc, int, bool) override { delete vc; }
    void selectToolBarAction(int) override {}
    void pushOnPanel(UIViewController *vc, bool) override { delete vc; }
    void openPanel(UIViewController *vc, bool) override { delete vc; }
    void closePanel(std::function<void()> then = {}) override
    {
        if (then)
            then();
    }
    void showLogin() override {}
    void showWebPage(const QString &) override {}
    bool canOpenURL(const QString &) const override { return false; }
    void openURL(const QString &) override {}
    void showCmsPage(const QString &, const QVariant &, qint64) override {}
    void keepSilentController(UIViewController *vc) override { delete vc; }
    void confirmActingLink(const QString &, std::function<void()>) override {}
};
