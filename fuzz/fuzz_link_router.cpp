// The link router: every input is routed as a link from inside the app and as one from another
// application (confirmed at once), with a presenter that records nothing and deletes the screens
// it is handed, so the router and the screens' entry values are exercised without a shell.
#include "Classes/Main/PXUIUtils.h"
#include "PXFuzzSupport.h"
#include "support/PXLinkPresenterStub.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
class FuzzLinkPresenter : public PXLinkPresenterStub
{
public:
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
