/*
 * Builds the my-rewards page and fills its totals strip. The constructor sends the account request
 * at once, so the answer can arrive before the view is built. myDataDidLoad writes only the labels
 * that exist, through QPointer members that stay null until viewDidLoad. viewDidLoad stacks the
 * pale strip, the task view and the list view from top to bottom, using MyRuzuzurPageLayout. Each
 * request goes through its own PXRuzuzurService, made on first use and kept for reuse, and the
 * destructor releases both.
 */
#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurStyle.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"

namespace {

// One rectangle table of the page (the button sits at the strip's right edge).
struct MyRuzuzurPageLayout {
    // The view size comes from the class's constants, so loadView and this layout agree.
    QRectF view{0, 0, MyRuzuzurViewController::kWidth, MyRuzuzurViewController::kHeight};
    double stripHeight = 60;
    QRectF totalCaption{15, 20, 150, 30};
    QRectF total{165, 20, 150, 30};
    QRectF pendingCaption{315, 20, 180, 30};
    QRectF pending{495, 20, 150, 30};
    // At 145 x 59 the button fills the 60-high strip but one point. It sits at x = width - 145,
    // which is 639 on the 784-wide page.
    QSizeF button{145, 59};
    double taskY = 80;
    double taskHeight = 355;
    // The list view takes the rest of the height: 748 - 435 = 313 on the full-size page.
    double listY = 435;
};

} // namespace

MyRuzuzurViewController::MyRuzuzurViewController()
{
    // Sent before any view exists; myDataDidLoad copes with labels that are still null.
    getMyNumberCCount();
}

MyRuzuzurViewController::~MyRuzuzurViewController()
{
    // Only services that were made are released; a null one was never used.
    for (const auto &service : {getMyCountService_, getMyStatusService_})
        if (service)
            service->releaseService();
}

void MyRuzuzurViewController::loadView()
{
    setView(new UIView(MyRuzuzurPageLayout().view));
}

void MyRuzuzurViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    const MyRuzuzurPageLayout l;
    UIView *root = view();
    root->setBackgroundColor(Qt::white);
    const double w = root->frame().width();
    const double h = root->frame().height();
    UIView *strip = myRuzuzurPaleBar(root, QRectF(0, 0, w, l.stripHeight));
    myRuzuzurLabel(strip, l.totalCaption, 22, kMyRuzuzurDark, NSTextAlignment::Center, QStringLiteral("元宝总数："));
    labelybaototal_ = myRuzuzurLabel(strip, l.total, 22, kMyRuzuzurRed);
    myRuzuzurLabel(strip, l.pendingCaption, 22, kMyRuzuzurDark, NSTextAlignment::Center, QStringLiteral("未到账元宝总数："));
    labelnumbertotal_ = myRuzuzurLabel(strip, l.pending, 22, kMyRuzuzurRed);
    benefitsButton_ = myRuzuzurRedButton(strip, QRectF(QPointF(w - l.button.width(), 0), l.button),
                                         QStringLiteral("进入元宝福利社"), 18);
    benefitsButton_->addTarget(this, [this](UIControl *, UIEvent *) { btnPress(); }, UIControlEventTouchUpInside);

    // The task strip asks for its own list when it draws; nothing here feeds it.
    mytaskview_ = new MyTaskView(QRectF(0, l.taskY, w, l.taskHeight));
    root->addSubview(mytaskview_);
    mylistview_ = new MyRuzuzurListView(QRectF(0, l.listY, w, h - l.listY));
    root->addSubview(mylistview_);
}

void MyRuzuzurViewController::getMyNumberCCount()
{
    if (!getMyCountService_)
        getMyCountService_ = std::make_shared<PXRuzuzurService>(this, &MyRuzuzurViewController::myDataDidLoad);
    getMyCountService_->getMyRuzuzurAccountInfo();
}

void MyRuzuzurViewController::myDataDidLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    // The answer may come before the view is built: labels that do not exist stay unfilled.
    if (model->hasError()) {
        // A failed request gives no totals: they read nothing rather than 0 (or an earlier answer).
        for (UILabel *label : {labelybaototal_.data(), labelnumbertotal_.data()})
            if (label)
                label->setText(QString());
        // Before the view exists there is nothing to show the toast over, so the failure goes
        // unseen.
        if (isViewLoaded())
            myRuzuzurFailToast(view(), model);
        return;
    }
    // A successful answer of another model type is ignored, leaving the labels as they were.
    const auto info = std::dynamic_pointer_cast<PXYBAccountInfo>(model);
    if (!info)
        return;
    if (labelybaototal_)
        labelybaototal_->setText(info->yb_total());
    if (labelnumbertotal_)
        labelnumbertotal_->setText(info->ongoing_yb());
}

void MyRuzuzurViewController::getMySignonStatus()
{
    if (!getMyStatusService_)
        getMyStatusService_ = std::make_shared<PXRuzuzurService>(this, &MyRuzuzurViewController::mySignonStatusDidLoad);
    getMyStatusService_->getSignonState();
}

void MyRuzuzurViewController::mySignonStatusDidLoad(const PXModelPtr &model)
{
    // Only a no-network failure (code -2) shows a toast, and only once the view is loaded. Every
    // other error and every successful answer is dropped.
    if (model && model->hasError() && model->errorCode() == kMyRuzuzurNoNetworkCode && isViewLoaded())
        myRuzuzurFailToast(view(), model);
}

void MyRuzuzurViewController::btnPress()
{
    // Opens the rewards home through the in-app link router, logged under page 1037.
    PXUIUtils::actionForLinkURL(kBenefitsLink, kBenefitsLogPage, QVariant());
}
