#pragma once

#include "Classes/Category/Model/PXCategory1st.h"
#include "Classes/Category/SubCategoryBannerView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

// One page of the category tab: the groups of one first-level category as sections of a grouped
// table (a heading between two side lines when the group has a name), each group's entries as
// picture tiles, seven a row. A tile opens the category's product list through the router
// (page 1004) after posting "isResetView", so the root screen keeps the tab on this page.
// Main thread.
class CustomTableView : public UIView, public UITableViewDataSource, public UITableViewDelegate,
                        public SubCategoryBannerViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kTilesPerRow = 7;
    static constexpr int kFirstTileTag = 10086;
    static constexpr double kRowHeight = 160;
    static constexpr qint64 kLogPage = 1004;
    static inline const QString kResetNotification = QStringLiteral("isResetView");

    explicit CustomTableView(const QRectF &frame);

    void setCategory1st(const std::shared_ptr<PXCategory1st> &category) { category1st_ = category; }
    const std::shared_ptr<PXCategory1st> &category1st() const { return category1st_; }
    void setMainIndex(quint64 index) { mainIndex_ = index; }
    quint64 mainIndex() const { return mainIndex_; }
    void setCatagory2ndArray(const PXModelList<PXGroupModel> &groups) { catagory2ndArray_ = groups; }
    const PXModelList<PXGroupModel> &catagory2ndArray() const { return catagory2ndArray_; }
    UITableView *homeTableView() const { return homeTableView_; }

    // Rows of a group of `entries` entries: seven a row, rounded up.
    static int rowsForEntries(qsizetype entries) { return int((entries + kTilesPerRow - 1) / kTilesPerRow); }
    // The x of tile i of a row.
    static double tileX(int i) { return 132.0 * i + 28; }

    int numberOfSectionsInTableView(UITableView *tableView) override;
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView *tableView, int section) override;
    double tableViewHeightForFooterInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;
    void didSelectSubCategoryBannerView(SubCategoryBannerView *tile) override;

private:
    std::shared_ptr<PXShow1st> firstLevel() const;
    std::shared_ptr<PXGroupModel> group(int section) const;

    std::shared_ptr<PXCategory1st> category1st_;
    quint64 mainIndex_ = 0;
    PXModelList<PXGroupModel> catagory2ndArray_;
    QPointer<UITableView> homeTableView_;
};
