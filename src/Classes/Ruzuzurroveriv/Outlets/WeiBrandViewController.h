#pragma once

#include "PXDevLib/PXFuncLib/PXPagedList/PXPagedListRequests.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "PXEngine/OldService/PXMervaleService/PXMervaleService.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

// The brand page of the clearance channel ("岚品阁"): the channel's categories as a sideways
// scrolling row of buttons in the title bar and the brand sales of the chosen category as a
// three-column grid of brand pictures, 15 a page. A brand opens MervaleViewController for that
// sale. Opened by the link router for "outlets://" and "outlets_brands://" (entry value
// "postcategory_id", the link's "cid"; a shown page gets the new category and
// getOutletsCategories).
//
// Only the newest brands request counts (each cancels the one before); no further page is asked
// while any is out, and a category whose first page fails leaves the grid on the category its
// brands belong to: the category, its marked button and the page come back, so the next page
// continues those brands. Main thread.
class WeiBrandViewController : public UIViewController, public PXTilesViewDataSource, public PXTilesViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString postcategory_id READ postcategory_id WRITE setPostcategory_id)
public:
    static constexpr double kRowX = 300;

    WeiBrandViewController();
    ~WeiBrandViewController() override;

    const QString &postcategory_id() const { return postcategory_id_; }
    // The category to choose when the categories arrive; "" = the first.
    void setPostcategory_id(const QString &categoryId) { postcategory_id_ = categoryId; }

    Q_INVOKABLE void getOutletsCategories();
    // Service callbacks.
    void CategoriesLoData(const PXModelPtr &answer);
    void BrandLodData(const PXModelPtr &answer);
    // Category change as a press on the row button with this index; an index outside the
    // categories only marks nothing.
    void catebtnPress(int index);
    // Requests the first page of the brands of a category; an empty id does nothing.
    void GetOutletsBrands(const QString &categoryId);
    // The empty view's button: the categories again.
    void gotoFirstOutletsPage();

    // PXTilesViewDataSource / PXTilesViewDelegate
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    QSizeF tilesViewSizeForIndex(PXTilesView *tilesView, qint64 index) override;
    void tilesViewDidSelect(UIView *tile, qint64 index) override;
    void tilesViewDidTrigger(PXListTriggerKind kind) override;

    const QList<std::shared_ptr<PXWeiCategorieInfo>> &arrayCategorite() const { return arrayCategorite_; }
    const QList<std::shared_ptr<PXWeiBrandInfo>> &arraybrands() const { return arraybrands_; }
    const QString &category_id() const { return category_id_; }
    const QString &page() const { return page_; }
    const QString &page_size() const { return page_size_; }
    const QString &strcategory_name() const { return strcategory_name_; }
    qint64 Infoindex() const { return Infoindex_; }
    UIView *titleview() const { return titleview_; }
    UIScrollView *popview() const { return popview_; }
    PXTilesView *tileslistview() const { return tileslistview_; }
    QList<UIButton *> categoryButtons() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // The category the grid's brands belong to.
    struct ShownQuery {
        QString categoryId;
        QString categoryName;
        QString page;
        int markedCategory = 0;
    };
    void showQueryAgain(const ShownQuery &query);
    void updateCategories(const QList<std::shared_ptr<PXWeiCategorieInfo>> &categories);
    void markCategoryButton(int index);
    void requestBrands(const QString &categoryId, int page);

    QPointer<UIView> titleview_;
    QPointer<UIScrollView> popview_;
    PXMervaleServicePtr outletsService_;
    QList<std::shared_ptr<PXWeiCategorieInfo>> arrayCategorite_;
    QPointer<PXTilesView> tileslistview_;
    PXMervaleServicePtr outletsBrandService_;
    QString category_id_;
    QString page_ = QStringLiteral("1");
    QString page_size_ = QStringLiteral("15");
    int pendingPage_ = 1;
    QList<std::shared_ptr<PXWeiBrandInfo>> arraybrands_;
    QString strcategory_name_;
    QString postcategory_id_ = QStringLiteral("");
    qint64 Infoindex_ = 0;
    // The index of the category button shown as chosen.
    int markedCategory_ = 0;
    PXPagedListRequests<ShownQuery> requests_;
};
