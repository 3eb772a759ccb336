/*
 * Declares a section-based table wrapper and the interface that hears from it. PXTableViewV2 is a
 * UIView that serves as both data source and delegate of its own UITableView, and it also listens
 * to its load-more footer and its tap-to-retry cover. Selection, trigger, scroll and drag events
 * go out to one PXTableViewV2Delegate held through delegate_. The refresh control, footer, cover
 * and logo views are held by QPointer, so their accessors yield null once such a view has been
 * destroyed.
 */
#pragma once

#include "PXDevLib/PXUILib/PXTableViewV2/PXTLogoView.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTMoreFooterView.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTRefreshCoverView.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTableCellRegistry.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UITableView.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// Declared ahead because every delegate method below takes a PXTableViewV2 pointer before the
// class is defined.
class PXTableViewV2;
#include "platform/uikit/UIRefreshControl.h"

// Every method has an empty default body, so an implementer overrides only the events it needs;
// the table passes itself as the last argument, which lets one delegate tell several tables apart.
class PXTableViewV2Delegate
{
public:
    virtual ~PXTableViewV2Delegate() = default;
    virtual void PXTableViewV2DidSelectIndexPath(const NSIndexPath &, const QVariant &data, PXTableViewV2 *) { Q_UNUSED(data); }
    virtual void PXTableViewV2DidDeselectIndexPath(const NSIndexPath &, const QVariant &data, PXTableViewV2 *) { Q_UNUSED(data); }
    virtual void PXTableViewV2DidTrigger(PXListTriggerKind kind, PXTableViewV2 *) { Q_UNUSED(kind); }
    virtual void PXTableViewV2DidScroll(PXTableViewV2 *) {}
    virtual void PXTableViewV2DidEndDecelerating(PXTableViewV2 *) {}
    // willDecelerate is true when the scroll goes on moving after the finger lifts.
    virtual void PXTableViewV2DidEndDragging(PXTableViewV2 *, bool willDecelerate) { Q_UNUSED(willDecelerate); }
};

// A plain table driven by data: sections are maps {"section_params": {...}, "rows": [...]},
// rows are maps {"cell": class name, "data": object} and, when the owner measured it, "height". Cells come from PXTableCellRegistry by
// name (the name is also the reuse identifier) and are measured by a throwaway cell. Around
// the table: pull-down refresh, a load-more footer, a retry cover, logos above and below the
// content, and animated insertion and deletion of rows.
class PXTableViewV2 : public UIView,
                      public UITableViewDataSource,
                      public UITableViewDelegate,
                      public PXTMoreFooterViewDelegate,
                      public PXTRefreshCoverViewwDelegate
{
    Q_OBJECT
public:
    // The default argument lets the view be built with an empty frame and sized later.
    explicit PXTableViewV2(const QRectF &frame = QRectF());
    ~PXTableViewV2() override;

    // --- data ---------------------------------------------------------------------------------
    void setDataArray(const QVariantList &sections);
    // Returns the list by value, so changing the result does not change the table; edits go
    // through setDataArray or the append, insert, delete and clear methods.
    QVariantList dataArray() const { return dataArray_; }
    void appendData(const QVariant &object, const QString &cell, int section);
    void appendDataArray(const QVariantList &objects, const QString &cell, int section);
    void insertData(const QVariant &object, const QString &cell, const NSIndexPath &toIndexPath);
    void insertDataArray(const QVariantList &objects, const QString &cell, const NSIndexPath &belowIndexPath);
    void deleteDataAtIndexPath(const NSIndexPath &path);
    void deleteDataArrayByIndexPaths(const QList<NSIndexPath> &paths);
    void deleteDataArray(const QVariantList &objects, int inSection);
    void setSection(int section, float headerHeight, float footerHeight);
    void setSection(int section, UIView *headerView, UIView *footerView);
    void clearParamsOfSection(int section);
    void clearDatasOfSection(int section);
    void clearDatas();
    void clearTableDatasAndParams();

    // --- showing ------------------------------------------------------------------------------
    void refreshTable();
    void refreshTableWithAnimation(UITableViewRowAnimation animation);
    void showTapRefreshCover();
    void doneLoading();

    // --- reading ------------------------------------------------------------------------------
    QVariant cellDataOfRow(int row, int inSection) const;
    QString cellNameOfRow(int row, int inSection) const;
    // Takes an optional path, so a result from indexPathForData can be passed straight in.
    QString cellClassNameForIndexPath(const std::optional<NSIndexPath> &path) const;
    QVariant cellDataForIndexPath(const std::optional<NSIndexPath> &path) const;
    // The optional result can be empty, so callers check it before using the path.
    std::optional<NSIndexPath> indexPathForData(const QVariant &object, int inSection) const;
    bool checkIfDatasClear() const;
    QVariantMap dictionaryForSection(int section);
    float lastCellHeight();
    // Arguments go section first, row second: indexPathWithSection(2, 5) is row 5 of section 2.
    static NSIndexPath indexPathWithSection(int section, int row) { return NSIndexPath{section, row}; }
    // The refresh title: "placeholder", or head + now + tail; empty when there is none.
    static QString lastRefreshDateAttributed(const QVariant &params, bool isPlaceholder);

    // --- selection ----------------------------------------------------------------------------
    void selectIndexPath(const std::optional<NSIndexPath> &path, bool animated, UITableViewScrollPosition position);
    void deselectIndexPath(const std::optional<NSIndexPath> &path, bool animated);
    void deselectAllInSection(int section, bool animated);
    void setMultiSelectEnabled(bool enabled);
    bool multiSelectEnabled() const { return multiSelectEnabled_; }

    // --- settings -----------------------------------------------------------------------------
    void setRefreshStyle(int style) { refreshStyle_ = style; }
    int refreshStyle() const { return refreshStyle_; }
    void setLoadMoreStyle(int style) { loadMoreStyle_ = style; }
    int loadMoreStyle() const { return loadMoreStyle_; }
    void setHeaderLogo(const UIImage &logo);
    void setFooterLogo(const UIImage &logo);
    UIImage headerLogo() const { return headerLogo_; }
    UIImage footerLogo() const { return footerLogo_; }
    void setRefreshDateParams(const QVariantMap &params);
    QVariantMap refreshDateParams() const { return refreshDateParams_; }
    void setDelegate(PXTableViewV2Delegate *d) { delegate_.set(d); }
    PXTableViewV2Delegate *delegate() const { return delegate_.get(); }

    // tableView_ is a plain pointer while the views below are QPointers, so only those accessors
    // turn null by themselves when their view is destroyed.
    UITableView *tableView() const { return tableView_; }
    PXTMoreFooterView *moreFooterView() const { return moreFooterView_; }
    PXTRefreshCoverView *refreshCoverView() const { return refreshCoverView_; }
    UIRefreshControl *dragRefreshControll() const { return dragRefreshControll_; }
    PXTLogoView *logoHeaderView() const { return logoHeaderView_; }
    PXTLogoView *logoFooterView() const { return logoFooterView_; }
    int loadingType() const { return loadingType_; }
    // Both lists come back as copies of the stored index paths.
    QList<NSIndexPath> insertArray() const { return insertArray_; }
    QList<NSIndexPath> deleteArray() const { return deleteArray_; }

    // --- internal steps -----------------------------------------------------------------------
    void tableTrigger(int kind);
    void dragRefreshAction();
    void checkAndTriggerLoadMore();
    // Overrides from the footer and cover delegate interfaces; a tap on either of those views
    // arrives here.
    void moreFooterViewDidTapTrigger() override;
    void refreshCoverViewDidTapTrigger() override;

    // UITableViewDataSource / UITableViewDelegate
    int numberOfSectionsInTableView(UITableView *) override;
    int tableViewNumberOfRowsInSection(UITableView *, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *, const NSIndexPath &path) override;
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &path) override;
    double tableViewHeightForHeaderInSection(UITableView *, int section) override;
    double tableViewHeightForFooterInSection(UITableView *, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *, int section) override;
    UIView *tableViewViewForFooterInSection(UITableView *, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &path) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView *, const NSIndexPath &path) override;
    void scrollViewDidScroll(UIScrollView *) override;
    void scrollViewDidEndDecelerating(UIScrollView *) override;
    void scrollViewDidEndDragging(UIScrollView *, bool willDecelerate) override;

private:
    static QVariantMap emptyDictionaryForSectionStucture();
    QVariant valueAt(int section, const char *key) const;
    QVariantMap rowAt(int section, int row) const;
    bool sectionIsWellFormed(int section) const;
    int rowCount(int section) const;
    // Runs `change` on the rows of a well-formed section and stores them back.
    bool editRows(int section, const std::function<void(QVariantList &rows)> &change);
    UITableViewCell *blankCell();
    double measureRow(const QString &cell, const QVariant &data);
    void placeFooter();
    void keepView(UIView *view);

    UITableView *tableView_ = nullptr;
    QVariantList dataArray_;
    QPointer<PXTMoreFooterView> moreFooterView_;
    QPointer<PXTRefreshCoverView> refreshCoverView_;
    QPointer<UIRefreshControl> dragRefreshControll_;
    QPointer<PXTLogoView> logoHeaderView_, logoFooterView_;
    // loadingType_, refreshStyle_ and loadMoreStyle_ all start at zero; only the two styles have
    // setters, so loadingType_ changes only inside the class.
    int loadingType_ = 0;
    int refreshStyle_ = 0;
    int loadMoreStyle_ = 0;
    UIImage headerLogo_, footerLogo_;
    QVariantMap refreshDateParams_;
    bool multiSelectEnabled_ = false;
    bool beginningRefresh_ = false;
    // Index path lists exposed read-only through insertArray() and deleteArray().
    QList<NSIndexPath> insertArray_, deleteArray_;
    UIDelegateRef<PXTableViewV2Delegate> delegate_;
    // Holds views passed to keepView through QPointer, so an entry becomes null rather than
    // dangling when its view is destroyed.
    QList<QPointer<UIView>> keptViews_;
};
