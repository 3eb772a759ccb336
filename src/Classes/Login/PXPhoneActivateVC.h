#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class PXUserService;
class UIBarButtonItem;

// The activation step of a phone registration ("输入激活码"): the shopper types the activation
// code the mall sent by SMS to the registered number and submits it ("提交", reg2 with register
// type "1"); a success is posted as "phoneActivateSuccess". "重新发送激活短信" goes through the
// user service's resend, which sends nothing. An opener pushes it after setting the phone number
// and the password; nothing in the app does yet.
//
// Main thread only; its services are released with the screen.
class PXPhoneActivateVC : public UIViewController
{
    Q_OBJECT
    Q_PROPERTY(QString phoneNumber READ phoneNumber WRITE setPhoneNumber)
    Q_PROPERTY(QString password READ password WRITE setPassword)
public:
    static inline const QString kSuccessNotification = QStringLiteral("phoneActivateSuccess");
    static inline const QString kRegisterType = QStringLiteral("1");
    static constexpr double kToastSeconds = 2.5;

    explicit PXPhoneActivateVC(QObject *parent = nullptr);
    ~PXPhoneActivateVC() override;

    QString phoneNumber() const { return phoneNumber_; }
    void setPhoneNumber(const QString &number) { phoneNumber_ = number; }
    QString password() const { return password_; }
    void setPassword(const QString &password) { password_ = password; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void activate();
    void activateDataDidLoad(const PXModelPtr &model);
    void getActivateCode();
    void getActivateCodeDataDidLoad(const PXModelPtr &model);
    // The code as it is sent: without surrounding white space and line ends.
    static QString trimmedCode(const QString &typed);

    UIScrollView *scrollView() const { return scrollView_; }
    UITextField *activateCodeTextField() const { return activateCodeTextField_; }
    UIBarButtonItem *submitItem() const { return submitItem_; }
    UIButton *resendButton() const { return resendButton_; }

private:
    QString phoneNumber_;
    QString password_;
    QPointer<UIScrollView> scrollView_;
    QPointer<UITextField> activateCodeTextField_;
    QPointer<UIBarButtonItem> submitItem_;
    QPointer<UIButton> resendButton_;
    std::shared_ptr<PXUserService> activateService_;
    std::shared_ptr<PXUserService> getCodeService_;
};
