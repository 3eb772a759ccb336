#include "Classes/Shopstore/StoreFiterDetailViewCtrler.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/Shopstore/PXShopService.h"
#include "Classes/Shopstore/TilesViewCell.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

namespace {
const QColor kFiterGridTabGrey(150, 150, 150);
const QSizeF kFiterGridTileSize(212, 280);
constexpr int kFiterGridShowEvent = 6000;
constexpr int kFiterGridSortEvent = 4185;

// The tabs left to right: title and the sort value it sends. "评分" sends "discount" and "折扣"
// sends "rank", as the native shop header pairs them.
struct FiterGridTab {
    const char *title;
    const char *sort;
};
constexpr FiterGridTab kFiterGridTabs[] = {{"销量", "sale"}, {"评分", "discount"}, {"时间", "time"}, {"价格", "price"}, {"折扣", "rank"}};
} // namespace

StoreFiterDetailViewCtrler::StoreFiterDetailViewCtrler() = default;

StoreFiterDetailViewCtrler::~StoreFiterDetailViewCtrler()
{
    if (shopSearchservice_)
        shopSearchservice_->releaseService();
    if (tableviewlist_)
        tableviewlist_->clearTiles();
}

void StoreFiterDetailViewCtrler::setStorecategoriteValues(const QVariantMap &values)
{
    auto category = std::make_shared<Storecategorite>();
    category->setShopID(values.value(QStringLiteral("shopID")).toString());
    category->setCategory(values.value(QStringLiteral("category")).toString());
    storecategorite_ = category;
}

QVariantMap StoreFiterDetailViewCtrler::storecategoriteValues() const
{
    if (!storecategorite_)
        return {};
    return {{QStringLiteral("shopID"), storecategorite_->shopID()}, {QStringLiteral("category"), storecategorite_->Category()}};
}

QString StoreFiterDetailViewCtrler::sortValueForTitle(const QString &title)
{
    for (const FiterGridTab &tab : kFiterGridTabs) {
        if (title == QString::fromUtf8(tab.title))
            return QString::fromLatin1(tab.sort);
    }
    return QStringLiteral("");
}

void StoreFiterDetailViewCtrler::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    root->setBackgroundColor(Qt::white);
    root->setFrame(QRectF(74, 0, 950, 748));
    const double width = root->frame().width();
    const double height = root->frame().height();
    selectBtag_ = 0;
    currentPage_ = QStringLiteral("1");
    pagesize_ = QStringLiteral("10");
    sorttype_ = QStringLiteral("sale");
    arraylistproduct_.clear();
    if (storecategorite_) {
        categoryID_ = storesubcat_ ? storesubcat_->Category() : storecategorite_->Category();
        strshopid_ = storesubcat_ ? storesubcat_->shopID() : storecategorite_->shopID();
    }

    titleView_ = new UIView(QRectF(0, 0, width, kTitleHeight));
    titleView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    const UIImage pattern = UIImage::imageNamed(QStringLiteral("toptitle.jpg"));
    if (!pattern.isNull())
        titleView_->setBackgroundPattern(pattern.pixmap());
    root->addSubview(titleView_);
    labelName_ = new UILabel(QRectF(10, 10, 645, 30));
    labelName_->setBackgroundColor(Qt::transparent);
    labelName_->setFont(UIFont::systemFontOfSize(22));
    labelName_->setTextColor(Qt::white);
    labelName_->setTextAlignment(NSTextAlignment::Left);
    labelName_->setNumberOfLines(1);
    if (storecategorite_ && !storecategorite_->Name().isNull())
        strname_ += QStringLiteral(" > %1").arg(storecategorite_->Name());
    if (storesubcat_ && !storesubcat_->Name().isNull())
        strname_ += QStringLiteral(" > %1").arg(storesubcat_->Name());
    labelName_->setText(strname_);
    titleView_->addSubview(labelName_);
    updateButton();

    tableviewlist_ = PXTilesView::makeProductGrid(QRectF(0, kTitleHeight, width, height - kTitleHeight), this, this,
                                                  {15, 20, 22.5, 24.5, 20});
    root->addSubview(tableviewlist_);
    updateCategoryID(categoryID_);
}

void StoreFiterDetailViewCtrler::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (!arraylistproduct_.isEmpty() && tableviewlist_)
        tableviewlist_->reloadTiles();
    UserOperateLog::AddUserOperate(kLogPage, kFiterGridShowEvent, QStringLiteral("cid=%1").arg(categoryID_), QString(),
                                   QStringLiteral("source=%1").arg(kSourcePage));
}

void StoreFiterDetailViewCtrler::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    if (tableviewlist_)
        tableviewlist_->clearTiles();
}

void StoreFiterDetailViewCtrler::updateButton()
{
    for (int tag = 0; tag < kTabCount; ++tag) {
        auto *tab = new UIButtonSortType(QRectF(645 + 60 * tag, 15, 60, 20));
        if (tab->backImageView())
            tab->backImageView()->setHidden(true);
        tab->setTag(tag);
        tab->setTitle(QString::fromUtf8(kFiterGridTabs[tag].title));
        tab->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        tab->setTitleColor(tag == 0 ? QColor(Qt::white) : kFiterGridTabGrey);
        tab->addTarget(this, [this](UIControl *sender, UIEvent *) { actionSortType(static_cast<UIButton *>(sender)); },
                       UIControlEventTouchUpInside);
        titleView_->addSubview(tab);
        tabs_.append(tab);
    }
}

void StoreFiterDetailViewCtrler::actionSortType(UIButton *tab)
{
    if (!tab)
        return;
    for (const QPointer<UIButtonSortType> &other : std::as_const(tabs_)) {
        if (other)
            other->setTitleColor(other.data() == tab ? QColor(Qt::white) : kFiterGridTabGrey);
    }
    const QString title = tab->titleForState(UIControlStateNormal);
    const QString value = sortValueForTitle(title);
    if (tab->tag() == selectBtag_)
        return;
    selectBtag_ = tab->tag();
    updataSortFuntion(value);
    UserOperateLog::AddUserOperate(kLogPage, kFiterGridSortEvent, QString(), QString(),
                                   QStringLiteral("source=%1#tab=%2").arg(kSourcePage).arg(title));
}

void StoreFiterDetailViewCtrler::updataSortFuntion(const QString &sortType)
{
    if (sortType.isNull())
        return;
    sorttype_ = sortType;
    currentPage_ = QStringLiteral("1");
    getSearchShopstore();
}

void StoreFiterDetailViewCtrler::updateCategoryID(const QString &categoryID)
{
    categoryID_ = categoryID;
    currentPage_ = QStringLiteral("1");
    getSearchShopstore();
}

void StoreFiterDetailViewCtrler::getSearchShopstore()
{
    requestPage(currentPage_);
}

void StoreFiterDetailViewCtrler::requestPage(const QString &page)
{
    if (!shopSearchservice_)
        shopSearchservice_ = std::make_shared<PXShopService>(this, &StoreFiterDetailViewCtrler::SearchLoadData);
    requestedPage_ = page;
    // Any request but a load-more replaces the grid (a load-more marks itself once sent).
    requests_.replacingSent();
    // A newer request supersedes the one in flight: its answer must not reach the grid.
    shopSearchservice_->cancelService();
    shopSearchservice_->searchInShop(strshopid_, page, pagesize_, categoryID_, keyword_, sorttype_);
}

QString StoreFiterDetailViewCtrler::titleOf(const PXJson &answer) const
{
    if (!answer.isObject())
        return strname_;
    QString title = answer["shop_name"].isNil() ? QString() : answer["shop_name"].description();
    for (const PXJson &step : answer["category_path"].elements())
        title += QStringLiteral(" > %1").arg(step["categoryName"].isNil() ? QString() : step["categoryName"].description());
    return title;
}

void StoreFiterDetailViewCtrler::SearchLoadData(const PXModelPtr &model)
{
    PXEmptyView::closeFromView(tableviewlist_);
    const bool replacing = requests_.answeredReplacing();
    auto page = std::dynamic_pointer_cast<PXSearchstore>(model);
    if (!model || model->hasError() || !page) {
        // The failed page stays unasked: the next load-more trigger asks it again.
        tableviewlist_->doneLoading();
        // A failed sort leaves the products shown, and what their next page asks.
        if (replacing && requests_.shown())
            showQueryAgain(*requests_.shown());
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, model ? model->errorMsg() : QString(), kWarningSeconds);
        return;
    }
    searchstore_ = page;
    strname_ = titleOf(page->dictOriginalData());
    labelName_->setText(strname_);
    currentPage_ = requestedPage_;
    if (page->compage) {
        pagecount_ = page->compage->pagecount();
        if (!page->compage->pageindex().isEmpty())
            currentPage_ = page->compage->pageindex();
    }
    requests_.shows(shownQuery());
    tableviewlist_->setLoadMoreEnabled(currentPage_.toInt() < pagecount_.toInt());
    const bool firstPage = currentPage_.toInt() == 1;
    if (tableviewlist_->showProductPage(arraylistproduct_, page->products, firstPage))
        return;
    QPointer<StoreFiterDetailViewCtrler> self(this);
    PXEmptyView::showFromView(tableviewlist_, UIImage::imageNamed(QStringLiteral("cate_empty.png")), kEmptyMessage, this,
                              kEmptyButton, [self] {
                                  if (self)
                                      self->gotofirstPage();
                              });
    tableviewlist_->reloadTiles();
}

StoreFiterDetailViewCtrler::ShownQuery StoreFiterDetailViewCtrler::shownQuery() const
{
    return {categoryID_, sorttype_, currentPage_, selectBtag_, PXSortBarRules::lookOf(tabs_, sorttype_)};
}

void StoreFiterDetailViewCtrler::showQueryAgain(const ShownQuery &query)
{
    categoryID_ = query.categoryID;
    sorttype_ = query.sortType;
    currentPage_ = query.currentPage;
    selectBtag_ = query.selectBtag;
    PXSortBarRules::showLook(query.tabsLook);
}

void StoreFiterDetailViewCtrler::gotofirstPage()
{
    PXUIUtils::actionForLinkURL(QStringLiteral("index://"));
}

// ---------------------------------------------------------------- tiles

qint64 StoreFiterDetailViewCtrler::numberOfTilesInTilesView(PXTilesView *)
{
    return arraylistproduct_.size();
}

QSizeF StoreFiterDetailViewCtrler::tilesViewSizeForIndex(PXTilesView *, qint64)
{
    return kFiterGridTileSize;
}

UIView *StoreFiterDetailViewCtrler::tilesViewViewForIndex(PXTilesView *, qint64 index)
{
    if (index < 0 || index >= arraylistproduct_.size())
        return nullptr;
    auto *cell = new TilesViewCell(QRectF(QPointF(0, 0), kFiterGridTileSize));
    cell->setBackgroundColor(Qt::white);
    cell->UpdateView(arraylistproduct_.at(index));
    return cell;
}

void StoreFiterDetailViewCtrler::tilesViewDidSelect(UIView *, qint64 index)
{
    if (index < 0 || index >= arraylistproduct_.size() || !arraylistproduct_.at(index))
        return;
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(arraylistproduct_.at(index)->product_id()), 0,
                                QVariant());
}

void StoreFiterDetailViewCtrler::tilesViewDidTrigger(PXListTriggerKind kind)
{
    if (kind != PXListTriggerLoadMore || !requests_.mayAskNextPage())
        return;
    // The page after the last one that arrived; the current page moves when this one arrives.
    requestPage(QString::number(currentPage_.toInt() + 1));
    requests_.nextPageSent();
}
