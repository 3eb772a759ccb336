#pragma once

#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include "PXDevLib/PXUILib/PXWebView/PXWebView.h"
#include "platform/uikit/UILabel.h"

// The pushed screen with a title bar and a web page: the product page opens it for an e-book's
// online trial reading. It loads a page address, or shows an HTML text when it has no address.
// Lives on the navigation stack until popped. Main thread only.
class AcademicViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit AcademicViewController(QObject *parent = nullptr);

    const QString &navTitle() const { return navTitle_; }
    void setNavTitle(const QString &t) { navTitle_ = t; }
    const QString &htmlURL() const { return htmlURL_; }
    void setHtmlURL(const QString &u) { htmlURL_ = u; }
    const QString &htmlString() const { return htmlString_; }
    void setHtmlString(const QString &h) { htmlString_ = h; }

    void backAction();
    void showWebContent();
    PXWebView *webView() const { return webView_; }
    UILabel *titleLabel() const { return titleLabel_; }

protected:
    void viewDidLoad() override;

private:
    QString navTitle_;
    QString htmlURL_;
    QString htmlString_;
    QPointer<PXWebView> webView_;
    QPointer<UILabel> titleLabel_;
};
