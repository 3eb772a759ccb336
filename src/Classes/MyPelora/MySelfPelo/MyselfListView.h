#pragma once

#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

// Told which row of the second personal centre's menu was chosen.
class PXMyselfListViewDelegate
{
public:
    virtual ~PXMyselfListViewDelegate() = default;
    virtual void didListViewIndex(long row) = 0;
};

// The left menu of the second personal centre: 14 rows (two of them separators, rows 4 and 9),
// the chosen row in red, unread badges on the orders and benefits rows, and the sign-out button
// below. Choosing the shown row again does nothing, except for the address book (11) and the
// feedback panel (12), which open anew. The sign-out follows the settings panel's sequence,
// without closing a slide-in panel and without touching the cart badge. Main thread only.
class MyselfListView : public UIView, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 14;
    static constexpr double kRowHeight = 45;
    static constexpr double kSeparatorHeight = 30;
    static inline const QString kCellIdentifier = QStringLiteral("PeloTextCell");
    static inline const QString kNetworkFailText = QStringLiteral("抱歉，您的网络不给力哦，再试试吧~");
    static constexpr double kWarningSeconds = 2.0;
    static constexpr int kBadgeTag = 5101;
    static constexpr int kBottomLineTag = 5102;
    static constexpr int kSeparatorTag = 5103;

    // The row's text ("" for separators) and the link of its unread badge ("" for none).
    static QString rowText(int row);
    static QString badgeLink(int row);
    static bool isSeparator(long row) { return row == 4 || row == 9; }

    explicit MyselfListView(const QRectF &frame);
    ~MyselfListView() override;

    // Not owned; a destroyed delegate is never told.
    void setDelegate(PXMyselfListViewDelegate *delegate, QObject *lifetime);
    long selectRow() const { return selectRow_; }
    void reloadSelectRow(long row);
    void UpdateView();
    void actionLogOut();
    void overloginout(const PXModelPtr &model);

    UITableView *tableview() const { return tableview_; }
    UIButton *logOutButton() const { return logOutButton_; }

    // UITableViewDataSource / UITableViewDelegate
    int tableViewNumberOfRowsInSection(UITableView *, int) override { return kRowCount; }
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &indexPath) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

private:
    PXMyselfListViewDelegate *delegate() const { return lifetime_ ? delegate_ : nullptr; }

    QPointer<UITableView> tableview_;
    QPointer<UIButton> logOutButton_;
    long selectRow_ = 0;
    PXMyselfListViewDelegate *delegate_ = nullptr;
    QPointer<QObject> lifetime_;
    std::shared_ptr<PXUserService> userservice_;
};
