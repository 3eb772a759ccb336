/*
 * Builds a full-screen white page with a web view below a top strip of kTop and a close button at
 * the top right, then loads the stored request URL with the readable-format suffix. The close
 * button dismisses the page.
 */
#include "PXEngine/Utilities/ActionMenu/AMDatasCtrlor.h"

#include "PXEngine/Utilities/ActionMenu/ActionMenuStyle.h"
#include "platform/uikit/NSURLRequest.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWebView.h"

AMDatasCtrlor::AMDatasCtrlor(QObject *parent) : UIViewController(parent) {}

void AMDatasCtrlor::loadView()
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    auto *root = new UIView(screen);
    root->setBackgroundColor(Qt::white);
    setView(root);

    // The web view fills the screen below kTop. For example, a 320×568 screen gives a 320×548 web
    // view at y 20.
    auto *web = new UIWebView(QRectF(0, kTop, screen.width(), screen.height() - kTop));
    web->setBackgroundColor(Qt::transparent);
    web->setScalesPageToFit(true);
    root->addSubview(web);
    webView_ = web;

    UIButton *close = amCloseButton(QRectF(screen.width() - kCloseWidth, kTop, kCloseWidth, kCloseHeight), amAccent());
    close->addTarget(this, [this](UIControl *, UIEvent *) { closeAction(); }, UIControlEventTouchUpInside);
    root->addSubview(close);

    // The page loads only here, after webView_ is set, so a setRequestURL after the view exists
    // does not reload it.
    loadURL(requestURL_);
}

void AMDatasCtrlor::loadURL(const QString &url)
{
    // webView_ is a QPointer, so a call before loadView, or after the web view is destroyed, does
    // nothing.
    if (url.isEmpty() || !webView_)
        return;
    webView_->loadRequest(NSURLRequest::requestWithURLString(url + QLatin1String(kReadableFormatSuffix)));
}

void AMDatasCtrlor::closeAction()
{
    dismissViewController(true);
}
