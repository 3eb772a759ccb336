#pragma once

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

class OrderListViewController;

// The personal-centre container, root of the personal-centre stack: a left menu (182 points)
// and, beside it, the screen of the chosen menu row. For a signed-in shopper the first row,
// the orders, shows the order list at (182, 0, 768, 748). What the shell needs of it:
// reloading its header data.
//
// Main thread only.
class MyPeloraViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static inline const QRectF kMenuFrame{0, 0, 182, 748};
    static inline const QRectF kChildFrame{182, 0, 768, 748};

    explicit MyPeloraViewController(QObject *parent = nullptr);

    // Reloads the header data; for a signed-in shopper the order list is made anew.
    virtual void getMypeloraInfo();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Removes the shown child screen and shows a new order list (signed-in shoppers only).
    void showOrderList();

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

    UITableView *menuTable() const { return menuTable_; }
    UIViewController *childScreen() const { return childScreen_; }

private:
    QPointer<UITableView> menuTable_;
    QPointer<UIViewController> childScreen_;
};
