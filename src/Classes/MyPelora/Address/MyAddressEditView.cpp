/*
 * Builds the delivery-address form and sends it to the address service. The form is six boxed rows
 * in a scroll view under a fixed header, and setAddressItem can prefill it from an existing
 * address. The chosen region lives in selectRegionDict_, which is written by setAddressItem or by
 * confirming the region picker. The region field never takes typing: focusing it opens the picker
 * instead. Saving reads the trimmed texts, runs checkMessage, then adds or modifies through a
 * service made on first use. The service's answer comes back through answerArrived, which closes
 * the slide layer on success.
 */
#include "Classes/MyPelora/Address/MyAddressEditView.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/Address/AddressStyle.h"
#include "Classes/ProductPage/ProductRegionPicker.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

namespace {

// The chosen region's keys.
const QString kEditProvinceId = QStringLiteral("province_id");
const QString kEditProvinceName = QStringLiteral("province_name");
const QString kEditCityId = QStringLiteral("city_id");
const QString kEditCityName = QStringLiteral("city_name");
const QString kEditTownId = QStringLiteral("town_id");
const QString kEditTownName = QStringLiteral("town_name");
// Serves both as the toast text and as the value saveAddress compares against to reopen the
// picker, so both uses stay in step through this one constant.
const QString kEditRegionMissing = QStringLiteral("请选择地区");

// Header (one rectangle table; widths follow the editor).
const QRectF kEditCloseFrame{0, 0, 60, 49};
constexpr double kEditTitleInset = 60;
constexpr double kEditTitleFontSize = 22;

// One boxed row, relative to its box.
const QRectF kEditMarkFrame{0, 15, 25, 15};
const QRectF kEditCaptionFrame{25, 10, 70, 20};
constexpr double kEditFieldX = 100;
constexpr double kEditFieldY = 10;
constexpr double kEditFieldWidthLess = 110;
constexpr double kEditFieldHeight = 20;
constexpr double kEditMarkFontSize = 18;
constexpr double kEditTextFontSize = 14;

// Under the rows.
constexpr double kEditNoteGap = 10;
constexpr double kEditNoteIconX = 30;
constexpr double kEditNoteIconSide = 17.5;
constexpr double kEditNoteTextGap = 8;
const QSizeF kEditNoteSize{300, 20};
constexpr double kEditSaveGap = 20;
const QRectF kEditSaveFrame{164, 0, 184, 40};
constexpr double kEditSaveFontSize = 19;

struct EditRowInfo {
    const char *mark;
    const char *caption;
};
// Top to bottom; the mobile row stands above the telephone row.
const EditRowInfo kEditRows[] = {
    {" * ", "收  货  人"}, {" * ", "收货地址"}, {" * ", "街道地址"},
    {" * ", "邮      编"}, {"   ", "手      机"}, {"   ", "固定电话"},
};
// Six rows; setSomethingTextField assigns fields.at(0) to fields.at(5) by this order and places
// the note below the last row using this count.
constexpr int kEditRowCount = int(std::size(kEditRows));

// An address part's id and name, or two empty texts when it has no name.
QPair<QString, QString> editRegionPart(const QString &id, const QString &name)
{
    // A part counts only when its name is set, so an id with an empty name, e.g. ("12", ""), gives
    // ("", ""), and a null id with a name becomes an empty, non-null id.
    return name.isEmpty() ? QPair<QString, QString>(QStringLiteral(""), QStringLiteral("")) : QPair<QString, QString>(id.isNull() ? QStringLiteral("") : id, name);
}

QString editRegionValue(const QVariantMap &region, const QString &key)
{
    // A missing key gives an empty string, so an empty region dictionary reads as "no province
    // chosen".
    return region.value(key).toString();
}

} // namespace

// Vertical layout: header 0 to 49, a 1-point line at 49, and the scroll view from 50 down to the
// frame's bottom.
MyAddressEditView::MyAddressEditView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::white);
    // The region panel waits below the bottom edge.
    setClipsToBounds(true);
    const double width = frame.width();
    toolsView_ = new UIView(QRectF(0, 0, width, kHeaderHeight));
    toolsView_->setBackgroundColor(Qt::white);
    addSubview(toolsView_);
    UIButton *close = UIButton::buttonWithType(UIButtonType::Custom);
    close->setFrame(kEditCloseFrame);
    close->setImage(UIImage::imageNamed(QStringLiteral("btn_close.png")));
    close->addTarget(this, [this](UIControl *, UIEvent *) { cancel(); }, UIControlEventTouchUpInside);
    toolsView_->addSubview(close);
    // Centred between 60-point insets on both sides; e.g. a 512-wide editor gives a title 392
    // wide.
    titleLbl_ = addressLabel(toolsView_, QRectF(kEditTitleInset, 0, width - 2 * kEditTitleInset, kHeaderHeight), kEditTitleFontSize,
                          kAddressTextColor);
    titleLbl_->setTextAlignment(NSTextAlignment::Center);
    titleLbl_->setText(kAddTitle);
    auto *line = new UIView(QRectF(0, kHeaderHeight, width, 1));
    line->setBackgroundColor(kAddressLineColor);
    addSubview(line);

    // For a frame 700 high, the scroll view spans y 50 to 700, 650 high.
    scrollView_ = new UIScrollView(QRectF(0, kHeaderHeight + 1, width, frame.height() - kHeaderHeight - 1));
    scrollView_->setAlwaysBounceVertical(true);
    scrollView_->setDelegate(this);
    addSubview(scrollView_);
    // Needs scrollView_ to exist, since every row, the note and the save button are added to it.
    setSomethingTextField();
}

MyAddressEditView::~MyAddressEditView()
{
    // Either service may never have been made if the user never saved, hence the null check before
    // releasing.
    for (const auto &service : {addAddressService_, updateAddressService_})
        if (service)
            service->releaseService();
}

UITextField *MyAddressEditView::addRow(int index, const QString &mark, const QString &caption)
{
    // Row `index` sits at y = 20 + index·50 within the scroll view; e.g. index 3 gives y 170. Its
    // box is the editor width minus 40, and the field inside is the box width minus 110.
    const double boxWidth = frame().width() - 2 * kRowX;
    auto *box = new UIView(QRectF(kRowX, kFirstRowY + index * (kRowHeight + kRowGap), boxWidth, kRowHeight));
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(kAddressBoxBorder);
    scrollView_->addSubview(box);
    UILabel *markLabel = addressLabel(box, kEditMarkFrame, kEditMarkFontSize, kAddressRed);
    markLabel->setTextAlignment(NSTextAlignment::Center);
    markLabel->setText(mark);
    addressLabel(box, kEditCaptionFrame, kEditTextFontSize, kAddressGreyText)->setText(caption);
    auto *field = new UITextField(QRectF(kEditFieldX, kEditFieldY, boxWidth - kEditFieldWidthLess, kEditFieldHeight));
    field->setFont(UIFont::systemFontOfSize(kEditTextFontSize));
    field->setTextColor(kAddressTextColor);
    field->setBorderStyle(UITextBorderStyle::None);
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    // Every field routes its begin-editing and return through this view, which is how the region
    // field opens the picker and return moves focus on.
    field->setDelegate(this);
    box->addSubview(field);
    return field;
}

void MyAddressEditView::setSomethingTextField()
{
    QList<UITextField *> fields;
    for (int i = 0; i < kEditRowCount; ++i)
        fields.append(addRow(i, QString::fromUtf8(kEditRows[i].mark), QString::fromUtf8(kEditRows[i].caption)));
    receiverTextField_ = fields.at(0);
    regionTextField_ = fields.at(1);
    addressDetailTextField_ = fields.at(2);
    postcodeTextField_ = fields.at(3);
    mobileTextField_ = fields.at(4);
    telTextField_ = fields.at(5);

    // Six rows end at 20 + 6·50 − 10 = 310, so with a 10-point gap the note's top is at 320.
    const double noteY = kFirstRowY + kEditRowCount * (kRowHeight + kRowGap) - kRowGap + kEditNoteGap;
    auto *icon = new UIImageView(QRectF(kEditNoteIconX, noteY, kEditNoteIconSide, kEditNoteIconSide));
    icon->setImage(UIImage::imageNamed(QStringLiteral("toast_warning.png")));
    scrollView_->addSubview(icon);
    addressLabel(scrollView_, QRectF(QPointF(kEditNoteIconX + kEditNoteIconSide + kEditNoteTextGap, noteY), kEditNoteSize),
              kEditTextFontSize, kAddressGreyText)
        ->setText(QStringLiteral("手机和固定电话，选择其中一项填写即可。"));

    saveButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    // The button's top lands at 320 + 17.5 + 20 = 357.5 and its bottom at 397.5, so the content
    // height becomes 417.5.
    saveButton_->setFrame(kEditSaveFrame.translated(0, noteY + kEditNoteIconSide + kEditSaveGap));
    saveButton_->setBackgroundColor(kAddressRed);
    saveButton_->setTitle(QStringLiteral("保存"));
    saveButton_->setTitleColor(Qt::white);
    saveButton_->titleLabel()->setFont(UIFont::systemFontOfSize(kEditSaveFontSize));
    saveButton_->addTarget(this, [this](UIControl *, UIEvent *) { saveAddress(); }, UIControlEventTouchUpInside);
    scrollView_->addSubview(saveButton_);
    scrollView_->setContentSize(QSizeF(frame().width(), saveButton_->frame().bottom() + kEditSaveGap));
}

QString MyAddressEditView::regionText(const QString &province, const QString &city, const QString &town)
{
    // Empty city or town names are dropped with their space; e.g. ("P", "", "T") gives "P T", and
    // ("P", "C", "") gives "P C".
    QString text = province;
    if (!city.isEmpty())
        text += QStringLiteral(" %1").arg(city);
    if (!town.isEmpty())
        text += QStringLiteral(" %1").arg(town);
    return text;
}

void MyAddressEditView::setAddressItem(const std::shared_ptr<CustSetting> &item)
{
    // A null item leaves the editor in add mode with its add title and empty fields.
    if (!item)
        return;
    addressItem_ = item;
    titleLbl_->setText(kModifyTitle);
    receiverTextField_->setText(item->ship_name());
    addressDetailTextField_->setText(item->ship_address());
    postcodeTextField_->setText(item->ship_zip());
    telTextField_->setText(item->ship_tel());
    mobileTextField_->setText(item->ship_mb());
    // The shown text follows the names, and the dictionary below keeps the ids, blanking any part
    // whose name is empty.
    regionTextField_->setText(regionText(item->province_name(), item->city_name(), item->town_name()));
    const auto province = editRegionPart(item->province_id(), item->province_name());
    const auto city = editRegionPart(item->city_id(), item->city_name());
    const auto town = editRegionPart(item->town_id(), item->town_name());
    selectRegionDict_ = {{kEditProvinceId, province.first}, {kEditProvinceName, province.second},
                         {kEditCityId, city.first},         {kEditCityName, city.second},
                         {kEditTownId, town.first},         {kEditTownName, town.second}};
}

void MyAddressEditView::cancel()
{
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

// ---- the region panel ----

void MyAddressEditView::showPickerView()
{
    const double width = frame().width();
    const double height = frame().height();
    // Made on first use only and kept as a subview for the editor's life. Its frame starts at y =
    // height, just below the bottom edge, where clipsToBounds hides it.
    if (!pickerToolView_) {
        pickerToolView_ = new ProductRegionPicker(width);
        pickerToolView_->setFrame(QRectF(0, height, width, ProductRegionPicker::kPanelHeight));
        pickerToolView_->closeButton()->addTarget(this, [this](UIControl *, UIEvent *) { closePickerView(); }, UIControlEventTouchUpInside);
        pickerToolView_->confirmButton()->addTarget(this, [this](UIControl *, UIEvent *) { saveRegionInfo(); }, UIControlEventTouchUpInside);
        addSubview(pickerToolView_);
    }
    // The columns are read from the region table once per editor.
    pickerToolView_->loadLists();
    // The keyboard goes down before the panel rises, so the two never overlap.
    resignFields();
    bringSubviewToFront(pickerToolView_);
    // Set before the slide starts, so isPickerShown is already true during the animation.
    pickerShown_ = true;
    pickerToolView_->slideUp(QSizeF(width, height));
}

void MyAddressEditView::closePickerView()
{
    // Makes closing idempotent; textFieldShouldBeginEditing calls this for every ordinary field
    // even when the panel is down.
    if (!pickerToolView_ || !pickerShown_)
        return;
    pickerShown_ = false;
    pickerToolView_->slideDown(frame().size());
}

void MyAddressEditView::saveRegionInfo()
{
    if (!pickerToolView_)
        return;
    // The chosen item of one column (0 province, 1 city, 2 town). An empty column or an
    // out-of-range selected row gives a default item. Its null id and name become empty texts, so
    // confirming empty columns stores an empty province id, which checkMessage then rejects.
    const auto chosen = [this](int component) -> PXAddressItem {
        const QList<PXAddressItem> &items = component == 0   ? pickerToolView_->provinceArray()
                                            : component == 1 ? pickerToolView_->cityArray()
                                                             : pickerToolView_->townArray();
        const int row = pickerToolView_->addressPickerView()->selectedRowInComponent(component);
        PXAddressItem item;
        if (!items.isEmpty() && row >= 0 && row < items.size())
            item = items.at(row);
        item.addressId = item.addressId.isNull() ? QStringLiteral("") : item.addressId;
        item.addressName = item.addressName.isNull() ? QStringLiteral("") : item.addressName;
        return item;
    };
    const PXAddressItem province = chosen(0);
    const PXAddressItem city = chosen(1);
    const PXAddressItem town = chosen(2);
    selectRegionDict_ = {{kEditProvinceId, province.addressId}, {kEditProvinceName, province.addressName},
                         {kEditCityId, city.addressId},         {kEditCityName, city.addressName},
                         {kEditTownId, town.addressId},         {kEditTownName, town.addressName}};
    regionTextField_->setText(regionText(province.addressName, city.addressName, town.addressName));
    // The panel is marked down before the street field gets focus; that focus calls
    // closePickerView again, which then returns at once.
    closePickerView();
    addressDetailTextField_->becomeFirstResponder();
}

// ---- focus ----

void MyAddressEditView::resignFields()
{
    // QPointer::data() yields null for a field already destroyed, and the loop skips those.
    for (UITextField *field : {receiverTextField_.data(), regionTextField_.data(), addressDetailTextField_.data(),
                               postcodeTextField_.data(), telTextField_.data(), mobileTextField_.data()})
        if (field)
            field->resignFirstResponder();
}

bool MyAddressEditView::textFieldShouldBeginEditing(UITextField *textField)
{
    if (textField == regionTextField_) {
        showPickerView();
        // Refusing the edit keeps the keyboard away from the region field; the picker is its only
        // input.
        return false;
    }
    closePickerView();
    return true;
}

bool MyAddressEditView::textFieldShouldReturn(UITextField *textField)
{
    // Return moves receiver to the picker, street to postcode, postcode to telephone, telephone to
    // mobile, and mobile to saving. Returning false every time keeps the fields from acting on
    // return themselves.
    if (textField == receiverTextField_)
        showPickerView();
    else if (textField == addressDetailTextField_)
        postcodeTextField_->becomeFirstResponder();
    else if (textField == postcodeTextField_)
        telTextField_->becomeFirstResponder();
    else if (textField == telTextField_)
        mobileTextField_->becomeFirstResponder();
    else if (textField == mobileTextField_)
        saveAddress();
    return false;
}

void MyAddressEditView::scrollViewWillBeginDragging(UIScrollView *)
{
    resignFields();
}

// ---- saving ----

QString MyAddressEditView::checkMessage(const Form &form, const QVariantMap &region)
{
    // Checks run in this fixed order and only the first failure's message is returned.
    if (form.receiver.isEmpty())
        return QStringLiteral("请填写收货人姓名");
    // A province must have been chosen: confirming empty columns chooses nothing.
    if (editRegionValue(region, kEditProvinceId).isEmpty())
        return kEditRegionMissing;
    if (form.street.isEmpty())
        return QStringLiteral("请填写街道地址");
    if (form.postcode.isEmpty())
        return QStringLiteral("请填写邮政编码");
    // Either number alone passes; only both empty fails.
    if (form.mobile.isEmpty() && form.tel.isEmpty())
        return QStringLiteral("请填写手机或固定电话");
    return {};
}

MyAddressEditView::Form MyAddressEditView::readForm()
{
    Form form;
    form.receiver = receiverTextField_->text().trimmed();
    form.street = addressDetailTextField_->text().trimmed();
    form.postcode = postcodeTextField_->text().trimmed();
    form.mobile = mobileTextField_->text().trimmed();
    form.tel = telTextField_->text().trimmed();
    return form;
}

bool MyAddressEditView::regionUnchanged() const
{
    // With no handed-in address there is nothing to compare with, so the region counts as changed.
    if (!addressItem_)
        return false;
    const auto province = editRegionPart(addressItem_->province_id(), addressItem_->province_name());
    const auto city = editRegionPart(addressItem_->city_id(), addressItem_->city_name());
    const auto town = editRegionPart(addressItem_->town_id(), addressItem_->town_name());
    // Only ids are compared, not names; parts blanked by editRegionPart compare as empty on both
    // sides.
    return editRegionValue(selectRegionDict_, kEditProvinceId) == province.first &&
           editRegionValue(selectRegionDict_, kEditCityId) == city.first &&
           editRegionValue(selectRegionDict_, kEditTownId) == town.first;
}

void MyAddressEditView::showFailure(const QString &message)
{
    PXPadToast::showToastFromView(this, PXToastTypeFail, message, kFailToastSeconds);
}

void MyAddressEditView::saveAddress()
{
    const Form form = readForm();
    resignFields();
    const QString failure = checkMessage(form, selectRegionDict_);
    if (!failure.isEmpty()) {
        // A missing region reopens the picker as well as showing the toast; other failures only
        // toast.
        if (failure == kEditRegionMissing)
            showPickerView();
        showFailure(failure);
        return;
    }
    const QString provinceId = editRegionValue(selectRegionDict_, kEditProvinceId);
    const QString cityId = editRegionValue(selectRegionDict_, kEditCityId);
    const QString townId = editRegionValue(selectRegionDict_, kEditTownId);
    if (addressItem_) {
        // Made once and reused by later saves; its answer returns through updateAddressResult on
        // this view.
        if (!updateAddressService_)
            updateAddressService_ = std::make_shared<PXAddressService>(this, &MyAddressEditView::updateAddressResult);
        // The sub-district and the identity card are not on the form: an unchanged region keeps
        // the address's own sub-district, and the card number is left to the server.
        const QString quarterId = regionUnchanged() ? addressItem_->quarter_id() : QStringLiteral("");
        // The last argument goes as a null QString here, while the add path below passes an empty
        // literal in that place.
        updateAddressService_->modifyAddressByAddressId(addressItem_->addr_id(), provinceId, cityId, townId, quarterId, form.street,
                                                        form.receiver, form.postcode, form.mobile, form.tel, QString());
    } else {
        if (!addAddressService_)
            addAddressService_ = std::make_shared<PXAddressService>(this, &MyAddressEditView::addAddressResult);
        // A new address always sends an empty sub-district, since the form has no field for one.
        addAddressService_->addAddress(provinceId, cityId, townId, QStringLiteral(""), form.street, form.receiver, form.postcode, form.mobile,
                                       form.tel, QStringLiteral(""));
    }
}

void MyAddressEditView::addAddressResult(const PXModelPtr &model)
{
    answerArrived(model);
}

void MyAddressEditView::updateAddressResult(const PXModelPtr &model)
{
    answerArrived(model);
}

void MyAddressEditView::answerArrived(const PXModelPtr &model)
{
    // A missing answer still toasts, with an empty message.
    if (!model || model->hasError()) {
        showFailure(model ? model->errorMsg() : QString());
        return;
    }
    PXPadToast::showToastFromView(this, PXToastTypeSuccess, kSavedText, kFailToastSeconds);
    // The completion block runs before the slide layer closes, while this editor is still shown.
    if (completionBlock_)
        completionBlock_();
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}
