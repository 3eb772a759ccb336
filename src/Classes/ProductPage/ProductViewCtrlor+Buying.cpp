// What the product page does for its body and its reviews tab: the cart, buying at once, the
// variant, gift and freight screens, the delivery-region picker and the delivery estimate.

#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Classes/ProductPage/ProductWebViewCtrlor.h"
#include "Classes/ProductPage/PromoListViewController.h"

#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/AcademicViewController.h"
#include "Classes/ProductPage/FareViewController.h"
#include "Classes/ProductPage/Model/ProductSideModels.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductRegionPicker.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"

#include <QDateTime>
#include <QLocale>

namespace {
// Number passed to PXUIUtils::actionForLinkURL with the author keyword search.
constexpr int kBuyingLogPage = 1010;
constexpr double kBuyingToastSeconds = 2;
// Opacity the black backdrop fades to behind the region picker.
constexpr double kBuyingBackdropAlpha = 0.6;
} // namespace

// ---- the rules ----

bool ProductViewCtrlor::needsVariantChoice() const
{
    // A non-empty attr1 array means a variant must be chosen first. A missing, non-array or empty
    // attr1 lets the product go straight to the cart or to buying.
    const PXJson attr1 = productValue(infoDic_, QStringLiteral("product_attr.attr1"));
    return attr1.isArray() && attr1.count() > 0;
}

// Names the local-time day of dateText, relative to now in seconds since the epoch. For example,
// with now at noon on the 5th, a time of 14:00 on the 6th falls in the second window and gets the
// name for tomorrow. Unparsable text, a negative now, a time already past, or one on the third day
// or later all give an empty string.
QString ProductViewCtrlor::relativeDayOf(const QString &dateText, double now)
{
    // QLocale::c() parses the fixed pattern the same way whatever the device language is.
    const QDateTime date = QLocale::c().toDateTime(dateText, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!date.isValid() || now < 0)
        return QString();
    const qint64 at = date.toSecsSinceEpoch();
    // A time before now gets no name, even if it is earlier today.
    if (double(at) < now)
        return QString();
    // Days as the shopper's calendar has them: from local midnight, whatever the zone.
    const QDate today = QDateTime::fromSecsSinceEpoch(qint64(now)).date();
    static const char *const names[] = {"今天", "明天", "后天"};
    // Each window runs from one local midnight to the next, so a 23- or 25-hour day around a clock
    // change still counts as one day.
    for (int i = 0; i < 3; ++i) {
        const qint64 from = today.addDays(i).startOfDay().toSecsSinceEpoch();
        const qint64 to = today.addDays(i + 1).startOfDay().toSecsSinceEpoch();
        if (at > from && at < to)
            return QString::fromUtf8(names[i]);
    }
    return QString();
}

// Toasts go on the view of the navigation stack's top controller, which may be another screen than
// this page. The result is null when there is no navigation controller or no top controller.
UIView *ProductViewCtrlor::toastHost() const
{
    UINavigationController *nav = navigationController();
    UIViewController *top = nav ? nav->topViewController() : nullptr;
    return top ? top->view() : nullptr;
}

// Releases the cart and instant-buy services, so their answers no longer reach this controller.
// The destructor calls this.
void ProductViewCtrlor::releaseBuyingServices()
{
    for (const auto &service : {cartService_, buy_.service})
        if (service)
            service->releaseService();
}

// ---- the body's actions ----

void ProductViewCtrlor::GeneralProductViewDidTriggerAction(int action, const QVariant &data)
{
    // hasMap demands the exact map type, so a value that merely converts to a map counts as no
    // map.
    const QVariantMap map = data.toMap();
    const bool hasMap = data.canConvert<QVariantMap>() && data.typeId() == QMetaType::QVariantMap;
    UINavigationController *nav = navigationController();
    switch (action) {
    case GeneralProductView::ActionAddToCart: {
        if (!hasMap) {
            // Without a map the product's own id goes in, which addProductToCart treats as
            // quantity 1.
            addProductToCart(productID_);
            break;
        }
        QString item = map.value(QStringLiteral("itemid")).toString();
        if (item.isEmpty())
            item = productID_;
        // Packs item and quantity into one "item.quantity" string, which addProductToCart splits
        // again. For example, itemid 123 with SelectedNumber 2 gives "123.2".
        addProductToCart(QStringLiteral("%1.%2").arg(item, map.value(QStringLiteral("SelectedNumber")).toString()));
        break;
    }
    case GeneralProductView::ActionChooseVariant:
        pushColorSize(data);
        break;
    case GeneralProductView::ActionGiftPromotion:
        // Opens the gift chooser with the promotion under "data", its type, the quantity and the
        // origin. Without a map nothing opens.
        if (hasMap)
            pushGiftChooser(map.value(QStringLiteral("data")).value<PXJson>(), map.value(QStringLiteral("type")).toInt(),
                            pxIntValue(map.value(QStringLiteral("num")).toString()), map.value(QStringLiteral("from")).toString());
        break;
    case GeneralProductView::ActionExchangePromotion:
        // The exchange offer arrives as the promotion JSON itself. It opens the chooser with type
        // 1 and a null origin, so pushGiftChooser sets no quantity, origin or shop.
        if (data.canConvert<PXJson>() && data.value<PXJson>().isObject())
            pushGiftChooser(data.value<PXJson>(), 1, 0, QString());
        break;
    case GeneralProductView::ActionTrialReading: {
        const QString urlPath = QStringLiteral("product_info_new.ebook_info.read_ebook_at_h5_url");
        // Needs a valid reader URL and a navigation controller. The title falls back to a fixed
        // online-reading label when the product has no valid name.
        if (!productValidText(infoDic_, urlPath) || !nav)
            break;
        auto *reader = new AcademicViewController();
        reader->setHtmlURL(productText(infoDic_, urlPath));
        const QString namePath = QStringLiteral("product_info_new.product_name");
        reader->setNavTitle(productValidText(infoDic_, namePath) ? productText(infoDic_, namePath) : QStringLiteral("在线试读"));
        nav->pushViewController(reader, true);
        break;
    }
    case GeneralProductView::ActionAuthor:
        // Only a plain string searches the product list, using that string as the keyword.
        if (data.typeId() == QMetaType::QString)
            PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://keywords=%1").arg(data.toString()), kBuyingLogPage, QVariant());
        break;
    case GeneralProductView::ActionFreight:
        if (nav) {
            auto *fare = new FareViewController();
            fare->setProductID(productID_);
            fare->setInfoDic(infoDic_);
            nav->pushViewController(fare, true);
        }
        break;
    case GeneralProductView::ActionDeliveryRow:
        showPickerView();
        break;
    case GeneralProductView::ActionFetchDeliveryTime:
        loadSendTime();
        break;
    case GeneralProductView::ActionOnlineRow:
        // A product the tablet cannot sell has no quantity stepper, so its rows send no
        // quantity: the page still opens, its bar showing the not-buyable notice.
        if (hasMap && nav) {
            // The web page gets the product JSON, its HTML and the chosen quantity, and reports
            // back to this controller as its delegate.
            auto *page = new ProductWebViewCtrlor(map.value(QStringLiteral("infoDict")).value<PXJson>(),
                                                  map.value(QStringLiteral("html")).toString(),
                                                  map.value(QStringLiteral("SelectedNumber")).toString());
            page->setDelegate(this);
            page->setProductCtr(this);
            nav->pushViewController(page, true);
        }
        break;
    case GeneralProductView::ActionAlsoBuysMore:
        // Opens only when the map carries "alsobuys". The product id is passed to the list as its
        // promotion id.
        if (hasMap && map.contains(QStringLiteral("alsobuys")) && nav) {
            auto *list = new PromoListViewController(map.value(QStringLiteral("alsobuys")).value<PXJson>());
            list->setPromo_id(productID_);
            nav->pushViewController(list, true);
        }
        break;
    default:
        break;
    }
}

// Pushes the variant chooser with the product JSON. A map may add the quantity, the origin and
// gift data; any other data leaves them unset.
void ProductViewCtrlor::pushColorSize(const QVariant &data)
{
    UINavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *chooser = new ColorSizeCtrlor();
    chooser->setDelegate(this);
    chooser->setInfoDic(infoDic_);
    chooser->setProductCtr(this);
    if (data.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = data.toMap();
        chooser->setSelectedNum(map.value(QStringLiteral("SelectedNumber")).toString());
        chooser->setFrom(map.value(QStringLiteral("from")).toString());
        if (map.contains(QStringLiteral("giftData")))
            chooser->setGiftData(map.value(QStringLiteral("giftData")).value<PXJson>());
    }
    nav->pushViewController(chooser, true);
}

// Quantity, origin and shop are set only when from is not null. An empty but non-null origin still
// sets them, while QString() skips them.
void ProductViewCtrlor::pushGiftChooser(const PXJson &promotion, int type, int quantity, const QString &from)
{
    UINavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *chooser = new GiftViewController();
    chooser->setDelegate(this);
    chooser->setData(promotion);
    chooser->setSelectedGiftData(giftData_);
    chooser->setMainProductID(productID_);
    chooser->setPromoType(type);
    if (!from.isNull()) {
        chooser->setSelecetedNum(quantity);
        chooser->setFrom(from);
        chooser->setShopId(productCheckoutShopId(infoDic_));
    }
    nav->pushViewController(chooser, true);
}

// ---- the reviews tab ----

void ProductViewCtrlor::productCommonsDidTriggerAction(int action, const QVariant &data)
{
    // Action 0 adds to the cart, or opens the variant chooser first when one is needed. Action 2
    // buys at once. Every other action is ignored.
    if (action == 0) {
        if (!needsVariantChoice()) {
            GeneralProductViewDidTriggerAction(GeneralProductView::ActionAddToCart, data);
            return;
        }
        // Only the quantity and the origin go to the chooser. Both keys are inserted even when
        // data lacks them, so any map from the pane makes map non-empty. Data that is not a map
        // gives the chooser an invalid QVariant.
        QVariantMap map;
        if (data.typeId() == QMetaType::QVariantMap) {
            map.insert(QStringLiteral("SelectedNumber"), data.toMap().value(QStringLiteral("SelectedNumber")));
            map.insert(QStringLiteral("from"), data.toMap().value(QStringLiteral("from")));
        }
        pushColorSize(map.isEmpty() ? QVariant() : QVariant(map));
        return;
    }
    if (action != 2)
        return;
    // Reloaded first, so tokenId reflects the stored login.
    PXUserInfo::sharedUserInfo()->loadUserInfo();
    if (PXUIUtils::isLogin() && !PXUserInfo::sharedUserInfo()->tokenId().isEmpty()) {
        buyNowWithData(data);
        return;
    }
    // The login callback holds a QPointer, so if the page is gone by the time login succeeds, the
    // purchase is dropped.
    QPointer<ProductViewCtrlor> self = this;
    PXUIUtils::showloginViewControllerSusscess(
        [self, data] {
            if (self)
                self->buyNowWithData(data);
        },
        {});
}

void ProductViewCtrlor::buyNowWithData(const QVariant &data)
{
    if (needsVariantChoice()) {
        QVariantMap map;
        if (data.typeId() == QMetaType::QVariantMap) {
            map.insert(QStringLiteral("SelectedNumber"), data.toMap().value(QStringLiteral("SelectedNumber")));
            map.insert(QStringLiteral("from"), data.toMap().value(QStringLiteral("from")));
        }
        pushColorSize(map.isEmpty() ? QVariant() : QVariant(map));
        return;
    }
    // The first promotion of type "3" in promo_model sends the purchase to the gift chooser. It
    // goes with the current quantity and the origin "buy", and no purchase request is sent.
    const PXJson promos = productValue(infoDic_, QStringLiteral("product_info_new.promo_model"));
    if (promos.isArray()) {
        for (const PXJson &promo : promos.elements()) {
            if (promo.isObject() && PXFunction::checkStringValid(promo["promotion_type"])
                && promo["promotion_type"].toString() == QLatin1String("3")) {
                pushGiftChooser(promo, 0, pxIntValue(selectedNum_), QStringLiteral("buy"));
                return;
            }
        }
    }
    // A gift id that is not text is sent as an empty string.
    const QString gift = giftData_["gift_id"].isString() ? giftData_["gift_id"].toString() : QString();
    // A negative quantity is raised to 0 before the unsigned cast, so "-2" sends 0 rather than a
    // huge number.
    buy_.send(this, &ProductViewCtrlor::buyDataDidLoad, view(), productText(infoDic_, QStringLiteral("product_info_new.product_id")),
              gift, quint64(std::max(0, pxIntValue(selectedNum_))));
}

void ProductViewCtrlor::buyDataDidLoad(const PXModelPtr &answer)
{
    buy_.answered();
    productInstantBuyAnswered(view(), answer, productCheckoutShopId(infoDic_));
}

// ---- the choosers ----

void ProductViewCtrlor::colorSizeDidAddToCart(const QString &itemId, const QString &num)
{
    // Without a quantity the bare item id goes through, which addProductToCart treats as quantity
    // 1.
    addProductToCart(num.isEmpty() ? itemId : QStringLiteral("%1.%2").arg(itemId, num));
}

void ProductViewCtrlor::GiftViewControllerDidSelect(GiftViewController *chooser, const PXJson &gift, int type)
{
    // A nil gift leaves the earlier choice in place.
    if (gift.isNil())
        return;
    // giftData_ feeds the cart and purchase requests. layoutPage hands giftData_,
    // selectedGiftType_ and giftPromotion_ to a rebuilt body.
    giftData_ = gift;
    selectedGift_ = gift;
    selectedGiftType_ = type;
    // The offer shows in the row of the promotion it was chosen for, also after a rebuild.
    giftPromotion_ = chooser ? chooser->data() : PXJson();
    // Type 0 maps to promotion code "3" and type 1 to "28". Any other type stores the choice but
    // leaves the body's row alone.
    const QString code = type == 0 ? QStringLiteral("3") : type == 1 ? QStringLiteral("28") : QString();
    if (!code.isEmpty() && detailView_)
        detailView_->changePromoGiftNameShow(gift["gift_name"].isString() ? gift["gift_name"].toString() : QString(), code,
                                             giftPromotion_);
}

// ---- the cart ----

void ProductViewCtrlor::addProductToCart(const QString &cartArgument)
{
    // Accepts "item.quantity" or a bare item id: "123.2" gives item 123 with quantity 2, "123"
    // gives quantity 1, and an empty string does nothing. Only the first two pieces count, so
    // "123.2.5" still gives quantity 2.
    const QStringList pieces = cartArgument.split(QLatin1Char('.'));
    QString item;
    quint64 quantity = 1;
    if (pieces.size() >= 2) {
        item = pieces.at(0);
        quantity = quint64(std::max(0, pxIntValue(pieces.at(1))));
    } else if (!cartArgument.isEmpty()) {
        item = cartArgument;
    } else {
        return;
    }
    // The router's hidden controller keeps itself until the answer has come.
    if (!keptForAnswer_ && !navigationController() && !(isViewLoaded() && view()->window())) {
        keptForAnswer_ = true;
        setParent(nullptr);
    }
    const PXJson promotions = productValue(infoDic_, QStringLiteral("product_info_new.promo_model"));
    const QString gift = giftData_["gift_id"].isString() ? giftData_["gift_id"].toString() : QString();
    // One service is reused. A request still running is cancelled, so only the latest add gets an
    // answer.
    if (cartService_)
        cartService_->cancelService();
    else
        cartService_ = std::make_shared<PXCartService>(this, &ProductViewCtrlor::overAddToCart);
    cartService_->addCartWithitemId(item, promotions, gift, quantity);
}

void ProductViewCtrlor::overAddToCart(const PXModelPtr &answer)
{
    // A null answer shows no toast but still lets a kept controller delete itself.
    if (answer) {
        if (answer->hasError()) {
            PXPadToast::showToastFromView(toastHost(), PXToastTypeWarning, answer->errorMsg(), kBuyingToastSeconds);
        } else {
            PXPadToast::showToastFromView(toastHost(), PXToastTypeSuccess, QStringLiteral("加入购物车成功!"), kBuyingToastSeconds);
            PXUIUtils::refreshCart();
            PXCartStorage::refreshCartCount();
        }
    }
    // Deletes itself only if it was detached for this answer and still has no navigation
    // controller; a controller pushed in the meantime stays.
    if (keptForAnswer_ && !navigationController())
        deleteLater();
}

// ---- the delivery region ----

void ProductViewCtrlor::showPickerView()
{
    // The picker and its backdrop are built once and reused. Later calls only reload the lists,
    // raise both views and slide the panel in again.
    UIView *root = view();
    const double W = root->frame().width();
    const double H = root->frame().height();
    if (!regionPicker_) {
        auto *backdrop = new UIView(QRectF(0, 0, W, H));
        backdrop->setBackgroundColor(Qt::black);
        backdrop->setAlpha(0);
        root->addSubview(backdrop);
        pickerBackdrop_ = backdrop;
        auto *picker = new ProductRegionPicker(W);
        // Starts at y H, just below the bottom edge, so the animation slides it up by
        // kPanelHeight.
        picker->setFrame(QRectF(0, H, W, ProductRegionPicker::kPanelHeight));
        picker->closeButton()->addTarget(this, [this](UIControl *, UIEvent *) { closePickerView(); }, UIControlEventTouchUpInside);
        picker->confirmButton()->addTarget(this, [this](UIControl *, UIEvent *) { saveRegionInfo(); }, UIControlEventTouchUpInside);
        root->addSubview(picker);
        regionPicker_ = picker;
    }
    regionPicker_->loadLists();
    // Both are raised, backdrop first, so panes or a share panel added since then sit under them.
    root->bringSubviewToFront(pickerBackdrop_);
    root->bringSubviewToFront(regionPicker_);
    // The QPointers let the animation block skip views removed, for example by clearPage, before
    // it runs.
    QPointer<UIView> backdrop = pickerBackdrop_;
    QPointer<ProductRegionPicker> picker = regionPicker_;
    UIView::animate(ProductRegionPicker::kSlideSeconds, [backdrop, picker, H] {
        if (backdrop)
            backdrop->setAlpha(kBuyingBackdropAlpha);
        if (picker)
            picker->setFrame(QRectF(0, H - ProductRegionPicker::kPanelHeight, picker->frame().width(), ProductRegionPicker::kPanelHeight));
    });
}

void ProductViewCtrlor::closePickerView()
{
    if (!regionPicker_)
        return;
    // Slides the panel back below the bottom and fades out the backdrop. Both stay in the view for
    // the next showPickerView.
    const double H = view()->frame().height();
    QPointer<UIView> backdrop = pickerBackdrop_;
    QPointer<ProductRegionPicker> picker = regionPicker_;
    UIView::animate(ProductRegionPicker::kSlideSeconds, [backdrop, picker, H] {
        if (backdrop)
            backdrop->setAlpha(0);
        if (picker)
            picker->setFrame(QRectF(0, H, picker->frame().width(), ProductRegionPicker::kPanelHeight));
    });
}

void ProductViewCtrlor::saveRegionInfo()
{
    if (!regionPicker_)
        return;
    // A false result keeps the picker open and sends no estimate request.
    if (!regionPicker_->saveChosenRegionOrWarn(view()))
        return;
    sendArea_ = regionPicker_->chosenRegion().text;
    // loadSendTime reads the area back from the saved region, replacing the value just set. Then
    // the picker slides away.
    loadSendTime();
    closePickerView();
}

// ---- the delivery estimate ----

void ProductViewCtrlor::loadSendTime()
{
    // The estimate depends on the saved city and the product's presale text; empty strings fill
    // the two unused arguments.
    const QString presale = productText(infoDic_, QStringLiteral("product_info_new.pre_sale"));
    const QString cityId = ProductRegionPicker::savedCityId();
    sendArea_ = ProductRegionPicker::savedArea();
    // Cancelling a running request means only the estimate for the latest region is shown.
    if (sendTimeService_)
        sendTimeService_->cancelService();
    else
        sendTimeService_ = std::make_shared<PXProductService>(this, &ProductViewCtrlor::SendTimeDataDidLoad);
    sendTimeService_->getSendTime(productID_, QString(""), cityId, presale, QString(""));
}

void ProductViewCtrlor::SendTimeDataDidLoad(const PXModelPtr &answer)
{
    // An answer that is not a SendProductTime, or that carries an error, leaves the row unchanged.
    auto sendTime = std::dynamic_pointer_cast<SendProductTime>(answer);
    if (!sendTime || sendTime->hasError())
        return;
    QPointer<ProductViewCtrlor> self = this;
    // The server time stamp is fetched first, so relativeDayOf measures against that time rather
    // than the device clock.
    PXMessageCenter::sharedCenter()->getTimeStamp([self, sendTime](double now) {
        if (!self)
            return;
        QString time, day, ship;
        if (sendTime->arriverInfos && !sendTime->arriverInfos->isEmpty() && sendTime->arriverInfos->first()) {
            const ArriveInfo &first = *sendTime->arriverInfos->first();
            // Elements 1 and 2 of the first arrival's date-time text fill the month and day.
            // Without a first arrival, time, day and ship stay empty, but the area and stock are
            // still passed on.
            time = QStringLiteral("%1月%2日").arg(PXUIUtils::getElement(1, first.dateTime()), PXUIUtils::getElement(2, first.dateTime()));
            day = relativeDayOf(first.dateTime(), now);
            ship = first.shipName();
        }
        if (self->detailView_)
            self->detailView_->changeSendTime(self->sendArea_, sendTime->stock_info, time, day, ship);
    });
}
