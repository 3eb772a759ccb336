#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QVariantList>

class PXCategoryExpandTopView;
class UIButton;

class PXCategoryExpandTopViewDelegate
{
public:
    virtual ~PXCategoryExpandTopViewDelegate() = default;
    virtual void categoryExpandTopViewDidSelectTopCategory(PXCategoryExpandTopView *view, UIButton *button) = 0;
};

// The tab row of the category chooser: one tab per second-level group (six at most), each a
// sixth (or an n-th) of the screen width, the chosen one red with a red underline. A tap on
// another tab chooses it and tells the delegate (not owned). Height 0 while `isEmpty`. Made and
// refreshed by PXCategoryExpandView; main thread.
class PXCategoryExpandTopView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kHeight = 45;
    static constexpr int kMaxTabs = 6;
    static constexpr double kFontSize = 13;
    static constexpr unsigned kUnderlineColor = 0xFE463C;
    static constexpr unsigned kSeparatorColor = 0xF3F3F3;
    static constexpr unsigned kTitleColor = 0x464646;

    explicit PXCategoryExpandTopView(const QRectF &frame);

    // Rebuilds the tabs from the data group `info` with tab `index` chosen.
    void refreshWithDataInfo(const QVariantList &info, qint64 index, bool empty);
    // Chooses a tab without telling the delegate.
    void setSelectedIndex(qint64 index);
    void topCategorySelected(UIButton *button);
    void removeAllSubView();
    // The name of group i (the one value of its "level2" dictionary).
    static QVariant groupName(const QVariantList &info, int i);

    bool isEmpty() const { return isEmpty_; }
    void setIsEmpty(bool e) { isEmpty_ = e; }
    qint64 currentSelectedIndex() const { return currentSelectedIndex_; }
    void setCurrentSelectedIndex(qint64 i) { currentSelectedIndex_ = i; }
    QVariantList info() const { return info_; }
    void setInfo(const QVariantList &info) { info_ = info; }
    PXCategoryExpandTopViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXCategoryExpandTopViewDelegate *d) { delegate_.set(d); }

private:
    UIButton *makeTab(const QString &title, int i, int n);

    bool isEmpty_ = false;
    qint64 currentSelectedIndex_ = 0;
    QVariantList info_;
    UIDelegateRef<PXCategoryExpandTopViewDelegate> delegate_;
};
