/*
 * Shows a coupon's or a gift card's details as a name and value table in a slide-in panel.
 * updateView fills two parallel lists, names and values, from couponitem_ when it is set,
 * otherwise from cardgift_, and reloads the table if it exists. viewDidLoad builds the title bar
 * and the table, then calls updateView. Each cell is built once with a name label, a value label
 * and a line, all tagged, and those subviews are found by tag and filled on every use. The balance
 * row is red, and the last row has a full-width line and rounded corners.
 */
#include "Classes/MyPelora/GiftCard/CouponDetailViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/GiftCard/GiftCardStyle.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"

namespace {

// One rectangle table of the detail panel.
struct CouponDetailLayout {
    QRectF title{100, 15, 350, 20};
    double tableY = 50;
    QRectF name{30, 15, 65, 20};
    QRectF value{95, 15, 405, 20};
    double rowLineY = 49;
    double rowLineInset = 20;
};

// An absent field reads as nothing rather than "(null)".
QString couponDetailText(const QString &value)
{
    return value.isNull() ? QString() : value;
}

} // namespace

CouponDetailViewController::CouponDetailViewController(QObject *parent) : UIViewController(parent) {}

QString CouponDetailViewController::titleText() const
{
    // A set coupon takes precedence, just as in updateView.
    return couponitem_ ? QStringLiteral("礼券详情") : QStringLiteral("礼品卡详情");
}

void CouponDetailViewController::loadView()
{
    setView(new UIView(panelFrame_));
}

void CouponDetailViewController::viewDidLoad()
{
    const CouponDetailLayout l;
    const double w = view()->frame().width();
    GiftCardStyle::addPanelTitleBar(view(), l.title, titleText())
        ->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);

    // The table fills the view below the 50-point title area, so a 748-high view gives a 698-high
    // table.
    detailTablew_ = new UITableView(QRectF(0, l.tableY, w, view()->frame().height() - l.tableY), UITableViewStyle::Plain);
    detailTablew_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    detailTablew_->setBackgroundColor(Qt::white);
    detailTablew_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    detailTablew_->setDataSource(this);
    detailTablew_->setDelegate(this);
    view()->addSubview(detailTablew_);
    updateView();
}

void CouponDetailViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Hides the bar only when the panel sits inside a navigation controller.
    if (navigationController())
        navigationController()->setNavigationBarHidden(true);
}

void CouponDetailViewController::updateView()
{
    // Cleared first, so with neither item set both lists stay empty.
    nameArray_.clear();
    listArray_.clear();
    // A coupon gives seven rows and a gift card six, since the card has no 说明 row.
    if (const auto &c = couponitem_) {
        nameArray_ = {QStringLiteral("编号"), QStringLiteral("面值"), QStringLiteral("余额"), QStringLiteral("状态"),
                      QStringLiteral("有效期"), QStringLiteral("说明"), QStringLiteral("来源")};
        listArray_ = {couponDetailText(c->name()),
                      GiftCardStyle::couponDetailAmountText(c->face_value(), false),
                      GiftCardStyle::couponDetailAmountText(c->money(), true),
                      couponDetailText(c->flag()),
                      couponDetailText(c->valid_date()),
                      couponDetailText(c->remark()),
                      couponDetailText(c->source())};
    } else if (const auto &g = cardgift_) {
        nameArray_ = {QStringLiteral("编号"), QStringLiteral("面值"), QStringLiteral("余额"), QStringLiteral("状态"),
                      QStringLiteral("有效期"), QStringLiteral("来源")};
        listArray_ = {couponDetailText(g->money_id()),
                      couponDetailText(GiftCardStyle::faceColumnText(g->face_value())),
                      couponDetailText(GiftCardStyle::giftCardBalanceText(g->remain_value())),
                      couponDetailText(g->status()),
                      couponDetailText(g->valid_date()),
                      couponDetailText(g->source())};
    }
    // updateView can run before the view loads, when the table does not exist yet.
    if (detailTablew_)
        detailTablew_->reloadData();
}

void CouponDetailViewController::closePress()
{
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

int CouponDetailViewController::tableViewNumberOfRowsInSection(UITableView *, int)
{
    // With no item the table still shows one row, and value() gives empty texts for it.
    return nameArray_.isEmpty() ? 1 : int(nameArray_.size());
}

double CouponDetailViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kRowHeight;
}

double CouponDetailViewController::tableViewHeightForHeaderInSection(UITableView *, int)
{
    return 0;
}

UIView *CouponDetailViewController::tableViewViewForHeaderInSection(UITableView *, int)
{
    return nullptr;
}

// Tapping does nothing; the cells also show no selection.
void CouponDetailViewController::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &) {}

UITableViewCell *CouponDetailViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const CouponDetailLayout l;
    const double w = tableView->frame().width();
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kRowIdentifier);
    // Only new cells get subviews, and the tags let a reused cell find its own.
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kRowIdentifier);
        cell->setFrame(QRectF(0, 0, w, kRowHeight));
        cell->setBackgroundColor(Qt::transparent);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        UILabel *name = GiftCardStyle::makeLabel(l.name, 14, GiftCardStyle::kDark);
        name->setNumberOfLines(1);
        name->setTag(kNameTag);
        cell->contentView()->addSubview(name);
        UILabel *value = GiftCardStyle::makeLabel(l.value, 14, GiftCardStyle::kText);
        value->setNumberOfLines(1);
        value->setTag(kValueTag);
        cell->contentView()->addSubview(value);
        // Created with an empty frame; each use sets the line's frame for its row.
        UIView *line = GiftCardStyle::makeLine(QRectF(), GiftCardStyle::kLine);
        line->setTag(kLineTag);
        cell->contentView()->addSubview(line);
    }
    const int row = indexPath.row;
    // The row count decides which row is last: for a coupon's seven rows, that is row 6.
    const bool last = row == tableViewNumberOfRowsInSection(tableView, 0) - 1;
    if (auto *name = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kNameTag)))
        name->setText(nameArray_.value(row));
    if (auto *value = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kValueTag))) {
        value->setText(listArray_.value(row));
        // The colour is set on every use because a reused cell may have shown the balance row
        // before.
        value->setTextColor(row == kBalanceRow ? GiftCardStyle::kRed : GiftCardStyle::kText);
    }
    if (UIView *line = cell->contentView()->viewWithTag(kLineTag))
        line->setFrame(last ? QRectF(0, l.rowLineY, w, 1) : QRectF(l.rowLineInset, l.rowLineY, w - 2 * l.rowLineInset, 1));
    // The radius goes back to 0 for other rows, since a reused cell may have been the last one.
    cell->contentView()->layer()->setCornerRadius(last ? kLastRowCornerRadius : 0);
    return cell;
}
