/*
 * Shows product search results for a keyword: a sort and search bar at the top, a tile grid below
 * it, a suggestion dropdown and a filter panel. Every request passes through getloadSearch, which
 * turns the parameter map into a Merchandise, cancels the request in flight and asks the search
 * service. The answer arrives in overAllSearch. On failure it puts back the last shown query; on
 * success showAnswer merges the page into arrayProductList_ and either reloads or appends tiles.
 * The grid is laid out by tileCount and tileAt, which place an optional words row and an optional
 * shop tile ahead of the products. requests_ records whether a sent request replaces or extends
 * the list, and which query is on screen; isYes_ is set while the filter panel is open.
 */
#include "Classes/Search/SearchFilterViewController.h"

#include "Classes/Filter/Merchandise.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/PXSearchHistory.h"
#include "Classes/Search/PXSearchKeywordLink.h"
#include "Classes/Search/PXSearchService.h"
#include "Classes/Search/TilesearchViewCell.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QTimer>

namespace {

const QColor kResultsRed(255, 70, 60);
QColor resultsGrey(int n) { return QColor(n, n, n); }

const QString kKeyCid = QStringLiteral("cid");
const QString kKeyKeyword = QStringLiteral("keyword");
const QString kKeyPageSize = QStringLiteral("pagesize");
const QString kKeyPage = QStringLiteral("page");
const QString kKeyImgSize = QStringLiteral("img_size");
const QString kKeySortType = QStringLiteral("sort_type");
const QString kLoadingText = QStringLiteral("加载中...");
const QString kEmptyImage = QStringLiteral("status_searchempty");
const QString kEmptyMessage = QStringLiteral("对不起，没有找到符合条件的商品");
const QString kEmptyButton = QStringLiteral("重新搜索");
constexpr double kErrorToastSeconds = 2.5;
constexpr double kDropdownHeight = 698;

// The tiles of the list (sizes in points).
const QSizeF kWordsTileSize(930, 50);
const QSizeF kShopTileSize(930, 65);
const QSizeF kProductTileSize(215, 290);
constexpr double kWordStep = 156;

// A missing key gives a null string, which callers then test with validResultsText or isNull.
QString resultsText(const QVariantMap &map, const QString &key)
{
    return map.value(key).toString();
}

bool validResultsText(const QString &text)
{
    return PXFunction::checkStringValid(QVariant(text));
}

} // namespace

const QString &SearchFilterViewController::firstSortType()
{
    // The first request's key is spelled this way; the bar's default button sends "default_0".
    static const QString key = QStringLiteral("defalut_0");
    return key;
}

SearchFilterViewController::SearchFilterViewController()
{
    // Each answer from the service comes back to overAllSearch on this controller.
    searchService_ = std::make_shared<PXSearchService>(this, &SearchFilterViewController::overAllSearch);
}

SearchFilterViewController::~SearchFilterViewController()
{
    if (searchService_)
        searchService_->releaseService();
    if (tableviewlist_)
        tableviewlist_->clearTiles();
}

void SearchFilterViewController::writesearchhistory(const QString &keyword, const QString &strcount)
{
    PXSearchHistory::writesearchhistory(keyword, strcount);
}

QStringList SearchFilterViewController::getAllSearchHistoryKeywords()
{
    return PXSearchHistory::getAllSearchHistoryKeywords();
}

// ---------------------------------------------------------------- loading

void SearchFilterViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    root->setBackgroundColor(resultsGrey(250));
    root->setFrame(QRectF(0, 0, PXUIUtils::canvasUseableWidth(), PXUIUtils::canvasUseableHeight()));
    root->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleHeight |
                              UIViewAutoresizingFlexibleBottomMargin);
    const double width = root->frame().width();
    const double height = root->frame().height();

    // Each load starts from page "1" with empty product and word lists and the panel flag cleared.
    isYes_ = false;
    arrayProductList_.clear();
    searchArray_.clear();
    currentPage_ = QStringLiteral("1");
    // The router hands the keyword over as the link carried it: decoded once more here.
    strkey_word_ = pxSearchKeywordFromLink(strkey_word_);
    // A cid that is not valid text, or whose integer value is negative (for example "-3"), is
    // replaced by "0".
    if (!validResultsText(str_cid_) || pxIntegerValue(str_cid_) < 0)
        str_cid_ = QStringLiteral("0");
    sort_type_ = firstSortType();

    sortsearchview_ = new SortsearchView(QRectF(0, 0, width, kBarHeight));
    sortsearchview_->setBackgroundColor(Qt::transparent);
    sortsearchview_->setDelegate(this);
    sortsearchview_->setStrwordname(strkey_word_);
    root->addSubview(sortsearchview_);

    tableviewlist_ = PXTilesView::makeProductGrid(QRectF(0, kBarHeight, width, height - kBarHeight), this, this);
    tableviewlist_->setBackgroundColor(resultsGrey(250));
    root->addSubview(tableviewlist_);

    // Only a null keyword takes this branch; an empty but non-null keyword is still searched.
    if (strkey_word_.isNull()) {
        // Nothing to search for: the empty view lets the shopper type a keyword.
        showEmptyView();
        return;
    }
    showSearchGoryProducts(str_cid_, strkey_word_, sort_type_);
}

void SearchFilterViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    PXLOG(QStringLiteral("search results for %1 appeared").arg(strkey_word_));
}

void SearchFilterViewController::showSearchGoryProducts(const QString &cid, const QString &keyword, const QString &type)
{
    // The map is rebuilt from scratch, so any price, brand, shop or flag keys set earlier by the
    // filter panel are dropped. The page number comes from currentPage_.
    dictionaryParameter_.clear();
    dictionaryParameter_.insert(kKeyCid, cid);
    dictionaryParameter_.insert(kKeyKeyword, keyword);
    dictionaryParameter_.insert(kKeyPageSize, QString::number(kPageSize));
    dictionaryParameter_.insert(kKeyPage, currentPage_);
    dictionaryParameter_.insert(kKeyImgSize, QStringLiteral("l"));
    dictionaryParameter_.insert(kKeySortType, type);
    getloadSearch(dictionaryParameter_);
}

void SearchFilterViewController::getloadSearch(const QVariantMap &parameters)
{
    Merchandise merchandise;
    merchandise.cid = resultsText(parameters, kKeyCid);
    merchandise.page = resultsText(parameters, kKeyPage);
    merchandise.pagesize = resultsText(parameters, kKeyPageSize);
    merchandise.sorttype = resultsText(parameters, kKeySortType);
    // Each optional key is copied only when it is present; otherwise the Merchandise keeps its
    // default.
    if (parameters.contains(QStringLiteral("highp")))
        merchandise.highp = resultsText(parameters, QStringLiteral("highp"));
    if (parameters.contains(QStringLiteral("lowp")))
        merchandise.lowp = resultsText(parameters, QStringLiteral("lowp"));
    if (parameters.contains(QStringLiteral("shop_type")))
        merchandise.shop_type = resultsText(parameters, QStringLiteral("shop_type"));
    if (parameters.contains(QStringLiteral("brandid")))
        merchandise.brandid = resultsText(parameters, QStringLiteral("brandid"));
    // A flag is set only when its value reads exactly "1"; any other value or a missing key leaves
    // it false.
    const auto on = [&parameters](const char *key) { return resultsText(parameters, QString::fromLatin1(key)) == QLatin1String("1"); };
    merchandise.is_promo = on("is_promo");
    merchandise.is_out = on("is_outlets");
    merchandise.is_stock = on("is_stock");
    merchandise.is_bestsell = on("is_bestsell");
    merchandise.is_new = on("is_new");
    // The id lists are passed only as a pair; if just one of them is present, neither is used.
    if (parameters.contains(QStringLiteral("arrIds")) && parameters.contains(QStringLiteral("superIds"))) {
        merchandise.arrIds = parameters.value(QStringLiteral("arrIds")).toStringList();
        merchandise.superIds = parameters.value(QStringLiteral("superIds")).toStringList();
    }
    // Kept so that showAnswer can fall back to it when the answer carries no current page.
    requestedPage_ = merchandise.page;
    // Any request but a load-more replaces the list (a load-more marks itself once sent).
    requests_.replacingSent();
    // A newer request supersedes the one in flight: its answer must not reach the list.
    searchService_->cancelService();
    searchService_->allNewSearchByKeyword(resultsText(parameters, kKeyKeyword), merchandise);
    // Until a first answer has come, the grid shows the loading state; later requests a toast
    // over the list they may replace.
    if (pxSearch_)
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, kLoadingText);
    else
        PXLoadingView::showFromView(tableviewlist_);
}

// ---------------------------------------------------------------- the answer

void SearchFilterViewController::showEmptyView()
{
    // The empty view's callback holds a guarded pointer, so a tap that comes after the controller
    // is gone does nothing.
    QPointer<SearchFilterViewController> self(this);
    PXEmptyView::showFromView(tableviewlist_, UIImage::imageNamed(kEmptyImage), kEmptyMessage, this, kEmptyButton, [self] {
        if (self)
            self->gotofirstPage();
    });
}

void SearchFilterViewController::overAllSearch(const PXModelPtr &model)
{
    PXPadToast::closeToastFromView(view());
    PXEmptyView::closeFromView(tableviewlist_);
    // Whether the request being answered was marked as one that replaces the list rather than
    // adding a page.
    const bool replacing = requests_.answeredReplacing();
    auto search = std::dynamic_pointer_cast<PXSearch>(model);
    // Three cases count as failure: no model, a model that reports an error, or a model that is
    // not a PXSearch.
    if (!model || model->hasError() || !search) {
        // The failed page stays unasked: the next load-more trigger asks it again.
        tableviewlist_->doneLoading();
        // A failed sort, keyword or filter leaves the products shown, and what their next page
        // asks.
        if (replacing && requests_.shown())
            showQueryAgain(*requests_.shown());
        if (pxSearch_) {
            PXPadToast::showToastFromView(view(), PXToastTypeWarning, model ? model->errorMsg() : QString(), kErrorToastSeconds);
        } else {
            // Nothing shown yet: a failure, not an empty result, with a tap that asks again.
            const QVariantMap again = dictionaryParameter_;
            // The retry keeps a copy of the parameters as they are now, so it repeats this exact
            // request even if dictionaryParameter_ changes later.
            pxShowLoadFailureFace(tableviewlist_, this, [this, again] { getloadSearch(again); });
        }
        return;
    }
    PXLoadingView::closeFromView(tableviewlist_);
    // The stored count is the answer's total, or a null string when there is no page info.
    writesearchhistory(strkey_word_, search->pageInfo ? search->pageInfo->total_num() : QString());
    showAnswer(search);
    // The query on screen is recorded only after a successful answer, so a later failure can put
    // it back through showQueryAgain.
    requests_.shows(shownQuery());
}

SearchFilterViewController::ShownQuery SearchFilterViewController::shownQuery() const
{
    // The bar's sort look is saved as well, so that restoring a query also restores how the bar
    // looks.
    return {dictionaryParameter_, strkey_word_, str_cid_, sort_type_, currentPage_, sortsearchview_->sortLook()};
}

void SearchFilterViewController::showQueryAgain(const ShownQuery &query)
{
    dictionaryParameter_ = query.parameters;
    strkey_word_ = query.keyword;
    str_cid_ = query.cid;
    sort_type_ = query.sortType;
    currentPage_ = query.currentPage;
    // The words row stays the one of the products shown.
    wordsForNewKeyword_ = false;
    sortsearchview_->showSortLook(query.sortLook);
}

void SearchFilterViewController::showAnswer(const std::shared_ptr<PXSearch> &search)
{
    pxSearch_ = search;
    sortsearchview_->setPxSearch(search);
    sortsearchview_->reloadContentText(strkey_word_);

    // The requested page is used when the answer has no current page. For example, a load-more
    // asking for "3" keeps "3" if page info is missing.
    currentPage_ = requestedPage_;
    if (search->pageInfo && !search->pageInfo->current_page().isNull())
        currentPage_ = search->pageInfo->current_page();
    // Only the exact text "1" counts as a first page. That clears the list, so a new sort, keyword
    // or filter replaces the products instead of adding to them.
    const bool firstPage = currentPage_ == QLatin1String("1");
    if (firstPage)
        arrayProductList_.clear();
    // An answer with no products shows the empty view, while any products from earlier pages stay
    // in the list.
    if (search->products && !search->products->isEmpty())
        arrayProductList_.append(*search->products);
    else
        showEmptyView();
    const int pageCount = search->pageInfo ? pxIntValue(search->pageInfo->page_count()) : 0;
    // Load-more stays on while the current page is below the page count. Page 2 of 5 keeps it on,
    // page 5 of 5 turns it off, and missing page info counts as 0 pages, which also turns it off.
    tableviewlist_->setLoadMoreEnabled(pxIntValue(currentPage_) < pageCount);

    shopDictionary_.clear();
    if (search->shopInfo.isObject() && !search->shopInfo.isEmpty())
        shopDictionary_ = search->shopInfo.toVariant().toMap();
    // The flag is set by updataSearchKey. It clears the old words even when this answer brings no
    // new ones.
    if (wordsForNewKeyword_) {
        // The words offered for an earlier keyword say nothing about this one.
        searchArray_.clear();
        wordsForNewKeyword_ = false;
    }
    // Related words replace the row only when the answer has some; otherwise the previous row
    // stays.
    if (search->search_relate_keywords.count() > 0) {
        searchArray_.clear();
        for (const PXJson &word : search->search_relate_keywords.elements())
            searchArray_.append(word.stringValue());
    }
    // A later page with the same rows above the products only adds its own tiles.
    const QPair<bool, bool> prefix(!searchArray_.isEmpty(), !shopDictionary_.isEmpty());
    // The pair records whether a words row and a shop tile are present. Each of them shifts the
    // product indices by one, so tiles are appended only on a later page whose pair matches the
    // one shown. If page 1 had no words row and page 2 brings one, the grid is fully reloaded.
    if (!firstPage && prefix == shownPrefix_)
        tableviewlist_->appendTiles();
    else
        tableviewlist_->reloadTiles();
    shownPrefix_ = prefix;
}

// ---------------------------------------------------------------- tiles

qsizetype SearchFilterViewController::tileCount(qsizetype n, qsizetype w, bool shop)
{
    // Without products there are no tiles at all, even if words or a shop are present. For 40
    // products, 3 words and a shop, the count is 42.
    if (n == 0)
        return 0;
    return n + (w > 0 ? 1 : 0) + (shop ? 1 : 0);
}

SearchFilterViewController::TileSlot SearchFilterViewController::tileAt(qsizetype index, qsizetype n, qsizetype w, bool shop)
{
    if (index < 0 || index >= tileCount(n, w, shop))
        return {};
    // With both a words row and a shop, index 0 is the words row, 1 is the shop and 2 is product
    // 0. An index out of range gets a default slot.
    qsizetype i = index;
    if (w > 0) {
        if (i == 0)
            return {TileKind::Words, -1};
        --i;
    }
    if (shop) {
        if (i == 0)
            return {TileKind::Shop, -1};
        --i;
    }
    return {TileKind::Product, i};
}

qint64 SearchFilterViewController::numberOfTilesInTilesView(PXTilesView *)
{
    return tileCount(arrayProductList_.size(), searchArray_.size(), !shopDictionary_.isEmpty());
}

UIView *SearchFilterViewController::tilesViewViewForIndex(PXTilesView *tilesView, qint64 index)
{
    const TileSlot slot = tileAt(index, arrayProductList_.size(), searchArray_.size(), !shopDictionary_.isEmpty());
    switch (slot.kind) {
    case TileKind::Words:
        return wordsTile();
    case TileKind::Shop:
        return shopTile();
    case TileKind::Product:
        // slot.product is the product index left after the prefix tiles have been skipped.
        return TilesearchViewCell::productTile(tilesView, kProductTileSize, arrayProductList_.at(slot.product));
    case TileKind::None:
        break;
    }
    return nullptr;
}

QSizeF SearchFilterViewController::tilesViewSizeForIndex(PXTilesView *, qint64 index)
{
    // Every kind of tile has a fixed size, so the grid builds only the tiles near the visible
    // area (a page of 40 products shows about a dozen).
    switch (tileAt(index, arrayProductList_.size(), searchArray_.size(), !shopDictionary_.isEmpty()).kind) {
    case TileKind::Words:
        return kWordsTileSize;
    case TileKind::Shop:
        return kShopTileSize;
    case TileKind::Product:
        return kProductTileSize;
    case TileKind::None:
        break;
    }
    return QSizeF();
}

UIView *SearchFilterViewController::wordsTile()
{
    // A plain view, not a title-less button: the grid drops button tiles without a title.
    auto *tile = new UIView(QRectF(QPointF(0, 0), kWordsTileSize));
    tile->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    tile->setBackgroundColor(Qt::transparent);
    auto *title = new UILabel(QRectF(0, 0, 80, 15));
    title->setText(QStringLiteral("你是不是要找"));
    title->setFont(UIFont::systemFontOfSize(12));
    title->setTextColor(resultsGrey(150));
    title->setTextAlignment(NSTextAlignment::Left);
    title->setBackgroundColor(Qt::transparent);
    tile->addSubview(title);
    // At most kMaxWords buttons are placed, each 156 points after the one before; the third word
    // starts at x = 312.
    for (int i = 0; i < searchArray_.size() && i < kMaxWords; ++i) {
        UIButton *word = UIButton::buttonWithType(UIButtonType::Custom);
        word->setFrame(QRectF(i * kWordStep, 24, 136, 25));
        word->setBackgroundColor(Qt::transparent);
        word->layer()->setBorderWidth(1);
        word->layer()->setBorderColor(resultsGrey(230));
        word->setTitle(searchArray_.at(i));
        word->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        word->titleLabel()->setNumberOfLines(1);
        word->titleLabel()->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        word->setTitleColor(resultsGrey(50));
        word->setTitleEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 0));
        // The search fires on touch down, not on release.
        word->addTarget(this, [this](UIControl *sender, UIEvent *) { contactButtonPressed(static_cast<UIButton *>(sender)); },
                        UIControlEventTouchDown);
        tile->addSubview(word);
    }
    return tile;
}

UIView *SearchFilterViewController::shopTile()
{
    auto *tile = new UIView(QRectF(QPointF(0, 0), kShopTileSize));
    tile->setBackgroundColor(Qt::white);
    tile->layer()->setBorderWidth(1);
    tile->layer()->setBorderColor(resultsGrey(230));

    auto *logo = new PXURLImageView(QRectF(10, 10, 45, 45));
    logo->setBShowSpinner(true);
    logo->layer()->setBorderWidth(1);
    logo->layer()->setBorderColor(resultsGrey(230));
    logo->startLoading(resultsText(shopDictionary_, QStringLiteral("img_url")));
    tile->addSubview(logo);

    auto *name = new UILabel(QRectF(70, 10, 745, 15));
    name->setText(resultsText(shopDictionary_, QStringLiteral("shop_name")));
    name->setFont(UIFont::systemFontOfSize(14));
    name->setTextColor(resultsGrey(50));
    name->setNumberOfLines(0);
    name->setBackgroundColor(Qt::transparent);
    tile->addSubview(name);

    auto *promotion = new UILabel(QRectF(70, 28, 745, 25));
    promotion->setText(resultsText(shopDictionary_, QStringLiteral("promotion")));
    promotion->setFont(UIFont::systemFontOfSize(12));
    promotion->setTextColor(resultsGrey(150));
    promotion->setNumberOfLines(2);
    promotion->setBackgroundColor(Qt::transparent);
    tile->addSubview(promotion);

    // The 25-point right inset on the title leaves room for the arrow placed at x = 90 inside the
    // button.
    UIButton *enter = UIButton::buttonWithType(UIButtonType::Custom);
    enter->setFrame(QRectF(790, 15, 115, 35));
    enter->setBackgroundColor(kResultsRed);
    enter->setTitle(QStringLiteral("进入店铺"));
    enter->setTitleColor(Qt::white);
    enter->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    enter->setTitleEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 25));
    auto *arrow = new UIImageView(QRectF(90, 10, 9, 16));
    arrow->setImage(UIImage::imageNamed(QStringLiteral("wei_arrow.png")));
    enter->addSubview(arrow);
    enter->addTarget(this, [this](UIControl *, UIEvent *) { gotoShopView(); }, UIControlEventTouchUpInside);
    tile->addSubview(enter);
    return tile;
}

void SearchFilterViewController::tilesViewDidSelect(UIView *, qint64 index)
{
    // The keyboard is dismissed before any tap is handled; a tap on the words row does nothing
    // more.
    resignSearchBox();
    const TileSlot slot = tileAt(index, arrayProductList_.size(), searchArray_.size(), !shopDictionary_.isEmpty());
    if (slot.kind == TileKind::Shop) {
        gotoShopView();
    } else if (slot.kind == TileKind::Product) {
        const std::shared_ptr<CommonProduct> &product = arrayProductList_.at(slot.product);
        if (product)
            PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(product->product_id()), kProductLogPage, QVariant());
    }
}

void SearchFilterViewController::gotoShopView()
{
    const QString shopId = resultsText(shopDictionary_, QStringLiteral("shop_id"));
    // A shop tile without a valid shop id does nothing when tapped.
    if (!validResultsText(shopId))
        return;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=%1").arg(shopId), kShopLogPage, QVariant());
}

void SearchFilterViewController::contactButtonPressed(UIButton *button)
{
    button->setBackgroundColor(kResultsRed);
    button->setTitleColor(Qt::white);
    // The keyword is changed without setting wordsForNewKeyword_, so the current words row stays
    // until an answer brings other words.
    strkey_word_ = button->titleForState(UIControlStateNormal);
    currentPage_ = QStringLiteral("1");
    showSearchGoryProducts(str_cid_, strkey_word_, sort_type_);
}

void SearchFilterViewController::tilesViewDidTrigger(PXListTriggerKind kind)
{
    resignSearchBox();
    // Only a load-more trigger asks for a page, and only when requests_ allows another one.
    if (kind != PXListTriggerLoadMore || !requests_.mayAskNextPage())
        return;
    // The page after the last one that arrived; the current page moves when this one arrives.
    const QString next = QString::asprintf("%d", pxIntValue(currentPage_) + 1);
    str_cid_ = resultsText(dictionaryParameter_, kKeyCid);
    dictionaryParameter_.insert(kKeyPage, next);
    getloadSearch(dictionaryParameter_);
    // This mark has to come after getloadSearch, which first marks every request as replacing. In
    // the other order, a load-more would be treated as a replacement.
    requests_.nextPageSent();
}

void SearchFilterViewController::tilesViewDidScroll(PXTilesView *)
{
    resignSearchBox();
    removeSearchView();
}

// ---------------------------------------------------------------- sort bar and search box

void SearchFilterViewController::updataSearchSortFuntion(const QString &sortKey)
{
    // A null key is ignored; an empty but non-null key is still sent.
    if (sortKey.isNull())
        return;
    sort_type_ = sortKey;
    currentPage_ = QStringLiteral("1");
    showSearchGoryProducts(str_cid_, strkey_word_, sort_type_);
    isYes_ = false;
}

void SearchFilterViewController::updataSearchKey(const QString &keyword)
{
    updataSearchKey(keyword, QString());
}

void SearchFilterViewController::updataSearchKey(const QString &keyword, const QString &categoryId)
{
    if (!validResultsText(keyword))
        return;
    strkey_word_ = keyword;
    wordsForNewKeyword_ = true;
    currentPage_ = QStringLiteral("1");
    // A null category becomes an empty cid for this request, while str_cid_ keeps its old value.
    showSearchGoryProducts(categoryId.isNull() ? QStringLiteral("") : categoryId, strkey_word_, sort_type_);
    isYes_ = false;
    removeSearchView();
}

void SearchFilterViewController::searchTextFieldDidChange(const QString &text)
{
    // The dropdown is created on the first keystroke and after that is only hidden and shown
    // again.
    if (!searchView_) {
        searchView_ = new SearchResultSearchView(QRectF(0, kBarHeight, view()->frame().width(), kDropdownHeight));
        searchView_->setDelegate(this);
        view()->addSubview(searchView_);
    }
    // While the filter panel is open, this call takes its closing branch.
    if (isYes_)
        getSortFilterViewList(sortsearchview_->frame());
    searchView_->setHidden(false);
    view()->bringSubviewToFront(searchView_);
    searchView_->refreshWithText(text);
}

void SearchFilterViewController::removeSearchView()
{
    if (searchView_) {
        searchView_->clearContent();
        searchView_->setHidden(true);
    }
    if (sortsearchview_) {
        sortsearchview_->clearContent();
        resignSearchBox();
    }
}

void SearchFilterViewController::resignSearchBox()
{
    // The field gives up focus only if it has it.
    if (sortsearchview_ && sortsearchview_->searchField()->isFirstResponder())
        sortsearchview_->searchField()->resignFirstResponder();
}

void SearchFilterViewController::gotofirstPage()
{
    // Puts focus in the search field so the shopper can type a new keyword.
    if (sortsearchview_ && !sortsearchview_->searchField()->isFirstResponder())
        sortsearchview_->searchField()->becomeFirstResponder();
}

void SearchFilterViewController::keyboardDidDismissed()
{
    // A dropdown that reports notClose stays open when the keyboard goes away.
    if (searchView_ && !searchView_->notClose())
        removeSearchView();
}

// ---------------------------------------------------------------- filter panel

void SearchFilterViewController::toggleFilterButton()
{
    FilterListCategoryView::toggleFilterButton(sortsearchview_->btnline());
}

void SearchFilterViewController::forgetFilterPanel()
{
    FilterListCategoryView::retire(filterlistView_, view());
}

void SearchFilterViewController::getSortFilterViewList(const QRectF &)
{
    toggleFilterButton();
    // The same call opens the panel when it is closed and closes it when it is open, flipping
    // isYes_.
    if (!isYes_) {
        removeSearchView();
        if (!filterlistView_) {
            // The panel is created once, when it is first opened.
            filterlistView_ = new FilterListCategoryView(QRectF(0, kBarHeight, view()->frame().width(), 0));
            filterlistView_->setDelgegate(this);
            view()->addSubview(filterlistView_);
        }
        // The panel is filled from the last answer and the parameters now in use.
        filterlistView_->showMoreFilterTab(pxSearch_, dictionaryParameter_);
        filterlistView_->showfilterListCategoryView();
        isYes_ = true;
        return;
    }
    if (filterlistView_)
        filterlistView_->closefilterListCategoryView();
    isYes_ = false;
    forgetFilterPanel();
}

void SearchFilterViewController::filterSearchWithDic(const QVariantMap &parameters)
{
    // The panel's map replaces the whole parameter map and is sent as it is. It bypasses
    // showSearchGoryProducts, which would drop the filter keys.
    dictionaryParameter_ = parameters;
    currentPage_ = QStringLiteral("1");
    str_cid_ = resultsText(parameters, kKeyCid);
    PXSortBarRules::followQuerySort(parameters, sort_type_, sortsearchview_.data());
    getloadSearch(dictionaryParameter_);
    toggleFilterButton();
    isYes_ = false;
    forgetFilterPanel();
}

void SearchFilterViewController::filterviewisHide()
{
    // Runs when the panel hides itself, and leaves the same state as closing it from the bar.
    isYes_ = false;
    forgetFilterPanel();
    toggleFilterButton();
}
