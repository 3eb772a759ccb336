#include "Classes/Home/CmsListViewController.h"

#include "Classes/Home/PXCmsPageData.h"
#include "Classes/Home/Compo.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/TilesearchViewCell.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

namespace {
const QString kPageSize = QStringLiteral("10");
constexpr double kTitleHeight = 50;
const QSizeF kCmsListTileSize(215, 290);
} // namespace

CmsListViewController::CmsListViewController()
{
    cmsService_ = std::make_shared<PXCmsService>(this, &CmsListViewController::overListCMSInfo);
}

CmsListViewController::~CmsListViewController()
{
    // A pending answer must not reach a screen that is gone.
    if (cmsService_)
        cmsService_->releaseService();
}

void CmsListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    root->setBackgroundColor(QColor(255, 255, 255));
    root->setAutoresizingMask(UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleTopMargin |
                              UIViewAutoresizingFlexibleBottomMargin);
    root->setFrame(QRectF(0, 0, PXUIUtils::canvasUseableWidth(), PXUIUtils::canvasUseableHeight()));
    const double width = root->frame().width();
    const double height = root->frame().height();

    arrayProductList_.clear();
    currentPage_ = QStringLiteral("1");

    bgscrollView_ = new UIScrollView(QRectF(0, 0, width, kTitleHeight));
    bgscrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    const UIImage pattern = UIImage::imageNamed(QStringLiteral("toptitle.jpg"));
    if (!pattern.isNull())
        bgscrollView_->setBackgroundPattern(pattern.pixmap());
    root->addSubview(bgscrollView_);

    tableviewlist_ = PXTilesView::makeProductGrid(QRectF(0, kTitleHeight, width, height - kTitleHeight), this, this);
    root->addSubview(tableviewlist_);

    showCmspage(page_id_);
}

void CmsListViewController::showCmspage(const QString &pageId)
{
    if (pxIntValue(currentPage_) == 1)
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, QStringLiteral("加载中..."));
    pageOut_ = true;
    cmsService_->listCmsInfoPad(pageId, currentPage_, kPageSize);
}

void CmsListViewController::overListCMSInfo(const PXModelPtr &answer)
{
    pageOut_ = false;
    auto info = std::dynamic_pointer_cast<PXCmsInfo>(answer);
    if (!answer || answer->hasError() || !info) {
        const QString message = answer ? answer->errorMsg() : QString();
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, message, 2);
        // The list stays as it was and the page number goes back to the last page shown, so
        // the grid's next load-more trigger asks the failed page again: no page's products
        // are lost (a failed first page is asked again, too).
        if (pxIntValue(currentPage_) > 1)
            currentPage_ = QString::number(pxIntValue(currentPage_) - 1);
        if (tableviewlist_)
            tableviewlist_->doneLoading();
        return;
    }
    cmsInfo_ = info;
    if (pxIntValue(currentPage_) == 1) {
        PXPadToast::closeToastFromView(view());
        arrayProductList_.clear();
    }
    // Only this answer's list counts: an answer without one ends the paging, whatever an
    // earlier page said about the page count.
    pCompo_.reset();
    for (const auto &list : info->compos<ProductListCompo>()) {
        if (list->component_id() != QLatin1String("22"))
            continue;
        arrayProductList_.append(list->values());
        pCompo_ = list;
    }
    const int pageCount = pCompo_ ? pxIntValue(pCompo_->page_count()) : 0;
    if (tableviewlist_)
        tableviewlist_->setLoadMoreEnabled(pxIntValue(currentPage_) < pageCount);

    if (pCompo_ && !pCompo_->page_name().isEmpty() && bgscrollView_) {
        if (!titleLabel_) {
            titleLabel_ = new UILabel(QRectF(0, 0, bgscrollView_->frame().width(), kTitleHeight));
            titleLabel_->setBackgroundColor(Qt::transparent);
            titleLabel_->setFont(UIFont::systemFontOfSize(19));
            titleLabel_->setTextColor(Qt::white);
            titleLabel_->setTextAlignment(NSTextAlignment::Center);
            bgscrollView_->addSubview(titleLabel_);
        }
        titleLabel_->setText(pCompo_->page_name());
    }
    if (tableviewlist_)
        tableviewlist_->reloadTiles();
}

qint64 CmsListViewController::numberOfTilesInTilesView(PXTilesView *)
{
    return arrayProductList_.size();
}

UIView *CmsListViewController::tilesViewViewForIndex(PXTilesView *tilesView, qint64 index)
{
    if (index < 0 || index >= arrayProductList_.size())
        return nullptr;
    return TilesearchViewCell::productTile(tilesView, kCmsListTileSize, arrayProductList_.at(index));
}

QSizeF CmsListViewController::tilesViewSizeForIndex(PXTilesView *, qint64 index)
{
    // One size for every tile: the grid makes only the tiles near the visible area.
    return index >= 0 && index < arrayProductList_.size() ? kCmsListTileSize : QSizeF();
}

void CmsListViewController::tilesViewDidSelect(UIView *, qint64 index)
{
    if (index < 0 || index >= arrayProductList_.size() || !arrayProductList_.at(index))
        return;
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(arrayProductList_.at(index)->product_id()), 0,
                                QVariant());
}

void CmsListViewController::tilesViewDidTrigger(PXListTriggerKind kind)
{
    if (kind != PXListTriggerLoadMore || pageOut_)
        return;
    // The list starts with its first page: until one has arrived, that is the page asked.
    if (cmsInfo_)
        currentPage_ = QString::number(pxIntValue(currentPage_) + 1);
    showCmspage(page_id_);
}
