#pragma once

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include "PXEngine/Model/PXModel.h"

#include <memory>

class PXCmsService;

// A help text the mall keeps as a CMS page, shown in a web view of the sign-in card's size
// (384 x 500). The sign-in screen pushes it with vcType 1: the anti-fraud safety page
// ("安全防诈骗", CMS page "36613") with a "返回" button; any other vcType is the usage help
// ("使用帮助", page "36496"). Links in the page that name another CMS page ("page_id=") load
// that page into the same web view.
//
// Main thread only; the CMS service is released with the screen.
class H5HelpViewController : public UIViewController, public UIWebViewDelegate
{
    Q_OBJECT
public:
    explicit H5HelpViewController(QObject *parent = nullptr);
    ~H5HelpViewController() override;

    int vcType() const { return vcType_; }
    void setVcType(int type) { vcType_ = type; }
    UIWebView *webView() const { return webView_; }
    // The HTML shown for an answer: the first component's "content"/"value"/"html", with every
    // customer-service mail address ("@cs." before a quote) completed with the mall's domain.
    static QString pageHtml(const PXJson &answer, bool *found = nullptr);

    void viewDidLoad() override;
    void listCMSDataDidLoad(const PXModelPtr &model);
    void cancel();

    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView *webView) override;

private:
    int vcType_ = 0;
    UIWebView *webView_ = nullptr;
    std::shared_ptr<PXCmsService> cmsService_;
};
