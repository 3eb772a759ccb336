#pragma once

#include "platform/uikit/UIView.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTimer>

#include <memory>

class QTextLayout;

// The platform's status bar: the 20-point band across the top of the screen with the network
// state on the left (device name and Wi-Fi fan, signal dots and "3G", or "无服务"), the time in
// the middle and the battery on the right, plus the spinning network-activity mark while the
// application shows it. Text and marks are dark in the default style and white in the
// light-content style; the band itself is clear, so the window shows through as it does on the
// tablet, and the application's statusBarHidden hides it.
//
// Owned by the key window (UIWindow::makeKeyAndVisible makes it), drawn above every view of that
// window and never touched: taps in the band go to the views below.
//
// The network state is the one the application records under the preference
// "current_net_work_status" (0 none, 1 Wi-Fi, 2 cellular), so the bar never disagrees with the
// application's own decisions (pictures wait while it reads 0). The bar repaints when the
// reachability monitor reports a change, when the minute turns (PXClock's time, local zone)
// and when the application changes its status bar. Main thread only.
class UIStatusBar : public UIView
{
    Q_OBJECT
public:
    static constexpr double kHeight = 20.0;
    static constexpr const char *kNetworkStatusKey = "current_net_work_status";
    enum NetworkState { NetworkNone = 0, NetworkWiFi = 1, NetworkCellular = 2 };

    explicit UIStatusBar(double width);

    // What the bar shows now.
    NetworkState networkState() const;
    QString networkText() const;   // "iPad", "3G" or "无服务"
    QString timeText() const;      // "HH:mm" of PXClock's now, local time
    QColor foregroundColor() const;
    // How many times the bar has been asked to show its state again (tests).
    int refreshCount() const { return refreshes_; }

    // Re-reads the application's status bar (style, hidden) and repaints.
    void refresh();

protected:
    void paintContent(QPainter *painter) override;

private:
    void scheduleMinuteTick();
    void drawNetwork(QPainter *painter, const QColor &color);
    void drawBattery(QPainter *painter, const QColor &color);
    void drawActivity(QPainter *painter, const QColor &color, double x) const;
    // The time text of the minute `nowMs` falls in, made once per minute.
    const QString &shownTime(qint64 nowMs);
    // One text of the bar, measured and laid out once.
    struct MeasuredText {
        QFont font;
        QString text;
        double width = 0;
        std::shared_ptr<QTextLayout> layout;
    };
    // Draws `text` with its left edge at x, centred in the band; returns its right edge.
    double drawText(QPainter *painter, const QFont &font, const QString &text, double x);
    // The width of `text` in `font`.
    double textWidth(const QFont &font, const QString &text) { return measured(font, text).width; }
    const MeasuredText &measured(const QFont &font, const QString &text);

    QTimer minuteTimer_;
    int refreshes_ = 0;
    // Kept between paints: every paint made them anew (a local-time conversion, a format, five
    // text measures and three text layouts a frame). The texts stay across refreshes (the
    // network-activity mark refreshes the bar with every request); a font that changes makes a
    // new entry.
    qint64 shownMinute_ = -1;
    QString shownTime_;
    QList<MeasuredText> texts_;
};
