#pragma once

// A presenter for template-page tests: the shell's presenter with the screens taken out.
// Pushed controllers are kept for the test; CMS pages go to the CMS link manager; acting links
// from outside are recorded and not confirmed.

#include "Classes/Home/CMSLinkManager.h"
#include "Classes/Main/PXLinkRouter.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace templetepages {

class RecordingPresenter : public PXShellLinkPresenter
{
public:
    QList<QPointer<UIViewController>> pushed;
    QStringList cmsPages;
    QStringList confirmations;
    bool openCmsPages = false;

    ~RecordingPresenter() override
    {
        for (const auto &vc : pushed)
            delete vc.data();
    }
    UIViewController *canvasVisibleViewController() const override { return pushed.isEmpty() ? nullptr : pushed.last().data(); }
    void pushOnCanvas(UIViewController *vc, bool) override { pushed << vc; }
    void pushWithAction(UIViewController *vc, int, bool) override { pushed << vc; }
    void pushOnPanel(UIViewController *vc, bool) override { pushed << vc; }
    void openPanel(UIViewController *vc, bool) override { pushed << vc; }
    void selectToolBarAction(int) override {}
    void closePanel(std::function<void()> then = {}) override
    {
        if (then)
            then();
    }
    void showLogin() override {}
    void openURL(const QString &) override {}
    void showCmsPage(const QString &link, const QVariant &cmsDic, qint64 logPageID) override
    {
        cmsPages << link;
        if (openCmsPages)
            CMSLinkManager::sharedManager()->showPageWithCMSLinkURL(link, cmsDic, logPageID);
    }
    void keepSilentController(UIViewController *vc) override { delete vc; }
    void confirmActingLink(const QString &link, std::function<void()>) override { confirmations << link; }
};

// Installs a RecordingPresenter for its lifetime.
class ScopedPresenter
{
public:
    ScopedPresenter() : presenter_(std::make_shared<RecordingPresenter>()) { previous_ = PXLinkRouter::setPresenter(presenter_); }
    ~ScopedPresenter() { PXLinkRouter::setPresenter(previous_); }
    RecordingPresenter *operator->() const { return presenter_.get(); }
    RecordingPresenter *get() const { return presenter_.get(); }

private:
    std::shared_ptr<RecordingPresenter> presenter_;
    std::shared_ptr<PXLinkPresenter> previous_;
};

} // namespace templetepages
