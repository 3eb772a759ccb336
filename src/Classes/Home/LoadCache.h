#pragma once

#include "Classes/Home/PXCmsInfo.h"
#include "Classes/Home/PXCmsService.h"

#include <QHash>
#include <QObject>
#include <QString>

// CMS page answers kept in memory by page id, so a screen can show a page at once when the
// shopper follows a link to it. One instance for the process; main thread only.
class LoadCache : public QObject
{
public:
    static LoadCache *sharedCache();

    // Starts a background load of the page unless it is stored already or loading.
    void cacheCMSDataByPageID(const QString &pageId);
    // Callback of the background loads.
    void cmsDataDidLoad(const PXModelPtr &answer);
    // Stores an answer the caller loaded itself (both given, page id not empty).
    void saveCMSDataToCache(const PXCmsInfoPtr &answer, const QString &forID);
    // The stored answer, or nullptr.
    PXCmsInfoPtr loadCMSDataFromCacheForID(const QString &pageId) const;
    void clearCMSDataChache();
    // Cancels the service's requests (no callback follows) and forgets the loading marks.
    void shutUpAllCMSCacheServices();
    // The value of one query parameter of a URL (null when none).
    static QString valueForKey(const QString &key, const QString &ofURL);

    bool isLoading(const QString &pageId) const { return m_loadingCMSPageIDsDic.contains(pageId); }
    const PXCmsServicePtr &cmsService() const { return m_cmsService; }

private:
    LoadCache();
    PXCmsServicePtr m_cmsService;
    QHash<QString, PXCmsInfoPtr> m_cmsCacheDic;
    QHash<QString, QString> m_loadingCMSPageIDsDic;
};
