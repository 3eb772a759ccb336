/*
 * Builds a pushed screen with a 50-point title bar and a web page filling the rest. The bar holds
 * a translucent white veil, a centred title, a bottom hairline and a back button that pops the
 * navigation controller. The title and content are read only in viewDidLoad, so setNavTitle,
 * setHtmlURL and setHtmlString must be called before the view loads. A later change needs
 * showWebContent to be called again.
 */
#include "Classes/ProductPage/AcademicViewController.h"

#include "Classes/ProductPage/ProductPageStyle.h"
#include "PXDevLib/PXUILib/PXWebView/PXWebView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

namespace {
constexpr double kAcademicBarHeight = 50;
}

AcademicViewController::AcademicViewController(QObject *parent) : UIViewController(parent) {}

void AcademicViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    root->setBackgroundColor(productGrey(250));
    if (UINavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, false);
    // Everything is laid out from the root's current width, and flexible-width masks keep the
    // bar's parts stretched when it changes.
    const double width = root->frame().width();

    auto *bar = new UIView(QRectF(0, 0, width, kAcademicBarHeight));
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->setBackgroundColor(Qt::transparent);
    auto *veil = new UIView(bar->bounds());
    veil->setBackgroundColor(Qt::white);
    veil->setAlpha(0.95);
    veil->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->addSubview(veil);
    // A 50-point inset on each side leaves room for the back button, which spans x 10 to 50.
    titleLabel_ = new UILabel(QRectF(50, 0, width - 100, kAcademicBarHeight));
    titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(18));
    titleLabel_->setTextColor(productGrey(50));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    titleLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    titleLabel_->setBackgroundColor(Qt::transparent);
    titleLabel_->setText(navTitle_);
    bar->addSubview(titleLabel_);
    // The hairline sits on the bar's last row, at y 49.
    auto *line = new UIView(QRectF(0, kAcademicBarHeight - 1, width, 1));
    line->setBackgroundColor(productGrey(220));
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    bar->addSubview(line);
    UIButton *back = UIButton::buttonWithType(UIButtonType::Custom);
    back->setFrame(QRectF(10, 5, 40, 40));
    back->setImage(UIImage::imageNamed(QStringLiteral("btn_back.png")));
    back->addTarget(this, [this](UIControl *, UIEvent *) { backAction(); }, UIControlEventTouchUpInside);
    bar->addSubview(back);
    root->addSubview(bar);

    // The web view starts under the bar. For example, a 748-high root gives a 698-high page.
    webView_ = new PXWebView(QRectF(0, kAcademicBarHeight, width, root->frame().height() - kAcademicBarHeight));
    webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    root->addSubview(webView_);
    showWebContent();
}

void AcademicViewController::backAction()
{
    if (UINavigationController *nav = navigationController())
        nav->popViewController(true);
}

// Before the view loads webView_ is null and this does nothing. The choice between address and
// HTML is made by PXWebView.
void AcademicViewController::showWebContent()
{
    if (webView_)
        webView_->showWebforURLOrHtmlString(htmlURL_, htmlString_);
}
