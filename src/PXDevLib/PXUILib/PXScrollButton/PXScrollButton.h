#pragma once

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIButton.h"

#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class PXScrollButtonDelegate
{
public:
    virtual ~PXScrollButtonDelegate() = default;
    virtual void scrollButtonChooseIndex(qint64 index) { Q_UNUSED(index); }
    virtual void scrollButtonsScrollToPosition(qint32 position) { Q_UNUSED(position); }
    virtual void scrollButtonsContentViewOverLoad(bool overLoad, qint32 contentPositon)
    {
        Q_UNUSED(overLoad);
        Q_UNUSED(contentPositon);
    }
};

// A horizontally scrolling row of equal buttons, built in one call from item dictionaries (a
// picture or a title per button, with a second look for the chosen state) and a parameter
// dictionary ("btn_width", "btn_height", "btn_blank_offset", "btn_pos_offset_x",
// "btn_move_offset"; missing keys count 0). A tap chooses a button; the strip shows the choice
// by its selection style (0 nothing, 1 selected state, 2 disabled) and tells its delegate (not
// owned), as it tells whether the row is wider than the strip and where it stands: position 2
// at the start, 1 at the end, 0 in between. Main thread only.
class PXScrollButton : public UIView, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    enum Position : qint32 { Between = 0, AtEnd = 1, AtStart = 2 };

    explicit PXScrollButton(const QRectF &frame);

    // Nothing happens for no items or no parameters.
    void addButtonsForItems(const QVariantList &items, const QVariantMap &params);
    void chooseButtonForIndex(qint64 index, bool bReturnToDelegate);
    void clearChoose();
    void moveButtonsToLeft();
    void moveButtonsToRight();
    void setScrollButtonFrame(const QRectF &frame);
    void checkContentPositionState();
    // The position code of the scroll view's offset.
    qint32 contentPosition() const;
    static UIImage imageWithColor(const QColor &color, const QSizeF &size);

    QList<UIButton *> buttons() const;
    QVariantMap btnParams() const { return btnParams_; }
    UIScrollView *scrollView() const { return scrollView_; }
    qint64 selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(qint64 index) { selectedIndex_ = index; }
    qint32 selectionSyle() const { return selectionSyle_; }
    void setSelectionSyle(qint32 style) { selectionSyle_ = style; }
    void setDelegate(PXScrollButtonDelegate *d) { delegate_.set(d); }
    PXScrollButtonDelegate *delegate() const { return delegate_.get(); }

    void scrollViewDidScroll(UIScrollView *scrollView) override;

private:
    UIButton *makeButton(const QVariantMap &item, const QRectF &frame, int tag);

    QList<QPointer<UIButton>> buttons_;
    QVariantMap btnParams_;
    bool hasParams_ = false;
    QPointer<UIScrollView> scrollView_;
    qint64 selectedIndex_ = -1;
    qint32 selectionSyle_ = 0;
    UIDelegateRef<PXScrollButtonDelegate> delegate_;
};
