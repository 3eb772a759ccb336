#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"
#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

namespace {

// The menu rows this build has: the orders (row 0).
const QStringList kMyPeloraMenuTitles = {QStringLiteral("我的订单")};
constexpr double kMyPeloraMenuRowHeight = 56;
const QColor kMyPeloraMenuBackground(245, 245, 245);
const QColor kMyPeloraMenuText(50, 50, 50);
const QColor kMyPeloraMenuSelected(255, 70, 60);

} // namespace

MyPeloraViewController::MyPeloraViewController(QObject *parent) : UIViewController(parent) {}

void MyPeloraViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
    menuTable_ = new UITableView(kMenuFrame);
    menuTable_->setBackgroundColor(kMyPeloraMenuBackground);
    menuTable_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    menuTable_->setDataSource(this);
    menuTable_->setDelegate(this);
    view()->addSubview(menuTable_);
    menuTable_->reloadData();
    if (PXUIUtils::isLogin())
        showOrderList();
}

void MyPeloraViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Signed in since the container was made: the orders come now.
    if (!childScreen_ && PXUIUtils::isLogin())
        showOrderList();
}

void MyPeloraViewController::getMypeloraInfo()
{
    if (isViewLoaded() && PXUIUtils::isLogin())
        showOrderList();
}

void MyPeloraViewController::showOrderList()
{
    if (!PXUIUtils::isLogin())
        return;
    if (childScreen_) {
        childScreen_->view()->removeFromSuperview();
        childScreen_->removeFromParentViewController();
        childScreen_->deleteLater();
    }
    auto *list = new OrderListViewController();
    // The list keeps its place whatever size the container's view has.
    list->view()->setAutoresizingMask(UIViewAutoresizingNone);
    list->view()->setFrame(kChildFrame);
    addChildViewController(list);
    view()->insertSubviewBelow(list->view(), menuTable_);
    childScreen_ = list;
    menuTable_->selectRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), false, UITableViewScrollPosition::None);
}

int MyPeloraViewController::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return int(kMyPeloraMenuTitles.size());
}

double MyPeloraViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kMyPeloraMenuRowHeight;
}

UITableViewCell *MyPeloraViewController::tableViewCellForRowAtIndexPath(UITableView *tableView,
                                                                      const NSIndexPath &indexPath)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("MyPeloraMenuCell"));
    if (!cell) {
        cell = new BaseCell(UITableViewCellStyle::Default, QStringLiteral("MyPeloraMenuCell"));
        cell->setFrame(QRectF(0, 0, kMenuFrame.width(), kMyPeloraMenuRowHeight));
        cell->setBackgroundColor(kMyPeloraMenuBackground);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(16));
        cell->textLabel()->setTextColor(kMyPeloraMenuText);
        cell->textLabel()->setHighlightedTextColor(kMyPeloraMenuSelected);
        auto *selected = new UIView(cell->bounds());
        selected->setBackgroundColor(Qt::white);
        cell->setSelectedBackgroundView(selected);
    }
    cell->textLabel()->setText(kMyPeloraMenuTitles.value(indexPath.row));
    return cell;
}

void MyPeloraViewController::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    if (indexPath.row == 0)
        showOrderList();
}
