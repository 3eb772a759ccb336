#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

// The consignee change of a placed order ("修改订单收货信息"): a name and a phone, handed to the
// delegate (the order detail sends the change) on "保存", then back to the root of the stack.
// No control of the system opens it yet. Main thread only.
class ReceAddressViewController : public UIViewController, public UITextFieldDelegate
{
    Q_OBJECT
public:
    explicit ReceAddressViewController(QObject *parent = nullptr);

    // The object that receives the result; it implements PXReceAddressViewDelegate (not owned).
    void setIdelegate(QObject *delegate) { idelegate_ = delegate; }

    void viewDidLoad() override;
    void closePress();
    void preservePress();
    bool textFieldShouldReturn(UITextField *textField) override;

    UITextField *nameField() const { return nameField_; }
    UITextField *telphoneField() const { return telphoneField_; }
    UIButton *saveButton() const { return saveButton_; }

private:
    QPointer<QObject> idelegate_;
    QPointer<UITextField> nameField_;
    QPointer<UITextField> telphoneField_;
    QPointer<UIButton> saveButton_;
};
