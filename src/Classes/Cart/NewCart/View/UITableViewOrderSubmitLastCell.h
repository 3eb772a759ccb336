#pragma once

#include "Classes/Cart/NewCart/View/PXCartLegacyCellOwner.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"


// The closing cell of the older native order flow's result: a note and three buttons, each
// handing over to the owner (back to the main view, close, show the order). Main thread only.
class UITableViewOrderSubmitLastCell : public UITableViewCell
{
    Q_OBJECT
public:
    explicit UITableViewOrderSubmitLastCell(const QString &reuseIdentifier = QString());

    void actionClose();
    void actionPay();
    void actionShowOrder();

    PXCartLegacyCellOwner *superViewController() const { return owner_.get(); }
    void setSuperViewController(PXCartLegacyCellOwner *owner) { owner_.set(owner); }
    UIButton *btnSubmitOther() const { return btnSubmitOther_.data(); }
    UIButton *btnContinue() const { return btnContinue_.data(); }
    UIButton *btnShowOrder() const { return btnShowOrder_.data(); }
    UILabel *showtext() const { return showtext_.data(); }
    int orderNum() const { return orderNum_; }
    void setOrderNum(int n) { orderNum_ = n; }
    const QString &orderID() const { return orderID_; }
    void setOrderID(const QString &id) { orderID_ = id; }

private:
    QPointer<UIButton> btnSubmitOther_;
    QPointer<UIButton> btnContinue_;
    QPointer<UIButton> btnShowOrder_;
    UIDelegateRef<PXCartLegacyCellOwner> owner_;
    QPointer<UILabel> showtext_;
    int orderNum_ = 0;
    QString orderID_;
};
