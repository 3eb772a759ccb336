#pragma once

#include "Classes/ProductPage/ProductRegionPicker.h"
#include "PXEngine/OldService/PXAddressService/PXAddressService.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

// The delivery-address form of the address book's slide-in panel: "新增收货地址" for a new
// address, "修改收货地址" once setAddressItem() has handed in one to change. Six boxed rows
// (receiver, region, street, postcode, mobile, telephone); the region comes from the shared
// three-column region panel (ProductRegionPicker over the device's region table) sliding up from
// the editor's bottom edge, never from typing. "保存" checks the form in a fixed order, sends
// "add_address_new" or "modify_address_new" and, on success, runs the completion block (the
// address book reloads) and closes the panel.
//
// A change leaves alone what the form does not show: while the region stays as it was, the
// address's own sub-district goes back to the server, and the identity-card number is not sent.
// The region check wants a chosen province: confirming empty columns does not pass it.
//
// Services: addAddressService adds, updateAddressService modifies (one kind each), both made on
// first save. Main thread only.
class MyAddressEditView : public UIView, public UIScrollViewDelegate, public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr double kHeaderHeight = 49;
    static constexpr double kRowHeight = 40;
    static constexpr double kRowGap = 10;
    static constexpr double kFirstRowY = 20;
    static constexpr double kRowX = 20;
    static constexpr double kFailToastSeconds = 2.5;
    static inline const QString kAddTitle = QStringLiteral("新增收货地址");
    static inline const QString kModifyTitle = QStringLiteral("修改收货地址");
    static inline const QString kSavedText = QStringLiteral("保存成功");

    // The typed texts the checks read (trimmed).
    struct Form {
        QString receiver;
        QString street;
        QString postcode;
        QString mobile;
        QString tel;
    };

    explicit MyAddressEditView(const QRectF &frame);
    ~MyAddressEditView() override;

    void setAddressItem(const std::shared_ptr<CustSetting> &item);
    const std::shared_ptr<CustSetting> &addressItem() const { return addressItem_; }
    void setCompletionBlock(std::function<void()> block) { completionBlock_ = std::move(block); }
    const std::function<void()> &completionBlock() const { return completionBlock_; }

    void cancel();
    void saveAddress();
    void showPickerView();
    void closePickerView();
    void saveRegionInfo();
    void addAddressResult(const PXModelPtr &model);
    void updateAddressResult(const PXModelPtr &model);

    // The first failed check's message, empty when the form may be sent. `region` is what the
    // picker (or the handed-in address) chose.
    static QString checkMessage(const Form &form, const QVariantMap &region);
    // "province city district", each part only when its name is not empty.
    static QString regionText(const QString &province, const QString &city, const QString &town);

    // ---- text fields and the form's scrolling ----
    bool textFieldShouldBeginEditing(UITextField *textField) override;
    bool textFieldShouldReturn(UITextField *textField) override;
    void scrollViewWillBeginDragging(UIScrollView *scrollView) override;

    UILabel *titleLbl() const { return titleLbl_; }
    UIScrollView *scrollView() const { return scrollView_; }
    UITextField *receiverTextField() const { return receiverTextField_; }
    UITextField *regionTextField() const { return regionTextField_; }
    UITextField *addressDetailTextField() const { return addressDetailTextField_; }
    UITextField *postcodeTextField() const { return postcodeTextField_; }
    UITextField *telTextField() const { return telTextField_; }
    UITextField *mobileTextField() const { return mobileTextField_; }
    UIButton *saveButton() const { return saveButton_; }
    ProductRegionPicker *pickerToolView() const { return pickerToolView_; }
    const QVariantMap &selectRegionDict() const { return selectRegionDict_; }
    // Whether the region panel is up (or on its way up).
    bool isPickerShown() const { return pickerShown_; }

private:
    void setSomethingTextField();
    UITextField *addRow(int index, const QString &mark, const QString &caption);
    Form readForm();
    void resignFields();
    bool regionUnchanged() const;
    void showFailure(const QString &message);
    void answerArrived(const PXModelPtr &model);

    QPointer<UIView> toolsView_;
    QPointer<UILabel> titleLbl_;
    QPointer<UIScrollView> scrollView_;
    std::shared_ptr<PXAddressService> addAddressService_;
    std::shared_ptr<PXAddressService> updateAddressService_;
    QPointer<UITextField> receiverTextField_;
    QPointer<UITextField> regionTextField_;
    QPointer<UITextField> addressDetailTextField_;
    QPointer<UITextField> postcodeTextField_;
    QPointer<UITextField> telTextField_;
    QPointer<UITextField> mobileTextField_;
    QPointer<UIButton> saveButton_;
    std::function<void()> completionBlock_;
    QPointer<ProductRegionPicker> pickerToolView_;
    QVariantMap selectRegionDict_;
    std::shared_ptr<CustSetting> addressItem_;
    bool pickerShown_ = false;
};
