#pragma once

#include "Classes/Search/PXSortBarRules.h"
#include "Classes/Search/UIButtonSortType.h"
#include "Classes/Shopstore/Model/PXShopstore.h"
#include "PXDevLib/PXFuncLib/PXPagedList/PXPagedListRequests.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class PXShopService;

// The product grid of one shop category: a title bar with the shop and category names and five
// sort tabs over a paged grid of product tiles ("shop_search", 10 a page, from "sale"). Pushed
// by the shop category panel (entry values: the category, optionally its sub-category, and the
// shop name) and by the router for "shop_category://id=&cid=" links (entry value
// "storecategorite" as {"shopID", "category"}). Each answer retitles the bar with the answer's
// shop name and category path.
//
// A page counts only when it arrives, one load-more at a time and none while a first page is
// out, and only the newest request's answer counts: a sort change drops the page still in
// flight, and a failed page is asked again at the next trigger. A sort whose first page fails
// leaves the grid on the sort its products have: the sort, its tab and the page come back, so
// the next page continues those products. Owns its service; main thread only.
class StoreFiterDetailViewCtrler : public UIViewController, public PXTilesViewDataSource, public PXTilesViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap storecategorite READ storecategoriteValues WRITE setStorecategoriteValues)
    Q_PROPERTY(QString strname READ strname WRITE setStrname)
public:
    static constexpr qint64 kLogPage = 1085;
    static constexpr qint64 kSourcePage = 1080;
    static constexpr double kTitleHeight = 50;
    static constexpr double kWarningSeconds = 2.5;
    static constexpr int kTabCount = 5;
    static inline const QString kEmptyMessage = QStringLiteral("没有符合的商品");
    static inline const QString kEmptyButton = QStringLiteral("去逛逛");

    StoreFiterDetailViewCtrler();
    ~StoreFiterDetailViewCtrler() override;

    void setStorecategorite(const std::shared_ptr<Storecategorite> &category) { storecategorite_ = category; }
    void setStoresubcat(const std::shared_ptr<StoreSubcats> &sub) { storesubcat_ = sub; }
    void setStrname(const QString &name) { strname_ = name; }
    const QString &strname() const { return strname_; }
    // The link form: {"shopID", "category"} (names are not part of a link).
    void setStorecategoriteValues(const QVariantMap &values);
    QVariantMap storecategoriteValues() const;

    // The sort value a tab title sends ("" for any other title).
    static QString sortValueForTitle(const QString &title);

    void updateCategoryID(const QString &categoryID);
    void updateButton();
    void actionSortType(UIButton *tab);
    void updataSortFuntion(const QString &sortType);
    void getSearchShopstore();
    void SearchLoadData(const PXModelPtr &model);
    void gotofirstPage();

    // PXTilesViewDataSource / PXTilesViewDelegate
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    QSizeF tilesViewSizeForIndex(PXTilesView *tilesView, qint64 index) override;
    void tilesViewDidSelect(UIView *tile, qint64 index) override;
    void tilesViewDidTrigger(PXListTriggerKind kind) override;

    // State, for tests.
    UILabel *labelName() const { return labelName_; }
    PXTilesView *tableviewlist() const { return tableviewlist_; }
    UIButtonSortType *sortTab(int tag) const { return tag >= 0 && tag < tabs_.size() ? tabs_.at(tag).data() : nullptr; }
    const QList<std::shared_ptr<Storeproduct>> &arraylistproduct() const { return arraylistproduct_; }
    const QString &currentPage() const { return currentPage_; }
    const QString &pagecount() const { return pagecount_; }
    const QString &sorttype() const { return sorttype_; }
    const QString &categoryID() const { return categoryID_; }
    const QString &strshopid() const { return strshopid_; }
    int selectBtag() const { return selectBtag_; }
    bool loadMoreInFlight() const { return requests_.nextPageOut(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // The query the grid's products answer.
    struct ShownQuery {
        QString categoryID;
        QString sortType;
        QString currentPage;
        int selectBtag = 0;
        PXSortBarRules::Look tabsLook;
    };
    ShownQuery shownQuery() const;
    void showQueryAgain(const ShownQuery &query);
    void requestPage(const QString &page);
    QString titleOf(const PXJson &answer) const;

    std::shared_ptr<Storecategorite> storecategorite_;
    std::shared_ptr<StoreSubcats> storesubcat_;
    QString strname_;
    QString categoryID_;
    QString strshopid_;
    QString currentPage_ = QStringLiteral("1");
    // The page the request in flight asks for; it becomes the current page when it arrives.
    QString requestedPage_ = QStringLiteral("1");
    QString pagesize_ = QStringLiteral("10");
    QString pagecount_;
    QString sorttype_ = QStringLiteral("sale");
    QString keyword_;
    int selectBtag_ = 0;
    PXPagedListRequests<ShownQuery> requests_;
    QList<std::shared_ptr<Storeproduct>> arraylistproduct_;
    std::shared_ptr<PXSearchstore> searchstore_;
    std::shared_ptr<PXShopService> shopSearchservice_;
    QPointer<UIView> titleView_;
    QPointer<UILabel> labelName_;
    QPointer<PXTilesView> tableviewlist_;
    QList<QPointer<UIButtonSortType>> tabs_;
};
