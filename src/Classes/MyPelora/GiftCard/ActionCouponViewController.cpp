/*
 * Builds the activation panel in a view of panelFrame_. It has a title bar whose button closes the
 * slide layer, two bordered entry boxes from addEntryBox and a red 激活 button, all placed from
 * ActionCouponLayout. btnPress checks the number, shows a spinner toast, creates the service on
 * first use and sends the number and password. activateCouponMoneyDataLoad clears activating_ and
 * closes the spinner; on success it tells the delegate and closes the layer.
 */
#include "Classes/MyPelora/GiftCard/ActionCouponViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/GiftCard/GiftCardStyle.h"
#include "Classes/MyPelora/GiftCard/PXGiftCardDelegate.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/CALayer.h"

namespace {

// One rectangle table of the activation panel.
struct ActionCouponLayout {
    QRectF title{160, 15, 220, 20};
    double boxX = 20;
    double numberBoxY = 70;
    double boxHeight = 40;
    double boxGap = 10;
    QRectF caption{10, 8, 80, 20};
    QRectF field{100, 8, 370, 20};
    double buttonGap = 20;
    QRectF button{164, 0, 184, 45};   // y: below the password box
};

} // namespace

ActionCouponViewController::ActionCouponViewController(QObject *parent) : UIViewController(parent) {}

ActionCouponViewController::~ActionCouponViewController()
{
    // A field still being edited gives up first-responder status before the panel goes.
    for (UITextField *field : {textCardIdField_.data(), textPasswordField_.data()}) {
        if (field && field->isFirstResponder())
            field->resignFirstResponder();
    }
    // The service is made only by the first btnPress, so it can be null here.
    if (couponAndMoneyService_)
        couponAndMoneyService_->releaseService();
}

QString ActionCouponViewController::titleText() const
{
    return actiType_ == 0 ? QStringLiteral("激活礼券") : QStringLiteral("激活礼品卡");
}

void ActionCouponViewController::loadView()
{
    // The view takes panelFrame_, so setPanelFrame must come before the view loads.
    setView(new UIView(panelFrame_));
}

void ActionCouponViewController::viewDidLoad()
{
    const ActionCouponLayout l;
    GiftCardStyle::addPanelTitleBar(view(), l.title, titleText())
        ->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);

    textCardIdField_ = addEntryBox(l.numberBoxY, QStringLiteral("请输入卡号:"));
    // passwordY = 70 + 40 + 10 = 120, so the button below lands at 120 + 40 + 20 = 180.
    const double passwordY = l.numberBoxY + l.boxHeight + l.boxGap;
    textPasswordField_ = addEntryBox(passwordY, QStringLiteral("请输入密码:"));
    // Shown as typed: the shopper copies it from the card.
    textPasswordField_->setPlaceholder(QStringLiteral("若无密码可不填"));

    activateButton_ = new UIButton(l.button.translated(0, passwordY + l.boxHeight + l.buttonGap));
    activateButton_->setBackgroundColor(GiftCardStyle::kRed);
    activateButton_->setTitle(QStringLiteral("激活"));
    activateButton_->setTitleColor(Qt::white);
    activateButton_->setTitleColor(Qt::white, UIControlStateHighlighted);
    activateButton_->titleLabel()->setFont(UIFont::systemFontOfSize(19));
    activateButton_->addTarget(this, [this](UIControl *, UIEvent *) { btnPress(); }, UIControlEventTouchUpInside);
    view()->addSubview(activateButton_);
}

UITextField *ActionCouponViewController::addEntryBox(double y, const QString &caption)
{
    const ActionCouponLayout l;
    // Each box is inset 20 on both sides: a 512-wide view gives a 472-wide box, with the field at
    // x 100 inside it.
    auto *box = new UIView(QRectF(l.boxX, y, view()->frame().width() - 2 * l.boxX, l.boxHeight));
    box->setBackgroundColor(Qt::transparent);
    box->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(GiftCardStyle::kLine);
    box->addSubview(GiftCardStyle::makeLabel(l.caption, 14, GiftCardStyle::kGrey, caption));
    auto *field = new UITextField(l.field);
    field->setFont(UIFont::systemFontOfSize(14));
    field->setBackgroundColor(Qt::transparent);
    field->setAutocapitalizationType(UITextAutocapitalizationType::None);
    field->setReturnKeyType(UIReturnKeyType::Done);
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    // This panel is the delegate so that textFieldShouldClear runs for both fields.
    field->setDelegate(this);
    box->addSubview(field);
    view()->addSubview(box);
    return field;
}

void ActionCouponViewController::btnPress()
{
    // Both fields resign first, so the keyboard closes even when the tap sends nothing.
    textCardIdField_->resignFirstResponder();
    textPasswordField_->resignFirstResponder();
    if (activating_)
        return;   // the answer to the activation out decides; a second one would only repeat it
    const QString number = textCardIdField_->text();
    // Only an empty number is refused; spaces or any other text go out as typed.
    if (number.isEmpty()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("卡号不能为空"), kToastSeconds);
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeSpinner, QStringLiteral("加载中..."));
    if (!couponAndMoneyService_)
        couponAndMoneyService_ = std::make_shared<PXCouponAndMoneyService>(this, &ActionCouponViewController::activateCouponMoneyDataLoad);
    activating_ = true;
    couponAndMoneyService_->activateCouponMoney(number, textPasswordField_->text());
}

void ActionCouponViewController::activateCouponMoneyDataLoad(const PXModelPtr &model)
{
    // Cleared before anything else so the next tap can send again, whatever the answer was.
    activating_ = false;
    PXPadToast::closeToastFromView(view());
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("激活失败"), kToastSeconds);
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("激活成功"), kToastSeconds);
    // The cast gives null when the opener is gone or does not adopt PXGiftCardDelegate, and then
    // no reload is asked.
    if (auto *opener = dynamic_cast<PXGiftCardDelegate *>(delegate_.data()))
        opener->loadGiftcateInfo();
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

void ActionCouponViewController::closePress()
{
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

bool ActionCouponViewController::textFieldShouldClear(UITextField *textField)
{
    // Empties whichever field's clear button was tapped and lets the clear go ahead.
    if (textField == textPasswordField_)
        textPasswordField_->setText(QString());
    else
        textCardIdField_->setText(QString());
    return true;
}
