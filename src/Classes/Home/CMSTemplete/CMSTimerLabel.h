#pragma once

#include "PXDevLib/PXFuncLib/PXTimer/PXTimer.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

class PXStyleLabel;
class UILabel;

// The countdown of a template page ("cms_timerlabel"): the time left until `advanceDate`, in
// one of three looks (0: "1天2时3分4秒" runs; 1: flat digit boxes; 2: framed digit pairs), once
// a second. It counts against the app clock corrected by the last server time the root view
// handed it, and keeps the preference "seckillTimeout" at "0" while time is left and "1" once
// the end has come (written only when that changes). Made by the component factory; its timer
// runs on the main thread and stops with it. Out of sight the timer rests: one wait for the
// end time records the expiry, and the change that brings the label into sight refreshes it
// and starts the timer again.
class CMSTimerLabel : public UIView, public PXTimerDelegate
{
    Q_OBJECT
public:
    static constexpr const char *kTimeoutKey = "seckillTimeout";

    // Days, hours, minutes and seconds left, or all zeros once the end has come.
    struct Left {
        qint64 days = 0, hours = 0, minutes = 0, seconds = 0;
        bool running = false;   // time is left (also below one second)
    };

    CMSTimerLabel(const QRectF &frame, int style);
    ~CMSTimerLabel() override;

    void drawRect(const QRectF &rect) override;
    void refreshData();
    void refreshSeverTimestamp(double timestamp);
    void pxTimerDidFired(PXTimer *timer) override;

    // What is left from `now` to `end` (both seconds since 1970).
    static Left leftBetween(double now, qint64 end);
    // The hour digits of styles 1 and 2: days fold into the hours.
    static qint64 foldedHours(const Left &left);

    double serverTimestamp() const { return serverTimestamp_; }
    void setServerTimestamp(double t) { serverTimestamp_ = t; }
    qint64 advanceDate() const { return advanceDate_; }
    void setAdvanceDate(qint64 d) { advanceDate_ = d; }
    double timeDifference() const { return timeDifference_; }
    int timerStyle() const { return timerStyle_; }
    PXTimer *timer() const { return timer_; }
    PXStyleLabel *textLabel() const { return textLabel_; }
    UILabel *hourT_Lab() const { return hourT_; }
    UILabel *hourB_Lab() const { return hourB_; }
    UILabel *minT_Lab() const { return minT_; }
    UILabel *minB_Lab() const { return minB_; }
    UILabel *secT_Lab() const { return secT_; }
    UILabel *secB_Lab() const { return secB_; }

private:
    void buildFlatDigits();
    void buildFramedDigits();
    void startTimer();
    void showLeft(const Left &left);
    static void recordTimeout(bool running);
    // Out of sight, with the timer resting: records the expiry now and looks again at the end.
    void recordTimeoutWhileResting();

    PXTimer *timer_ = nullptr;
    bool timerRunning_ = false;
    double serverTimestamp_ = 0;
    qint64 advanceDate_ = 0;
    double timeDifference_ = 0;
    int timerStyle_ = 0;
    PXStyleLabel *textLabel_ = nullptr;
    UILabel *hourT_ = nullptr, *hourB_ = nullptr, *minT_ = nullptr, *minB_ = nullptr, *secT_ = nullptr, *secB_ = nullptr;
};
