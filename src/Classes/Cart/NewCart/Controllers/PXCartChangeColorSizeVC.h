#pragma once

#include "Classes/ProductPage/ColorSizeCtrlor.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Classes/ProductPage/NumberSelectorView.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>
#include <QString>

#include <memory>

class ColorAdnSizeView;
class PXCartProduct;
class PXCartService;
class PXURLImageView;
class UIButton;
class UILabel;
class UIScrollView;

// The screen on which the shopper changes a cart line's colour and size: the variant's photo
// and price, one grid of colour chips and one of size chips (choosing one narrows the other to
// the values that go with it), a quantity stepper and a tools bar with "清空选项", the running
// total and "确定". Confirm replaces the line with the chosen variant: the variant is appended
// first and only once that succeeded is the tapped line removed, so a failed append changes
// nothing and a change never leaves two lines; choosing the line's own variant only sets its
// count. The stepper starts at the line's count (within the promotion's least and most), so a
// change keeps the count unless the shopper changes it too. Money is held in cents and written
// with two decimals for display only.
//
// The cart row opens it in the slide layer (two thirds of the screen wide) with the
// get_color_size answer it fetched; main thread only.
//
// A product page may open it too, setting `productCtr`, `from` and `giftData` before the view
// loads: then the content's own button (tag 10000) shows for "buy" (buy now, through the gift
// chooser when the product has a gift promotion) and "selectcolorsize" (confirm like the tools
// bar), the page's stored choice comes back (chips, narrowed rows, photo, price and total),
// quantity changes and clearing are copied into the page, and a chosen gift is handed to it.
// Without a cart line confirm only appends the variant.
// The cart sets none of the three, so its button stays hidden. Owns its buy service and
// releases it when it goes.
class PXCartChangeColorSizeVC : public UIViewController,
                                public GiftViewControllerDelegate,
                                public PXTilesViewDataSource,
                                public PXTilesViewDelegate,
                                public NumberSelectorViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kHeaderHeight = 49;
    static constexpr double kPhotoSide = 270;
    static constexpr double kPhotoLineY = 329;
    static constexpr double kToolsBarY = 693;
    static constexpr double kToolsBarHeight = 55;
    static constexpr int kPhotoLineTag = 100038;
    static constexpr int kPriceAreaTag = 100040;
    static constexpr int kPriceLabelTag = 100050;
    static constexpr int kContentCartButtonTag = 10000;
    static constexpr double kToastSeconds = 2;

    explicit PXCartChangeColorSizeVC(QObject *parent = nullptr);
    ~PXCartChangeColorSizeVC() override;

    // Asks get_color_size for the line's product and, with a good answer, opens the screen in
    // the slide layer (what the cart row does when its attribute text is tapped). `lineTotal` is
    // the line total as the tapped row shows it ("￥%.2f"): the screen's total opens with it.
    static void toColorSize(PXCartProduct *line, const QString &lineTotal);

    // ---- what the opener sets before the view loads ----
    void setSelectedNum(const QString &n) { selectedNum_ = n; }
    const QString &selectedNum() const { return selectedNum_; }
    void setDelegate(ColorSizeCtrlorDelegate *d) { delegate_.set(d); }
    ColorSizeCtrlorDelegate *delegate() const { return delegate_.get(); }
    void setInfoDic(const PXJson &info) { infoDic_ = info; }
    const PXJson &infoDic() const { return infoDic_; }
    void setTotalPrice(const QString &t) { totalPrice_ = t; }
    void setProduct(PXCartProduct *line);
    PXCartProduct *product() const;
    void setSelectedPrice(const QString &p) { selectedPrice_ = p; }
    void setProductCtr(ProductViewCtrlor *owner) { productCtr_ = owner; }
    ProductViewCtrlor *productCtr() const { return productCtr_.data(); }
    void setFrom(const QString &from) { from_ = from; }
    const QString &from() const { return from_; }
    void setGiftData(const PXJson &gift) { giftData_ = gift; }
    const PXJson &giftData() const { return giftData_; }
    int giftType() const { return giftType_; }
    const std::shared_ptr<PXCartService> &buyService() const { return buy_.service; }

    // ---- the choice ----
    const QString &colorString() const { return colorString_; }
    const QString &sizeString() const { return sizeString_; }
    const QString &itemID() const { return itemID_; }
    const QString &productPrice() const { return productPrice_; }
    // The unit price the total follows, in cents.
    qint64 unitPriceCents() const;
    NumberSelectorView *nsv() const { return nsv_.data(); }
    UIScrollView *contentView() const { return contentView_.data(); }
    PXURLImageView *photoView() const { return photoView_.data(); }
    ColorAdnSizeView *colorsView() const { return colorsView_.data(); }
    ColorAdnSizeView *sizesView() const { return sizesView_.data(); }
    UIButton *clearBtn() const { return clearBtn_.data(); }
    UIButton *postBtn() const { return postBtn_.data(); }
    UILabel *totalPriceLbl() const { return totalPriceLbl_.data(); }
    bool isAppending() const { return appending_; }

    // The first variant of the answer with the colour and, when it names one, the size (when
    // the size is chosen): what the photo, the price and the item follow.
    static PXJson matchByColour(const PXJson &info, const QString &color, const QString &size);
    // The variant with exactly the colour and the size.
    static PXJson matchByBoth(const PXJson &info, const QString &color, const QString &size);
    // The price a variant shows: the key its "show_price_name" names, else promoPrice,
    // salePrice, OriginalPrice (the first valid).
    static QString variantPrice(const PXJson &variant);

    void attrAction(UIButton *sender);
    void clearChoiceAction();
    // Confirm (the tools bar's "确定").
    void colorSizeDidAddToCart();
    void backAction();
    void overAddProductToCart(const PXModelPtr &answer);
    // The content's own button: buy now for "buy", the tools bar's confirm for
    // "selectcolorsize", otherwise record the choice, tell the delegate and pop.
    void addCartAction();
    void buyDataDidLoad(const PXModelPtr &answer);
    void GiftViewControllerDidSelect(GiftViewController *chooser, const PXJson &giftData, int type) override;

    // ---- delegates ----
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    void setCartBtnNum(const QString &num) override;
    void numberSelectorViewNeedOffset(double offset) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void addHeader();
    void addPhoto();
    ColorAdnSizeView *addGrid(const QString &name, double y, bool colours);
    void addPriceLine();
    void addQuantity();
    void addToolsBar();
    void refreshPhoto();
    void refreshPrice();
    void refreshTotals();
    void showOpeningPrice();
    void restoreStoredChoice();
    PXJson compatibleWith(const QString &storedPath, const char *listKey, const QString &value) const;
    void narrowOtherRow(const QString &otherNotify, const QString &storedPath, const char *listKey, const QString &value);
    quint64 quantity() const;
    void changeSucceeded();
    void changeFailed(const QString &message);
    void removeTappedLine();
    bool completeChoiceOrAsk();
    bool hasGiftData();
    void recordItemInPage();
    void buyNow();

    PXJson infoDic_;
    QString selectedNum_;
    UIDelegateRef<ColorSizeCtrlorDelegate> delegate_;
    QString totalPrice_;
    QPointer<QObject> product_;
    QString productItemId_;
    QString productId_;
    QString selectedPrice_;
    QString openingPriceText_;
    QString colorString_, sizeString_;
    // The last colour and size choice: the compatibility-list path and the notification names
    // of the row that narrows and of the row chosen in.
    QString colorPath_, colorNoti_, colorNotify_;
    QString sizePath_, sizerNoti_, sizerNotify_;
    QString priceString_;
    QString itemID_;
    QString productPrice_;
    QPointer<UIScrollView> contentView_;
    QPointer<PXURLImageView> photoView_;
    QPointer<ColorAdnSizeView> colorsView_;
    QPointer<ColorAdnSizeView> sizesView_;
    QPointer<UIView> toolsView_;
    QPointer<UIButton> clearBtn_;
    QPointer<UILabel> totalPriceLbl_;
    QPointer<UIButton> postBtn_;
    QPointer<NumberSelectorView> nsv_;
    std::shared_ptr<PXCartService> addcartservice_;
    bool appending_ = false;
    QPointer<ProductViewCtrlor> productCtr_;
    QString from_;
    PXJson giftData_;
    int giftType_ = 0;
    ProductInstantBuy buy_;
};
