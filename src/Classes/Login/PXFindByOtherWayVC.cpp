/*
 * Shows the other ways to recover a password as a grouped table. When the view loads, groupsOf
 * turns accoutInfo_ into sections for the bound phone, the email and the order phones. A row tap
 * reaches doChoose through AccountCell's target; it marks that row as the only selection and
 * passes the contact, the section type and the order index to verifyVC_. back() switches verifyVC_
 * to the other-account way and asks it for a code before this screen is popped.
 */
#include "Classes/Login/PXFindByOtherWayVC.h"

#include "Classes/Login/AccountCell.h"
#include "Classes/Login/PXAccountForm.h"
#include "Classes/Login/PXFindPasswordVerifyVC.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

namespace {

// The table's frame; its width also sizes every header, header title and footer.
const QRectF kOtherWayTable(0, 0, 384, 500);
constexpr double kOtherWayHeaderHeight = 45;
constexpr double kOtherWayFooterHeight = 20;
// The find way handed to the verify screen when this screen is left.
const QString kOtherWayUseOther = QStringLiteral("userOtherAcount");
// Both the info key of the order phones and their section type, which doChoose compares to decide
// on an order index.
const QString kOtherWayOrderTels = QStringLiteral("order_tels");

}  // namespace

PXFindByOtherWayVC::PXFindByOtherWayVC(QObject *parent) : UIViewController(parent)
{
    setEdgesForExtendedLayout(UIRectEdgeTop);
}

QList<AcccountMode> PXFindByOtherWayVC::groupsOf(const PXJson &info, const QString &account)
{
    QList<AcccountMode> groups;
    // Adds a one-row section only for a non-empty string under key. The key doubles as the section
    // type, and the row starts selected when the contact equals the account being recovered.
    const auto single = [&](const char *key, const QString &title) {
        const PXJson value = info[key];
        if (!value.isString() || value.stringValue().isEmpty())
            return;
        const QString contact = value.stringValue();
        groups.append(AcccountMode{title, QString::fromLatin1(key), {AcccountData{contact == account, contact}}});
    };
    // Sections come in the order phone, email, order phones; a missing one is left out, so section
    // numbers shift.
    single("mobile", QStringLiteral("通过绑定的手机号找回"));
    single("email", QStringLiteral("通过注册邮箱找回"));
    const PXJson tels = info["order_tels"];
    // Order phones never start selected, and a row's number is its position in the info's array.
    if (tels.isArray() && tels.count() > 0) {
        AcccountMode mode{QStringLiteral("通过历史订单手机号"), kOtherWayOrderTels, {}};
        for (int i = 0; i < tels.count(); ++i)
            mode.data.append(AcccountData{false, tels.at(i).stringValue()});
        groups.append(mode);
    }
    return groups;
}

void PXFindByOtherWayVC::viewDidLoad()
{
    PXAccountForm::setNavigation(this, QStringLiteral("其它方式找回密码"), [this] { back(); });
    view()->setBackgroundColor(Qt::white);
    initData();
    accountTable_ = new UITableView(kOtherWayTable, UITableViewStyle::Grouped);
    accountTable_->setBackgroundColor(Qt::white);
    accountTable_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    accountTable_->setDataSource(this);
    accountTable_->setDelegate(this);
    view()->addSubview(accountTable_);
}

void PXFindByOtherWayVC::initData()
{
    // Without a verify screen the account is empty, so no row starts selected, because empty
    // contacts are never added.
    dataArray_ = groupsOf(accoutInfo_, verifyVC_ ? verifyVC_->account() : QString());
}

void PXFindByOtherWayVC::doChoose(const NSIndexPath &indexPath)
{
    // An out-of-range path returns before any selection changes.
    if (indexPath.section < 0 || indexPath.section >= dataArray_.size())
        return;
    AcccountMode &mode = dataArray_[indexPath.section];
    if (indexPath.row < 0 || indexPath.row >= mode.data.size())
        return;
    // Selection spans all sections: every row is cleared before the tapped one is set.
    for (AcccountMode &group : dataArray_) {
        for (AcccountData &row : group.data)
            row.isSelect = false;
    }
    mode.data[indexPath.row].isSelect = true;
    if (accountTable_)
        accountTable_->reloadData();
    if (!verifyVC_)
        return;
    verifyVC_->setOtherAccount(mode.data.at(indexPath.row).account);
    // The type is the info key (mobile, email or order_tels); for the third order phone the index
    // below is "2", for the others it is empty.
    verifyVC_->setOtherWayType(mode.type);
    // The server is told which order phone by its position among the account's order phones.
    verifyVC_->setOrderIndex(mode.type == kOtherWayOrderTels ? QString::number(indexPath.row) : QString());
}

void PXFindByOtherWayVC::back()
{
    // The verify screen is set up while this screen is still on top, so it already has the new way
    // and code request when it shows again.
    if (verifyVC_) {
        verifyVC_->setFindWay(kOtherWayUseOther);
        verifyVC_->doRequestVirifyCode(2);
        verifyVC_->stopTimer();
    }
    if (navigationController())
        navigationController()->popViewController(true);
}

int PXFindByOtherWayVC::numberOfSectionsInTableView(UITableView *)
{
    return int(dataArray_.size());
}

int PXFindByOtherWayVC::tableViewNumberOfRowsInSection(UITableView *, int section)
{
    // A section out of range reports no rows.
    return section >= 0 && section < dataArray_.size() ? int(dataArray_.at(section).data.size()) : 0;
}

UITableViewCell *PXFindByOtherWayVC::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const QString identifier = QStringLiteral("AccountCell");
    // A reused cell keeps the target it got when it was created, so each cell is wired to doChoose
    // only once.
    auto *cell = qobject_cast<AccountCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new AccountCell(UITableViewCellStyle::Default, identifier);
        cell->addTarget(this, [this](const NSIndexPath &path) { doChoose(path); });
    }
    // The whole section list goes with the path, so the cell shows the current selection each time
    // it is reused.
    cell->updateWithArray(dataArray_, indexPath);
    return cell;
}

double PXFindByOtherWayVC::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return AccountCell::kRowHeight;
}

double PXFindByOtherWayVC::tableViewHeightForHeaderInSection(UITableView *, int)
{
    return kOtherWayHeaderHeight;
}

double PXFindByOtherWayVC::tableViewHeightForFooterInSection(UITableView *, int)
{
    return kOtherWayFooterHeight;
}

UIView *PXFindByOtherWayVC::tableViewViewForHeaderInSection(UITableView *, int section)
{
    // A new header view is made on every call.
    auto *header = new UIView(QRectF(0, 0, kOtherWayTable.width(), kOtherWayHeaderHeight));
    header->setBackgroundColor(Qt::white);
    // The rule runs from 20 to 364 of the 384-point width, leaving 20 points on each side.
    auto *line = new UIView(QRectF(20, 0, 344, 0.5));
    line->setBackgroundColor(colorWithHex(0x999999));
    header->addSubview(line);
    auto *title = new UILabel(QRectF(0, 0, kOtherWayTable.width(), kOtherWayHeaderHeight));
    // A section out of range gets an empty title.
    title->setText(section >= 0 && section < dataArray_.size() ? dataArray_.at(section).title : QString());
    title->setTextAlignment(NSTextAlignment::Center);
    title->setFont(UIFont::systemFontOfSize(14));
    title->setTextColor(colorWithHex(0x4D525D));
    title->setBackgroundColor(Qt::transparent);
    header->addSubview(title);
    return header;
}

UIView *PXFindByOtherWayVC::tableViewViewForFooterInSection(UITableView *, int)
{
    // A white 20-point spacer below each section.
    auto *footer = new UIView(QRectF(0, 0, kOtherWayTable.width(), kOtherWayFooterHeight));
    footer->setBackgroundColor(Qt::white);
    return footer;
}
