/*
 * Builds the coupon-products page: a title bar, a strip describing the coupon with its exchange
 * button, and a paged product table. It drives three service requests whose answers come back to
 * listDataDidLoad, mySignonStatusDidLoad and exchangeDidLoad. viewDidLoad asks for the first page
 * and the sign-on state. Each good page appends to arrayProductList_, which the table's
 * data-source methods read, and replaces listData_, from which the strip is rebuilt. The exchange
 * button opens a confirm alert; confirmYbBuy compares the price with the balance held in
 * latestState_ before it sends, and a successful exchange asks for the sign-on state again so the
 * balance is refreshed.
 */
#include "Classes/Ruzuzurroveriv/MyRuzuzur/CardListViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/Model/ProductV2.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/CardListProductCell.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurStyle.h"
#include "Classes/Ruzuzurroveriv/SalesScreenParts.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"

namespace {

// One rectangle table of the page: title bar, coupon strip, table, and the strip's parts.
struct CardListLayout {
    double titleInset = 120;        // the title runs from here to as far before the right edge
    QRectF title{120, 0, 0, 49};
    QRectF back{20, 15, 19, 19};
    QRectF moneyBox{0, 0, 150, 59};
    QRectF money{10, 10, 130, 20};
    QRectF expiry{10, 40, 130, 15};
    QRectF shop{160, 18, 202, 15};
    double kindGap = 2;             // the kind stands this far under the shop
    QSizeF kind{202, 20};
    QRectF exchange{362, 0, 150, 59};
    QRectF empty{0, 120, 0, 30};    // full width, inside the table
    QRectF footer{0, 0, 954, 54};
    QRectF footerSpinner{400, 30, 20, 20};
    QRectF footerText{425, 30, 200, 20};
};

const QColor kCardListMoneyGround(255, 225, 206);
// Filled with the tapped product's product_id and handed to PXUIUtils::actionForLinkURL together
// with kCardListLogPage.
const QString kCardListProductLink = QStringLiteral("product://pid=%1");
constexpr qint64 kCardListLogPage = 0;

} // namespace

QString CardListViewController::expiryText(const QString &endDate)
{
    if (endDate.isEmpty())
        return QString();
    // Everything before the first space is kept and its dashes become dots; a date with no time
    // part, such as "2015-06-30", is kept whole and reads "2015.06.30到期". The replace works on the
    // copy returned by section, so endDate is not changed.
    return QStringLiteral("%1到期").arg(endDate.section(QLatin1Char(' '), 0, 0).replace(QLatin1Char('-'), QLatin1Char('.')));
}

CardListViewController::CardListViewController() = default;

CardListViewController::~CardListViewController()
{
    // The services are created on first use, so any of the three may still be null here; only the
    // ones that exist are released.
    for (const auto &service : {listService_, getMyStatusService_, exchangeServce_})
        if (service)
            service->releaseService();
}

void CardListViewController::buildTitleBar(UIView *root)
{
    const CardListLayout l;
    const double w = root->frame().width();
    auto *bar = new UIView(QRectF(0, 0, w, kTitleBarHeight));
    bar->setBackgroundColor(Qt::white);
    root->addSubview(bar);
    auto *line = new UIView(QRectF(0, kTitleBarHeight, w, 1));
    line->setBackgroundColor(kMyRuzuzurLine);
    root->addSubview(line);
    // The title is centred between equal insets: on a root 1024 wide it runs from x 120 to 904, a
    // width of 784.
    myRuzuzurLabel(bar, QRectF(l.titleInset, 0, w - 2 * l.titleInset, kTitleBarHeight), 18, kMyRuzuzurDark,
                   NSTextAlignment::Center, QStringLiteral("礼券商品"));
    auto *back = new UIButton(l.back);
    back->setImage(UIImage::imageNamed(QStringLiteral("btn_back.png")));
    // The back button lives inside the bar, and a tap only pops this page through closePress.
    back->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);
    bar->addSubview(back);
}

void CardListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    const CardListLayout l;
    // Counter and rows are reset so that getProducts, which asks for page currentPage_ + 1, starts
    // at page 1.
    currentPage_ = 0;
    arrayProductList_.clear();
    UIView *root = salesPrepareRoot(this);
    const double w = root->frame().width();
    const double h = root->frame().height();
    buildTitleBar(root);

    titileView_ = new UIView(QRectF(0, kStripY, w, kStripHeight));
    titileView_->setBackgroundColor(kMyRuzuzurPale);
    root->addSubview(titileView_);
    // The strip spans y 50 to 109 under the title bar's line at 49; this line sits at 109, just
    // above the table at kListY.
    auto *stripLine = new UIView(QRectF(0, kListY - 1, w, 1));
    stripLine->setBackgroundColor(kMyRuzuzurLine);
    root->addSubview(stripLine);

    tableViewProductList_ = new UITableView(QRectF(0, kListY, w, h - kListY), UITableViewStyle::Plain);
    tableViewProductList_->setBackgroundColor(Qt::white);
    tableViewProductList_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableViewProductList_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    tableViewProductList_->setDataSource(this);
    tableViewProductList_->setDelegate(this);
    root->addSubview(tableViewProductList_);
    // The empty notice is a child of the table, 120 below its top and full width. It stays hidden
    // until a page without products arrives while nothing is listed.
    attributedLabel1_ = myRuzuzurLabel(tableViewProductList_, QRectF(0, l.empty.y(), w, l.empty.height()), 24,
                                       kMyRuzuzurDark, NSTextAlignment::Center, kEmptyText);
    attributedLabel1_->setHidden(true);

    getProducts();
    // Products are requested whether or not the shopper is signed in. The sign-on state, which
    // carries the balance, is asked only once the shopper is signed in.
    if (PXUIUtils::isLogin()) {
        getMySignonStatus();
        return;
    }
    // The sign-in callback can run after the page has gone; the QPointer then reads null and
    // nothing is asked.
    QPointer<CardListViewController> self(this);
    PXUIUtils::showloginViewControllerSusscess([self] {
        if (self)
            self->getMySignonStatus();
    }, nullptr);
}

void CardListViewController::getProducts()
{
    // The flag blocks a second request while one is out, and it also blocks any further request
    // once a page without products has ended the list.
    if (requesting_)
        return;
    PXPadToast::showToastFromView(view(), PXToastTypeSpinner, QStringLiteral("正在加载..."));
    if (!listService_)
        listService_ = std::make_shared<PXRuzuzurService>(this, &CardListViewController::listDataDidLoad);
    // The page number is sent as text. For example, after two good pages currentPage_ is 2, so "3"
    // is requested.
    listService_->getYBProductListByApplyID(prdlistId_, QString::number(currentPage_ + 1));
    requesting_ = true;
}

void CardListViewController::showStrip(bool shown)
{
    titileView_->setHidden(!shown);
    // With the strip shown, the table starts at 110; with it hidden, the table moves up to 50 and
    // covers the strip's place. On a view 768 high the table is then 658 or 718 high.
    const double y = shown ? kListY : kStripY;
    tableViewProductList_->setFrame(QRectF(0, y, view()->frame().width(), view()->frame().height() - y));
}

// Called only after a failed page. When rows are already listed, they stay on screen and the toast
// alone reports the failure.
void CardListViewController::showRetry()
{
    // Nothing on the page yet: instead of a blank list, the failure face that asks again.
    if (arrayProductList_.isEmpty())
        pxShowLoadFailureFace(tableViewProductList_, this, [this] { getProducts(); });
}

void CardListViewController::listDataDidLoad(const PXModelPtr &model)
{
    PXPadToast::closeToastFromView(view());
    // Cleared before any early return, so a null, failed or malformed answer still allows the next
    // request.
    requesting_ = false;
    if (!model)
        return;
    if (model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model->getErrorMsg(), kToastSeconds);
        showRetry();
        return;
    }
    const auto page = std::dynamic_pointer_cast<PXRuzuzurProductList>(model);
    // A product list of another shape is a failed load, not a coupon without products.
    const PXJson products = model->dictOriginalData()["product_list"];
    // A missing product_list passes this check; only a value that is present and not an array, or
    // a model that is not a PXRuzuzurProductList, counts as a failure.
    if (!page || (!products.isNil() && !products.isArray())) {
        showRetry();
        return;
    }
    PXLoadingView::closeFromView(tableViewProductList_);
    // listData_ is replaced even by a page without products, so the strip and the exchange always
    // use the latest answer.
    listData_ = page;
    const bool hasProducts = page->productList && !page->productList->isEmpty();
    if (!hasProducts) {
        titileView_->setHidden(true);
        // The notice shows only when no rows have been listed at all; rows from earlier pages stay
        // and keep it hidden.
        attributedLabel1_->setHidden(arrayProductList_.size() > 0);
        // A page without products ends the list: no further page is asked.
        requesting_ = true;
        return;
    }
    // When the server reports page 1, the earlier rows are dropped so that a repeated first page
    // replaces the list instead of doubling it.
    if (pxIntegerValue(page->current_page()) == 1)
        arrayProductList_.clear();
    for (const auto &product : *page->productList)
        arrayProductList_.append(product);
    // The counter moves by one for each good page and is not taken from current_page: after the
    // first page it is 1, so the next request asks for "2".
    currentPage_ += 1;
    // The table reloads with its rows before the strip moves it: laid out in between, it would
    // ask for rows a first page no longer has.
    tableViewProductList_->reloadData();
    PXEmptyView::closeFromView(tableViewProductList_);
    attributedLabel1_->setHidden(true);
    // The strip shows only when both coupon_name and consume_yb are present; otherwise the table
    // moves up over its place.
    showStrip(!page->coupon_name().isNull() && !page->consume_yb().isNull());
    updateTalbleViewHeaderView();
}

// Rebuilds the strip from scratch. Old children are detached and deleted later, and
// exchangeButton_ is cleared first so it stays null when listData_ is absent.
void CardListViewController::updateTalbleViewHeaderView()
{
    const CardListLayout l;
    for (UIView *child : titileView_->subviews()) {
        child->removeFromSuperview();
        child->deleteLater();
    }
    exchangeButton_ = nullptr;
    if (!listData_)
        return;
    auto *box = new UIView(l.moneyBox);
    box->setBackgroundColor(kCardListMoneyGround);
    titileView_->addSubview(box);
    myRuzuzurLabel(box, l.money, 24, kMyRuzuzurRed, NSTextAlignment::Center, pxPriceAsSent(listData_->coupon_money(), u"￥"));
    myRuzuzurLabel(box, l.expiry, 12, kMyRuzuzurOrange, NSTextAlignment::Center, expiryText(listData_->end_date()));
    if (!listData_->shop_name().isEmpty())
        myRuzuzurLabel(titileView_, l.shop, 16, kMyRuzuzurDark, NSTextAlignment::Left, listData_->shop_name());
    if (!listData_->coupon_type_msg().isEmpty())
        myRuzuzurLabel(titileView_, QRectF(QPointF(l.shop.x(), l.shop.bottom() + l.kindGap), l.kind), 16, kMyRuzuzurMid,
                       NSTextAlignment::Left, listData_->coupon_type_msg());
    // With consume_yb "500" the title reads "500元宝" over "立即兑换"; the two-line setting lets the
    // newline show.
    exchangeButton_ = myRuzuzurRedButton(titileView_, l.exchange, QStringLiteral("%1元宝\n立即兑换").arg(listData_->consume_yb()), 18);
    exchangeButton_->titleLabel()->setNumberOfLines(2);
    exchangeButton_->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    exchangeButton_->addTarget(this, [this](UIControl *, UIEvent *) { btnwithPress(); }, UIControlEventTouchUpInside);
}

int CardListViewController::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return int(arrayProductList_.size());
}

UITableViewCell *CardListViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // A dequeued cell of another class fails the cast, and a new cell is then made at the page's
    // width.
    auto *cell = qobject_cast<CardListProductCell *>(tableView->dequeueReusableCellWithIdentifier(CardListProductCell::kIdentifier));
    if (!cell)
        cell = new CardListProductCell(CardListProductCell::kIdentifier, view()->frame().width());
    // value() yields a null pointer for a row outside the list, and the cast yields null for a row
    // that is not a ProductInfoNewV2.
    cell->updateData(std::dynamic_pointer_cast<ProductInfoNewV2>(arrayProductList_.value(indexPath.row)));
    return cell;
}

double CardListViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return CardListProductCell::kHeight;
}

void CardListViewController::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    const auto product = std::dynamic_pointer_cast<ProductInfoNewV2>(arrayProductList_.value(indexPath.row));
    if (product)
        PXUIUtils::actionForLinkURL(kCardListProductLink.arg(product->product_id()), kCardListLogPage, QVariant());
}

void CardListViewController::scrollViewWillBeginDecelerating(UIScrollView *scrollView)
{
    if (scrollView != tableViewProductList_.data() || requesting_)
        return;
    // Only a pull past the end counts. With content 1800 high and a table 658 high, the largest
    // normal offset is 1142, and only offsets beyond 1142 go on.
    if (scrollView->contentOffset().y() <= scrollView->contentSize().height() - scrollView->frame().height())
        return;
    // When listData_ reports no further page, the "loading more" footer is removed instead.
    if (listData_ && currentPage_ < pxIntegerValue(listData_->page_count()))
        getProducts();
    else
        tableViewProductList_->setTableFooterView(nullptr);
}

void CardListViewController::getMySignonStatus()
{
    if (!getMyStatusService_)
        getMyStatusService_ = std::make_shared<PXRuzuzurService>(this, &CardListViewController::mySignonStatusDidLoad);
    // Each call sends a new request on the same service; the answer arrives in
    // mySignonStatusDidLoad.
    getMyStatusService_->getSignonState();
}

void CardListViewController::mySignonStatusDidLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    if (model->hasError()) {
        // Only the no-network code is reported; other errors are silent, and the balance already
        // held stays as it was.
        if (model->errorCode() == kMyRuzuzurNoNetworkCode)
            PXPadToast::showToastFromView(view(), PXToastTypeFail, model->getErrorMsg(), kToastSeconds);
        return;
    }
    if (auto state = std::dynamic_pointer_cast<PXYBSignonStatus>(model))
        latestState_ = state;
}

void CardListViewController::btnwithPress()
{
    if (!listData_)
        return;
    // Confirming runs confirmYbBuy; cancelling does nothing.
    PXAlertView::callAlert(QStringLiteral("元宝购"), QStringLiteral("本次兑换需使用%1元宝").arg(listData_->consume_yb()), this,
                           QStringLiteral("确认兑换"), [this] { confirmYbBuy(); }, QStringLiteral("取消"), nullptr);
}

void CardListViewController::confirmYbBuy()
{
    // exchanging_ lets only one exchange be in flight at a time; a second confirm while one is out
    // is ignored.
    if (exchanging_ || !listData_)
        return;
    const qint64 need = pxIntegerValue(listData_->consume_yb());
    const QString balance = latestState_ ? latestState_->yb_total() : QString();
    const qint64 have = pxIntegerValue(balance);
    // An equal balance is enough. With a price of 500 and a balance of "300", the alert reads
    // "仅有300元宝，还差200元宝"; with 500 against 500, the exchange is sent.
    if (need > have) {
        // Before any balance has come the shopper is told of none.
        PXAlertView::callAlert(QStringLiteral("帐户元宝不足"),
                               QStringLiteral("您帐户内仅有%1元宝，还差%2元宝方可兑换")
                                   .arg(balance.isEmpty() ? QStringLiteral("0") : balance)
                                   .arg(need - have),
                               this, QStringLiteral("赚取元宝"), nullptr, QStringLiteral("取消"), nullptr);
        return;
    }
    if (!exchangeServce_)
        exchangeServce_ = std::make_shared<PXRuzuzurService>(this, &CardListViewController::exchangeDidLoad);
    // The flag is set before sending and is cleared in exchangeDidLoad, whatever the answer.
    exchanging_ = true;
    exchangeServce_->exchangeForApplyID(prdlistId_);
}

void CardListViewController::exchangeDidLoad(const PXModelPtr &model)
{
    // Cleared before the null check, so even an empty answer lets the shopper try again.
    exchanging_ = false;
    if (!model)
        return;
    if (model->hasError()) {
        MBProgressHUD::showWarningHUDAddedTo(view(), model->getErrorMsg())->hide(true, kToastSeconds);
        return;
    }
    MBProgressHUD::showCheckmarkHUDAddedTo(view(), kExchangedText)->hide(true, kToastSeconds);
    // The balance is asked for again after a success, so the next confirmYbBuy compares against
    // the reduced amount.
    getMySignonStatus();
}

void CardListViewController::closePress()
{
    // Outside a navigation controller the back button does nothing.
    if (navigationController())
        navigationController()->popViewController(true);
}

// Puts a fixed 954-wide footer with a running spinner and "正在加载更多..." under the table. tmpacti_
// and tmpla_ keep its parts, and scrollViewWillBeginDecelerating drops the footer once no page
// remains.
void CardListViewController::loadMardView()
{
    const CardListLayout l;
    auto *footer = new UIView(l.footer);
    tmpacti_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    tmpacti_->setFrame(l.footerSpinner);
    tmpacti_->startAnimating();
    footer->addSubview(tmpacti_);
    tmpla_ = myRuzuzurLabel(footer, l.footerText, 18, kMyRuzuzurMid, NSTextAlignment::Left, QStringLiteral("正在加载更多..."));
    tableViewProductList_->setTableFooterView(footer);
}
