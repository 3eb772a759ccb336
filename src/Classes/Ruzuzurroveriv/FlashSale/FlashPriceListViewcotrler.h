#pragma once

#include "Classes/Home/PXCmsService.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

// The flash-price list ("秒购"): the products of the flash-price components (id 197) of one CMS
// page, read from the raw page answer, as a four-column grid of TilefpriceViewCell tiles, page
// by page; a tap opens the product. Opened by the link router for "seckill://page_id=..."
// (entry value "pageId") and "flash_price://" (no page id: the request carries none). The
// first page shows the loading state while it is asked; a first page that fails, or whose
// component or product list is of another shape, leaves the grid under the failure face that
// asks again; a later page that fails says so in a toast. A page without a flash-price
// component shows nothing (the first) or adds nothing (a later one). Main thread.
class FlashPriceListViewcotrler : public UIViewController, public PXTilesViewDataSource, public PXTilesViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString pageId READ pageId WRITE setPageId)
public:
    static constexpr int kFlashPriceComponent = 197;

    FlashPriceListViewcotrler();
    ~FlashPriceListViewcotrler() override;

    const QString &pageId() const { return pageId_; }
    void setPageId(const QString &pageId) { pageId_ = pageId; }

    // Requests the next page to show (page 1 until one has answered); a pending page request
    // is cancelled.
    void loadFlashList();
    // Service callback.
    void flashListDidLoad(const PXModelPtr &answer);
    // Nothing calls it; kept empty.
    void overLoadFlashList() {}

    // PXTilesViewDataSource / PXTilesViewDelegate
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    QSizeF tilesViewSizeForIndex(PXTilesView *tilesView, qint64 index) override;
    void tilesViewDidSelect(UIView *tile, qint64 index) override;
    void tilesViewDidTrigger(PXListTriggerKind kind) override;

    // The page last answered, decimal text from "1".
    const QString &currentPage() const { return currentPage_; }
    const QList<PXJson> &arrayProductList() const { return arrayProductList_; }
    UIScrollView *bgscrollView() const { return bgscrollView_; }
    PXTilesView *tableviewlist() const { return tableviewlist_; }
    const PXCmsServicePtr &cmsService() const { return cmsService_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void requestPage(int page);

    QPointer<UIScrollView> bgscrollView_;
    QPointer<PXTilesView> tableviewlist_;
    QList<PXJson> arrayProductList_;
    QString currentPage_ = QStringLiteral("1");
    int pendingPage_ = 1;
    bool answered_ = false;
    QString pageId_;
    PXCmsServicePtr cmsService_;
};
