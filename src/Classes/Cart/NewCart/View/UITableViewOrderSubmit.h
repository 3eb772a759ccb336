/*
 * Declares the submitted-order cell. Its accessors hand callers the views the constructor built,
 * and setSuperViewController sets who receives the pay tap.
 */
#pragma once

#include "Classes/Cart/NewCart/View/PXCartLegacyCellOwner.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"


// One submitted order of the older native order flow: its number, amount payable, delivery
// time and content, with a pay button that hands over to the owner. Main thread only.
class UITableViewOrderSubmit : public UITableViewCell
{
    Q_OBJECT
public:
    explicit UITableViewOrderSubmit(const QString &reuseIdentifier = QString());

    void payButtonPressed();

    PXCartLegacyCellOwner *superViewController() const { return owner_.get(); }
    void setSuperViewController(PXCartLegacyCellOwner *owner) { owner_.set(owner); }
    UILabel *labelOrderID() const { return labelOrderID_.data(); }
    UILabel *labelPayable() const { return labelPayable_.data(); }
    UILabel *labelSendTime() const { return labelSendTime_.data(); }
    UILabel *labelContent() const { return labelContent_.data(); }
    UIButton *btnPay() const { return btnPay_.data(); }
    UILabel *labelSubmit() const { return labelSubmit_.data(); }
    UILabel *labelPay() const { return labelPay_.data(); }
    // partItems and labelSubmit get a frame but no text from the constructor; labelOrderName and
    // labelPay already carry their captions.
    UILabel *partItems() const { return partItems_.data(); }
    UILabel *labelOrderName() const { return labelOrderName_.data(); }

private:
    // These QPointer fields read as null once their view is destroyed, so the accessors may return
    // null.
    QPointer<UILabel> labelOrderID_;
    QPointer<UILabel> labelPayable_;
    QPointer<UILabel> labelSendTime_;
    QPointer<UILabel> labelContent_;
    QPointer<UIButton> btnPay_;
    // Read through owner_.get(), which the tap handler checks for null before use.
    UIDelegateRef<PXCartLegacyCellOwner> owner_;
    QPointer<UILabel> labelSubmit_;
    QPointer<UILabel> labelPay_;
    QPointer<UILabel> partItems_;
    QPointer<UILabel> labelOrderName_;
};
