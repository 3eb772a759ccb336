#pragma once

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITableViewGeometry.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

class UITableView;

enum class UITableViewStyle { Plain, Grouped };
enum class UITableViewScrollPosition { None, Top, Middle, Bottom };
enum class UITableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

// Heights a delegate leaves to the table ("not answered").
constexpr double UITableViewAutomaticDimension = -1.0;

// Where rows come from. Only the row count and the cell are required.
class UITableViewDataSource
{
public:
    virtual ~UITableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(UITableView *) { return 1; }
    virtual int tableViewNumberOfRowsInSection(UITableView *tableView, int section) = 0;
    virtual UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) = 0;
    virtual QString tableViewTitleForHeaderInSection(UITableView *, int) { return QString(); }
    virtual QString tableViewTitleForFooterInSection(UITableView *, int) { return QString(); }
    virtual bool tableViewCanEditRowAtIndexPath(UITableView *, const NSIndexPath &) { return true; }
    virtual void tableViewCommitEditingStyle(UITableView *, UITableViewCellEditingStyle, const NSIndexPath &) {}
    virtual bool tableViewCanMoveRowAtIndexPath(UITableView *, const NSIndexPath &) { return false; }
    virtual void tableViewMoveRowAtIndexPath(UITableView *, const NSIndexPath &from, const NSIndexPath &to)
    {
        Q_UNUSED(from);
        Q_UNUSED(to);
    }
};

// What the table tells and asks its delegate, besides the scroll callbacks. Heights that
// return UITableViewAutomaticDimension fall back to the table's own values.
class UITableViewDelegate : public UIScrollViewDelegate
{
public:
    virtual double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &) { return UITableViewAutomaticDimension; }
    virtual double tableViewHeightForHeaderInSection(UITableView *, int) { return UITableViewAutomaticDimension; }
    virtual double tableViewHeightForFooterInSection(UITableView *, int) { return UITableViewAutomaticDimension; }
    // The table takes the returned view into its view tree.
    virtual UIView *tableViewViewForHeaderInSection(UITableView *, int) { return nullptr; }
    virtual UIView *tableViewViewForFooterInSection(UITableView *, int) { return nullptr; }
    virtual void tableViewWillDisplayCell(UITableView *, UITableViewCell *, const NSIndexPath &) {}
    virtual void tableViewDidEndDisplayingCell(UITableView *, UITableViewCell *, const NSIndexPath &) {}
    virtual bool tableViewShouldHighlightRowAtIndexPath(UITableView *, const NSIndexPath &) { return true; }
    virtual void tableViewDidHighlightRowAtIndexPath(UITableView *, const NSIndexPath &) {}
    virtual void tableViewDidUnhighlightRowAtIndexPath(UITableView *, const NSIndexPath &) {}
    // Returns the row to select instead, or nothing to refuse the selection.
    virtual std::optional<NSIndexPath> tableViewWillSelectRowAtIndexPath(UITableView *, const NSIndexPath &p) { return p; }
    virtual void tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &) {}
    virtual std::optional<NSIndexPath> tableViewWillDeselectRowAtIndexPath(UITableView *, const NSIndexPath &p) { return p; }
    virtual void tableViewDidDeselectRowAtIndexPath(UITableView *, const NSIndexPath &) {}
    virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(UITableView *, const NSIndexPath &) {}
    virtual UITableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(UITableView *, const NSIndexPath &)
    {
        return UITableViewCellEditingStyle::Delete;
    }
    virtual QString tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(UITableView *, const NSIndexPath &)
    {
        return QStringLiteral("删除");
    }
    virtual void tableViewWillBeginEditingRowAtIndexPath(UITableView *, const NSIndexPath &) {}
    virtual void tableViewDidEndEditingRowAtIndexPath(UITableView *, const NSIndexPath &) {}
};

// A vertical list of rows in sections, built from a data source.
//
// Rows are laid out from cumulative offsets computed at reloadData (with the delegate's heights
// or rowHeight); each offset change lays out only the rows on screen, found by binary search.
// Cells leaving the screen go to a queue per reuse identifier and come back through
// dequeueReusableCellWithIdentifier, so scrolling a long list makes no new cells.
// Plain tables keep the current section's header pinned to the top edge.
class UITableView : public UIScrollView
{
    Q_OBJECT
public:
    explicit UITableView(const QRectF &frame = QRectF(), UITableViewStyle style = UITableViewStyle::Plain);
    ~UITableView() override;

    UITableViewStyle style() const { return style_; }

    // Neither is owned; a QObject data source or delegate that is destroyed is forgotten.
    void setDataSource(UITableViewDataSource *dataSource);
    UITableViewDataSource *dataSource() const { return dataSource_.get(); }
    void setDelegate(UITableViewDelegate *delegate);
    UITableViewDelegate *delegate() const { return tableDelegate_.get(); }

    // --- sizes --------------------------------------------------------------------------------
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double h);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double h);
    UIView *tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(UIView *view);
    UIView *tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(UIView *view);
    UIView *backgroundView() const { return backgroundView_; }
    void setBackgroundView(UIView *view);

    // --- separators ---------------------------------------------------------------------------
    UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle s);
    QColor separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const QColor &c);
    UIEdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const UIEdgeInsets &i);

    // --- data ---------------------------------------------------------------------------------
    // Asks the data source again; the content size is right when this returns, cells are
    // made on the next layout (or at once by the visible-cell queries).
    void reloadData();
    void reloadRowsAtIndexPaths(const QList<NSIndexPath> &paths, UITableViewRowAnimation animation);
    void reloadSections(const QList<int> &sections, UITableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const QList<NSIndexPath> &paths, UITableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const QList<NSIndexPath> &paths, UITableViewRowAnimation animation);
    void insertSections(const QList<int> &sections, UITableViewRowAnimation animation);
    void deleteSections(const QList<int> &sections, UITableViewRowAnimation animation);
    // Batches the insertions and deletions between the two into one update. Deletions name
    // rows as they were before, insertions rows as they are after.
    void beginUpdates();
    void endUpdates();

    int numberOfSections() const { return geometry_.sectionCount(); }
    int numberOfRowsInSection(int section) const;

    // --- cells --------------------------------------------------------------------------------
    UITableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);
    // The cell shown for a row, or null when the row is not on screen.
    UITableViewCell *cellForRowAtIndexPath(const NSIndexPath &path);
    QList<UITableViewCell *> visibleCells();
    QList<NSIndexPath> indexPathsForVisibleRows();
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell *cell) const;
    std::optional<NSIndexPath> indexPathForRowAtPoint(const QPointF &point) const;
    QList<NSIndexPath> indexPathsForRowsInRect(const QRectF &rect) const;
    QRectF rectForRowAtIndexPath(const NSIndexPath &path) const;
    QRectF rectForSection(int section) const;
    QRectF rectForHeaderInSection(int section) const;
    QRectF rectForFooterInSection(int section) const;
    UIView *headerViewForSection(int section) const;
    UIView *footerViewForSection(int section) const;

    void scrollToRowAtIndexPath(const NSIndexPath &path, UITableViewScrollPosition position, bool animated);
    void scrollToNearestSelectedRow(UITableViewScrollPosition position, bool animated);

    // --- selection ----------------------------------------------------------------------------
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a);
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool a) { allowsMultipleSelection_ = a; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool a) { allowsSelectionDuringEditing_ = a; }
    std::optional<NSIndexPath> indexPathForSelectedRow() const;
    QList<NSIndexPath> indexPathsForSelectedRows() const;
    // Selects without asking the delegate (like the original).
    void selectRowAtIndexPath(const NSIndexPath &path, bool animated, UITableViewScrollPosition position);
    void deselectRowAtIndexPath(const NSIndexPath &path, bool animated);

    // --- editing ------------------------------------------------------------------------------
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    // --- statistics (tests, benchmarks) ------------------------------------------------------
    // Number of cells waiting in the reuse queues.
    int queuedCellCount() const;

    // --- UIView -------------------------------------------------------------------------------
    void layoutSubviews() override;

    // Used by the cells.
    void cellTouchBegan(UITableViewCell *cell);
    void cellTouchCancelled(UITableViewCell *cell);
    void cellTapped(UITableViewCell *cell);

protected:
    void contentOffsetDidChange() override;
    void boundsSizeChanged(const QSizeF &oldSize) override;

private:
    struct SectionViews {
        QPointer<UIView> header;
        QPointer<UIView> footer;
        bool headerAsked = false;
        bool footerAsked = false;
    };
    struct Update {
        bool isSection;
        bool insert;
        NSIndexPath path;
        UITableViewRowAnimation animation;
    };

    void rebuildGeometry();
    double headerHeightFor(int section, const QString &title) const;
    double footerHeightFor(int section, const QString &title) const;
    void updateContentSize();
    void layoutRows();
    void layoutSectionViews(double top, double bottom);
    void layoutTableHeaderFooter();
    void ensureLayout();
    void placeCell(int flat, UITableViewCell *cell, bool fresh);
    void enqueue(UITableViewCell *cell, const NSIndexPath &path, bool notify);
    UIView *sectionView(int section, bool header);
    UIView *defaultSectionView(const QString &title, bool header);
    void applyUpdates(const std::vector<Update> &updates);
    void dropSectionViews();
    void configureCell(UITableViewCell *cell, const NSIndexPath &path);
    bool dataSourceHasRow(const NSIndexPath &path) const;

    UITableViewStyle style_;
    UIDelegateRef<UITableViewDataSource> dataSource_;
    UIDelegateRef<UITableViewDelegate> tableDelegate_;

    double rowHeight_ = 44;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    QPointer<UIView> tableHeaderView_;
    QPointer<UIView> tableFooterView_;
    QPointer<UIView> backgroundView_;
    UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::SingleLine;
    QColor separatorColor_;
    UIEdgeInsets separatorInset_;

    UITableViewGeometry geometry_;
    std::vector<SectionViews> sectionViews_;
    QList<QPointer<UIView>> staleSectionViews_;
    std::vector<int> shownSectionViews_;   // section * 2 (+1 for a footer) shown last layout
    bool hasData_ = false;
    bool rowsDirty_ = true;
    bool inLayout_ = false;

    // Visible cells by flat row index.
    std::map<int, QPointer<UITableViewCell>> visible_;
    QHash<QString, QList<QPointer<UITableViewCell>>> reuseQueues_;
    QList<QPointer<UITableViewCell>> dying_;   // fading out after a delete

    QList<NSIndexPath> selected_;
    QPointer<UITableViewCell> highlighted_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool allowsSelectionDuringEditing_ = false;
    bool editing_ = false;

    int updateDepth_ = 0;
    std::vector<Update> pending_;
};
