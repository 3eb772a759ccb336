/*
 * Shows one outlet sale's products as a paged tile grid under a title bar that leads back.
 * viewDidLoad builds the bar and the grid and asks for page 1. requestPage sends one page at a
 * time through a single PXMervaleService, cancelling any earlier request. outletsProductsDidLoad
 * merges the answer into arrayprdlist_, which the grid's data-source methods read, and the grid's
 * load-more trigger asks for page_ + 1. weiproduct_ stays null until the first good answer, and it
 * decides whether loading and failure show over the whole screen or only in the grid's footer.
 */
#include "Classes/Ruzuzurroveriv/Outlets/MervaleViewController.h"

#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Ruzuzurroveriv/Outlets/WeiBrandViewController.h"
#include "Classes/Ruzuzurroveriv/SalesScreenParts.h"
#include "Classes/Shopstore/TilesViewCell.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"

namespace {
constexpr double kSaleTitleHeight = 50;
constexpr double kSaleTileWidth = 215;
constexpr double kSaleTileHeight = 300;
const QColor kSaleGrey(200, 200, 200);

// The shared look of the title texts: 22-point grey, left-aligned, on a clear ground.
UILabel *saleTitleLabel(const QString &text, const QRectF &frame)
{
    auto *label = new UILabel(frame);
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(22));
    label->setTextColor(kSaleGrey);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setBackgroundColor(Qt::transparent);
    return label;
}
} // namespace

MervaleViewController::MervaleViewController() = default;

MervaleViewController::~MervaleViewController()
{
    // The grid is told to stop calling back before this object goes.
    if (tablelistView_) {
        tablelistView_->setDelegate(nullptr);
        tablelistView_->setDataSource(nullptr);
    }
    if (outletsService_)
        outletsService_->releaseService();
}

void MervaleViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = salesPrepareRoot(this);
    const double width = root->frame().width();

    titleview_ = new UIView(QRectF(0, 0, width, kSaleTitleHeight));
    salesApplyTitlePattern(titleview_);
    const QString channel = QStringLiteral("岚品阁");
    // The channel name is capped at 280 points. The arrow follows 10 points after it, and the
    // arrow's right edge is where a sale title later starts.
    const double w = qMin(280.0, PXTextMeasure::widthOfText(channel, UIFont::systemFontOfSize(22)));
    titleview_->addSubview(saleTitleLabel(channel, QRectF(20, 10, w, 30)));
    auto *arrow = new UIImageView(QRectF(w + 30, 17, 9, 16));
    arrow->setImage(UIImage::imageNamed(QStringLiteral("wei_arrow.png")));
    arrow->setBackgroundColor(Qt::transparent);
    titleview_->addSubview(arrow);
    arrowRight_ = arrow->frame().right();

    const QString others = QStringLiteral("其他的品牌 >");
    const QFont small = UIFont::systemFontOfSize(14);
    // The link text is capped at 160 points wide, and the button ends 20 points from the right
    // edge.
    const double w2 = qMin(160.0, PXTextMeasure::widthOfText(others, small));
    UIButton *back = UIButton::buttonWithType(UIButtonType::Custom);
    back->setFrame(QRectF(width - (w2 + 20), 0, w2, kSaleTitleHeight));
    back->setBackgroundColor(Qt::transparent);
    back->setTitle(others);
    back->setTitleColor(kSaleGrey);
    back->titleLabel()->setFont(small);
    back->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Right);
    // A clear button over the whole bar makes any tap on it go back, not just a tap on the link
    // text.
    UIButton *cover = UIButton::buttonWithType(UIButtonType::Custom);
    cover->setFrame(QRectF(0, 0, width, kSaleTitleHeight));
    cover->setBackgroundColor(Qt::transparent);
    for (UIButton *b : {back, cover}) {
        b->addTarget(this, [this](UIControl *, UIEvent *) { backsuperview(); }, UIControlEventTouchUpInside);
        titleview_->addSubview(b);
    }
    root->addSubview(titleview_);

    PXTileGridSpacing spacing;
    spacing.xBlank = 20;
    tablelistView_ = PXTilesView::makeProductGrid(
        QRectF(0, kSaleTitleHeight, width, root->frame().height() - kSaleTitleHeight), this, this, spacing);
    // The footer waits for the first answer's paging; a pressed product gets no dark cover, unlike
    // the brand grid before it.
    tablelistView_->setLoadMoreEnabled(false);
    tablelistView_->setShadowEnabled(false);
    root->addSubview(tablelistView_);

    // Paging starts at page 1 with 40 per page; the answer may replace both values.
    page_ = QStringLiteral("1");
    pagesize_ = QStringLiteral("40");
    GetOutletsProducts();
}

void MervaleViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Tiles dropped in viewDidDisappear are rebuilt on return, once there is data to show.
    if (weiproduct_ && tablelistView_)
        tablelistView_->reloadTiles();
}

void MervaleViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    // Leaving the screen drops the tile views; arrayprdlist_ keeps the data.
    if (tablelistView_)
        tablelistView_->clearTiles();
}

void MervaleViewController::GetOutletsProducts()
{
    requestPage(1);
}

void MervaleViewController::requestPage(int page)
{
    if (!outletsService_)
        outletsService_ = std::make_shared<PXMervaleService>(this, &MervaleViewController::outletsProductsDidLoad);
    // Only the newest page request may reach the grid.
    outletsService_->cancelService();
    // The page asked for is remembered, since the answer may not name its own page.
    pendingPage_ = page;
    // The first page is awaited over the grid; later pages show in its footer.
    if (!weiproduct_) {
        PXLoadingView::showFromView(view());
        keepTitleOnTop();
    }
    // The one-letter argument is chosen by PXUIUtils::isHighScreen, and the page goes as a decimal
    // string.
    outletsService_->getWeiproducts(shopid_, activeid_, brandid_,
                                    PXUIUtils::isHighScreen() ? QStringLiteral("e") : QStringLiteral("h"),
                                    QString::number(page), pagesize_);
}

void MervaleViewController::outletsProductsDidLoad(const PXModelPtr &answer)
{
    auto product = std::dynamic_pointer_cast<PXWeiProduct>(answer);
    // The loading face is closed for every answer, good or not.
    PXLoadingView::closeFromView(view());
    if (!answer || answer->hasError() || !product) {
        // Dropped silently; the footer asks the same page again, and a first page that failed
        // shows the no-network or server-busy face, whose tap asks again.
        if (tablelistView_)
            tablelistView_->doneLoading();
        if (!weiproduct_) {
            pxShowLoadFailureFace(view(), this, [this] { GetOutletsProducts(); });
            keepTitleOnTop();
        }
        return;
    }
    weiproduct_ = product;
    if (!product->title().isEmpty())
        showSaleTitle(product->title());
    // Asking for page 2 of an answer whose pagecount is 3 leaves more true, while page 3 of 3
    // turns the footer off. An empty page or pagesize in the answer keeps the value that was asked
    // for.
    page_ = QString::number(pendingPage_);
    bool more = false;
    if (const auto &info = product->pageInfo()) {
        if (!info->page().isEmpty())
            page_ = info->page();
        if (!info->pagesize().isEmpty())
            pagesize_ = info->pagesize();
        more = pxIntValue(page_) < pxIntValue(info->pagecount());
    }
    if (!product->products().isEmpty()) {
        // Page 1 replaces the list, so asking for page 1 again does not duplicate products; later
        // pages append.
        if (pxIntValue(page_) == 1)
            arrayprdlist_.clear();
        arrayprdlist_.append(product->products());
    }
    if (!tablelistView_)
        return;
    // A page without products adds nothing; the footer still follows the answer.
    tablelistView_->setLoadMoreEnabled(more);
    tablelistView_->reloadTiles();
}

void MervaleViewController::keepTitleOnTop()
{
    // The faces cover the screen; the title bar still leads back to the brands.
    if (titleview_)
        view()->bringSubviewToFront(titleview_);
}

void MervaleViewController::showSaleTitle(const QString &title)
{
    const QFont font = UIFont::systemFontOfSize(22);
    // The sale title starts 10 points after the arrow and is capped at 1000 points wide.
    const QRectF frame(arrowRight_ + 10, 10, qMin(1000.0, PXTextMeasure::widthOfText(title, font)), 30);
    // A second title reuses the tagged label instead of adding another.
    if (auto *shown = qobject_cast<UILabel *>(titleview_->viewWithTag(kSaleTitleTag))) {
        shown->setText(title);
        shown->setFrame(frame);
        return;
    }
    UILabel *label = saleTitleLabel(title, frame);
    label->setTag(kSaleTitleTag);
    // Under the buttons, so the whole bar still leads back.
    titleview_->insertSubview(label, 0);
}

void MervaleViewController::backsuperview()
{
    UINavigationController *nav = navigationController();
    if (!nav)
        return;
    const QList<UIViewController *> stack = nav->viewControllers();
    // When more than two screens are stacked and a WeiBrandViewController lies just below, it is
    // popped back to with animation. Otherwise this screen goes without animation and the outlets
    // home is opened by link.
    if (stack.size() > 2 && PXScreenFactory::isKindOf(stack.at(stack.size() - 2), QStringLiteral("WeiBrandViewController"))) {
        nav->popViewController(true);
        return;
    }
    nav->popViewController(false);
    PXUIUtils::actionForLinkURL(QStringLiteral("outlets://"));
}

qint64 MervaleViewController::numberOfTilesInTilesView(PXTilesView *)
{
    return arrayprdlist_.size();
}

QSizeF MervaleViewController::tilesViewSizeForIndex(PXTilesView *, qint64)
{
    return QSizeF(kSaleTileWidth, kSaleTileHeight);
}

UIView *MervaleViewController::tilesViewViewForIndex(PXTilesView *, qint64 index)
{
    // An index outside the list gives no tile.
    if (index < 0 || index >= arrayprdlist_.size())
        return nullptr;
    auto *cell = new TilesViewCell(QRectF(0, 0, kSaleTileWidth, kSaleTileHeight));
    cell->setBackgroundColor(Qt::white);
    cell->UpdateProductView(arrayprdlist_.at(index));
    return cell;
}

void MervaleViewController::tilesViewDidSelect(UIView *, qint64 index)
{
    if (index < 0 || index >= arrayprdlist_.size())
        return;
    // The product link is logged under kLogPage with an empty value.
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(arrayprdlist_.at(index)->px_id()), kLogPage,
                                QVariant());
}

void MervaleViewController::tilesViewDidTrigger(PXListTriggerKind kind)
{
    // Load-more asks for the page after the last one answered, so page_ "2" requests 3; other
    // trigger kinds are ignored.
    if (kind == PXListTriggerLoadMore)
        requestPage(pxIntValue(page_) + 1);
}
