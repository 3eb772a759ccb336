/*
 * Builds the reviews tab. On its first draw it lays a table under a title bar that holds either
 * the add-to-cart and buy-now buttons or a not-buyable notice, then asks the review service for
 * page 1. Each answer goes to overLoadReview, which appends rows measured by commonsLayoutOf,
 * decides whether paging goes on, builds the good-rate header on page 1 and hands the full list to
 * showRows. ProdCommCell places its labels with the same layout, so a row's stored height matches
 * what it draws. curPage_, pageInFlight_ and loadMoreOff_ together keep load-more from asking
 * while a page is out, and stop it after a short or failed page.
 */
#include "Classes/ProductPage/ProductCommonsView.h"

#include "Classes/ProductPage/GeneralProductView.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXStarView/PXStarView.h"
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <limits>

namespace {
constexpr double kCommonsToastSeconds = 2.5;
constexpr double kCommonsButtonY = 30;
constexpr double kCommonsButtonWidth = 280;
constexpr double kCommonsButtonHeight = 40;
constexpr double kCommonsCartX = 10;
constexpr double kCommonsBuyX = 300;
constexpr double kCommonsNoticeWidth = 400;
constexpr double kCommonsNoticeHeight = 45;
constexpr double kCommonsHeaderHeight = 50;
// The title bar and the summary header let what passes under them show faintly.
constexpr double kCommonsBarAlpha = 0.95;
constexpr double kCommonsStarWidth = 110;
constexpr double kCommonsStarHeight = 16;
constexpr double kCommonsTitleStep = 30;
constexpr double kCommonsBodyGap = 15;
constexpr double kCommonsDateStep = 35;
constexpr double kCommonsLabelHeight = 20;

QFont commonsCellFont()
{
    return UIFont::systemFontOfSize(14);
}

// The review's text at a key ("" when it is not a text).
QString commonsText(const PXJson &review, const char *key)
{
    const PXJson v = review[key];
    return v.isString() ? v.toString() : QString();
}

// Where the parts of a review row go; y ends as the row's height.
struct CommonsRowLayout {
    bool stars = false;
    // A y of -1 marks a part the review lacks, and setCellData hides that part's label.
    double titleY = -1, bodyY = -1, bodyHeight = 0, dateY = -1;
    long bodyLines = 0;
    double height = 0;
};

// The layout is stacked from kStarsTop down. For example, with stars, a title, a body measured at
// 51 points and a date: the stars push y from 20 to 56, the title sits at 56 (y 86), the body at
// 86 (y 86+51+15=152) and the date at 152, so the height is 187. Without stars, the first part
// starts at 20.
CommonsRowLayout commonsLayoutOf(const PXJson &review)
{
    CommonsRowLayout l;
    double y = ProdCommCell::kStarsTop;
    if (review["stars"]["full_star"]) {
        l.stars = true;
        y = ProdCommCell::kStarsTop + 36;
    }
    if (!commonsText(review, "title").isEmpty()) {
        l.titleY = y;
        y += kCommonsTitleStep;
    }
    const QString body = commonsText(review, "body");
    if (!body.isEmpty()) {
        l.bodyY = y;
        // The height and line count use the same font and width as the cell's labels, so the body
        // label's frame holds exactly the measured text.
        l.bodyHeight = PXFunction::getHeightForString(body, commonsCellFont(), float(ProdCommCell::kTextWidth));
        l.bodyLines = PXFunction::getLinesForString(body, commonsCellFont(), float(ProdCommCell::kTextWidth));
        y += l.bodyHeight + kCommonsBodyGap;
    }
    if (!commonsText(review, "creation_date").isEmpty()) {
        l.dateY = y;
        y += kCommonsDateStep;
    }
    l.height = y;
    return l;
}

// The frame here is only a starting one; setCellData gives each label its real y and height, and
// the grey level sets the text colour.
UILabel *commonsCellLabel(UIView *content, double height, int grey)
{
    auto *label = new UILabel(QRectF(ProdCommCell::kTextX, 0, ProdCommCell::kTextWidth, height));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setUserInteractionEnabled(false);
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    label->setFont(commonsCellFont());
    label->setTextColor(productGrey(grey));
    content->addSubview(label);
    return label;
}

// The rating of "full_star" as a number (a text or a number).
float commonsRating(const PXJson &value)
{
    // Numbers are read through doubleValue; anything else goes through floatValue.
    return value.isNumber() ? float(value.doubleValue()) : value.floatValue();
}
} // namespace

// ---- ProdCommCell ----

ProdCommCell::ProdCommCell(UITableViewCellStyle style, const QString &reuseIdentifier) : UITableViewCell(style, reuseIdentifier)
{
    // The labels and the line are made once per cell and reused for every review the cell shows;
    // the line at y 100 is moved by setCellData.
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(productGrey(250));
    titleLabel_ = commonsCellLabel(contentView(), kCommonsLabelHeight, 50);
    bodyLabel_ = commonsCellLabel(contentView(), 40, 50);
    dateLabel_ = commonsCellLabel(contentView(), kCommonsLabelHeight, 100);
    lineView_ = new UIView(QRectF(0, 100, kLineWidth, 1));
    lineView_->setBackgroundColor(productGrey(220));
    lineView_->setUserInteractionEnabled(false);
    contentView()->addSubview(lineView_);
}

double ProdCommCell::heightForData(const PXJson &review)
{
    // A non-object gives height 0, and setCellData leaves such a row unchanged.
    return review.isObject() ? commonsLayoutOf(review).height : 0;
}

void ProdCommCell::setCellData(const QVariant &data)
{
    if (!data.canConvert<PXJson>())
        return;
    const PXJson review = data.value<PXJson>();
    if (!review.isObject())
        return;
    // A reused cell may have shown another rating or none, so its star view is deleted each time;
    // without stars none is added back.
    if (starView_)
        delete starView_.data();
    const CommonsRowLayout l = commonsLayoutOf(review);
    if (l.stars) {
        starView_ = PXStarView::starWithPoint(commonsRating(review["stars"]["full_star"]), UIImage::imageNamed(QStringLiteral("star1.png")),
                                              UIImage::imageNamed(QStringLiteral("star2.png")),
                                              UIImage::imageNamed(QStringLiteral("star3.png")));
        starView_->setTouchChangePoint(false);
        starView_->setUserInteractionEnabled(false);
        starView_->setFrame(QRectF(kTextX, kStarsTop, kCommonsStarWidth, kCommonsStarHeight));
        contentView()->addSubview(starView_);
    }
    // A negative y hides the label and leaves its old frame, so a review without that part shows
    // nothing there.
    const auto place = [](UILabel *label, const QString &text, double y, double height) {
        label->setText(text);
        label->setHidden(y < 0);
        if (y >= 0)
            label->setFrame(QRectF(kTextX, y, kTextWidth, height));
    };
    place(titleLabel_, commonsText(review, "title"), l.titleY, kCommonsLabelHeight);
    // The line count is set before placing, so the body wraps to the number of lines that was
    // measured.
    bodyLabel_->setNumberOfLines(int(l.bodyLines));
    place(bodyLabel_, commonsText(review, "body"), l.bodyY, l.bodyHeight);
    place(dateLabel_, commonsText(review, "creation_date"), l.dateY, kCommonsLabelHeight);
    // The bottom line sits on the row's last point, at height minus 1.
    lineView_->setFrame(QRectF(0, l.height - 1, kLineWidth, 1));
    // The cell first: its content view follows the cell's size, then takes the row's height.
    QRectF cell = frame();
    cell.setHeight(l.height);
    setFrame(cell);
    QRectF content = contentView()->frame();
    content.setHeight(l.height);
    contentView()->setFrame(content);
}

// ---- ProductCommonsView ----

ProductCommonsView::ProductCommonsView(const QRectF &frame) : UIView(frame)
{
    // The static local's initializer runs once, so the cell class is registered the first time any
    // reviews tab is built and not again.
    static const bool registered = [] {
        PXTableCellRegistry::registerCellClass<ProdCommCell>(kCellName);
        return true;
    }();
    Q_UNUSED(registered);
    setBackgroundColor(productGrey(250));
}

ProductCommonsView::~ProductCommonsView()
{
    if (reviewService_)
        reviewService_->releaseService();
}

// Building waits for the first draw, so the info, delegate and quantity set after creation are
// already in place when the title bar and the first request read them. built_ keeps later draws
// from building again.
void ProductCommonsView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    if (built_)
        return;
    built_ = true;
    const double width = frame().width();
    listTable_ = new PXTableViewV2(QRectF(0, kTitleBarHeight, width, frame().height() - kTitleBarHeight));
    listTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    listTable_->setDelegate(this);
    // Style 1 turns paging on; overLoadReview sets it to 0 to stop paging, and loadMoreOn reads
    // it.
    listTable_->setLoadMoreStyle(1);
    listTable_->tableView()->setBackgroundColor(productGrey(250));
    listTable_->tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    listTable_->tableView()->setClipsToBounds(false);
    addSubview(listTable_);
    drawTitleView();
    loadReviewForPage(curPage_);
}

void ProductCommonsView::drawTitleView()
{
    const double width = frame().width();
    auto *bar = new UIView(QRectF(0, 0, width, kTitleBarHeight));
    bar->setBackgroundColor(productGrey(250));
    bar->setAlpha(kCommonsBarAlpha);
    auto *line = new UIView(QRectF(0, kTitleBarHeight - 1, width, 1));
    line->setBackgroundColor(productGrey(230));
    bar->addSubview(line);
    addSubview(bar);
    // When the flag reads 0, the bar gets only the notice and the buttons stay null, so setBuyNum
    // then only stores the quantity.
    if (productValue(infoDic_, QStringLiteral("product_info_new.is_support_mobile_buying")).intValue() == 0) {
        UILabel *notice = GeneralProductView::makeNotBuyableNotice(
            QRectF((width - kCommonsNoticeWidth) / 2, kCommonsButtonY, kCommonsNoticeWidth, kCommonsNoticeHeight));
        bar->addSubview(notice);
        return;
    }
    const GeneralProductView::BuyTitles titles = GeneralProductView::buyTitlesFor(infoDic_, buyNum_);
    // Both buttons share the enabled state from buyTitlesFor, and each tap calls its member action
    // on this view.
    const auto makeButton = [&](int tag, double x, const QString &title, void (ProductCommonsView::*action)()) {
        UIButton *button = productBarBuyButton(bar, tag, QRectF(x, kCommonsButtonY, kCommonsButtonWidth, kCommonsButtonHeight), title,
                                               titles.enabled);
        button->addTarget(this, [this, action](UIControl *, UIEvent *) { (this->*action)(); }, UIControlEventTouchUpInside);
        return button;
    };
    cartButton_ = makeButton(TagCartButton, kCommonsCartX, titles.cart, &ProductCommonsView::addCartAction);
    buyButton_ = makeButton(TagBuyButton, kCommonsBuyX, titles.buy, &ProductCommonsView::buyOrderAction);
    if (GeneralProductView::productTypeOf(infoDic_) == GeneralProductView::ProductEBook)
        productMarkEBook(cartButton_);
}

// The first two characters of the cart title choose the form. "加入" titles become "加入购物车 (n)" and
// "立即购买 (n)", and "预订" titles become "预订 (n)" and "立即预订 (n)", where n is shownQuantity of num. Any
// other title stays as it is.
void ProductCommonsView::setBuyNum(const QString &num)
{
    buyNum_ = num;
    UIButton *cart = cartButton_;
    UIButton *buy = buyButton_;
    if (!cart || !buy)
        return;
    const QString head = cart->titleForState(UIControlStateNormal).left(2);
    const QString n = GeneralProductView::shownQuantity(num);
    if (head == QStringLiteral("加入")) {
        cart->setTitle(QStringLiteral("加入购物车 (%1)").arg(n));
        buy->setTitle(QStringLiteral("立即购买 (%1)").arg(n));
    } else if (head == QStringLiteral("预订")) {
        cart->setTitle(QStringLiteral("预订 (%1)").arg(n));
        buy->setTitle(QStringLiteral("立即预订 (%1)").arg(n));
    }
}

// For example, a buyNum_ of "2" on buy gives {"SelectedNumber": "2", "from": "buy"}. An empty
// quantity sends an empty QVariant.
QVariant ProductCommonsView::actionData(bool buy) const
{
    if (buyNum_.isEmpty())
        return QVariant();
    QVariantMap data{{QStringLiteral("SelectedNumber"), buyNum_}};
    if (buy)
        data.insert(QStringLiteral("from"), QStringLiteral("buy"));
    return data;
}

void ProductCommonsView::addCartAction()
{
    // When get() gives null, the tap does nothing.
    if (ProductCommonsViewDelegate *d = delegate_.get())
        d->productCommonsDidTriggerAction(0, actionData(false));
}

void ProductCommonsView::buyOrderAction()
{
    if (ProductCommonsViewDelegate *d = delegate_.get())
        d->productCommonsDidTriggerAction(2, actionData(true));
}

// ---- the reviews ----

bool ProductCommonsView::loadMoreOn() const
{
    return listTable_ && listTable_->loadMoreStyle() != 0;
}

void ProductCommonsView::refreshCommons()
{
    // Page 1 makes overLoadReview replace the rows and the header instead of appending.
    curPage_ = 1;
    loadReviewForPage(1);
}

void ProductCommonsView::loadReviewForPage(qint64 page)
{
    // Without a valid product id no request goes out, and the paging state is left as it was.
    if (!productValidText(infoDic_, QStringLiteral("product_info_new.product_id")))
        return;
    // One service is reused: whatever it has out is cancelled before the new request. On first use
    // it is made and bound to overLoadReview.
    if (reviewService_)
        reviewService_->cancelService();
    else
        reviewService_ = std::make_shared<PXReviewService>(this, &ProductCommonsView::overLoadReview);
    // Only page 1 covers the table with the spinner; overLoadReview closes it.
    if (page == 1 && listTable_)
        PXLoadingView::showFromView(listTable_);
    // The page moves on before the answer comes, so overLoadReview knows which page it holds, and
    // a failed later page can step it back.
    curPage_ = page;
    pageInFlight_ = true;
    reviewService_->getReviewListByProductId(productText(infoDic_, QStringLiteral("product_info_new.product_id")),
                                             QString::number(page), QString::number(kPageSize), QStringLiteral("1"));
}

void ProductCommonsView::PXTableViewV2DidTrigger(PXListTriggerKind kind, PXTableViewV2 *)
{
    // One page at a time; the page number moves on when the request goes out and stays there
    // only with a good answer (overLoadReview).
    if (kind != PXListTriggerLoadMore || pageInFlight_ || loadMoreOff_)
        return;
    // The next page is curPage_ + 1; after a failed page the counter has already gone back, though
    // loadMoreOff_ then blocks this path.
    loadReviewForPage(curPage_ + 1);
}

// For example, a score of "200" and good of "150" give 15000 / 200 = 75, and 2 of 3 truncates to
// 66. The 128-bit product keeps good × 100 from overflowing, and the clamp fits the result into an
// int.
int ProductCommonsView::goodRatePercent(const QString &score, const QString &good)
{
    const qint64 s = pxIntegerValue(score);
    const qint64 g = pxIntegerValue(good);
    if (s == 0)
        return 0;
    const __int128 percent = __int128(g) * 100 / s;
    return int(std::clamp<__int128>(percent, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ProductCommonsView::overLoadReview(const PXModelPtr &model)
{
    // The flag clears on every answer, failures included, before anything else can return.
    pageInFlight_ = false;
    if (!listTable_)
        return;
    PXLoadingView::closeFromView(listTable_);
    listTable_->doneLoading();
    if (!model || model->hasError() || !model->dictOriginalData().isObject()) {
        // A failed later page: no message, paging stops, the page counter goes back.
        if (curPage_ == 1) {
            PXPadToast::showToastFromView(this, PXToastTypeWarning, model ? model->errorMsg() : QString(), kCommonsToastSeconds);
            if (rows_.isEmpty())
                PXLoadingView::showReloadFromView(listTable_, this, [this] { refreshCommons(); });
        } else {
            --curPage_;
        }
        // After any failure paging stays off, because nothing in the shown code sets loadMoreOff_
        // back.
        loadMoreOff_ = true;
        listTable_->setLoadMoreStyle(0);
        showRows();
        return;
    }
    const PXJson answer = model->dictOriginalData();
    const PXJson list = answer["review_list"];
    // A page-1 answer replaces the rows and drops the header; later pages append to both.
    if (curPage_ == 1) {
        rows_.clear();
        header_ = nullptr;
    }
    if (list.isArray() && list.count() > 0) {
        for (const PXJson &review : list.elements())
            rows_.append(QVariantMap{{QStringLiteral("cell"), kCellName},
                                     {QStringLiteral("data"), QVariant::fromValue(review)},
                                     {QStringLiteral("height"), ProdCommCell::heightForData(review)}});
        // A page shorter than 10 is the last one; for example, 7 reviews turn paging off. When the
        // last page holds exactly 10, the next request comes back empty and the else branch stops
        // paging without the empty view.
        if (list.count() < kPageSize) {
            loadMoreOff_ = true;
            listTable_->setLoadMoreStyle(0);
        }
        if (curPage_ == 1) {
            // The header needs both counts as valid text and a non-zero good count. It is built on
            // page 1 only, and showRows puts it back after each later page.
            const PXJson score = productValue(answer, QStringLiteral("summary.total_score_count"));
            const PXJson good = productValue(answer, QStringLiteral("summary.total_crazy_count"));
            if (PXFunction::checkStringValid(score) && PXFunction::checkStringValid(good) && pxIntegerValue(good.toString()) != 0)
                header_ = summaryHeader(goodRatePercent(score.toString(), good.toString()));
        }
    } else {
        loadMoreOff_ = true;
        listTable_->setLoadMoreStyle(0);
        if (curPage_ == 1)
            PXEmptyView::showFromView(listTable_, UIImage(), QStringLiteral("暂无评论"));
    }
    showRows();
}

void ProductCommonsView::showRows()
{
    // Every call replaces the whole data with one section that holds all rows, so the header must
    // be set again after it.
    listTable_->setDataArray({QVariantMap{{QStringLiteral("section_params"), QVariantMap()}, {QStringLiteral("rows"), rows_}}});
    if (header_)
        listTable_->setSection(0, header_, nullptr);
    listTable_->refreshTable();
}

UIView *ProductCommonsView::summaryHeader(int percent) const
{
    // The header is transparent with a 0.95 shade, so rows passing under it show faintly. Its text
    // reads, for example, "75% 好评率".
    const double width = listTable_->frame().width();
    auto *header = new UIView(QRectF(0, 0, width, kCommonsHeaderHeight));
    header->setBackgroundColor(Qt::transparent);
    auto *shade = new UIView(QRectF(0, 0, width, kCommonsHeaderHeight));
    shade->setBackgroundColor(productGrey(250));
    shade->setAlpha(kCommonsBarAlpha);
    header->addSubview(shade);
    auto *line = new UIView(QRectF(0, kCommonsHeaderHeight - 1, width, 1));
    line->setBackgroundColor(productGrey(220));
    header->addSubview(line);
    auto *label = new PXStyleLabel(QRectF(25, 0, width - 25, kCommonsHeaderHeight));
    label->setTextAlignment(0);
    label->setTextParams({QVariantMap{{QStringLiteral("text"), QStringLiteral("%1%").arg(percent)},
                                      {QStringLiteral("color"), productRed()},
                                      {QStringLiteral("font"), UIFont::boldSystemFontOfSize(32)}},
                          QVariantMap{{QStringLiteral("text"), QStringLiteral(" 好评率")},
                                      {QStringLiteral("color"), productGrey(50)},
                                      {QStringLiteral("font"), UIFont::boldSystemFontOfSize(16)}}});
    header->addSubview(label);
    return header;
}

void ProductCommonsView::PXTableViewV2DidEndDragging(PXTableViewV2 *table, bool)
{
    // A drag released more than 100 points above the top posts the notification once. isShow_ then
    // stays false until the owner calls setIsShow(true).
    if (table->tableView()->contentOffset().y() < -kPullBack && isShow_) {
        isShow_ = false;
        NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("prodInfoAction"));
    }
}
