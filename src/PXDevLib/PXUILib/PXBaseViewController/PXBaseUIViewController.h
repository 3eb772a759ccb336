/*
 * Two controller bases for screens. The plain one passes each lifecycle step to UIViewController
 * unchanged. The table one does the same, and in loadView also builds its view as a table in the
 * style given at construction. It answers the table's data-source questions with zero sections,
 * zero rows and no cell, so a subclass overrides those three to show content.
 */
#pragma once

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

// Empty bases for screens: they only pass every step to the platform controller.
class PXBaseUIViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit PXBaseUIViewController(QObject *parent = nullptr) : UIViewController(parent) {}
    void viewDidLoad() override { UIViewController::viewDidLoad(); }
    void viewWillAppear(bool animated) override { UIViewController::viewWillAppear(animated); }
    void viewWillDisappear(bool animated) override { UIViewController::viewWillDisappear(animated); }
    void didReceiveMemoryWarning() override { UIViewController::didReceiveMemoryWarning(); }
};

// A controller whose view is a table it feeds itself; it has no sections and no rows.
class PXBaseTableViewController : public UIViewController, public UITableViewDataSource
{
    Q_OBJECT
public:
    explicit PXBaseTableViewController(UITableViewStyle style = UITableViewStyle::Plain, QObject *parent = nullptr)
        : UIViewController(parent), style_(style) {}
    void loadView() override;
    UITableView *tableView();
    void viewDidLoad() override { UIViewController::viewDidLoad(); }
    void viewWillAppear(bool animated) override { UIViewController::viewWillAppear(animated); }
    void viewWillDisappear(bool animated) override { UIViewController::viewWillDisappear(animated); }
    void didReceiveMemoryWarning() override { UIViewController::didReceiveMemoryWarning(); }

    int numberOfSectionsInTableView(UITableView *) override { return 0; }
    int tableViewNumberOfRowsInSection(UITableView *, int) override { return 0; }
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *, const NSIndexPath &) override { return nullptr; }

private:
    // Read only in loadView and with no setter, so the table's style is fixed at construction.
    UITableViewStyle style_;
};
