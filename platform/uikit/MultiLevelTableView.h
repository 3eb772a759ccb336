#pragma once

#include "platform/uikit/UITableView.h"

class MultiLevelTableView;

// Where the headers and rows of a multi-level table come from. Rows are asked for the open
// section only.
class MultiLevelTableViewDataSource
{
public:
    virtual ~MultiLevelTableViewDataSource() = default;
    virtual int numberOfSectionsInMultiLevelTableView(MultiLevelTableView *tableView) = 0;
    // The rows a section shows when it is open (0: the section has none, its header selects).
    virtual int multiLevelTableViewNumberOfRowsInSection(MultiLevelTableView *tableView, int section) = 0;
    virtual UITableViewCell *multiLevelTableViewCellForRow(MultiLevelTableView *tableView, const NSIndexPath &path) = 0;
    // The header of a section; the table takes the view into its tree.
    virtual UIView *multiLevelTableViewHeaderForSection(MultiLevelTableView *tableView, int section) = 0;
    virtual double multiLevelTableViewHeightForHeader(MultiLevelTableView *, int) { return 44; }
    virtual double multiLevelTableViewHeightForRow(MultiLevelTableView *, const NSIndexPath &) { return 44; }
};

// What the table tells; every operation is optional.
class MultiLevelTableViewDelegate
{
public:
    virtual ~MultiLevelTableViewDelegate() = default;
    // Before the section's rows are shown (asked only for a section with rows).
    virtual void multiLevelTableViewWillOpenSection(MultiLevelTableView *, int) {}
    virtual void multiLevelTableViewDidCloseSection(MultiLevelTableView *, int) {}
    // A row was tapped, or (row -1) the header of a section without rows.
    virtual void multiLevelTableViewDidSelectRow(MultiLevelTableView *, const NSIndexPath &) {}
};

// A table of section headers, each opening to its rows, one section open at a time. A header
// tap opens its section (asking the row count and telling the delegate first) and closes the
// one that was open; a tap on the open section's header closes it. A header of a section
// without rows closes the open section and reports a selection with row -1. Rows are cells of
// the underlying UITableView: they are reused by identifier (dequeueReusableCellWithIdentifier),
// so opening a section costs its visible rows only. Main thread only.
class MultiLevelTableView : public UITableView, private UITableViewDataSource, private UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kNoSection = -1;
    static constexpr int kHeaderRow = -1;

    explicit MultiLevelTableView(const QRectF &frame = QRectF());

    // Neither is owned; a QObject that is destroyed is forgotten.
    void setMultiLevelDataSource(MultiLevelTableViewDataSource *dataSource);
    void setMultiLevelDelegate(MultiLevelTableViewDelegate *delegate);

    // The section whose rows are shown, or kNoSection.
    int openSection() const { return openSection_; }
    // What a tap on the section's header does (tests and keyboard-free callers use it too).
    void headerTapped(int section);
    // Closes the open section, if any.
    void closeOpenSection();
    // Asks the data source again; the open section stays open while it still exists.
    void reloadLevels();

private:
    void setOpen(int section, int rows);
    int numberOfSectionsInTableView(UITableView *) override;
    int tableViewNumberOfRowsInSection(UITableView *, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *, const NSIndexPath &path) override;
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &path) override;
    double tableViewHeightForHeaderInSection(UITableView *, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &path) override;

    UIDelegateRef<MultiLevelTableViewDataSource> levels_;
    UIDelegateRef<MultiLevelTableViewDelegate> levelDelegate_;
    int openSection_ = kNoSection;
    int openRows_ = 0;
};
