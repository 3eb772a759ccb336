#pragma once

#include "PXEngine/OldService/PXAdsService/PXADList.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QString>

#include <atomic>

// The paid product placements of the mall's slots: the cost-per-click advertisements ("ad_cpc")
// of the home page, the personal centre, the home banner, the shopping cart, the product page,
// search results and category lists, the products also bought with a product with their
// advertisements ("get_product_alsobuy_and_adlist"), and the see-and-see list
// ("get_see_and_see_or_sale_ranking_of_shop"). Every answer becomes a PXADList.
//
// The home banner asks for one advertisement at a time, at most kBannerRequestsPerDay a day: the
// day's count and the day are kept in the preferences ("key_bannerCount",
// "key_bannerRequestDate"), and the count is the page asked for.
//
// Nothing in the app sends these requests yet. Requests on the main thread; answers are read on
// the engine's pool.
class PXAdsService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    static constexpr int kBannerRequestsPerDay = 20;
    static inline const QString kBannerCountKey = QStringLiteral("key_bannerCount");
    static inline const QString kBannerDateKey = QStringLiteral("key_bannerRequestDate");

    // The slot positions and referrers the advertisement server knows.
    static constexpr int kPositionApp = 209;
    static constexpr int kPositionProduct = 206;
    static constexpr int kPositionSearch = 200;
    static constexpr int kPositionCategory = 201;

    // ---- requests (each answers with a PXADList) ----
    void requestForAdsInHomePage();
    void requestForAdsInMyPeloraPage();
    // The next single advertisement of the day; false (nothing sent) once the day's twenty have
    // been asked for.
    bool requestForAdsForHomeBanner();
    void requestForAdsInGuessYouLike();
    // A null id, category id or keyword sends nothing.
    void requestForAdsInSingleProductForBook(const QString &pid, const QString &categoryId);
    void requestForAdsInSearchWithKeyword(const QString &keyword);
    void requestForAdsInCategoryWithCategoryId(const QString &categoryId);
    void requestForAdsInCategoryForBooksWithCategoryId(const QString &categoryId);
    void requestForAdsInSingleProductWithPid(const QString &pid);
    // The caller's parameter text starts the request's parameters as it is; null sends nothing.
    void requestForSeeAndSee(const QString &paramText);

    // ---- fields ----
    QString userID() const { return m_userID; }
    void setUserID(const QString &v) { m_userID = v; }
    QString permanentID() const { return m_permanentID; }
    void setPermanentID(const QString &v) { m_permanentID = v; }
    // Sent as "page" and "pagesize" when not 0.
    qint64 page() const { return m_page.load(); }
    void setPage(qint64 v) { m_page.store(v); }
    qint64 pageSize() const { return m_pageSize.load(); }
    void setPageSize(qint64 v) { m_pageSize.store(v); }

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    // The dictionary elements of an answer list as products ("stars" included); a product with
    // a non-zero "ad_id" is marked as an advertisement. Other elements are skipped.
    static PXADList::Products assembleAdProducts(const PXJson &array);

private:
    // "&name=<number>" and "&name=<encoded text>".
    static QString numberParam(const QString &name, qint64 value);
    // "&position=<n>&refer=<refer>".
    static QString slotParams(int position, const QString &refer);
    void requestAds(const QString &action, QString paramText, const QString &imageSize);
    // "&position=<n>&extra=<category>&refer=appCategory" with the category image size.
    void requestCategoryAds(int position, const QString &categoryId);

    QString m_userID;
    QString m_permanentID;
    std::atomic<qint64> m_page{0};
    std::atomic<qint64> m_pageSize{0};
};
