#pragma once

#include "Classes/ProductPage/ProductRegionPicker.h"
#include "Classes/MyPelora/MyWishlist/PXWishlistService.h"
#include "Classes/ProductPage/ColorSizeCtrlor.h"
#include "Classes/ProductPage/GeneralProductView.h"
#include "Classes/ProductPage/GiftViewController.h"
#include "Classes/ProductPage/ProductCommonsView.h"
#include "Classes/ProductPage/PXProductService.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "Classes/ProductPage/ProductToolbarView.h"
#include "Common/PXShareCenter/ShareView.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

class CommonProduct;
class PXCartService;
class ProductV2;
#include "platform/uikit/UIButton.h"

// The screen of one product, opened by the link router for "product://pid=..." in the slide-in
// panel (or pushed over another product page, then with a back arrow). It loads the product
// with "get_product", keeps the answer as infoDic (the one copy every part of the page reads),
// records the product in the browsing history, and lays out the body, the side tool bar and the
// back or close button; it rebuilds them from infoDic when it appears again. It carries out the
// tool bar's actions (tabs, share, wish list, HTML description) and keeps the state the page's
// parts share (chosen variant, quantity, gift). It carries out what the body and the reviews
// tab ask: adding to the server cart, buying at once into the web checkout panel, the variant,
// gift and freight screens, the delivery-region picker and the delivery estimate. The same
// class, never shown, serves the router's "addwish://pid" and "pxcart://pid" links. Owns one service per kind of request and releases them at
// teardown. Main thread only.
class ProductViewCtrlor : public UIViewController,
                          public ProductToolbarDelegate,
                          public GeneralProductViewDelegate,
                          public ColorSizeCtrlorDelegate,
                          public GiftViewControllerDelegate,
                          public ProductCommonsViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString productID READ productID WRITE setProductID)
    Q_PROPERTY(bool backIsBack READ backIsBack WRITE setBackIsBack)
public:
    static constexpr double kPageWidth = 708;
    static constexpr double kBodyInset = 60;
    static constexpr double kTabAnimation = 0.5;
    static const QString kExpand;

    explicit ProductViewCtrlor(QObject *parent = nullptr);
    ~ProductViewCtrlor() override;

    // ---- entries (set by the router before the view loads) ----
    const QString &productID() const { return productID_; }
    void setProductID(const QString &id) { productID_ = id; }
    bool backIsBack() const { return backIsBack_; }
    void setBackIsBack(bool b) { backIsBack_ = b; }

    // ---- shared state of the page's parts ----
    const PXJson &infoDic() const { return infoDic_; }
    const std::shared_ptr<ProductV2> &productModel() const { return productModel_; }
    bool isCollect() const { return isCollect_; }
    // Also marks the tool bar's favourite button.
    void setIsCollect(bool collect);
    QVariantMap &colorAndSizeDict() { return colorAndSizeDict_; }
    const QVariantMap &colorAndSizeDict() const { return colorAndSizeDict_; }
    const QString &selectedNum() const { return selectedNum_; }
    void setSelectedNum(const QString &n) { selectedNum_ = n; }
    const PXJson &giftData() const { return giftData_; }
    void setGiftData(const PXJson &g) { giftData_ = g; }
    const PXJson &selectedGift() const { return selectedGift_; }
    void setSelectedGift(const PXJson &g) { selectedGift_ = g; }
    int selectedGiftType() const { return selectedGiftType_; }
    void setSelectedGiftType(int t) { selectedGiftType_ = t; }
    bool isKeyboardShown() const { return isKeyboardShown_; }

    // ---- the page ----
    GeneralProductView *detailView() const { return detailView_; }
    ProductCommonsView *commonsView() const { return commonsView_; }
    ProductToolbarView *toolbar() const;
    ShareView *shareview() const { return shareview_; }
    UIButton *backButton() const { return backButton_; }

    // ---- operations ----
    void loadProduct();
    void overGetProduct(const PXModelPtr &answer);
    void layoutPage();
    void backAction();
    // Toggles the product in the wish list (also the router's "addwish://pid").
    Q_INVOKABLE void addWishlist(const QString &productId);
    void overWishlist(const PXModelPtr &answer);
    void loadDetailHtml();
    void overDetailHtml(const PXModelPtr &answer);
    // The browsing-history entry of an answer.
    static std::shared_ptr<CommonProduct> historyEntryOf(const PXJson &info);

    // ---- delegates ----
    void productToolBarDidTriggerAction(int action) override;
    void GeneralProductViewDidTriggerAction(int action, const QVariant &data) override;
    // The reviews tab: 0 adds to the cart, 2 buys now.
    void productCommonsDidTriggerAction(int action, const QVariant &data) override;
    void colorSizeDidAddToCart(const QString &itemId, const QString &num) override;
    void GiftViewControllerDidSelect(GiftViewController *chooser, const PXJson &giftData, int type) override;

    // ---- buying ----
    // "<item>.<quantity>" or the item alone (quantity 1); also the router's "pxcart://pid".
    Q_INVOKABLE void addProductToCart(const QString &cartArgument);
    void overAddToCart(const PXModelPtr &answer);
    void buyNowWithData(const QVariant &data);
    void buyDataDidLoad(const PXModelPtr &answer);
    // ---- delivery region and estimate ----
    void showPickerView();
    void closePickerView();
    void saveRegionInfo();
    void loadSendTime();
    void SendTimeDataDidLoad(const PXModelPtr &answer);
    // The relative day of an arrival date ("yyyy-MM-dd HH:mm:ss", device time zone) seen from
    // the server time `now` (seconds; -1 unknown): "今天", "明天", "后天" or "", days counted
    // from midnight in the device's time zone.
    static QString relativeDayOf(const QString &dateText, double now);
    const QString &sendArea() const { return sendArea_; }
    ProductRegionPicker *regionPicker() const { return regionPicker_; }
    UIView *pickerBackdrop() const { return pickerBackdrop_; }
    const std::shared_ptr<PXCartService> &cartService() const { return cartService_; }
    const std::shared_ptr<PXCartService> &buyService() const { return buy_.service; }

    // ---- services (tests) ----
    const PXProductServicePtr &productservice() const { return productservice_; }
    const PXProductServicePtr &detailService() const { return detailService_; }
    const PXWishlistServicePtr &addwishservice() const { return addwishservice_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void showInfoTab();
    void showReviewsTab();
    void toggleShare();
    void closeShare();
    void openDetailWebView(const QString &html);
    void clearPage();
    // The close (or back) button, made once, put above whatever the page shows.
    void showBackButton();
    bool needsVariantChoice() const;
    void pushColorSize(const QVariant &data);
    void pushGiftChooser(const PXJson &promotion, int type, int quantity, const QString &from);
    UIView *toastHost() const;
    void releaseBuyingServices();

    QString productID_;
    bool backIsBack_ = false;
    PXJson infoDic_;
    std::shared_ptr<ProductV2> productModel_;
    QPointer<GeneralProductView> detailView_;
    QPointer<ProductCommonsView> commonsView_;
    QPointer<ShareView> shareview_;
    QPointer<UIButton> backButton_;
    bool isCollect_ = false;
    bool isFromNewProuct_ = false;
    bool isKeyboardShown_ = false;
    bool keptForAnswer_ = false;
    QVariantMap colorAndSizeDict_;
    QString selectedNum_;
    PXJson giftData_;
    PXJson selectedGift_;
    int selectedGiftType_ = 0;
    // The promotion the chosen offer belongs to (the gift chooser's).
    PXJson giftPromotion_;
    PXProductServicePtr productservice_;
    PXProductServicePtr detailService_;
    PXProductServicePtr sendTimeService_;
    PXWishlistServicePtr addwishservice_;
    std::shared_ptr<PXCartService> cartService_;
    ProductInstantBuy buy_;
    QString sendArea_;
    QPointer<ProductRegionPicker> regionPicker_;
    QPointer<UIView> pickerBackdrop_;
};
