/*
 * Builds a fixed 14-row menu with a sign-out button below it and a one-point rule along its right
 * edge. Each row's text and badge link come from a static table indexed by row. Rows 4 and 9 are
 * separators, 30 points tall instead of 45. The chosen row is kept in selectRow_, and the delegate
 * is told about a choice only while the lifetime object passed to setDelegate still exists.
 * Sign-out goes through a user service created once: a successful answer signs out on the device,
 * and a failed one shows a warning.
 */
#include "Classes/MyPelora/MySelfPelo/MyselfListView.h"

#include "Classes/MyPelora/MySelfPelo/SecondCentreStyle.h"
#include "Classes/MyPelora/MySelfPelo/SetupTableViewController.h"
#include "Classes/MyPelora/MySelfPelo/UITableViewPeloTextCell.h"
#include "Classes/MyPelora/PXBadgeView.h"
#include "platform/uikit/MBProgressHUD.h"

namespace {

// The menu: text and unread-badge link per row; separators have neither.
struct MyselfMenuRow {
    const char *text;
    const char *badgeLink;
};
// The table is indexed by row, so its order is the menu's order. Entries 4 and 9 must stay empty
// to match isSeparator.
const MyselfMenuRow kMyselfMenuRows[MyselfListView::kRowCount] = {
    {"个人信息", ""}, {"我的订单", "myorder://"}, {"我的收藏", ""},     {"我的优惠", "cms://page_id=-2000"},
    {"", ""},         {"我的礼券", ""},           {"我的礼品卡", ""},   {"我的积分", ""},
    {"我的余额", ""}, {"", ""},                   {"安全中心", ""},     {"收货地址管理", ""},
    {"意见反馈", ""}, {"设置", ""}};
constexpr double kMyselfWidth = 180;

} // namespace

QString MyselfListView::rowText(int row)
{
    // Out-of-range rows, including negatives, give an empty string instead of reading past the
    // table.
    return row >= 0 && row < kRowCount ? QString::fromUtf8(kMyselfMenuRows[row].text) : QString();
}

QString MyselfListView::badgeLink(int row)
{
    return row >= 0 && row < kRowCount ? QString::fromUtf8(kMyselfMenuRows[row].badgeLink) : QString();
}

MyselfListView::MyselfListView(const QRectF &frame) : UIView(frame)
{
    using namespace SecondCentreStyle;
    // The table is fixed at 638 points and does not scroll. The 12 rows of 45 and 2 separators of
    // 30 take 600 of those points, and the sign-out button starts at y 638.
    tableview_ = new UITableView(QRectF(0, 0, kMyselfWidth, 638), UITableViewStyle::Plain);
    tableview_->setDataSource(this);
    tableview_->setDelegate(this);
    tableview_->setScrollEnabled(false);
    tableview_->setBackgroundColor(Qt::white);
    tableview_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    addSubview(tableview_);
    logOutButton_ = new UIButton(QRectF(10, 638, 160, 45));
    logOutButton_->setBackgroundColor(kRed);
    logOutButton_->setTitle(QStringLiteral("退出登录"));
    logOutButton_->setTitleColor(Qt::white);
    logOutButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    logOutButton_->addTarget(this, [this](UIControl *, UIEvent *) { actionLogOut(); }, UIControlEventTouchUpInside);
    addSubview(logOutButton_);
    // A 748-tall rule sits in the last column (x 179) of the 180-wide menu.
    addSubview(lineView(QRectF(179, 0, 1, 748)));
    tableview_->reloadData();
}

MyselfListView::~MyselfListView()
{
    if (userservice_)
        userservice_->releaseService();
}

void MyselfListView::setDelegate(PXMyselfListViewDelegate *delegate, QObject *lifetime)
{
    delegate_ = delegate;
    lifetime_ = lifetime;
}

void MyselfListView::reloadSelectRow(long row)
{
    selectRow_ = row;
    tableview_->reloadData();
}

void MyselfListView::UpdateView()
{
    // Marks selectRow_ selected without scrolling, then reports it to the delegate as if it had
    // been chosen. The panel for a row set through reloadSelectRow therefore opens again.
    tableview_->selectRowAtIndexPath(NSIndexPath::indexPathForRow(int(selectRow_), 0), false, UITableViewScrollPosition::None);
    if (PXMyselfListViewDelegate *d = delegate())
        d->didListViewIndex(selectRow_);
}

double MyselfListView::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    return isSeparator(indexPath.row) ? kSeparatorHeight : kRowHeight;
}

UITableViewCell *MyselfListView::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    using namespace SecondCentreStyle;
    auto *cell = qobject_cast<UITableViewPeloTextCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new UITableViewPeloTextCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->contentView()->setBackgroundColor(Qt::transparent);
        // Both kinds of row in every cell; a row shows the parts of its kind.
        auto *separator = new UIView(QRectF(0, 0, kMyselfWidth, kSeparatorHeight));
        separator->setBackgroundColor(kPale);
        separator->addSubview(lineView(QRectF(0, kSeparatorHeight - 1, kMyselfWidth, 1)));
        separator->setTag(kSeparatorTag);
        separator->setUserInteractionEnabled(false);
        cell->contentView()->addSubview(separator);
        auto *badge = new PXBadgeView(QRectF(140, 18, 8, 8));
        badge->setTag(kBadgeTag);
        cell->contentView()->addSubview(badge);
        UIView *line = lineView(QRectF(0, kRowHeight - 1, kMyselfWidth, 1));
        line->setTag(kBottomLineTag);
        cell->contentView()->addSubview(line);
    }
    const int row = indexPath.row;
    const bool separatorRow = isSeparator(row);
    // The content view is resized for each row, because a reused cell may last have shown the
    // other kind of row.
    cell->contentView()->setFrame(QRectF(0, 0, kMyselfWidth, separatorRow ? kSeparatorHeight : kRowHeight));
    cell->contentView()->viewWithTag(kSeparatorTag)->setHidden(!separatorRow);
    auto *badge = qobject_cast<PXBadgeView *>(cell->contentView()->viewWithTag(kBadgeTag));
    badge->setHidden(separatorRow);
    // The badge link is set for every row, and rows without a badge get an empty link, so a reused
    // cell drops the previous row's link.
    badge->setLinkURL(badgeLink(row));
    cell->contentView()->viewWithTag(kBottomLineTag)->setHidden(separatorRow);
    cell->labelText()->setHidden(separatorRow);
    // Selection is cleared first so a reused cell does not stay selected. Only the row equal to
    // selectRow_ is selected again, with red text; setImageindex supplies the row's text.
    cell->setSelected(false);
    if (!separatorRow) {
        cell->setImageindex(row, rowText(row));
        if (row == selectRow_) {
            cell->setSelected(true);
            cell->labelText()->setTextColor(kRed);
        }
    }
    return cell;
}

void MyselfListView::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const long row = indexPath.row;
    // The shown row is not opened again, except the address book and the feedback panel.
    if ((row != selectRow_ || row == 11 || row == 12) && !isSeparator(row)) {
        selectRow_ = row;
        if (PXMyselfListViewDelegate *d = delegate())
            d->didListViewIndex(row);
    }
    tableView->reloadData();
}

void MyselfListView::actionLogOut()
{
    // The service is created once and reused for each tap on sign-out.
    if (!userservice_)
        userservice_ = std::make_shared<PXUserService>(this, &MyselfListView::overloginout);
    userservice_->signOutUser();
}

void MyselfListView::overloginout(const PXModelPtr &model)
{
    // Refused or not delivered: the shopper stays signed in and may try again.
    if (!model || model->hasError()) {
        MBProgressHUD::showWarningHUDAddedTo(this, kNetworkFailText)->hide(true, kWarningSeconds);
        return;
    }
    // Only a successful answer reaches the on-device sign-out.
    SetupTableViewController::signOutOnDevice(false);
}
