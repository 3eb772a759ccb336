#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

class PXTView;

// Told when the tile a placeholder holds is tapped.
class PXTViewDelegate
{
public:
    virtual ~PXTViewDelegate() = default;
    virtual void PXTViewDidSelectIndex(qint64 index, UIView *tile, PXTView *onPXTView)
    {
        Q_UNUSED(index);
        Q_UNUSED(tile);
        Q_UNUSED(onPXTView);
    }
};

// The placeholder of one tile of a PXTilesView. Its frame is the tile's place in the grid's
// scroll view and stays there as long as the tile exists; the tile's own view is attached
// only while the tile is near the visible area.
class PXTView : public UIView
{
    Q_OBJECT
public:
    static constexpr int kCoverTag = 100000;

    explicit PXTView(const QRectF &frame = QRectF());

    // Detaches the old view (it goes away unless someone else keeps it) and attaches `view`.
    void setTileView(UIView *view);
    UIView *tileView() const { return tileView_.data(); }
    // Lets go of the tile's view but leaves it where it is, a subview until the grid moves it
    // into another placeholder or takes it out.
    UIView *releaseTileView()
    {
        UIView *view = tileView_.data();
        tileView_.clear();
        return view;
    }
    qint64 index() const { return index_; }
    void setIndex(qint64 index) { index_ = index; }
    bool coverEnabled() const { return coverEnabled_; }
    void setCoverEnabled(bool enabled) { coverEnabled_ = enabled; }
    PXTViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXTViewDelegate *delegate) { delegate_.set(delegate); }

    void addCover();
    void removeCover();
    void tapAction();

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &touches, UIEvent *event) override;

private:
    qint64 index_ = 0;
    QPointer<UIView> tileView_;
    bool coverEnabled_ = false;
    UIDelegateRef<PXTViewDelegate> delegate_;
};
