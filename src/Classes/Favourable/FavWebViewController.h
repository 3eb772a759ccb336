#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>

#include <memory>

class PXCmsService;

// The my-benefits page ("我的优惠"), row 4 of the personal centre (also opened through the
// deep-link value "cms://page_id=-2000"): the HTML of CMS page -2000 ("ret.0.content.value.html"
// of the answer) in a web view filling the page. Web links (http, https) load in the page; any
// other link goes to the link router instead of loading. Links taken from the CMS HTML are the
// mall's own; once a web page has loaded, its links carry that page's host as their origin, so
// the router acts on them only for mall hosts. A good answer refreshes the unread counts one
// second later. Until the first answer the page shows the loading state; a failed first answer
// shows the no-network or server-busy face, whose tap asks again (a failed reload keeps the page).
//
// Main thread only.
class FavWebViewController : public UIViewController, public UIWebViewDelegate
{
    Q_OBJECT
public:
    static inline const QString kBenefitsPageId = QStringLiteral("-2000");
    static inline const QString kHtmlPath = QStringLiteral("ret.0.content.value.html");
    static constexpr double kUnreadRefreshSeconds = 1.0;

    explicit FavWebViewController(QObject *parent = nullptr);
    ~FavWebViewController() override;

    void viewDidLoad() override;
    void update(const QString &pageId);
    void dataDidLoad(const PXModelPtr &model);
    // Loads the HTML of a CMS answer (without the unread-count refresh).
    void updateHtmlContent(const PXModelPtr &model);

    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView *webView) override;

    // The routing data of an in-app link met in the page: none for a link of the CMS HTML (the
    // mall's own), else the web-page origin with the host of the page it was taken from.
    static QVariant linkDataFor(const NSURLRequest &request, const QString &webPageHost);

    UIWebView *bgwebview() const { return bgwebview_; }
    const PXModelPtr &cmdInfo() const { return cmdInfo_; }
    // The host whose page is shown; null while the CMS HTML shows.
    const QString &webPageHost() const { return webPageHost_; }

private:
    void loadHtmlOf(const PXModelPtr &model);

    QPointer<UIWebView> bgwebview_;
    std::shared_ptr<PXCmsService> cmsService_;
    QString pageID_;
    PXModelPtr cmdInfo_;
    QString webPageHost_;
};
