#pragma once

#include "platform/uikit/UITableViewCell.h"

#include <QPointer>
#include <QString>

#include <memory>
#include "Classes/Cart/NewCart/View/PXCartSelectButton.h"
#include "Classes/Cart/NewCart/View/PXCellSwipedContainer.h"
#include "PXDevLib/PXUILib/PXMLLabel/PXMLLabel.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"

class CALayer;
class CommonProduct;

// The older cart product row, over a catalogue product record rather than a cart line: the same
// 130-point front panel in a swipe container with "移入收藏" and "删除" behind it (their actions
// belong to whoever shows the row), a select button on the left, the price the shopper pays
// (mobile-only or promotion price when lower) over the struck-through list price, and a count
// editor that changes the count locally only. A tap on a closed row selects it in its table; a
// tap on an open row closes it. Main thread only.
class PXCartCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kPanelHeight = 130;
    static constexpr double kActionPanelWidth = 200;
    static constexpr double kSelectButtonWidth = 47;
    static constexpr int kLogCode = 1023;
    static constexpr int kLogEvent = 6409;

    PXCartCell(UITableViewCellStyle style, const QString &reuseIdentifier);

    void setViewWithProduct(const std::shared_ptr<CommonProduct> &product);
    void minusProductCount();
    void plusProductCount();
    bool swipedEditing() const { return swipedEditing_; }
    void setSwipedEditing(bool editing) { setSwipedEditing(editing, false); }
    void setSwipedEditing(bool editing, bool animated);
    bool closeBottomline() const { return closeBottomline_; }
    void setCloseBottomline(bool close);
    void setContainerViewBackgroundColor(const QColor &color);

    CommonProduct *product() const { return product_.get(); }
    const QString &product_id() const { return product_id_; }
    PXCellSwipedContainer *containerView() const { return containerView_.data(); }
    UILabel *labelName() const { return labelName_.data(); }
    UILabel *labelPrice() const { return labelPrice_.data(); }
    UILabel *labelTotal() const { return labelTotal_.data(); }
    PXURLImageView *productImageView() const { return productImageView_.data(); }
    UIButton *minusBtn() const { return minusBtn_.data(); }
    UIButton *plusBtn() const { return plusBtn_.data(); }
    UILabel *cartChangeLbl() const { return cartChangeLbl_.data(); }
    UILabel *prodcutPropetyLbl() const { return prodcutPropetyLbl_.data(); }
    UIButton *deleteBtn() const { return deleteBtn_.data(); }
    UIButton *addWishBtn() const { return addWishBtn_.data(); }
    UIImageView *mobileExclusiveImgView() const { return mobileExclusiveImgView_.data(); }
    PXMLLabel *originalPrice() const { return originalPrice_.data(); }
    UITextField *numTextField() const { return numTextField_.data(); }
    PXCartSelectButton *selectBtn() const { return selectBtn_.data(); }
    UIImageView *promotionFlagImage() const { return promotionFlagImage_.data(); }
    CALayer *bottomline() const { return bottomline_; }

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &touches, UIEvent *event) override;

private:
    void build();
    void showPrices(const CommonProduct &p);
    void showCheckable(bool checkable);
    void releaseTouch();

    QPointer<PXCellSwipedContainer> containerView_;
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelPrice_;
    QPointer<UILabel> labelTotal_;
    QPointer<PXURLImageView> productImageView_;
    QPointer<UIButton> minusBtn_;
    QPointer<UIButton> plusBtn_;
    QPointer<UILabel> cartChangeLbl_;
    QPointer<UILabel> prodcutPropetyLbl_;
    CALayer *bottomline_ = nullptr;
    QPointer<UIButton> deleteBtn_;
    QPointer<UIButton> addWishBtn_;
    QPointer<UIImageView> mobileExclusiveImgView_;
    QPointer<PXMLLabel> originalPrice_;
    bool closeBottomline_ = false;
    bool swipedEditing_ = false;
    QPointer<UITextField> numTextField_;
    std::shared_ptr<CommonProduct> product_;
    QPointer<PXCartSelectButton> selectBtn_;
    QString product_id_;
    QPointer<UIImageView> promotionFlagImage_;
};
