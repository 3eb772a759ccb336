/*
 * Builds the address-book cell: six fixed-frame labels in two columns, plus edit and delete
 * buttons whose taps call actionEdit and actionDelete. Those methods read the map set through
 * setPxAddressBook and hand it, or its id, to the owner set through setSuperViewController.
 * buttonhiden hides both buttons.
 */
#include "Classes/Cart/NewCart/View/UITableViewCellSubmitAddressBook.h"

#include "Classes/Cart/NewCart/View/PXCartLegacyCellLook.h"
#include "platform/uikit/UIButton.h"

UITableViewCellSubmitAddressBook::UITableViewCellSubmitAddressBook(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    UIView *content = contentView();
    labelReceiverName_ = legacyCellLabel(content, QRectF(20, 8, 200, 20));
    labelRegion_ = legacyCellLabel(content, QRectF(20, 30, 400, 20));
    labelAddressDetail_ = legacyCellLabel(content, QRectF(20, 52, 400, 20));
    labelPostcode_ = legacyCellLabel(content, QRectF(430, 8, 100, 20));
    labelMobile_ = legacyCellLabel(content, QRectF(430, 30, 150, 20));
    labelTel_ = legacyCellLabel(content, QRectF(430, 52, 150, 20));
    buttonedit_ = new UIButton(QRectF(600, 20, 60, 35));
    buttonedit_->setTitle(QStringLiteral("编辑"));
    buttonedit_->setTitleColor(legacyCellGrey());
    buttonedit_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    buttonedit_->addTarget(this, [this](UIControl *, UIEvent *) { actionEdit(); }, UIControlEventTouchUpInside);
    content->addSubview(buttonedit_);
    buttondel_ = new UIButton(QRectF(670, 20, 60, 35));
    buttondel_->setTitle(QStringLiteral("删除"));
    buttondel_->setTitleColor(legacyCellGrey());
    buttondel_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    buttondel_->addTarget(this, [this](UIControl *, UIEvent *) { actionDelete(); }, UIControlEventTouchUpInside);
    content->addSubview(buttondel_);
}

void UITableViewCellSubmitAddressBook::actionEdit()
{
    // Passes the whole stored address map; with no owner the tap does nothing.
    if (PXCartLegacyCellOwner *owner = owner_.get())
        owner->modifyAddress(pxAddressBook_);
}

void UITableViewCellSubmitAddressBook::actionDelete()
{
    if (PXCartLegacyCellOwner *owner = owner_.get())
        owner->deleteAddress(QVariantMap{{QStringLiteral("address_id"), pxAddressBook_.value(QStringLiteral("addr_id"))}});
}

void UITableViewCellSubmitAddressBook::buttonhiden()
{
    buttonedit_->setHidden(true);
    buttondel_->setHidden(true);
}

void UITableViewCellSubmitAddressBook::setSelected(bool selected, bool animated)
{
    // The edit button is enabled on every selection change, selected or not, before the base class
    // handles it.
    buttonedit_->setEnabled(true);
    UITableViewCell::setSelected(selected, animated);
}
