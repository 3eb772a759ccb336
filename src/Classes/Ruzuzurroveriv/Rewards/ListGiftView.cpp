#include "Classes/Ruzuzurroveriv/Rewards/ListGiftView.h"

#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

#include <array>
#include <cmath>

namespace {

// One rectangle table of the category strip.
struct ListGiftLayout {
    QRectF strip{0, 0, 954, 50};
    double buttonX = 10;
    double buttonStep = 100;
    QSizeF button{90, 30};
    double buttonY = 10;
};

const std::array<QColor, 4> kListGiftColours{QColor(255, 200, 115), QColor(170, 225, 210), QColor(235, 185, 160),
                                             QColor(185, 200, 230)};
const QString kListGiftPageSize = QStringLiteral("10");
constexpr double kListGiftHudSeconds = 2;

} // namespace

ListGiftView::ListGiftView(const QRectF &frame, const QString &categoryId) : UIView(frame), prdid_(categoryId)
{
    const ListGiftLayout l;
    scrollview_ = new UIScrollView(l.strip);
    scrollview_->setPagingEnabled(true);
    scrollview_->setBackgroundColor(Qt::transparent);
    scrollview_->setShowsHorizontalScrollIndicator(false);
    scrollview_->setShowsVerticalScrollIndicator(false);
    scrollview_->setScrollsToTop(false);
    scrollview_->setDelegate(this);
    addSubview(scrollview_);
    getList();
}

ListGiftView::~ListGiftView()
{
    if (categoryService_)
        categoryService_->releaseService();
}

void ListGiftView::request(const QString &categoryId)
{
    if (!categoryService_)
        categoryService_ = std::make_shared<PXRuzuzurService>(this, &ListGiftView::categoryDidLoad);
    categoryService_->cancelService();
    categoryService_->getLQProductList(categoryId, currentPage_, kListGiftPageSize);
}

void ListGiftView::getList()
{
    request(prdid_);
}

void ListGiftView::categoryDidLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    if (model->hasError()) {
        MBProgressHUD::showWarningHUDAddedTo(this, model->errorMsg())->hide(true, kListGiftHudSeconds);
        return;
    }
    LQdata_ = std::dynamic_pointer_cast<PXRuzuzurLQProductList>(model);
    if (!LQdata_)
        return;
    if (currentPage_.toInt() == 1)
        wListArray_.clear();
    Lqlist_.clear();
    if (LQdata_->couponlist)
        wListArray_ += *LQdata_->couponlist;
    if (LQdata_->categorylist)
        Lqlist_ += *LQdata_->categorylist;
    updateView();
    setsuperviewFuntion();
}

void ListGiftView::updateView()
{
    const ListGiftLayout l;
    const double pages = std::ceil(double(Lqlist_.size()) / kButtonsPerPage);
    scrollview_->setContentSize(QSizeF(pages * scrollview_->frame().width(), scrollview_->frame().height()));
    for (const QPointer<UIButton> &b : std::as_const(buttons_))
        if (b) {
            b->removeFromSuperview();
            b->deleteLater();
        }
    buttons_.clear();
    for (int i = 0; i < Lqlist_.size(); ++i) {
        auto *button = new UIButton(QRectF(QPointF(l.buttonX + l.buttonStep * i, l.buttonY), l.button));
        button->setTitle(Lqlist_.at(i)->cate_name());
        button->setTitleColor(QColor(55, 55, 55));
        button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        button->setBackgroundColor(kListGiftColours.at(size_t(i % 4)));
        button->addTarget(this, [this, i](UIControl *, UIEvent *) { contactButtonPressed(i); }, UIControlEventTouchUpInside);
        scrollview_->addSubview(button);
        buttons_.append(button);
    }
}

void ListGiftView::contactButtonPressed(int index)
{
    if (index < 0 || index >= Lqlist_.size())
        return;
    request(Lqlist_.at(index)->coupon_cate_dict_id());
}

void ListGiftView::setsuperviewFuntion()
{
    if (auto *d = ruzuzurDelegate<PXListgiftviewDelegete>(delegate_))
        d->CouponProductInfo(LQdata_);
}
