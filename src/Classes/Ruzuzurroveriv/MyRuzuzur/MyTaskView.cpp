/*
 * Shows the task strip as a one-row table whose single cell holds a sideways scroller of task
 * cards. drawRect sends the task-list request on every draw, through one service made on first
 * use. myTaskDidLoad keeps the answer and reloads the table, which rebuilds the row and all its
 * cards from taskList_. The view is its own table's data source and delegate.
 */
#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyTaskView.h"

#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurStyle.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "platform/uikit/CALayer.h"

MyTaskView::MyTaskView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::white);
    // The table is one row high, matching the single row of kRowHeight.
    tableview_ = new UITableView(QRectF(0, 0, frame.width(), kRowHeight), UITableViewStyle::Plain);
    tableview_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableview_->setBackgroundColor(Qt::white);
    tableview_->setDataSource(this);
    tableview_->setDelegate(this);
    addSubview(tableview_);
}

MyTaskView::~MyTaskView()
{
    if (getMyTaskService_)
        getMyTaskService_->releaseService();
}

void MyTaskView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // Every draw sends the request again; the service object is reused.
    getMyTaskInfo();
}

void MyTaskView::getMyTaskInfo()
{
    if (!getMyTaskService_)
        getMyTaskService_ = std::make_shared<PXRuzuzurService>(this, &MyTaskView::myTaskDidLoad);
    getMyTaskService_->getMyTask();
}

void MyTaskView::myTaskDidLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    if (model->hasError()) {
        // A failed answer keeps the previous list and cards, and the toast stays 2.5 seconds.
        myRuzuzurFailToast(this, model, kErrorToastSeconds);
        return;
    }
    // An answer of another type leaves taskList_ null, so the rebuilt row has no cards.
    taskList_ = std::dynamic_pointer_cast<PXYBTaskList>(model);
    tableview_->reloadData();
}

int MyTaskView::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return 1;
}

double MyTaskView::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kRowHeight;
}

UITableViewCell *MyTaskView::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &)
{
    // The row is built anew each time, cards and all: each new card asks for its detail.
    auto *row = new UITableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
    row->setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto *scroller = new UIScrollView(QRectF(0, 0, tableView->frame().width(), kRowHeight));
    scroller->setAlwaysBounceHorizontal(true);
    scroller->setBackgroundColor(Qt::white);
    row->contentView()->addSubview(scroller);
    // Only the newest row's scroller is kept, and that is the one cards() reads.
    cardScroller_ = scroller;
    double right = 0;
    // With no list, or a list without task_list, the loop below does not run.
    const auto &tasks = taskList_ ? taskList_->task_list : std::nullopt;
    for (int i = 0; tasks && i < tasks->size(); ++i) {
        auto *card = new YBTaskListCell(UITableViewCellStyle::Default, kCellIdentifier);
        card->setSelectionStyle(UITableViewCellSelectionStyle::None);
        // Cards step 256 apart at 230 wide, which leaves 26 points between them. Card 2, for
        // example, starts at 16 + 512 = 528.
        card->setFrame(QRectF(kCardX + kCardStep * i, 0, kCardWidth, kCardHeight));
        card->layer()->setBorderWidth(1);
        card->layer()->setBorderColor(kMyRuzuzurBorder);
        scroller->addSubview(card);
        right = card->frame().right();
        card->updateData(tasks->at(i));
    }
    // Four cards end at 16 + 768 + 230 = 1014, so the content is 1034 wide. With no cards, right
    // stays 0 and the content is just the scroller's width.
    scroller->setContentSize(QSizeF(qMax(scroller->frame().width(), right + kTrailingSpace), kRowHeight));
    return row;
}

void MyTaskView::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
}

QList<YBTaskListCell *> MyTaskView::cards() const
{
    // Before any row is built there is no scroller, so the list is empty.
    return cardScroller_ ? ruzuzurTilesOf<YBTaskListCell>(cardScroller_) : QList<YBTaskListCell *>();
}
