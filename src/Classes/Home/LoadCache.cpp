/*
 * Keeps CMS page answers in memory by page id. cacheCMSDataByPageID starts a request through one
 * shared PXCmsService and marks the id as loading. cmsDataDidLoad recovers the id from the
 * answer's request URL, drops the mark and stores successful answers. Callers can also store
 * answers directly, read them back, clear the store, or cancel requests and forget the marks.
 */
#include "Classes/Home/LoadCache.h"

#include "platform/foundation/PXLog.h"

#include <QUrl>

LoadCache::LoadCache() = default;

LoadCache *LoadCache::sharedCache()
{
    // Lives for the whole process (never deleted: its service may still be answering).
    static LoadCache *instance = new LoadCache();
    return instance;
}

void LoadCache::cacheCMSDataByPageID(const QString &pageId)
{
    // Repeated calls for a stored or loading page make no second request.
    if (pageId.isEmpty() || m_cmsCacheDic.contains(pageId) || m_loadingCMSPageIDsDic.contains(pageId))
        return;
    if (!m_cmsService)
        m_cmsService = std::make_shared<PXCmsService>(this, &LoadCache::cmsDataDidLoad);
    m_cmsService->listCmsInfo(pageId);
    m_loadingCMSPageIDsDic.insert(pageId, QStringLiteral("loading"));
}

void LoadCache::cmsDataDidLoad(const PXModelPtr &answer)
{
    // An answer without its request URL can't be matched to a page, so its loading mark stays.
    // Later loads of that page then return early until shutUpAllCMSCacheServices clears the marks.
    if (!answer || answer->originalURL().isEmpty())
        return;
    // For example, "...?pageid=12&v=1" gives "12".
    const QString pageId = valueForKey(QStringLiteral("pageid"), answer->originalURL());
    if (!pageId.isEmpty())
        m_loadingCMSPageIDsDic.remove(pageId);
    auto info = std::dynamic_pointer_cast<PXCmsInfo>(answer);
    // An error answer, or one of another type, only clears the mark, so the next
    // cacheCMSDataByPageID retries.
    if (info && !info->hasError() && !pageId.isEmpty()) {
        m_cmsCacheDic.insert(pageId, info);
        PXLOG(QStringLiteral("LoadCache读取完成:pageid=%1").arg(pageId));
    }
}

void LoadCache::saveCMSDataToCache(const PXCmsInfoPtr &answer, const QString &forID)
{
    if (!answer || forID.isEmpty())
        return;
    m_cmsCacheDic.insert(forID, answer);
}

PXCmsInfoPtr LoadCache::loadCMSDataFromCacheForID(const QString &pageId) const
{
    if (m_cmsCacheDic.isEmpty() || pageId.isEmpty())
        return nullptr;
    return m_cmsCacheDic.value(pageId);
}

void LoadCache::clearCMSDataChache()
{
    m_cmsCacheDic.clear();
}

void LoadCache::shutUpAllCMSCacheServices()
{
    if (m_cmsService)
        m_cmsService->cancelService();
    m_loadingCMSPageIDsDic.clear();
}

QString LoadCache::valueForKey(const QString &key, const QString &ofURL)
{
    if (key.isEmpty() || ofURL.isEmpty())
        return QString();
    const QUrl url(ofURL);
    if (!url.hasQuery())
        return QString();
    const QStringList parts = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
    for (const QString &part : parts) {
        const QStringList pair = part.split(QLatin1Char('='));
        // The request builder percent-encodes values, so the id is decoded back here: a page
        // id holding "&" or "=" finds its own entry again.
        if (pair.size() == 2 && pair.at(0) == key)
            return QUrl::fromPercentEncoding(pair.at(1).toUtf8());
    }
    return QString();
}
