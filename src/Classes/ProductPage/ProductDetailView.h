#pragma once

#include "Classes/ProductPage/DetailWebView.h"
#include "Classes/ProductPage/PXProductService.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"

class ProductDetailView;

class ProductDetailViewDelegate
{
public:
    virtual ~ProductDetailViewDelegate() = default;
    // The view took the height of its content.
    virtual void ProductDetailViewDidChangeFrame(ProductDetailView *view) { Q_UNUSED(view); }
};

// An embeddable "商品详情" block that loads the product's HTML description by itself and grows
// to the height of its content. No screen creates it at present; the body keeps a slot for it.
// Its links follow the overlay's rule: web addresses do not open. Main thread only.
class ProductDetailView : public UIView, public ProductOwnHtmlPolicy
{
    Q_OBJECT
public:
    static constexpr double kWebTop = 57;

    explicit ProductDetailView(const QRectF &frame = QRectF());
    ~ProductDetailView() override;

    void setInfoDic(const PXJson &info) { infoDic_ = info; }
    void setDelegate(ProductDetailViewDelegate *d) { delegate_.set(d); }
    const QString &htmlString() const { return htmlString_; }
    UIWebView *webView() const { return webView_; }

    void drawRect(const QRectF &rect) override;
    void loadProductDetail();
    void overLoadProductDetail(const PXModelPtr &answer);

private:
    void contentHeightChanged(double height);

    PXJson infoDic_;
    QString htmlString_;
    QPointer<UIWebView> webView_;
    PXProductServicePtr detailService_;
    UIDelegateRef<ProductDetailViewDelegate> delegate_;
    bool requested_ = false;
};
