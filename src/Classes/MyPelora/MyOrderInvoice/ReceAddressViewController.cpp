/*
 * Builds a form for changing an order's consignee: a title bar with a back button and a save
 * button, then a name field and a phone field, each underlined. Save dismisses the keyboard and
 * checks the name first, then the phone. On the first empty field it shows a warning toast and
 * stops. When both are filled it passes the two texts to the delegate, if the delegate is a
 * PXReceAddressViewDelegate, and pops to the root of the navigation stack. Back pops one level,
 * and Return in either field only dismisses the keyboard.
 */
#include "Classes/MyPelora/MyOrderInvoice/ReceAddressViewController.h"

#include "Classes/MyPelora/MyOrderDetail/OrderDetailStyle.h"
#include "Classes/MyPelora/MyOrderInvoice/PXInvoiceViewDelegate.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UINavigationController.h"

namespace {

constexpr double kConsigneeToastSeconds = 2;

// One rectangle table of the consignee form.
struct ConsigneeLayout {
    QRectF title{140, 15, 180, 20};
    QRectF save{400, 5, 80, 40};
    // A negative width here is added to the view's width in viewDidLoad, not used as it stands.
    QRectF nameField{40, 65, -40, 20};    // width: view width - 40
    double nameLineY = 100;
    QRectF phoneField{40, 115, -40, 20};  // width: view width - 40
    double phoneLineY = 150;
};

UITextField *consigneeField(UIView *parent, const QRectF &frame, const QString &placeholder, UITextFieldDelegate *delegate)
{
    auto *field = new UITextField(frame);
    field->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    field->setTextColor(orderdetail::kFieldText);
    field->setFont(UIFont::systemFontOfSize(14));
    field->setBackgroundColor(Qt::transparent);
    field->setPlaceholder(placeholder);
    field->setDelegate(delegate);
    parent->addSubview(field);
    return field;
}

} // namespace

ReceAddressViewController::ReceAddressViewController(QObject *parent) : UIViewController(parent) {}

void ReceAddressViewController::viewDidLoad()
{
    // The layout is a fixed table: the title, the save button and the fields keep these
    // coordinates; only the widths follow the view.
    const ConsigneeLayout l;
    const double w = view()->frame().width();
    view()->setBackgroundColor(Qt::white);
    UIView *bar = orderdetail::makeTitleBar(view(), Qt::white, QStringLiteral("修改订单收货信息"), l.title);
    UIButton *back = orderdetail::makeCloseButton(true);
    back->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);
    bar->addSubview(back);
    saveButton_ = orderdetail::makeBarTextButton(l.save, QStringLiteral("保存"), 18);
    saveButton_->addTarget(this, [this](UIControl *, UIEvent *) { preservePress(); }, UIControlEventTouchUpInside);
    bar->addSubview(saveButton_);
    // The width is w plus the stored -40. For w = 512 the field runs from x 40 to x 512, and
    // autoresizing keeps it tied to the view's width later.
    nameField_ = consigneeField(view(), QRectF(l.nameField.x(), l.nameField.y(), w + l.nameField.width(), l.nameField.height()),
                                QStringLiteral("输入姓名"), this);
    telphoneField_ = consigneeField(view(), QRectF(l.phoneField.x(), l.phoneField.y(), w + l.phoneField.width(), l.phoneField.height()),
                                    QStringLiteral("输入电话"), this);
    // An underline goes under each field, at y 100 and y 150, and stretches with the view.
    for (double y : {l.nameLineY, l.phoneLineY}) {
        UIView *line = orderdetail::makeLine(QRectF(0, y, w, 1), orderdetail::kTitleLine);
        line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        view()->addSubview(line);
    }
}

bool ReceAddressViewController::textFieldShouldReturn(UITextField *textField)
{
    // Returning true after resigning lets the field finish editing; nothing is submitted from the
    // keyboard.
    textField->resignFirstResponder();
    return true;
}

void ReceAddressViewController::closePress()
{
    // Without a navigation controller the button does nothing.
    if (navigationController())
        navigationController()->popViewController(true);
}

void ReceAddressViewController::preservePress()
{
    // The keyboard is dismissed before each check. Because the name is checked first, an empty
    // name and an empty phone give only the name toast.
    if (nameField_->isEditing())
        nameField_->resignFirstResponder();
    if (nameField_->text().isEmpty()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("名字不能为空"), kConsigneeToastSeconds);
        return;
    }
    if (telphoneField_->isEditing())
        telphoneField_->resignFirstResponder();
    if (telphoneField_->text().isEmpty()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("电话不能为空"), kConsigneeToastSeconds);
        return;
    }
    // The cast gives null when no delegate was set, when the QPointer was cleared because the
    // delegate was destroyed, or when it does not implement the interface. In those cases nothing
    // is sent, but the form still closes below.
    if (auto *delegate = dynamic_cast<PXReceAddressViewDelegate *>(idelegate_.data()))
        delegate->updataAddressContent(nameField_->text(), telphoneField_->text());
    // Unlike closePress, this returns to the root of the stack, not one level back.
    if (navigationController())
        navigationController()->popToRootViewController(true);
}
