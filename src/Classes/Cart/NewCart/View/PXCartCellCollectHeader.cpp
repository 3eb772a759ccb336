/*
 * Builds the header of a collect group and routes its three inputs: the check box writes the
 * group's checked state, the delete button asks before removing the group, and a tap on the title
 * opens the promotion list. The group's isCheckedChanged signal feeds back into the box. Both
 * directions compare states first, so a change from either side settles after one round instead of
 * echoing between box and group. Which controls show depends on collectGroup(): an N-package shows
 * delete and hides the arrow, a package hides both, and any other group shows only the arrow.
 */
#include "Classes/Cart/NewCart/View/PXCartCellCollectHeader.h"

#include "Classes/Cart/NewCart/Common/PXCartCollectGroup.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartShopLink.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/ProductPage/PromoListViewController.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"

PXCartCellCollectHeader::PXCartCellCollectHeader(const QRectF &frame, const std::shared_ptr<PXCartGroup> &group)
    : PXCartHeader(frame, group)
{
    const double w = frame.width();
    const double h = frame.height();
    // The translucent white sits on a panel of its own behind the content.
    setBackgroundColor(Qt::transparent);
    // The panel is added first so every later subview draws above it, and with interaction off its
    // touches reach the header; 0.8 * 255 gives an alpha of 204.
    auto *panel = new UIView(QRectF(0, 0, w, h));
    panel->setBackgroundColor(QColor(255, 255, 255, int(0.8 * 255)));
    panel->setUserInteractionEnabled(false);
    addSubview(panel);
    PXCartCollectGroup *collect = collectGroup();
    // A null collect group counts as neither kind, so the arrow shows and the delete button stays
    // hidden.
    const bool nPackage = collect && collect->isNPackage();
    const bool package = collect && collect->isPackage();

    // Placed 21 points from the right edge and centred vertically: in a header 45 points high the
    // 12-point image starts at y 16.5.
    arrow_ = new UIImageView(QRectF(w - 21, h / 2 - 6, 6, 12));
    arrow_->setImage(UIImage::imageNamed(QStringLiteral("cart_shop_entrance_arrow")));
    arrow_->setHidden(nPackage || package);
    addSubview(arrow_);
    // Spans w − 65 to w − 15 and so covers the arrow's spot; the two never show together, since
    // the arrow hides whenever nPackage is true.
    delete_ = new UIButton(QRectF(w - 65, 0, 50, h));
    delete_->setBackgroundColor(Qt::white);
    delete_->setTitle(QString::fromUtf8(kDeleteTitle));
    delete_->setTitleColor(cartGrey(50));
    delete_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    delete_->setHidden(!nPackage);
    delete_->addTarget(this, [this](UIControl *, UIEvent *) { deleteClicked(); }, UIControlEventTouchUpInside);
    addSubview(delete_);
    // The 25-point box sits at x 15 and is centred vertically by h / 2 − 12.5.
    checkbox_ = new PXCartCheckbox(QRectF(15, h / 2 - 12.5, 25, 25));
    checkbox_->addTarget(this, [this](UIControl *c, UIEvent *) { checkboxClicked(static_cast<PXCartCheckbox *>(c)); },
                         PXCartCheckbox::kPXCartCheckboxChangedEvent);
    addSubview(checkbox_);
    // Starts at 50, ten points past the box's right edge (15 + 25), and is w − 75 wide.
    title_ = cartLabel(QRectF(50, 0, w - 75, h), 16, cartRed(), Qt::transparent);
    title_->setText(group ? group->name() : QString());
    addSubview(title_);

    if (PXCartGroup *g = this->group()) {
        checkbox_->setIsChecked(g->isChecked());
        // Setting the box sends its change event to checkboxClicked, which finds the states equal
        // and does not write the group again.
        connect(g, &PXCartGroup::isCheckedChanged, this, [this](bool checked) {
            if (checkbox_->isChecked() != checked)
                checkbox_->setIsChecked(checked);
        });
    }
    addEdgeLines();
    separatorLineWithFrame(QRectF(0, h - 1, w, 1), layer());
}

PXCartCollectGroup *PXCartCellCollectHeader::collectGroup() const
{
    // Null when there is no group or it is not a collect group, so every caller checks before use.
    return qobject_cast<PXCartCollectGroup *>(group());
}

void PXCartCellCollectHeader::checkboxClicked(PXCartCheckbox *box)
{
    PXCartGroup *g = group();
    // The comparison stops the echo: a change that came from the group through isCheckedChanged
    // finds both states equal.
    if (g && box && g->isChecked() != box->isChecked())
        g->setIsChecked(box->isChecked());
}

void PXCartCellCollectHeader::deleteClicked()
{
    // Only the confirm button acts; cancel gets an empty action.
    PXAlertView::callAlert(QString(), QString::fromUtf8(kDeleteQuestion), this, QStringLiteral("确定"), [this] { deleteN(); },
                           QStringLiteral("取消"), PXAlertAction());
}

void PXCartCellCollectHeader::deleteN()
{
    if (PXCartGroup *g = group())
        g->removeSelf();
}

void PXCartCellCollectHeader::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    PXCartHeader::touchesEnded(touches, event);
    PXCartCollectGroup *collect = collectGroup();
    // Only a plain collect group opens the list; packages, N-packages and non-collect groups stop
    // here after the base handling.
    if (!collect || collect->isNPackage() || collect->isPackage() || touches.isEmpty())
        return;
    // A touch outside the title's zone does nothing here.
    if (!cartTitleZone(this, title_).contains(touches.first()->locationInView(this)))
        return;
    // A new list controller is made on each qualifying tap and handed to the shared slide layer at
    // kPromoListPosition.
    auto *list = new PromoListViewController();
    list->setPromo_id(collect->collectId());
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(list, kPromoListPosition);
}
