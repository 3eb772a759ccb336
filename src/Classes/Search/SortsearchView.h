#pragma once

#include "Classes/Search/PXSortBarRules.h"
#include "Classes/Search/Model/PXSearch.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

// What the search results screen hears from its sort bar. searchTextFieldDidChange is sent for
// every change, start of editing and clear of the box.
class PXSortsearchViewDelegate
{
public:
    virtual ~PXSortsearchViewDelegate() = default;
    virtual void getSortFilterViewList(const QRectF &barFrame) = 0;
    virtual void updataSearchSortFuntion(const QString &sortKey) = 0;
    virtual void updataSearchKey(const QString &keyword) = 0;
    virtual void updataSearchKey(const QString &keyword, const QString &categoryId) = 0;
    virtual void searchTextFieldDidChange(const QString &text) = 0;
};

// The 50-point bar of the keyword results: a search box whose placeholder names the keyword and
// the result total, four sort buttons (default, sales, score, price) and "筛选". It only
// computes sort keys and forwards events; the results screen sends the requests. Main thread.
class SortsearchView : public UIView, public UITextFieldDelegate
{
    Q_OBJECT
public:
    explicit SortsearchView(const QRectF &frame);
    ~SortsearchView() override;

    void setDelegate(PXSortsearchViewDelegate *delegate) { delegate_ = delegate; }
    // Refreshes the placeholder from the keyword and the last answer's total.
    void reloadContentText(const QString &keyword);
    // Empties the box without telling the delegate.
    void clearContent();

    UITextField *searchField() const { return searchField_; }
    UIButton *btnline() const { return btnline_; }
    UIScrollView *bgscrollView() const { return bgscrollView_; }
    void setPxSearch(const std::shared_ptr<PXSearch> &search) { pxSearch_ = search; }
    void setStrwordname(const QString &word);
    const QString &strwordname() const { return strwordname_; }
    const QString &keyword_count() const { return keyword_count_; }
    const QString &strtype() const { return strtype_; }
    // The sort button at a position (its tag).
    UIButton *sortButton(int position) const;
    // What the bar shows of its sort, and showing it again (a list whose re-sort failed).
    PXSortBarRules::Look sortLook() const;
    void showSortLook(const PXSortBarRules::Look &look);
    // Lights the button that sends `key`, as a press sending it would, without telling the
    // delegate (the list's sort was set elsewhere); a key no button sends changes nothing.
    void showSortKey(const QString &key);

    // UITextFieldDelegate
    bool textFieldShouldBeginEditing(UITextField *textField) override;
    bool textFieldShouldClear(UITextField *textField) override;
    bool textFieldShouldReturn(UITextField *textField) override;

private:
    void actionSortType(UIButton *button);
    void btnFilter();
    void textFieldEditChanged();
    void updatePlaceholder(const QString &format);

    bool ios5ClearFlag_ = false;
    QString strwordname_;
    QString keyword_count_ = QStringLiteral("0");
    QPointer<UITextField> searchField_;
    QPointer<UIScrollView> bgscrollView_;
    PXSortsearchViewDelegate *delegate_ = nullptr;
    QPointer<UIButton> btnline_;
    QString strtype_;
    std::weak_ptr<PXSearch> pxSearch_;
};
