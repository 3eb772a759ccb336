#pragma once

#include "Classes/Cart/NewCart/View/PXCartLegacyCellOwner.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

#include <memory>
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

class CommonProduct;

// The older read-only cart cell of one shop's product: a larger picture, the name fitted to two
// lines, points, shop, prices and the count as text. The owner learns the count when an edit of
// it ends. Main thread only.
class UITableViewCellCartShop : public UITableViewCell
{
    Q_OBJECT
public:
    explicit UITableViewCellCartShop(const QString &reuseIdentifier = QString());

    void shouldUpdateInterface();
    // Every change of the count is accepted and marked.
    bool countWillChange();
    // The end of an edit of the count: the owner's offset back, then the count when it changed.
    void countEditingDidEnd();

    PXCartLegacyCellOwner *superViewController() const { return owner_.get(); }
    void setSuperViewController(PXCartLegacyCellOwner *owner) { owner_.set(owner); }
    CommonProduct *pxProduct() const { return pxProduct_.get(); }
    void setPxProduct(const std::shared_ptr<CommonProduct> &p) { pxProduct_ = p; }
    bool countChanged() const { return countChanged_; }

    UILabel *labelName() const { return labelName_.data(); }
    UILabel *labelScore() const { return labelScore_.data(); }
    UILabel *labelShop() const { return labelShop_.data(); }
    UILabel *labelPrice() const { return labelPrice_.data(); }
    UILabel *labelPriceDifference() const { return labelPriceDifference_.data(); }
    UILabel *textFieldCount() const { return textFieldCount_.data(); }
    UILabel *labelSubtotal() const { return labelSubtotal_.data(); }
    UIImageView *imageViewServiceSupport() const { return imageViewServiceSupport_.data(); }
    PXImageView *pxImageView() const { return pxImageView_.data(); }
    UILabel *labelNameScore() const { return labelNameScore_.data(); }

private:
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelScore_;
    QPointer<UILabel> labelShop_;
    QPointer<UILabel> labelPrice_;
    QPointer<UILabel> labelPriceDifference_;
    QPointer<UILabel> textFieldCount_;
    QPointer<UILabel> labelSubtotal_;
    QPointer<UIImageView> imageViewServiceSupport_;
    bool countChanged_ = false;
    UIDelegateRef<PXCartLegacyCellOwner> owner_;
    std::shared_ptr<CommonProduct> pxProduct_;
    QPointer<PXImageView> pxImageView_;
    QPointer<UILabel> labelNameScore_;
};
