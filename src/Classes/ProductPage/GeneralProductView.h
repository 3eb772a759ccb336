#pragma once

#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "Classes/ProductPage/ShopRankView.h"
#include "Classes/ProductPage/BookDescView.h"
#include "Classes/ProductPage/LoopingCarousel.h"
#include "Classes/ProductPage/NumberSelectorView.h"
#include "Classes/ProductPage/PXProductService.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "PXDevLib/PXUILib/PXImageScrollView/PXImageScrollView.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>

class PXCartService;
class ProductRowControl;
class ProductTitleButton;
class ProductViewCtrlor;
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

// What the product body reports to its owner: an action code and its data.
class GeneralProductViewDelegate
{
public:
    virtual ~GeneralProductViewDelegate() = default;
    virtual void GeneralProductViewDidTriggerAction(int action, const QVariant &data)
    {
        Q_UNUSED(action); Q_UNUSED(data);
    }
};

// The body of the product page's information tab: a fixed 100-point header with the product's
// name over one tall vertical scroll area in which every piece of product information is a
// section as wide as the body, stacked top to bottom: the picture area (an endless carousel for
// merchandise, a picture viewer with the book's data lines for books), the price area, the
// promotion rows, and the sections of the buying, shop and information parts of the page.
// The product page (its owner) creates it for one answer, sets its entries, and receives the
// shopper's actions as numbered action codes. It reads the answer by key path and never changes
// it. Built once, on its first draw. Main thread only.
class GeneralProductView : public UIView,
                           public UIScrollViewDelegate,
                           public LoopingCarouselDelegate,
                           public PXImageScrollViewDelegate,
                           public PXURLImageViewDelegate,
                           public NumberSelectorViewDelegate,
                           public BookDescViewDelegate
{
    Q_OBJECT
public:
    // Product types (from the category path).
    enum ProductType { ProductUntyped = 0, ProductBook = 1, ProductMerchandise = 2, ProductEBook = 3 };
    // Action codes reported to the owner.
    enum Action {
        ActionAddToCart = 0,
        ActionChooseVariant = 1,
        ActionGiftPromotion = 2,
        ActionExchangePromotion = 3,
        ActionTrialReading = 4,
        ActionAuthor = 5,
        ActionFreight = 6,
        ActionDeliveryRow = 7,
        ActionFetchDeliveryTime = 8,
        ActionOnlineRow = 9,
        ActionAlsoBuysMore = 11,
    };
    // Tags other parts of the page find views by.
    enum Tag {
        TagAreaCartButton = 29999,
        TagAreaBuyButton = 49999,
        TagHeaderButtons = 30000,
        TagHeader = 30001,
        TagTitle = 30002,
        TagHeaderNotice = 40000,
        TagGiftPromotionLabel = 10003,
        TagExchangePromotionLabel = 10028,
        TagGiftStrip = 60080,
        TagGiftStripLeftMask = 60081,
        TagGiftStripRightMask = 60082,
        TagAlsoBuysStrip = 60070,
        TagAlsoBuysLeftMask = 60071,
        TagAlsoBuysRightMask = 60072,
        TagDeliveryArea = 60010,
        TagDeliveryStock = 60011,
        TagDeliveryTime = 60012,
    };
    // The header's buy-now button (the add-to-cart button or the notice is TagHeaderButtons).
    static constexpr int TagHeaderBuyButton = TagHeaderNotice;
    static constexpr double kHeaderHeight = 100;
    static constexpr double kPullToReviews = 100;

    explicit GeneralProductView(const QRectF &frame = QRectF());
    ~GeneralProductView() override;

    // ---- entries, in this order, before the first draw ----
    void setDelegate(GeneralProductViewDelegate *d) { delegate_.set(d); }
    GeneralProductViewDelegate *delegate() const { return delegate_.get(); }
    void setInfoDic(const PXJson &info) { infoDic_ = info; }
    const PXJson &infoDic() const { return infoDic_; }
    // The offer chosen earlier on the gift chooser ("gift_name", "gift_id"); absent when none.
    void setGiftData(const PXJson &gift) { giftData_ = gift; }
    const PXJson &giftData() const { return giftData_; }
    void setSelectedGiftType(int type) { selectedGiftType_ = type; }
    int selectedGiftType() const { return selectedGiftType_; }
    // The promotion (of "product_info_new.promo_model") the offer was chosen for; absent when not
    // known, and the offer then shows in the first row of its kind.
    void setGiftPromotion(const PXJson &promotion) { giftPromotion_ = promotion; }
    const PXJson &giftPromotion() const { return giftPromotion_; }
    void setProductCtr(ProductViewCtrlor *owner);
    ProductViewCtrlor *productCtr() const;

    // ---- what the owner uses later ----
    void setIsShow(bool show) { isShow_ = show; }
    bool isShow() const { return isShow_; }
    const QString &detailHtmlString() const { return detailHtmlString_; }
    void setDetailHtmlString(const QString &html) { detailHtmlString_ = html; }
    // Shows the chosen gift's name in the row of the promotion it was chosen for, or in the first
    // promotion row of its type ("3" or "28") when that promotion is not one of the answer's. One
    // gift of a type is shown at a time: a row that showed an earlier one reads its words again.
    void changePromoGiftNameShow(const QString &giftName, const QString &promoType,
                                 const PXJson &promotion = PXJson());

    // ---- the answer's rules ----
    static int productTypeOf(const PXJson &info);
    int checkProductType() const { return productTypeOf(infoDic_); }
    // Sold by an outside seller ("shop_info.shop_id" valid and not "0").
    bool checkIsShop() const;
    // Has variants ("product_attr.attr1" a non-empty list).
    bool checkIfNeedColorSize() const;

    // ---- building ----
    void drawRect(const QRectF &rect) override;
    // Builds the sections (once).
    void layoutElements();
    bool isBuilt() const { return built_; }
    void refreshElementsPositions(bool animated = false);
    UIScrollView *contentView() const { return contentView_; }
    const QList<QPointer<UIView>> &viewsArray() const { return viewsArray_; }
    double photoBottom() const { return photoBottom_; }
    double cartBtnBottom() const { return cartBtnBottom_; }
    LoopingCarousel *carousel() const { return carousel_; }
    UILabel *priceLabel() const { return priceLabel_; }
    NumberSelectorView *numberSelView() const { return numberSelView_; }
    const std::shared_ptr<PXCartService> &buyService() const { return buy_.service; }
    const PXProductServicePtr &shopRankService() const { return shopRankService_; }
    ShopRankView *descView() const { return descView_; }
    ShopRankView *serviceView() const { return serviceView_; }
    ShopRankView *deliveryView() const { return deliveryView_; }
    UILabel *shopName() const { return shopName_; }

    // Sections (each stacks itself).
    UIView *addBlankView(double height);
    void addLineToView(UIView *section);
    void addCircleView();
    void addPriceBuyView();
    void drawTitleView();
    // A promotion row; its parts are made when it first comes into the visible part of the page.
    void addPromotionView(const PXJson &promotion);
    // The buy-one-get-all section; its strip of gifts is made when it first comes into the
    // visible part of the page (giftStripBuilt()).
    void addBuyOneGiveAllView(const PXJson &promotion);
    bool giftStripBuilt() const { return contentView_ && contentView_->viewWithTag(TagGiftStrip); }
    UIScrollView *giveAllScrollForGiftList(const PXJson &gifts, double stripWidth);
    void addShopPromoView();
    void addOutletsView();
    // A tap on a promotion row (the row keeps its promotion).
    void promotionAction(ProductRowControl *row);
    // Buying: the stepper and the two button pairs, and what they do.
    void addCartAction(UIControl *sender = nullptr);
    void buyOrderAction(UIControl *sender = nullptr);
    void gotoBuyAction();
    void buyDataDidLoad(const PXModelPtr &answer);
    // The titles of the buy buttons for a quantity text (stock and pre-sale decide the words).
    struct BuyTitles {
        QString cart;
        QString buy;
        bool enabled = true;
    };
    static BuyTitles buyTitlesFor(const PXJson &info, const QString &quantity);
    // "9999+" for a quantity above 9999, else the text itself.
    static QString shownQuantity(const QString &quantity);
    // The notice that stands in for the buy buttons of a product not sold on the tablet.
    static UILabel *makeNotBuyableNotice(const QRectF &frame);
    // The shop, the delivery row, the region notice and the also-bought strip.
    void addShopRelateView();
    void addExpressView();
    void addAreasView();
    // The also-bought section; its strip of tiles is made when it first comes into the visible
    // part of the page (alsoBuyStripBuilt()).
    void addAlsoBuyView();
    bool alsoBuyStripBuilt() const { return contentView_ && contentView_->viewWithTag(TagAlsoBuysStrip); }
    UIScrollView *alsoBuyScrollForProducts(const PXJson &products);
    void enterShopAction();
    void fareCheckAction();
    void expressAction();
    void moreAlsoBuyAction();
    void shopDSRDataDidLoad(const PXModelPtr &answer);
    // The owner's delivery estimate: area, stock status, date, relative day, carrier.
    void changeSendTime(const QString &area, const QString &status, const QString &time, const QString &predate,
                        const QString &shipname);
    void outletsAction(UIButton *sender);
    static QSizeF getTextSizeWithText(const QString &text, const QFont &font, const QSizeF &size);

    // The header's buy buttons (or the not-buyable notice), tagged TagHeaderButtons and
    // TagHeaderBuyButton: made, transparent, when the header first swaps or when asked.
    UIView *headerButtons();
    // The drawn parts of the price area (its line, badge and points line).
    PXSheetView *priceSheet() const { return priceSheet_; }

    // The information rows: the product-details row (its HTML loaded once and kept), the
    // variant entrance, the book description blocks with the online rows, and the author's
    // other works (GeneralProductView+Info.cpp).
    static constexpr int TagMoreWork = 50000;
    static constexpr int TagMoreWorkArrow = 50001;
    void addProductDetailsEntrance();
    void addColorAndSizeEntranceView();
    void addBookDescView();
    BookDescView *appendDescByTitle(const QString &title, const QString &desc);
    // A description block that also carries an HTML text; the body has no caller for it yet.
    void appendDescByTitle(const QString &title, const QString &desc, const QString &htmlData);
    // Kept for callers of the older body: a description shown in a web view is not built.
    void appendWebViewDescByTitle(const QString &title, const QString &desc);
    void addDescWebView();
    void addH5View();
    UIView *indecatorViewWithTitle(const QString &title, std::function<void()> action);
    void addMoreWorkView();
    void productDetailsEntranceAction();
    void colorAndSizeEntranceAction();
    // An online row's tap: its usage event, then action 9 with the answer and the row's HTML.
    void gotoH5(int event, const QString &html);
    void moreWorkAction();
    void authorAction(const QString &author);
    void loadProductDetail();
    void overLoadProductDetail(const PXModelPtr &answer);
    const PXProductServicePtr &detailService() const { return detailService_; }
    void BookDescViewDidChangeFrame(BookDescView *view) override;

    // Header swap.
    void showTitleCart();
    void hideTitleCart();

    // ---- delegates ----
    void scrollViewDidScroll(UIScrollView *scrollView) override;
    void scrollViewDidEndDragging(UIScrollView *scrollView, bool willDecelerate) override;
    void LoopingCarouselDidSelectIndex(LoopingCarousel *carousel, qint64 index, const UIImage &image) override;
    void PXImageScrollViewDidSelectIndex(PXImageScrollView *view, qint64 index, const UIImage &image) override;
    void pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image) override;
    void numberSelectorViewNeedOffset(double offset) override;
    void setCartBtnNum(const QString &num) override;

private:
    void report(int action, const QVariant &data = QVariant());
    void stack(UIView *section, bool lined = true);
    UIView *addBookBlock(const PXJson &bigPictures);
    UILabel *addLabelWithString(const QString &text, double x, double y, UIView *onView);
    double addPriceBlock(UIView *area);
    // The points line and the member prices under the price; returns the block's bottom.
    double addPointsAndMemberPrices(double priceHeight, bool mobileExclusive);
    void updateStripMasks(UIScrollView *strip, bool animated);
    // A section whose strip of tiles is made by make, with its edge masks over it (the left one
    // at leftMask, tagged maskTag; the right one mirrored, maskTag + 1), when the strip's top
    // first comes into the visible part of the page: a first placing or a scroll. Most shoppers
    // never scroll that far, and the tiles are most of what it costs.
    void makeStripWhenNear(UIView *section, const QRectF &leftMask, int maskTag, std::function<UIScrollView *()> make);
    // Parts of a section (from `top` in it down) made by `make` when that top first comes into
    // the visible part of the page. A section below the first screen costs only its own view
    // until the shopper scrolls to it; the scroll callback comes before the frame is drawn.
    void makeWhenNear(UIView *section, double top, std::function<void()> make);
    void buildPartsIfNear();
    // Fills a promotion row (see addPromotionView).
    void fillPromotionRow(UIView *row, const PXJson &promotion, bool tappable);
    // The answer's promotion of `type` whose row shows a gift chosen for `promotion`.
    PXJson promotionShowingGift(const QString &type, const PXJson &promotion) const;
    void fillExpressRow(UIView *row);
    void applySendTime();
    void openGallery(qint64 index);
    // The stepper and the buttons under the price block (from y); returns the area's height.
    double addBuyArea(UIView *area, double y);
    void addHeaderBuyButtons(UIView *header);
    ProductTitleButton *makeBuyButton(int tag, const QRectF &frame, const QString &title, bool cart);
    bool isBuyable() const;
    void releaseBuyingServices();
    // The owner, while it still has the class it had when it was set.
    ProductViewCtrlor *liveOwner() const;

    PXJson infoDic_;
    UIDelegateRef<GeneralProductViewDelegate> delegate_;
    QPointer<ProductViewCtrlor> productCtr_;
    PXJson giftData_;
    int selectedGiftType_ = 0;
    QPointer<UIScrollView> contentView_;
    QList<QPointer<UIView>> viewsArray_;
    bool isShow_ = true;
    bool built_ = false;
    double photoBottom_ = 30;
    double cartBtnBottom_ = 0;
    QString detailHtmlString_;
    QPointer<LoopingCarousel> carousel_;
    QPointer<UILabel> priceLabel_;
    QString orignalCls_;
    QPointer<NumberSelectorView> numberSelView_;
    // The buy buttons' one-pixel red background, made once for the area's and the header's.
    UIImage buyBackground_;
    ProductInstantBuy buy_;
    QString shopId_;
    PXProductServicePtr shopRankService_;
    PXProductServicePtr detailService_;
    QPointer<UILabel> shopName_;
    QPointer<ShopRankView> descView_;
    QPointer<ShopRankView> serviceView_;
    QPointer<ShopRankView> deliveryView_;
    struct LaterPart {
        QPointer<UIView> section;
        double top = 0;
        std::function<void()> make;
    };
    QList<LaterPart> laterParts_;
    QPointer<PXSheetView> priceSheet_;
    // The gift shown for a tag and the promotion whose row shows it (kept for rows made later).
    struct PromoGiftChoice {
        QString name;
        PXJson promotion;
    };
    QHash<int, PromoGiftChoice> promoGiftChoices_;
    // The gift and exchange rows made so far: the label, its promotion and its own words.
    struct PromoGiftRow {
        QPointer<UILabel> label;
        PXJson promotion;
        QString word;
    };
    QList<PromoGiftRow> promoGiftRows_;
    void showPromoGiftChoice(const PromoGiftRow &row) const;
    PXJson giftPromotion_;
    // The delivery estimate last given (changeSendTime), for a delivery row made later.
    struct SendTime {
        bool given = false;
        QString area, status, time, predate, shipname;
    };
    SendTime sendTime_;
};
