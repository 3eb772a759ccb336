/*
 * Shows the shopper's product and shop browsing history as two side-by-side pages in a paging
 * scroll view. A tab control in the top bar switches between them. Choosing a tab scrolls to its
 * page; scrolling moves the tab indicator, and settling on a page selects its tab. Each list is
 * read once when the view loads. A list that is empty, or that has been cleared, is covered by a
 * reusable empty page with a go-home button. The clear button asks first, then clears the stored
 * history of the current tab, and updates the page only when the clear succeeded. Opening,
 * switching and clearing are logged.
 */
#include "Classes/MyPelora/MyHistoryViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/HistoryStyle.h"
#include "Classes/MyPelora/PXObject.h"
#include "Classes/MyPelora/ProductHistoryCell.h"
#include "Classes/MyPelora/ShopHistoryCell.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXSegmentedControl/PXSegmentedControl.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

namespace {

// Tab titles in page order: index 0 is products at x 0, and index 1 is shops at x kPageWidth.
const QStringList kHistoryTabs = {QStringLiteral("商品历史"), QStringLiteral("店铺历史")};
constexpr double kHistoryIndicatorHeight = 3;
constexpr double kHistoryFailToastSeconds = 2.5;
const QRectF kHistoryCloseFrame{0, 0, 60, 44};
const QRectF kHistoryEmptyButtonFrame{452, 0, 60, 44};
const QRectF kHistoryEmptyPictureFrame{196, 170, 120, 120};
const QRectF kHistoryEmptyTextFrame{0, 304, 512, 24};
const QRectF kHistoryGoHomeFrame{196, 348, 120, 36};

// Grey title that turns red while pressed. The button is added to the bar before it is returned.
UIButton *historyBarButton(UIView *bar, const QRectF &frame, const QString &title)
{
    auto *button = new UIButton(frame);
    button->setTitle(title);
    button->setTitleColor(HistoryStyle::kTabGrey);
    button->setTitleColor(HistoryStyle::kRed, UIControlStateHighlighted);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    bar->addSubview(button);
    return button;
}

} // namespace

MyHistoryViewController::MyHistoryViewController(QObject *parent) : UIViewController(parent) {}

void MyHistoryViewController::viewDidLoad()
{
    // The pages are built before the top bar so the bar is added later and lies above the scroll
    // view. The tab control is used only after buildTopView has created it.
    view()->setFrame(kPanelFrame);
    view()->setBackgroundColor(Qt::white);
    buildPages();
    buildTopView();
    topView_->layer()->setShadowColor(QColor(Qt::lightGray));

    historyKindSegmentedControl_->setSelectedSegmentIndex(0);
    scrollView_->setContentSize(kScrollContent);
    productTableView_->setTableFooterView(new UIView(QRectF()));
    shopTableView_->setTableFooterView(new UIView(QRectF()));

    // Each history is read once here. A missing list is treated the same as an empty one and gets
    // the empty page.
    productArray_ = PXObject::pxProductBrowseHistoryRead();
    shopArray_ = PXObject::shopBrowseHistory();
    productTableView_->reloadData();
    shopTableView_->reloadData();
    if (!productArray_ || productArray_->isEmpty())
        addproductEmptyView();
    if (!shopArray_ || shopArray_->isEmpty())
        addShopEmptyView();
}

void MyHistoryViewController::buildTopView()
{
    topView_ = new UIView(kTopViewFrame);
    topView_->setBackgroundColor(Qt::white);
    auto *line = new UIView(QRectF(0, kTopViewFrame.height() - 0.5, kTopViewFrame.width(), 0.5));
    line->setBackgroundColor(HistoryStyle::kLine);
    topView_->addSubview(line);
    view()->addSubview(topView_);
    historyBarButton(topView_, kHistoryCloseFrame, QStringLiteral("关闭"))
        ->addTarget(this, [this](UIControl *, UIEvent *) { clickClose(); }, UIControlEventTouchUpInside);
    emptyButton_ = historyBarButton(topView_, kHistoryEmptyButtonFrame, QStringLiteral("清空"));
    emptyButton_->addTarget(this, [this](UIControl *, UIEvent *) { clickEmpty(); }, UIControlEventTouchUpInside);

    auto *tabs = new PXSegmentedControl(kSegmentFrame, kHistoryTabs, kHistoryIndicatorHeight);
    tabs->addTarget(this, [this](UIControl *, UIEvent *) { selectedSegmentDidChange(); }, UIControlEventValueChanged);
    tabs->setTextFont(UIFont::systemFontOfSize(17));
    tabs->setSendActionWhenSelected(true);
    tabs->hideSeparatorLine();
    tabs->hideIndicatorBackgroundImageReplaceByLine(false);
    tabs->setSegmentButtonTitleNormalColor(HistoryStyle::kTabGrey);
    tabs->setSegmentButtonTitleSelectedColor(HistoryStyle::kRed);
    topView_->addSubview(tabs);
    historyKindSegmentedControl_ = tabs;
}

void MyHistoryViewController::buildPages()
{
    scrollView_ = new UIScrollView(kScrollFrame);
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(this);
    view()->addSubview(scrollView_);
    const QRectF page(QPointF(0, 0), HistoryStyle::kPageSize);
    productTableView_ = new UITableView(page);
    // The shop table starts one page width to the right, so a scroll offset of kPageWidth shows
    // it.
    shopTableView_ = new UITableView(page.translated(kPageWidth, 0));
    for (UITableView *table : {productTableView_.data(), shopTableView_.data()}) {
        table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        table->setDataSource(this);
        table->setDelegate(this);
        scrollView_->addSubview(table);
    }
}

// Each empty page keeps its go-home button in goToHomeButtons_.
UIView *MyHistoryViewController::makeEmptyView(const QString &message)
{
    auto *empty = new UIView(QRectF(QPointF(0, 0), HistoryStyle::kPageSize));
    empty->setBackgroundColor(Qt::white);
    auto *picture = new UIImageView(kHistoryEmptyPictureFrame);
    picture->setImage(UIImage::imageNamed(QStringLiteral("status_nohistory")));
    empty->addSubview(picture);
    auto *text = new UILabel(kHistoryEmptyTextFrame);
    text->setText(message);
    text->setFont(UIFont::systemFontOfSize(15));
    text->setTextColor(HistoryStyle::kGrey);
    text->setTextAlignment(NSTextAlignment::Center);
    empty->addSubview(text);
    auto *home = new UIButton(kHistoryGoHomeFrame);
    home->setTitle(QStringLiteral("去逛逛"));
    home->setTitleColor(HistoryStyle::kText);
    home->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    home->layer()->setBorderWidth(1);
    home->layer()->setBorderColor(HistoryStyle::kGrey);
    home->layer()->setCornerRadius(4);
    home->addTarget(this, [this](UIControl *, UIEvent *) { clickGoToHome(); }, UIControlEventTouchUpInside);
    empty->addSubview(home);
    goToHomeButtons_.append(home);
    return empty;
}

// The empty page takes the size of a page at x and is added after the tables, so it covers the
// table at that x.
void MyHistoryViewController::showEmptyOn(UIView *emptyView, double x)
{
    emptyView->setFrame(QRectF(QPointF(x, 0), HistoryStyle::kPageSize));
    scrollView_->addSubview(emptyView);
}

void MyHistoryViewController::addproductEmptyView()
{
    // The empty page is made only once per tab. Later calls reuse it and only place it again.
    if (!emptyProductView_)
        emptyProductView_ = makeEmptyView(QStringLiteral("暂无商品浏览记录"));
    showEmptyOn(emptyProductView_, 0);
}

void MyHistoryViewController::addShopEmptyView()
{
    if (!emptyShopView_)
        emptyShopView_ = makeEmptyView(QStringLiteral("暂无店铺浏览记录"));
    showEmptyOn(emptyShopView_, kPageWidth);
}

void MyHistoryViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Logged on every appearance, not only the first load.
    UserOperateLog::AddUserOperate(kLogCode, kShowEvent);
}

void MyHistoryViewController::selectedSegmentDidChange()
{
    // Index 1 scrolls one page right. The log reads the tab's title with value(), which gives an
    // empty title for an index outside the list.
    const unsigned index = historyKindSegmentedControl_->selectedSegmentIndex();
    scrollView_->setContentOffset(QPointF(kPageWidth * index, 0), true);
    UserOperateLog::AddUserOperate(kLogCode, kTabEvent, QStringLiteral("tab=%1").arg(kHistoryTabs.value(int(index))));
}

// Only the page scroll view moves the indicator; other scroll views that report to this controller
// are ignored.
void MyHistoryViewController::scrollViewDidScroll(UIScrollView *scrollView)
{
    if (scrollView != scrollView_)
        return;
    PXSegmentedControl *tabs = historyKindSegmentedControl_;
    // The indicator x is the scrolled fraction of the content width applied to the tab control's
    // width. For example, a 200-wide control with offset 512 of 1024 content gives x 100. The
    // indicator sits on the control's bottom edge.
    const double x = tabs->frame().width() * scrollView->contentOffset().x() / scrollView->contentSize().width();
    tabs->setSelectIndicatorPosition(QPointF(x, tabs->frame().height() - tabs->indicatorHeight()));
}

void MyHistoryViewController::scrollViewDidEndDecelerating(UIScrollView *scrollView)
{
    if (scrollView != scrollView_)
        return;
    // Rounds to the nearest page. An offset of 300 on a 512-wide page gives 0.59 + 0.5, which
    // truncates to 1. The result is clamped to the two tabs before it selects a segment.
    const int page = int(scrollView->contentOffset().x() / scrollView->frame().width() + 0.5);
    historyKindSegmentedControl_->setSelectedSegmentIndex(unsigned(qBound(0, page, int(kHistoryTabs.size()) - 1)));
}

void MyHistoryViewController::clickClose()
{
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

void MyHistoryViewController::clickGoToHome()
{
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    PXUIUtils::selectToolBarIndex(ToolBarActionHome, false, false);
}

void MyHistoryViewController::clickEmpty()
{
    // The prompt and the log both name the current tab title. The clear event is logged when the
    // prompt is shown, before the shopper confirms.
    const QString tab = historyKindSegmentedControl_->titleForCurrentSegment();
    auto *alert = new UIAlertView(QStringLiteral("确定要清空%1吗？").arg(tab), QString(), this, QStringLiteral("取消"),
                                  {QStringLiteral("清空")});
    alert->show();
    UserOperateLog::AddUserOperate(kLogCode, kClearEvent, QStringLiteral("tab=%1").arg(tab));
}

void MyHistoryViewController::clickedButtonAtIndex(UIAlertView *, int buttonIndex)
{
    // Button 0 is cancel, so only index 1, the clear button, goes on.
    if (buttonIndex != 1)
        return;
    // The tab selected when the answer arrives decides which history is cleared.
    const bool shops = historyKindSegmentedControl_->selectedSegmentIndex() == 1;
    // A clear the disk refused keeps the list, so what is shown stays what is stored.
    const bool cleared = shops ? PXObject::clearShopBrowseHistory() || !PXObject::shopBrowseHistory()
                               : PXObject::pxProductBrowseHistoryClear();
    // A failed clear keeps the list and table untouched and only shows a failure toast.
    if (!cleared) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, QStringLiteral("清空失败，请稍后重试"), kHistoryFailToastSeconds);
        return;
    }
    if (shops) {
        // Dropping the list makes the table report zero rows before the empty page covers it.
        shopArray_.reset();
        shopTableView_->reloadData();
        addShopEmptyView();
    } else {
        productArray_.reset();
        productTableView_->reloadData();
        addproductEmptyView();
    }
}

// Both tables share this data source. Any table other than the product table is treated as the
// shop table, and a missing list gives zero rows.
int MyHistoryViewController::tableViewNumberOfRowsInSection(UITableView *tableView, int)
{
    if (tableView == productTableView_)
        return productArray_ ? int(productArray_->size()) : 0;
    return shopArray_ ? int(shopArray_->size()) : 0;
}

double MyHistoryViewController::tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &)
{
    return tableView == productTableView_ ? ProductHistoryCell::kRowHeight : ShopHistoryCell::kRowHeight;
}

UITableViewCell *MyHistoryViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    if (tableView == productTableView_) {
        // A new cell is made only when the reuse queue has none of this type.
        auto *cell = qobject_cast<ProductHistoryCell *>(tableView->dequeueReusableCellWithIdentifier(ProductHistoryCell::kReuseIdentifier));
        if (!cell)
            cell = new ProductHistoryCell();
        // value() hands the cell a default product for a row outside the list.
        cell->bindCommonProduct(productArray_->value(indexPath.row));
        return cell;
    }
    auto *cell = qobject_cast<ShopHistoryCell *>(tableView->dequeueReusableCellWithIdentifier(ShopHistoryCell::kReuseIdentifier));
    if (!cell)
        cell = new ShopHistoryCell();
    cell->bindShopDictionary(shopArray_->value(indexPath.row).toMap());
    return cell;
}

void MyHistoryViewController::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (tableView == productTableView_) {
        // A missing product opens nothing. Otherwise its id opens the product page, tagged with
        // this panel's log code.
        const auto product = productArray_->value(indexPath.row);
        if (product)
            PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(product->px_id()), kLogCode);
        return;
    }
    // The shop id is read from the stored record's "shop_id" key and opens the shop page.
    const QVariant id = shopArray_->value(indexPath.row).toMap().value(QStringLiteral("shop_id"));
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=%1").arg(id.toString()), kLogCode);
}
