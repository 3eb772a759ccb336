#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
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
        service_ = std::make_shared<PXCartService>(this, [](const PXModelPtr &model) {
            // The badge follows a successful reload.
            if (model && !model->hasError())
                PXCartStorage::refreshCartCount();
        });
    service_->listCart();
}
