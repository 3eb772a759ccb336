/*
 * Lists the notices page by page and keeps one table in step with two requests. viewWillAppear
 * calls requestData, which asks messageService_ for page 1; dataDidLoad then replaces the list.
 * loadMoreData asks loadMoreDataService_ for page_ + 1, and moreDataDidLoad appends that page.
 * isLoading_ is the shared flag that keeps more than one request from going out. The data source
 * adds one extra row while page_ < pageCount_, and that row holds the single load-more label and
 * spinner. The static helpers turn a notice's date, prices and type into the cell texts.
 */
#include "Classes/MyPelora/Favourable/FavourableViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/Favourable/FavourableCell.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <QDateTime>
#include <QLocale>

namespace {

const QColor kFavourableGrey{150, 150, 150};

} // namespace

FavourableViewController::FavourableViewController(QObject *parent) : UIViewController(parent)
{
    // There are two services so that page 1 and a further page report to different callbacks, and
    // requestData can cancel only the further one.
    messageService_ = std::make_shared<PXMessageService>(this, &FavourableViewController::dataDidLoad);
    loadMoreDataService_ = std::make_shared<PXMessageService>(this, &FavourableViewController::moreDataDidLoad);
}

FavourableViewController::~FavourableViewController()
{
    // Removes the observer added in viewDidLoad, whose lambda captures this.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    messageService_->releaseService();
    loadMoreDataService_->releaseService();
    // The views that move in and out of the table are this screen's while they are out.
    for (UIView *moving : {static_cast<UIView *>(emptyDataView_.data()), static_cast<UIView *>(loadmoreLbl_.data()),
                           static_cast<UIView *>(loadingIndicator_.data())})
        if (moving && !moving->superview())
            delete moving;
}

void FavourableViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    tableView_ = new UITableView(kTableFrame, UITableViewStyle::Plain);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(QColor(217, 217, 217));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
    initEmptyDataView();

    // Built once and moved between cells. The spinner's centre at x 100 sits inside the label's
    // span of 60 to 260.
    loadmoreLbl_ = new UILabel(QRectF(60, 34, 200, 20));
    loadmoreLbl_->setTextAlignment(NSTextAlignment::Center);
    loadmoreLbl_->setFont(UIFont::systemFontOfSize(22));
    loadmoreLbl_->setBackgroundColor(Qt::transparent);
    loadmoreLbl_->setText(QStringLiteral("加载更多"));
    loadingIndicator_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    loadingIndicator_->setCenter(QPointF(100, 45));
    loadmoreLbl_->setRetainedWhenDetached(true);
    loadingIndicator_->setRetainedWhenDetached(true);
    // Each posting of kLoginNotification runs receiveLoginState on this screen.
    NSNotificationCenter::defaultCenter()->addObserver(this, kLoginNotification,
                                                       [this](const NSNotification &n) { receiveLoginState(n); });
}

void FavourableViewController::initEmptyDataView()
{
    emptyDataView_ = new UIView(QRectF(0, 0, 320, 90));
    auto *picture = new UIImageView(UIImage::imageNamed(QStringLiteral("youhui.png")));
    picture->setFrame(QRectF(130, 0, 60, 44));
    emptyDataView_->addSubview(picture);
    const char *const texts[] = {"暂无优惠信息", "您收藏的商品参加促销或降价时会显示在这里"};
    // The picture is 44 high and the gap is 10, so the first label sits at y 54 and the second at
    // 54 + 25 + 10 = 89.
    double y = picture->frame().bottom() + 10;
    for (const char *text : texts) {
        auto *label = new UILabel(QRectF(0, y, 320, 25));
        label->setTextAlignment(NSTextAlignment::Center);
        label->setFont(UIFont::systemFontOfSize(18));
        label->setTextColor(kFavourableGrey);
        label->setText(QString::fromUtf8(text));
        emptyDataView_->addSubview(label);
        y = label->frame().bottom() + 10;
    }
    // The view is centred 20 points above the table's middle: for the 744 × 696 frame that is
    // (372, 328).
    emptyDataView_->setCenter(QPointF(kTableFrame.width() / 2, kTableFrame.height() / 2 - 20));
    emptyDataView_->setRetainedWhenDetached(true);
}

void FavourableViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    requestData();
}

void FavourableViewController::requestData()
{
    // Page 1 replaces the list: a further page still on its way would land on the old one.
    loadMoreDataService_->cancelService();
    // The pointer is null until viewDidLoad has run.
    if (loadingIndicator_) {
        loadingIndicator_->stopAnimating();
        loadingIndicator_->setHidden(true);
    }
    MBProgressHUD *hud = MBProgressHUD::showHUDAddedTo(view(), true);
    hud->setLabelText(QStringLiteral("正在加载..."));
    isLoading_ = true;
    // Asks for page 1 with kPageSize 10.
    messageService_->getMessageDiscountForPage(1, kPageSize);
}

void FavourableViewController::dataDidLoad(const PXModelPtr &model)
{
    isLoading_ = false;
    MBProgressHUD::hideAllHUDsForView(view(), true);
    // The cast gives null for a missing model or one of another type, and both cases count as
    // failures.
    const auto info = std::dynamic_pointer_cast<PXDiscountInfo>(model);
    if (!info || info->hasError()) {
        // Before any good answer the empty view would read "no notices": the failure face
        // covers it and asks again.
        if (!answered_)
            pxShowLoadFailureFace(view(), this, [this] { requestData(); });
        // When the answer says sign-in is needed, PXUIUtils::isLogin runs instead of the warning.
        if (PXUIUtils::isSignInRequired(model)) {
            PXUIUtils::isLogin();
            return;
        }
        // A null model gives a warning with an empty text.
        MBProgressHUD *warning = MBProgressHUD::showWarningHUDAddedTo(view(), model ? model->getErrorMsg() : QString());
        warning->hide(true, kWarningSeconds);
        return;
    }
    // answered_ is set only here and never cleared, so after one good answer a failure shows just
    // the warning over the list already shown.
    answered_ = true;
    PXLoadingView::closeFromView(view());
    // The server's page and pageCount drive hasMoreRow: page 1 of 3 adds the load-more row, while
    // page 3 of 3 does not.
    favourablelist_ = info->discountList;
    page_ = info->page;
    pageCount_ = info->pageCount;
    total_ = info->total;
    tableView_->reloadData();
}

// Has no guard of its own: callers check isLoading_, and the indicator must already exist, so
// viewDidLoad must have run.
void FavourableViewController::loadMoreData()
{
    isLoading_ = true;
    loadingIndicator_->setHidden(false);
    loadingIndicator_->startAnimating();
    loadMoreDataService_->getMessageDiscountForPage(page_ + 1, kPageSize);
}

void FavourableViewController::moreDataDidLoad(const PXModelPtr &model)
{
    isLoading_ = false;
    loadingIndicator_->setHidden(true);
    loadingIndicator_->stopAnimating();
    const auto info = std::dynamic_pointer_cast<PXDiscountInfo>(model);
    if (!info || info->hasError()) {
        // The page does not move: the next trigger asks for the same page again.
        MBProgressHUD *warning = MBProgressHUD::showWarningHUDAddedTo(view(), model ? model->getErrorMsg() : QString());
        warning->hide(true, kWarningSeconds);
        return;
    }
    // Appends to the list, so two pages of 10 give 20 notice rows, plus the load-more row if more
    // pages remain.
    favourablelist_.append(info->discountList);
    page_ = info->page;
    pageCount_ = info->pageCount;
    total_ = info->total;
    tableView_->reloadData();
}

void FavourableViewController::receiveLoginState(const NSNotification &notification)
{
    // Nothing posts it; the sign-in state it carries is only looked at.
    Q_UNUSED(notification.userInfo());
}

QString FavourableViewController::formatDateFromDateString(const QString &text)
{
    // The C locale makes parsing and output independent of the device locale; a text in another
    // form gives an invalid date and so an empty result.
    const QDateTime date = QLocale::c().toDateTime(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("yyyy年MM月dd日   HH:mm")) : QString();
}

QString FavourableViewController::favourablePriceText(const QString &addedPrice)
{
    return QStringLiteral("收藏时价格：") + pxPriceShown(addedPrice, u"¥ ");
}

QString FavourableViewController::favourableSavingText(const QString &addedPrice, const QString &anewPrice)
{
    // A saving is only worked out from two prices: with either one unreadable there is none to
    // tell, not a saving of 0.00 or of a negative price.
    const std::optional<qint64> added = pxPriceCents(addedPrice);
    const std::optional<qint64> anew = pxPriceCents(anewPrice);
    qint64 saving = 0;
    // A saving is added minus anew in cents, for example 9900 − 7900 = 2000. If pxMoneyAdd reports
    // failure, the unavailable wording is shown.
    if (!added || !anew || !pxMoneyAdd(*added, -*anew, &saving))
        return pxPriceUnavailableText();
    return QStringLiteral("已优惠¥ ") + pxMoneyText(saving);
}

QString FavourableViewController::favourableInfoText(const QString &msgTypeID, const QString &addedPrice, const QString &anewPrice)
{
    // Any value other than 4 or 5 reads as a promotion.
    switch (pxIntValue(msgTypeID)) {
    case 4: return QStringLiteral("商品已到货");
    case 5: return favourableSavingText(addedPrice, anewPrice);
    default: return QStringLiteral("参加促销");
    }
}

int FavourableViewController::tableViewNumberOfRowsInSection(UITableView *tableView, int)
{
    // The empty view is a table subview only while the list is empty. The superview check keeps it
    // from being added again on each reload.
    if (!favourablelist_.isEmpty())
        emptyDataView_->removeFromSuperview();
    else if (emptyDataView_->superview() != tableView)
        tableView->addSubview(emptyDataView_);
    // The row count is the notices plus one load-more row while pages remain.
    return int(favourablelist_.size()) + (hasMoreRow() ? 1 : 0);
}

UITableViewCell *FavourableViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // qobject_cast gives null for a cell of another class, and a new one is made then.
    auto *cell = qobject_cast<FavourableCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new FavourableCell(UITableViewCellStyle::Default, kCellIdentifier);
    cell->resetView();
    // The last index, equal to the list size, is the load-more row. Its label and spinner are
    // single views, so they live in one cell at a time.
    if (hasMoreRow() && indexPath.row == favourablelist_.size()) {
        cell->setAccessoryType(UITableViewCellAccessoryType::None);
        cell->contentView()->addSubview(loadmoreLbl_);
        cell->contentView()->addSubview(loadingIndicator_);
        // The spinner shows only while a request is out.
        loadingIndicator_->setHidden(!isLoading_);
        if (!isLoading_)
            loadingIndicator_->stopAnimating();
        return cell;
    }
    // A reused cell that last held the load-more row gives the label and spinner up before it
    // shows a notice.
    if (loadmoreLbl_->superview() == cell->contentView()) {
        loadmoreLbl_->removeFromSuperview();
        loadingIndicator_->removeFromSuperview();
    }
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    const PXDiscountPtr &notice = favourablelist_.at(indexPath.row);
    cell->nameLbl()->setText(notice->productName);
    cell->priceLbl()->setText(favourablePriceText(notice->addedPrice));
    cell->favInfoLbl()->setText(favourableInfoText(notice->msgTypeID, notice->addedPrice, notice->anewPrice));
    cell->dateLbl()->setText(formatDateFromDateString(notice->vaildDate));
    cell->productImageView()->setImageURL(notice->imgUrl);
    // A non-zero isRead hides the badge.
    cell->setIsRead(pxIntValue(notice->isRead) != 0);
    return cell;
}

void FavourableViewController::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Any index past the notices is the load-more row: a tap asks for the next page unless a
    // request is already out.
    if (indexPath.row >= favourablelist_.size()) {
        if (!isLoading_)
            loadMoreData();
        return;
    }
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(favourablelist_.at(indexPath.row)->relationID), 0);
}

void FavourableViewController::scrollViewWillBeginDecelerating(UIScrollView *scrollView)
{
    // Fires when the offset passes the content height minus the table height: with 960 of content
    // and a 696-high table, that is y > 264.
    if (scrollView->contentOffset().y() > scrollView->contentSize().height() - scrollView->frame().height() && hasMoreRow() &&
        !isLoading_)
        loadMoreData();
}
