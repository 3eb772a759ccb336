/*
 * Runs a personal-centre screen split into a fixed menu on the left and a content area on the
 * right. viewDidLoad builds the title bar, the MyselfListView and the content view. The list's
 * selection callback, didListViewIndex, then handles each row: rows 12 and 13 open a slide-in
 * panel, and every other row gets the screen named in kMyselfContentClasses, built through
 * PXScreenFactory and placed by showContent inside a navigation controller with its bar hidden.
 * peloType_ records the row whose screen is showing, and reLoadListView and closeSelectRow use it
 * to set the list highlight.
 */
#include "Classes/MyPelora/MySelfPelo/MyselfPeloViewController.h"

#include "Classes/Main/PXMessageCenter.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/MyFeedback/MyFeedbackViewController.h"
#include "Classes/MyPelora/MySelfPelo/MySetupViewController.h"
#include "Classes/MyPelora/MySelfPelo/PersonalmationViewController.h"
#include "Classes/MyPelora/MySelfPelo/SecondCentreStyle.h"
#include "Common/UserLog/UserOperateLog.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <iterator>

namespace {

// The screen of each content row, made by its registered name.
const char *const kMyselfContentClasses[] = {
    "PersonalmationViewController", "MyOrderTyperViewController", "MyWishViewController",  "FavWebViewController",
    "",                             "GiftCardViewController",     "MyPrCardViewController", "MyScoreViewController",
    "MyBalanceViewController",      "",                           "SecurityViewController", "PXAddressListVC"};

} // namespace

QString MyselfPeloViewController::contentClassName(long row)
{
    // Only 0 to 11, the table's size, are looked up: row 4 gives "" (a separator), while row 12 or
    // -1 gives a null QString, and didListViewIndex treats both as empty.
    return row >= 0 && row < long(std::size(kMyselfContentClasses)) ? QString::fromLatin1(kMyselfContentClasses[row])
                                                                      : QString();
}

MyselfPeloViewController::MyselfPeloViewController(QObject *parent) : UIViewController(parent) {}

void MyselfPeloViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setFrame(kViewFrame);
    view()->setBackgroundColor(Qt::white);
    // With kViewFrame's 950-point width the bar spans 950 points, and the content area gets 950 -
    // 180 = 770 points beside the 180-point list.
    const double width = view()->bounds().width();
    auto *bar = new UIImageView(QRectF(0, 0, width, 50));
    bar->setBackgroundColor(Qt::transparent);
    bar->setImage(UIImage::imageNamed(QStringLiteral("toptitle.jpg")));
    auto *title = new UILabel(QRectF(20, 10, 100, 30));
    title->setBackgroundColor(Qt::transparent);
    title->setText(QStringLiteral("我的朗阅"));
    title->setFont(UIFont::systemFontOfSize(22));
    title->setTextColor(Qt::white);
    bar->addSubview(title);
    view()->addSubview(bar);
    listView_ = new MyselfListView(QRectF(0, 50, 180, kContentHeight));
    listView_->setBackgroundColor(Qt::white);
    listView_->setDelegate(this, this);
    view()->addSubview(listView_);
    contentView_ = new UIView(QRectF(180, 50, width - 180, kContentHeight));
    contentView_->setBackgroundColor(Qt::transparent);
    view()->addSubview(contentView_);
    // Only rows 0 and 1 are built here, while viewWillAppear reloads peloType_ whatever its value.
    if (peloType_ == 1 || peloType_ == 0)
        reLoadListView(peloType_);
    // The unread count is refreshed only for a logged-in user.
    if (PXUIUtils::isLogin())
        PXMessageCenter::sharedCenter()->refreshCMSUnreadCount();
}

void MyselfPeloViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    reLoadListView(peloType_);
}

void MyselfPeloViewController::reLoadListView(long row)
{
    listView_->reloadSelectRow(row);
    // The highlight is set first, then the row's content is built as if the user had tapped it.
    didListViewIndex(row);
}

void MyselfPeloViewController::closeSelectRow()
{
    if (listView_)
        listView_->reloadSelectRow(peloType_);
}

UIViewController *MyselfPeloViewController::contentScreen() const
{
    return myPXNav_ ? myPXNav_->topViewController() : nullptr;
}

void MyselfPeloViewController::didListViewIndex(long row)
{
    if (row == kFeedbackRow) {
        showPanel(new MyFeedbackViewController());
        return;
    }
    if (row == kSetupRow) {
        UserOperateLog::AddUserOperate(kLogCode, kSetupEvent);
        auto *setup = new MySetupViewController();
        // The setup panel takes half the root screen's width and its full height, and then resizes
        // with it.
        const QSizeF root = SecondCentreStyle::rootScreenSize();
        setup->view()->setFrame(QRectF(0, 0, root.width() / 2, root.height()));
        setup->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        showPanel(setup);
        return;
    }
    // Every other row replaces the content area's screen.
    for (UIView *sub : contentView_->subviews())
        sub->removeFromSuperview();
    // The previous navigation controller is detached, scheduled for deletion and forgotten before
    // the row is checked, so a separator or an unregistered screen leaves the area empty while
    // peloType_ keeps the old row.
    if (myPXNav_) {
        myPXNav_->removeFromParentViewController();
        myPXNav_->deleteLater();
        myPXNav_ = nullptr;
    }
    const QString name = contentClassName(row);
    if (name.isEmpty())
        return;
    // Only the orders (1) and wish (2) rows log an operation here.
    if (row == 1)
        UserOperateLog::AddUserOperate(kLogCode, kOrdersEvent);
    if (row == 2)
        UserOperateLog::AddUserOperate(kLogCode, kWishEvent);
    UIViewController *screen = PXScreenFactory::make(name);
    if (!screen) {
        PXLOG(QStringLiteral("no screen %1").arg(name));
        return;
    }
    // The personal header screen is handed this controller through setSuperViewcontrller.
    if (auto *header = qobject_cast<PersonalmationViewController *>(screen))
        header->setSuperViewcontrller(this);
    // Row 0 is sized to the whole view's width (950) rather than the content area's 770, and rows
    // 10 and 11 take the content area's bounds as they are.
    const double width = row == 0 ? view()->bounds().width() : contentView_->bounds().width();
    showContent(row, screen, row == 10 || row == 11 ? contentView_->bounds() : QRectF(0, 0, width, kContentHeight));
}

void MyselfPeloViewController::showContent(long row, UIViewController *screen, const QRectF &frame)
{
    // The screen becomes the navigation controller's root, which contentScreen reports as
    // topViewController while nothing is pushed on it.
    auto *nav = new UINavigationController(screen);
    nav->setNavigationBarHidden(true);
    addChildViewController(nav);
    nav->view()->setFrame(frame);
    myPXNav_ = nav;
    contentView_->addSubview(nav->view());
    // peloType_ changes here only after a screen was built and shown, so closeSelectRow returns
    // the highlight to the last row that got content, unless setPeloType changed it.
    peloType_ = int(row);
}

void MyselfPeloViewController::showPanel(UIViewController *panel)
{
    // The content area keeps its screen; closing the panel gives the highlight back to it.
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(panel, 3, false, this, [this] { closeSelectRow(); });
}
