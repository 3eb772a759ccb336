#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>
#include <memory>

class PXCmsService;
class PXWebView;

// The book page: the HTML of CMS page "13031" in a web view. Nothing in the app opens it yet.
// Main thread.
class BookViewController : public UIViewController
{
    Q_OBJECT
public:
    static constexpr const char *kBookPageId = "13031";

    explicit BookViewController(QObject *parent = nullptr);
    ~BookViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void cmsBookDataDidLoad(const PXModelPtr &model);

    PXWebView *webView() const { return webView_; }

private:
    QPointer<PXWebView> webView_;
    std::shared_ptr<PXCmsService> cmsService_;
};
