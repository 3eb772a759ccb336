#pragma once

#include "Classes/Category/Model/PXCategory1st.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"

#include <QList>
#include <QPointer>
#include <QTimer>

class MenuHrizontal;

class MenuHrizontalDelegate
{
public:
    virtual ~MenuHrizontalDelegate() = default;
    virtual void didMenuHrizontalClickedButtonAtIndex(qint64 index) { Q_UNUSED(index); }
    // Declared for listeners that follow the strip; the strip never sends it.
    virtual void menuMovedToItemAtIndex(MenuHrizontal *menu, qint64 index)
    {
        Q_UNUSED(menu);
        Q_UNUSED(index);
    }
};

// The circular tab strip of the category tab: a one-item window (190 points, centred over the
// pointer row) on a row of 3n buttons, the n first-level categories three times over, so that
// the neighbours show on both sides and the strip can be dragged past either end. Every
// selection is moved into the middle copy. The settled selection (`indexItemSelected`) is set
// 0.1 s after scrolling stops and then told to the delegate. Owned by the category screen;
// main thread only.
class MenuHrizontal : public UIScrollView, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kItemWidth = 190;
    static constexpr double kStripX = 380;
    static constexpr double kButtonY = 5;
    static constexpr double kTouchHeight = 60;
    static constexpr int kSettleMs = 100;
    static constexpr double kDecelerationRate = 0.1;
    static constexpr int kLogOperate = 1003;
    static constexpr int kLogEvent = 4011;

    explicit MenuHrizontal(const QRectF &frame);

    // Builds the 3n buttons of the items; the items are not kept beyond the call's list.
    void setUpperDataArray(const PXModelList<PXShow1st> &items);
    const PXModelList<PXShow1st> &upperDataArray() const { return upperDataArray_; }
    // A tap on button `index` (nothing when there is no such button).
    void clickButtonAtIndex(qint64 index);
    // Selects button `index` without telling the delegate (the settle tells it).
    void changeButtonStateAtIndex(qint64 index, qint64 preIndex);

    // Index `k` moved into the middle copy of `buttonCount` buttons.
    static qint64 wrappedIndex(qint64 k, qint64 buttonCount);
    // The button a drag released at content offset `x` stops on, before wrapping.
    static qint64 indexAtOffset(double x, double stripWidth, qint64 itemCount);

    qint64 indexItemSelected() const { return indexItemSelected_; }
    void setIndexItemSelected(qint64 i) { indexItemSelected_ = i; }
    qint64 newIndex() const { return newIndex_; }
    void setNewIndex(qint64 i) { newIndex_ = i; }
    qint64 oldIndex() const { return oldIndex_; }
    void setOldIndex(qint64 i) { oldIndex_ = i; }
    MenuHrizontalDelegate *theDelegate() const { return theDelegate_; }
    void setTheDelegate(MenuHrizontalDelegate *d) { theDelegate_ = d; }
    const QList<QPointer<UIButton>> &mButtonArray() const { return mButtonArray_; }
    // The button that shows as selected, or -1.
    qint64 selectedButtonIndex() const;
    bool settlePending() const { return settleTimer_.isActive(); }

    bool pointInside(const QPointF &point, UIEvent *event) const override;
    void scrollViewDidScroll(UIScrollView *scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView *scrollView) override;

private:
    void buttonTapped(UIButton *button);
    void selectOnly(qint64 index);
    void settle();
    QRectF itemRect(qint64 index) const;

    QList<QPointer<UIButton>> mButtonArray_;
    PXModelList<PXShow1st> upperDataArray_;
    MenuHrizontalDelegate *theDelegate_ = nullptr;
    qint64 indexItemSelected_ = 0;
    qint64 oldIndex_ = 0;
    qint64 newIndex_ = 0;
    QTimer settleTimer_;
};
