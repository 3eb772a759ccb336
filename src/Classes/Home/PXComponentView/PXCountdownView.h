#pragma once

#include "PXDevLib/PXFuncLib/PXTimer/PXTimer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QString>

#include <memory>


// Days, hours, minutes and seconds left until an end time, as "<n> 天 <n> 时 <n> 分 <n> 秒" in
// one 35-point row: white numbers (font 19) each 15 points wider than their text, grey units
// (font 16), 5 points apart. The view sizes itself to the row at every refresh.
//
// The count is taken from the app clock (PXClock) and refreshed every second by a repeating
// timer that also runs while a page scrolls; while the view is out of sight the timer stops
// and a change that brings it into sight refreshes it and starts the timer again. At the end it
// shows 0 天 0 时 0 分 0 秒 and keeps ticking. Without an end time the labels stay empty.
class PXCountdownView : public UIView, public PXTimerDelegate
{
    Q_OBJECT
public:
    struct Parts {
        qint64 days = 0;
        qint64 hours = 0;
        qint64 minutes = 0;
        qint64 seconds = 0;
    };

    explicit PXCountdownView(const QRectF &frame = QRectF());
    ~PXCountdownView() override;

    // End of the countdown in seconds since 1970, as decimal text; a null text means none.
    QString endTime() const { return endTime_; }
    // Stores the end time and refreshes at once.
    void setEndTime(const QString &endTime);

    // Recomputes the numbers from the end time and lays the row out; nothing without an end time.
    void configView();
    void pxTimerDidFired(PXTimer *timer) override;

    // The split of the time left from `endTime` (seconds since 1970, read by its numeric prefix)
    // at `nowSecs`; time already past counts as none left.
    static Parts remaining(const QString &endTime, qint64 nowSecs);

    double height() const { return height_; }
    UILabel *dayLbl() const { return dayLbl_; }
    UILabel *hourLbl() const { return hourLbl_; }
    UILabel *minuteLbl() const { return minuteLbl_; }
    UILabel *secondLbl() const { return secondLbl_; }
    UILabel *dayTextLbl() const { return dayTextLbl_; }
    UILabel *hourTextLbl() const { return hourTextLbl_; }
    UILabel *minuteTextLbl() const { return minuteTextLbl_; }
    UILabel *secondTextLbl() const { return secondTextLbl_; }
    PXTimer *timer() const { return timer_.get(); }

private:
    UILabel *makeNumberLabel();
    UILabel *makeUnitLabel(const QString &unit);
    void layoutRow();

    QPointer<UILabel> dayLbl_;
    QPointer<UILabel> hourLbl_;
    QPointer<UILabel> minuteLbl_;
    QPointer<UILabel> secondLbl_;
    QPointer<UILabel> dayTextLbl_;
    QPointer<UILabel> hourTextLbl_;
    QPointer<UILabel> minuteTextLbl_;
    QPointer<UILabel> secondTextLbl_;
    double height_ = 35;
    std::unique_ptr<PXTimer> timer_;
    QString endTime_;
};
