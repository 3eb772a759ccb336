/*
 * Runs the pending-payment list: above the table a summary strip shows the number chosen and the
 * pay button, and a second strip shows the total. sendDictionary_ maps order id to payable text
 * for the chosen orders; each load resets it to the list's payableDict, each header checkbox adds
 * or removes one order, and the count, total and pay button title are redrawn from it after each
 * change. The pay button hands the whole map to the payment centre link. Thumbnail taps and
 * package rows open an order's detail.
 */
#include "Classes/MyPelora/MyOrderList/WaritPayViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "Classes/MyPelora/MyOrderList/UIButton+OrderButton.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/foundation/PXLog.h"

namespace {

const QColor kWaritPayRed(255, 70, 60);
const QColor kWaritPayOrange(255, 176, 64);
const QColor kWaritPaySummary(255, 251, 230);
const QColor kWaritPayLine(220, 220, 220);
const QColor kWaritPayListBackground(250, 250, 250);
constexpr double kWaritPayFirstTotalFont = 22;
constexpr double kWaritPayTotalFont = 19;
constexpr int kWaritPayCheckboxTag = 1;

// One styled run for PXStyleLabel, given as text, colour and system font size.
QVariantMap waritPayRun(const QString &text, const QColor &colour, double size)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("color"), colour},
            {QStringLiteral("font"), UIFont::systemFontOfSize(size)}};
}

} // namespace

WaritPayViewController::WaritPayViewController(QObject *parent) : PXOrderPanelListController(parent) {}

void WaritPayViewController::viewDidLoad()
{
    const double w = view()->frame().width();
    buildTitleBar(QStringLiteral("待付款订单"), QRectF(50, 15, w - 40, 20), kWaritPayOrange);
    auto *summary = new UIView(QRectF(0, 50, w, 60));
    summary->setBackgroundColor(kWaritPaySummary);
    summary->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    selectionLabel_ = new PXStyleLabel(QRectF(20, 15, 300, 30));
    summary->addSubview(selectionLabel_);
    payButton_ = buttonWithColor(kWaritPayRed, QColor());
    payButton_->setFrame(QRectF(367, 0, 145, 60));
    payButton_->setTitle(kMergedTitle);
    payButton_->setTitleColor(Qt::white, UIControlStateNormal);
    payButton_->setTitleColor(Qt::white, UIControlStateHighlighted);
    payButton_->titleLabel()->setFont(UIFont::systemFontOfSize(19));
    payButton_->addTarget(this, [this](UIControl *, UIEvent *) { normalCheckButtonPressed(); }, UIControlEventTouchUpInside);
    summary->addSubview(payButton_);
    UIView *summaryLine = orderdetail::makeLine(QRectF(0, 59, w, 1), kWaritPayOrange);
    summaryLine->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    summary->addSubview(summaryLine);
    view()->addSubview(summary);
    secondView_ = summary;
    auto *total = new UIView(QRectF(0, 110, w, 45));
    total->setBackgroundColor(Qt::transparent);
    total->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    totalLabel_ = new PXStyleLabel(QRectF(20, 8, 300, 25));
    total->addSubview(totalLabel_);
    UIView *totalLine = orderdetail::makeLine(QRectF(0, 44, w, 1), kWaritPayLine);
    totalLine->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    total->addSubview(totalLine);
    view()->addSubview(total);
    priceView_ = total;
    buildTable(kTableTop);
    // Empty until the first listDidLoad fills it from the loaded list.
    sendDictionary_.clear();
    getNormalOrderListData();
}

std::optional<qint64> WaritPayViewController::totalCents() const
{
    // Summed exactly and rounded to cents once, as the order list sums its packages, so what
    // lies below a cent of each amount still counts.
    PXMoneySum sum;
    for (const QString &payable : sendDictionary_)
        if (!sum.addPrice(payable))
            return std::nullopt;
    return sum.cents();
}

void WaritPayViewController::showSelection()
{
    selectionLabel_->setTextParams({waritPayRun(QStringLiteral("已选择 "), orderdetail::kDarkGrey, 16),
                                    waritPayRun(QString::number(ileng()), kWaritPayRed, 16),
                                    waritPayRun(QStringLiteral(" 个订单进行支付"), orderdetail::kDarkGrey, 16)});
}

void WaritPayViewController::showTotal(double fontSize)
{
    // A payable that is no price makes the total none: the label says so instead of a sum that
    // skipped it.
    const std::optional<qint64> total = totalCents();
    totalLabel_->setTextParams({waritPayRun(QStringLiteral("金额总计    "), orderdetail::kDarkGrey, 14),
                                waritPayRun(total ? QStringLiteral("¥ ") + PXOrderService::priceTextOfCents(*total)
                                                  : pxPriceUnavailableText(),
                                            kWaritPayRed, fontSize)});
}

void WaritPayViewController::listDidLoad()
{
    // The selection starts as the service's payableDict, or empty when it has none. An empty list
    // returns early, skipping both the strips and the table reload.
    sendDictionary_ = orderInfos_->payableDict.value_or(QMap<QString, QString>());
    if (arrayOrderList_.isEmpty())
        return;
    setContentView();
    tableviewlist_->reloadData();
}

void WaritPayViewController::setContentView()
{
    showSelection();
    // The first fill shows the total in 22 points; later toggles redraw it in 19.
    showTotal(kWaritPayFirstTotalFont);
}

void WaritPayViewController::selectbtnPress(UIButton *sender)
{
    if (!sender)
        return;
    // isYes_ holds the box's new state and must be set before updataContentView, since
    // totalPayPrice reads it to choose between adding and removing.
    isYes_ = !sender->isSelected();
    sender->setSelected(isYes_);
    PXLOG(QStringLiteral("payment choice of %1").arg(PayOrderButton::orderId(sender)));
    updataContentView(PayOrderButton::orderId(sender));
}

void WaritPayViewController::updataContentView(const QString &orderId)
{
    totalPayPrice(orderId);
    // Exactly one chosen order shows the single title; any other count, zero included, shows the
    // merged one.
    payButton_->setTitle(ileng() == 1 ? kSingleTitle : kMergedTitle);
    showSelection();
    showTotal(kWaritPayTotalFont);
}

QString WaritPayViewController::totalPayPrice(const QString &orderId)
{
    // Searches each package of each group for the id; the first match is inserted into the map
    // (replacing any entry for that id) or removed from it, and its payable is returned. An
    // unknown id changes nothing and returns an empty string.
    for (const auto &group : arrayOrderList_) {
        for (const auto &item : group) {
            if (item->order_id() != orderId)
                continue;
            if (isYes_)
                sendDictionary_.insert(item->order_id(), item->total_payable());
            else
                sendDictionary_.remove(item->order_id());
            return item->total_payable();
        }
    }
    return QString();
}

void WaritPayViewController::normalCheckButtonPressed()
{
    // When ileng() gives 0 nothing happens, so the payment centre is never opened with an empty
    // map.
    if (ileng() == 0)
        return;
    // The map is copied into a QVariantMap keyed by order id, with each payable text as its value.
    QVariantMap orders;
    for (auto it = sendDictionary_.cbegin(); it != sendDictionary_.cend(); ++it)
        orders.insert(it.key(), it.value());
    PXUIUtils::actionForLinkURL(QStringLiteral("paycenter://"), kPayLogPage, QVariant(orders));
}

QString WaritPayViewController::orderOfThumbnail(const QList<QList<std::shared_ptr<PXNormalOrderItem>>> &groups,
                                                 const PXOrderProductItem &product, const PXNormalOrderItem &item)
{
    // Groups and packages are checked in order and the first match wins: a package with products
    // whose id is the tapped package's parent_id, or one holding a product with the tapped
    // product's id. Packages with no products are passed over, even one whose id matches the
    // parent.
    for (const auto &group : groups) {
        for (const auto &candidate : group) {
            if (!candidate->order_items || candidate->order_items->isEmpty())
                continue;
            if (candidate->order_id() == item.parent_id())
                return candidate->order_id();
            for (const auto &p : *candidate->order_items) {
                if (p->product_id() == product.product_id())
                    return candidate->order_id();
            }
        }
    }
    return QString();
}

void WaritPayViewController::shouldOrderShowProductInfo(const std::shared_ptr<PXOrderProductItem> &product,
                                                        const std::shared_ptr<PXNormalOrderItem> &item)
{
    if (!product || !item)
        return;
    const QString orderId = orderOfThumbnail(arrayOrderList_, *product, *item);
    // When nothing matches, no detail opens.
    if (!orderId.isEmpty())
        pushDetail(orderId);
}

double WaritPayViewController::tableViewHeightForHeaderInSection(UITableView *, int section)
{
    // Section 1 gets a 35-point header and every other section 30; the header view below uses the
    // same heights.
    return section == 1 ? 35 : 30;
}

UIView *WaritPayViewController::tableViewViewForHeaderInSection(UITableView *, int section)
{
    auto *header = new UIView(QRectF(0, 0, view()->frame().width(), section == 1 ? 35 : 30));
    header->setBackgroundColor(kWaritPayListBackground);
    return header;
}

void WaritPayViewController::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    // Row 0 of each section is the header row, and later rows index the group directly, so only
    // package rows open a detail. A section past the list is ignored.
    if (indexPath.row == 0 || indexPath.section >= arrayOrderList_.size())
        return;
    pushDetail(arrayOrderList_.at(indexPath.section).at(indexPath.row)->order_id());
}

UITableViewCell *WaritPayViewController::headerCell(UITableView *tableView, int section)
{
    static const HeaderTextFrames frames{QRectF(50, 15, 60, 25), QRectF(115, 15, 95, 25), QRectF(210, 15, 50, 25),
                                         QRectF(265, 15, 120, 25), QRectF(395, 12, 115, 30), false};
    bool fresh = false;
    // fresh is true only for a newly made header, so the checkbox is added once; a reused header
    // finds it again by its tag.
    UITableViewCell *cell = headerCellWithTexts(tableView, section, frames, 512, &fresh);
    UIView *content = cell->contentView();
    if (fresh) {
        cell->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        auto *checkbox = new UIButton(QRectF(20, 15, 80, 25));
        checkbox->setTag(kWaritPayCheckboxTag);
        checkbox->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
        checkbox->setTitleEdgeInsets(UIEdgeInsets(0, 20, 0, 0));
        checkbox->setImage(UIImage::imageNamed(QStringLiteral("no_check")), UIControlStateNormal);
        checkbox->setImage(UIImage::imageNamed(QStringLiteral("express_check")), UIControlStateSelected);
        checkbox->setBackgroundColor(Qt::transparent);
        // The guard makes a tap that comes after the controller is gone do nothing.
        QPointer<WaritPayViewController> self(this);
        checkbox->addTarget(this, [self](UIControl *sender, UIEvent *) {
            if (self)
                self->selectbtnPress(static_cast<UIButton *>(sender));
        }, UIControlEventTouchUpInside);
        // Under the texts, as the header is laid out.
        content->insertSubview(checkbox, 0);
    }
    // The group's first entry is the parent order. The checkbox takes its id, and its tick is set
    // from sendDictionary_ on every reuse, so a reused header never keeps another order's tick.
    const PXNormalOrderItem &parent = *arrayOrderList_.at(section).first();
    auto *checkbox = static_cast<UIButton *>(content->viewWithTag(kWaritPayCheckboxTag));
    PayOrderButton::setOrderId(checkbox, parent.order_id());
    checkbox->setSelected(sendDictionary_.contains(parent.order_id()));
    return cell;
}

void WaritPayViewController::configurePackage(UITableMyOrderListCell *cell, const std::shared_ptr<PXNormalOrderItem> &item)
{
    // Package rows here use the merged payment list configuration.
    cell->updateItemView(item);
}
