#pragma once

#include "Classes/Cart/NewCart/Common/PXCouponAndMoneyService.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

// The slide-in panel in which the shopper activates a coupon ("激活礼券", actiType 0) or a gift
// card ("激活礼品卡", any other actiType) by its number and, when it has one, its password. The
// opener (the coupon or gift-card screen) sets actiType and itself as delegate; after a good
// answer the panel tells the delegate (held weakly: a destroyed opener is not called) to load
// its list again and closes itself. A failed answer leaves the panel open with both texts.
//
// The number is sent as typed (only an empty one is refused); the password goes in the
// request's POST body through PXCouponAndMoneyService, never into a URL or a debug line. One
// activation at a time: a tap on "激活" while one is out sends nothing.
//
// Main thread only.
class ActionCouponViewController : public UIViewController, public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr double kToastSeconds = 2;

    explicit ActionCouponViewController(QObject *parent = nullptr);
    ~ActionCouponViewController() override;

    int actiType() const { return actiType_; }
    void setActiType(int type) { actiType_ = type; }
    // The opener; it must adopt PXGiftCardDelegate to be told about a success.
    QObject *delegate() const { return delegate_.data(); }
    void setDelegate(QObject *delegate) { delegate_ = delegate; }

    // The panel's frame; set by the opener before the view loads.
    void setPanelFrame(const QRectF &frame) { panelFrame_ = frame; }
    void loadView() override;
    void viewDidLoad() override;
    void btnPress();
    void activateCouponMoneyDataLoad(const PXModelPtr &model);
    void closePress();
    bool textFieldShouldClear(UITextField *textField) override;

    UITextField *textCardIdField() const { return textCardIdField_; }
    UITextField *textPasswordField() const { return textPasswordField_; }
    UIButton *activateButton() const { return activateButton_; }
    bool isActivating() const { return activating_; }
    QString titleText() const;

private:
    QRectF panelFrame_{0, 0, 512, 748};
    UITextField *addEntryBox(double y, const QString &caption);

    int actiType_ = 0;
    QPointer<QObject> delegate_;
    QPointer<UITextField> textCardIdField_;
    QPointer<UITextField> textPasswordField_;
    QPointer<UIButton> activateButton_;
    std::shared_ptr<PXCouponAndMoneyService> couponAndMoneyService_;
    bool activating_ = false;
};
