/*
 * Runs a slide-out category browser: a dimmed backdrop, a white first-level list that slides in
 * from the left, and second- and third-level side lists that slide out beside it. showMainList
 * slides the list in and asks for first-level entries; receiveCategoryMainList takes every answer
 * and, by its model type, fills the main table, shows a side list, or routes to the product list
 * when a level comes back empty. curChoiceCid_ holds the category last asked for, so an empty
 * answer routes to it. hotRect_ is the area right of the open lists where a tap closes the view;
 * closing slides everything out, removes the view and posts the closed notification.
 */
#include "Classes/Category/CategoryView.h"

#include "Classes/Category/CategoryMainCell.h"
#include "Classes/Category/CategoryMainSubCell.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Model/PXModelList.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UITableView.h"

namespace {
// Passed with every route this view makes.
constexpr qint64 kCategoryViewLogPage = 1003;
} // namespace

CategoryView::CategoryView(const QRectF &frame) : UIView(frame)
{
    initCateView();
}

CategoryView::~CategoryView()
{
    // The service exists only if service() was ever called.
    if (categoryMainService_)
        categoryMainService_->releaseService();
}

void CategoryView::initCateView()
{
    const double h = bounds().height();
    setBackgroundColor(Qt::transparent);
    // The backdrop spans 950 points, the far edge of every tap rect, and starts clear;
    // showMainList dims it to half.
    backView_ = new UIView(QRectF(0, 0, 950, h));
    backView_->setBackgroundColor(Qt::black);
    backView_->setAlpha(0);
    addSubview(backView_);
    // Starts one width to the left, fully off screen, so showMainList can slide it in to x 0.
    mainListView_ = new UIView(QRectF(-kMainWidth, 0, kMainWidth, h));
    mainListView_->setBackgroundColor(Qt::white);
    mainListView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    addSubview(mainListView_);
    mainTable_ = new PXTableViewV2(mainListView_->bounds());
    mainTable_->setDelegate(this);
    // Multi-select lets the expanded first-level row and the sub-category picked under it stay
    // selected together; the delegate methods deselect older picks by hand.
    mainTable_->setMultiSelectEnabled(true);
    mainTable_->tableView()->setBackgroundColor(Qt::white);
    mainTable_->tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    mainTable_->setSection(0, 20, 20);
    mainListView_->addSubview(mainTable_);
    spinner_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    // Centred on the list's height: for a 768-high view the spinner's top is at 371.5 and the
    // label's at 374.
    spinner_->setFrame(QRectF(48, (h - 25) / 2, 25, 25));
    spinner_->startAnimating();
    mainListView_->addSubview(spinner_);
    waitLabel_ = new UILabel(QRectF(75, (h - 20) / 2, 150, 20));
    waitLabel_->setFont(UIFont::boldSystemFontOfSize(14));
    waitLabel_->setTextColor(QColor(80, 80, 80));
    waitLabel_->setBackgroundColor(Qt::transparent);
    waitLabel_->setText(QStringLiteral("载入中,请稍候..."));
    mainListView_->addSubview(waitLabel_);
    // Only the first-level list is open at first, so only taps right of x 230 close the view.
    hotRect_ = hotRectForLevel(1);

    auto *tap = new UITapGestureRecognizer(this, [this](UIGestureRecognizer *g) {
        // Taps on the open lists fall outside hotRect_ and leave the view open.
        if (hotRect_.contains(g->locationInView(this)))
            closeLists();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    addGestureRecognizer(tap);
}

QRectF CategoryView::hotRectForLevel(int level) const
{
    // Each rect starts where the open lists end, 230 for the first-level rows plus 182 for each
    // open side list (412, 594), and runs to 950, the backdrop's width.
    const double h = bounds().height();
    switch (level) {
    case 2:
        return QRectF(412, 0, 538, h);
    case 3:
        return QRectF(594, 0, 356, h);
    default:
        return QRectF(230, 0, 720, h);
    }
}

void CategoryView::showMainList()
{
    QPointer<CategoryView> self(this);
    UIView::animate(0.3, 0, UIViewAnimationOptionCurveEaseInOut, [self] {
        if (!self)
            return;
        self->backView_->setAlpha(0.5);
        self->mainListView_->setFrame(QRectF(0, 0, kMainWidth, self->mainListView_->frame().height()));
    });
    loadMainLists();
}

PXCategoryService *CategoryView::service()
{
    // Every first-, second- and third-level ask goes through here, so they share one service and
    // every answer comes back to receiveCategoryMainList.
    if (!categoryMainService_)
        categoryMainService_ = std::make_shared<PXCategoryService>(this, &CategoryView::receiveCategoryMainList);
    // One request at a time: a newer pick replaces what was still on its way.
    categoryMainService_->cancelService();
    return categoryMainService_.get();
}

void CategoryView::loadMainLists()
{
    service()->listCategory1stWithEbook();
}

void CategoryView::loadSecondLevel(const QString &cid)
{
    if (cid.isEmpty())
        return;
    // Recorded before asking, so an empty second-level answer can route to this category's
    // products.
    curChoiceCid_ = cid;
    service()->listCategory2st(cid);
}

void CategoryView::closeLists()
{
    QPointer<CategoryView> self(this);
    UIView::animate(
        0.25, 0, UIViewAnimationOptionCurveEaseInOut,
        [self] {
            if (!self)
                return;
            self->backView_->setAlpha(0);
            self->mainListView_->setFrame(QRectF(-kMainWidth, 0, kMainWidth, self->mainListView_->frame().height()));
            for (UIView *side : {static_cast<UIView *>(self->sub2ListView_.data()), static_cast<UIView *>(self->sub3ListView_.data())})
                if (side)
                    side->setFrame(QRectF(-kSideWidth, 0, kSideWidth, side->frame().height()));
        },
        [self](bool) {
            // The view removes itself only once the slide-out finishes.
            if (self)
                self->removeFromSuperview();
        });
    // Posted right away, while the lists are still sliding out.
    NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(kClosedNotification));
}

void CategoryView::route(const QString &link)
{
    PXUIUtils::actionForLinkURL(link, kCategoryViewLogPage);
    closeLists();
}

void CategoryView::routeProducts(const QString &cid)
{
    route(QStringLiteral("local_productlist://cate_id=%1").arg(cid));
}

void CategoryView::receiveCategoryMainList(const PXModelPtr &model)
{
    // A null answer is ignored; an error shows its message as a warning toast over the first-level
    // list and changes nothing else.
    if (!model)
        return;
    if (model->hasError()) {
        PXPadToast::showToastFromView(mainListView_, PXToastTypeWarning, model->errorMsg(), 2);
        return;
    }
    if (auto tree = std::dynamic_pointer_cast<PXCategory1st>(model)) {
        // An empty first-level answer keeps the spinner and wait text up.
        if (!tree->show1st() || tree->show1st()->isEmpty())
            return;
        spinner_->stopAnimating();
        spinner_->setHidden(true);
        waitLabel_->setHidden(true);
        QVariantList rows;
        for (const auto &entry : *tree->show1st())
            rows.append(QVariant::fromValue(entry));
        mainTable_->appendDataArray(rows, CategoryMainCell::registeredName(), 0);
        mainTable_->refreshTable();
    } else if (auto second = std::dynamic_pointer_cast<PXCat2stList>(model)) {
        // A category with nothing at the next level goes straight to its own product list, by the
        // cid recorded when it was asked.
        if (second->catArray.isEmpty())
            routeProducts(curChoiceCid_);
        else
            showSecondList(second);
    } else if (auto third = std::dynamic_pointer_cast<PXCat3stList>(model)) {
        if (third->catArray.isEmpty())
            routeProducts(curChoiceCid_);
        else
            showThirdList(third);
    }
}

void CategoryView::collapseMainRow()
{
    if (!curSelectedIndexPath_)
        return;
    QList<NSIndexPath> rows;
    // The expanded row's sub-categories follow it: with row 3 expanded over 2 subs, rows 4 and 5
    // are removed.
    for (int i = 1; i <= curSubCount_; ++i)
        rows.append(NSIndexPath{0, *curSelectedIndexPath_ + i});
    if (!rows.isEmpty()) {
        mainTable_->deleteDataArrayByIndexPaths(rows);
        mainTable_->refreshTableWithAnimation(UITableViewRowAnimation::Top);
    }
    curSelectedIndexPath_.reset();
    curSelectedSubIndexPath_.reset();
    curSubCount_ = 0;
    hideSecondList();
}

void CategoryView::PXTableViewV2DidSelectIndexPath(const NSIndexPath &path, const QVariant &data, PXTableViewV2 *)
{
    if (auto entry = data.value<std::shared_ptr<PXShow1st>>()) {
        // A first-level entry with a link other than the text "(null)" only routes there and
        // closes the view.
        if (!entry->linker().isEmpty() && entry->linker() != QLatin1String("(null)")) {
            route(entry->linker());
            return;
        }
        QVariantList subs;
        // Only object elements of sub_category become rows; an entry with none asks for its second
        // level by key instead.
        for (const PXJson &sub : entry->sub_category().elements())
            if (sub.isObject())
                subs.append(QVariant::fromValue(pxFilledModel<PXSubCategory>(sub)));
        if (subs.isEmpty()) {
            loadSecondLevel(entry->key());
            return;
        }
        int row = path.row;
        // Only one first-level row stays expanded, so another row's subs are removed first.
        if (curSelectedIndexPath_ && *curSelectedIndexPath_ != row) {
            const int previous = *curSelectedIndexPath_;
            const int removed = curSubCount_;
            mainTable_->deselectIndexPath(NSIndexPath{0, previous}, false);
            collapseMainRow();
            // Removing rows above shifts the tapped row up: with row 2 expanded over 3 subs, a tap
            // on row 7 becomes row 4 after the collapse.
            if (previous < row)
                row -= removed;
        }
        mainTable_->insertDataArray(subs, CategoryMainSubCell::registeredName(), NSIndexPath{0, row});
        mainTable_->refreshTableWithAnimation(UITableViewRowAnimation::Top);
        // Stored so the next collapse removes exactly the rows just inserted.
        curSelectedIndexPath_ = row;
        curSubCount_ = int(subs.size());
        mainTable_->selectIndexPath(NSIndexPath{0, row}, true, UITableViewScrollPosition::Top);
        return;
    }
    if (auto sub = data.value<std::shared_ptr<PXSubCategory>>()) {
        if (curSelectedSubIndexPath_ && *curSelectedSubIndexPath_ != path.row)
            mainTable_->deselectIndexPath(NSIndexPath{0, *curSelectedSubIndexPath_}, false);
        curSelectedSubIndexPath_ = path.row;
        loadSecondLevel(sub->cid());
    }
}

void CategoryView::PXTableViewV2DidDeselectIndexPath(const NSIndexPath &path, const QVariant &data, PXTableViewV2 *)
{
    // Deselecting the expanded first-level row collapses its subs and the side lists.
    if (data.value<std::shared_ptr<PXShow1st>>() && curSelectedIndexPath_ == path.row) {
        collapseMainRow();
    } else if (data.value<std::shared_ptr<PXSubCategory>>() && curSelectedSubIndexPath_ == path.row) {
        // The chosen sub-category stays chosen until another is picked.
        mainTable_->selectIndexPath(path, false, UITableViewScrollPosition::None);
    }
}

void CategoryView::slide(UIView *list, double x)
{
    QPointer<UIView> view(list);
    UIView::animate(0.25, 0, UIViewAnimationOptionCurveEaseInOut, [view, x] {
        if (view)
            view->setFrame(QRectF(x, 0, kSideWidth, view->frame().height()));
    });
}

void CategoryView::showSecondList(const std::shared_ptr<PXCat2stList> &list)
{
    if (!sub2ListView_) {
        // Created on first use just off screen to the left and placed below the first-level list,
        // so it slides out from behind it.
        sub2ListView_ = new CategorySub2View(QRectF(-kSideWidth, 0, kSideWidth, mainListView_->frame().height()));
        sub2ListView_->setDelegate(this);
        insertSubviewBelow(sub2ListView_, mainListView_);
    }
    sub2ListView_->setData2st(list);
    sub2ListView_->refreshList();
    slide(sub2ListView_, mainListView_->frame().right());
    hotRect_ = hotRectForLevel(2);
    // A new second level makes any open third list stale.
    hideThirdList();
}

void CategoryView::hideSecondList()
{
    if (!sub2ListView_)
        return;
    slide(sub2ListView_, -kSideWidth);
    hotRect_ = hotRectForLevel(1);
    hideThirdList();
}

void CategoryView::showThirdList(const std::shared_ptr<PXCat3stList> &list)
{
    if (!sub3ListView_) {
        sub3ListView_ = new CategorySub3View(QRectF(-kSideWidth, 0, kSideWidth, mainListView_->frame().height()));
        sub3ListView_->setDelegate(this);
        insertSubviewBelow(sub3ListView_, sub2ListView_ ? static_cast<UIView *>(sub2ListView_) : mainListView_.data());
    }
    sub3ListView_->setData3st(list);
    sub3ListView_->refreshList();
    slide(sub3ListView_, kMainWidth + kSideWidth);
    hotRect_ = hotRectForLevel(3);
}

void CategoryView::hideThirdList()
{
    // Nothing to do when the third list was never made or is already off screen.
    if (!sub3ListView_ || sub3ListView_->frame().x() < 0)
        return;
    slide(sub3ListView_, -kSideWidth);
    // The tap rect falls back to the second level only while the second list is on screen.
    hotRect_ = hotRectForLevel(sub2ListView_ && sub2ListView_->frame().x() >= 0 ? 2 : 1);
}

void CategoryView::CategorySub2ViewDidSelectData(const std::shared_ptr<CommonCurrentCat> &data)
{
    // A pick without an id is ignored; otherwise its id is recorded so an empty third-level answer
    // routes to its products.
    if (!data || data->px_id().isEmpty())
        return;
    curChoiceCid_ = data->px_id();
    service()->listCategory3st(data->px_id());
}

void CategoryView::CategorySub3ViewDidSelectData(const std::shared_ptr<CommonCurrentCat> &data)
{
    // A third-level pick with an id routes to its products; no deeper level is asked.
    if (data && !data->px_id().isEmpty())
        routeProducts(data->px_id());
}
