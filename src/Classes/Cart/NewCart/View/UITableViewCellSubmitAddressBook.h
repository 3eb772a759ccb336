#pragma once

#include "Classes/Cart/NewCart/View/PXCartLegacyCellOwner.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>
#include <QVariantMap>
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"


// One address of the older native order flow's address book: receiver, region, street, post
// code and phones, with edit and delete buttons handing the address to the owner. Main thread
// only.
class UITableViewCellSubmitAddressBook : public UITableViewCell
{
    Q_OBJECT
public:
    explicit UITableViewCellSubmitAddressBook(const QString &reuseIdentifier = QString());

    void actionEdit();
    // Asks the owner to delete {"address_id": the address's "addr_id"}.
    void actionDelete();
    void buttonhiden();
    void setSelected(bool selected, bool animated) override;

    PXCartLegacyCellOwner *superViewController() const { return owner_.get(); }
    void setSuperViewController(PXCartLegacyCellOwner *owner) { owner_.set(owner); }
    const QVariantMap &pxAddressBook() const { return pxAddressBook_; }
    void setPxAddressBook(const QVariantMap &address) { pxAddressBook_ = address; }
    UILabel *labelReceiverName() const { return labelReceiverName_.data(); }
    UILabel *labelRegion() const { return labelRegion_.data(); }
    UILabel *labelAddressDetail() const { return labelAddressDetail_.data(); }
    UILabel *labelPostcode() const { return labelPostcode_.data(); }
    UILabel *labelMobile() const { return labelMobile_.data(); }
    UILabel *labelTel() const { return labelTel_.data(); }
    UIButton *buttonedit() const { return buttonedit_.data(); }
    UIButton *buttondel() const { return buttondel_.data(); }

private:
    QPointer<UILabel> labelReceiverName_;
    QPointer<UILabel> labelRegion_;
    QPointer<UILabel> labelAddressDetail_;
    QPointer<UILabel> labelPostcode_;
    QPointer<UILabel> labelMobile_;
    QPointer<UILabel> labelTel_;
    QPointer<UIButton> buttonedit_;
    QPointer<UIButton> buttondel_;
    UIDelegateRef<PXCartLegacyCellOwner> owner_;
    QVariantMap pxAddressBook_;
};
