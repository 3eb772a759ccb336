/*
 * Drives the SMS activation form of a phone registration. viewDidLoad lays out a code field, two
 * notes and a resend button in a scroll view, and puts a submit item in the navigation bar.
 * Submitting trims the typed code and sends it with phoneNumber_ through a user service made on
 * first use. Resend asks a second service to sign up again with phoneNumber_ and password_. Each
 * service answers on its own callback, and the submit item stays disabled from a send until its
 * answer arrives. Neither property is checked here, so both must be set before the actions run.
 */
#include "Classes/Login/PXPhoneActivateVC.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"

namespace {

const QColor kActivateBackground(250, 250, 250);
const QColor kActivateText(50, 50, 50);
const QColor kActivateNote(150, 150, 150);
const QColor kActivateBorder(210, 210, 210);
const QColor kActivatePressed(217, 217, 217);
// Where the submit title sits in the navigation bar, from where the bar would put it.
const UIOffset kSubmitTitleShift(5, 2);

// One rectangle per part of the form.
struct PhoneActivateLayout {
    // Fixed frames in points for a 320-wide form. The field and separator are placed in the white
    // strip's coordinates, with the separator on the strip's last point row. The note, question
    // and resend button are placed in the scroll view below the strip and have no autoresizing.
    QRectF strip{0, 0, 320, 50};
    QRectF field{15, 1, 290, 50};
    QRectF separator{0, 49, 320, 1};
    QRectF note{15, 50, 290, 30};
    QRectF question{15, 110, 290, 30};
    QRectF resend{15, 140, 290, 45};
};

} // namespace

PXPhoneActivateVC::PXPhoneActivateVC(QObject *parent) : UIViewController(parent) {}

PXPhoneActivateVC::~PXPhoneActivateVC()
{
    // Each service is made only on first use, so either may still be null here. Releasing them
    // here ends their work together with the screen.
    for (const auto &service : {activateService_, getCodeService_}) {
        if (service)
            service->releaseService();
    }
}

void PXPhoneActivateVC::viewDidLoad()
{
    const PhoneActivateLayout l;
    setTitle(QStringLiteral("输入激活码"));
    submitItem_ = new UIBarButtonItem(QStringLiteral("提交"), UIBarButtonItemStyle::Plain, this,
                                      [this](UIBarButtonItem *) { activate(); });
    submitItem_->setTitlePositionAdjustment(kSubmitTitleShift, UIBarMetrics::Default);
    navigationItem()->setRightBarButtonItem(submitItem_);
    scrollView_ = new UIScrollView(view()->bounds());
    scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    scrollView_->setBackgroundColor(kActivateBackground);
    scrollView_->setClipsToBounds(false);
    view()->addSubview(scrollView_);

    auto *strip = new UIView(l.strip);
    strip->setBackgroundColor(Qt::white);
    activateCodeTextField_ = new UITextField(l.field);
    activateCodeTextField_->setBorderStyle(UITextBorderStyle::None);
    activateCodeTextField_->setPlaceholder(QStringLiteral("请输入激活码"));
    activateCodeTextField_->setFont(UIFont::systemFontOfSize(14));
    activateCodeTextField_->setTextColor(kActivateText);
    activateCodeTextField_->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    activateCodeTextField_->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    // The field and separator are children of the strip, so their frames are read relative to the
    // strip and not to the scroll view.
    strip->addSubview(activateCodeTextField_);
    auto *separator = new UIImageView(l.separator);
    separator->setImage(UIImage::imageNamed(QStringLiteral("close_line")));
    strip->addSubview(separator);
    scrollView_->addSubview(strip);

    scrollView_->addSubview(orderdetail::makeLabel(l.note, 12, kActivateNote, QStringLiteral("激活码将发送到你注册的手机号上，请注意查收")));
    scrollView_->addSubview(orderdetail::makeLabel(l.question, 12, kActivateText, QStringLiteral("长时间未收到短信激活码？")));
    resendButton_ = new UIButton(l.resend);
    resendButton_->setTitle(QStringLiteral("重新发送激活短信"));
    resendButton_->setTitleColor(kActivateText);
    resendButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    resendButton_->layer()->setBorderWidth(0.5);
    resendButton_->layer()->setBorderColor(kActivateBorder);
    resendButton_->setBackgroundImage(UIImage::imageWithColor(Qt::white), UIControlStateNormal);
    resendButton_->setBackgroundImage(UIImage::imageWithColor(kActivatePressed), UIControlStateHighlighted);
    resendButton_->addTarget(this, [this](UIControl *, UIEvent *) { getActivateCode(); }, UIControlEventTouchUpInside);
    scrollView_->addSubview(resendButton_);
}

void PXPhoneActivateVC::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    // Focuses the field once the screen is visible, so the keyboard opens without a tap; this
    // happens again on every reappearance.
    activateCodeTextField_->becomeFirstResponder();
}

QString PXPhoneActivateVC::trimmedCode(const QString &typed)
{
    // Only leading and trailing white space goes: "  12 34\n" becomes "12 34", and the inner space
    // stays.
    return typed.trimmed();
}

void PXPhoneActivateVC::activate()
{
    const QString code = trimmedCode(activateCodeTextField_->text());
    // A code made only of blanks trims to empty and is rejected here, with no request sent.
    if (code.isEmpty()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, QStringLiteral("请输入激活码"), kToastSeconds);
        return;
    }
    // Disabled before the request so a second tap cannot send a second verify; activateDataDidLoad
    // enables it again whatever the answer.
    submitItem_->setEnabled(false);
    if (!activateService_)
        activateService_ = std::make_shared<PXUserService>(this, &PXPhoneActivateVC::activateDataDidLoad);
    activateService_->verify(phoneNumber_, code, kRegisterType);
}

void PXPhoneActivateVC::activateDataDidLoad(const PXModelPtr &model)
{
    submitItem_->setEnabled(true);
    // A null model counts as a failure, and the alert then shows an empty message.
    if (!model || model->hasError()) {
        PXAlertView::callAlert(QStringLiteral("提交失败"), model ? model->errorMsg() : QString(), this,
                               QStringLiteral("好的"), PXAlertAction());
        return;
    }
    // On success the screen only posts the notification and does not leave; whoever observes it
    // decides what follows.
    NSNotificationCenter::defaultCenter()->postNotificationName(kSuccessNotification);
}

void PXPhoneActivateVC::getActivateCode()
{
    if (!getCodeService_)
        getCodeService_ = std::make_shared<PXUserService>(this, &PXPhoneActivateVC::getActivateCodeDataDidLoad);
    // The resend button is never disabled, so each tap sends another request on the same service,
    // and every answer arrives in getActivateCodeDataDidLoad.
    getCodeService_->signupWith(phoneNumber_, password_, true);
}

void PXPhoneActivateVC::getActivateCodeDataDidLoad(const PXModelPtr &model)
{
    if (!model || model->hasError()) {
        // A null model gives a failure toast with empty text.
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(), kToastSeconds);
        return;
    }
    PXAlertView::callAlert(QString(), QStringLiteral("激活短信发送成功,请注意查收!"), this, QStringLiteral("好的"), PXAlertAction());
}
