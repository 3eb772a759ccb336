#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>
#include <QVariantMap>

// What the older address row asks of the screen that owns it. Both operations are optional.
class UITableViewCellAddressBookOwner
{
public:
    virtual ~UITableViewCellAddressBookOwner() = default;
    // "修改": the row's whole address dictionary.
    virtual void modifyAddress(const QVariantMap &address) { Q_UNUSED(address); }
    // "删除": a dictionary holding only "address_id" (the address's "addr_id").
    virtual void deleteAddress(const QVariantMap &address) { Q_UNUSED(address); }
};

// An older address-book row (no screen makes it any more): receiver, region, street, postcode,
// mobile and telephone labels from an address dictionary, with "修改" and "删除" buttons that
// hand the address to the owning screen. buttonhiden() hides both buttons; choosing the row
// enables "修改" again. The owner is not kept alive by the row. Main thread only.
class UITableViewCellAddressBook : public UITableViewCell
{
    Q_OBJECT
public:
    explicit UITableViewCellAddressBook(const QString &reuseIdentifier = QString());

    // The owning screen; it implements UITableViewCellAddressBookOwner (not owned).
    void setSuperViewController(QObject *owner) { superViewController_ = owner; }
    QObject *superViewController() const { return superViewController_; }
    // Keeps the address and shows its fields ("receiver_name", "region", "address_detail",
    // "postcode", "mobile", "tel"; an absent one shows nothing).
    void setPxAddressBook(const QVariantMap &address);
    const QVariantMap &pxAddressBook() const { return pxAddressBook_; }

    void editAction();
    void deleteAction();
    void buttonhiden();
    void setSelected(bool selected, bool animated) override;

    UILabel *labelReceiverName() const { return labelReceiverName_; }
    UILabel *labelRegion() const { return labelRegion_; }
    UILabel *labelAddressDetail() const { return labelAddressDetail_; }
    UILabel *labelPostcode() const { return labelPostcode_; }
    UILabel *labelMobile() const { return labelMobile_; }
    UILabel *labelTel() const { return labelTel_; }
    UIButton *buttonedit() const { return buttonedit_; }
    UIButton *buttondel() const { return buttondel_; }

private:
    UITableViewCellAddressBookOwner *owner() const;

    QPointer<QObject> superViewController_;
    QVariantMap pxAddressBook_;
    QPointer<UILabel> labelReceiverName_;
    QPointer<UILabel> labelRegion_;
    QPointer<UILabel> labelAddressDetail_;
    QPointer<UILabel> labelPostcode_;
    QPointer<UILabel> labelMobile_;
    QPointer<UILabel> labelTel_;
    QPointer<UIButton> buttonedit_;
    QPointer<UIButton> buttondel_;
};
