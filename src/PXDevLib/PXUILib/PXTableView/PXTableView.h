/*
 * Declares the delegate that the first table wrapper reports to, together with the wrapper itself.
 * Every delegate callback has an empty default, so a delegate overrides only the callbacks it
 * needs. The wrapper keeps the data, the cell class name, the load-more threshold and the header
 * and footer settings, which its table callbacks read each time the table asks.
 */
#pragma once

#include "PXDevLib/PXUILib/PXTableViewV2/PXTableCellRegistry.h"

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UITableView.h"

#include <QPointer>
#include <QVariantList>

class PXTableView;

class PXTableViewDelegate
{
public:
    virtual ~PXTableViewDelegate() = default;
    // Gets the selected row, that row's data entry (an empty QVariant when the row lies outside
    // the data), and the wrapper that was tapped.
    virtual void PXTableViewDidSelectIndex(long index, const QVariant &withData, PXTableView *ontable)
    {
        Q_UNUSED(index);
        Q_UNUSED(withData);
        Q_UNUSED(ontable);
    }
    // Called from tableViewWillDisplayCell while the user nears the end of the data; it can come
    // again for each late row shown.
    virtual void PXTableViewNeedLoadMore(PXTableView *) {}
    virtual void PXTableViewDidScroll(PXTableView *) {}
};

// The first table wrapper: one section, one cell class (from PXTableCellRegistry) for every
// row, a fixed header and footer, and a "need more" call whenever one of the last rows shows.
class PXTableView : public UIView, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    explicit PXTableView(const QRectF &frame = QRectF());
    ~PXTableView() override;

    void refreshTableForData(const QVariantList &data);
    void selectIndex(int index, bool animated);

    UITableView *tableView() const { return tableView_; }
    QVariantList dataArray() const { return dataArray_; }
    void setDataArray(const QVariantList &d) { dataArray_ = d; }
    QString cellClassString() const { return cellClassString_; }
    void setCellClassString(const QString &s) { cellClassString_ = s; }
    qint64 moreOffset() const { return moreOffset_; }
    void setMoreOffset(qint64 o) { moreOffset_ = o; }
    float headerHeight() const { return headerHeight_; }
    void setHeaderHeight(float h) { headerHeight_ = h; }
    float footerHeight() const { return footerHeight_; }
    void setFooterHeight(float h) { footerHeight_ = h; }
    UIView *headerView() const { return headerView_.data(); }
    void setHeaderView(UIView *v);
    UIView *footerView() const { return footerView_.data(); }
    void setFooterView(UIView *v);
    PXTableViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXTableViewDelegate *d) { delegate_.set(d); }

    int tableViewNumberOfRowsInSection(UITableView *, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *, const NSIndexPath &path) override;
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &path) override;
    double tableViewHeightForHeaderInSection(UITableView *, int section) override;
    double tableViewHeightForFooterInSection(UITableView *, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *, int section) override;
    UIView *tableViewViewForFooterInSection(UITableView *, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &path) override;
    void tableViewWillDisplayCell(UITableView *, UITableViewCell *, const NSIndexPath &path) override;
    void scrollViewDidScroll(UIScrollView *) override;

private:
    UIView *plainSectionView(float height);

    UITableView *tableView_ = nullptr;
    // Replacing the data through setDataArray does not reload the table; refreshTableForData
    // stores the data and reloads.
    QVariantList dataArray_;
    // The registry name of the cell class used for every row; while empty, the table reports zero
    // rows.
    QString cellClassString_;
    // A row counts as late when its index is greater than the row count minus this value. With 4,
    // the last three rows trigger.
    qint64 moreOffset_ = 4;
    // Used only when no header or footer view is set; both heights then give a transparent blank
    // view.
    float headerHeight_ = 0, footerHeight_ = 0;
    // QPointer becomes null if the view is destroyed elsewhere, and the table then falls back to
    // the plain heights.
    QPointer<UIView> headerView_, footerView_;
    QPointer<UIView> plainHeader_, plainFooter_;
    UIDelegateRef<PXTableViewDelegate> delegate_;
};
