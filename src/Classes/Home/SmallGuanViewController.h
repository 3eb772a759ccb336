#pragma once

#include "PXDevLib/PXUILib/PXImagePageScrollView/PXImagePageScrollView.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class CommonProduct;
class PXCmsService;
class PXSearchService;

// A small channel: a CMS page with a banner carousel (component 155) and a category and/or
// keyword (component 154) whose products, from the keyword search, fill a paged tile grid under
// the banner, 40 a page. The router pushes it on the canvas stack for "small_guan://page_id=..."
// (entry value "pageID"). Tiles exist only while the screen is visible. Only the newest page
// request and the newest product request count: a new one cancels the one in flight. Owns its
// CMS and search services; main thread only.
class SmallGuanViewController : public UIViewController,
                                public PXTilesViewDataSource,
                                public PXTilesViewDelegate,
                                public PXImagePageScrollViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString pageID READ pageID WRITE setPageID)
public:
    static constexpr int kPageSize = 40;
    static constexpr double kHeaderHeight = 50;
    static const QSizeF &bannerTileSize();
    static const QSizeF &productTileSize();

    // One element of the grid: the banner items (index 0 only) or a product.
    struct Element {
        PXJson banner;
        std::shared_ptr<CommonProduct> product;
        bool isBanner() const { return banner.isArray(); }
    };

    SmallGuanViewController();
    ~SmallGuanViewController() override;

    const QString &pageID() const { return pageID_; }
    void setPageID(const QString &pageId) { pageID_ = pageId; }
    const QList<Element> &dataArray() const { return dataArray_; }
    const QString &cid() const { return cid_; }
    const QString &keyword() const { return keyword_; }
    qint64 pageNo() const { return pageNo_; }
    UILabel *titleLabel() const { return titleLabel_; }
    PXTilesView *tilesView() const { return tilesView_; }
    // Whether some small channel has been laid out since the last one went away.
    static bool hasLaidOut();

    void loadPageData();
    void overLoadCMSData(const PXModelPtr &model);
    void overLoadOtherProducts(const PXModelPtr &model);

    // The product tile for a record (213 x 286).
    static UIView *productTile(const CommonProduct &product);

    // PXTilesViewDataSource / PXTilesViewDelegate / PXImagePageScrollViewDelegate
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    void tilesViewDidSelect(UIView *tile, qint64 index) override;
    void tilesViewDidTrigger(PXListTriggerKind kind) override;
    void pxImagePageScrollViewDidTapInPage(PXImagePageScrollView *view, qint64 pageIndex, const QPointF &point,
                                           const UIImage &image, const QString &imageURL) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void loadOtherProductsByCid(const QString &cid, const QString &keyword, qint64 pageNo);
    void layoutElements();
    UIView *bannerTile(const PXJson &items);

    QString pageID_;
    QList<Element> dataArray_;
    QString cid_;
    QString keyword_;
    QPointer<UILabel> titleLabel_;
    QPointer<PXTilesView> tilesView_;
    std::shared_ptr<PXCmsService> cmsService_;
    std::shared_ptr<PXSearchService> searchService_;
    qint64 pageNo_ = 1;
    // The page the product request in flight asks for.
    qint64 requestedPageNo_ = 1;
};
