#include "Classes/MyPelora/MyWishlist/MyWishViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/MyWishlist/MyWishProductCell.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIButton.h"

#include <algorithm>
#include <utility>

namespace {

const QString kWishLoadingText = QStringLiteral("正在加载...");

int wishInt(const QString &text)
{
    return text.toInt();
}

} // namespace

MyWishViewController::MyWishViewController(QObject *parent) : UIViewController(parent)
{
    listService_ = std::make_shared<PXWishlistService>(this, &MyWishViewController::dataDidLoad);
    moreListService_ = std::make_shared<PXWishlistService>(this, PXServiceAction());
}

MyWishViewController::~MyWishViewController()
{
    for (const auto &service : {listService_, moreListService_})
        service->releaseService();
    for (const auto &service : std::as_const(deleteServices_))
        service->releaseService();
}

int MyWishViewController::rowsForCount(int products)
{
    return products <= 0 ? 0 : (products + kColumns - 1) / kColumns;
}

void MyWishViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
    tilesView_ = new UITableView(view()->bounds(), UITableViewStyle::Plain);
    tilesView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tilesView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tilesView_->setClipsToBounds(false);
    tilesView_->setRowHeight(kRowHeight);
    tilesView_->setDataSource(this);
    tilesView_->setDelegate(this);
    view()->addSubview(tilesView_);
}

void MyWishViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Each appearance starts over at the first page; the page shown moves only when it arrives.
    requestPage(1);
}

void MyWishViewController::getWishlist()
{
    requestPage(page_);
}

void MyWishViewController::requestPage(int page)
{
    // A request still out is replaced: its answer never arrives.
    listService_->cancelService();
    loadingPage_ = page;
    listService_->listWishlist(QString::number(page), QString::number(pageSize_));
    PXPadToast::showToastFromView(view(), PXToastTypeSpinner, kWishLoadingText);
}

void MyWishViewController::dataDidLoad(const PXModelPtr &model)
{
    const int asked = std::exchange(loadingPage_, 0);
    PXPadToast::closeToastFromView(view());
    PXEmptyView::closeFromView(view());
    const auto wishlist = std::dynamic_pointer_cast<PXWishlist>(model);
    if (!model || model->hasError() || !wishlist) {
        // A first page that failed is not an empty list: the face says so and retries (a toast
        // over it would swallow the tap).
        if (!mywishlist_ && arrayprdlist_.isEmpty())
            pxShowLoadFailureFace(view(), this, [this] { requestPage(page_); });
        else
            PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(), kFailToastSeconds);
        return;
    }
    PXLoadingView::closeFromView(view());
    mywishlist_ = wishlist;
    if (asked > 0)
        page_ = asked;
    if (const auto &info = wishlist->pageInfo()) {
        page_ = wishInt(info->page());
        pageSize_ = wishInt(info->pagesize());
        page_count_ = wishInt(info->page_count());
        count_ = wishInt(info->total());
    } else {
        count_ = 0;
    }
    if (wishlist->list() && !wishlist->list()->isEmpty()) {
        if (page_ == 1)
            arrayprdlist_.clear();
        arrayprdlist_.append(*wishlist->list());
        tilesView_->reloadData();
    } else if (arrayprdlist_.isEmpty()) {
        showEmptyView();
        tilesView_->reloadData();
    }
}

void MyWishViewController::showEmptyView()
{
    PXEmptyView::showFromView(view(), UIImage::imageNamed(QStringLiteral("status_nocollection")),
                              QStringLiteral("您还没有收藏记录"), this, QStringLiteral("去逛逛"), [this] { gotofirstPage(); });
}

void MyWishViewController::gotofirstPage()
{
    PXUIUtils::actionForLinkURL(QStringLiteral("index://"));
}

void MyWishViewController::showProductInfo(const std::shared_ptr<CommonProduct> &product)
{
    if (!product)
        return;
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(product->product_id()), kProductLogPage);
}

void MyWishViewController::nextbtnPress(int index)
{
    deIndex_ = index;
    PXAlertView::callAlert(QStringLiteral("删除商品"), QStringLiteral("您确定要从我的收藏中，删除此商品吗？"), this,
                           QStringLiteral("确定"), [this] { deleteOrder(); }, QStringLiteral("返回"), PXAlertAction());
}

void MyWishViewController::deleteOrder()
{
    if (deIndex_ < 0 || deIndex_ >= arrayprdlist_.size())
        return;
    // The answer may come after another removal or a reload has moved the grid: it names its
    // product by id, not by the place the product had when the badge was tapped.
    const QString productId = arrayprdlist_.at(deIndex_)->product_id();
    auto service = std::make_shared<PXWishlistService>(
        this, PXServiceAction([this, productId](const PXModelPtr &m) { deleteWishlist(productId, m); }));
    deleteServices_.append(service);
    service->deleteWishlist(productId);
}

void MyWishViewController::deleteWishlist(const QString &productId, const PXModelPtr &model)
{
    PXPadToast::closeToastFromView(view());
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->getErrorMsg() : QString(), kFailToastSeconds);
        return;
    }
    const auto at = std::find_if(arrayprdlist_.begin(), arrayprdlist_.end(),
                                 [&productId](const auto &product) { return product && product->product_id() == productId; });
    if (at == arrayprdlist_.end())
        return;   // a reload has already dropped it (and counted without it)
    --count_;
    arrayprdlist_.erase(at);
    tilesView_->reloadData();
}

void MyWishViewController::editPress()
{
    isEqit_ = !isEqit_;
    tilesView_->reloadData();
}

int MyWishViewController::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return rowsForCount(int(arrayprdlist_.size()));
}

double MyWishViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kRowHeight;
}

UITableViewCell *MyWishViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kRowIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kRowIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        for (int c = 0; c < kColumns; ++c) {
            auto *tile = new MyWishProductCell(UITableViewCellStyle::Default, QString());
            tile->setFrame(kTileFrame.translated(kColumnStep * c, 0));
            tile->setTag(kTileTagBase + c);
            tile->setSuperviewcontroller(this);
            cell->contentView()->addSubview(tile);
            auto *remove = new UIButton(kDeleteFrame.translated(kColumnStep * c, 0));
            remove->setBackgroundColor(Qt::transparent);
            remove->setImage(UIImage::imageNamed(QStringLiteral("delete_commodity.png")));
            remove->setTag(kDeleteTagBase + c);
            QPointer<UIButton> guard(remove);
            remove->addTarget(this, [this, guard](UIControl *, UIEvent *) {
                if (guard)
                    nextbtnPress(guard->property("productIndex").toInt());
            }, UIControlEventTouchUpInside);
            cell->addSubview(remove);
        }
    }
    refillRow(cell, indexPath.row);
    return cell;
}

void MyWishViewController::refillRow(UITableViewCell *cell, int row)
{
    for (int c = 0; c < kColumns; ++c) {
        const int index = row * kColumns + c;
        const bool present = index < arrayprdlist_.size();
        auto *tile = qobject_cast<MyWishProductCell *>(cell->viewWithTag(kTileTagBase + c));
        UIView *remove = cell->viewWithTag(kDeleteTagBase + c);
        tile->setHidden(!present);
        remove->setHidden(!present);
        if (!present)
            continue;
        tile->UpdateProductView(arrayprdlist_.at(index));
        // The badge names the product by its place in the list.
        remove->setProperty("productIndex", index);
    }
}

void MyWishViewController::scrollViewWillBeginDecelerating(UIScrollView *scrollView)
{
    const double end = scrollView->contentSize().height() - scrollView->frame().height() - kPagingSlack;
    if (scrollView->contentOffset().y() <= end || page_ >= page_count_ || loadingPage_ > 0)
        return;
    requestPage(page_ + 1);
}
