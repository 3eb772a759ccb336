#pragma once

#include "Classes/MyPelora/MySelfPelo/GuesslistLikeView.h"
#include "Classes/MyPelora/MySelfPelo/PXPromguessView.h"
#include "PXEngine/OldService/PXBangService/PXBangService.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

// The guess-you-like block that pages of the personal centre embed below their content: for a
// signed-in shopper the recommendations ("list_reco", page 1 of 100), else the best sellers; the
// best sellers also when the recommendations come without a product list. A failed
// recommendation request shows the empty-list picture (tag 150150) and no list. Loads once,
// when its view is built; hosts set the header type first. PXScreenFactory
// "GuessYouLikeViewController". Main thread only.
class GuessYouLikeViewController : public UIViewController
{
    Q_OBJECT
    Q_PROPERTY(int type_likeview READ type_likeview WRITE setType_likeview)
public:
    static constexpr int kEmptyImageTag = 150150;
    static constexpr double kEmptyImageSide = 150;

    explicit GuessYouLikeViewController(QObject *parent = nullptr);
    ~GuessYouLikeViewController() override;

    void viewDidLoad() override;
    void requestData();
    void listReco(const PXModelPtr &model);

    int type_likeview() const { return type_likeview_; }
    void setType_likeview(int type) { type_likeview_ = type; }
    GuesslistLikeView *listLikeView() const { return listLikeView_; }
    PXPromguessView *promotionView() const { return promotionView_; }

private:
    void addPromotionView();

    QPointer<GuesslistLikeView> listLikeView_;
    QPointer<PXPromguessView> promotionView_;
    std::shared_ptr<PXBangService> recoService_;
    int type_likeview_ = 0;
};
