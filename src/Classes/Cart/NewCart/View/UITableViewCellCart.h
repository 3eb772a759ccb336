/*
 * Declares the older editable cart cell. It keeps its subviews through guarded pointers, shares
 * ownership of its product, reaches its owner through a delegate reference and acts as the
 * delegate of its own count field. The product must be set before shouldUpdateInterface can fill
 * the views.
 */
#pragma once

#include "Classes/Cart/NewCart/View/PXCartLegacyCellOwner.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"

#include <QPointer>

#include <memory>
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

class CommonProduct;

// The older editable cart cell: name, points, shop (with the mall's service mark), price and
// the saving on it, a count field between minus and plus, and the subtotal. Count changes go to
// the owner; typing takes digits only. A "split" cell shows its count read-only. Main thread
// only.
class UITableViewCellCart : public UITableViewCell, public UITextFieldDelegate
{
    Q_OBJECT
public:
    // Name of the notification each cell observes; its "is_to_edit" entry decides the subtotal
    // fade.
    static constexpr const char *kEditingStateNotification = "notification cart cell change editing state";
    static constexpr double kSubtotalFadeSeconds = 0.3;

    explicit UITableViewCellCart(const QString &reuseIdentifier = QString());
    ~UITableViewCellCart() override;

    // Fills every view from the product; does nothing when no product is set.
    void shouldUpdateInterface();
    // The minus (tag 0) or plus (tag 1) button.
    void actionChangeCount(UIButton *sender);
    // true fades the subtotal to alpha 0, and false brings it back to 1.
    void showLabelSubTotal(bool toEdit);

    // Accepts only replacements made of the digits 0 to 9, the empty one included, and marks the
    // count as changed either way.
    bool textFieldShouldChangeCharactersInRange(UITextField *field, NSRange range, const QString &replacement) override;
    void textFieldDidBeginEditing(UITextField *field) override;
    void textFieldDidEndEditing(UITextField *field) override;
    bool textFieldShouldReturn(UITextField *field) override;

    PXCartLegacyCellOwner *superViewController() const { return owner_.get(); }
    void setSuperViewController(PXCartLegacyCellOwner *owner) { owner_.set(owner); }
    CommonProduct *pxProduct() const { return pxProduct_.get(); }
    void setPxProduct(const std::shared_ptr<CommonProduct> &p) { pxProduct_ = p; }
    bool bsplit() const { return bsplit_; }
    // Takes effect at the next shouldUpdateInterface.
    void setBsplit(bool v) { bsplit_ = v; }
    // True from the first typed change until the edit of the count ends.
    bool countChanged() const { return countChanged_; }

    UILabel *labelName() const { return labelName_.data(); }
    UILabel *labelScore() const { return labelScore_.data(); }
    UILabel *labelShop() const { return labelShop_.data(); }
    UILabel *labelPrice() const { return labelPrice_.data(); }
    UILabel *labelPriceDifference() const { return labelPriceDifference_.data(); }
    UITextField *textFieldCount() const { return textFieldCount_.data(); }
    UIButton *buttonMinus() const { return buttonMinus_.data(); }
    UIButton *buttonPlus() const { return buttonPlus_.data(); }
    UILabel *labelSubtotal() const { return labelSubtotal_.data(); }
    UIImageView *imageViewServiceSupport() const { return imageViewServiceSupport_.data(); }
    PXImageView *pxImageView() const { return pxImageView_.data(); }

private:
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelScore_;
    QPointer<UILabel> labelShop_;
    QPointer<UILabel> labelPrice_;
    QPointer<UILabel> labelPriceDifference_;
    QPointer<UITextField> textFieldCount_;
    QPointer<UIButton> buttonMinus_;
    QPointer<UIButton> buttonPlus_;
    QPointer<UILabel> labelSubtotal_;
    QPointer<UIImageView> imageViewServiceSupport_;
    bool countChanged_ = false;
    UIDelegateRef<PXCartLegacyCellOwner> owner_;
    // The cell shares ownership of the product it shows.
    std::shared_ptr<CommonProduct> pxProduct_;
    // Handed to legacyCellPicture on each update together with the picture frame.
    QPointer<PXImageView> pxImageView_;
    bool bsplit_ = false;
};
