#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>

#include <memory>

class PXBangService;

// What the cart tab shows over an empty cart: a picture, "您的购物车中没有商品", "去逛逛" (home)
// and "我的收藏" (the wish list), and a row of recommended products ("猜你喜欢") from the
// recommendation list, or the best-sellers when that fails. A tap on the view while the row is
// empty asks again. The cart screen makes it once and hides or shows it; main thread only.
class PXCartEmptyView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kTileStep = 182;
    static constexpr double kTileWidth = 177;
    static constexpr double kRowHeight = 212;
    static constexpr const char *kMyPeloraIndexKey = "mypeloravc index";

    explicit PXCartEmptyView(const QRectF &frame = QRectF());
    ~PXCartEmptyView() override;

    void refreshData();
    void RecoDataDidLoad(const PXModelPtr &answer);
    void ProductBestsellDidLoad(const PXModelPtr &answer);
    void configView();
    void buttonPressed(UIButton *button);

    UIButton *leftButton() const { return leftButton_.data(); }
    UIButton *rightButton() const { return rightButton_.data(); }
    UIScrollView *productScrollView() const { return productScrollView_.data(); }
    const QList<PXModelPtr> &productList() const { return productList_; }
    int requestsMade() const { return requestsMade_; }

    void willMoveToSuperview(UIView *newSuperview) override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;

private:
    UIButton *linkButton(const QRectF &frame, const QString &title, const QString &link);

    std::shared_ptr<PXBangService> recoService_;
    std::shared_ptr<PXBangService> bestsellService_;
    QList<PXModelPtr> productList_;
    QPointer<UIScrollView> productScrollView_;
    QPointer<UIButton> leftButton_;
    QPointer<UIButton> rightButton_;
    int requestsMade_ = 0;
};
