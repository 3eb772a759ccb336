/*
 * Lists products in one of two modes behind the same header: a promotion's products, fetched page
 * by page through the cart service, or a product's "also bought" list, given at construction and
 * then extended from the product service. The constructor picks the mode; viewDidLoad builds the
 * header, then either the also-bought table or the promotion table followed by a request for page
 * 1. Answers come back to getListDidLoad or getPaidangListDidLoad, which update the row lists and
 * reload the matching table. The table's data-source and delegate methods read those lists, and
 * tapping a row opens that product through the link router. Flicking past the bottom of the
 * promotion list asks for the next page, one request at a time, until the page count runs out.
 */
#include "Classes/ProductPage/PromoListViewController.h"

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXCartService/PromoProductList.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

#include <algorithm>

namespace {

// Screen layout (points).
constexpr double kPromoListHeaderHeight = 80;
// The close or back button sits in the left part of the 80-point header.
const QRectF kPromoListCloseButton(20, 30, 19, 19);
constexpr double kPromoListTitleX = 50;
constexpr double kPromoListTitleY = 10;
constexpr double kPromoListTitleInset = 40;   // the title is this much narrower than the view
constexpr double kPromoListTitleHeight = 30;
constexpr double kPromoListPeriodY = 45;
constexpr double kPromoListPeriodHeight = 20;
constexpr double kPromoListTitleFont = 19;
constexpr double kPromoListPeriodFont = 14;
constexpr double kPromoListToastSeconds = 2.5;

// Load-more footer.
const QSizeF kPromoListFooterSize(708, 54);
// The spinner and the "loading more" text share a row 30 points down the 54-point footer, and the
// text starts just right of the spinner.
const QRectF kPromoListFooterSpinner(300, 30, 20, 20);
const QRectF kPromoListFooterText(325, 30, 200, 20);
constexpr double kPromoListFooterFont = 18;

// Row layout (points); the name is this much narrower than the cell.
const QRectF kPromoCellImage(20, 20, 90, 90);
// Name, captions and prices all start at x 130, right of the 90-point picture that ends at x 110.
constexpr double kPromoCellNameX = 130;
constexpr double kPromoCellNameY = 30;
constexpr double kPromoCellNameInset = 150;
constexpr double kPromoCellNameHeight = 20;
const QRectF kPromoCellMarketCaption(130, 60, 60, 20);
const QRectF kPromoCellMarketPrice(200, 60, 200, 20);
const QRectF kPromoCellPriceCaption(130, 95, 60, 20);
const QRectF kPromoCellPrice(200, 95, 200, 20);
// The divider sits on the last point of the 130-point-high promotion row.
constexpr double kPromoCellLineY = 129;
// The strike line runs 10 points below the top of the 20-point price label, which crosses the
// middle of the text.
constexpr double kPromoCellStrikeOffset = 10;
// The wide measuring box lets sizeThatFits return the price text's full single-line width.
const QSizeF kPromoCellMeasure(1000, 20);
constexpr double kPromoCellFont = 14;
constexpr double kPromoCellPriceFont = 16;

const QString kPromoListCellId = QStringLiteral("PromoListCell");
const QString kAlsoBuyCellId = QStringLiteral("alsobuyidf");
// The also-bought row's divider is 1000 points wide, wider than any cell here, and sits at y 119.
const QRectF kAlsoBuyCellLine(20, 119, 1000, 1);
const QRectF kAlsoBuyCellPriceCaption(130, 85, 60, 20);
const QRectF kAlsoBuyCellPrice(190, 85, 200, 20);
constexpr double kPromoListAlsoBuyTitleY = 25;

// Makes a plain label with a transparent background and the given system font size, colour and
// optional text.
UILabel *promoListLabel(const QRectF &frame, double fontSize, const QColor &color, const QString &text = QString())
{
    auto *label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    label->setText(text);
    return label;
}

// The product name of a row (both cells): two lines at most, truncated at the tail.
UILabel *promoListNameLabel(double cellWidth)
{
    // The name is 150 points narrower than the cell. At x 130, that leaves a 20-point right
    // margin.
    UILabel *name = promoListLabel(QRectF(kPromoCellNameX, kPromoCellNameY, cellWidth - kPromoCellNameInset, kPromoCellNameHeight),
                                   kPromoCellFont, productGrey(50));
    name->setNumberOfLines(2);
    name->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    return name;
}

QVariantMap promoListRun(const QString &text, const QColor &color)
{
    // One styled run for the period label: its text, colour and 14-point system font, keyed as the
    // style label reads them.
    return QVariantMap{{QStringLiteral("text"), text},
                       {QStringLiteral("color"), color},
                       {QStringLiteral("font"), UIFont::systemFontOfSize(kPromoListPeriodFont)}};
}

} // namespace

// The page size and the page counter are sent as strings.
const QString PromoListViewController::kPageSize = QStringLiteral("10");

// ---- row ----

PromoListCell::PromoListCell(const QString &reuseIdentifier, double width)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    // The cell's width comes from the table's view, and its height is fixed at the row height that
    // tableViewHeightForRowAtIndexPath also returns.
    setFrame(QRectF(0, 0, width, kRowHeight));
    setBackgroundColor(Qt::white);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    UIView *content = contentView();
    imageView_ = new PXImageView(kPromoCellImage);
    content->addSubview(imageView_);
    nameLabel_ = promoListNameLabel(width);
    content->addSubview(nameLabel_);
    content->addSubview(promoListLabel(kPromoCellMarketCaption, kPromoCellFont, productGrey(50), QStringLiteral("市场价：")));
    marketPriceLabel_ = promoListLabel(kPromoCellMarketPrice, kPromoCellFont, productGrey(150));
    content->addSubview(marketPriceLabel_);
    // The strike line starts empty and hidden. updateView sizes it to the market price text and
    // shows it only for a price.
    strikeLine_ = new UIView(QRectF());
    strikeLine_->setBackgroundColor(productGrey(150));
    strikeLine_->setHidden(true);
    content->addSubview(strikeLine_);
    content->addSubview(promoListLabel(kPromoCellPriceCaption, kPromoCellFont, productGrey(50), QStringLiteral("朗阅价：")));
    priceLabel_ = promoListLabel(kPromoCellPrice, kPromoCellPriceFont, productRed());
    content->addSubview(priceLabel_);
    auto *line = new UIView(QRectF(0, kPromoCellLineY, width, 1));
    line->setBackgroundColor(productGrey(220));
    content->addSubview(line);
}

void PromoListCell::updateView(const PromoProduct &product)
{
    // An empty sale price leaves the price label's text as it was.
    imageView_->setImageURL(product.image_url());
    nameLabel_->setText(product.product_name());
    if (!product.sale_price().isEmpty())
        priceLabel_->setText(pxPriceAsSent(product.sale_price(), u"¥ "));
    // Without an original price, the market price label keeps its text and only the strike line is
    // hidden.
    if (product.original_price().isEmpty()) {
        strikeLine_->setHidden(true);
        return;
    }
    marketPriceLabel_->setText(pxPriceAsSent(product.original_price(), u"¥ "));
    // The label is narrowed to the width of its text, so the strike line drawn from the same frame
    // covers exactly the price and no blank space.
    const double textWidth = marketPriceLabel_->sizeThatFits(kPromoCellMeasure).width();
    QRectF frame = marketPriceLabel_->frame();
    frame.setWidth(textWidth);
    marketPriceLabel_->setFrame(frame);
    strikeLine_->setFrame(QRectF(frame.x(), frame.y() + kPromoCellStrikeOffset, textWidth, 1));
    // Only a price is crossed out, not the unavailable wording.
    strikeLine_->setHidden(!pxPriceCents(product.original_price()));
}

// ---- also-bought row ----

ProductMoreAlsoBuyCell::ProductMoreAlsoBuyCell(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    // Also-bought rows always use the fixed screen width, whatever the table's width is.
    const double width = PromoListViewController::kScreenWidth;
    setFrame(QRectF(0, 0, width, kRowHeight));
    setBackgroundColor(Qt::white);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    UIView *content = contentView();
    imageView_ = new PXImageView(kPromoCellImage);
    content->addSubview(imageView_);
    nameLabel_ = promoListNameLabel(width);
    content->addSubview(nameLabel_);
    auto *line = new UIView(kAlsoBuyCellLine);
    line->setBackgroundColor(productGrey(220));
    content->addSubview(line);
    content->addSubview(promoListLabel(kAlsoBuyCellPriceCaption, kPromoCellFont, productGrey(50), QStringLiteral("朗阅价：")));
    priceLabel_ = promoListLabel(kAlsoBuyCellPrice, kPromoCellPriceFont, productRed());
    content->addSubview(priceLabel_);
}

void ProductMoreAlsoBuyCell::updateView(const PXJson &product)
{
    imageView_->setImageURL(productText(product, QStringLiteral("image_url")));
    nameLabel_->setText(productText(product, QStringLiteral("name")));
    // Name, picture and price are read as text from the row's JSON. The price is shown as sent,
    // after a currency mark.
    priceLabel_->setText(pxPriceAsSent(productText(product, QStringLiteral("price")), u"￥ "));
}

// ---- screen ----

PromoListViewController::PromoListViewController(QObject *parent) : UIViewController(parent)
{
    // Only the promotion mode has a cart service, and its answers go to getListDidLoad.
    cartService_ = std::make_shared<PXCartService>(this, &PromoListViewController::getListDidLoad);
}

PromoListViewController::PromoListViewController(const PXJson &alsoBuys, QObject *parent) : UIViewController(parent)
{
    // The also-bought mode always shows a back arrow and pops off the navigation stack. A
    // non-array argument leaves the list empty until the product service answers.
    backIsBack_ = true;
    isFromAlsoBuy_ = true;
    if (alsoBuys.isArray())
        paidangList_ = alsoBuys.elements();
}

PromoListViewController::~PromoListViewController()
{
    // Each service exists only in its own mode, so both are checked before release.
    if (cartService_)
        cartService_->releaseService();
    if (productService_)
        productService_->releaseService();
}

UITableView *PromoListViewController::makeTable()
{
    const double w = view()->frame().width();
    // Both tables sit below the 80-point header and fill the rest of the view, with this
    // controller as data source and delegate.
    auto *table = new UITableView(QRectF(0, kPromoListHeaderHeight, w, view()->frame().height() - kPromoListHeaderHeight));
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Qt::transparent);
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    return table;
}

void PromoListViewController::buildAlsoBuyList()
{
    // The title moves down to y 25 to take the place of the period line, which this mode hides.
    titleLabel_->setFrame(QRectF(kPromoListTitleX, kPromoListAlsoBuyTitleY, titleLabel_->frame().width(), kPromoListTitleHeight));
    titleLabel_->setText(QStringLiteral("更多相关推荐"));
    periodLabel_->setHidden(true);
    alsoBuyTableView_ = makeTable();
    // The product service is created only here, so getPaidangListDidLoad runs only in the
    // also-bought mode.
    productService_ = std::make_shared<PXProductService>(this, &PromoListViewController::getPaidangListDidLoad);
    productService_->getList_buytogether(promo_id_);
}

QList<PXJson> PromoListViewController::mergedAlsoBuys(const QList<PXJson> &list, const PXJson &products)
{
    // Products without a product_id are always appended. A product whose id is already listed,
    // whether it came from the starting list or earlier in this answer, is skipped. Example: a
    // list of ids a and b with an answer of b, c, c gives a, b, c.
    QList<PXJson> merged = list;
    for (const PXJson &product : products.elements()) {
        const PXJson id = product["product_id"];
        const bool listed = id && std::any_of(merged.cbegin(), merged.cend(), [&](const PXJson &p) { return p["product_id"] == id; });
        if (!listed)
            merged.append(product);
    }
    return merged;
}

void PromoListViewController::getPaidangListDidLoad(const PXModelPtr &answer)
{
    // A failed answer keeps the product page's own products, without a word.
    if (!answer || answer->hasError())
        return;
    // An answer without a non-empty products array leaves the rows unchanged.
    const PXJson products = answer->dictOriginalData()["products"];
    if (!products.isArray() || products.count() == 0)
        return;
    // The rows are replaced by the merge, with the existing rows kept first and in their order.
    paidangList_ = mergedAlsoBuys(paidangList_, products);
    if (alsoBuyTableView_)
        alsoBuyTableView_->reloadData();
}

void PromoListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    // The header must be built before either list, because buildAlsoBuyList changes the title and
    // period labels that buildHeader creates.
    view()->setFrame(QRectF(0, 0, kScreenWidth, kScreenHeight));
    view()->setBackgroundColor(productGrey(250));
    buildHeader();
    if (isFromAlsoBuy_) {
        buildAlsoBuyList();
        return;
    }
    // The promotion mode always starts from page 1 with an empty list.
    tableviewlist_ = makeTable();
    arrayProductList_.clear();
    currentPage_ = QStringLiteral("1");
    showPromoProductList();
}

void PromoListViewController::buildHeader()
{
    const double w = view()->frame().width();
    auto *header = new UIView(QRectF(0, 0, w, kPromoListHeaderHeight));
    header->setBackgroundColor(Qt::white);
    header->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    auto *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(kPromoListCloseButton);
    // The same button either pops (back arrow) or closes the slide-in panel, depending on
    // backIsBack_.
    button->setImage(UIImage::imageNamed(backIsBack_ ? QStringLiteral("btn_back.png") : QStringLiteral("btn_close.png")));
    button->addTarget(this, [this](UIControl *, UIEvent *) { btnClose(); }, UIControlEventTouchUpInside);
    header->addSubview(button);
    closeButton_ = button;
    auto *line = new UIView(QRectF(0, kPromoListHeaderHeight - 1, w, 1));
    line->setBackgroundColor(productGrey(220));
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    header->addSubview(line);
    // The title and the period line are centred over the same span, 40 points narrower than the
    // header.
    titleLabel_ = promoListLabel(QRectF(kPromoListTitleX, kPromoListTitleY, w - kPromoListTitleInset, kPromoListTitleHeight),
                                 kPromoListTitleFont, productGrey(50));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    header->addSubview(titleLabel_);
    periodLabel_ = new PXStyleLabel(QRectF(kPromoListTitleX, kPromoListPeriodY, w - kPromoListTitleInset, kPromoListPeriodHeight));
    periodLabel_->setTextAlignment(int(NSTextAlignment::Center));
    header->addSubview(periodLabel_);
    view()->addSubview(header);
    // The header view is kept in navblackview_.
    navblackview_ = header;
}

void PromoListViewController::btnClose()
{
    if (backIsBack_) {
        if (UINavigationController *nav = navigationController())
            nav->popViewController(true);
        return;
    }
    // Without backIsBack_, the screen was opened in the slide-in panel, and closing the panel
    // removes it.
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

void PromoListViewController::showPromoProductList()
{
    // Only page 1 gets the full-view spinner toast. Later pages show the footer spinner set up by
    // loadMardView.
    if (currentPage_.toInt() == 1)
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, QStringLiteral("加载中..."));
    // This flag blocks scrollViewWillBeginDecelerating from asking for another page until this
    // answer arrives.
    pageInFlight_ = true;
    cartService_->getPromoProductListByPromoID(promo_id_, currentPage_, kPageSize);
}

void PromoListViewController::getListDidLoad(const PXModelPtr &answer)
{
    const bool firstPage = currentPage_.toInt() == 1;
    // The first-page toast and any load-more footer are removed before the answer is checked, so
    // neither stays up after a failure.
    if (firstPage)
        PXPadToast::closeToastFromView(view());
    if (tableviewlist_)
        tableviewlist_->setTableFooterView(nullptr);
    pageInFlight_ = false;
    // An answer that is not a PromoProductList is treated as a failure, just like an error.
    auto list = std::dynamic_pointer_cast<PromoProductList>(answer);
    if (!answer || answer->hasError() || !list) {
        // The failure toast shows the answer's error text for 2.5 seconds, or empty text when
        // there is no answer.
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, answer ? answer->errorMsg() : QString(), kPromoListToastSeconds);
        // The page counter moves on only with a good answer: the next flick asks for the
        // failed page again.
        if (!firstPage)
            currentPage_ = QString::number(currentPage_.toInt() - 1);
        return;
    }
    // The latest page's answer is kept, because its page info decides whether another page can be
    // requested.
    promolist_ = list;
    drawtitleView(*list);
    if (firstPage)
        arrayProductList_.clear();
    if (list->productsArray)
        arrayProductList_.append(*list->productsArray);
    if (tableviewlist_)
        tableviewlist_->reloadData();
}

QString PromoListViewController::promoPeriodDate(const QString &date)
{
    // The date is turned from "Y-M-D h:m..." into "Y年M月D日h:m...". Example: "Y-M-D h:m" splits into
    // Y, M and "D h:m", and the blank after D gives "Y年M月D日h:m". Fewer than two dashes, or no
    // blank after the day, gives an empty string.
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return QString();
    // Any dashes after the day stay in the rest, joined back as they were.
    const QString rest = parts.mid(2).join(QLatin1Char('-'));
    const int blank = rest.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QString();
    return parts.at(0) + QStringLiteral("年") + parts.at(1) + QStringLiteral("月") + rest.left(blank) + QStringLiteral("日") +
           rest.mid(blank + 1);
}

void PromoListViewController::drawtitleView(const PromoProductList &list)
{
    const auto &detail = list.promoDetail;
    // A missing detail, or a missing start or end date, leaves both the title and the period as
    // they were.
    if (!detail || detail->start_date().isEmpty() || detail->end_date().isEmpty())
        return;
    titleLabel_->setText(detail->promotion_name());
    const QString start = promoPeriodDate(detail->start_date());
    const QString end = promoPeriodDate(detail->end_date());
    // Only dates of the expected form make a period.
    if (start.isEmpty() || end.isEmpty())
        return;
    // The blank after the caption travels at the head of the red run: the text measure drops a
    // run's trailing blanks, which would leave the label one blank short and clip the period.
    periodLabel_->setTextParams({promoListRun(QStringLiteral("促销时间"), productGrey(100)),
                                 promoListRun(QStringLiteral(" %1-%2").arg(start, end), productRed())});
}

// The footer shows a running spinner and "loading more" text until getListDidLoad removes it.
void PromoListViewController::loadMardView()
{
    auto *footer = new UIView(QRectF(QPointF(0, 0), kPromoListFooterSize));
    auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    spinner->setFrame(kPromoListFooterSpinner);
    spinner->startAnimating();
    footer->addSubview(spinner);
    footer->addSubview(promoListLabel(kPromoListFooterText, kPromoListFooterFont, productGrey(100), QStringLiteral("正在加载更多...")));
    tableviewlist_->setTableFooterView(footer);
}

int PromoListViewController::tableViewNumberOfRowsInSection(UITableView *, int)
{
    // The row count comes from the list of the current mode.
    return int(isFromAlsoBuy_ ? paidangList_.size() : arrayProductList_.size());
}

UITableViewCell *PromoListViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    if (isFromAlsoBuy_) {
        // Cells are reused per mode identifier and created on a miss. Out of range, QList::value
        // gives an empty JSON row.
        auto *cell = qobject_cast<ProductMoreAlsoBuyCell *>(tableView->dequeueReusableCellWithIdentifier(kAlsoBuyCellId));
        if (!cell)
            cell = new ProductMoreAlsoBuyCell(kAlsoBuyCellId);
        cell->updateView(paidangList_.value(indexPath.row));
        return cell;
    }
    auto *cell = qobject_cast<PromoListCell *>(tableView->dequeueReusableCellWithIdentifier(kPromoListCellId));
    if (!cell)
        cell = new PromoListCell(kPromoListCellId, view()->frame().width());
    // A promotion row is filled only when its product pointer is set, so a reused cell keeps its
    // old contents otherwise.
    if (const auto &product = arrayProductList_.value(indexPath.row))
        cell->updateView(*product);
    return cell;
}

double PromoListViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return isFromAlsoBuy_ ? ProductMoreAlsoBuyCell::kRowHeight : PromoListCell::kRowHeight;
}

void PromoListViewController::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    if (isFromAlsoBuy_) {
        const QString id = productText(paidangList_.value(indexPath.row), QStringLiteral("product_id"));
        if (!id.isEmpty())
            PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(id));
        return;
    }
    if (const auto &product = arrayProductList_.value(indexPath.row))
        PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(product->product_id()));
}

void PromoListViewController::scrollViewWillBeginDecelerating(UIScrollView *scrollView)
{
    // One page at a time.
    if (scrollView != tableviewlist_ || pageInFlight_)
        return;
    // The next page is requested only when the flick starts past the bottom edge. Example: with
    // 1300 points of content in a 600-point table, the offset must be above 700.
    if (scrollView->contentOffset().y() <= scrollView->contentSize().height() - scrollView->frame().height())
        return;
    // Without an answer carrying page info, the page count is 0, so no further page is asked for.
    const int pages = promolist_ && promolist_->pageInfo ? promolist_->pageInfo->pages_num().toInt() : 0;
    if (currentPage_.toInt() < pages) {
        // The counter moves ahead before the request. getListDidLoad steps it back if the request
        // fails.
        currentPage_ = QString::number(currentPage_.toInt() + 1);
        loadMardView();
        showPromoProductList();
    } else {
        // On the last page, a flick past the bottom only removes the footer.
        tableviewlist_->setTableFooterView(nullptr);
    }
}
