/*
 * Runs the product page. viewDidLoad sizes the view and requests the product. overGetProduct keeps
 * the answer in infoDic_ and productModel_ and saves a browsing-history entry; then clearPage and
 * layoutPage rebuild the body pane, the back button and the tool bar from infoDic_. The tool bar
 * reports to productToolBarDidTriggerAction, which slides between the body and a reviews pane made
 * on first use, toggles sharing and the wish list, and loads the HTML description. Leaving the
 * screen removes every subview, and viewWillAppear rebuilds them from the kept answer.
 */
#include "Classes/ProductPage/ProductViewCtrlor.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/PXObject.h"
#include "Classes/ProductPage/AcademicViewController.h"
#include "Classes/ProductPage/DetailWebView.h"
#include "Classes/ProductPage/Model/ProductSideModels.h"
#include "Classes/ProductPage/Model/ProductV2.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductPriceText.h"
#include "Common/PXShareCenter/ShareView.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "platform/uikit/UIImageView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/PXWebImage/URLCache.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"

namespace {
constexpr double kPageToastSeconds = 2;
constexpr double kPageBackButtonSide = 40;
const QSizeF kPageShareThumbnail(100, 100);
} // namespace

// Expansion list sent with every product request in loadProduct.
const QString ProductViewCtrlor::kExpand = QStringLiteral("1,2,3,4,5,6,7");

// isKeyboardShown_ tracks the keyboard, so backAction can end editing before closing the slide
// layer.
ProductViewCtrlor::ProductViewCtrlor(QObject *parent) : UIViewController(parent)
{
    NSNotificationCenter *center = NSNotificationCenter::defaultCenter();
    center->addObserver(this, QString::fromLatin1(UIKeyboardDidShowNotification),
                        [this](const NSNotification &) { isKeyboardShown_ = true; });
    center->addObserver(this, QString::fromLatin1(UIKeyboardWillHideNotification),
                        [this](const NSNotification &) { isKeyboardShown_ = false; });
}

ProductViewCtrlor::~ProductViewCtrlor()
{
    // No answer may reach a page that is gone.
    for (const auto &service : {productservice_, detailService_, sendTimeService_})
        if (service)
            service->releaseService();
    if (addwishservice_)
        addwishservice_->releaseService();
    releaseBuyingServices();
    selectedNum_.clear();
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

ProductToolbarView *ProductViewCtrlor::toolbar() const
{
    // Finds the bar by its tag. The result is null before the view is loaded, after clearPage, and
    // when the answer had no product so no bar was built.
    return isViewLoaded() ? dynamic_cast<ProductToolbarView *>(const_cast<ProductViewCtrlor *>(this)->view()->viewWithTag(ProductToolbarView::kToolbarTag))
                          : nullptr;
}

// The flag is kept even with no bar, and layoutPage applies it to each new bar, so a change made
// while the page is cleared shows when it is rebuilt.
void ProductViewCtrlor::setIsCollect(bool collect)
{
    isCollect_ = collect;
    if (ProductToolbarView *bar = toolbar())
        if (UIView *favorite = bar->viewWithTag(ProductToolbarView::kFavoriteTag))
            if (auto *button = dynamic_cast<UIControl *>(favorite))
                button->setSelected(collect);
}

// ---- loading ----

void ProductViewCtrlor::viewDidLoad()
{
    UIViewController::viewDidLoad();
    // The frame is fixed to the page width and usable height, because layoutPage sizes the panes
    // and the bar from it.
    view()->setBackgroundColor(productGrey(250));
    view()->setFrame(QRectF(0, 0, kPageWidth, PXUIUtils::canvasUseableHeight()));
    loadProduct();
}

void ProductViewCtrlor::loadProduct()
{
    // With no product id nothing is requested and the page stays empty.
    if (productID_.isEmpty())
        return;
    // A request still running is cancelled, so only the latest answer lays the page out.
    if (productservice_)
        productservice_->cancelService();
    else
        productservice_ = std::make_shared<PXProductService>(this, &ProductViewCtrlor::overGetProduct);
    PXLoadingView::showTransNoDelayFromView(view());
    // While the answer is awaited the panel can still be closed.
    showBackButton();
    productservice_->getProductV2(productID_, kExpand);
}

void ProductViewCtrlor::overGetProduct(const PXModelPtr &answer)
{
    PXLoadingView::closeFromView(view());
    // An answer without the product (however large or odd) is a failed load, never a blank page.
    if (!answer || answer->dictOriginalData().isAbsent() || answer->hasError()
        || !answer->dictOriginalData()["product_info_new"].isObject()) {
        // An answer that came whole but without the product has no message to give.
        const bool delivered = answer && !answer->dictOriginalData().isAbsent();
        // A delivered answer with an error shows its message. One delivered without an error but
        // without the product shows no toast. A missing or absent answer shows the generic
        // failure.
        if (delivered && answer->hasError())
            PXPadToast::showToastFromView(view(), PXToastTypeWarning, answer->errorMsg(), kPageToastSeconds);
        else if (!delivered)
            PXPadToast::showToastFromView(view(), PXToastTypeFail, QStringLiteral("加载失败"), kPageToastSeconds);
        // The shopper can try again, or leave the page.
        pxShowLoadFailureFace(view(), this, [this] { loadProduct(); });
        // Adding the button again puts it in front of the views added since.
        showBackButton();
        return;
    }
    infoDic_ = answer->dictOriginalData();
    productModel_ = std::dynamic_pointer_cast<ProductV2>(answer);
    // The wish-list state is taken from the answer once. From then on the bar follows isCollect_,
    // not the JSON.
    isCollect_ = productValue(infoDic_, QStringLiteral("product_info_new.in_wishlist")).intValue() == 1;
    if (std::shared_ptr<CommonProduct> entry = historyEntryOf(infoDic_))
        PXObject::pxProductBrowseHistorySave(entry.get());
    // Marks a fresh answer, so layoutPage clears the variant choices kept from an earlier product.
    isFromNewProuct_ = true;
    // Removes everything built for the previous answer before the rebuild.
    clearPage();
    layoutPage();
}

// Only fields with valid text are copied, so an answer that lacks some still yields an entry with
// those fields unset.
std::shared_ptr<CommonProduct> ProductViewCtrlor::historyEntryOf(const PXJson &info)
{
    auto entry = std::make_shared<CommonProduct>();
    auto valid = [&info](const char *key) { return productValidText(info, QStringLiteral("product_info_new.") + QLatin1String(key)); };
    auto text = [&info](const char *key) { return productText(info, QStringLiteral("product_info_new.") + QLatin1String(key)); };
    if (valid("product_id"))
        entry->setPx_id(text("product_id"));
    if (valid("product_name"))
        entry->setName(text("product_name"));
    if (valid("original_price"))
        entry->setOriginal_price(text("original_price"));
    // The promotion price replaces the sale price only when it is valid text and above zero, and
    // only when sale_price itself is valid.
    if (valid("sale_price"))
        entry->setPrice(valid("bd_promo_price") && productPriceAboveZero(text("bd_promo_price")) ? text("bd_promo_price")
                                                                                                  : text("sale_price"));
    // On screens that are not high-resolution, every "_e." in the image URL becomes "_h."; for
    // example, "x_e.jpg" becomes "x_h.jpg".
    if (valid("images_big.0")) {
        QString url = text("images_big.0");
        if (!PXUIUtils::isHighScreen())
            url.replace(QStringLiteral("_e."), QStringLiteral("_h."));
        entry->setImage_url(url);
    }
    return entry;
}

// ---- layout ----

void ProductViewCtrlor::layoutPage()
{
    UIView *root = view();
    const double W = root->frame().width();
    const double H = root->frame().height();
    // Both the body and the bar need product_info_new as an object; without it only the back
    // button is added.
    if (infoDic_["product_info_new"].isObject()) {
        // Inset by kBodyInset on both sides at full height. The bar, added later, sits in front of
        // the body's right edge.
        auto *body = new GeneralProductView(QRectF(kBodyInset, 0, W - 2 * kBodyInset, H));
        body->setDelegate(this);
        body->setInfoDic(infoDic_);
        // A rebuild carries over the chosen gift, its type and its promotion, so the promotion row
        // still shows the gift.
        body->setGiftData(giftData_);
        body->setSelectedGiftType(selectedGiftType_);
        body->setGiftPromotion(giftPromotion_);
        body->setProductCtr(this);
        if (isFromNewProuct_)
            colorAndSizeDict_.clear();
        isFromNewProuct_ = false;
        root->addSubview(body);
        body->layoutElements();
        detailView_ = body;
    }

    // Added after the body, so the button sits in front of it.
    showBackButton();

    if (infoDic_["product_info_new"].isObject()) {
        // kWidth wide and the full usable height, at the right edge.
        auto *bar = new ProductToolbarView(QRectF(W - ProductToolbarView::kWidth, 0, ProductToolbarView::kWidth,
                                                  PXUIUtils::canvasUseableHeight()));
        // toolbar() and setIsCollect find the bar again by this tag.
        bar->setTag(ProductToolbarView::kToolbarTag);
        bar->setDelegate(this);
        bar->setInfoDic(infoDic_);
        root->addSubview(bar);
        // Built now, so a page rebuilt after a wish-list change shows the current state rather
        // than the one the answer had.
        bar->layoutToolBarElements();
        setIsCollect(isCollect_);
    }
}

void ProductViewCtrlor::showBackButton()
{
    UIView *root = view();
    // The image is chosen only when the button is made: back when backIsBack_ is set, close
    // otherwise. clearPage drops the button, so the next call makes a new one.
    if (!backButton_) {
        backButton_ = UIButton::buttonWithType(UIButtonType::Custom);
        backButton_->setFrame(QRectF(10, 5, kPageBackButtonSide, kPageBackButtonSide));
        backButton_->setImage(UIImage::imageNamed(backIsBack_ ? QStringLiteral("btn_back.png") : QStringLiteral("btn_close.png")));
        backButton_->addTarget(this, [this](UIControl *, UIEvent *) { backAction(); }, UIControlEventTouchUpInside);
    }
    // Above the loading overlay, which takes every other touch on the page.
    root->addSubview(backButton_);
}

void ProductViewCtrlor::clearPage()
{
    // Without a loaded view nothing is removed, and the QPointers keep their values.
    if (!isViewLoaded())
        return;
    // The list is copied first because removeFromSuperview changes it.
    const QList<UIView *> subviews = view()->subviews();
    for (UIView *sub : subviews)
        sub->removeFromSuperview();
    // Reset, so later calls build new views instead of reaching the removed ones.
    detailView_ = nullptr;
    commonsView_ = nullptr;
    regionPicker_ = nullptr;
    pickerBackdrop_ = nullptr;
    shareview_ = nullptr;
    backButton_ = nullptr;
}

void ProductViewCtrlor::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (UINavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
    // Rebuilds only when the view has no subviews, as after viewDidDisappear, and only when
    // infoDic_ holds a kept answer.
    if (view()->subviews().isEmpty() && infoDic_.isObject())
        layoutPage();
}

void ProductViewCtrlor::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    // The page drops its views on leaving; the loaded JSON stays for the rebuild.
    clearPage();
}

void ProductViewCtrlor::backAction()
{
    // On a navigation stack the button pops the page. Otherwise it ends any editing and closes the
    // slide layer.
    if (backIsBack_) {
        if (UINavigationController *nav = navigationController())
            nav->popViewController(true);
        return;
    }
    if (isKeyboardShown_)
        view()->endEditing(true);
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

// ---- the tool bar ----

void ProductViewCtrlor::productToolBarDidTriggerAction(int action)
{
    // Every action except share first closes an open share panel, so only share toggles it.
    if (action != ProductToolbarView::ActionShare)
        closeShare();
    switch (action) {
    case ProductToolbarView::ActionInfoTab: showInfoTab(); break;
    case ProductToolbarView::ActionReviewsTab: showReviewsTab(); break;
    case ProductToolbarView::ActionShare: toggleShare(); break;
    case ProductToolbarView::ActionWishlist:
        // When not logged in, the wish-list change runs after a successful login, and only if the
        // page still exists.
        if (PXUIUtils::isLogin()) {
            addWishlist(productID_);
        } else {
            QPointer<ProductViewCtrlor> self = this;
            PXUIUtils::showloginViewControllerSusscess([self] {
                if (self)
                    self->addWishlist(self->productID_);
            }, {});
        }
        break;
    case ProductToolbarView::ActionDetail: loadDetailHtml(); break;
    default: break;
    }
}

void ProductViewCtrlor::showInfoTab()
{
    // Returns at once when the body is already at y 0. Otherwise the body is placed one height
    // above and slides down, while the reviews pane slides one height below. For example, with H
    // 700 the body moves from y -700 to 0 and the reviews from 0 to 700.
    if (!detailView_ || detailView_->frame().y() == 0)
        return;
    const double W = view()->frame().width();
    const double H = view()->frame().height();
    const QRectF paneFrame(kBodyInset, 0, W - 2 * kBodyInset, H);
    // Raised first, so the sliding body passes in front of the reviews pane.
    view()->bringSubviewToFront(detailView_);
    detailView_->setFrame(paneFrame.translated(0, -H));
    if (commonsView_)
        commonsView_->setFrame(paneFrame);
    QPointer<GeneralProductView> body = detailView_;
    QPointer<ProductCommonsView> reviews = commonsView_;
    UIView::animate(
        kTabAnimation,
        [body, reviews, paneFrame, H] {
            if (body)
                body->setFrame(paneFrame);
            if (reviews)
                reviews->setFrame(paneFrame.translated(0, H));
        },
        [body](bool) {
            if (body)
                body->setIsShow(true);
        });
}

void ProductViewCtrlor::showReviewsTab()
{
    const double W = view()->frame().width();
    const double H = view()->frame().height();
    const QRectF paneFrame(kBodyInset, 0, W - 2 * kBodyInset, H);
    // The reviews pane is made on first use, one height below the visible area, and is kept until
    // clearPage.
    if (!commonsView_) {
        commonsView_ = new ProductCommonsView(paneFrame.translated(0, H));
        commonsView_->setInfoDic(infoDic_);
        commonsView_->setDelegate(this);
        view()->addSubview(commonsView_);
    }
    if (commonsView_->frame().y() == 0)
        return;
    // The quantity of the body's stepper, or 1 without one.
    NumberSelectorView *stepper = detailView_ ? detailView_->numberSelView() : nullptr;
    commonsView_->setBuyNum(stepper && stepper->tfNum() ? stepper->tfNum()->text() : QStringLiteral("1"));
    view()->bringSubviewToFront(commonsView_);
    // Both panes are set to their start positions first, so the slide always begins with the body
    // in place and the reviews one height below.
    if (detailView_)
        detailView_->setFrame(paneFrame);
    commonsView_->setFrame(paneFrame.translated(0, H));
    QPointer<GeneralProductView> body = detailView_;
    QPointer<ProductCommonsView> reviews = commonsView_;
    UIView::animate(
        kTabAnimation,
        [body, reviews, paneFrame, H] {
            if (body)
                body->setFrame(paneFrame.translated(0, -H));
            if (reviews)
                reviews->setFrame(paneFrame);
        },
        [reviews](bool) {
            if (reviews)
                reviews->setIsShow(true);
        });
}

void ProductViewCtrlor::toggleShare()
{
    // A second share tap closes the panel instead.
    if (shareview_) {
        closeShare();
        return;
    }
    auto product = std::make_shared<CommonProduct>();
    if (productValidText(infoDic_, QStringLiteral("product_info_new.product_name")))
        product->setProduct_name(productText(infoDic_, QStringLiteral("product_info_new.product_name")));
    if (productValidText(infoDic_, QStringLiteral("product_info_new.share_url")))
        product->setImg_url(productText(infoDic_, QStringLiteral("product_info_new.share_url")));
    if (productValidText(infoDic_, QStringLiteral("product_info_new.sale_price")))
        product->setSale_price(productText(infoDic_, QStringLiteral("product_info_new.sale_price")));
    if (productValidText(infoDic_, QStringLiteral("product_info_new.images_big.0")))
        product->setImage_url(productText(infoDic_, QStringLiteral("product_info_new.images_big.0")));
    const double W = view()->frame().width();
    const double H = view()->frame().height();
    // The panel leaves the bar's strip uncovered, so the bar stays usable while sharing.
    auto *panel = new ShareView(QRectF(0, 0, W - ProductToolbarView::kWidth, H));
    panel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    panel->setProductInfo(product);
    panel->setSuperviewcontrler(this);
    // A big image already in the URL cache is scaled to 100 by 100 for sharing; without a cached
    // image none is set.
    const UIImage cached = URLCache::sharedCacher()->cachedUrlImage(productText(infoDic_, QStringLiteral("product_info_new.images_big.0")));
    if (!cached.isNull())
        panel->setImageshare(scaleToSize(cached, kPageShareThumbnail));
    view()->addSubview(panel);
    panel->showshareview();
    shareview_ = panel;
}

void ProductViewCtrlor::closeShare()
{
    if (!shareview_)
        return;
    shareview_->closeshareView();
    // Cleared, so the next share tap opens a new panel.
    shareview_ = nullptr;
}

// ---- the wish list ----

void ProductViewCtrlor::addWishlist(const QString &productId)
{
    // An empty id sends no request and shows no spinner.
    if (productId.isEmpty())
        return;
    // The router's hidden controller is owned by nobody who waits for the answer: it keeps
    // itself until the answer has come.
    if (!keptForAnswer_ && !navigationController() && !(isViewLoaded() && view()->window())) {
        keptForAnswer_ = true;
        setParent(nullptr);
    }
    if (addwishservice_)
        addwishservice_->cancelService();
    else
        addwishservice_ = std::make_shared<PXWishlistService>(this, &ProductViewCtrlor::overWishlist);
    // The spinner stays until overWishlist closes it.
    PXPadToast::showToastFromView(view(), PXToastTypeSpinner, QStringLiteral("收藏中..."));
    // isCollect_ decides the direction: a product already in the list is removed, otherwise it is
    // added.
    if (isCollect_)
        addwishservice_->deleteWishlist(productId);
    else
        addwishservice_->addWishlist(productId);
}

void ProductViewCtrlor::overWishlist(const PXModelPtr &answer)
{
    PXPadToast::closeToastFromView(view());
    // A null answer shows a warning with empty text.
    if (!answer || answer->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, answer ? answer->errorMsg() : QString(), kPageToastSeconds);
    } else if (answer->dictOriginalData()["errorMsg"].toString() == QStringLiteral("删除成功")) {
        setIsCollect(false);
        PXPadToast::showToastFromView(view(), PXToastTypeSuccess, QStringLiteral("已取消收藏"), kPageToastSeconds);
    } else {
        setIsCollect(true);
        PXPadToast::showToastFromView(view(), PXToastTypeSuccess, QStringLiteral("收藏成功"), kPageToastSeconds);
    }
    // A controller detached in addWishlist deletes itself now that the answer has come.
    if (keptForAnswer_)
        deleteLater();
}

// ---- the HTML description ----

void ProductViewCtrlor::loadDetailHtml()
{
    // HTML fetched before is kept on the body and reused, so a second tap needs no request.
    if (detailView_ && !detailView_->detailHtmlString().isEmpty()) {
        openDetailWebView(detailView_->detailHtmlString());
        return;
    }
    const QString idPath = QStringLiteral("product_info_new.product_id");
    const QString categoryPath = QStringLiteral("product_info_new.category_id");
    // Both the product id and the category id must be valid text; otherwise the tap does nothing.
    if (!productValidText(infoDic_, idPath) || !productValidText(infoDic_, categoryPath))
        return;
    if (!detailService_)
        detailService_ = std::make_shared<PXProductService>(this, &ProductViewCtrlor::overDetailHtml);
    PXLoadingView::showFromView(view());
    detailService_->getProductContenthtml(productText(infoDic_, idPath), productText(infoDic_, categoryPath));
}

void ProductViewCtrlor::overDetailHtml(const PXModelPtr &answer)
{
    PXLoadingView::closeFromView(view());
    auto html = std::dynamic_pointer_cast<ProductContenthtml>(answer);
    // A missing, failed or invalid HTML answer, as PXFunction::checkStringValid judges it, shows
    // the no-description notice instead.
    if (!html || html->hasError() || !PXFunction::checkStringValid(PXJson::fromString(html->html()))) {
        DetailWebView::showNoDescriptionOver(view());
        return;
    }
    if (detailView_)
        detailView_->setDetailHtmlString(html->html());
    openDetailWebView(html->html());
}

void ProductViewCtrlor::openDetailWebView(const QString &html)
{
    // Removes any earlier no-description notice before the overlay opens.
    DetailWebView::clearNoDescriptionUnder(view());
    auto *overlay = new DetailWebView(html, productText(infoDic_, QStringLiteral("product_info_new.product_name")));
    overlay->showTheView();
    // An overlay that showTheView left without a superview has no owner, so it is deleted here.
    if (!overlay->superview())
        delete overlay;
}
