#pragma once

#include "Classes/Home/PXCmsService.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class CommonProduct;
class ProductListCompo;

// The products of one CMS page as a grid of product tiles that loads page after page (ten
// products a page). Opened by the link router for "local_productlist://page_id=..." with the
// entry value "page_id"; a tap on a tile opens that product.
//
// One page request at a time: no further page is asked while a page is out (the first one
// included, whose answer starts the list). Until a first page has arrived, a load-more asks
// the first page again, so the list never starts with a later page; a later page that failed
// is asked again by the next load-more, so the list has every page, in order.
class CmsListViewController : public UIViewController, public PXTilesViewDataSource, public PXTilesViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString page_id READ page_id WRITE setPage_id)
public:
    CmsListViewController();
    ~CmsListViewController() override;

    const QString &page_id() const { return page_id_; }
    // Set before the view loads.
    void setPage_id(const QString &pageId) { page_id_ = pageId; }

    // Requests page currentPage() of the CMS page.
    void showCmspage(const QString &pageId);
    // Service callback.
    void overListCMSInfo(const PXModelPtr &answer);

    // PXTilesViewDataSource / PXTilesViewDelegate
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    QSizeF tilesViewSizeForIndex(PXTilesView *tilesView, qint64 index) override;
    void tilesViewDidSelect(UIView *tile, qint64 index) override;
    void tilesViewDidTrigger(PXListTriggerKind kind) override;

    const PXCmsServicePtr &cmsService() const { return cmsService_; }
    UIScrollView *bgscrollView() const { return bgscrollView_; }
    PXTilesView *tableviewlist() const { return tableviewlist_; }
    UILabel *titleLabel() const { return titleLabel_; }
    const QList<std::shared_ptr<CommonProduct>> &arrayProductList() const { return arrayProductList_; }
    const QString &currentPage() const { return currentPage_; }
    const std::shared_ptr<ProductListCompo> &pCompo() const { return pCompo_; }
    const PXCmsInfoPtr &cmsInfo() const { return cmsInfo_; }

protected:
    void viewDidLoad() override;

private:
    QString page_id_;
    PXCmsServicePtr cmsService_;
    QPointer<UIScrollView> bgscrollView_;
    QPointer<PXTilesView> tableviewlist_;
    QPointer<UILabel> titleLabel_;
    QList<std::shared_ptr<CommonProduct>> arrayProductList_;
    QString currentPage_ = QStringLiteral("1");
    std::shared_ptr<ProductListCompo> pCompo_;
    PXCmsInfoPtr cmsInfo_;
    // A page request is out.
    bool pageOut_ = false;
};
