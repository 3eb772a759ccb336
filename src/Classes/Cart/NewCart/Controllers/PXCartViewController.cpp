#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/View/PXCartEmptyView.h"
#include "PXEngine/OldService/PXCartService/PXCartInfo.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIView.h"

PXCartViewController::PXCartViewController(QObject *parent) : UIViewController(parent)
{
    NSNotificationCenter::defaultCenter()->addObserver(
        this, QString::fromLatin1(PXCartStorage::kCartNeedReloadNotification),
        [this](const NSNotification &) { update(); });
}

PXCartViewController::~PXCartViewController()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    if (service_)
        service_->releaseService();
}

void PXCartViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
}

void PXCartViewController::update()
{
    ++updateCount_;
    if (service_)
        service_->cancelService();
    else
        service_ = std::make_shared<PXCartService>(this, [this](const PXModelPtr &model) {
            // The badge follows a successful reload.
            if (!model || model->hasError())
                return;
            PXCartStorage::refreshCartCount();
            if (auto info = std::dynamic_pointer_cast<PXCartInfo>(model))
                showEmptyView(info->productDict.isEmpty() && info->uncheckableProDict.isEmpty());
        });
    service_->listCart();
}

void PXCartViewController::showEmptyView(bool empty)
{
    if (!empty) {
        if (emptyView_)
            emptyView_->setHidden(true);
        return;
    }
    if (!emptyView_) {
        emptyView_ = new PXCartEmptyView(QRectF(QPointF(0, 0), view()->frame().size()));
        emptyView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        view()->addSubview(emptyView_);
    }
    emptyView_->setHidden(false);
    view()->bringSubviewToFront(emptyView_);
}

PXCartEmptyView *PXCartViewController::emptyView() const
{
    return emptyView_.data();
}
