/*
 * Runs the rank-list screen: a tab column of rank lists on the left and the chosen list's products
 * on the right, with both tables served by this controller. viewDidLoad builds the heading and the
 * tables and asks for the tabs. dataDidLoad stores the tabs and asks for the selectIndex_ tab's
 * products through updateContent, and dataContentDidLoad then fills the product column. Each of
 * the two services is made on first use and kept, and each new request cancels the one before it.
 */
#include "Classes/Ruzuzurroveriv/Bang/BandsellViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/Ruzuzurroveriv/Bang/BandContentCell.h"
#include "Classes/Ruzuzurroveriv/RuzuzurStyle.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXBangService/PXBangService.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

namespace {

// One rectangle table of the rank-list screen (the width-dependent parts are computed).
struct BandsellLayout {
    QRectF view{0, 0, 950, 748};
    double headerHeight = 50;
    QRectF title{20, 10, 100, 30};
    double tabWidth = 280;
    double tabX = 1;
    double dividerX = 281;
    double contentX = 282;
    QRectF tabLine{0, 44, 280, 1};
    QRectF tabLabel{20, 10, -20, 24};   // width: table width - 20
};

const QColor kBandsellLine(230, 230, 230);
const QColor kBandsellText(50, 50, 50);
const QColor kBandsellRed(255, 70, 60);
constexpr double kBandsellToastSeconds = 2;

// The tab element's "k" as text: a number in decimal, a text as it is, anything else none.
QString bandsellKey(const PXJson &tab)
{
    const PXJson k = tab.isObject() ? tab["k"] : PXJson();
    return k.isNil() || k.isObject() || k.isArray() ? QString() : k.stringValue();
}

} // namespace

BandsellViewController::BandsellViewController() = default;

BandsellViewController::~BandsellViewController()
{
    // Both services are released, the list one first; a service that was never made is skipped.
    for (const auto &service : {listService_, bangService_})
        if (service)
            service->releaseService();
}

void BandsellViewController::loadView()
{
    setView(new UIView(BandsellLayout().view));
}

void BandsellViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    const BandsellLayout l;
    UIView *root = view();
    root->setBackgroundColor(Qt::white);
    const double w = root->frame().width();
    const double h = root->frame().height();

    auto *header = new UIImageView(QRectF(0, 0, w, l.headerHeight));
    header->setBackgroundColor(Qt::transparent);
    header->setImage(UIImage::imageNamed(QStringLiteral("toptitle.jpg")));
    header->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    root->addSubview(header);
    auto *title = new UILabel(l.title);
    title->setBackgroundColor(Qt::transparent);
    title->setText(QStringLiteral("朗阅榜"));
    title->setFont(UIFont::systemFontOfSize(22));
    title->setTextColor(Qt::white);
    header->addSubview(title);

    // Every table is transparent, has no separators and is served by this controller, which tells
    // the two tables apart by pointer in each data-source call.
    const auto makeTable = [&](const QRectF &frame, unsigned mask) {
        auto *table = new UITableView(frame, UITableViewStyle::Plain);
        table->setAutoresizingMask(mask);
        table->setBackgroundColor(Qt::transparent);
        table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        table->setDataSource(this);
        table->setDelegate(this);
        root->addSubview(table);
        return table;
    };
    // With the 950 x 748 root, the tab column spans x 1..281 at 280 wide and the product column
    // starts at x 282 at 668 wide, both 698 high; only the product column widens.
    tableviewlist_ = makeTable(QRectF(l.tabX, l.headerHeight, l.tabWidth, h - l.headerHeight), UIViewAutoresizingFlexibleHeight);
    auto *divider = new UIView(QRectF(l.dividerX, l.headerHeight, 1, h - l.headerHeight));
    divider->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    divider->setBackgroundColor(kBandsellLine);
    root->addSubview(divider);
    tableview_ = makeTable(QRectF(l.contentX, l.headerHeight, w - l.contentX, h - l.headerHeight),
                           UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The tab list is asked for only once both tables exist, since its answer reloads them.
    updateBanglist();
}

void BandsellViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (navigationController())
        navigationController()->setNavigationBarHidden(true);
}

void BandsellViewController::updateBanglist()
{
    if (!listService_)
        listService_ = std::make_shared<PXBangService>(this, &BandsellViewController::dataDidLoad);
    // Without tabs there is nothing to look at while the list is asked for: the loading state
    // over the product column, under the heading.
    if (arraylist_.isEmpty())
        PXLoadingView::showFromView(tableview_);
    listService_->cancelService();
    listService_->listBangOnest();
}

void BandsellViewController::dataDidLoad(const PXModelPtr &model)
{
    // The loading state shown by updateBanglist comes off first, on success and on failure alike.
    PXLoadingView::closeFromView(tableview_);
    // The tab list is the answer's root array; any other shape is a failed load, not "no tabs".
    // Without tabs both columns are empty: the face lies over the product column, under the
    // heading.
    if (!model || model->hasError() || !model->arrayOriginalData().isArray()) {
        // The failure face covers the product column only while no tabs are shown; otherwise only
        // the 2-second warning appears. Its retry asks for the tab list again.
        pxShowFailedAnswer(model, {view(), PXToastTypeWarning, kBandsellToastSeconds},
                           arraylist_.isEmpty() ? tableview_.data() : nullptr, this, [this] { updateBanglist(); });
        return;
    }
    // The tabs are replaced as a whole. An empty root array gives an empty column and no content
    // request, because tabType then rejects every index.
    arraylist_ = model->arrayOriginalData().elements();
    tableviewlist_->reloadData();
    // With 3 tabs and selectIndex_ 1, the second tab's key is asked for; with selectIndex_ 5,
    // nothing is asked for.
    if (const auto type = tabType(selectIndex_))
        updateContent(*type);
}

std::optional<QString> BandsellViewController::tabType(int index) const
{
    if (index < 0 || index >= arraylist_.size())
        return std::nullopt;
    return bandsellKey(arraylist_.at(index));
}

void BandsellViewController::updateContent(const QString &type)
{
    if (!bangService_)
        bangService_ = std::make_shared<PXBangService>(this, &BandsellViewController::dataContentDidLoad);
    // Only the tab chosen last fills the column.
    bangService_->cancelService();
    // The loading state shown over the product column while there were no tabs is closed, because
    // the spinner toast below takes its place.
    PXLoadingView::closeFromView(tableview_);
    // The type is remembered before the request, so the failure face's retry asks for the same
    // tab.
    contentType_ = type;
    bangService_->listBangTwond(type);
    PXPadToast::showToastFromView(tableview_, PXToastTypeSpinner, QStringLiteral("加载中..."));
}

void BandsellViewController::dataContentDidLoad(const PXModelPtr &model)
{
    PXPadToast::closeToastFromView(tableview_);
    // The answer must be a Bang2nd that has a list; any other model type goes to the failure
    // branch below.
    const auto bang = std::dynamic_pointer_cast<Bang2nd>(model);
    // A list that is absent or of another shape is a failed load, not an empty rank list.
    if (!model || model->hasError() || !bang || !bang->list) {
        pxShowFailedAnswer(model, {view(), PXToastTypeWarning, kBandsellToastSeconds},
                           arraycontent_.isEmpty() ? tableview_.data() : nullptr, this, [this] { updateContent(contentType_); });
        return;
    }
    arraycontent_ = *bang->list;
    tableview_->reloadData();
}

int BandsellViewController::tableViewNumberOfRowsInSection(UITableView *tableView, int)
{
    return int(tableView == tableviewlist_ ? arraylist_.size() : arraycontent_.size());
}

double BandsellViewController::tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &)
{
    return tableView == tableviewlist_ ? kTabRowHeight : BandContentCell::kRowHeight;
}

UITableViewCell *BandsellViewController::tabCell(UITableView *tableView, const NSIndexPath &indexPath)
{
    const BandsellLayout l;
    // A reused tab cell already carries its line and its tagged label; only a new cell builds
    // them.
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kTabCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kTabCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::transparent);
        // The line sits at y 44, which is the last point of the 45-point tab row.
        auto *line = new UIView(l.tabLine);
        line->setBackgroundColor(kBandsellLine);
        cell->contentView()->addSubview(line);
        // The label's width follows the table: 280 - 20 gives 260 points, starting from x 20.
        auto *label = new UILabel(QRectF(l.tabLabel.x(), l.tabLabel.y(), tableView->frame().width() + l.tabLabel.width(),
                                         l.tabLabel.height()));
        label->setBackgroundColor(Qt::transparent);
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTag(kTabLabelTag);
        cell->contentView()->addSubview(label);
    }
    // The label is found again by tag 10 on every call, so reused cells are recoloured and
    // retitled.
    if (auto *label = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kTabLabelTag))) {
        // value() gives an empty PXJson for a row past the end of the list; that is not an object,
        // so the row shows no text.
        const PXJson tab = arraylist_.value(indexPath.row);
        label->setTextColor(indexPath.row == selectIndex_ ? kBandsellRed : kBandsellText);
        label->setText(tab.isObject() && !tab["v"].isNil() ? tab["v"].stringValue() : QString());
    }
    return cell;
}

UITableViewCell *BandsellViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    if (tableView == tableviewlist_)
        return tabCell(tableView, indexPath);
    auto *cell = qobject_cast<BandContentCell *>(tableView->dequeueReusableCellWithIdentifier(kContentCellIdentifier));
    if (!cell)
        cell = new BandContentCell(kContentCellIdentifier);
    // value() gives a null product for a row past the end of the list, which updateView shows as a
    // numbered row with no name or price.
    cell->updateView(arraycontent_.value(indexPath.row), indexPath);
    return cell;
}

void BandsellViewController::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    if (tableView == tableviewlist_) {
        const auto type = tabType(indexPath.row);
        if (!type)
            return;
        // The product column jumps to its top without animation before the new tab's products come
        // in.
        tableview_->setContentOffset(QPointF(0, 0), false);
        selectIndex_ = indexPath.row;
        // Reloading the tab column repaints the old and the new choice in their colours. Picking
        // the already chosen tab asks for its products again.
        tableviewlist_->reloadData();
        updateContent(*type);
        return;
    }
    const auto product = arraycontent_.value(indexPath.row);
    if (!product)
        return;
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(product->product_id()), kLogPageID);
}
