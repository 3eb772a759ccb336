/*
 * Builds the full-screen overlay that shows a product's HTML description, along with the static
 * helpers that show and clear the "no description" notice. The constructor sizes every part from
 * the root screen's view, and the HTML is loaded only on the first drawRect. showTheView and
 * closeTheView fade the overlay in and out over kDetailFade. scrollViewDidScroll fades the
 * back-to-top button in or out as the page crosses kTopButtonOffset. Every animation block holds a
 * QPointer copy, so a view that is destroyed mid-fade is skipped.
 */
#include "Classes/ProductPage/DetailWebView.h"

#include "Classes/Main/MainViewController.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

namespace {
constexpr double kDetailFade = 0.25;
constexpr double kDetailHeaderHeight = 80;
constexpr double kDetailWebTop = 90;
const QString kDetailNoDescription = QStringLiteral("暂无商品详情");

UIButton *detailPictureButton(const QRectF &frame, const QString &picture)
{
    UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setImage(UIImage::imageNamed(picture));
    return button;
}

UIView *detailRootView()
{
    // share() can return null; callers then fall back to their own frame or do nothing.
    MainViewController *root = MainViewController::share();
    return root ? root->view() : nullptr;
}
} // namespace

void ProductOwnHtmlPolicy::loadOwnHtml(UIWebView *webView, const QString &html)
{
    webView->loadData(html.toUtf8(), QStringLiteral("text/html"), QStringLiteral("utf-8"), QUrl());
}

bool ProductOwnHtmlPolicy::webViewShouldStartLoadWithRequest(UIWebView *, const NSURLRequest &request, UIWebViewNavigationType)
{
    const QString address = request.absoluteString();
    return !address.startsWith(QLatin1String("http://")) && !address.startsWith(QLatin1String("https://"));
}

DetailWebView::DetailWebView(const QString &htmlString, const QString &title)
    : UIView(QRectF(QPointF(0, 0), PXFunction::pxIPadScreenSize())), htmlString_(htmlString)
{
    UIView *root = detailRootView();
    // Uses the root view's size when there is one, else the frame set above (the iPad screen
    // size).
    const double W = root ? root->frame().width() : frame().width();
    const double H = root ? root->frame().height() : frame().height();
    setBackgroundColor(Qt::white);

    // Starts 60 points in from the left and 90 points down, just below the 80-point header.
    webView_ = new UIWebView(QRectF(60, kDetailWebTop, W - 60, H - kDetailWebTop));
    webView_->setBackgroundColor(Qt::transparent);
    webView_->setScalesPageToFit(true);
    webView_->setClipsToBounds(false);
    webView_->scrollView()->setClipsToBounds(false);
    webView_->setDelegate(this);
    webView_->scrollView()->setDelegate(this);
    addSubview(webView_);

    // The close button sits 80 points above the bottom right corner; the top button goes 70 points
    // above it at H - 150.
    UIButton *close = detailPictureButton(QRectF(W - 60, H - 80, 60, 60), QStringLiteral("prod_webdetail_close.png"));
    close->addTarget(this, [this](UIControl *, UIEvent *) { closeTheView(); }, UIControlEventTouchUpInside);
    addSubview(close);
    topBtn_ = detailPictureButton(QRectF(W - 60, H - 150, 60, 60), QStringLiteral("prod_webdetail_top.png"));
    topBtn_->addTarget(this, [this](UIControl *, UIEvent *) { scrollToTop(); }, UIControlEventTouchUpInside);
    // Stays hidden until scrollViewDidScroll sees the page pass kTopButtonOffset.
    topBtn_->setAlpha(0);
    addSubview(topBtn_);

    auto *header = new UIView(QRectF(0, 0, W, kDetailHeaderHeight));
    header->setBackgroundColor(Qt::white);
    UIButton *cross = detailPictureButton(QRectF(10, 25, 40, 40), QStringLiteral("btn_close.png"));
    cross->addTarget(this, [this](UIControl *, UIEvent *) { closeTheView(); }, UIControlEventTouchUpInside);
    header->addSubview(cross);
    titleLabel_ = new UILabel(QRectF(60, 15, W - 70, 60));
    titleLabel_->setFont(UIFont::systemFontOfSize(18));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setBackgroundColor(Qt::transparent);
    titleLabel_->setText(title);
    header->addSubview(titleLabel_);
    auto *line = new UIView(QRectF(10, kDetailHeaderHeight - 1, W - 20, 1));
    line->setBackgroundColor(productGrey(220));
    header->addSubview(line);
    addSubview(header);
}

DetailWebView::~DetailWebView()
{
    // Clears both delegate pointers that point at this object before it goes.
    if (webView_) {
        webView_->setDelegate(nullptr);
        webView_->scrollView()->setDelegate(nullptr);
    }
}

void DetailWebView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // loaded_ makes the load run once, however often the view is redrawn.
    if (loaded_ || !webView_)
        return;
    loaded_ = true;
    // Loads only when checkStringValid accepts the string wrapped as PXJson. loaded_ stays set
    // either way, so a rejected string is never retried.
    if (PXFunction::checkStringValid(PXJson::fromString(htmlString_)))
        loadOwnHtml(webView_, htmlString_);
}

void DetailWebView::showNoDescriptionOver(UIView *host)
{
    // The notice has no image. Turning off its interaction lets taps fall through to the page
    // beneath.
    PXEmptyView::showFromView(host, UIImage(), kDetailNoDescription);
    if (PXEmptyView *notice = PXEmptyView::emptyViewOf(host))
        notice->setUserInteractionEnabled(false);
}

void DetailWebView::clearNoDescriptionUnder(UIView *root)
{
    // Only the notice with these words: another empty view (a failure face) stays.
    const auto isNotice = [](const UIView *v) {
        if (!dynamic_cast<const PXEmptyView *>(v))
            return false;
        auto *words = dynamic_cast<const UILabel *>(v->viewWithTag(PXEmptyView::kMessageTag));
        return words && words->text() == kDetailNoDescription;
    };
    // An absent result counts as an empty list, so nothing is removed.
    for (UIView *notice : PXFunction::findAllSpecifyViewByClass(isNotice, root).value_or(QList<UIView *>()))
        notice->removeFromSuperview();
}

void DetailWebView::showTheView()
{
    UIView *root = detailRootView();
    if (!root)
        return;
    // Starts transparent so the fade runs from 0 to 1; without a root view the overlay is never
    // added.
    setAlpha(0);
    root->addSubview(this);
    QPointer<DetailWebView> self = this;
    UIView::animate(kDetailFade, [self] {
        if (self)
            self->setAlpha(1);
    });
}

void DetailWebView::closeTheView()
{
    QPointer<DetailWebView> self = this;
    UIView::animate(
        kDetailFade, [self] {
            if (self)
                self->setAlpha(0);
        },
        [self](bool) {
            // The superview check skips removal when the view is already out of the tree.
            if (self && self->superview())
                self->removeFromSuperview();
        });
}

void DetailWebView::scrollToTop()
{
    if (webView_)
        webView_->scrollView()->setContentOffset(QPointF(0, 0), true);
}

void DetailWebView::scrollViewDidScroll(UIScrollView *scrollView)
{
    if (!topBtn_)
        return;
    const double y = scrollView->contentOffset().y();
    QPointer<UIButton> button = topBtn_;
    // Acts only at a crossing. At y = 1200 with alpha 0 the button fades in; later scrolls with
    // alpha already 1 start no new animation.
    if (y > kTopButtonOffset && topBtn_->alpha() == 0) {
        UIView::animate(kDetailFade, [button] {
            if (button)
                button->setAlpha(1);
        });
    } else if (y <= kTopButtonOffset && topBtn_->alpha() == 1) {
        UIView::animate(kDetailFade, [button] {
            if (button)
                button->setAlpha(0);
        });
    }
}
