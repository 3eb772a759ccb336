#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurViewController.h"

#include "Classes/Home/Compo.h"
#include "Classes/Home/PXCmsInfo.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Home/RoverivProductList.h"
#include "Classes/Home/SuperItem.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurListViewController.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurPromtionView.h"
#include "Classes/Ruzuzurroveriv/RuzuzurStyle.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIViewController+AssociatedObject.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UINavigationController.h"

namespace {

// One rectangle table of the rewards home's header (the filter button sits 60 points from the
// right edge).
struct RuzuzurHomeLayout {
    QRectF view{60, 0, 950, 748};
    QRectF title{0, 10, 120, 30};
    QRectF totalCaption{150, 15, 80, 20};
    QRectF total{230, 15, 150, 20};
    QRectF pendingCaption{385, 15, 185, 20};
    QRectF pending{570, 15, 150, 20};
    double filterFromRight = 60;
    QRectF filter{0, 15, 25, 20};
    double separatorY = 49;
    QRectF list{0, 50, 950, 698};
    QRectF popup{0, 50, 1024, 698};
    QRectF filterPopup{0, 230, 1024, 518};
};

const QColor kRuzuzurHomeDark(50, 50, 50);
const QColor kRuzuzurHomeGrey(100, 100, 100);
const QColor kRuzuzurHomeRed(255, 70, 60);
const QColor kRuzuzurHomeLine(230, 230, 230);
const QString kRuzuzurAllCategories = QStringLiteral("0");

UILabel *ruzuzurHomeLabel(UIView *parent, const QRectF &frame, double size, const QColor &colour, NSTextAlignment align,
                          const QString &text = QString())
{
    UILabel *label = ruzuzurLabel(frame, size, colour, align);
    label->setText(text);
    parent->addSubview(label);
    return label;
}

// The apply id of an offer of the picture strip; nullopt for items that are no offers.
std::optional<QString> ruzuzurOfferApplyId(const PXModelPtr &item)
{
    if (const auto s = std::dynamic_pointer_cast<SuperItemInfo>(item))
        return s->apply_id();
    if (const auto r = std::dynamic_pointer_cast<RoverivProductListInfo>(item))
        return r->apply_id();
    return std::nullopt;
}

template <class Component>
QList<PXModelPtr> ruzuzurItemsOf(const PXModelPtr &compo)
{
    QList<PXModelPtr> items;
    if (const auto c = std::dynamic_pointer_cast<Component>(compo))
        for (const auto &v : c->values())
            items.append(v);
    return items;
}

} // namespace

RuzuzurViewController::RuzuzurViewController() : LQProductList_(std::make_shared<PXRuzuzurLQProductList>())
{
    superItemArray_.reserve(5);
    roverivItemArray_.reserve(5);
    getYBContent(kPageID, QString());
    getMyNumberCCount();
}

RuzuzurViewController::~RuzuzurViewController()
{
    for (const auto &service : {getMyStatusService_, getMyCountService_})
        if (service)
            service->releaseService();
    if (cmsService_)
        cmsService_->releaseService();
}

void RuzuzurViewController::loadView()
{
    setView(new UIView(RuzuzurHomeLayout().view));
}

void RuzuzurViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    const RuzuzurHomeLayout l;
    UIView *root = view();
    root->setBackgroundColor(Qt::white);
    const double w = root->frame().width();
    ruzuzurHomeLabel(root, l.title, 22, kRuzuzurHomeDark, NSTextAlignment::Center, QStringLiteral("元宝福利社"));
    ruzuzurHomeLabel(root, l.totalCaption, 14, kRuzuzurHomeGrey, NSTextAlignment::Center, QStringLiteral("元宝总数："));
    labelybaototal_ = ruzuzurHomeLabel(root, l.total, 14, kRuzuzurHomeRed, NSTextAlignment::Left);
    ruzuzurHomeLabel(root, l.pendingCaption, 14, kRuzuzurHomeGrey, NSTextAlignment::Center, QStringLiteral("未到账元宝总数："));
    labelnumbertotal_ = ruzuzurHomeLabel(root, l.pending, 14, kRuzuzurHomeRed, NSTextAlignment::Left);

    filterButton_ = new UIButton(QRectF(w - l.filterFromRight, l.filter.y(), l.filter.width(), l.filter.height()));
    filterButton_->setBackgroundImage(UIImage::imageNamed(QStringLiteral("filter_select.png")));
    filterButton_->addTarget(this, [this](UIControl *, UIEvent *) { getViewList(); }, UIControlEventTouchUpInside);
    root->addSubview(filterButton_);
    auto *separator = new UIView(QRectF(0, l.separatorY, w, 1));
    separator->setBackgroundColor(kRuzuzurHomeLine);
    root->addSubview(separator);

    listViewController_ = new RuzuzurListViewController();
    listViewController_->setFrame(l.list);
    root->addSubview(listViewController_);
    // The page was asked for at creation; until it comes the grid shows the loading state.
    if (!cmsInfo_)
        PXLoadingView::showFromView(listViewController_);
}

void RuzuzurViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    setHidesBottomBarWhenPushed(this, true);
    if (PXUIUtils::isLogin())
        getMySignonStatus();
}

void RuzuzurViewController::getYBContent(const QString &pageId, const QString &number)
{
    if (!cmsService_)
        cmsService_ = std::make_shared<PXCmsService>(this, &RuzuzurViewController::cmsContentDidLoad);
    cmsService_->cancelService();
    if (!cmsInfo_ && listViewController_)
        PXLoadingView::showFromView(listViewController_);
    if (number.isEmpty())
        cmsService_->listCmsInfo(pageId);
    else
        cmsService_->listCmsInfo(pageId, number);
}

void RuzuzurViewController::getMyNumberCCount()
{
    if (!getMyCountService_)
        getMyCountService_ = std::make_shared<PXRuzuzurService>(this, &RuzuzurViewController::myDataDidLoad);
    getMyCountService_->getMyRuzuzurAccountInfo();
}

void RuzuzurViewController::getMySignonStatus()
{
    if (!getMyStatusService_)
        getMyStatusService_ = std::make_shared<PXRuzuzurService>(this, &RuzuzurViewController::mySignonStatusDidLoad);
    getMyStatusService_->getSignonState();
}

void RuzuzurViewController::cmsContentDidLoad(const PXModelPtr &model)
{
    view();   // the answer may come before the screen is shown: its grid holds the outcome
    if (listViewController_)
        PXLoadingView::closeFromView(listViewController_);
    // The page's components come as a list, each naming what it is; any other answer is a
    // failed load.
    if (!model || model->hasError() || !PXCmsInfo::isReadablePage(model->dictOriginalData())) {
        // Nothing of the page yet and nothing in the grid (a coupon picked in the pop-up may have
        // filled it meanwhile): the grid would stay blank, so its face offers to ask again.
        const bool blank = !cmsInfo_ && listViewController_ && listViewController_->arraylistproduct().isEmpty();
        pxShowFailedAnswer(model, {view(), PXToastTypeWarning, kErrorToastSeconds}, blank ? listViewController_.data() : nullptr,
                           this, [this] { getYBContent(kPageID, QString()); });
        return;
    }
    const auto info = std::dynamic_pointer_cast<PXCmsInfo>(model);
    if (!info)
        return;
    cmsInfo_ = info;
    // A page without components changes nothing, not even the lists.
    if (info->compoAry().isEmpty())
        return;
    superItemArray_.clear();
    roverivItemArray_.clear();
    for (const PXModelPtr &compo : info->compoAry()) {
        const QList<PXModelPtr> points = ruzuzurItemsOf<SuperItem>(compo);
        superItemArray_ += points;
        roverivItemArray_ += points;
        roverivItemArray_ += ruzuzurItemsOf<FlowCompo>(compo);
        roverivItemArray_ += ruzuzurItemsOf<RoverivProductList>(compo);
    }
    // The grid shows the page of the first points product (asked once, however many
    // points-product components the page has). A page without one leaves the grid empty until
    // a picture or a reward coupon is chosen.
    const auto first = std::dynamic_pointer_cast<SuperItemInfo>(superItemArray_.value(0));
    if (first && listViewController_) {
        listViewController_->setPageID(first->page_id());
        listViewController_->getSuperItems();
    }
}

void RuzuzurViewController::myDataDidLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    view();
    if (model->hasError()) {
        // A failed request gives no totals: they read nothing rather than 0 (or an earlier answer).
        labelybaototal_->setText(QString());
        labelnumbertotal_->setText(QString());
        MBProgressHUD::showWarningHUDAddedTo(view(), model->errorMsg())->hide(true, kErrorHudSeconds);
        return;
    }
    const auto info = std::dynamic_pointer_cast<PXYBAccountInfo>(model);
    labelybaototal_->setText(info ? info->yb_total() : QString());
    labelnumbertotal_->setText(info ? info->ongoing_yb() : QString());
}

void RuzuzurViewController::mySignonStatusDidLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    if (model->hasError()) {
        if (model->errorCode() == kNoNetworkCode)
            MBProgressHUD::showWarningHUDAddedTo(view(), model->errorMsg())->hide(true, kErrorHudSeconds);
        return;
    }
    latestState_ = std::dynamic_pointer_cast<PXYBSignonStatus>(model);
    if (latestState_)
        sinStr_ = QStringLiteral("+") + latestState_->next_yb_count();
}

void RuzuzurViewController::openGiftList(const QRectF &frame, const QString &categoryId)
{
    auto *popup = new WGiftListView(frame, categoryId);
    popup->setTag(WGiftListView::kTag);
    popup->setSuperviewcontroller(this);
    view()->addSubview(popup);
    wgiftlistview_ = popup;
    isYes_ = true;
}

void RuzuzurViewController::closeGiftList()
{
    if (wgiftlistview_)
        wgiftlistview_->closeView();
    wgiftlistview_ = nullptr;
    isYes_ = false;
}

void RuzuzurViewController::getViewList()
{
    if (isYes_) {
        closeGiftList();
        return;
    }
    openGiftList(RuzuzurHomeLayout().popup, kRuzuzurAllCategories);
    wgiftlistview_->proView()->setDelegate(this);
    wgiftlistview_->proView()->initWithimagecount(int(roverivItemArray_.size()), roverivItemArray_);
    wgiftlistview_->showGiftview();
}

void RuzuzurViewController::single(UIGestureRecognizer *, int curpage)
{
    if (isYes_)
        closeGiftList();
    if (curpage < 0 || curpage >= roverivItemArray_.size() || !listViewController_)
        return;
    const PXModelPtr item = roverivItemArray_.at(curpage);
    if (const auto applyId = ruzuzurOfferApplyId(item)) {
        listViewController_->getProducts(*applyId);
        return;
    }
    if (const auto banner = std::dynamic_pointer_cast<FlowCompoValue>(item)) {
        // The page id is what follows the length of the page link's prefix; a link no longer
        // than the prefix has none, and the list stays as it is.
        const QString link = banner->link_url();
        if (link.size() <= kBannerLinkPrefix.size())
            return;
        listViewController_->setPageID(link.mid(kBannerLinkPrefix.size()));
        listViewController_->getSuperItems();
        return;
    }
    listViewController_->getProducts(QString());
}

void RuzuzurViewController::refreshlistViewController(const std::shared_ptr<LQProductInfo2> &coupon)
{
    closeGiftList();
    if (listViewController_ && coupon)
        listViewController_->getProducts(coupon->coupon_apply_id());
}

void RuzuzurViewController::CouponProductInfo(const std::shared_ptr<PXRuzuzurLQProductList> &list)
{
    LQProductList_ = list;
}

void RuzuzurViewController::clickFilterBtnFinish(QObject *, const QString &cid)
{
    if (isYes_) {
        closeGiftList();
        return;
    }
    if (!wgiftlistview_)
        openGiftList(RuzuzurHomeLayout().filterPopup, cid);
    wgiftlistview_->showGiftview();
}
