#pragma once

#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QTimer>
#include <functional>

class UIImageView;

// The face of a loading overlay: 0 walking animation (after the delay unless noDelay), 1
// tap-to-retry text, 2 spinner panel with a title, 3 no network, 4 server busy. Other values
// draw nothing (5 is the blank state before the delay runs out).
using PXLoadingViewType = int;

// The overlay a screen lays over one of its views while its content loads or after loading
// failed. One per parent view, found by class; it covers the parent and follows its size,
// and it takes every touch on the parent. A tap on a failure face walks again and calls the
// retry action.
class PXLoadingView : public UIView
{
    Q_OBJECT
public:
    static constexpr int kWaitingTag = 100021;
    static constexpr int kRetryTextTag = 100022;
    using Action = std::function<void()>;

    explicit PXLoadingView(const QRectF &frame = QRectF());

    static void showFromView(UIView *view);
    static void showFromView(UIView *view, bool transparent);
    static void showTransNoDelayFromView(UIView *view);
    static void showFromView(UIView *view, const QString &withText);
    // The action runs only while `target` lives; nothing happens without all three.
    static void showReloadFromView(UIView *view, QObject *target, Action action);
    static void showView(UIView *view, PXLoadingViewType type, QObject *target, Action action);
    static void closeFromView(UIView *view);
    static void setLoadingDelay(float delay);
    // The delay in whole seconds: the "KEY_DELAY_MONKEY" preference, read once (1 when absent,
    // and then written back).
    static long getDelay();
    // The first overlay among the view's subviews.
    static PXLoadingView *overlayOf(UIView *view);

    void setLoadingType(PXLoadingViewType type);
    PXLoadingViewType loadingType() const { return loadingType_; }
    void changeLoadingTypeToSpinner();
    void cancelTask();
    void tapActionAtPoint(const QPointF &point);

    bool noDelay() const { return noDelay_; }
    void setNoDelay(bool n) { noDelay_ = n; }
    QString strTitle() const { return str_title_; }
    void setStrTitle(const QString &t) { str_title_ = t; }
    UIImageView *waitingView() const { return waitingView_.data(); }
    void setTarget(QObject *target, Action action);

    void drawRect(const QRectF &rect) override;
    void layoutSubviews() override;
    void willMoveToSuperview(UIView *newSuperview) override;
    void touchesBegan(const UITouchSet &, UIEvent *) override {}
    void touchesMoved(const UITouchSet &, UIEvent *) override {}
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &, UIEvent *) override {}

    static QColor lightGrey() { return QColor(235, 240, 243); }

private:
    void removeAllSubviews();
    void fadeIn();

    QPointer<QObject> target_;
    Action action_;
    bool hasTarget_ = false;
    PXLoadingViewType loadingType_ = 0;
    bool noDelay_ = false;
    QString str_title_;
    QPointer<UIImageView> waitingView_;
    QTimer delayTimer_;
};
