#pragma once

#include "PXDevLib/PXUILib/PXCategoryExpandView/PXCategoryExpandTopView.h"

#include <QPointer>
#include <QVariantList>

class PXCategoryExpandView;
class UIButton;

// What the chooser tells its owner; every operation is optional.
class PXCategoryExpandViewDelegate
{
public:
    virtual ~PXCategoryExpandViewDelegate() = default;
    virtual void categoryExpandViewDidSelectTopCategory(PXCategoryExpandView *view, UIButton *button)
    {
        Q_UNUSED(view);
        Q_UNUSED(button);
    }
    // `button` is null when a new tab chose its first entry; `categoryInfo` is the entry's id
    // (null when the tab has no entries).
    virtual void categoryExpandViewDidSelectBottomCategory(PXCategoryExpandView *view, UIButton *button,
                                                           const QString &categoryInfo)
    {
        Q_UNUSED(view);
        Q_UNUSED(button);
        Q_UNUSED(categoryInfo);
    }
    virtual void categoryExpandViewDidChangeFrame(PXCategoryExpandView *view, const QRectF &originFrame,
                                                  const QRectF &toFrame)
    {
        Q_UNUSED(view);
        Q_UNUSED(originFrame);
        Q_UNUSED(toFrame);
    }
};

// A two- or three-level category chooser across the screen width: a tab row of second-level
// groups over a grid of the chosen group's third-level entries, four to a row, the first seven
// shown until "更多..." opens the grid ("收起 " folds it). Data without a third level shows no
// tabs and puts the second-level entries in the grid. The data group is a list of
// {"level2": [{id: name}], "level3": [{id: name}, ...]}; entries report their id. The view sizes
// itself to its content and reports every layout's frame change to its delegate (not owned).
// Main thread.
class PXCategoryExpandView : public UIView, public PXCategoryExpandTopViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kFoldedEntries = 7;
    static constexpr double kRowPitch = 35;
    static constexpr double kGridTop = 12;
    static constexpr double kEntryHeight = 29;
    static constexpr double kGridBottomPadding = 19;
    static constexpr double kFontSize = 12;
    static constexpr unsigned kLineColor = 0xDCDCDC;
    static constexpr unsigned kTitleColor = 0x464646;

    explicit PXCategoryExpandView(const QRectF &frame);

    // Ignored (the previous data stays) unless isDataGroupValid.
    void setDataGroup(const QVariant &dataGroup);
    QVariantList dataGroup() const { return dataGroup_; }
    static bool isDataGroupValid(const QVariant &object);
    void reload();
    void reloadWithExpanded(bool expanded);
    void forceSetSelectedIndex(qint64 index);
    void expandButtonClicked(UIButton *button);
    void bottomCategorySelected(UIButton *button);
    void bottomCategoryTouchDown(UIButton *button) { Q_UNUSED(button); }
    void categoryExpandTopViewDidSelectTopCategory(PXCategoryExpandTopView *view, UIButton *button) override;

    // Grid rows for c entries, folded or not (the table of the layout).
    static int rowsFor(int entries, bool expanded);
    static bool isEntryShown(int j, int entries, bool expanded);

    bool hasNoThirdLevelCategory() const { return hasNoThirdLevelCategory_; }
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool e) { expanded_ = e; }
    PXCategoryExpandViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXCategoryExpandViewDelegate *d) { delegate_.set(d); }
    PXCategoryExpandTopView *view_topContainer() const { return topContainer_; }
    UIView *view_bottomContainer() const { return bottomContainer_; }
    UIButton *bottomButton_currentSelected() const { return bottomSelected_; }
    UIButton *button_loadMore() const { return loadMore_; }
    qint64 currentSelectedIndex_top() const { return selectedTop_; }
    void setCurrentSelectedIndex_top(qint64 i) { selectedTop_ = i; }
    qint64 currentSelectedIndex_bottom() const { return selectedBottom_; }
    void setCurrentSelectedIndex_bottom(qint64 i) { selectedBottom_ = i; }
    // The grid buttons of the last layout, in entry order.
    QList<UIButton *> gridButtons() const;

private:
    QVariantList entriesOfSelectedGroup() const;
    UIButton *makeEntry(const QVariantMap &entry, int j);
    void layoutLoadMore(int entries, int &rows);

    bool hasNoThirdLevelCategory_ = false;
    bool expanded_ = false;
    QVariantList dataGroup_;
    UIDelegateRef<PXCategoryExpandViewDelegate> delegate_;
    QPointer<PXCategoryExpandTopView> topContainer_;
    QPointer<UIView> bottomContainer_;
    QPointer<UIButton> bottomSelected_;
    qint64 selectedTop_ = 0;
    qint64 selectedBottom_ = 0;
    QPointer<UIButton> loadMore_;
};
