#pragma once

#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "PXEngine/OldService/PXMervaleService/PXMervaleService.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

// The product grid of one clearance sale (a shop, an activity and a brand): four columns, 40
// products a page, the sale's title in the title bar; a tap opens the product, and the whole
// title bar ("岚品阁 › title ... 其他的品牌 >") leads back to the brands. Pushed by the brand
// page, and by the link router for "outlets_products://shop_id=..&active_id=..&brand_id=.."
// (entry values "shopid", "activeid", "brandid"); a shown grid gets GetOutletsProducts again.
// Main thread.
class MervaleViewController : public UIViewController, public PXTilesViewDataSource, public PXTilesViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString shopid READ shopid WRITE setShopid)
    Q_PROPERTY(QString activeid READ activeid WRITE setActiveid)
    Q_PROPERTY(QString brandid READ brandid WRITE setBrandid)
    Q_PROPERTY(QString categoryname READ categoryname WRITE setCategoryname)
public:
    static constexpr int kLogPage = 9026;
    static constexpr int kSaleTitleTag = 111401;

    MervaleViewController();
    ~MervaleViewController() override;

    const QString &shopid() const { return shopid_; }
    void setShopid(const QString &v) { shopid_ = v; }
    const QString &activeid() const { return activeid_; }
    void setActiveid(const QString &v) { activeid_ = v; }
    const QString &brandid() const { return brandid_; }
    void setBrandid(const QString &v) { brandid_ = v; }
    const QString &categoryname() const { return categoryname_; }
    void setCategoryname(const QString &v) { categoryname_ = v; }

    // Requests the sale from its first page; without a shop id nothing is sent.
    Q_INVOKABLE void GetOutletsProducts();
    // Service callback.
    void outletsProductsDidLoad(const PXModelPtr &answer);
    // Back to the brands: the brand page just below is popped to, else this screen goes and
    // "outlets://" shows the brand page.
    void backsuperview();

    // PXTilesViewDataSource / PXTilesViewDelegate
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    QSizeF tilesViewSizeForIndex(PXTilesView *tilesView, qint64 index) override;
    void tilesViewDidSelect(UIView *tile, qint64 index) override;
    void tilesViewDidTrigger(PXListTriggerKind kind) override;

    const QString &page() const { return page_; }
    const QString &pagesize() const { return pagesize_; }
    const std::shared_ptr<PXWeiProduct> &weiproduct() const { return weiproduct_; }
    const QList<std::shared_ptr<PXWeiProductInfo>> &arrayprdlist() const { return arrayprdlist_; }
    UIView *titleview() const { return titleview_; }
    PXTilesView *tablelistView() const { return tablelistView_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void keepTitleOnTop();
    void requestPage(int page);
    void showSaleTitle(const QString &title);

    QPointer<PXTilesView> tablelistView_;
    PXMervaleServicePtr outletsService_;
    QString shopid_, activeid_, brandid_;
    QString page_ = QStringLiteral("1");
    QString pagesize_ = QStringLiteral("40");
    int pendingPage_ = 1;
    QPointer<UIView> titleview_;
    double arrowRight_ = 0;
    std::shared_ptr<PXWeiProduct> weiproduct_;
    QList<std::shared_ptr<PXWeiProductInfo>> arrayprdlist_;
    QString categoryname_ = QStringLiteral("");
};
