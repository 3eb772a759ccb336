// The link router: every input is routed as a link from inside the app and as one from another
// application (confirmed at once), with a presenter that records nothing and deletes the screens
// it is handed, so the router and the screens' entry values are exercised without a shell.
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXFuzzSupport.h"
#include "platform/uikit/UIViewController.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
class FuzzLinkPresenter : public PXLinkPresenter
{
public:
    UIViewController *canvasVisibleViewController() const override { return nullptr; }
    UIViewController *canvasRootViewController() const override { return nullptr; }
    UIViewController *homeRootViewController() const override { return nullptr; }
    QObject *visiblePanelScreen() const override { return nullptr; }
    bool hasPanelStack() const override { return false; }
    QSizeF rootViewSize() const override { return QSizeF(1024, 768); }
    void pushOnCanvas(UIViewController *vc, bool) override { delete vc; }
    void popCanvas(bool) override {}
    void pushWithAction(UIViewController *vc, int, bool) override { delete vc; }
    void selectToolBarAction(int) override {}
    void pushOnPanel(UIViewController *vc, bool) override { delete vc; }
    void openPanel(UIViewController *vc, bool) override { delete vc; }
    void closePanel(std::function<void()> then) override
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
    void confirmActingLink(const QString &, std::function<void()> proceed) override { proceed(); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzStart();
    static const bool installed = [] {
        PXLinkRouter::setPresenter(std::make_shared<FuzzLinkPresenter>());
        return true;
    }();
    Q_UNUSED(installed);
    const QString link = QString::fromUtf8(pxFuzzBytes(data, size));
    PXUIUtils::actionForLinkURL(link, QVariantMap());
    QVariantMap fromOtherApp;
    fromOtherApp.insert(QString::fromLatin1(PXLinkActionData::kOrigin),
                        QString::fromLatin1(PXLinkActionData::kOriginOtherApp));
    PXUIUtils::actionForLinkURL(link, fromOtherApp);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
