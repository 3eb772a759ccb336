/*
 * Shows the HTML of one CMS page in a web view: viewDidLoad places the view and starts the page
 * request, whose answer arrives in cmsBookDataDidLoad; the destructor releases the service.
 */
#include "Classes/Home/BookViewController.h"

#include "Classes/Home/PXCmsService.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXWebView/PXWebView.h"
#include "platform/uikit/UIView.h"

BookViewController::BookViewController(QObject *parent) : UIViewController(parent) {}

BookViewController::~BookViewController()
{
    if (cmsService_)
        cmsService_->releaseService();
}

void BookViewController::loadView()
{
    UIViewController::loadView();
    view()->setBackgroundColor(QColor(Qt::lightGray));
}

void BookViewController::viewDidLoad()
{
    webView_ = new PXWebView(QRectF(0, 0, 1024, 698));
    view()->addSubview(webView_);
    cmsService_ = std::make_shared<PXCmsService>(this, &BookViewController::cmsBookDataDidLoad);
    cmsService_->listCmsInfo(QString::fromLatin1(kBookPageId));
}

void BookViewController::cmsBookDataDidLoad(const PXModelPtr &model)
{
    // A failed or missing answer leaves the web view blank, and because webView_ is a QPointer it
    // reads null once the web view has been deleted.
    if (!model || model->hasError() || !webView_)
        return;
    const PXJson html = PXFunction::valueOfData(model->dictOriginalData(), QStringLiteral("ret.0.content.value.html"));
    webView_->showWebforHtmlString(html.isString() ? html.toString() : QString());
}
