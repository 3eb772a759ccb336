/*
 * Reuses the normal cart row for an unavailable line, hiding its check box once and disabling its
 * edit controls after every refresh.
 */
#include "Classes/Cart/NewCart/View/PXCartDisableCheckCell.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"

PXCartDisableCheckCell::PXCartDisableCheckCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : PXCartShopCell(style, reuseIdentifier)
{
    checkbox_->setHidden(true);
}

void PXCartDisableCheckCell::refresh(const std::shared_ptr<PXCartProduct> &p)
{
    PXCartShopCell::refresh(p);
    // The disables follow the base refresh, so they hold for each product bound to the row.
    countTextField_->setEnabled(false);
    addWishBtn_->setEnabled(false);
    deleteBtn_->setEnabled(false);
    plusBtn_->setEnabled(false);
    minusBtn_->setEnabled(false);
    // Only an e-book's attribute text is replaced; other lines keep what the base refresh set.
    if (p && cartFlag(p->is_ebook()))
        attr_->setText(QString::fromUtf8(kEbookElsewhereText));
}
