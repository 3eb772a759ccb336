#pragma once

#include "Classes/ProductPage/GeneralProductView.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWebView.h"

#include <QPointer>

#include <memory>

class PXCartService;
class ProductViewCtrlor;

// One piece of a book's description (pictures, a reading excerpt, media comments) as an HTML
// page under a buy bar like the product page's: add to cart (or choose the variant first) and
// buy now for the product's own shop. The product page pushes it for its online rows (action
// 9) with its answer, the row's HTML and the quantity (empty when the product page has no
// stepper: the bar then shows the not-buyable notice); the page is handed to the web view as
// data and links in it load inside it. Built whole at creation, so the page starts loading at
// once. Owns its buy service and releases it when it goes. Main thread only.
class ProductWebViewCtrlor : public UIViewController
{
    Q_OBJECT
public:
    static constexpr int TagCartButton = 30000;
    static constexpr int TagBar = 30001;
    static constexpr int TagBuyButton = 40000;
    static constexpr double kBarHeight = 100;
    static constexpr double kWebWidth = 615;

    ProductWebViewCtrlor(const PXJson &infoDict, const QString &htmlString, const QString &num, QObject *parent = nullptr);
    ~ProductWebViewCtrlor() override;

    void setDelegate(GeneralProductViewDelegate *d) { delegate_.set(d); }
    void setProductCtr(ProductViewCtrlor *owner);
    ProductViewCtrlor *productCtr() const;
    UIWebView *webView() const { return webView_; }
    UIView *detailView() const { return detailView_; }
    const QString &htmlString() const { return htmlString_; }
    const QString &num() const { return num_; }
    const std::shared_ptr<PXCartService> &buyService() const { return buy_.service; }

    void addCartAction();
    void buyOrderAction();
    void gotoBuyAction();
    void buyDataDidLoad(const PXModelPtr &answer);
    int checkProductType() const { return GeneralProductView::productTypeOf(infoDict_); }
    bool checkIfNeedColorSize() const;
    void backAction();

protected:
    void viewDidLoad() override;

private:
    void drawDetailView();

    PXJson infoDict_;
    QString htmlString_;
    QString num_;
    UIDelegateRef<GeneralProductViewDelegate> delegate_;
    QPointer<ProductViewCtrlor> productCtr_;
    QPointer<UIView> detailView_;
    QPointer<UIWebView> webView_;
    ProductInstantBuy buy_;
};
