#pragma once

#include "Classes/ProductPage/ColorSizeCtrlor.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UITableViewCell.h"

#include <QMetaObject>
#include <QPointer>

#include <memory>
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartExchangeTitleView.h"
#include "Classes/Cart/NewCart/View/PXCartExchangedView.h"
#include "Classes/Cart/NewCart/View/PXCartMutipleGiftView.h"
#include "Classes/Cart/NewCart/View/PXCartPromotionFlagsView.h"
#include "Classes/Cart/NewCart/View/PXCellSwipedContainer.h"
#include "PXDevLib/PXUILib/PXAttrLabel/PXAttrLabel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"

class PXCartProduct;

// The table row of one cart line on the cart screen: on a 130-point front panel the check
// box, picture (with the e-book mark), name, attributes, status word, promotion flags, unit
// price, the count editor (minus, field, plus) and the line total; under it the chosen gift or
// exchange item, the bar that invites a choice, or the gifts of a several-gifts promotion.
// Swiping the panel left reveals "移入收藏" and "删除".
//
// The row changes the server-held cart itself (check state through its line, counts, delete,
// wish list) and makes every cart storage reload after a success; the cart screen only binds
// lines (refresh), asks heights (heightFromProduct) and hooks its typed-count handlers onto
// countTextField. Answers that arrive after the row was re-bound use it only as the home of a
// toast. Main thread only.
class PXCartShopCell : public UITableViewCell, public UIGestureRecognizerDelegate, public ColorSizeCtrlorDelegate
{
    Q_OBJECT
public:
    static constexpr double kPanelHeight = 130;
    static constexpr double kActionPanelWidth = 200;
    static constexpr double kActionButtonWidth = 100;
    static constexpr double kGiftBarHeight = 45;
    static constexpr double kToastSeconds = 2;
    static constexpr int kToastType = 3;
    static constexpr int kLogCode = 1023;
    static constexpr int kLogEvent = 6409;
    static constexpr const char *kFavoriteTitle = "移入收藏";
    static constexpr const char *kDeleteTitle = "删除";
    static constexpr const char *kFavoriteQuestion = "您确定将该商品移入收藏吗？";
    static constexpr const char *kFavoriteConfirm = "移入";
    static constexpr const char *kEbookElsewhereText = "可去朗阅读书 app 购买";
    static constexpr const char *kNPackageCollectType = "206";

    PXCartShopCell(UITableViewCellStyle style, const QString &reuseIdentifier);
    ~PXCartShopCell() override;

    // The row's height for a line: 130, plus per gift or exchange promotion 175 with a chosen
    // item or 45 without, plus the several-gifts block; an unavailable line is 130.
    static double heightFromProduct(const PXCartProduct *product);

    // Binds the row to a line (kept alive by the row) and shows it.
    virtual void refresh(const std::shared_ptr<PXCartProduct> &product);

    PXCartProduct *product() const { return product_.get(); }
    UITextField *countTextField() const { return countTextField_.data(); }
    // The row's minimum count; the cart screen copies it into the count field's tag.
    int tempCount() const { return 0; }
    PXCartCheckbox *checkbox() const { return checkbox_.data(); }
    UIButton *deleteBtn() const { return deleteBtn_.data(); }
    UIButton *addWishBtn() const { return addWishBtn_.data(); }
    UIButton *minusBtn() const { return minusBtn_.data(); }
    UIButton *plusBtn() const { return plusBtn_.data(); }

    PXCellSwipedContainer *containerView() const { return containerView_.data(); }
    UIView *mainPanel() const { return mainPanel_.data(); }
    UIImageView *cover() const { return cover_.data(); }
    UIImageView *ebookFlag() const { return ebookFlag_.data(); }
    UILabel *name() const { return name_.data(); }
    UILabel *attr() const { return attr_.data(); }
    UILabel *status() const { return status_.data(); }
    PXAttrLabel *price() const { return price_.data(); }
    UILabel *labelTotal() const { return labelTotal_.data(); }
    PXCartPromotionFlagsView *promotionFlags() const { return promotionFlags_.data(); }
    PXCartExchangedView *giftView() const { return giftView_.data(); }
    PXCartExchangeTitleView *giftEmptyTitleView() const { return giftEmptyTitleView_.data(); }
    PXCartMutipleGiftView *mutipleGiftView() const { return mutipleGiftView_.data(); }
    UIView *disableCheckCover() const { return disableCheckCover_.data(); }
    bool isDisableCheckProduct() const { return isDisableCheckProduct_; }
    bool isLastCell() const { return isLastCell_; }
    bool isSwipeEditing() const { return isSwipeEditing_; }
    // The zone whose taps change colour and size, in front-panel coordinates.
    QRectF attrZone() const;

    // ---- handlers of the row's controls ----
    void checkboxClicked(PXCartCheckbox *box);
    void minusProductCounts();
    void plusProductCounts();
    void cellDelete();
    void cellFavorite();
    void mainPanelTapHandler(UITapGestureRecognizer *tap);
    // A tap at a point of the front panel (what the tap recogniser reports).
    void tapAt(const QPointF &pointInPanel);
    // Shows the attribute panel for the line (no control sends it).
    void attrClicked();

    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer *recognizer, UITouch *touch) override;

protected:
    void saveProductCount();
    void deleteProduct();
    void favoriteProduct();
    void toColorSize();
    void refreshGift(PXCartProduct *p);
    void refreshMutipleGift(PXCartProduct *p);
    void resetNameFrameWithString(const QString &text);
    void resetSwipeEditing();
    void configDisableCheckCell();
    void toast(const QString &text);

    QPointer<PXCellSwipedContainer> containerView_;
    QPointer<UIView> mainPanel_;
    QPointer<UIImageView> cover_;
    QPointer<UIImageView> ebookFlag_;
    QPointer<UILabel> name_;
    QPointer<UILabel> attr_;
    QPointer<UILabel> status_;
    QPointer<PXAttrLabel> price_;
    QPointer<UILabel> labelTotal_;
    QPointer<PXCartPromotionFlagsView> promotionFlags_;
    QPointer<PXCartExchangedView> giftView_;
    QPointer<PXCartExchangeTitleView> giftEmptyTitleView_;
    QPointer<PXCartMutipleGiftView> mutipleGiftView_;
    QPointer<UIView> disableCheckCover_;
    QPointer<PXCartCheckbox> checkbox_;
    QPointer<UIButton> deleteBtn_;
    QPointer<UIButton> addWishBtn_;
    QPointer<UIButton> minusBtn_;
    QPointer<UIButton> plusBtn_;
    QPointer<UITextField> countTextField_;
    QPointer<UITapGestureRecognizer> tap_;
    std::shared_ptr<PXCartProduct> product_;
    QMetaObject::Connection observing_;
    bool isLastCell_ = false;
    bool isDisableCheckProduct_ = false;
    bool isSwipeEditing_ = false;

private:
    void buildActionPanel();
    void buildFrontPanel();
    void buildCountEditor();
};
