#pragma once

#include "Classes/Category/Model/PXCategory.h"
#include "Classes/Filter/Model/SearchFilter.h"
#include "Classes/Filter/PXFilterOption.h"
#include "Classes/Filter/PXListQuery.h"
#include "Classes/Filter/bgListCategoryView.h"
#include "Classes/Search/Model/PXSearch.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class PXCategoryService;
class UIButton;
class PXFilterService;
class PXSearchService;

// What a product list hears from the filter panel.
class FilterListCategoryViewDelegate
{
public:
    virtual ~FilterListCategoryViewDelegate() = default;
    // The list's query with the shopper's filter choices set or removed and "page" "1".
    virtual void filterSearchWithDic(const QVariantMap &parameters) = 0;
    // The shopper tapped the dimmed area; the panel closes itself afterwards.
    virtual void filterviewisHide() = 0;
};

// The drop-down filter panel of the two product lists (a category's list and a keyword's
// results). Opened with the list's last answer and query, it asks for the list's facets, shows
// them in its body (attribute groups, brands, price range, check boxes, seller), lets the
// shopper move down to a sub-category or back up the path inside the panel (the panel's own
// list requests change only the panel), and on "筛选" hands its copy of the query, every filter
// key written or removed, back to the list. Keyword mode keeps one saved level per answer.
//
// Only the newest request of the panel counts (each one cancels the pending one); every facet
// answer lays out the option rows anew from its own options, and a move that takes hold takes
// the rows of the level left behind away until the new level's facets come, so a row in sight
// always belongs to the level shown and "筛选" sends what it shows lit. A facet answer with an
// error empties the options (none of an earlier category's picks can then be applied), and one
// that never came (a negative code) also shows a warning. A move to another category takes
// hold with its good list answer only: until then, and for good when the list fails (a server
// error included), the panel stays wholly on its level, its query too, so "筛选" sends one
// category's picks with that category. Closing releases the services so no answer
// reaches a closed panel. A new panel is made for each opening. Created and owned by the list
// screen's view; main thread only.
class FilterListCategoryView : public UIView, public PXbgListCategViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kOpenHeight = 698;
    static constexpr double kSlideDuration = 0.3;

    // For the lists that open the panel. The sort bar's filter button toggles its selected state,
    // white while the panel is open, grey otherwise.
    static void toggleFilterButton(UIButton *button);
    // Forgets the list's panel and, once its closing slide has run, takes it out of `host` too,
    // so openings never pile up panels.
    static void retire(QPointer<FilterListCategoryView> &panel, UIView *host);
    static constexpr double kBodyOpenHeight = 310;
    static constexpr double kWarningSeconds = 2;
    static constexpr int kSearchMode = 0;
    static constexpr int kCategoryMode = 1;
    static const QString &sellerName();
    // The label of a check-box key (empty for an unknown key).
    static QString checkBoxName(const QString &key);

    explicit FilterListCategoryView(const QRectF &frame);
    ~FilterListCategoryView() override;

    void setDelgegate(FilterListCategoryViewDelegate *delegate) { delegate_ = delegate; }
    // The list's last answer (a PXSearch or a PXCategory) and its query.
    void showMoreFilterTab(const PXModelPtr &answer, const QVariantMap &adictionaryParameter);
    void showfilterListCategoryView();
    void closefilterListCategoryView();

    // The options of a facet answer: attribute groups then brand, boxes then seller, price.
    struct Options {
        PXFilterOptionList filterOptions;
        PXFilterOptionList names;
        PXFilterOptionList price;
    };
    static Options optionsOf(const SearchFilter &facets);
    // The query with the picks of the options (attribute groups, brand, boxes, seller, price,
    // in that order) and the price bounds written or removed, and page "1".
    static PXListQuery appliedQuery(const PXListQuery &query, const PXFilterOptionList &ordered,
                                    const SearchFilter *facets, const QString &low, const QString &high);

    // Requests and answers.
    void listSearchFilter(const PXListQuery &query);
    void overListSearchFilter(const PXModelPtr &model);
    void allSearch(const PXListQuery &query);
    void overAllSearch(const PXModelPtr &model);
    void overListCategory(const PXModelPtr &model);
    void saveSearchData(const std::shared_ptr<PXSearch> &answer);
    void animationDid(int level);
    void updatelistcategoryView(UIButton *crumb);

    // PXbgListCategViewDelegate
    void searchMoreFilter(int index) override;
    void selectFirstCategoryBtn(UIButton *crumb) override;
    void filterBtnClick() override;

    void touchesBegan(const UITouchSet &, UIEvent *) override {}
    void touchesMoved(const UITouchSet &, UIEvent *) override {}
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &, UIEvent *) override {}

    // State, for the list screens' tests.
    int showFilterListType() const { return showFilterListType_; }
    const PXListQuery &filterDic() const { return filterDic_; }
    const std::shared_ptr<SearchFilter> &pxListFilter() const { return pxListFilter_; }
    const PXFilterOptionList &arrayFilterOption() const { return arrayFilterOption_; }
    const PXFilterOptionList &arrayName() const { return arrayName_; }
    const PXFilterOptionList &arrayPrice() const { return arrayPrice_; }
    const QList<std::shared_ptr<PXSearch>> &sArray() const { return sArray_; }
    const QList<PXListQuery> &fArray() const { return fArray_; }
    bgListCategoryView *bglistcategoryView() const { return bglistcategoryView_; }
    UIView *backView() const { return backView_; }
    bool isClosed() const { return closed_; }

private:
    void rebuildOptions(const SearchFilter &facets);
    void goToParent(const std::shared_ptr<CommonParrentCat> &parent);
    void removeFlightLeftovers();
    // Draws the level the panel is on (crumbs and sub-categories of its answer) and clears what a
    // move's flight left behind.
    void showLevel();
    // Takes the options of the level left behind away and asks the facets of the level shown.
    void askLevelFacets();

    FilterListCategoryViewDelegate *delegate_ = nullptr;
    QPointer<UIView> backView_;
    QPointer<bgListCategoryView> bglistcategoryView_;
    int showFilterListType_ = kSearchMode;
    std::shared_ptr<PXFilterService> filterService_;
    std::shared_ptr<PXFilterService> searchfilterService_;
    std::shared_ptr<PXSearchService> searchService_;
    std::shared_ptr<PXCategoryService> categoryService_;
    PXListQuery filterDic_;
    // The query of the move under way: it becomes filterDic_ only with the move's good answer.
    PXListQuery movingDic_;
    std::shared_ptr<SearchFilter> pxListFilter_;
    PXFilterOptionList arrayFilterOption_;
    PXFilterOptionList arrayName_;
    PXFilterOptionList arrayPrice_;
    std::shared_ptr<PXSearch> pxSearch_;
    std::shared_ptr<PXCategory> pxCategory_;
    bool isSearchSave_ = true;
    QList<std::shared_ptr<PXSearch>> sArray_;
    QList<PXListQuery> fArray_;
    bool closed_ = false;
};
