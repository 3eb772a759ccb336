#pragma once

#include "platform/uikit/UIView.h"

#include <QPointer>

class UIActivityIndicatorView;
class UILabel;
class UIScrollView;

// A container that shows one content view at a time: a new one slides in from a side or fades
// in (by slide type) inside a wrapper of its own while the previous wrapper dims for 0.3 s and
// then goes. Without content it shows a grey spinner and "载入中,请稍候...". The wrapper shown
// carries tag 1000, the one coming in 1001. Main thread.
class PXSlideShowView : public UIView
{
    Q_OBJECT
public:
    static constexpr int kShownTag = 1000;
    static constexpr int kIncomingTag = 1001;
    static constexpr double kChangeSeconds = 0.3;

    explicit PXSlideShowView(const QRectF &frame);

    // Shows `view` with slide type 1 (fade), 2 (from below), 3 (from above), 4 (from the left),
    // 5 (from the right) or any other (at once). Nothing for no view.
    void showSlideView(UIView *view, qint32 slidetype);
    // Removes both wrappers and waits again.
    void clearContent();
    void startWaiting();
    void stopWaiting();
    // The start offset of a new wrapper for a slide type.
    QPointF scrollContentOffsetForSlideType(qint32 slidetype) const;
    // The end of the dimming: the dimmed wrapper goes, the incoming one becomes the shown one.
    void animationDidStop(const QString &animationID, bool finished);

    UIView *showView() const { return showView_; }
    void setShowView(UIView *v) { showView_ = v; }
    UIActivityIndicatorView *spinner() const { return spinner_; }
    UILabel *waitLabel() const { return waitLabel_; }

private:
    QPointer<UIView> showView_;
    UIActivityIndicatorView *spinner_ = nullptr;
    UILabel *waitLabel_ = nullptr;
};
