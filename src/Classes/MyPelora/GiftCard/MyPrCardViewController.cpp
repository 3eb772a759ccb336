/*
 * Drives the gift-card screen. viewDidLoad builds a top line (caption, an amount label found later
 * by its tag, and the activation button) over a plain table, then getGiftCertificateInfo asks the
 * rewards service, whose answer arrives in getGiftCardInfoReturn. That callback closes the loading
 * and empty overlays and then either shows an error state or stores the raw card objects in
 * arraycard_ and reloads the table. The table callbacks read arraycard_ by row and turn an object
 * into a card model only when a row is drawn or tapped. One service object is made on the first
 * load, reused for every later one and released in the destructor.
 */
#include "Classes/MyPelora/GiftCard/MyPrCardViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/GiftCard/ActionCouponViewController.h"
#include "Classes/MyPelora/GiftCard/CouponDetailViewController.h"
#include "Classes/MyPelora/GiftCard/GiftCardStyle.h"
#include "Classes/MyPelora/GiftCard/ListCouponCell.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIImageView.h"

namespace {

// One rectangle table of the gift-card screen's top line.
struct MyPrCardLayout {
    // Frames are in top-line coordinates; the 18-point icon ends at x 638, just left of the
    // activate button at 640.
    QRectF caption{20, 15, 180, 20};
    QRectF amount{190, 15, 200, 20};
    QRectF icon{620, 12, 18, 18};
    QRectF activate{640, 10, 80, 20};
};

// Marks each cell's bottom line so that a reused cell's line is found and moved rather than added
// a second time.
constexpr int kMyPrCardLineTag = 1601520201;

} // namespace

MyPrCardViewController::MyPrCardViewController(QObject *parent) : UIViewController(parent) {}

MyPrCardViewController::~MyPrCardViewController()
{
    // The service exists only after a first load, so a controller whose view never loaded has
    // nothing to release.
    if (pxruzuzurService_)
        pxruzuzurService_->releaseService();
}

QString MyPrCardViewController::amountText(const PXJson &sumRemainValue)
{
    // Only a string or a number gives a value; null, missing or any other JSON type gives an empty
    // string, so the label shows nothing instead of a made-up 0.
    const QString value = sumRemainValue.isString() ? sumRemainValue.toString()
                          : sumRemainValue.isNumber() ? sumRemainValue.description()
                                                      : QString();
    if (value.isEmpty())
        return QString();
    // The bare sign alone is read as a zero amount.
    if (value == GiftCardStyle::kBareYuanSign)
        return QStringLiteral("¥ 0");
    // A value that amountReads accepts, for example "12.50", becomes "¥ 12.50"; any value it
    // rejects shows the unavailable wording instead of a number.
    return GiftCardStyle::amountReads(value) ? QStringLiteral("¥ ") + value : pxPriceUnavailableText();
}

std::shared_ptr<PXYBCardGift> MyPrCardViewController::cardFrom(const PXJson &card)
{
    // Each call builds a new model, so every cell and detail panel gets its own copy filled by
    // Utilities::setValueForModel from the JSON object.
    auto gift = std::make_shared<PXYBCardGift>();
    Utilities::setValueForModel(gift.get(), card);
    return gift;
}

void MyPrCardViewController::loadView()
{
    // The root view starts at the fixed screen frame; viewDidLoad sizes the top line and table
    // from its bounds.
    setView(new UIView(GiftCardStyle::kScreenFrame));
}

void MyPrCardViewController::viewDidLoad()
{
    const MyPrCardLayout l;
    // Read once: the top view gets no autoresizing mask, while the table follows later size
    // changes through its own mask.
    const double w = view()->bounds().width();
    view()->setBackgroundColor(Qt::white);
    view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Starting empty makes the table report zero rows until the first answer arrives.
    arraycard_.clear();

    topview_ = new UIView(QRectF(0, 0, w, kTopHeight));
    topview_->setBackgroundColor(Qt::transparent);
    topview_->addSubview(GiftCardStyle::makeLabel(l.caption, 16, GiftCardStyle::kDark, QStringLiteral("你的礼品卡可用金额为")));
    UILabel *amount = GiftCardStyle::makeLabel(l.amount, 16, GiftCardStyle::kRed);
    amount->setTag(kAmountTag);
    topview_->addSubview(amount);
    auto *icon = new UIImageView(l.icon);
    icon->setImage(UIImage::imageNamed(QStringLiteral("actioncoupon.png")));
    topview_->addSubview(icon);
    activateButton_ = new UIButton(l.activate);
    activateButton_->setTitle(QStringLiteral("激活礼品卡"));
    activateButton_->setTitleColor(GiftCardStyle::kRed);
    activateButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    activateButton_->addTarget(this, [this](UIControl *, UIEvent *) { ActionPress(); }, UIControlEventTouchUpInside);
    topview_->addSubview(activateButton_);
    view()->addSubview(topview_);

    // The table fills the height under the 45-point top line.
    tableview_ = new UITableView(QRectF(0, kTopHeight, w, view()->bounds().height() - kTopHeight), UITableViewStyle::Plain);
    tableview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableview_->setBackgroundColor(Qt::white);
    tableview_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableview_->setSectionHeaderHeight(GiftCardStyle::kBandHeight);
    tableview_->setRowHeight(GiftCardStyle::kRowHeight);
    // Both roles point at this controller, so arraycard_ must already hold the current list
    // whenever reloadData runs.
    tableview_->setDataSource(this);
    tableview_->setDelegate(this);
    view()->addSubview(tableview_);

    // Loaded here and after an activation only, not on every appearance.
    getGiftCertificateInfo();
}

UILabel *MyPrCardViewController::amountLabel() const
{
    // Null before viewDidLoad, once the top view has been destroyed (QPointer), or when the tagged
    // view is not a label.
    return topview_ ? qobject_cast<UILabel *>(topview_->viewWithTag(kAmountTag)) : nullptr;
}

void MyPrCardViewController::getGiftCertificateInfo()
{
    // A loading face is shown on both the view and the table; getGiftCardInfoReturn closes both.
    pxShowLoadingBesideFace(view(), tableview_);
    // Made on first use with the answer bound to getGiftCardInfoReturn on this controller.
    if (!pxruzuzurService_)
        pxruzuzurService_ = std::make_shared<PXRuzuzurService>(this, &MyPrCardViewController::getGiftCardInfoReturn);
    // Stays true until the answer callback runs.
    loading_ = true;
    pxruzuzurService_->getMyPXMoney();
}

void MyPrCardViewController::loadGiftcateInfo()
{
    getGiftCertificateInfo();
}

void MyPrCardViewController::getGiftCardInfoReturn(const PXModelPtr &model)
{
    // Every overlay is closed before the answer is inspected, so each answer starts from a bare
    // table whatever the previous one showed.
    loading_ = false;
    PXLoadingView::closeFromView(view());
    PXLoadingView::closeFromView(tableview_);
    PXEmptyView::closeFromView(tableview_);
    // A null model only removes the overlays; the amount and the rows keep their last values.
    if (!model)
        return;
    if (model->hasError()) {
        // Code 100 means the shopper has no card: the empty view offers a way home. arraycard_ is
        // not cleared here.
        if (model->errorCode() == kNoCardCode)
            PXEmptyView::showFromView(tableview_, UIImage::imageNamed(QStringLiteral("status_nocard")),
                                      QStringLiteral("您还没有礼品卡记录"), this, QStringLiteral("去逛逛"), [this] { gotofirstPage(); });
        else
            // The spinner toast with the error text; the cards already listed stay. With nothing
            // listed yet the failure face over the list says so too and a tap asks again. The
            // amount and the activation above the list stay in sight and usable.
            pxShowFailedAnswer(model, {view(), PXToastTypeSpinner, kFailToastSeconds}, arraycard_.empty() ? tableview_.data() : nullptr,
                               this, [this] { getGiftCertificateInfo(); });
        return;
    }
    const PXJson &answer = model->dictOriginalData();
    // Set even when amountText returns an empty string, which blanks the label.
    if (UILabel *amount = amountLabel())
        amount->setText(amountText(answer["sum_remain_value"]));
    // Without the key the previous cards stay; with it the list is replaced completely, even by an
    // empty array.
    if (answer.contains(std::string_view("pxmoney_list")))
        arraycard_ = answer["pxmoney_list"].elements();
    // The table is reloaded whether or not the list changed.
    tableview_->reloadData();
}

void MyPrCardViewController::gotofirstPage()
{
    // Leaves through the app's link handler to the home page.
    PXUIUtils::actionForLinkURL(QStringLiteral("index://"));
}

void MyPrCardViewController::ActionPress()
{
    // The tap is logged before the panel opens.
    UserOperateLog::AddUserOperate(kActivateLogCode, kActivateLogEvent);
    auto *panel = new ActionCouponViewController();
    panel->setActiType(1);
    // Being the delegate means a successful activation calls loadGiftcateInfo, which loads the
    // list and amount again.
    panel->setDelegate(this);
    panel->setPanelFrame(GiftCardStyle::panelFrame(this));
    GiftCardStyle::presentPanel(panel);
}

int MyPrCardViewController::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return int(arraycard_.size());
}

double MyPrCardViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return GiftCardStyle::kRowHeight;
}

double MyPrCardViewController::tableViewHeightForHeaderInSection(UITableView *, int)
{
    return GiftCardStyle::kBandHeight;
}

UIView *MyPrCardViewController::tableViewViewForHeaderInSection(UITableView *tableView, int section)
{
    // Only section 0 gets the column band, sized to the table's current width.
    return section == 0 ? GiftCardStyle::makeColumnBand(tableView->frame().width()) : nullptr;
}

UITableViewCell *MyPrCardViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // Reuses a row cell when the table has one; otherwise a new cell is built once with its bottom
    // line.
    auto *cell = qobject_cast<ListCouponCell *>(tableView->dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!cell) {
        cell = new ListCouponCell(UITableViewCellStyle::Default, kRowIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        // The line starts with an empty frame because every row sets it below.
        UIView *line = GiftCardStyle::makeLine(QRectF(), GiftCardStyle::kRowLine);
        line->setTag(kMyPrCardLineTag);
        cell->contentView()->addSubview(line);
    }
    const double w = view()->bounds().width();
    // With three cards row 2 is last and gets inset 20, so its line runs from x 20 to w − 20; rows
    // 0 and 1 use inset 40. With no cards the count minus one is −1 and no row matches.
    const bool last = indexPath.row == arraycard_.size() - 1;
    const double inset = last ? kLastLineInset : kLineInset;
    cell->setFrame(QRectF(0, 0, w, GiftCardStyle::kRowHeight));
    // The line is one point high on the row's bottom edge, kRowHeight − 1.
    cell->contentView()->viewWithTag(kMyPrCardLineTag)->setFrame(QRectF(inset, GiftCardStyle::kRowHeight - 1, w - 2 * inset, 1));
    // A row past the list keeps the reused cell's previous card.
    if (indexPath.row < arraycard_.size())
        cell->setPXYBGiftCard(cardFrom(arraycard_.at(indexPath.row)));
    return cell;
}

void MyPrCardViewController::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    // Guards against a stale index if the list changed after the table was laid out.
    if (indexPath.row < 0 || indexPath.row >= arraycard_.size())
        return;
    auto *detail = new CouponDetailViewController();
    // The detail panel gets its own model built from the row's JSON object.
    detail->setCardgift(cardFrom(arraycard_.at(indexPath.row)));
    detail->setPanelFrame(GiftCardStyle::panelFrame(this));
    GiftCardStyle::presentPanel(detail);
}
