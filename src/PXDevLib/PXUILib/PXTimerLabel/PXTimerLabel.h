#pragma once

#include "PXDevLib/PXFuncLib/PXTimer/PXTimer.h"
#include "platform/uikit/UIView.h"

#include <QDateTime>
#include <QPointer>
#include <memory>

#include "platform/uikit/UILabel.h"

// Time left until an end date as "<head>%ld天%ld小时%ld分%ld秒<tail>", counted from a time stamp
// the caller may take from the server and that the label advances by one tick per tick, so the
// count follows the server's clock rather than the device's. While the label is out of sight
// its timer rests, and the time it rested (from the device clock) is added when it is seen.
class PXTimerLabel : public UIView, public PXTimerDelegate
{
    Q_OBJECT
public:
    explicit PXTimerLabel(const QRectF &frame = QRectF());
    ~PXTimerLabel() override;

    void drawRect(const QRectF &rect) override;
    void pxTimerDidFired(PXTimer *timer) override;
    void refreshText();

    double serverTimestamp() const { return serverTimestamp_; }
    void setServerTimestamp(double t) { serverTimestamp_ = t; }
    QDateTime advanceDate() const { return advanceDate_; }
    void setAdvanceDate(const QDateTime &d) { advanceDate_ = d; }
    QString headText() const { return headText_; }
    void setHeadText(const QString &t) { headText_ = t; }
    QString tailText() const { return tailText_; }
    void setTailText(const QString &t) { tailText_ = t; }
    UILabel *textLabel() const { return textLabel_; }
    void setTextLabel(UILabel *label);
    double timerDuration() const { return timerDuration_; }
    void setTimerDuration(double d) { timerDuration_ = d; }
    PXTimer *timer() const { return timer_.get(); }

private:
    QPointer<UILabel> textLabel_;
    std::unique_ptr<PXTimer> timer_;
    double serverTimestamp_ = 0;
    QDateTime advanceDate_;
    QString headText_;
    QString tailText_;
    double timerDuration_ = 60;
};
