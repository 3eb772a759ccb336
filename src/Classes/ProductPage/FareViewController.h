#pragma once

#include "Classes/ProductPage/ProductRegionPicker.h"
#include "platform/uikit/UITextView.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class PXCheckOutService;
class PXProductService;

// The freight query of one product ("运费查询"): the shopper picks a delivery region in a
// picker sliding up from the bottom and taps "查询"; the screen asks for the delivery terms of
// the product to that region and shows the freight, or "无货" when it cannot be delivered there.
// The region is kept in the preferences the product page shares, so it carries over between
// products and launches. The product page pushes it onto its panel's navigation stack. Main
// thread only.
class FareViewController : public UIViewController, public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr double kHeaderHeight = 50;
    static constexpr double kFailToastSeconds = 2.5;

    explicit FareViewController(QObject *parent = nullptr);
    ~FareViewController() override;

    void setProductID(const QString &id) { productID_ = id; }
    const QString &productID() const { return productID_; }
    void setInfoDic(const PXJson &info) { infoDic_ = info; }
    const PXJson &infoDic() const { return infoDic_; }
    const QString &sendArea() const { return sendArea_; }

    UITextField *inputField() const { return inputField_; }
    UITextView *textView() const { return textView_; }
    ProductRegionPicker *pickerToolView() const { return pickerToolView_; }
    const std::shared_ptr<PXProductService> &sendTimeService() const { return sendTimeService_; }
    const std::shared_ptr<PXCheckOutService> &fareService() const { return fareService_; }

    void loadSendTime();
    void SendTimeDataDidLoad(const PXModelPtr &answer);
    void showPickerView();
    void closePickerView();
    void saveRegionInfo();
    // The shop freight query (no control of the screen reaches it).
    void checkAction();
    void loadFareWith(const QString &shopId, const QString &cityId, const QString &templateId);
    void fareDidLoad(const PXModelPtr &answer);
    void backAction();

    bool textFieldShouldBeginEditing(UITextField *field) override;

protected:
    void viewDidLoad() override;

private:
    void layoutElements();

    QString productID_;
    PXJson infoDic_;
    QString sendArea_;
    QPointer<UITextField> inputField_;
    QPointer<UITextView> textView_;
    QPointer<ProductRegionPicker> pickerToolView_;
    std::shared_ptr<PXProductService> sendTimeService_;
    std::shared_ptr<PXCheckOutService> fareService_;
};
