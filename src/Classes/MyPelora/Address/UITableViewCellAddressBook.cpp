/*
 * Builds the older address row's six labels and two buttons once, in the constructor, from a fixed
 * layout. setPxAddressBook fills the labels from a dictionary and keeps that dictionary. Each
 * button tap looks up the owner through a guarded QObject pointer cast to the owner interface,
 * then hands over either the whole address or just its id.
 */
#include "Classes/MyPelora/Address/UITableViewCellAddressBook.h"

#include "platform/uikit/UIFont.h"

namespace {

// One rectangle table of the row.
struct AddressBookRowLayout {
    // Receiver, postcode, mobile and telephone share the first line at y 8, from left to right;
    // region and detail lie below it at y 30 and 52.
    QRectF receiver{20, 8, 200, 20};
    QRectF region{20, 30, 300, 20};
    QRectF detail{20, 52, 400, 20};
    QRectF postcode{230, 8, 90, 20};
    QRectF mobile{330, 8, 120, 20};
    QRectF tel{460, 8, 120, 20};
    // Both buttons sit at y 20, roughly centred against the three text lines.
    QRectF edit{600, 20, 60, 30};
    QRectF remove{670, 20, 60, 30};
};

const QColor kAddressBookRowText(50, 50, 50);
const QColor kAddressBookRowButton(255, 70, 60);

UILabel *addressBookRowLabel(UIView *parent, const QRectF &frame)
{
    auto *label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(kAddressBookRowText);
    parent->addSubview(label);
    return label;
}

UIButton *addressBookRowButton(UIView *parent, const QRectF &frame, const QString &title)
{
    auto *button = new UIButton(frame);
    button->setTitle(title);
    button->setTitleColor(kAddressBookRowButton);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    parent->addSubview(button);
    return button;
}

} // namespace

UITableViewCellAddressBook::UITableViewCellAddressBook(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    const AddressBookRowLayout l;
    labelReceiverName_ = addressBookRowLabel(contentView(), l.receiver);
    labelRegion_ = addressBookRowLabel(contentView(), l.region);
    labelAddressDetail_ = addressBookRowLabel(contentView(), l.detail);
    labelPostcode_ = addressBookRowLabel(contentView(), l.postcode);
    labelMobile_ = addressBookRowLabel(contentView(), l.mobile);
    labelTel_ = addressBookRowLabel(contentView(), l.tel);
    buttonedit_ = addressBookRowButton(contentView(), l.edit, QStringLiteral("修改"));
    buttonedit_->addTarget(this, [this](UIControl *, UIEvent *) { editAction(); }, UIControlEventTouchUpInside);
    buttondel_ = addressBookRowButton(contentView(), l.remove, QStringLiteral("删除"));
    buttondel_->addTarget(this, [this](UIControl *, UIEvent *) { deleteAction(); }, UIControlEventTouchUpInside);
}

void UITableViewCellAddressBook::setPxAddressBook(const QVariantMap &address)
{
    pxAddressBook_ = address;
    // A missing key gives an invalid QVariant, whose text is empty, so that label is cleared.
    labelReceiverName_->setText(address.value(QStringLiteral("receiver_name")).toString());
    labelRegion_->setText(address.value(QStringLiteral("region")).toString());
    labelAddressDetail_->setText(address.value(QStringLiteral("address_detail")).toString());
    labelPostcode_->setText(address.value(QStringLiteral("postcode")).toString());
    labelMobile_->setText(address.value(QStringLiteral("mobile")).toString());
    labelTel_->setText(address.value(QStringLiteral("tel")).toString());
}

UITableViewCellAddressBookOwner *UITableViewCellAddressBook::owner() const
{
    // Null when no owner was set, when the owner has been destroyed, or when it does not implement
    // the owner interface. In each of those cases a tap does nothing.
    return dynamic_cast<UITableViewCellAddressBookOwner *>(superViewController_.data());
}

void UITableViewCellAddressBook::editAction()
{
    if (UITableViewCellAddressBookOwner *o = owner())
        o->modifyAddress(pxAddressBook_);
}

void UITableViewCellAddressBook::deleteAction()
{
    // Only "address_id" is sent, copied from the row's "addr_id"; it is an invalid QVariant when
    // that key is absent.
    if (UITableViewCellAddressBookOwner *o = owner())
        o->deleteAddress(QVariantMap{{QStringLiteral("address_id"), pxAddressBook_.value(QStringLiteral("addr_id"))}});
}

void UITableViewCellAddressBook::buttonhiden()
{
    // Nothing in this class shows the buttons again. setSelected re-enables "修改" but leaves it
    // hidden.
    buttonedit_->setHidden(true);
    buttondel_->setHidden(true);
}

void UITableViewCellAddressBook::setSelected(bool selected, bool animated)
{
    // The base class updates the selection state first, then "修改" is enabled only on selecting,
    // never on deselecting.
    UITableViewCell::setSelected(selected, animated);
    if (selected)
        buttonedit_->setEnabled(true);
}
