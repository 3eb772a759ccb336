/*
 * Builds the slide-in panel where a gift or exchange offer is chosen for a cart line. The
 * constructor takes the line's gift promotion "3" if it has one, otherwise the exchange promotion
 * "28". It works on a copy and remembers the offer that was already selected. The table shows one
 * PXCartGiftExchangeCell per offer, followed by a PXCartGiftExchangeDeselectAllCell, and those
 * cells edit the copy. Done sends at most one change through PXCartRequestQueue, each asking
 * PXCartStorage to reload when answered, and then closes the slide layer.
 */
#include "Classes/Cart/NewCart/View/PXCartGiftExchangeView.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartPromotionGift.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "Classes/Cart/NewCart/View/PXCartGiftExchangeCell.h"
#include "Classes/Cart/NewCart/View/PXCartGiftExchangeDeselectAllCell.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"
#include "Classes/Main/PXSlideLayer.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

PXCartGiftExchangeView::PXCartGiftExchangeView(const QRectF &frame, PXCartProduct *line) : UIView(frame), product_(line)
{
    PXPromotion *own = line ? line->promotion(QStringLiteral("3")) : nullptr;
    // 1 means the gift promotion was found and 0 means it was not; buildBar picks the bar title
    // from it.
    offerType_ = own ? 1 : 0;
    if (!own && line)
        own = line->promotion(QStringLiteral("28"));
    // The panel chooses on a copy built from the server's answer: the cart's records stay as
    // they are until the server has been told and the cart reloads.
    promotion_ = own ? own->copy() : nullptr;
    // The id of the offer the server already has selected is kept; if several are selected, the
    // last one wins. Choosing "none" later removes this id.
    if (promotion_)
        for (PXCartPromotionGift *offer : promotion_->gifts())
            if (offer->isSelected())
                selectedCartGiftItemId_ = offer->cart_gift_item_id();
    setBackgroundColor(cartGrey(250));
    buildBar();
    // The table fills the panel below the bar and grows with it.
    tableView_ = new UITableView(QRectF(0, kBarHeight, frame.width(), frame.height() - kBarHeight));
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    addSubview(tableView_);
    tableView_->reloadData();
}

PXCartGiftExchangeView::~PXCartGiftExchangeView()
{
    // The table's data source and delegate are cleared so the table keeps no pointer to a panel
    // that is gone.
    if (tableView_) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
}

PXCartProduct *PXCartGiftExchangeView::product() const
{
    return qobject_cast<PXCartProduct *>(product_.data());
}

void PXCartGiftExchangeView::buildBar()
{
    const double w = frame().width();
    toolsView_ = new UIView(QRectF(0, 0, w, kBarHeight));
    toolsView_->setBackgroundColor(Qt::white);
    addSubview(toolsView_);
    auto *underline = new UIImageView(QRectF(0, kBarHeight, w, 1));
    underline->setImage(UIImage::imageNamed(QStringLiteral("close_line.png")));
    addSubview(underline);
    closeButton_ = new UIButton(QRectF(0, 0, 40, 40));
    closeButton_->setImage(UIImage::imageNamed(QStringLiteral("cart_close_icon")));
    closeButton_->addTarget(this, [this](UIControl *, UIEvent *) { closeClicked(); }, UIControlEventTouchUpInside);
    toolsView_->addSubview(closeButton_);
    doneButton_ = new UIButton(QRectF(w - 60, 0, 50, kBarHeight));
    doneButton_->setTitle(QStringLiteral("完成"));
    doneButton_->setTitleColor(cartGrey(50));
    doneButton_->setTitleColor(cartRed(), UIControlStateHighlighted);
    doneButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    doneButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Right);
    doneButton_->addTarget(this, [this](UIControl *, UIEvent *) { doneClicked(); }, UIControlEventTouchUpInside);
    toolsView_->addSubview(doneButton_);
    const QString title = offerType_ == 1 ? QStringLiteral("选择赠品") : QStringLiteral("选择换购");
    const QFont font = UIFont::systemFontOfSize(16);
    const double tw = PXTextMeasure::widthOfText(title, font);
    // The title is centred by its measured width: with w = 400 and a width of 64 it starts at x
    // 168.
    titleLbl_ = cartLabel(QRectF((w - tw) / 2, 0, tw, kBarHeight), 16, cartGrey(50), Qt::transparent);
    titleLbl_->setText(title);
    toolsView_->addSubview(titleLbl_);
    separatorLineWithFrame(QRectF(0, 43, w, 1), toolsView_->layer());
}

void PXCartGiftExchangeView::doneClicked()
{
    PXCartProduct *line = product();
    // Without a promotion or a live line, there is nothing to send and the panel just closes.
    if (!promotion_ || !line) {
        closeClicked();
        return;
    }
    // Every request answer triggers a cart reload, so the cart's own records change only after the
    // server has been told.
    const auto reload = [](const PXJson &) { PXCartStorage::cartNeedReload(); };
    if (promotion_->isDeselectedAllGift()) {
        // "None" replaces an offer only when one was chosen; with nothing chosen nothing changes.
        if (PXFunction::checkStringValid(PXJson::fromString(selectedCartGiftItemId_)))
            PXCartRequestQueue::sendChange(QStringLiteral("cart_remove_gift"),
                                           {{QStringLiteral("cart_gift_item_id"), selectedCartGiftItemId_}}, reload);
        closeClicked();
        return;
    }
    // The first selected offer is sent as an update with the line's item id, the gift id and the
    // promotion id. The break limits it to one request. With nothing selected, nothing is sent.
    for (PXCartPromotionGift *offer : promotion_->gifts()) {
        if (!offer->isSelected())
            continue;
        PXCartRequestQueue::sendChange(QStringLiteral("cart_update_gift"),
                                       {{QStringLiteral("cart_product_item_id"), line->cart_product_item_id()},
                                        {QStringLiteral("gift_id"), offer->gift_id()},
                                        {QStringLiteral("promotion_id"), promotion_->promotion_id()}},
                                       reload);
        break;
    }
    closeClicked();
}

void PXCartGiftExchangeView::closeClicked()
{
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

int PXCartGiftExchangeView::tableViewNumberOfRowsInSection(UITableView *, int)
{
    // One row per offer plus the "none" row at the end: 3 offers give 4 rows, and row 3 is the
    // "none" row.
    return promotion_ ? int(promotion_->gifts().size()) + 1 : 0;
}

double PXCartGiftExchangeView::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    return indexPath.row < int(promotion_->gifts().size()) ? kOfferRowHeight : kNoneRowHeight;
}

UITableViewCell *PXCartGiftExchangeView::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // Rows at or past the offer count get the "none" cell. That cell is made only when no reusable
    // one exists, and it is never refreshed, because it follows the promotion by signal. The
    // checkbox of the most recently made one is kept.
    const QList<PXCartPromotionGift *> offers = promotion_->gifts();
    if (indexPath.row >= int(offers.size())) {
        const QString id = QString::fromLatin1(kNoneCellIdentifier);
        UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(id);
        if (!cell) {
            auto *none = new PXCartGiftExchangeDeselectAllCell(id, promotion_.get());
            deselectedGiftCheckbox_ = none->checkbox();
            cell = none;
        }
        return cell;
    }
    const QString id = QString::fromLatin1(kOfferCellIdentifier);
    auto *cell = qobject_cast<PXCartGiftExchangeCell *>(tableView->dequeueReusableCellWithIdentifier(id));
    if (!cell)
        cell = new PXCartGiftExchangeCell(id);
    // Offer cells are reused for different rows, so each one is refreshed with its row's offer
    // every time.
    cell->refresh(offers.at(indexPath.row));
    return cell;
}
