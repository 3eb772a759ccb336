/*
 * Shows the product's HTML description under a "商品详情" caption. The first draw that finds a product
 * id and a category id asks the product service for the HTML, and the answer is loaded into the
 * web view. Each change in the web view's content size then resizes the web view and this view and
 * tells the delegate. requested_ keeps later draws from asking again, while a draw before the ids
 * are set tries again on the next draw.
 */
#include "Classes/ProductPage/ProductDetailView.h"

#include "Classes/ProductPage/Model/ProductSideModels.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "platform/uikit/UIImageView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

ProductDetailView::ProductDetailView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    auto *caption = new UILabel(QRectF(10, 20, 200, 20));
    caption->setFont(UIFont::systemFontOfSize(18));
    caption->setTextColor(productGrey(50));
    caption->setBackgroundColor(Qt::transparent);
    caption->setText(QStringLiteral("商品详情"));
    addSubview(caption);
    webView_ = new UIWebView(QRectF(5, kWebTop, frame.width() - 10, frame.height() - kWebTop));
    webView_->setBackgroundColor(Qt::transparent);
    webView_->setScalesPageToFit(true);
    webView_->setUserInteractionEnabled(false);
    webView_->setDelegate(this);
    QObject::connect(webView_->scrollView(), &UIScrollView::contentSizeChanged, this,
                     [this](const QSizeF &size) { contentHeightChanged(size.height()); });
    addSubview(webView_);
}

ProductDetailView::~ProductDetailView()
{
    // Releasing the service, stopping the page and clearing the web view's delegate keep late
    // answers and callbacks from reaching a view that is gone.
    if (detailService_)
        detailService_->releaseService();
    if (webView_) {
        webView_->stopLoading();
        webView_->setDelegate(nullptr);
    }
}

void ProductDetailView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    if (!requested_)
        loadProductDetail();
}

void ProductDetailView::loadProductDetail()
{
    const QString idPath = QStringLiteral("product_info_new.product_id");
    const QString categoryPath = QStringLiteral("product_info_new.category_id");
    if (!productValidText(infoDic_, idPath) || !productValidText(infoDic_, categoryPath))
        return;
    requested_ = true;
    if (detailService_)
        detailService_->cancelService();
    else
        detailService_ = std::make_shared<PXProductService>(this, &ProductDetailView::overLoadProductDetail);
    PXLoadingView::showFromView(this);
    detailService_->getProductContenthtml(productText(infoDic_, idPath), productText(infoDic_, categoryPath));
}

void ProductDetailView::overLoadProductDetail(const PXModelPtr &answer)
{
    PXLoadingView::closeFromView(this);
    auto html = std::dynamic_pointer_cast<ProductContenthtml>(answer);
    // An answer that is not ProductContenthtml, carries an error or has HTML that fails
    // checkStringValid shows "暂无商品详情" instead.
    if (!html || html->hasError() || !PXFunction::checkStringValid(PXJson::fromString(html->html()))) {
        PXEmptyView::showFromView(this, UIImage(), QStringLiteral("暂无商品详情"));
        return;
    }
    htmlString_ = html->html();
    if (webView_)
        loadOwnHtml(webView_, htmlString_);
}

void ProductDetailView::contentHeightChanged(double height)
{
    if (!webView_)
        return;
    QRectF web = webView_->frame();
    web.setHeight(height);
    webView_->setFrame(web);
    QRectF r = frame();
    // For example, a content height of 800 makes the web view 800 tall and this view 857, the 57
    // being the caption band above the web view.
    r.setHeight(height + kWebTop);
    setFrame(r);
    if (ProductDetailViewDelegate *d = delegate_.get())
        d->ProductDetailViewDidChangeFrame(this);
}
