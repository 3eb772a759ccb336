#pragma once

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>
#include <QString>

// The developer panel's raw-answer page: loads a recorded request URL with
// "&result_format=3" appended, so the server answers in its readable debugging format, in a
// web view under a "关闭" button. The panel presents it modally; "关闭" dismisses it. Main thread.
class AMDatasCtrlor : public UIViewController
{
    Q_OBJECT
public:
    static constexpr const char *kReadableFormatSuffix = "&result_format=3";
    static constexpr double kTop = 20;
    static constexpr double kCloseWidth = 50;
    static constexpr double kCloseHeight = 40;

    explicit AMDatasCtrlor(QObject *parent = nullptr);

    QString requestURL() const { return requestURL_; }
    void setRequestURL(const QString &url) { requestURL_ = url; }

    // Loads the URL in its readable form; an empty URL does nothing.
    void loadURL(const QString &url);
    void closeAction();

    UIWebView *webView() const { return webView_; }

    void loadView() override;

private:
    QPointer<UIWebView> webView_;
    QString requestURL_;
};
