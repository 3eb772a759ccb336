/*
 * Shows a ranking row and fetches its picture itself. shouldGetProductImage fills the texts from
 * the record and calls requestImage, which starts one HTTP request. connectionDidFinish decodes
 * the body off the main thread, and updateView installs the picture and removes the spinner.
 * imageLoad_ numbers each load so answers from an older request, or for a destroyed cell, are
 * dropped. urlConnection_ holds the request in flight so a new load or the destructor can abort
 * it.
 */
#include "Classes/Ruzuzurroveriv/Bang/UITableViewCellProductInfoTop.h"

#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXBangService/PXBangModels.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"

#include <QUrl>

namespace {

// One rectangle table of the row.
struct ProductInfoTopLayout {
    QRectF image{15, 15, 70, 70};
    QRectF name{100, 15, 170, 40};
    QRectF price{100, 60, 170, 20};
    QRectF selected{0, 0, 282, 100};
};

const QColor kProductInfoTopBorder = QColor::fromRgbF(0.8, 0.8, 0.8, 1);

} // namespace

UITableViewCellProductInfoTop::UITableViewCellProductInfoTop(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    const ProductInfoTopLayout l;
    imageViewProduct_ = new UIImageView(UIImage());
    imageViewProduct_->setFrame(l.image);
    lableName_ = new UILabel(l.name);
    lableName_->setNumberOfLines(2);
    lablePrice_ = new UILabel(l.price);
    lablePrice_->setFont(UIFont::systemFontOfSize(kOldRankFontSize));
    for (UIView *v : {static_cast<UIView *>(imageViewProduct_.data()), static_cast<UIView *>(lableName_.data()),
                      static_cast<UIView *>(lablePrice_.data())})
        contentView()->addSubview(v);
    // Called here so the spinner exists and turns over the picture as soon as the cell is built.
    awakeFromNib();
}

UITableViewCellProductInfoTop::~UITableViewCellProductInfoTop()
{
    // The in-flight request is aborted with the cell; the callback also checks its guarded
    // pointer, so a late answer is ignored.
    if (urlConnection_)
        urlConnection_->abort();
}

void UITableViewCellProductInfoTop::awakeFromNib()
{
    // Only one spinner is ever made; a repeat call just recentres it and starts it again.
    if (!activityIndicatorView_) {
        activityIndicatorView_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::WhiteLarge);
        contentView()->addSubview(activityIndicatorView_);
    }
    activityIndicatorView_->setCenter(imageViewProduct_->center());
    activityIndicatorView_->startAnimating();
}

void UITableViewCellProductInfoTop::shouldGetProductImage()
{
    if (!pxTopListItem_) {
        // Without a record only the spinner goes; the labels and picture keep what they showed.
        if (activityIndicatorView_)
            activityIndicatorView_->removeFromSuperview();
        return;
    }
    lableName_->setText(pxTopListItem_->name());
    lableName_->setTextColor(kOldRankText);
    lableName_->setHighlightedTextColor(kOldRankText);
    // Five-star rankings show the count of five-star scores instead of the price, e.g. a score5 of
    // 12 gives "共有12次五星评分".
    lablePrice_->setText(oldRankIsFiveStar(topType_) ? QStringLiteral("共有%1次五星评分").arg(pxTopListItem_->score5())
                                                     : pxPriceAsSent(pxTopListItem_->pxprice(), u"￥"));
    lablePrice_->setHighlightedTextColor(kOldRankText);
    setSelectedBackgroundView(oldRankSelectedBackground(ProductInfoTopLayout().selected));
    requestImage(pxTopListItem_->img_url());
}

void UITableViewCellProductInfoTop::requestImage(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    // An empty, malformed or relative URL returns before the abort, so an earlier request keeps
    // running and its answer still counts.
    if (url.isEmpty() || !parsed.isValid() || parsed.isRelative())
        return;   // nothing to load
    if (urlConnection_)
        urlConnection_->abort();
    PXHTTPRequest request = PXHTTPClient::sharedClient()->getRequestWithPath(url);
    request.timeoutMs = kTimeoutMs;
    request.setHeader("Connection", "Keep-Alive");
    // Raising the counter before starting means an earlier load's answer no longer matches. For
    // example, if loads 1 and 2 both answer, only load 2 reaches connectionDidFinish.
    const quint64 load = ++imageLoad_;
    QPointer<UITableViewCellProductInfoTop> self(this);
    QNetworkReply *reply = PXHTTPClient::sharedClient()->start(request, [self, load](const PXHTTPClient::Result &result) {
        if (self && load == self->imageLoad_)
            self->connectionDidFinish(result.ok, result.body);
    });
    urlConnection_ = reply;
}

void UITableViewCellProductInfoTop::connectionDidFinish(bool ok, const QByteArray &body)
{
    // Cleared first, so urlConnection() reports no request in flight whatever the outcome.
    urlConnection_ = nullptr;
    if (!ok)
        return;   // a failed load leaves the spinner turning
    // Decoding is not the main thread's work; a newer load (or the cell gone) drops the picture.
    const quint64 load = imageLoad_;
    QPointer<UITableViewCellProductInfoTop> self(this);
    dispatch_global_async([self, load, body] {
        // An undecodable body gives a null QImage, which still goes to updateView and so still
        // removes the spinner.
        const QImage image = QImage::fromData(body);
        dispatch_main_async([self, load, image] {
            if (self && load == self->imageLoad_)
                self->updateView(UIImage(image));
        });
    });
}

void UITableViewCellProductInfoTop::updateView(const UIImage &image)
{
    if (activityIndicatorView_)
        activityIndicatorView_->removeFromSuperview();
    imageViewProduct_->setImage(image);
    // The thin grey border appears only once an answer has been handed to updateView.
    imageViewProduct_->layer()->setBorderWidth(1);
    imageViewProduct_->layer()->setBorderColor(kProductInfoTopBorder);
}
