#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class PXCmsService;

// Opens the page of a "cms://page_id=..." (or "kill://page_id=...") link. The page data, handed
// over by the caller or requested from the server, decides the screen: its first component id
// picks the CMS product list, the flash-kill list, a template page or the native CMS page, which
// is pushed on the shown stack of the root screen. Only the last link opened without data leads
// to a screen: a new request cancels the one still running.
//
// Screens are made through PXScreenFactory and reached through the link router's presenter, so
// a screen class that is not registered is logged and opens nothing.
//
// One instance, created on first use and kept for the run; main thread only.
class CMSLinkManager : public QObject
{
    Q_OBJECT
public:
    static CMSLinkManager *sharedManager();
    // Makes the manager the link router's handler of "cms://" and "kill://" links.
    static void installAsCmsLinkHandler();

    // Opens the page of the link. `cmsDic` is the page data when the caller has it (a PXJson or
    // a QVariantMap in the QVariant), else empty; `logPageID` 0 logs nothing.
    void showPageWithCMSLinkURL(const QString &link, const QVariant &cmsDic, qint64 logPageID);
    void showPageWithCMSLinkURL(const QString &link, const PXJson &cmsDic, qint64 logPageID);
    // Chooses and shows the page screen of the page data.
    void jumpToPageForLink(const QString &link, const PXJson &cmsDic, qint64 logPageID);
    // The answer of the page request.
    void linkCMSDataDidLoad(const PXModelPtr &model);

    // The link being opened, always in the "cms://" form.
    const QString &linkURL() const { return linkURL_; }
    void setLinkURL(const QString &link) { linkURL_ = link; }
    // Kept for callers; the manager itself never sets it.
    const PXJson &cmsDic() const { return cmsDic_; }
    void setCmsDic(const PXJson &dic) { cmsDic_ = dic; }

    // The page data with the first component's first item's "h5_url" followed by "?" and the
    // client parameters (udid, client_version, union_id, user_client, timestamp and, when one is
    // stored, permanent_id). Unchanged when that item has no non-empty "h5_url".
    static PXJson pageDataWithH5ClientParameters(const PXJson &cmsDic);
    // The UTF-8 text of the bundle resource <name>.json; null when it is missing.
    static QString bundleTemplate(const QString &name);

private:
    CMSLinkManager();
    ~CMSLinkManager() override;

    QString linkURL_;
    PXJson cmsDic_;
    qint64 logPageID_ = 0;
    std::shared_ptr<PXCmsService> service_;
};
