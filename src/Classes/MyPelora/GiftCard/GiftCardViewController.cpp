/*
 * Runs the coupon screen. viewDidLoad builds the count strip, the two tabs with their underline,
 * and the table, and every viewWillAppear asks the rewards service for the coupon list. The answer
 * callback splits each list into usable and other coupons, writes the usable count into the
 * header, and replaces both tab lists with their arranged rows. The table's data source reads
 * those lists through selectedRows, according to itemStyle_ (0 for the mall, 1 for shops).
 * proArray_ and stroeArray_ hold only the usable coupons of the last split. A row opens a detail
 * panel, and the activation button opens a panel whose delegate is this screen.
 */
#include "Classes/MyPelora/GiftCard/GiftCardViewController.h"

#include "Classes/MyPelora/GiftCard/ActionCouponViewController.h"
#include "Classes/MyPelora/GiftCard/CouponDetailViewController.h"
#include "Classes/MyPelora/GiftCard/CouponListCell.h"
#include "Classes/MyPelora/GiftCard/GiftCardStyle.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIImageView.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// One rectangle table of the coupon screen (x positions on its 768-point view).
struct GiftCardLayout {
    // The 22-point texts keep the middle line of a (35, 15, 220, 20) frame but get the height of
    // their font's line: a 20-point-high label cuts the glyphs at top and bottom.
    QRectF caption{35, 11, 220, 28};
    QRectF number{250, 11, 160, 28};
    QRectF icon{620, 15, 18, 18};
    QRectF activate{640, 5, 80, 40};
    QRectF headerLine{30, 49, -60, 1};   // width: view width - 60
    double countX = 40;                  // after half the tab's width
    QRectF count{0, 7, 60, 25};
};

constexpr qsizetype kGiftCardEndDateFrom = 11;   // "yyyy-MM-dd" and one separator
// Tag of each row's bottom line, so a reused cell can find the line and resize it.
constexpr int kGiftCardLineTag = 1601520200;

QString giftCardCountText(qsizetype rows)
{
    // For example, 4 rows give "(4)".
    return QStringLiteral("(%1)").arg(rows);
}

} // namespace

GiftCardViewController::GiftCardViewController(QObject *parent) : UIViewController(parent)
{
    // Each of the four lists reserves 10 entries up front; they still grow past that.
    for (CouponRows *rows : {&pxProductListArray_, &stroeProductListArray_, &proArray_, &stroeArray_})
        rows->reserve(10);
}

GiftCardViewController::~GiftCardViewController()
{
    // The service is created at the first load and released only here, so a screen that never
    // appeared has none to release.
    if (pxruzuzurService_)
        pxruzuzurService_->releaseService();
}

// The list cell draws only "可用" in strong colours, but this also counts "即将到期", so such a coupon
// is counted and sorted with the usable ones while its row is drawn grey.
bool GiftCardViewController::isUsable(const PXYBCouponItem &coupon)
{
    const bool usableFlag = coupon.flag() == GiftCardStyle::kUsableState || coupon.flag() == GiftCardStyle::kEndingState;
    // A coupon worth a negative or unreadable amount is not counted as one the shopper can use.
    return usableFlag && CouponListCell::amountsRead(coupon);
}

qint64 GiftCardViewController::endDateKey(const QString &validDate)
{
    // For a "yyyy-MM-dd~yyyy-MM-dd" validity, the key is read from index 11 on, which is the
    // second date. A lone 10-character date is shorter than 11 and is used whole. Dashes are
    // dropped before pxIntegerValue reads the digits.
    QString end = validDate.size() >= kGiftCardEndDateFrom ? validDate.mid(kGiftCardEndDateFrom) : validDate;
    return pxIntegerValue(end.remove(QLatin1Char('-')));
}

UIButton *GiftCardViewController::makeTab(const QRectF &frame, const QString &title, QPointer<UILabel> &countLabel)
{
    const GiftCardLayout l;
    auto *tab = new UIButton(frame);
    tab->setTitle(title);
    tab->setTitleColor(GiftCardStyle::kText);
    tab->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    // The count label sits inside the tab, 40 points past its middle; a 354-wide tab puts it at x
    // 217.
    countLabel = GiftCardStyle::makeLabel(l.count.translated(frame.width() / 2 + l.countX, 0), 16, GiftCardStyle::kGrey);
    tab->addSubview(countLabel);
    // Tabs go directly onto the screen's view, over the white band added before them, so the band
    // must be added first to stay behind them.
    view()->addSubview(tab);
    return tab;
}

void GiftCardViewController::loadView()
{
    setView(new UIView(GiftCardStyle::kScreenFrame));
}

void GiftCardViewController::viewDidLoad()
{
    const GiftCardLayout l;
    // Every frame is laid out on the fixed 768-point width, which matches kScreenFrame, and not on
    // the view's bounds.
    const double w = kScreenWidth;
    view()->setBackgroundColor(Qt::white);

    auto *strip = new UIView(QRectF(0, 0, w, kTabsY));
    strip->setBackgroundColor(Qt::white);
    strip->addSubview(GiftCardStyle::makeLabel(l.caption, 22, GiftCardStyle::kDark, QStringLiteral("你的礼券可用张数为:")));
    // Empty until an answer counts the usable coupons: a failed load is no count of 0.
    labelnumber_ = GiftCardStyle::makeLabel(l.number, 22, GiftCardStyle::kRed);
    strip->addSubview(labelnumber_);
    auto *icon = new UIImageView(l.icon);
    icon->setImage(UIImage::imageNamed(QStringLiteral("actioncoupon.png")));
    strip->addSubview(icon);
    activateButton_ = new UIButton(l.activate);
    activateButton_->setTitle(QStringLiteral("激活礼券"));
    activateButton_->setTitleColor(GiftCardStyle::kRed);
    activateButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    // The lambda captures this; the button lives in this screen's view, so it cannot outlive the
    // screen.
    activateButton_->addTarget(this, [this](UIControl *, UIEvent *) { ActionPress(); }, UIControlEventTouchUpInside);
    strip->addSubview(activateButton_);
    strip->addSubview(GiftCardStyle::makeLine(QRectF(l.headerLine.x(), l.headerLine.y(), w + l.headerLine.width(), 1), GiftCardStyle::kLine));
    view()->addSubview(strip);

    auto *band = new UIView(QRectF(0, kTabsY, w, kTabsHeight));
    band->setBackgroundColor(Qt::white);
    view()->addSubview(band);
    // (768 - 60) / 2 = 354, so the left tab spans x 30 to 384 and the right tab spans 384 to 738.
    const double tabWidth = (w - 2 * kTabsX) / 2;
    leftButton_ = makeTab(QRectF(kTabsX, kTabsY, tabWidth, kTabsHeight), QStringLiteral("朗阅礼券"), leftcountLabel_);
    leftButton_->addTarget(this, [this](UIControl *, UIEvent *) { leftPress(); }, UIControlEventTouchUpInside);
    rightButton_ = makeTab(QRectF(kTabsX + tabWidth, kTabsY, tabWidth, kTabsHeight), QStringLiteral("商家礼券"), rightcountLabel_);
    rightButton_->addTarget(this, [this](UIControl *, UIEvent *) { rightPress(); }, UIControlEventTouchUpInside);
    view()->addSubview(GiftCardStyle::makeLine(QRectF(kTabsX, kUnderlineY, w - 2 * kTabsX, kUnderlineHeight), GiftCardStyle::kRowLine));
    // The red underline starts under the left tab, matching the initial itemStyle_ of 0.
    lineview_ = GiftCardStyle::makeLine(QRectF(kTabsX, kUnderlineY, kFirstUnderlineWidth, kUnderlineHeight), GiftCardStyle::kRed);
    view()->addSubview(lineview_);

    // With the 748-high frame, the list area is 748 - 99 = 649 points high, starting just below
    // the 4-point underline.
    const double below = view()->bounds().height() - kNextViewY;
    nextView_ = new UIView(QRectF(0, kNextViewY, w, below));
    nextView_->setBackgroundColor(Qt::white);
    nextView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(nextView_);
    // The table is inset by kTabsX on both sides, so its rows line up with the tabs.
    tableViewList_ = new UITableView(QRectF(kTabsX, 0, w - 2 * kTabsX, below), UITableViewStyle::Plain);
    tableViewList_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableViewList_->setBackgroundColor(Qt::white);
    tableViewList_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableViewList_->setRowHeight(GiftCardStyle::kRowHeight);
    tableViewList_->setScrollsToTop(true);
    tableViewList_->setDataSource(this);
    tableViewList_->setDelegate(this);
    nextView_->addSubview(tableViewList_);
}

void GiftCardViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Every appearance loads again, while itemStyle_ is not reset, so the tab picked earlier stays
    // selected.
    getGiftCertificateInfo();
}

void GiftCardViewController::getGiftCertificateInfo()
{
    // The spinner stays until the answer callback closes it.
    PXPadToast::showToastFromView(view(), PXToastTypeSpinner, QStringLiteral("正在加载..."));
    if (!pxruzuzurService_)
        pxruzuzurService_ = std::make_shared<PXRuzuzurService>(this, &GiftCardViewController::getGiftCertificateInfoReturn);
    loading_ = true;
    pxruzuzurService_->getMyCouponList();
}

void GiftCardViewController::loadGiftcateInfo()
{
    // Called through PXGiftCardDelegate after an activation succeeds, so the new coupon shows.
    getGiftCertificateInfo();
}

void GiftCardViewController::getGiftCertificateInfoReturn(const PXModelPtr &model)
{
    loading_ = false;
    PXPadToast::closeToastFromView(view());
    PXEmptyView::closeFromView(nextView_);
    // The error is checked before the null check, so a null answer ends quietly, with no face and
    // no toast.
    if (model && model->hasError()) {
        // With nothing shown yet a failure is not an empty list: the face says so and retries
        // (a toast over it would swallow the tap).
        // Shop coupons alone are rows shown too: they stay, under a toast.
        if (pxProductListArray_.isEmpty() && stroeProductListArray_.isEmpty()) {
            // Reloading first with both lists empty gives a header height of 0, so no column band
            // shows under the failure face.
            tableViewList_->reloadData();
            pxShowLoadFailureFace(nextView_, this, [this] { getGiftCertificateInfo(); });
        } else {
            PXPadToast::showToastFromView(view(), PXToastTypeFail, model->errorMsg(), kFailToastSeconds);
        }
        return;
    }
    if (!model)
        return;
    PXLoadingView::closeFromView(nextView_);
    // If the answer is not a coupon list, the rows already held are split and arranged again.
    // Arrangement is stable, so their order stays the same.
    if (const auto list = std::dynamic_pointer_cast<PXYBCouponList>(model)) {
        // A list missing from the answer becomes empty, and that tab shows no rows.
        pxProductListArray_ = list->couponList.value_or(CouponRows());
        stroeProductListArray_ = list->outsiderCouponList.value_or(CouponRows());
    }
    CouponRows mallOthers, shopOthers;
    splitRows(pxProductListArray_, proArray_, mallOthers);
    splitRows(stroeProductListArray_, stroeArray_, shopOthers);
    // The header counts only the usable coupons of both tabs; for example, 2 usable mall coupons
    // and 1 usable shop coupon show "3".
    labelnumber_->setText(QString::number(proArray_.size() + stroeArray_.size()));
    // Each tab list is replaced by its arranged rows only after counting. The tab counts below
    // include the unusable rows.
    pxProductListArray_ = arrangedRows(proArray_, mallOthers);
    stroeProductListArray_ = arrangedRows(stroeArray_, shopOthers);
    leftcountLabel_->setText(giftCardCountText(pxProductListArray_.size()));
    rightcountLabel_->setText(giftCardCountText(stroeProductListArray_.size()));
    tableViewList_->reloadData();
}

void GiftCardViewController::splitRows(const CouponRows &rows, CouponRows &usable, CouponRows &others)
{
    // Both outputs are cleared first, so calling this again on every answer never accumulates
    // rows.
    usable.clear();
    others.clear();
    for (const auto &coupon : rows)
        (coupon && isUsable(*coupon) ? usable : others).append(coupon);
}

GiftCardViewController::CouponRows GiftCardViewController::arrangedRows(const CouponRows &usable, const CouponRows &others)
{
    // Each coupon's key is read once, not at every comparison.
    std::vector<std::pair<qint64, qsizetype>> keyed;
    keyed.reserve(size_t(usable.size()));
    for (qsizetype i = 0; i < usable.size(); ++i)
        keyed.emplace_back(endDateKey(usable.at(i)->valid_date()), i);
    // Only the key is compared, and equal keys keep their order: keys 300, 100, 300 give rows 1,
    // 0, 2. A key of 0 sorts before any real date.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    CouponRows rows;
    rows.reserve(usable.size() + others.size());
    for (const auto &k : keyed)
        rows.append(usable.at(k.second));
    rows.append(others);
    return rows;
}

void GiftCardViewController::leftPress()
{
    selectTab(0);
}

void GiftCardViewController::rightPress()
{
    selectTab(1);
}

void GiftCardViewController::selectTab(qint64 tab)
{
    // The tab width is read from the current bounds, so the underline's width follows a resized
    // view.
    const double tabWidth = (view()->bounds().width() - 2 * kTabsX) / 2;
    // The block holds only a guarded pointer, so it does nothing if the line has been destroyed
    // before the animation runs.
    QPointer<UIView> line = lineview_;
    UIView::animate(kTabMoveSeconds, [line, tab, tabWidth] {
        if (line)
            line->setFrame(QRectF(kTabsX + (tab ? tabWidth : 0), kUnderlineY, tabWidth, kUnderlineHeight));
    });
    // The tab is set before the reload so that the data source reads the newly selected list.
    itemStyle_ = tab;
    tableViewList_->reloadData();
}

void GiftCardViewController::ActionPress()
{
    UserOperateLog::AddUserOperate(kActivateLogCode, kActivateLogEvent);
    auto *panel = new ActionCouponViewController();
    panel->setActiType(0);
    // With this screen as delegate, a successful activation calls loadGiftcateInfo and the list
    // loads again.
    panel->setDelegate(this);
    // The frame must be set before presentPanel, which loads the panel's view.
    panel->setPanelFrame(GiftCardStyle::panelFrame(this));
    GiftCardStyle::presentPanel(panel);
}

const GiftCardViewController::CouponRows &GiftCardViewController::selectedRows() const
{
    // Any value other than 0 selects the shop list.
    return itemStyle_ == 0 ? pxProductListArray_ : stroeProductListArray_;
}

int GiftCardViewController::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return int(selectedRows().size());
}

double GiftCardViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return GiftCardStyle::kRowHeight;
}

double GiftCardViewController::tableViewHeightForHeaderInSection(UITableView *, int)
{
    // The column band shows whenever either tab has rows, even when the selected tab is empty.
    return pxProductListArray_.isEmpty() && stroeProductListArray_.isEmpty() ? 0 : GiftCardStyle::kBandHeight;
}

UIView *GiftCardViewController::tableViewViewForHeaderInSection(UITableView *tableView, int section)
{
    return section == 0 ? GiftCardStyle::makeColumnBand(tableView->frame().width()) : nullptr;
}

UITableViewCell *GiftCardViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // The cast yields null for a cell that is not a CouponListCell, and a new cell is then made.
    auto *cell = qobject_cast<CouponListCell *>(tableView->dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!cell) {
        cell = new CouponListCell(UITableViewCellStyle::Default, kRowIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        // The bottom line is added only when a cell is created; reused cells find it again by its
        // tag.
        UIView *line = GiftCardStyle::makeLine(QRectF(), GiftCardStyle::kRowLine);
        line->setTag(kGiftCardLineTag);
        cell->contentView()->addSubview(line);
    }
    // The cell and line frames are reset on every call from the current width, since a reused cell
    // may carry an older size.
    const double w = view()->bounds().width();
    cell->setFrame(QRectF(0, 0, w, GiftCardStyle::kRowHeight));
    cell->contentView()->viewWithTag(kGiftCardLineTag)->setFrame(QRectF(0, GiftCardStyle::kRowHeight - 1, w, 1));
    const CouponRows &rows = selectedRows();
    // An index past the selected list leaves the cell showing its previous coupon.
    if (indexPath.row < rows.size())
        cell->setPXYBCouponItem(rows.at(indexPath.row));
    return cell;
}

void GiftCardViewController::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    const CouponRows &rows = selectedRows();
    // An index outside the selected tab opens nothing.
    if (indexPath.row < 0 || indexPath.row >= rows.size())
        return;
    auto *detail = new CouponDetailViewController();
    // The panel gets the same coupon object as the row, and it only displays the coupon.
    detail->setCouponitem(rows.at(indexPath.row));
    detail->setPanelFrame(GiftCardStyle::panelFrame(this));
    GiftCardStyle::presentPanel(detail);
}
