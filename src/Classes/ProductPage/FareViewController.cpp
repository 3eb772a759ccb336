/*
 * Builds the freight screen in code once the view loads, then drives two service round trips whose
 * answers land in the read-only text view. The region field never opens a keyboard: a tap slides
 * up a picker made on first use, and its confirm button stores the region through the picker and
 * copies its text into the field. The query button, and a stored region found at load time, both
 * run loadSendTime, which reads the stored city id rather than the field's text. Each service
 * object is made on first use and afterwards only cancelled and reused, so its callback is bound
 * once; the destructor releases both.
 */
#include "Classes/ProductPage/FareViewController.h"

#include "Classes/Cart/NewCart/Common/PXCheckOutService.h"
#include "Classes/ProductPage/Model/ProductSideModels.h"
#include "Classes/ProductPage/PXProductService.h"
#include "Classes/ProductPage/ProductBuying.h"
#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductRegionPicker.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextView.h"

namespace {
// Height the result text view is fitted against, used instead of the root view's frame height.
constexpr double kFareScreenHeight = 748;

QString fareFailText()
{
    // Shown in the warning toast when an answer is missing, carries an error or has the wrong
    // model type.
    return QStringLiteral("查询失败,请稍后重试");
}
} // namespace

FareViewController::FareViewController(QObject *parent) : UIViewController(parent) {}

FareViewController::~FareViewController()
{
    // Both services were made with this controller as their target, so they are released before it
    // goes away.
    if (sendTimeService_)
        sendTimeService_->releaseService();
    if (fareService_)
        fareService_->releaseService();
    // The field is held through a QPointer, so this runs only while the field still exists;
    // clearing the delegate stops it calling back into a destroyed controller.
    if (inputField_)
        inputField_->setDelegate(nullptr);
}

void FareViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(productGrey(250));
    // Hidden without animation because the screen draws its own title bar with a back button.
    if (UINavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, false);
    layoutElements();
}

void FareViewController::layoutElements()
{
    UIView *root = view();
    const double W = root->frame().width();
    UIButton *back = nullptr;
    // productTitleBar hands the back button out through the pointer; the next line dereferences
    // it, so the bar must always fill it.
    root->addSubview(productTitleBar(W, kHeaderHeight, QStringLiteral("运费查询"), UIFont::boldSystemFontOfSize(18), &back));
    back->addTarget(this, [this](UIControl *, UIEvent *) { backAction(); }, UIControlEventTouchUpInside);

    // The rows below are placed from this label's frame: the box starts 10 right of it and 12
    // above it (x 140, y 63, 45 high), so moving the label moves them all.
    auto *label = new UILabel(QRectF(0, 75, 130, 20));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Right);
    label->setFont(UIFont::boldSystemFontOfSize(16));
    label->setTextColor(productGrey(100));
    label->setText(QStringLiteral("选择收货区:"));
    root->addSubview(label);
    auto *box = new UIView(QRectF(label->frame().right() + 10, label->frame().y() - 12, 400, 45));
    box->setBackgroundColor(Qt::white);
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(productGrey(230));
    root->addSubview(box);
    // Sits 10 inside the box and 10 narrower on each side: x 150, width 380.
    inputField_ = new UITextField(QRectF(label->frame().right() + 20, label->frame().y(), box->frame().width() - 20, 20));
    inputField_->setFont(UIFont::systemFontOfSize(16));
    inputField_->setTextColor(productGrey(150));
    inputField_->setPlaceholder(QStringLiteral("请选择"));
    inputField_->setDelegate(this);
    root->addSubview(inputField_);
    // Placed flush against the box's right edge, with the same y and height as the box.
    UIButton *query = buttonWithColor(productRed(), QColor());
    query->setFrame(QRectF(box->frame().right(), box->frame().y(), 120, 45));
    query->titleLabel()->setFont(UIFont::boldSystemFontOfSize(18));
    query->setTitleColor(Qt::white);
    query->setTitle(QStringLiteral("查询"));
    query->addTarget(this, [this](UIControl *, UIEvent *) { loadSendTime(); }, UIControlEventTouchUpInside);
    root->addSubview(query);
    auto *note = new UILabel(QRectF(box->frame().x() + 5, box->frame().bottom() + 2, 250, 20));
    note->setBackgroundColor(Qt::transparent);
    note->setFont(UIFont::boldSystemFontOfSize(14));
    note->setTextColor(productGrey(150));
    note->setText(QStringLiteral("带*标记的地区支持货到付款服务"));
    root->addSubview(note);
    const double textTop = note->frame().bottom() + 30;
    // Worked example: the note's bottom is 110 + 20 = 130, so textTop is 160 and the view is 748 -
    // 160 - 20 = 568 high.
    textView_ = new UITextView(QRectF(box->frame().x() - 10, textTop, 450, kFareScreenHeight - textTop - 20));
    textView_->setBackgroundColor(Qt::transparent);
    textView_->setFont(UIFont::systemFontOfSize(14));
    textView_->setTextColor(productGrey(100));
    textView_->setEditable(false);
    textView_->setAlwaysBounceVertical(true);
    root->addSubview(textView_);

    // A region saved earlier through the picker fills the field and queries at once; both the id
    // and the area text must pass the validity check.
    const QString savedId = ProductRegionPicker::savedCityId();
    const QString savedArea = ProductRegionPicker::savedArea();
    if (PXFunction::checkStringValid(PXJson::fromString(savedId)) && PXFunction::checkStringValid(PXJson::fromString(savedArea))) {
        inputField_->setText(savedArea);
        loadSendTime();
    }
}

bool FareViewController::textFieldShouldBeginEditing(UITextField *)
{
    // Returning false keeps the keyboard closed, and the picker takes the place of typing.
    showPickerView();
    return false;
}

// ---- the region picker ----

void FareViewController::showPickerView()
{
    UIView *root = view();
    const double W = root->frame().width();
    const double H = root->frame().height();
    // Made once and kept as a subview, starting just below the bottom edge (y = H); later calls
    // only reload its lists and slide it up.
    if (!pickerToolView_) {
        pickerToolView_ = new ProductRegionPicker(W);
        pickerToolView_->setFrame(QRectF(0, H, W, ProductRegionPicker::kPanelHeight));
        pickerToolView_->closeButton()->addTarget(this, [this](UIControl *, UIEvent *) { closePickerView(); }, UIControlEventTouchUpInside);
        pickerToolView_->confirmButton()->addTarget(this, [this](UIControl *, UIEvent *) { saveRegionInfo(); }, UIControlEventTouchUpInside);
        root->addSubview(pickerToolView_);
    }
    pickerToolView_->loadLists();
    // Brought to the front so views added after it cannot cover it.
    root->bringSubviewToFront(pickerToolView_);
    pickerToolView_->slideUp(QSizeF(W, H));
}

void FareViewController::closePickerView()
{
    if (pickerToolView_)
        pickerToolView_->slideDown(view()->frame().size());
}

void FareViewController::saveRegionInfo()
{
    if (!pickerToolView_)
        return;
    // The picker validates and stores the chosen region, or shows its own warning and stays open.
    if (!pickerToolView_->saveChosenRegionOrWarn(view()))
        return;
    inputField_->setText(pickerToolView_->chosenRegion().text);
    closePickerView();
}

// ---- the delivery terms ----

void FareViewController::loadSendTime()
{
    closePickerView();
    const QString cityId = ProductRegionPicker::savedCityId();
    // With no stored city nothing is sent, and the text view keeps its last result.
    if (cityId.isEmpty())
        return;
    sendArea_ = ProductRegionPicker::savedArea();
    // A running request is cancelled and the same object reused, so the callback bound when it was
    // made stays in force.
    if (sendTimeService_)
        sendTimeService_->cancelService();
    else
        sendTimeService_ = std::make_shared<PXProductService>(this, &FareViewController::SendTimeDataDidLoad);
    sendTimeService_->getSendTime(productID_, productText(infoDic_, QStringLiteral("product_info_new.template_id")), cityId,
                                  productText(infoDic_, QStringLiteral("product_info_new.pre_sale")),
                                  productText(infoDic_, QStringLiteral("product_info_new.shop_id")));
}

void FareViewController::SendTimeDataDidLoad(const PXModelPtr &answer)
{
    // The cast runs before the checks; a null answer simply gives null terms.
    auto terms = std::dynamic_pointer_cast<SendProductTime>(answer);
    if (!answer || answer->hasError() || !terms) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, fareFailText(), kFailToastSeconds);
        return;
    }
    // An out-of-stock answer replaces the result text and the fee is not read.
    if (terms->stock_info == QStringLiteral("无货")) {
        textView_->setText(QStringLiteral("无货"));
        return;
    }
    // The fee may come as a string or a number; any other kind, or an empty fee, leaves the text
    // view showing what it had before.
    const QString fee = terms->shipping_fee.isString() || terms->shipping_fee.isNumber() ? terms->shipping_fee.stringValue() : QString();
    if (!fee.isEmpty())
        textView_->setText(fee);
}

// ---- the shop freight ----

void FareViewController::checkAction()
{
    closePickerView();
    const QString cityId = ProductRegionPicker::savedCityId();
    if (PXFunction::checkStringValid(PXJson::fromString(cityId)))
        loadFareWith(productText(infoDic_, QStringLiteral("product_info_new.shop_id")), cityId,
                     productText(infoDic_, QStringLiteral("product_info_new.template_id")));
}

void FareViewController::loadFareWith(const QString &shopId, const QString &cityId, const QString &templateId)
{
    if (fareService_)
        fareService_->cancelService();
    else
        fareService_ = std::make_shared<PXCheckOutService>(this, &FareViewController::fareDidLoad);
    // The loading view shown here is closed in fareDidLoad on every path.
    PXLoadingView::showFromView(view());
    fareService_->listShopFare(shopId, cityId, templateId);
}

void FareViewController::fareDidLoad(const PXModelPtr &answer)
{
    PXLoadingView::closeFromView(view());
    if (!answer || answer->hasError()) {
        // The server's own error message is preferred; the fixed failure text is used only when
        // there is no answer at all.
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, answer ? answer->errorMsg() : fareFailText(), kFailToastSeconds);
        textView_->setText(QString());
        return;
    }
    QString text;
    // Each line is followed by a blank line, e.g. ["a", "b"] gives "a\n\nb\n\n"; a missing list or
    // another model type leaves the text empty.
    if (auto fare = std::dynamic_pointer_cast<ShopFare>(answer); fare && fare->word_arr)
        for (const QString &line : *fare->word_arr)
            text += line + QStringLiteral("\n\n");
    textView_->setText(text);
}

void FareViewController::backAction()
{
    // Pops only when the screen sits in a navigation stack.
    if (UINavigationController *nav = navigationController())
        nav->popViewController(true);
}
