#include "Classes/Ruzuzurroveriv/Outlets/WeiBrandViewController.h"

#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Ruzuzurroveriv/Outlets/MervaleViewController.h"
#include "Classes/Ruzuzurroveriv/SalesScreenParts.h"
#include "Classes/Shopstore/TilesViewCell.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

namespace {
constexpr double kBrandTitleHeight = 50;
constexpr double kBrandTileWidth = 293;
constexpr double kBrandTileHeight = 117.5;
constexpr double kBrandToastSeconds = 2.5;
constexpr double kBrandRowGap = 40;
const QColor kBrandRed(255, 70, 60);
const QColor kBrandRowGrey(200, 200, 200);

UIImageView *brandRowEdge(const QRectF &frame, const QString &picture)
{
    auto *edge = new UIImageView(frame);
    edge->setImage(UIImage::imageNamed(picture));
    edge->setBackgroundColor(Qt::transparent);
    return edge;
}
} // namespace

WeiBrandViewController::WeiBrandViewController() = default;

WeiBrandViewController::~WeiBrandViewController()
{
    if (tileslistview_) {
        tileslistview_->setDelegate(nullptr);
        tileslistview_->setDataSource(nullptr);
    }
    if (outletsService_)
        outletsService_->releaseService();
    if (outletsBrandService_)
        outletsBrandService_->releaseService();
}

void WeiBrandViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = salesPrepareRoot(this);
    const double width = root->frame().width();

    titleview_ = new UIView(QRectF(0, 0, width, kBrandTitleHeight));
    titleview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    salesApplyTitlePattern(titleview_);
    auto *title = new UILabel(QRectF(20, 10, 80, 30));
    title->setText(QStringLiteral("岚品阁"));
    title->setTextColor(Qt::white);
    title->setTextAlignment(NSTextAlignment::Left);
    title->setFont(UIFont::systemFontOfSize(22));
    title->setBackgroundColor(Qt::transparent);
    titleview_->addSubview(title);

    const double barWidth = titleview_->frame().width();
    popview_ = new UIScrollView(QRectF(kRowX, 0, barWidth - 320, kBrandTitleHeight));
    popview_->setBackgroundColor(Qt::transparent);
    popview_->setAlwaysBounceHorizontal(true);
    popview_->setShowsHorizontalScrollIndicator(false);
    popview_->setBouncesZoom(false);
    titleview_->addSubview(popview_);
    titleview_->addSubview(brandRowEdge(QRectF(barWidth - 27, 0, 7, 49), QStringLiteral("weibd_right.png")));
    titleview_->addSubview(brandRowEdge(QRectF(298, 0, 7, 49), QStringLiteral("weibd_left.png")));
    root->addSubview(titleview_);

    PXTileGridSpacing spacing;
    spacing.xBlank = 20;
    tileslistview_ = PXTilesView::makeProductGrid(
        QRectF(0, kBrandTitleHeight, width, root->frame().height() - kBrandTitleHeight), this, this, spacing);
    tileslistview_->setBackgroundColor(Qt::white);
    root->addSubview(tileslistview_);

    page_ = QStringLiteral("1");
    page_size_ = QStringLiteral("15");
    getOutletsCategories();
}

void WeiBrandViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (!arraybrands_.isEmpty() && tileslistview_)
        tileslistview_->reloadTiles();
}

void WeiBrandViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    if (tileslistview_)
        tileslistview_->clearTiles();
}

void WeiBrandViewController::getOutletsCategories()
{
    if (!outletsService_)
        outletsService_ = std::make_shared<PXMervaleService>(this, &WeiBrandViewController::CategoriesLoData);
    outletsService_->cancelService();
    outletsService_->getWeiCategories();
}

void WeiBrandViewController::CategoriesLoData(const PXModelPtr &answer)
{
    if (!answer || answer->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, answer ? answer->errorMsg() : QString(),
                                      kBrandToastSeconds);
        if (arrayCategorite_.isEmpty())
            showSalesRetryView(tileslistview_, this, [this] { getOutletsCategories(); });
        return;
    }
    if (tileslistview_)
        PXEmptyView::closeFromView(tileslistview_);
    auto categories = std::dynamic_pointer_cast<PXWeiCategories>(answer);
    if (!categories || !categories->categories() || categories->categories()->isEmpty())
        return;
    arrayCategorite_ = *categories->categories();
    // The link's category when the channel has it, else the first; the marked button follows
    // the choice.
    qint64 chosen = 0;
    for (qint64 i = 0; !postcategory_id_.isEmpty() && i < arrayCategorite_.size(); ++i) {
        if (arrayCategorite_.at(i)->category_id() == postcategory_id_) {
            chosen = i;
            break;
        }
    }
    Infoindex_ = chosen;
    const QString id = arrayCategorite_.at(chosen)->category_id();
    if (!id.isEmpty())
        updateCategories(arrayCategorite_);
    GetOutletsBrands(id);
}

QList<UIButton *> WeiBrandViewController::categoryButtons() const
{
    QList<UIButton *> buttons;
    if (!popview_)
        return buttons;
    for (UIView *v : popview_->subviews()) {
        if (auto *button = qobject_cast<UIButton *>(v))
            buttons.append(button);
    }
    return buttons;
}

void WeiBrandViewController::updateCategories(const QList<std::shared_ptr<PXWeiCategorieInfo>> &categories)
{
    for (UIButton *old : categoryButtons())
        old->removeFromSuperview();
    const QFont font = UIFont::systemFontOfSize(14);
    double x = 0;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        const QString title = QStringLiteral("   %1   ").arg(categories.at(i)->title());
        const double w = qMin(1000.0, PXTextMeasure::widthOfText(title, font));
        UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(QRectF(x, 12.5, w, 30));
        button->setTitle(title);
        button->titleLabel()->setFont(font);
        button->setTag(int(i));
        button->addTarget(this, [this](UIControl *sender, UIEvent *) { catebtnPress(sender->tag()); },
                          UIControlEventTouchUpInside);
        popview_->addSubview(button);
        popview_->setContentSize(QSizeF(x + w + kBrandRowGap, popview_->frame().height()));
        x += w + kBrandRowGap;
    }
    markCategoryButton(int(Infoindex_));
    if (Infoindex_ > 0 && Infoindex_ < categories.size()) {
        strcategory_name_ = categories.at(Infoindex_)->title();
        // The chosen button's right edge 300 points into the row, as far as the row scrolls.
        const UIButton *chosen = categoryButtons().value(int(Infoindex_));
        if (!chosen)
            return;
        const double most = qMax(0.0, popview_->contentSize().width() - popview_->frame().width());
        const double offset = qBound(0.0, chosen->frame().right() - kRowX, most);
        popview_->setContentOffset(QPointF(offset, 0), true);
    } else if (!categories.isEmpty()) {
        strcategory_name_ = categories.first()->title();
    }
}

void WeiBrandViewController::markCategoryButton(int index)
{
    markedCategory_ = index;
    for (UIButton *button : categoryButtons()) {
        const bool chosen = button->tag() == index;
        button->setTitleColor(chosen ? QColor(Qt::white) : kBrandRowGrey);
        button->setBackgroundColor(chosen ? kBrandRed : QColor(Qt::transparent));
    }
}

void WeiBrandViewController::catebtnPress(int index)
{
    markCategoryButton(index);
    if (index < 0 || index >= arrayCategorite_.size())
        return;
    strcategory_name_ = arrayCategorite_.at(index)->title();
    GetOutletsBrands(arrayCategorite_.at(index)->category_id());
}

void WeiBrandViewController::GetOutletsBrands(const QString &categoryId)
{
    requestBrands(categoryId, 1);
}

void WeiBrandViewController::requestBrands(const QString &categoryId, int page)
{
    if (categoryId.isEmpty())
        return;
    if (!outletsBrandService_)
        outletsBrandService_ = std::make_shared<PXMervaleService>(this, &WeiBrandViewController::BrandLodData);
    // Only the newest brands request may reach the grid. Any request but a load-more replaces
    // the grid (a load-more marks itself once sent).
    requests_.replacingSent();
    outletsBrandService_->cancelService();
    category_id_ = categoryId;
    pendingPage_ = page;
    outletsBrandService_->getWeiBrands(category_id_, QString::number(page), page_size_);
}

void WeiBrandViewController::BrandLodData(const PXModelPtr &answer)
{
    if (tileslistview_)
        PXEmptyView::closeFromView(tileslistview_);
    const bool replacing = requests_.answeredReplacing();
    auto brands = std::dynamic_pointer_cast<PXWeiBrand>(answer);
    if (!answer || answer->hasError() || !brands) {
        // A failed category leaves the brands shown, and what their next page asks.
        if (replacing && requests_.shown())
            showQueryAgain(*requests_.shown());
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, answer ? answer->errorMsg() : QString(),
                                      kBrandToastSeconds);
        if (tileslistview_)
            tileslistview_->doneLoading();
        if (arraybrands_.isEmpty())
            showSalesRetryView(tileslistview_, this, [this] { requestBrands(category_id_, 1); });
        return;
    }
    page_ = QString::number(pendingPage_);
    bool more = false;
    if (const auto &info = brands->pageInfo()) {
        if (!info->page().isEmpty())
            page_ = info->page();
        if (!info->pagesize().isEmpty())
            page_size_ = info->pagesize();
        more = pxIntValue(page_) < pxIntValue(info->page_count());
    }
    requests_.shows({category_id_, strcategory_name_, page_, markedCategory_});
    if (!tileslistview_)
        return;
    tileslistview_->setLoadMoreEnabled(more);
    if (!brands->brands().isEmpty()) {
        if (pxIntValue(page_) == 1)
            arraybrands_.clear();
        arraybrands_.append(brands->brands());
        tileslistview_->reloadTiles();
        return;
    }
    if (pxIntValue(page_) > 1) {
        // A page past the end takes nothing away from what is shown.
        tileslistview_->doneLoading();
        return;
    }
    arraybrands_.clear();
    tileslistview_->reloadTiles();
    PXEmptyView::showFromView(tileslistview_, UIImage::imageNamed(QStringLiteral("whish_empty.png")),
                              QStringLiteral("岚品阁此分类没有商品"), this, QStringLiteral("去逛逛"),
                              [this] { gotoFirstOutletsPage(); });
}

void WeiBrandViewController::showQueryAgain(const ShownQuery &query)
{
    category_id_ = query.categoryId;
    strcategory_name_ = query.categoryName;
    page_ = query.page;
    markCategoryButton(query.markedCategory);
}

void WeiBrandViewController::gotoFirstOutletsPage()
{
    if (tileslistview_)
        PXEmptyView::closeFromView(tileslistview_);
    for (UIButton *button : categoryButtons())
        button->removeFromSuperview();
    getOutletsCategories();
}

qint64 WeiBrandViewController::numberOfTilesInTilesView(PXTilesView *)
{
    return arraybrands_.size();
}

QSizeF WeiBrandViewController::tilesViewSizeForIndex(PXTilesView *, qint64)
{
    return QSizeF(kBrandTileWidth, kBrandTileHeight);
}

UIView *WeiBrandViewController::tilesViewViewForIndex(PXTilesView *, qint64 index)
{
    if (index < 0 || index >= arraybrands_.size())
        return nullptr;
    auto *cell = new TilesViewCell(QRectF(0, 0, kBrandTileWidth, kBrandTileHeight));
    cell->setBackgroundColor(Qt::white);
    cell->UpdateBrandView(arraybrands_.at(index));
    return cell;
}

void WeiBrandViewController::tilesViewDidSelect(UIView *, qint64 index)
{
    if (index < 0 || index >= arraybrands_.size())
        return;
    const auto &brand = arraybrands_.at(index);
    auto *products = new MervaleViewController();
    products->setShopid(brand->shop_id());
    products->setActiveid(brand->active_id());
    products->setBrandid(brand->brand_id());
    products->setCategoryname(strcategory_name_);
    if (UINavigationController *nav = navigationController())
        nav->pushViewController(products, true);
    else if (PXLinkPresenter *presenter = PXLinkRouter::presenter())
        presenter->pushOnCanvas(products, true);
    else
        delete products;
}

void WeiBrandViewController::tilesViewDidTrigger(PXListTriggerKind kind)
{
    if (kind != PXListTriggerLoadMore || category_id_.isEmpty() || !requests_.mayAskNextPage())
        return;
    requestBrands(category_id_, pxIntValue(page_) + 1);
    requests_.nextPageSent();
}
