#pragma once

#include "PXEngine/OldService/PXBangService/PXBangModels.h"
#include "PXEngine/OldService/PXBangService/ProductBestsell.h"
#include "PXEngine/OldService/PXBangService/Reco.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QVariantMap>

#include <optional>

// The mall's rank lists ("bang" lists) and recommendation lists: the paged rankings, the rank
// screen's tab list and tab contents, the promotion list, the recommendations, the best-sellers
// and the book rankings. Every request operation sets the type code (Stype) that decides which
// model a dictionary answer becomes; the code travels with its request, so an answer is always
// assembled by the code of the request that asked for it.
//
// Callers: the rank-list screen (tab list, tab contents), the empty cart (recommendations,
// falling back on the best-sellers), the guess-you-like lists. An owner keeps one instance per
// kind of list, with itself as delegate, and releases it before letting it go. Requests are
// made on the main thread; answers are assembled on the engine's parsing pool. An answer whose
// root is an array (the tab list) arrives as an empty PXModel holding it in arrayOriginalData.
class PXBangService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // The type codes.
    enum Stype {
        TopSearchKind = 0,        // list_topsearch: SearchTop of ListSearch
        BestsellKind = 1,         // list_bastsell: SearchListBestsell of ListBestSell
        FiveStarKind = 2,         // list_5s: Search5s of List5s
        NewhotKind = 3,           // list_newhot: SearchNewhot of ListNewhot
        FiveYuanKind = 4,         // list_5rmb: Search5rmb of List5rmb
        RiseKind = 5,             // list_rise: SearchRise of ListRise
        BangFirstKind = 6,        // list_bang_1st: an empty PXModel
        BangNewFirstKind = 7,     // list_bang_new_1st: an empty PXModel
        BangSecondKind = 8,       // list_bang_2nd, list_bang_new: Bang2nd
        PromoKind = 9,            // list_promo: Promo
        RecoKind = 10,            // list_reco: Reco
        ProductBestsellKind = 11, // list_product_bestsell: ProductBestsell
        BooksTabKind = 12,        // bang_tab: PXBangBooks
        BooksKind = 13,           // no request: PXBangBooks
        BooksListKind = 14        // bang_tushu, bang_tongshu: PXBangBooks
    };
    // The code of the last request sent (0 for a new instance).
    int Stype() const { return type(); }

    // ---- the paged rankings (page size first, page second; null arguments are left out) ----
    void listTopsearch(const QString &pageSize, const QString &page);
    void listBestsell(const QString &pageSize, const QString &page, const QString &img_size);
    void listBestsell(const QString &pageSize, const QString &page);
    void getList5s(const QString &pageSize, const QString &page);
    void listNewhot(const QString &pageSize, const QString &page, const QString &img_size);
    void listNewhot(const QString &pageSize, const QString &page);
    void GetListFiveYuan(const QString &pageSize, const QString &page, const QString &sort_type, const QString &img_size);
    void listRise(const QString &pageSize, const QString &page, const QString &img_size);

    // ---- the rank screen ----
    void listBangOnest();
    void listBangNew1st();
    // The tab's contents; "&img_size=h" goes after the signature.
    void listBangTwond(const QString &type);
    void listBangNew2ndWithType(const QString &type, quint32 page);

    // ---- promotions, recommendations, best-sellers (page first) ----
    // page, sortType and pageSize are left out when -1.
    void listPromo(const QString &cid, const QString &pm_type, int page, int sortType, int pagesize);
    void listReco(const QString &page, const QString &pagesize);
    void listProductBestsell();
    void listProductBestsellpage(const QString &page, const QString &pageSize);

    // ---- book rankings ----
    void listBangBooksTab();
    // No filter: nothing is sent. "bang_name" "tongshu" asks "bang_tongshu", any other
    // "bang_tushu" with that name (left out when the filter has none).
    void listBang_Books(const std::optional<QVariantMap> &filter, int page, const QString &pageSize);

    // ---- assembly (parsing pool) ----
    PXModelPtr assembledModel(const PXJson &dic, int type) override;

    static std::shared_ptr<CommonPageInfo> assemblePageInfo(const PXJson &dic);
    static std::shared_ptr<Bang2nd> assembleBang2nd(const PXJson &dic);
    static std::shared_ptr<Promo> assemblePromo(const PXJson &dic);
    static std::shared_ptr<Reco> assembleReco(const PXJson &dic);
    static std::shared_ptr<ProductBestsell> assembleProductBestsell(const PXJson &dic);
    // Codes 0 to 5: the ranking's container with its items.
    static std::shared_ptr<BangTop> assembleBangTop(const PXJson &dic, int type);
    static QList<std::shared_ptr<CommonProduct>> assembleTwoArray(const PXJson &array);
    static QList<PXJson> assembleTabArray(const PXJson &array);
    static void assembleProductList(QList<std::shared_ptr<ProductListInfo>> &into, const PXJson &array);
    static std::shared_ptr<CommonProduct> assembledRecoProduct(const PXJson &dic);

private:
    void send(int kind, const char *action, const QString &params);
};
