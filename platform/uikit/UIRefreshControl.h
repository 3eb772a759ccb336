#pragma once

#include "platform/uikit/UIControl.h"

#include <QMetaObject>
#include <QPointer>

class UIScrollView;

// A pull-to-refresh control: placed in a scroll view, it sits above the content (or below it,
// for pulling up), watches the scroll view's content offset, arms when the content is dragged
// past the threshold and, when the finger lets go there, starts refreshing: it holds the
// content away from the edge by its height and sends the value-changed event once. The
// owner calls endRefreshing when the new data is in; the content then goes back.
//
// States: 0 idle (pulling), 1 armed (release to refresh), 2 refreshing.
class UIRefreshControl : public UIControl
{
    Q_OBJECT
public:
    enum class Position { Top, Bottom };
    enum State { Idle = 0, Armed = 1, Refreshing = 2 };

    explicit UIRefreshControl(Position position = Position::Top);
    ~UIRefreshControl() override;

    Position position() const { return position_; }
    // Set before the control goes into its scroll view.
    void setPosition(Position p) { position_ = p; }
    // How far past the edge a pull arms the control (points).
    double threshold() const { return threshold_; }
    void setThreshold(double t) { threshold_ = t; }
    // How much of the control stays visible while refreshing (points).
    double holdHeight() const { return holdHeight_; }
    void setHoldHeight(double h) { holdHeight_ = h; }

    // Texts for the three states (empty: none drawn).
    void setTitles(const QString &pulling, const QString &release, const QString &refreshing);
    QString currentTitle() const;
    QColor tintColor() const { return tint_; }
    void setTintColor(const QColor &c) { tint_ = c; update(); }

    bool isRefreshing() const { return state_ == Refreshing; }
    State refreshState() const { return state_; }
    // How far the content is pulled past the edge, 0..1 of the threshold.
    double pullProgress() const { return progress_; }

    // Starts refreshing from code (sends the value-changed event too).
    void beginRefreshing();
    void endRefreshing();

    UIScrollView *scrollView() const { return scroll_; }

    void willMoveToSuperview(UIView *newSuperview) override;
    void didMoveToSuperview() override;

signals:
    void refreshStateChanged(int state);

protected:
    void paintContent(QPainter *painter) override;

private:
    void offsetChanged();
    void setState(State s);
    double pulledDistance() const;
    void place();

    Position position_;
    double threshold_ = 75;
    double holdHeight_ = 60;
    QString titles_[3];
    QColor tint_ = QColor(150, 150, 150);
    State state_ = Idle;
    double progress_ = 0;
    double insetAdded_ = 0;
    QPointer<UIScrollView> scroll_;
    QMetaObject::Connection offsetConnection_;
    QMetaObject::Connection sizeConnection_;
};
