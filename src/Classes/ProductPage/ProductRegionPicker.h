#pragma once

#include "Classes/MyPelora/Address/DBManger.h"
#include "Classes/MyPelora/Address/PXAddressManager.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIPickerView.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>



// The delivery-region panel of the product page and the freight screen: a white panel 261
// points high with a close button, the title "请选择收货地区", a confirm button and a picker of
// three columns (province, city, district) filled from the region table. A new province
// brings its cities and the districts of its first city; a new city its districts. The owner
// places the panel below its view, slides it up and down and acts on the two buttons. The
// chosen region is kept in two preferences that both screens and the sign-in record share.
// Main thread only.
class ProductRegionPicker : public UIView, public UIPickerViewDataSource, public UIPickerViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kPanelHeight = 261;
    static constexpr double kBarHeight = 45;
    static constexpr double kPickerHeight = 216;
    static constexpr double kSlideSeconds = 0.25;
    static constexpr const char *kSavedCityIdKey = "product_saved_send_time_city_id";
    static constexpr const char *kSavedAreaKey = "product_saved_send_time_send_area";

    // The chosen region: its display name (province, city and district joined by spaces) and
    // the id of its deepest part with a valid id.
    struct Region {
        QString text;
        QString id;
    };

    explicit ProductRegionPicker(double width);

    // The first time: provinces, the cities of the first province, the districts of its first city.
    void loadLists();
    bool listsLoaded() const { return listsLoaded_; }
    const QList<PXAddressItem> &provinceArray() const { return provinceArray_; }
    const QList<PXAddressItem> &cityArray() const { return cityArray_; }
    const QList<PXAddressItem> &townArray() const { return townArray_; }
    UIPickerView *addressPickerView() const { return addressPickerView_; }
    UIButton *closeButton() const { return closeButton_; }
    UIButton *confirmButton() const { return confirmButton_; }

    // Slides the panel (in kSlideSeconds) up until its bottom meets the bottom edge of its host
    // of `hostSize`, or down until its top does.
    void slideUp(const QSizeF &hostSize);
    void slideDown(const QSizeF &hostSize);

    // The region of the selected rows (empty texts for a column without a selection).
    Region chosenRegion() const;
    // Stores a region whose id is valid (the text only when valid) and writes the store to
    // disk; false when the id is not valid and nothing was stored.
    static bool saveRegion(const Region &region);
    // Confirm: saves the chosen region, or, when the columns name no city (a region whose cities
    // the table lacks), says so in a warning toast over `toastHost` and saves nothing; the
    // caller then leaves the panel open for another choice.
    bool saveChosenRegionOrWarn(UIView *toastHost) const;
    static constexpr const char *kIncompleteRegionText = "请选择完整的收货地区";
    static constexpr double kIncompleteToastSeconds = 2;
    static QString savedCityId();
    static QString savedArea();

    // ---- picker ----
    int numberOfComponentsInPickerView(UIPickerView *) override { return 3; }
    int pickerViewNumberOfRowsInComponent(UIPickerView *, int component) override;
    QString pickerViewTitleForRow(UIPickerView *, int row, int component) override;
    void pickerViewDidSelectRow(UIPickerView *, int row, int component) override;

private:
    const QList<PXAddressItem> &column(int component) const;

    QList<PXAddressItem> provinceArray_;
    QList<PXAddressItem> cityArray_;
    QList<PXAddressItem> townArray_;
    bool listsLoaded_ = false;
    // The shopper turns the columns many times: every lookup of this panel shares one connection.
    std::unique_ptr<DBManger::LookupSession> lookupSession_;
    QPointer<UIPickerView> addressPickerView_;
    QPointer<UIButton> closeButton_;
    QPointer<UIButton> confirmButton_;
};
