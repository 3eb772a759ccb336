/*
 * Builds the fixed last row of the chooser, bound to one promotion for the cell's whole life;
 * there is no refresh. The box mirrors isDeselectedAllGift in both directions. A signal connection
 * updates the box, a tap writes the promotion through checkboxClicked, and the connection is cut
 * in the destructor.
 */
#include "Classes/Cart/NewCart/View/PXCartGiftExchangeDeselectAllCell.h"

#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "Classes/Main/PXUIUtils.h"

PXCartGiftExchangeDeselectAllCell::PXCartGiftExchangeDeselectAllCell(const QString &reuseIdentifier, PXPromotion *promotion)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier), promotion_(promotion)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::white);
    UIView *content = contentView();
    checkbox_ = new PXCartCheckbox(QRectF(35, 12, 25, 25));
    checkbox_->setIsDisableDecheck(true);
    // The first state is the promotion's, shown without telling anyone.
    checkbox_->setIsDisableInteract(true);
    checkbox_->setIsChecked(promotion && promotion->isDeselectedAllGift());
    checkbox_->setIsDisableInteract(false);
    checkbox_->addTarget(this, [this](UIControl *, UIEvent *) { checkboxClicked(); }, PXCartCheckbox::kPXCartCheckboxChangedEvent);
    content->addSubview(checkbox_);
    UILabel *title = cartLabel(QRectF(70, 0, 150, 44), 16, cartGrey(50), Qt::transparent);
    // A type-28 promotion gets the exchange wording. Any other type, or no promotion, gets the
    // gift wording.
    const bool exchange = promotion && pxIntValue(promotion->promotion_type()) == 28;
    title->setText(exchange ? QStringLiteral("不选择换购") : QStringLiteral("不选择赠品"));
    content->addSubview(title);
    // The separator fills the last point of the 44-point title band.
    separatorLineWithFrame(QRectF(0, 43, PXUIUtils::canvasUseableWidth() - 40, 1), content->layer());
    // Without a promotion there is no connection, the box starts unchecked and checkboxClicked
    // changes nothing.
    if (promotion)
        observing_ = connect(promotion, &PXPromotion::isDeselectedAllGiftChanged, this, [this](bool deselected) {
            if (checkbox_)
                checkbox_->setIsChecked(deselected);
        });
}

PXCartGiftExchangeDeselectAllCell::~PXCartGiftExchangeDeselectAllCell()
{
    QObject::disconnect(observing_);
}

void PXCartGiftExchangeDeselectAllCell::checkboxClicked()
{
    // The promotion is written only when the box and the promotion differ, so a box that already
    // matches it causes no write.
    if (promotion_ && checkbox_ && checkbox_->isChecked() != promotion_->isDeselectedAllGift())
        promotion_->setIsDeselectedAllGift(checkbox_->isChecked());
}
