/*
 * Lays out one order row of the personal centre panels: an optional package title, a horizontally
 * scrolling strip of product thumbnails, a status label, an unread mark, and confirm and logistics
 * buttons. Each of the three update methods picks a static Form and calls configure. configure
 * sizes the row by whether the item is split, rebuilds the thumbnails and sets the status;
 * updateView and updateconfirmView then show buttons by status. Button, row and thumbnail taps go
 * to the owner set when the cell was first created, together with the item configured last.
 */
#include "Classes/MyPelora/MyOrderList/UITableMyOrderListCell.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"

#include <array>

// One configuration per owning screen: where the parts go and what the row may show.
struct UITableMyOrderListCell::Form {
    // isSplit compares parent_id with this chosen field.
    bool splitByOrderIds;           // split test against `order_ids` (else `order_id`)
    QRectF title;
    std::array<double, 2> stripY;   // not split, split
    std::array<QPointF, 2> status;  // not split, split
    bool unreadMark;                // split rows show the unread mark
    // Each thumbnail's tag is this base plus its position in the product list.
    int thumbnailTagBase;
    // Untouchable thumbnails get the select effect instead.
    bool thumbnailsTouchable;
    bool quantityBadge;
    int fullStripFrom;              // from this many products the strip has its full width
    // Strip width once fullStripFrom is reached; below it the strip is 100 per product.
    double fullStripWidth;
};

namespace {

const QColor kOrderCellRed(255, 70, 60);
const QColor kOrderCellGrey(100, 100, 100);
const QColor kOrderCellLine(220, 220, 220);
const QColor kOrderCellThumbnailLine(230, 230, 230);
const QRectF kOrderCellStripFrame{0, 10, 0, 70};
const QRectF kOrderCellStatusFrame{480, 35, 120, 30};
const QRectF kOrderCellConfirmFrame{420, 15, 110, 35};
const QRectF kOrderCellLogisticsFrame{620, 70, 110, 35};
const QPointF kOrderCellPanelConfirmOrigin{620, 15};
constexpr double kOrderCellThumbnailPitch = 100;
constexpr double kOrderCellThumbnailSide = 80;
const QRectF kOrderCellBadgeFrame{45, 45, 30, 30};
const QPointF kOrderCellUnreadOrigin{5, 15};

// The buttons start hidden; the update methods decide when each one shows.
UIButton *orderCellButton(const QRectF &frame, const QString &title)
{
    UIButton *button = buttonWithColor(Qt::white, QColor());
    button->setFrame(frame);
    button->setTitle(title);
    button->setTitleColor(kOrderCellGrey);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(kOrderCellLine);
    button->setHidden(true);
    return button;
}

bool orderCellIsNullText(const QString &text)
{
    // The literal text "null" counts as empty, just like an empty string.
    return text.isEmpty() || text == QLatin1String("null");
}

} // namespace

UITableMyOrderListCell::UITableMyOrderListCell(const QString &reuseIdentifier)
    : BaseCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    // Clipping stops parts laid out for a taller row from drawing outside the cell's bounds.
    setClipsToBounds(true);
    labelOrderid_ = orderdetail::makeLabel(QRectF(), 16, orderdetail::kDarkGrey);
    addSubview(labelOrderid_);
    prdscrollview_ = new UIScrollView(kOrderCellStripFrame);
    // The strip resizes with the cell, which is why configure reads its current height back
    // instead of setting one.
    prdscrollview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    prdscrollview_->setBackgroundColor(Qt::transparent);
    prdscrollview_->setShowsHorizontalScrollIndicator(false);
    addSubview(prdscrollview_);
    labedrstatus_ = orderdetail::makeLabel(kOrderCellStatusFrame, 16, kOrderCellGrey);
    labedrstatus_->setUserInteractionEnabled(false);
    addSubview(labedrstatus_);
    auto *mark = new UIImageView(QRectF(kOrderCellUnreadOrigin, QSizeF(8, 8)));
    mark->setImage(UIImage::imageNamed(QStringLiteral("kefu_tishi")));
    mark->setHidden(true);
    unreadMark_ = mark;
    addSubview(mark);
    confirmButton_ = orderCellButton(kOrderCellConfirmFrame, QStringLiteral("确定收货"));
    confirmButton_->addTarget(this, [this](UIControl *, UIEvent *) { actionbtnPress(); }, UIControlEventTouchUpInside);
    addSubview(confirmButton_);
    logisticsButton_ = orderCellButton(kOrderCellLogisticsFrame, QStringLiteral("查看物流"));
    logisticsButton_->addTarget(this, [this](UIControl *, UIEvent *) { checkbtnPress(); }, UIControlEventTouchUpInside);
    addSubview(logisticsButton_);
}

UITableMyOrderListCell::~UITableMyOrderListCell()
{
    if (prdscrollview_)
        PXFunction::safelyReleaseDelegateForClass<PXURLImageView>(prdscrollview_);
}

UITableMyOrderListCell *UITableMyOrderListCell::dequeue(UITableView *tableView, const QString &identifier,
                                                       UITableMyOrderListCellOwner *owner, QObject *lifetime)
{
    // The owner is set only on a newly made cell, so a reused cell keeps the owner it was created
    // with. The width is reset to the table's on every call, while the height is left to
    // configure.
    auto *cell = qobject_cast<UITableMyOrderListCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new UITableMyOrderListCell(identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::white);
        cell->setOwner(owner, lifetime);
    }
    cell->setFrame(QRectF(0, 0, tableView->frame().width(), cell->frame().height()));
    return cell;
}

void UITableMyOrderListCell::setOwner(UITableMyOrderListCellOwner *owner, QObject *lifetime)
{
    owner_ = owner;
    lifetime_ = lifetime;
}

bool UITableMyOrderListCell::isSplit(const PXNormalOrderItem &item, bool byOrderIds)
{
    // Example: with parent_id "A", an item whose compared id is also "A" is one unsplit row; an
    // item whose id is "B" is a split package row.
    return item.parent_id() != (byOrderIds ? item.order_ids() : item.order_id());
}

double UITableMyOrderListCell::rowHeight(const PXNormalOrderItem &item, bool byOrderIds)
{
    return isSplit(item, byOrderIds) ? kSplitHeight : kHeight;
}

void UITableMyOrderListCell::setEdgeLines(const QList<QRectF> &frames)
{
    // Lines destroyed since the last call are dropped from the pool. The pool then grows to
    // frames.size() and never shrinks; extra lines are only hidden. Example: 3 pooled lines and 2
    // frames leave the third hidden.
    edgeLines_.removeAll(nullptr);
    while (edgeLines_.size() < frames.size()) {
        UIView *line = orderdetail::makeLine(QRectF(), kOrderCellLine);
        addSubview(line);
        edgeLines_.append(line);
    }
    for (int i = 0; i < edgeLines_.size(); ++i) {
        edgeLines_.at(i)->setHidden(i >= frames.size());
        if (i < frames.size())
            edgeLines_.at(i)->setFrame(frames.at(i));
    }
}

QList<UIView *> UITableMyOrderListCell::edgeLines() const
{
    QList<UIView *> shown;
    // Only lines that still exist and are visible are returned.
    for (const QPointer<UIView> &line : edgeLines_) {
        if (line && !line->isHidden())
            shown.append(line);
    }
    return shown;
}

QString UITableMyOrderListCell::quantityText(const QString &quantity)
{
    // Example: "5" gives "x5"; an empty value or "null" gives no text.
    return orderCellIsNullText(quantity) ? QString() : QStringLiteral("x") + quantity;
}

void UITableMyOrderListCell::configure(const std::shared_ptr<PXNormalOrderItem> &item, const Form &form)
{
    // The item is stored even when null, so later taps pass null to the owner, and the previous
    // layout stays as it was.
    orderDetailinfo_ = item;
    if (!item)
        return;
    const bool split = isSplit(*item, form.splitByOrderIds);
    // Index into the Form's pairs: 0 for an unsplit row, 1 for a split one.
    const int k = split ? 1 : 0;
    setFrame(QRectF(0, 0, frame().width(), split ? kSplitHeight : kHeight));
    labelOrderid_->setHidden(!split);
    if (split) {
        labelOrderid_->setFrame(form.title);
        labelOrderid_->setText(QStringLiteral("包裹%1 （%2）").arg(item->index()).arg(item->order_id()));
    }
    // The mark is touched only on split rows when the Form allows it, and it shows only when
    // is_unread reads as integer 1.
    if (form.unreadMark && split)
        unreadMark_->setHidden(item->is_unread().toInt() != 1);
    labedrstatus_->setFrame(QRectF(form.status[k], kOrderCellStatusFrame.size()));

    const QList<UIView *> old = prdscrollview_->subviews();
    // Only thumbnails are removed, and each one's delegate is cleared first, so it no longer
    // reports taps to this cell.
    for (UIView *view : old) {
        if (auto *thumbnail = qobject_cast<PXURLImageView *>(view)) {
            thumbnail->setDelegate(nullptr);
            thumbnail->removeFromSuperview();
        }
    }
    // A missing product list is treated as empty.
    const QList<std::shared_ptr<PXOrderProductItem>> products = item->order_items.value_or(QList<std::shared_ptr<PXOrderProductItem>>());
    for (int j = 0; j < products.size(); ++j) {
        // Thumbnails sit 100 apart starting at x = 20: at 20, 120 and 220 for three products.
        auto *thumbnail = new PXURLImageView(QRectF(20 + kOrderCellThumbnailPitch * j, 0, kOrderCellThumbnailSide, kOrderCellThumbnailSide));
        thumbnail->setBUseUrlCache(true);
        thumbnail->setBShowSpinner(true);
        thumbnail->setDelegate(this);
        thumbnail->setTag(form.thumbnailTagBase + j);
        thumbnail->setUserInteractionEnabled(form.thumbnailsTouchable);
        if (!form.thumbnailsTouchable)
            thumbnail->setBSelectEffect(true);
        thumbnail->layer()->setBorderWidth(1);
        thumbnail->layer()->setBorderColor(kOrderCellThumbnailLine);
        prdscrollview_->addSubview(thumbnail);
        thumbnail->startLoading(products.at(j)->product_img());
        if (form.quantityBadge) {
            UILabel *badge = orderdetail::makeLabel(kOrderCellBadgeFrame, 14, orderdetail::kDarkGrey,
                                                    quantityText(products.at(j)->order_quantity()), NSTextAlignment::Center);
            badge->setBackgroundColor(QColor(255, 255, 255, int(0.95 * 255)));
            badge->layer()->setCornerRadius(kOrderCellBadgeFrame.width() / 2);
            badge->layer()->setMasksToBounds(true);
            badge->layer()->setBorderWidth(1);
            badge->layer()->setBorderColor(kOrderCellThumbnailLine);
            thumbnail->addSubview(badge);
        }
    }
    const qsizetype n = products.size();
    // Example with updateView's Form (full from 3, width 340): 2 products give a 200-wide strip,
    // while 4 give 340 with 400 of content to scroll.
    const double stripWidth = n < form.fullStripFrom ? kOrderCellThumbnailPitch * double(n) : form.fullStripWidth;
    // The strip keeps its height, which follows the row's (it is made 70 high in a 44-point row).
    const double stripHeight = prdscrollview_->frame().height();
    prdscrollview_->setFrame(QRectF(0, form.stripY[k], stripWidth, stripHeight));
    prdscrollview_->setContentSize(QSizeF(kOrderCellThumbnailPitch * double(n), stripHeight));

    // A null or "null" status shows no text; only the to-pay status is red.
    const QString status = item->status().isNull() || item->status() == QLatin1String("null") ? QString() : item->status();
    labedrstatus_->setText(status);
    labedrstatus_->setTextColor(status == kToPayStatus ? kOrderCellRed : kOrderCellGrey);
}

void UITableMyOrderListCell::updateView(const std::shared_ptr<PXNormalOrderItem> &item)
{
    // Panel rows: split by order_ids, with the unread mark, quantity badges and touchable
    // thumbnails tagged from 0.
    static const Form form{true, QRectF(18, 10, 300, 20), {15, 40}, {QPointF(480, 35), QPointF(480, 85)}, true, 0, true, true, 3, 340};
    configure(item, form);
    // Both buttons are hidden first, so a null item leaves them hidden.
    confirmButton_->setFrame(QRectF(kOrderCellPanelConfirmOrigin, kOrderCellConfirmFrame.size()));
    confirmButton_->setHidden(true);
    logisticsButton_->setHidden(true);
    if (!item)
        return;
    const QString status = item->status();
    // The confirm button shows only for the shipped or pick-up status.
    confirmButton_->setHidden(status != kShippedStatus && status != kPickUpStatus);
    static const QStringList withLogistics = {kShippedStatus, QStringLiteral("已送达"), QStringLiteral("交易未成功"),
                                              QStringLiteral("交易成功")};
    logisticsButton_->setHidden(!withLogistics.contains(status));
}

void UITableMyOrderListCell::updateItemView(const std::shared_ptr<PXNormalOrderItem> &item)
{
    // Only the row layout is configured; the buttons are not touched here.
    static const Form form{false, QRectF(20, 10, 300, 30), {15, 45}, {QPointF(380, 45), QPointF(380, 65)}, false, 0, true, false, 2, 250};
    configure(item, form);
}

void UITableMyOrderListCell::updateconfirmView(const std::shared_ptr<PXNormalOrderItem> &item)
{
    // Thumbnails here are untouchable and tagged from kConfirmThumbnailTag.
    static const Form form{false, QRectF(20, 10, 300, 30), {10, 45}, {QPointF(260, 35), QPointF(260, 60)}, false,
                           kConfirmThumbnailTag, false, false, 2, 245};
    confirmButton_->setHidden(true);
    configure(item, form);
    if (!item)
        return;
    // Whether the row is split is read back from the height configure just set.
    const bool split = frame().height() == kSplitHeight;
    // The button moves to x = 380, at y 70 on a split row and 40 otherwise, keeping its size.
    confirmButton_->setFrame(QRectF(380, split ? 70 : 40, confirmButton_->frame().width(), confirmButton_->frame().height()));
    confirmButton_->setHidden(item->status() != kShippedStatus && item->status() != kPickUpStatus);
}

void UITableMyOrderListCell::actionbtnPress()
{
    if (UITableMyOrderListCellOwner *o = owner())
        o->actionPress(orderDetailinfo_);
}

void UITableMyOrderListCell::checkbtnPress()
{
    // The id logged is empty when no item is bound.
    PXLOG(QStringLiteral("logistics of %1").arg(orderDetailinfo_ ? orderDetailinfo_->order_id() : QString()));
    if (UITableMyOrderListCellOwner *o = owner())
        o->checkPress(orderDetailinfo_);
}

void UITableMyOrderListCell::tapActionAtPoint(const QPointF &)
{
    // The tap point is ignored; any tap on the row selects the bound item.
    if (UITableMyOrderListCellOwner *o = owner())
        o->postSuperViewSelect(orderDetailinfo_);
}

void UITableMyOrderListCell::touchesBegan(const UITouchSet &, UIEvent *) {}
void UITableMyOrderListCell::touchesMoved(const UITouchSet &, UIEvent *) {}
void UITableMyOrderListCell::touchesCancelled(const UITouchSet &, UIEvent *) {}

void UITableMyOrderListCell::touchesEnded(const UITouchSet &touches, UIEvent *)
{
    // Only a single touch with a single tap counts; multi-touch and double taps do nothing.
    if (touches.size() == 1 && touches.first()->tapCount() == 1)
        tapActionAtPoint(touches.first()->locationInView(this));
}

void UITableMyOrderListCell::pxURLImageViewDidTap(PXURLImageView *view, const QPointF &, const UIImage &)
{
    if (!orderDetailinfo_ || !orderDetailinfo_->order_items)
        return;
    // The tag is read as the product's position. Example: tag 1 is the second product; tags
    // outside the list are ignored.
    const qsizetype position = view->tag();
    const auto &products = *orderDetailinfo_->order_items;
    if (position < 0 || position >= products.size())
        return;
    if (UITableMyOrderListCellOwner *o = owner())
        o->shouldOrderShowProductInfo(products.at(position), orderDetailinfo_);
}
