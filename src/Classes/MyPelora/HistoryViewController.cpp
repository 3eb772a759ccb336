/*
 * Shows the product history as a grid. viewDidLoad builds a red title bar with a clear button and
 * a tiles view that uses this controller as data source and delegate. Each appearance schedules
 * layoutElements, which rereads the stored history into histories_ and either reloads the tiles or
 * shows the empty view; each disappearance clears the tiles. The tile callbacks read histories_ by
 * index, build a tile per product with makeTile and open the product's link on a tap. clearAction
 * empties the stored history and, only when that works, drops histories_ and shows the empty view.
 */
#include "Classes/MyPelora/HistoryViewController.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/PXObject.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

namespace {

const QRectF kHistoryGridTitleFrame{20, 10, 200, 30};
// The clear button is placed against the bar's right edge, at x = width − 70.
const QSizeF kHistoryGridClearSize{70, 50};
// The image fills the 213-point tile width; the name sits below it at y 218 and the price at y
// 263, inside the 286-point tile height.
const QRectF kHistoryTileImageFrame{0, 0, 213, 213};
const QRectF kHistoryTileNameFrame{5, 218, 203, 40};
const QRectF kHistoryTilePriceFrame{5, 263, 100, 20};
// The strike line reaches 2 points past the text on each side and lies 10 points below the label's
// top, about the middle of its 20-point height.
constexpr double kHistoryTileLineInset = 2;
constexpr double kHistoryTileLineTop = 10;
const QColor kHistoryGridBackground(250, 250, 250);
const QColor kHistoryGridRed(255, 70, 60);
const QColor kHistoryGridName(50, 50, 50);
const QColor kHistoryGridGrey(150, 150, 150);
const QColor kHistoryGridBorder(230, 230, 230);
const QColor kHistoryGridClearGrey(200, 200, 200);

// Adds the label to the tile and returns it so callers can set line count or measure it.
UILabel *historyTileLabel(UIView *tile, const QRectF &frame, double size, const QColor &color, const QString &text)
{
    auto *label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(color);
    label->setText(text);
    tile->addSubview(label);
    return label;
}

} // namespace

HistoryViewController::HistoryViewController(QObject *parent) : UIViewController(parent)
{
    setTitle(QStringLiteral("浏览历史"));
}

void HistoryViewController::viewDidLoad()
{
    // The bar is hidden because this screen draws its own title bar.
    if (navigationController())
        navigationController()->setNavigationBarHidden(true);
    view()->setBackgroundColor(kHistoryGridBackground);
    const double width = PXUIUtils::canvasUseableWidth();
    auto *bar = new UIImageView(QRectF(0, 0, width, kTitleBarHeight));
    bar->setImage(UIImage::imageNamed(QStringLiteral("toptitle.jpg")));
    bar->setBackgroundColor(kHistoryGridRed);
    // Turned on so that taps reach the clear button inside the bar.
    bar->setUserInteractionEnabled(true);
    view()->addSubview(bar);
    auto *title = new UILabel(kHistoryGridTitleFrame);
    title->setText(QStringLiteral("浏览历史"));
    title->setFont(UIFont::systemFontOfSize(22));
    title->setTextColor(Qt::white);
    bar->addSubview(title);
    auto *clear = new UIButton(QRectF(QPointF(width - kHistoryGridClearSize.width(), 0), kHistoryGridClearSize));
    clear->setTitle(QStringLiteral("清空"));
    clear->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    clear->setTitleColor(kHistoryGridClearGrey);
    clear->setTitleColor(kHistoryGridRed, UIControlStateHighlighted);
    clear->addTarget(this, [this](UIControl *, UIEvent *) { clearAction(); }, UIControlEventTouchUpInside);
    bar->addSubview(clear);

    // The grid takes the usable height left under the 50-point title bar.
    tilesView_ = new PXTilesView(QRectF(0, kTitleBarHeight, width, PXUIUtils::canvasUseableHeight() - kTitleBarHeight));
    // The whole history comes in one read, so there is no further page to load.
    tilesView_->setLoadMoreEnabled(false);
    tilesView_->setShadowEnabled(true);
    tilesView_->setClipsToBounds(true);
    // Grid margins and gaps are handed over as strings in points.
    tilesView_->setParams({{QStringLiteral("x_offset"), QStringLiteral("15")},
                           {QStringLiteral("y_offset"), QStringLiteral("20")},
                           {QStringLiteral("x_blank"), QStringLiteral("20")},
                           {QStringLiteral("y_blank"), QStringLiteral("20")},
                           {QStringLiteral("tail_blank"), QStringLiteral("20")}});
    tilesView_->setDataSource(this);
    tilesView_->setDelegate(this);
    view()->addSubview(tilesView_);
}

void HistoryViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Runs after viewWillAppear returns instead of inside it.
    dispatch_after(1, this, [this] { layoutElements(); });
}

void HistoryViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    // Only the tiles are dropped; histories_ keeps its value until the next layout reads it again.
    clearElements();
}

void HistoryViewController::layoutElements()
{
    // Logged on every layout, that is, once per appearance.
    UserOperateLog::AddUserOperate(kLogCode, kShowEvent);
    histories_ = PXObject::pxProductBrowseHistoryRead();
    // A failed read (no value) and an empty history both lead to the empty view.
    if (histories_ && !histories_->isEmpty()) {
        // The empty view is closed first so it does not cover the reloaded tiles.
        PXEmptyView::closeFromView(tilesView_);
        tilesView_->reloadTiles();
    } else {
        showEmptyView();
    }
}

void HistoryViewController::showEmptyView()
{
    PXEmptyView::showFromView(tilesView_, UIImage::imageNamed(QStringLiteral("wuliulanjilu.png")),
                              QStringLiteral("您还没有仔细逛过朗阅哦~"), this, QStringLiteral("去逛逛"),
                              [this] { guangAction(); });
}

void HistoryViewController::clearElements()
{
    if (tilesView_)
        tilesView_->clearTiles();
}

void HistoryViewController::clearAction()
{
    UserOperateLog::AddUserOperate(kLogCode, kClearEvent);
    // When the store cannot write the empty list, the grid and histories_ stay as they were.
    if (!PXObject::pxProductBrowseHistoryClear())
        return;
    // Reset before reloadTiles so the tile count reads 0.
    histories_.reset();
    tilesView_->reloadTiles();
    showEmptyView();
}

void HistoryViewController::guangAction()
{
    PXUIUtils::actionForLinkURL(QStringLiteral("index://"));
}

qint64 HistoryViewController::numberOfTilesInTilesView(PXTilesView *)
{
    return histories_ ? histories_->size() : 0;
}

UIView *HistoryViewController::makeTile(const CommonProduct &product)
{
    auto *tile = new UIView(QRectF(QPointF(0, 0), kTileSize));
    tile->setBackgroundColor(Qt::transparent);
    auto *image = new PXImageView(kHistoryTileImageFrame);
    image->setUserInteractionEnabled(false);
    image->layer()->setBorderWidth(1);
    image->layer()->setBorderColor(kHistoryGridBorder);
    image->setImageURLWithIndicator(product.image_url());
    tile->addSubview(image);
    // Without a valid name the tile has no name label at all.
    if (PXFunction::checkStringValid(QVariant(product.name()))) {
        UILabel *name = historyTileLabel(tile, kHistoryTileNameFrame, 14, kHistoryGridName, product.name());
        name->setNumberOfLines(2);
        name->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    }
    // −1 means no price label was made, so the former price stays at the frame's own x.
    double priceWidth = -1;
    if (PXFunction::checkStringValid(QVariant(product.price()))) {
        UILabel *price = historyTileLabel(tile, kHistoryTilePriceFrame, 16, kHistoryGridRed,
                                          pxPriceAsSent(product.price(), u"￥"));
        // Measured with an unbounded width to get the text's real width.
        priceWidth = price->sizeThatFits(QSizeF(1e6, kHistoryTilePriceFrame.height())).width();
    }
    if (PXFunction::checkStringValid(QVariant(product.original_price()))) {
        QRectF frame = kHistoryTilePriceFrame;
        // With a 60-point price the former price moves to x 75 (60 + 15); without a price it stays
        // at x 5.
        if (priceWidth >= 0)
            frame.moveLeft(priceWidth + 15);
        UILabel *former = historyTileLabel(tile, frame, 14, kHistoryGridGrey,
                                           pxPriceAsSent(product.original_price(), u"￥"));
        // Only a price is crossed out, not the unavailable wording.
        if (pxPriceCents(product.original_price())) {
            // The line is 4 points wider than the text and starts 2 points left of the label.
            const double textWidth = former->sizeThatFits(QSizeF(1e6, frame.height())).width();
            auto *line = new UIView(QRectF(frame.left() - kHistoryTileLineInset, frame.top() + kHistoryTileLineTop,
                                           textWidth + 2 * kHistoryTileLineInset, 1));
            line->setBackgroundColor(kHistoryGridGrey);
            tile->addSubview(line);
        }
    }
    return tile;
}

UIView *HistoryViewController::tilesViewViewForIndex(PXTilesView *, qint64 index)
{
    // An empty or out-of-range index yields no tile.
    if (!histories_ || index < 0 || index >= histories_->size())
        return nullptr;
    return makeTile(*histories_->at(index));
}

void HistoryViewController::tilesViewDidSelect(UIView *, qint64 index)
{
    if (!histories_ || index < 0 || index >= histories_->size())
        return;
    const QString pid = histories_->at(index)->px_id();
    // Only a valid id opens the product page, tagged with this screen's log code.
    if (PXFunction::checkStringValid(QVariant(pid)))
        PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(pid), kLogCode);
}
