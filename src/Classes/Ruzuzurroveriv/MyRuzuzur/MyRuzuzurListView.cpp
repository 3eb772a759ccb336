/*
 * Places the expiry panel above a plain table and asks for the account as soon as it is built.
 * myDataDidLoad keeps the PXYBAccountInfo, passes the first expiry entry to Expiredata and reloads
 * the table. The row methods all go through hasTrades: with no trades there is one
 * TradeInfoViewCell_1 row, and with n trades row 0 holds the TradeInfoViewCell_0 headings and rows
 * 1 to n the trades. A read-message request is sent only when the account reports points not yet
 * credited, and its answer in dataDidLoad only toasts an error.
 */
#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurListView.h"

#include "Classes/MyPelora/MySelfPelo/PXMessageService.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurStyle.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/TradeInfoViewCell.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/TradeInfoViewCell_0.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/TradeInfoViewCell_1.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "platform/foundation/PXJson.h"

namespace {

const QRectF kRuzuzurListHeaderCaption(20, 10, 160, 20);

} // namespace

MyRuzuzurListView::MyRuzuzurListView(const QRectF &frame) : UIView(frame)
{
    const double w = frame.width();
    setBackgroundColor(Qt::white);
    expiredataview_ = new Expiredata(QRectF(0, 0, w, kExpiryHeight));
    addSubview(expiredataview_);
    // The table fills what the 120-high panel leaves: a view 600 high gives a table 480 high.
    mytableview_ = new UITableView(QRectF(0, kExpiryHeight, w, frame.height() - kExpiryHeight), UITableViewStyle::Plain);
    mytableview_->setBackgroundColor(Qt::white);
    mytableview_->setDataSource(this);
    mytableview_->setDelegate(this);
    addSubview(mytableview_);
    // The request goes out from the constructor, and the answer arrives later through
    // myDataDidLoad.
    getMyAccountInfo();
}

MyRuzuzurListView::~MyRuzuzurListView()
{
    // Services are made on first use, so either may still be null; only the ones that exist are
    // released.
    if (getMyAccountService_)
        getMyAccountService_->releaseService();
    if (messageService_)
        messageService_->releaseService();
}

void MyRuzuzurListView::getMyAccountInfo()
{
    if (!getMyAccountService_)
        getMyAccountService_ = std::make_shared<PXRuzuzurService>(this, &MyRuzuzurListView::myDataDidLoad);
    getMyAccountService_->getMyRuzuzurAccountInfo();
}

void MyRuzuzurListView::myDataDidLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    if (model->hasError()) {
        myRuzuzurFailToast(this, model);
        return;
    }
    accountData_ = std::dynamic_pointer_cast<PXYBAccountInfo>(model);
    // A model of another type leaves accountData_ null and returns before the table reloads.
    if (!accountData_)
        return;
    // A count of "3" sends the read mark; "0" sends nothing. Each such answer sends the mark
    // again.
    if (pxIntegerValue(accountData_->yb_not_arrive_count()) > 0) {
        if (!messageService_)
            messageService_ = std::make_shared<PXMessageService>(this, &MyRuzuzurListView::dataDidLoad);
        messageService_->readMessage(accountData_->message_type_id(), QString(), QString());
    }
    // Only the first expiry entry is shown; with none, the panel keeps what it held.
    if (accountData_->expire_data && !accountData_->expire_data->isEmpty())
        expiredataview_->updateData(accountData_->expire_data->first());
    mytableview_->reloadData();
}

void MyRuzuzurListView::dataDidLoad(const PXModelPtr &model)
{
    if (model && model->hasError())
        myRuzuzurFailToast(this, model);
}

bool MyRuzuzurListView::hasTrades() const
{
    return accountData_ && accountData_->trade_info && !accountData_->trade_info->isEmpty();
}

int MyRuzuzurListView::tableViewNumberOfRowsInSection(UITableView *, int)
{
    // Four trades give five rows (the headings plus four); no trades give the single empty row.
    return hasTrades() ? int(accountData_->trade_info->size()) + 1 : 1;
}

UITableViewCell *MyRuzuzurListView::tableViewCellForRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    // The rows are few and each differs: a new cell every time.
    if (!hasTrades())
        return new TradeInfoViewCell_1(UITableViewCellStyle::Default, kCellIdentifier);
    if (indexPath.row == 0)
        return new TradeInfoViewCell_0(UITableViewCellStyle::Default, kCellIdentifier);
    auto *cell = new TradeInfoViewCell(UITableViewCellStyle::Default, kCellIdentifier);
    // The headings take row 0, so row 1 shows trade 0.
    cell->updateData(accountData_->trade_info->value(indexPath.row - 1));
    return cell;
}

double MyRuzuzurListView::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    // The 40-high headings row exists only when there are trades; the empty row and the trade rows
    // are 55 high.
    return hasTrades() && indexPath.row == 0 ? kHeadingsRowHeight : kRowHeight;
}

double MyRuzuzurListView::tableViewHeightForHeaderInSection(UITableView *, int)
{
    return kHeaderHeight;
}

UIView *MyRuzuzurListView::tableViewViewForHeaderInSection(UITableView *tableView, int)
{
    // A new header is built on every call, with the pale bar covering its whole bounds.
    auto *header = new UIView(QRectF(0, 0, tableView->frame().width(), kHeaderHeight));
    UIView *bar = myRuzuzurPaleBar(header, header->bounds());
    myRuzuzurLabel(bar, kRuzuzurListHeaderCaption, 14, kMyRuzuzurDark, NSTextAlignment::Left, QStringLiteral("近期交易明细"));
    return header;
}
