/*
 * Runs the filter panel that slides down over a product list: a dimmed backdrop and a body with
 * the category path, the sub-categories and the option rows. showMoreFilterTab opens it on a
 * search or category answer and asks the facet service for that level's options; moving to a
 * sub-category or crumb asks for a new list, and only a good list replaces the level and asks for
 * its facets. Search levels are stacked in sArray_ and fArray_ so a crumb can step back.
 * filterBtnClick folds the picks into the query, hands it to the delegate and closes; once closed,
 * no new request is sent.
 */
#include "Classes/Filter/FilterListCategoryView.h"

#include "Classes/Category/PXCategoryService.h"
#include "Classes/Filter/Merchandise.h"
#include "Classes/Filter/PXFilterService.h"
#include "Classes/Search/PXSearchService.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIResponder.h"

#include <QMap>
#include <QTimer>

namespace {

const QString kPanelLoadingText = QStringLiteral("加载中...");
const QString kPanelSubCategorySort = QStringLiteral("sales_1");
const QString kPanelBookPathPrefix = QStringLiteral("01");
constexpr int kPanelStaleTag = 1000001;
constexpr double kPanelFadeSeconds = 0.3;

// The filter keys a move to another category clears.
const char *const kPanelFilterKeys[] = {"brandid", "lowp", "highp", "superIds", "arrIds", "is_promo", "is_stock",
                                        "is_bestsell", "is_new", "shop_type", "is_outlets"};
// The boxes the applied query writes or removes.
const char *const kPanelBoxKeys[] = {"is_promo", "is_outlets", "is_stock", "is_bestsell", "is_new"};

// A missing key gives an empty string.
QString panelText(const PXListQuery &query, const char *key)
{
    return query.value(QLatin1String(key)).toString();
}

// An empty value removes the key rather than sending it empty.
void panelSetOrRemove(PXListQuery &query, const char *key, const QString &value)
{
    if (value.isEmpty())
        query.remove(QLatin1String(key));
    else
        query.insert(QLatin1String(key), value);
}

PXFilterOptionPtr panelOption(const QString &style, const QString &name)
{
    auto option = std::make_shared<PXFilterOption>();
    option->Style = style;
    option->Name = name;
    return option;
}

} // namespace

const QString &FilterListCategoryView::sellerName()
{
    static const QString name = QStringLiteral("只显示朗阅自营商品");
    return name;
}

// A key without a name here gives an empty row title.
QString FilterListCategoryView::checkBoxName(const QString &key)
{
    static const QMap<QString, QString> names = {{QStringLiteral("is_promo"), QStringLiteral("只显示促销商品")},
                                                 {QStringLiteral("is_stock"), QStringLiteral("只显示有货商品")},
                                                 {QStringLiteral("is_bestsell"), QStringLiteral("只显示畅销商品")},
                                                 {QStringLiteral("is_new"), QStringLiteral("只显示新品商品")},
                                                 {QStringLiteral("is_outlets"), QStringLiteral("只显示岚品阁商品")}};
    return names.value(key);
}

FilterListCategoryView::FilterListCategoryView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(true);
    // The backdrop ignores touches, so taps on it reach this view's touchesEnded, which dismisses
    // the panel.
    backView_ = new UIView(QRectF(0, 0, frame.width(), kOpenHeight));
    backView_->setBackgroundColor(Qt::black);
    backView_->setAlpha(0);
    backView_->setUserInteractionEnabled(false);
    addSubview(backView_);
    // The body starts 0 high and clipped; showfilterListCategoryView opens it.
    bglistcategoryView_ = new bgListCategoryView(QRectF(0, 0, 950, 0));
    bglistcategoryView_->setClipsToBounds(true);
    bglistcategoryView_->setListdelegate(this);
    addSubview(bglistcategoryView_);

    // Both facet services report to overListSearchFilter: filterService_ serves category mode,
    // searchfilterService_ keyword mode.
    filterService_ = std::make_shared<PXFilterService>(this, &FilterListCategoryView::overListSearchFilter);
    searchfilterService_ = std::make_shared<PXFilterService>(this, &FilterListCategoryView::overListSearchFilter);
    searchService_ = std::make_shared<PXSearchService>(this, &FilterListCategoryView::overAllSearch);
    categoryService_ = std::make_shared<PXCategoryService>(this, &FilterListCategoryView::overListCategory);
}

FilterListCategoryView::~FilterListCategoryView()
{
    // Each service holds a callback into this view, so all four are released before it goes.
    filterService_->releaseService();
    searchfilterService_->releaseService();
    searchService_->releaseService();
    categoryService_->releaseService();
}

// ---------------------------------------------------------------- opening and the facets

void FilterListCategoryView::showMoreFilterTab(const PXModelPtr &answer, const QVariantMap &adictionaryParameter)
{
    // The answer's type sets the mode; an answer of neither type returns with only the parameters
    // stored and nothing asked.
    filterDic_ = adictionaryParameter;
    if (auto search = std::dynamic_pointer_cast<PXSearch>(answer)) {
        showFilterListType_ = kSearchMode;
        pxSearch_ = search;
        // The level is pushed only while isSearchSave_ is set; animationDid clears it after
        // restoring a saved level.
        if (isSearchSave_)
            saveSearchData(search);
        bglistcategoryView_->upDateSearch(search, sArray_, filterDic_);
    } else if (auto category = std::dynamic_pointer_cast<PXCategory>(answer)) {
        showFilterListType_ = kCategoryMode;
        pxCategory_ = category;
        bglistcategoryView_->upDatefirstView(category);
    } else {
        return;
    }
    listSearchFilter(filterDic_);
}

void FilterListCategoryView::listSearchFilter(const PXListQuery &query)
{
    // A closed panel asks for nothing.
    if (closed_)
        return;
    const Merchandise merchandise = Merchandise::fromListQuery(query);
    // A newer facet request supersedes the pending one of either kind.
    filterService_->cancelService();
    searchfilterService_->cancelService();
    if (showFilterListType_ == kCategoryMode)
        filterService_->listFilterByMerchandise(merchandise);
    else
        searchfilterService_->listSearchFilterByKeyword(panelText(query, "keyword"), merchandise);
}

// Options go to three lists: attributes then brand in filterOptions, boxes then seller in names,
// and price alone in price. appliedQuery reads attribute picks by position, so attributes must
// stay first.
FilterListCategoryView::Options FilterListCategoryView::optionsOf(const SearchFilter &facets)
{
    Options out;
    if (facets.att) {
        for (const auto &group : *facets.att) {
            auto option = panelOption(PXFilterOption::kAttribute, group ? group->Name() : QString());
            if (group && group->values()) {
                for (const auto &value : *group->values())
                    option->OptionArray.append(value ? value->Name() : QString());
            }
            // A group named X shows "全部X" as its all-choice label.
            option->DisplayLabel = QStringLiteral("全部%1").arg(option->Name);
            out.filterOptions.append(option);
        }
    }
    // The price option lists each interval's lower bound; an empty or absent list adds no price
    // row.
    if (facets.priceint && !facets.priceint->isEmpty()) {
        auto option = panelOption(PXFilterOption::kPrice, PXFilterOption::kPrice);
        for (const auto &interval : *facets.priceint)
            option->OptionArray.append(interval ? interval->Min() : QString());
        out.price.append(option);
    }
    if (facets.brands && !facets.brands->isEmpty()) {
        auto option = panelOption(PXFilterOption::kBrand, PXFilterOption::kBrand);
        option->DisplayLabel = QStringLiteral("全部品牌");
        for (const auto &brand : *facets.brands)
            option->OptionArray.append(brand ? brand->Name() : QString());
        out.filterOptions.append(option);
    }
    // Each box key becomes an option carrying the key, which appliedQuery writes back with the
    // box's value.
    for (const PXJson &key : facets.checkbox.elements()) {
        auto option = panelOption(PXFilterOption::kCheckBox, checkBoxName(key.stringValue()));
        option->Key = key.stringValue();
        out.names.append(option);
    }
    // A seller option appears when shop_type has any element.
    if (facets.shop_type.count() > 0)
        out.names.append(panelOption(PXFilterOption::kSeller, sellerName()));
    return out;
}

void FilterListCategoryView::rebuildOptions(const SearchFilter &facets)
{
    // The answer's options replace all three lists before both body layouts run.
    const Options options = optionsOf(facets);
    arrayFilterOption_ = options.filterOptions;
    arrayName_ = options.names;
    arrayPrice_ = options.price;
    bglistcategoryView_->filterMoreViewShow(arrayFilterOption_, arrayName_, arrayPrice_);
    // The option rows are laid out again from these options even when the answer has no brands
    // (none at all, or attribute groups alone): a row of the level shown before would stay in
    // sight with its pick lit, yet "筛选" reads only these options and would send none of it.
    bglistcategoryView_->filterBrandShow(arrayFilterOption_);
}

void FilterListCategoryView::overListSearchFilter(const PXModelPtr &model)
{
    PXPadToast::closeToastFromView(this);
    // Only a lost answer (a negative code) is worth a warning; any answer, good or not, rebuilds
    // the options, from nothing when it holds no facets, so none of the picks made under the
    // category shown before can be applied to this one.
    if (model && model->errorCode() < 0)
        MBProgressHUD::showWarningHUDAddedTo(this, model->errorMsg())->hide(true, kWarningSeconds);
    // A non-facet answer, an error included, becomes an empty facet set, so every option list
    // empties.
    auto facets = std::dynamic_pointer_cast<SearchFilter>(model);
    if (!facets)
        facets = std::make_shared<SearchFilter>();
    // pxListFilter_ is what appliedQuery resolves picks against, so it must match the options just
    // built.
    pxListFilter_ = facets;
    rebuildOptions(*facets);
}

// ---------------------------------------------------------------- moving inside the panel

void FilterListCategoryView::allSearch(const PXListQuery &query)
{
    if (closed_)
        return;
    // The spinner stays until overAllSearch or overListCategory closes it.
    PXPadToast::showToastFromView(this, PXToastTypeSpinner, kPanelLoadingText);
    // The new query waits in movingDic_; filterDic_ takes it only when the list comes back good.
    movingDic_ = query;
    const Merchandise merchandise = Merchandise::fromListQuery(query);
    // Only the newest move counts: the pending list request and facet request are dropped.
    categoryService_->cancelService();
    searchService_->cancelService();
    filterService_->cancelService();
    searchfilterService_->cancelService();
    if (showFilterListType_ == kCategoryMode)
        categoryService_->listCategoryByMerchandise(merchandise);
    else
        searchService_->allNewSearchByKeyword(panelText(query, "keyword"), merchandise);
}

void FilterListCategoryView::removeFlightLeftovers()
{
    // Leftovers tagged kFlyingCopyTag or kPanelStaleTag are cleared from both the path row and the
    // body.
    for (UIView *row : {static_cast<UIView *>(bglistcategoryView_->firstView()), static_cast<UIView *>(bglistcategoryView_.data())}) {
        // The subviews are copied before the loop, since removing views changes the list.
        for (UIView *v : QList<UIView *>(row->subviews())) {
            if (v->tag() == bgListCategoryView::kFlyingCopyTag || v->tag() == kPanelStaleTag)
                v->removeFromSuperview();
        }
    }
}

void FilterListCategoryView::showLevel()
{
    // Redraws the body from whichever level is current, then clears what a move left behind.
    if (showFilterListType_ == kCategoryMode)
        bglistcategoryView_->upDatefirstView(pxCategory_);
    else
        bglistcategoryView_->upDateSearch(pxSearch_, sArray_, filterDic_);
    removeFlightLeftovers();
}

void FilterListCategoryView::overAllSearch(const PXModelPtr &model)
{
    PXPadToast::closeToastFromView(this);
    auto search = std::dynamic_pointer_cast<PXSearch>(model);
    // A failed list (a server error included) is no level: the panel stays wholly on its own,
    // query, crumbs and sub-categories, so "筛选" never pairs its picks with another category.
    if (!model || model->hasError() || !search) {
        showLevel();
        return;
    }
    // Only now does the moved-to query become the panel's.
    filterDic_ = movingDic_;
    // Turns back on the push in showMoreFilterTab that animationDid turned off.
    isSearchSave_ = true;
    pxSearch_ = search;
    // The new level is pushed before showLevel, which passes sArray_ to the body.
    saveSearchData(search);
    showLevel();
    askLevelFacets();
}

void FilterListCategoryView::overListCategory(const PXModelPtr &model)
{
    PXPadToast::closeToastFromView(this);
    auto category = std::dynamic_pointer_cast<PXCategory>(model);
    // As with a keyword list, a failed list leaves the panel wholly on its level.
    if (!model || model->hasError() || !category) {
        showLevel();
        return;
    }
    filterDic_ = movingDic_;
    pxCategory_ = category;
    showLevel();
    askLevelFacets();
}

void FilterListCategoryView::askLevelFacets()
{
    // The options of the level left behind go at once: until this level's facets come, no row,
    // box or price range of another category is in sight, nor sent by "筛选".
    pxListFilter_ = std::make_shared<SearchFilter>();
    // Rebuilding from an empty facet set clears the rows and lists before the new request goes
    // out.
    rebuildOptions(*pxListFilter_);
    listSearchFilter(filterDic_);
}

void FilterListCategoryView::saveSearchData(const std::shared_ptr<PXSearch> &answer)
{
    // The kept level copies these six fields of the answer into a new object.
    auto level = std::make_shared<PXSearch>();
    level->pageInfo = answer->pageInfo;
    level->categories = answer->categories;
    level->currentCat = answer->currentCat;
    level->parrentCat = answer->parrentCat;
    level->products = answer->products;
    level->sort_types = answer->sort_types;
    sArray_.append(level);

    PXListQuery saved;
    const QString cid = panelText(filterDic_, "cid");
    // An empty cid or the text "(null)" is stored as an empty cid.
    saved.insert(QStringLiteral("cid"), cid.isEmpty() || cid == QLatin1String("(null)") ? QStringLiteral("") : cid);
    // Only these keys are kept, so no filter pick is carried into a saved level: {cid 12, keyword
    // x, brandid 5} is saved as {cid 12, keyword x}.
    for (const char *key : {"img_size", "keyword", "page", "pagesize", "sort_type"}) {
        if (filterDic_.contains(QLatin1String(key)))
            saved.insert(QLatin1String(key), filterDic_.value(QLatin1String(key)));
    }
    fArray_.append(saved);
}

void FilterListCategoryView::animationDid(int level)
{
    // A level outside the stacks does nothing.
    if (level < 0 || level >= sArray_.size())
        return;
    // The restored level was already pushed, so showMoreFilterTab must not push it again.
    isSearchSave_ = false;
    filterDic_ = fArray_.at(level);
    pxSearch_ = sArray_.at(level);
    listSearchFilter(filterDic_);
    // Levels above the chosen one are dropped: with four saved, level 1 keeps two.
    sArray_ = sArray_.mid(0, level + 1);
    fArray_ = fArray_.mid(0, level + 1);
}

void FilterListCategoryView::searchMoreFilter(int index)
{
    // The sub-categories of the current level, by mode; an absent level gives a null list that the
    // next check rejects.
    const PXModelList<CommonCategory> &categories =
        showFilterListType_ == kCategoryMode ? (pxCategory_ ? pxCategory_->categories : PXModelList<CommonCategory>())
                                             : (pxSearch_ ? pxSearch_->categories : PXModelList<CommonCategory>());
    if (!categories || index < 0 || index >= categories->size() || !categories->at(index))
        return;
    // The sub-category replaces cid; the page goes back to 1 and every filter key is removed, so
    // no pick made in one category is sent with another.
    PXListQuery next = filterDic_;
    next.insert(QStringLiteral("cid"), categories->at(index)->px_id());
    // Category mode lists sub-categories by sales; keyword mode keeps the current sort.
    if (showFilterListType_ == kCategoryMode)
        next.insert(QStringLiteral("sort_type"), kPanelSubCategorySort);
    next.insert(QStringLiteral("page"), QStringLiteral("1"));
    for (const char *key : kPanelFilterKeys)
        next.remove(QLatin1String(key));
    allSearch(next);
}

void FilterListCategoryView::updatelistcategoryView(UIButton *crumb)
{
    // The body's notice hides as the path changes.
    if (UIView *notice = bglistcategoryView_->notice())
        notice->setHidden(true);
    const int tag = crumb->tag();
    for (UIView *v : QList<UIView *>(bglistcategoryView_->firstView()->subviews())) {
        // Crumbs tagged higher than the tapped one and arrows tagged more than 1000 above it fade
        // out.
        const bool deeperArrow = qobject_cast<UIImageView *>(v) && v->tag() > tag + 1000;
        const bool deeperCrumb = qobject_cast<UIButton *>(v) && v->tag() > tag;
        if (!deeperArrow && !deeperCrumb)
            continue;
        // The fade runs 0.3 s; a guarded pointer skips a view destroyed meanwhile, and the view
        // leaves its parent when the fade ends.
        QPointer<UIView> fading(v);
        UIView::animate(kPanelFadeSeconds, [fading] {
            if (fading)
                fading->setAlpha(0);
        }, [fading](bool) {
            if (fading)
                fading->removeFromSuperview();
        });
    }
}

void FilterListCategoryView::selectFirstCategoryBtn(UIButton *crumb)
{
    const int count = bglistcategoryView_->drawBtnData()->crumbCount();
    const int k = crumb->tag();
    // The last crumb is the current level, so tapping it does nothing.
    if (k == count - 1)
        return;
    updatelistcategoryView(crumb);
    // The first crumb returns to the start: in keyword mode the first saved query, else the
    // current one.
    if (k == 0) {
        allSearch(showFilterListType_ == kSearchMode && !fArray_.isEmpty() ? fArray_.first() : filterDic_);
        return;
    }
    // Crumb k stands for parent k - 1: with crumbs root, A, B and the current level, tapping tag 2
    // goes to parrentCat entry 1.
    const PXModelList<CommonParrentCat> &parents =
        showFilterListType_ == kCategoryMode ? (pxCategory_ ? pxCategory_->parrentCat : PXModelList<CommonParrentCat>())
                                             : (pxSearch_ ? pxSearch_->parrentCat : PXModelList<CommonParrentCat>());
    if (!parents || k - 1 >= parents->size() || !parents->at(k - 1))
        return;
    goToParent(parents->at(k - 1));
}

void FilterListCategoryView::goToParent(const std::shared_ptr<CommonParrentCat> &parent)
{
    // Book categories are listed by their path, the others by their id.
    const QString path = parent->CatPath();
    // A path such as "01.41" is sent as the cid; any other path sends CatID instead.
    const bool book = path.size() >= 2 && path.startsWith(kPanelBookPathPrefix);
    PXListQuery next = filterDic_;
    next.insert(QStringLiteral("cid"), book ? path : parent->CatID());
    next.insert(QStringLiteral("sort_type"), kPanelSubCategorySort);
    next.insert(QStringLiteral("page"), QStringLiteral("1"));
    allSearch(next);
}

// ---------------------------------------------------------------- applying

PXListQuery FilterListCategoryView::appliedQuery(const PXListQuery &query, const PXFilterOptionList &ordered,
                                                 const SearchFilter *facets, const QString &low, const QString &high)
{
    // Turns the panel's picks into the list query. A SelectedValue of 0 means "全部" and n means
    // facet entry n - 1, as the chooser lists "全部" first: SelectedValue 3 on the brand row sends
    // the third brand's id.
    QStringList groupIds, valueIds;
    QMap<QString, QString> boxes;
    QString brand, seller, lowBound, highBound;
    for (int i = 0; i < ordered.size(); ++i) {
        const PXFilterOptionPtr &option = ordered.at(i);
        if (!option)
            continue;
        const int sel = option->SelectedValue.toInt();
        if (option->Style == PXFilterOption::kAttribute) {
            // Attribute option i resolves against facet group i, which holds only because
            // attributes lead the ordered list.
            const auto group = facets && facets->att && i < facets->att->size() ? facets->att->at(i) : nullptr;
            if (sel != 0 && group && group->values() && sel - 1 < group->values()->size() && group->values()->at(sel - 1)) {
                groupIds.append(group->px_id());
                valueIds.append(group->values()->at(sel - 1)->px_id());
            }
        } else if (option->Style == PXFilterOption::kPrice) {
            // The price row's own pick is not read; the bounds are the typed ones passed in.
            lowBound = low;
            highBound = high;
        } else if (option->Style == PXFilterOption::kBrand) {
            if (sel != 0 && facets && facets->brands && sel - 1 < facets->brands->size() && facets->brands->at(sel - 1))
                brand = facets->brands->at(sel - 1)->px_id();
        } else if (option->Style == PXFilterOption::kCheckBox) {
            // Box values go through as the raw SelectedValue.
            boxes.insert(option->Key, option->SelectedValue);
        } else if (option->Style == PXFilterOption::kSeller) {
            // The seller row yields its pick as a number, so an unpicked row writes "0", which
            // panelSetOrRemove keeps.
            seller = QString::number(sel);
        }
    }
    PXListQuery out = query;
    // Group and value ids go as two parallel lists, pair by pair; no attribute pick removes both
    // keys.
    if (groupIds.isEmpty()) {
        out.remove(QStringLiteral("superIds"));
        out.remove(QStringLiteral("arrIds"));
    } else {
        out.insert(QStringLiteral("superIds"), groupIds);
        out.insert(QStringLiteral("arrIds"), valueIds);
    }
    // Bounds are written only as a pair; one side alone removes both.
    if (!lowBound.isEmpty() && !highBound.isEmpty()) {
        out.insert(QStringLiteral("lowp"), lowBound);
        out.insert(QStringLiteral("highp"), highBound);
    } else {
        out.remove(QStringLiteral("lowp"));
        out.remove(QStringLiteral("highp"));
    }
    panelSetOrRemove(out, "brandid", brand);
    panelSetOrRemove(out, "shop_type", seller);
    // Box keys absent from this level's options are removed, so a box set on an earlier level is
    // not sent.
    for (const char *key : kPanelBoxKeys) {
        const QString k = QString::fromLatin1(key);
        if (boxes.contains(k))
            out.insert(k, boxes.value(k));
        else
            out.remove(k);
    }
    // Any change of filter starts again from page 1.
    out.insert(QStringLiteral("page"), QStringLiteral("1"));
    return out;
}

void FilterListCategoryView::filterBtnClick()
{
    // The concatenation order is the one appliedQuery relies on for attribute positions.
    const PXFilterOptionList ordered = arrayFilterOption_ + arrayName_ + arrayPrice_;
    filterDic_ = appliedQuery(filterDic_, ordered, pxListFilter_.get(), bglistcategoryView_->lStr(),
                              bglistcategoryView_->hStr());
    if (delegate_)
        delegate_->filterSearchWithDic(filterDic_);
    // The delegate gets the query before the panel closes.
    closefilterListCategoryView();
}

// ---------------------------------------------------------------- open, close, dismiss

void FilterListCategoryView::showfilterListCategoryView()
{
    // A guarded pointer lets the animation skip a panel destroyed before it runs.
    QPointer<FilterListCategoryView> self(this);
    UIView::animate(kSlideDuration, [self] {
        if (!self)
            return;
        // Open, the panel sits 50 points down, kOpenHeight high, with the backdrop at half
        // opacity.
        self->setFrame(QRectF(0, 50, 950, kOpenHeight));
        self->backView_->setAlpha(0.5);
        self->bglistcategoryView_->setFrame(QRectF(0, 0, 950, kBodyOpenHeight));
    });
}

void FilterListCategoryView::closefilterListCategoryView()
{
    // Answers still on their way must not reach a closed panel.
    closed_ = true;
    filterService_->cancelService();
    searchfilterService_->cancelService();
    searchService_->cancelService();
    categoryService_->cancelService();
    PXPadToast::closeToastFromView(this);
    QPointer<FilterListCategoryView> self(this);
    UIView::animate(kSlideDuration, [self] {
        if (!self)
            return;
        // Closing only slides the panel to zero height; it stays in its superview until retire
        // removes it.
        self->setFrame(QRectF(0, 50, 950, 0));
        self->backView_->setAlpha(0);
        self->bglistcategoryView_->setFrame(QRectF(0, 0, 950, 0));
    });
}

void FilterListCategoryView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(event);
    // Only a single one-tap touch counts.
    if (touches.size() != 1 || touches.first()->tapCount() != 1)
        return;
    // Only the dimmed area dismisses; a tap on the body's blank parts does nothing.
    if (bglistcategoryView_->frame().contains(touches.first()->locationInView(this)))
        return;
    // The delegate hears of the dismissal before the panel starts closing.
    if (delegate_)
        delegate_->filterviewisHide();
    closefilterListCategoryView();
}

void FilterListCategoryView::toggleFilterButton(UIButton *button)
{
    // Selected reads white, unselected grey; each call flips the state.
    if (button->isSelected()) {
        button->setTitleColor(QColor(150, 150, 150));
        button->setSelected(false);
    } else {
        button->setTitleColor(Qt::white);
        button->setSelected(true);
    }
}

void FilterListCategoryView::retire(QPointer<FilterListCategoryView> &panel, UIView *host)
{
    // A panel already gone or attached to another host is left alone.
    if (!panel || panel->superview() != host)
        return;
    QPointer<FilterListCategoryView> closing = panel;
    // The caller's pointer is cleared at once, so it stops treating this panel as current while it
    // slides shut.
    panel = nullptr;
    // Removal waits for the slide plus 50 ms; with the view as context, the timer is dropped if
    // the view is destroyed first.
    QTimer::singleShot(int(kSlideDuration * 1000) + 50, closing, [closing] {
        if (closing)
            closing->removeFromSuperview();
    });
}
