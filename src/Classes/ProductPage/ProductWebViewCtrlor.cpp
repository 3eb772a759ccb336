/*
 * Shows one piece of a product's HTML description under a buy bar, and lets the user add the
 * product to the cart or buy it from there. The constructor forces the view to be built, so
 * viewDidLoad lays out the back button, the bar and the web view right away, and the HTML starts
 * loading. A cart tap goes back through the delegate as one of the product page's own actions,
 * carrying the quantity. Buying needs a login and the owning product page's ID, and the shared
 * instant-buy helper handles its answer. The destructor releases the buy service.
 */
#include "Classes/ProductPage/ProductWebViewCtrlor.h"

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWebView.h"

namespace {
constexpr double kWebPageWidth = 708;
constexpr double kWebSideInset = 60;
constexpr double kWebButtonY = 30;
constexpr double kWebButtonWidth = 280;
constexpr double kWebButtonHeight = 40;
constexpr double kWebNoticeWidth = 400;
constexpr double kWebNoticeY = 20;
constexpr double kWebNoticeHeight = 40;
} // namespace

ProductWebViewCtrlor::ProductWebViewCtrlor(const PXJson &infoDict, const QString &htmlString, const QString &num, QObject *parent)
    : UIViewController(parent), infoDict_(infoDict), htmlString_(htmlString), num_(num)
{
    // The whole screen is built now, so the page starts loading before the opener goes on.
    view();
}

ProductWebViewCtrlor::~ProductWebViewCtrlor()
{
    // The helper's service is released only when it is set.
    if (buy_.service)
        buy_.service->releaseService();
}

void ProductWebViewCtrlor::setProductCtr(ProductViewCtrlor *owner)
{
    // This is held as a QPointer, so once the product page is gone productCtr() returns null and
    // gotoBuyAction does nothing.
    productCtr_ = owner;
}

ProductViewCtrlor *ProductWebViewCtrlor::productCtr() const
{
    return productCtr_.data();
}

void ProductWebViewCtrlor::viewDidLoad()
{
    UIViewController::viewDidLoad();
    // The page is 708 points wide, the same as the product page, and as tall as the canvas's
    // usable height.
    view()->setFrame(QRectF(0, 0, kWebPageWidth, PXUIUtils::canvasUseableHeight()));
    view()->setBackgroundColor(productGrey(250));
    auto *back = new UIButton(QRectF(10, 5, 30, 30));
    back->setImage(UIImage::imageNamed(QStringLiteral("btn_back.png")));
    back->addTarget(this, [this](UIControl *, UIEvent *) { backAction(); }, UIControlEventTouchUpInside);
    view()->addSubview(back);
    drawDetailView();
}

void ProductWebViewCtrlor::drawDetailView()
{
    const double W = view()->frame().width();
    // The column is inset 60 points on each side, so a 708-point view gives a 588-point column.
    detailView_ = new UIView(QRectF(kWebSideInset, 0, W - 2 * kWebSideInset, PXUIUtils::canvasUseableHeight()));
    detailView_->setBackgroundColor(Qt::transparent);
    view()->addSubview(detailView_);
    const double D = detailView_->frame().width();
    auto *bar = new UIView(QRectF(0, 0, D, kBarHeight));
    bar->setTag(TagBar);
    bar->setBackgroundColor(productGrey(250));
    auto *line = new UIView(QRectF(0, kBarHeight - 1, D, 1));
    line->setBackgroundColor(productGrey(230));
    bar->addSubview(line);
    // Without a quantity (the product page had no stepper) nothing can be bought here either.
    const bool sellable = productValue(infoDict_, QStringLiteral("product_info_new.is_support_mobile_buying")).intValue() != 0;
    if (sellable && !num_.isEmpty()) {
        // The button titles and their enabled state come from the product page's own rule, fed
        // with the answer and the quantity.
        const GeneralProductView::BuyTitles titles = GeneralProductView::buyTitlesFor(infoDict_, num_);
        // Both buttons share one size and row (y 30, 280 by 40) and differ only in x (10 and 300).
        // A tap calls the member function that was passed in.
        const auto makeButton = [&](int tag, double x, const QString &title, void (ProductWebViewCtrlor::*action)()) {
            UIButton *button = productBarBuyButton(bar, tag, QRectF(x, kWebButtonY, kWebButtonWidth, kWebButtonHeight), title, titles.enabled);
            button->addTarget(this, [this, action](UIControl *, UIEvent *) { (this->*action)(); }, UIControlEventTouchUpInside);
            return button;
        };
        UIButton *cart = makeButton(TagCartButton, 10, titles.cart, &ProductWebViewCtrlor::addCartAction);
        makeButton(TagBuyButton, 300, titles.buy, &ProductWebViewCtrlor::buyOrderAction);
        if (checkProductType() == GeneralProductView::ProductEBook)
            productMarkEBook(cart);
    } else {
        bar->addSubview(GeneralProductView::makeNotBuyableNotice(QRectF((D - kWebNoticeWidth) / 2, kWebNoticeY, kWebNoticeWidth, kWebNoticeHeight)));
    }
    // The web view starts below the 100-point bar and fills the rest of the column's height.
    webView_ = new UIWebView(QRectF(0, kBarHeight, kWebWidth, detailView_->frame().height() - kBarHeight));
    webView_->setBackgroundColor(Qt::transparent);
    webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    webView_->setScalesPageToFit(false);
    webView_->setClipsToBounds(true);
    detailView_->addSubview(webView_);
    // The bar is added after the web view, so it draws on top of it.
    detailView_->addSubview(bar);
    if (PXFunction::checkStringValid(PXJson::fromString(htmlString_)))
        webView_->loadData(htmlString_.toUtf8(), QStringLiteral("text/html"), QStringLiteral("utf-8"), QUrl());
}

bool ProductWebViewCtrlor::checkIfNeedColorSize() const
{
    // A variant must be chosen first when the answer's first attribute list has at least one
    // entry.
    const PXJson attr1 = productValue(infoDict_, QStringLiteral("product_attr.attr1"));
    return attr1.isArray() && attr1.count() > 0;
}

void ProductWebViewCtrlor::addCartAction()
{
    // With no delegate the tap does nothing. Otherwise the product page gets either the
    // choose-variant action or the add-to-cart action, with the quantity under "SelectedNumber".
    if (GeneralProductViewDelegate *d = delegate_.get())
        d->GeneralProductViewDidTriggerAction(checkIfNeedColorSize() ? GeneralProductView::ActionChooseVariant : GeneralProductView::ActionAddToCart,
                                              QVariantMap{{QStringLiteral("SelectedNumber"), num_}});
}

void ProductWebViewCtrlor::buyOrderAction()
{
    // The stored user info is reloaded before the login check. When the user is not logged in, the
    // login screen is shown, and the purchase goes on after a successful login only if this screen
    // still exists.
    PXUserInfo::sharedUserInfo()->loadUserInfo();
    if (PXUIUtils::isLogin() && !PXUserInfo::sharedUserInfo()->tokenId().isEmpty()) {
        gotoBuyAction();
        return;
    }
    QPointer<ProductWebViewCtrlor> self = this;
    PXUIUtils::showloginViewControllerSusscess([self] {
        if (self)
            self->gotoBuyAction();
    }, {});
}

void ProductWebViewCtrlor::gotoBuyAction()
{
    if (!productCtr_)
        return;
    // The item is left empty. The quantity is parsed from num_ and clamped at 0, so a negative
    // value is sent as 0.
    buy_.send(this, &ProductWebViewCtrlor::buyDataDidLoad, view(), productCtr_->productID(), QString(),
              quint64(std::max(0, pxIntValue(num_))));
}

void ProductWebViewCtrlor::buyDataDidLoad(const PXModelPtr &answer)
{
    // The helper is marked as answered before the answer is passed on with the checkout shop ID
    // read from the product's answer.
    buy_.answered();
    productInstantBuyAnswered(view(), answer, productCheckoutShopId(infoDict_));
}

void ProductWebViewCtrlor::backAction()
{
    // The screen pops itself only when it sits on a navigation stack.
    if (UINavigationController *nav = navigationController())
        nav->popViewController(true);
}
