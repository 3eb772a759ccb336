#pragma once

#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>
#include <QString>

// The developer panel's parameters page: a recorded request URL in a read-only text view, the
// part before its first "?" with that "?", then each "&"-separated piece of the query on a line
// of its own (as it stands: still percent-escaped, empty pieces kept). The panel hands it the
// URL with sign-in tokens and passwords redacted and presents it modally; "关闭" dismisses it.
// Main thread.
class AMParamCtrlor : public UIViewController
{
    Q_OBJECT
public:
    static constexpr double kPadTop = 40;           // below the status bar (system version 7 on)
    static constexpr double kPadTextHeight = 728;
    static constexpr double kPhoneWidth = 320;
    static constexpr double kPhoneHeight = 440;
    static constexpr double kTallPhoneHeight = 528;
    static constexpr double kTallPhoneRatio = 1.5;
    static constexpr double kCloseWidth = 50;
    static constexpr double kCloseHeight = 40;

    explicit AMParamCtrlor(QObject *parent = nullptr);

    QString requestURL() const { return requestURL_; }
    void setRequestURL(const QString &url) { requestURL_ = url; }

    // The text the page shows for a URL (empty without "?").
    static QString paramTextForURL(const QString &url);
    void showParamForURL(const QString &url);
    void closeAction();

    UITextView *textView() const { return textView_; }

    void loadView() override;

private:
    static QRectF textFrame();

    QPointer<UITextView> textView_;
    QString requestURL_;
};
