#pragma once

#include "Classes/Category/Model/PXCategory.h"
#include "Classes/Filter/ChoseView.h"
#include "Classes/Filter/DrawBttonData.h"
#include "Classes/Filter/PXFilterOption.h"
#include "Classes/Filter/PXListQuery.h"
#include "Classes/Filter/PriceView.h"
#include "Classes/Search/Model/PXSearch.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <QPointer>

#include <memory>

// What the filter panel hears from its body.
class PXbgListCategViewDelegate
{
public:
    virtual ~PXbgListCategViewDelegate() = default;
    virtual void searchMoreFilter(int index) = 0;
    virtual void selectFirstCategoryBtn(UIButton *crumb) = 0;
    virtual void filterBtnClick() = 0;
};

// The content of the filter panel, five bands from the top: the category path (crumbs), the
// sub-categories, the price slider with two check boxes, the option rows (attribute groups and
// brand) and the "筛选" button. It records the shopper's picks in the panel's option records
// and keeps the chosen price bounds for the panel to read. Owned by the panel; main thread.
class bgListCategoryView : public UIScrollView,
                           public PXDrawButtonDataDelegate,
                           public PhotoThumbnailDlegate,
                           public priceValueChangeDelegate
{
    Q_OBJECT
public:
    static constexpr double kWidth = 964;
    static constexpr int kNoticeTag = 10080060;
    static constexpr int kSureButtonTag = 500;
    static constexpr int kFlyingCopyTag = 10000;
    static constexpr double kFlightSeconds = 5;
    static constexpr double kRowHeight = 50;
    static constexpr double kOptionsTop = 160;
    static constexpr double kOptionsLimit = 370;
    static constexpr double kScrollingOptionsHeight = 150;
    static const QRectF &sureButtonFrame();

    explicit bgListCategoryView(const QRectF &frame);

    void setListdelegate(PXbgListCategViewDelegate *d) { listdelegate_ = d; }

    // The crumb texts of a keyword list (saved answers: one per level) and of a category list.
    static QStringList searchCrumbs(const PXSearch &answer, const QList<std::shared_ptr<PXSearch>> &saved,
                                    const PXListQuery &query);
    static QStringList categoryCrumbs(const PXCategory &answer);
    // The option band's height for n option rows.
    static double optionBandHeight(qsizetype rows);

    void upDateSearch(const std::shared_ptr<PXSearch> &answer, const QList<std::shared_ptr<PXSearch>> &saved,
                      const PXListQuery &query);
    void upDatefirstView(const std::shared_ptr<PXCategory> &answer);
    void filterMoreViewShow(const PXFilterOptionList &options, const PXFilterOptionList &boxes,
                            const PXFilterOptionList &price);
    void filterBrandShow(const PXFilterOptionList &options);

    // Callbacks of the parts.
    void valueChangeValue(const QString &low, const QString &high) override;
    void actionCategoryFilter(int index, int inView) override;
    void selecteCate(UIButton *crumb) override;
    void creatAnimationShowDown(UIButton *subCategory) override;
    // Puts `crumb` (tagged with its place in the path) back into the body, drops that crumb from
    // the path and flies it to just after the last sub-category; the panel then lists its
    // sub-category. No control calls it.
    void creatAnimationgShowUp(UIView *crumb) override;
    void checkBoxClick();
    void checkBoxClick2();
    void sureBtn();

    const QString &lStr() const { return lStr_; }
    const QString &hStr() const { return hStr_; }
    const QStringList &categoryArray() const { return categoryArray_; }
    DrawBttonData *drawBtnData() const { return drawBtnData_; }
    UIView *firstView() const { return firstView_; }
    UIScrollView *filterdetailView() const { return filterdetailView_; }
    UIView *sencondView() const { return sencondView_; }
    UIScrollView *thirdView() const { return thirdView_; }
    UIView *mroeBackView() const { return mroeBackView_; }
    UILabel *notice() const { return notice_; }
    PriceView *priceView() const { return priceView_; }
    UIButton *checkBox(int which) const { return which == 1 ? box1_ : box2_; }
    QList<ChoseView *> optionRows() const;
    bool isthirdViewAnimation() const { return isthirdViewAnimation_; }

private:
    void flyThenSearch(UIView *view, const QPointF &target, int index);
    void showCrumbs(const QStringList &names, const PXModelList<CommonCategory> &subCategories);
    void placeCrumbs(const QStringList &names);
    void fillSubCategoryBand();
    void flipBox(int which);
    void resizeToButtonBand();

    PXbgListCategViewDelegate *listdelegate_ = nullptr;
    QPointer<DrawBttonData> drawBtnData_;
    QPointer<UIView> firstView_;
    QPointer<UIScrollView> filterdetailView_;
    QPointer<UIView> sencondView_;
    QPointer<UIScrollView> thirdView_;
    QPointer<UIView> mroeBackView_;
    QPointer<UILabel> notice_;
    QPointer<PriceView> priceView_;
    QPointer<UIButton> box1_;
    QPointer<UIButton> box2_;
    QPointer<UIView> thirdLine_;
    QStringList categoryArray_;
    QString allStr_;
    PXFilterOptionList arrayFilterOption_;
    PXFilterOptionList mArray_;
    PXFilterOptionList pArray_;
    QString lStr_;
    QString hStr_;
    bool isSelect1_ = false;
    bool isSelect2_ = false;
    bool isthirdViewAnimation_ = false;
};
