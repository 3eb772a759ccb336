/*
 * Decides what the guess-you-like block shows. A signed-out shopper gets the best-seller view at
 * once. A signed-in one starts a recommendations request under a loading view. The service hands
 * the answer to listReco, which shows the empty-list picture, falls back to the best sellers, or
 * builds the recommendation list with the host's header type and passes it the answer. The service
 * is released when the controller is destroyed.
 */
#include "Classes/MyPelora/MySelfPelo/GuessYouLikeViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

GuessYouLikeViewController::GuessYouLikeViewController(QObject *parent) : UIViewController(parent)
{
    // The service delivers each recommendations answer to listReco.
    recoService_ = std::make_shared<PXBangService>(this, &GuessYouLikeViewController::listReco);
}

GuessYouLikeViewController::~GuessYouLikeViewController()
{
    recoService_->releaseService();
}

void GuessYouLikeViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    requestData();
}

void GuessYouLikeViewController::requestData()
{
    if (!PXUIUtils::isLogin()) {
        addPromotionView();
        return;
    }
    recoService_->listReco(QStringLiteral("1"), QStringLiteral("100"));
    PXLoadingView::showFromView(view());
}

void GuessYouLikeViewController::addPromotionView()
{
    promotionView_ = new PXPromguessView(view()->bounds());
    promotionView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    promotionView_->setParentController(this);
    view()->addSubview(promotionView_);
}

void GuessYouLikeViewController::listReco(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // A picture left by an earlier failed answer is found by its tag and removed, so pictures
    // never stack.
    if (UIView *empty = view()->viewWithTag(kEmptyImageTag))
        empty->removeFromSuperview();
    if (!model || model->hasError()) {
        const QRectF b = view()->bounds();
        // A square of side 150 centred in the view: for a 600 × 400 view its origin lands at (225,
        // 125).
        auto *empty = new UIImageView(QRectF(b.width() / 2 - kEmptyImageSide / 2, b.height() / 2 - kEmptyImageSide / 2,
                                             kEmptyImageSide, kEmptyImageSide));
        empty->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        empty->setImage(UIImage::imageNamed(QStringLiteral("guess_empty.png")));
        empty->setTag(kEmptyImageTag);
        view()->addSubview(empty);
        return;
    }
    // An answer with a product list (even an empty one) is shown as recommendations.
    if (!model->dictOriginalData()["products"].isArray()) {
        addPromotionView();
        return;
    }
    listLikeView_ = new GuesslistLikeView(view()->bounds());
    listLikeView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    listLikeView_->setParentController(this);
    // Set before the answer is handed over, so the header built by the reload already uses the
    // host's type.
    listLikeView_->setType_like(type_likeview_);
    listLikeView_->listReco(model);
    view()->addSubview(listLikeView_);
}
