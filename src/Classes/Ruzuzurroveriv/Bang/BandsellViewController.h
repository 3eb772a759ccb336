#pragma once

#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class PXBangService;
#include "platform/uikit/UIButton.h"

// The rank-list screen "朗阅榜": the rank lists ("list_bang_1st", tabs {"k", "v"}) in a column
// on the left and the ranked products of the chosen list ("list_bang_2nd") on the right, each
// row with its picture, a red rank badge numbered from 1, the name and the price. A product row
// opens the product (usage-log page 1400).
//
// The link router pushes it on the canvas for "bang://action" links with the entry value
// "selectIndex" (the link's "index", 0 when absent). An index outside the tab list chooses no
// tab: nothing is asked until the shopper picks one. Owns one service for the tab list and one
// for the tab contents; a new tab request cancels the one in flight, so only the chosen tab's
// answer fills the column. The tab list and the chosen tab's products each show the loading
// state while nothing is shown; an answer that fails or whose list is of another shape leaves
// the empty screen (or column) under the failure face that asks again, and over content a
// failure toast. Main thread.
class BandsellViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(int selectIndex READ selectIndex WRITE setSelectIndex)
public:
    static constexpr double kTabRowHeight = 45;
    static constexpr int kTabLabelTag = 10;
    static constexpr qint64 kLogPageID = 1400;
    static inline const QString kTabCellIdentifier = QStringLiteral("BanlistCell");
    static inline const QString kContentCellIdentifier = QStringLiteral("BandContentCell");

    BandsellViewController();
    ~BandsellViewController() override;

    int selectIndex() const { return selectIndex_; }
    void setSelectIndex(int index) { selectIndex_ = index; }
    const QList<PXJson> &arraylist() const { return arraylist_; }
    const QList<std::shared_ptr<CommonProduct>> &arraycontent() const { return arraycontent_; }
    UITableView *tableviewlist() const { return tableviewlist_; }
    UITableView *tableview() const { return tableview_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void updateBanglist();
    void dataDidLoad(const PXModelPtr &model);
    // Asks for the products of the tab whose "k" value is given (null: no type).
    void updateContent(const QString &type);
    void dataContentDidLoad(const PXModelPtr &model);

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

private:
    // The "k" value of the tab at the index as text; nullopt for an index outside the list.
    std::optional<QString> tabType(int index) const;
    UITableViewCell *tabCell(UITableView *tableView, const NSIndexPath &indexPath);

    std::shared_ptr<PXBangService> listService_;
    std::shared_ptr<PXBangService> bangService_;
    QPointer<UITableView> tableviewlist_;
    QPointer<UITableView> tableview_;
    QList<PXJson> arraylist_;
    QList<std::shared_ptr<CommonProduct>> arraycontent_;
    int selectIndex_ = 0;
    // The tab type asked for last, which the content column's failure face asks again.
    QString contentType_;
};
