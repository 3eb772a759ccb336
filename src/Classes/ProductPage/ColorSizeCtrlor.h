#pragma once

#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/uikit/UIScrollView.h"
#include "Classes/ProductPage/CSButton.h"
#include "Classes/ProductPage/GiftViewController.h"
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


class PXCartService;
class ProductViewCtrlor;
class UIButton;
class UILabel;

// Told when the shopper confirms a variant in add-to-cart mode.
class ColorSizeCtrlorDelegate
{
public:
    virtual ~ColorSizeCtrlorDelegate() = default;
    virtual void colorSizeDidAddToCart(const QString &itemId, const QString &num)
    {
        Q_UNUSED(itemId);
        Q_UNUSED(num);
    }
};

// The screen on which the shopper picks one variant of a product sold in two attributes
// (colour and size): the picture, one row of value buttons per attribute, the price, the
// quantity stepper and a confirm button. Choosing narrows the other row to the values that
// exist with the chosen one, and finds the variant's picture, price and item id. Confirm adds
// to the cart ("from" anything else), buys now ("buy": the gift chooser or the instant buy and
// the web checkout) or only records the choice ("selectcolorsize"). The product page pushes
// it onto its panel's navigation stack; it reads the page's answer and writes the choice into
// the page's colorAndSizeDict. Main thread only.
class ColorSizeCtrlor : public UIViewController,
                        public GiftViewControllerDelegate,
                        public PXTilesViewDataSource,
                        public PXTilesViewDelegate,
                        public NumberSelectorViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kTitleBarHeight = 49;
    static constexpr double kPhotoSide = 270;
    static constexpr double kPhotoLineY = 329;
    static constexpr int kPhotoLineTag = 100038;
    static constexpr int kPriceAreaTag = 100040;
    static constexpr int kPriceLabelTag = 100050;
    static constexpr int kConfirmTag = 10000;
    static constexpr int kClearTag = 111111;

    explicit ColorSizeCtrlor(QObject *parent = nullptr);
    ~ColorSizeCtrlor() override;

    // ---- entries ----
    void setDelegate(ColorSizeCtrlorDelegate *d) { delegate_.set(d); }
    ColorSizeCtrlorDelegate *delegate() const { return delegate_.get(); }
    void setInfoDic(const PXJson &info) { infoDic_ = info; }
    const PXJson &infoDic() const { return infoDic_; }
    void setProductCtr(ProductViewCtrlor *owner) { productCtr_ = owner; }
    ProductViewCtrlor *productCtr() const;
    void setFrom(const QString &from) { from_ = from; }
    const QString &from() const { return from_; }
    void setSelectedNum(const QString &num) { selectedNum_ = num; }
    const QString &selectedNum() const { return selectedNum_; }
    void setGiftData(const PXJson &gift) { giftData_ = gift; }
    const PXJson &giftData() const { return giftData_; }
    int giftType() const { return giftType_; }

    // ---- the choice ----
    const QString &colorString() const { return colorString_; }
    const QString &sizeString() const { return sizeString_; }
    const QString &itemID() const { return itemID_; }
    const QString &productPrice() const { return productPrice_; }
    NumberSelectorView *nsv() const { return nsv_; }
    UIScrollView *contentView() const { return contentView_; }
    PXURLImageView *photoView() const { return photoView_; }
    ColorAdnSizeView *colorsView() const { return colorsView_; }
    ColorAdnSizeView *sizesView() const { return sizesView_; }
    const std::shared_ptr<PXCartService> &buyService() const { return buy_.service; }

    // The variant that has `color` and, when it names one, `size`: the first match in order.
    static PXJson matchingVariant(const PXJson &info, const QString &color, const QString &size);
    // A variant's price: the key its "show_price_name" names, else promoPrice, salePrice,
    // OriginalPrice (the first valid); "" when none.
    static QString variantPrice(const PXJson &variant);
    // The title of the confirm button for a mode and a quantity text.
    static QString confirmTitleFor(const QString &from, const QString &quantity);

    void attrAction(UIButton *sender);
    void clearChoiceAction();
    void addCartAction();
    void backAction();
    void buyDataDidLoad(const PXModelPtr &answer);
    // Posts the narrowing of the other row for a value and matches the variant again.
    void refreshAttrBtnWithValue(const QString &value, const QString &path, const QString &noti, const QString &notify);

    // ---- delegates ----
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    void setCartBtnNum(const QString &num) override;
    void numberSelectorViewNeedOffset(double offset) override;
    void GiftViewControllerDidSelect(GiftViewController *chooser, const PXJson &giftData, int type) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void addTitleView();
    void addPhotoView();
    ColorAdnSizeView *addAttrRow(const QString &name, double y, bool first);
    void addPriceView();
    void addCartView();
    void refreshVariant();
    void showOwnPrice();
    void recordChoice();
    bool hasGiftData();
    PXJson attrValues(bool first) const;
    QString shownPriceText(const QString &range) const;

    PXJson infoDic_;
    QPointer<ProductViewCtrlor> productCtr_;
    UIDelegateRef<ColorSizeCtrlorDelegate> delegate_;
    QString from_;
    QString selectedNum_;
    PXJson giftData_;
    int giftType_ = 0;
    QString colorString_;
    QString sizeString_;
    QString itemID_;
    QString productPrice_;
    QString colorPath_, sizePath_;
    QString colorNoti_, sizerNoti_;
    QString colorNotify_, sizerNotify_;
    QPointer<NumberSelectorView> nsv_;
    QPointer<UIScrollView> contentView_;
    QPointer<PXURLImageView> photoView_;
    QPointer<ColorAdnSizeView> colorsView_;
    QPointer<ColorAdnSizeView> sizesView_;
    ProductInstantBuy buy_;
};
