#pragma once

#include "Classes/Search/PXSortBarRules.h"
#include "Classes/Search/UIButtonSortType.h"
#include "Classes/Shopstore/Model/PXShopstore.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"

#include <QList>
#include <QPointer>

#include <memory>

// What a shop page hears from its header (also the shop category panel's and the web shop's
// protocol).
class PXStoreNameViewDelegate
{
public:
    virtual ~PXStoreNameViewDelegate() = default;
    virtual void PushStoreFilterView() = 0;
    virtual void updataSearchList(const QString &text) = 0;
    virtual void updataSortFuntion(const QString &sortType, const QString &title) = 0;
    virtual void getFilterViewList(const QRectF &rect) = 0;
};

// The 50-point header of a native shop page: logo and name, the in-shop search box "搜索本店",
// five sort tabs and "本店分类". Tabs send the shop's own sort keys; "价格" toggles between
// "price_desc" and "price". Main thread.
class StoreNameView : public UIView, public UITextFieldDelegate, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kLogCode = 1080;
    static constexpr int kSortLogEvent = 9019;
    static constexpr int kTabCount = 5;
    static constexpr int kPriceTab = 3;

    explicit StoreNameView(const QRectF &frame);
    ~StoreNameView() override;

    void setDelegate(PXStoreNameViewDelegate *delegate) { delegate_ = delegate; }
    // The sort key a tap on the tab titled `title` sends, given the key chosen before.
    static QString sortTypeFor(const QString &title, const QString &strtype);
    // The shop's name and, when the answer has one, its logo (the name moves right of it).
    void getstoreData(const std::shared_ptr<PXShopstore> &shop);
    void actionSortType(UIButton *button);
    // Lights the tab that sends `sortType`, as a tap sending it would, without telling the
    // delegate (the page set its sort itself); a type no tab sends changes nothing.
    void showSortType(const QString &sortType);
    void resignSearchBox();

    UIScrollView *bgscrollView() const { return bgscrollView_; }
    PXImageView *imageview() const { return imageview_; }
    UILabel *labelname() const { return labelname_; }
    UITextField *searchField() const { return searchField_; }
    UIButton *btnline() const { return btnline_; }
    UIButtonSortType *sortTab(int i) const { return i >= 0 && i < tabs_.size() ? tabs_.at(i).data() : nullptr; }
    const QString &strtype() const { return strtype_; }
    // What the tabs show of the sort, and showing it again (a page whose re-sort failed).
    PXSortBarRules::Look sortLook() const;
    void showSortLook(const PXSortBarRules::Look &look);

    // UITextFieldDelegate / UIScrollViewDelegate
    bool textFieldShouldReturn(UITextField *textField) override;
    bool textFieldShouldClear(UITextField *textField) override;
    void scrollViewDidScroll(UIScrollView *scrollView) override;

private:
    void updateButton();
    void btnFilter();
    // Turns `tab` white (the price tab's picture by the key `before` the tap) and greys the
    // others, a tab with a picture back to the down arrow.
    void lightTab(UIButton *tab, const QString &before);

    QPointer<UIScrollView> bgscrollView_;
    QPointer<PXImageView> imageview_;
    QPointer<UILabel> labelname_;
    QPointer<UITextField> searchField_;
    QPointer<UIButton> btnline_;
    QList<QPointer<UIButtonSortType>> tabs_;
    QString strtype_;
    PXStoreNameViewDelegate *delegate_ = nullptr;
};
