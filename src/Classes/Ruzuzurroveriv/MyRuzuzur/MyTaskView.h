#pragma once

#include "Classes/Ruzuzurroveriv/MyRuzuzur/YBTaskListCell.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>

#include <memory>

class PXRuzuzurService;
class PXYBTaskList;

// The task strip of the my-rewards page: one table row (335 high) carrying a task card
// (YBTaskListCell) per task of "list_task", side by side at x 16 + 256 i, scrolling sideways
// over all cards. The list is asked when the strip draws (first when it is first shown); each
// answer builds all cards anew. Made by MyRuzuzurViewController; its request is cancelled when
// it goes. Main thread.
class MyTaskView : public UIView, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 335;
    static constexpr double kCardX = 16;
    static constexpr double kCardStep = 256;
    static constexpr double kCardWidth = 230;
    static constexpr double kCardHeight = 315;
    // Room after the last card.
    static constexpr double kTrailingSpace = 20;
    static constexpr double kErrorToastSeconds = 2.5;
    static inline const QString kCellIdentifier = QStringLiteral("TaskCell");

    explicit MyTaskView(const QRectF &frame);
    ~MyTaskView() override;

    void drawRect(const QRectF &rect) override;
    void getMyTaskInfo();
    void myTaskDidLoad(const PXModelPtr &model);

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

    UITableView *tableview() const { return tableview_; }
    const std::shared_ptr<PXYBTaskList> &taskList() const { return taskList_; }
    // The cards of the row shown now, in task order.
    QList<YBTaskListCell *> cards() const;
    // The sideways scroller that holds them (null before the row is built).
    UIScrollView *cardScroller() const { return cardScroller_; }

private:
    QPointer<UITableView> tableview_;
    QPointer<UIScrollView> cardScroller_;
    std::shared_ptr<PXRuzuzurService> getMyTaskService_;
    std::shared_ptr<PXYBTaskList> taskList_;
};
