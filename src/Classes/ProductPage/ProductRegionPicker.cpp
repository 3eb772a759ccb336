/*
 * Builds the region panel: a white view with a bar holding a close button, a title and a confirm
 * button between two grey lines, over a three-column picker that this object feeds as data source
 * and delegate. loadLists fills the three lists once from the shared address manager. Selecting a
 * row refills the dependent columns and resets them to row 0. chosenRegion reads the selected rows
 * back into a text and an id, which saveRegion stores in the standard user defaults under the two
 * keys the static readers read. slideUp and slideDown animate the panel's centre against a host
 * size.
 */
#include "Classes/ProductPage/ProductRegionPicker.h"

#include "Classes/ProductPage/ProductPageStyle.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

namespace {
constexpr double kRegionButtonWidth = 40;

UIView *regionLine(double y, double width)
{
    auto *line = new UIView(QRectF(0, y, width, 1));
    line->setBackgroundColor(productGrey(220));
    return line;
}

// Icon buttons are kRegionButtonWidth wide and as tall as the bar; the title label takes the width
// between the two.
UIButton *regionIconButton(double x, const QString &picture)
{
    UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(QRectF(x, 0, kRegionButtonWidth, ProductRegionPicker::kBarHeight));
    button->setImage(UIImage::imageNamed(picture));
    return button;
}
} // namespace

ProductRegionPicker::ProductRegionPicker(double width) : UIView(QRectF(0, 0, width, kPanelHeight))
{
    setBackgroundColor(Qt::white);
    addSubview(regionLine(0, width));
    closeButton_ = regionIconButton(0, QStringLiteral("cart_close_icon.png"));
    addSubview(closeButton_);
    auto *title = new UILabel(QRectF(kRegionButtonWidth, 0, width - 2 * kRegionButtonWidth, kBarHeight));
    title->setBackgroundColor(Qt::transparent);
    title->setTextAlignment(NSTextAlignment::Center);
    title->setFont(UIFont::systemFontOfSize(16));
    title->setTextColor(productGrey(50));
    title->setText(QStringLiteral("请选择收货地区"));
    addSubview(title);
    confirmButton_ = regionIconButton(width - kRegionButtonWidth, QStringLiteral("cart_ok_icon.png"));
    addSubview(confirmButton_);
    addSubview(regionLine(kBarHeight, width));
    // The picker sits under the bar, and 45 + 216 = 261 is the panel height, so the picker fills
    // the rest of the panel.
    addressPickerView_ = new UIPickerView(QRectF(0, kBarHeight, width, kPickerHeight));
    addressPickerView_->setShowsSelectionIndicator(true);
    addressPickerView_->setDataSource(this);
    addressPickerView_->setDelegate(this);
    addSubview(addressPickerView_);
}

void ProductRegionPicker::loadLists()
{
    // Runs once per panel. The lookup session is made before the lookups and kept as a member for
    // the panel's life.
    if (listsLoaded_)
        return;
    listsLoaded_ = true;
    lookupSession_ = std::make_unique<DBManger::LookupSession>();
    PXAddressManager *regions = PXAddressManager::sharedManger();
    provinceArray_ = regions->getAllProvinceAddressItem();
    // An empty province list leaves cities and districts empty instead of reading first() of an
    // empty list; an empty city list does the same for districts.
    cityArray_ = provinceArray_.isEmpty() ? QList<PXAddressItem>() : regions->filterAddressItemByParentId(provinceArray_.first().addressId);
    townArray_ = cityArray_.isEmpty() ? QList<PXAddressItem>() : regions->filterAddressItemByParentId(cityArray_.first().addressId);
    addressPickerView_->reloadAllComponents();
}

const QList<PXAddressItem> &ProductRegionPicker::column(int component) const
{
    // Any component other than 0 or 1 maps to the districts.
    return component == 0 ? provinceArray_ : component == 1 ? cityArray_ : townArray_;
}

int ProductRegionPicker::pickerViewNumberOfRowsInComponent(UIPickerView *, int component)
{
    return int(column(component).size());
}

QString ProductRegionPicker::pickerViewTitleForRow(UIPickerView *, int row, int component)
{
    const QList<PXAddressItem> &items = column(component);
    // Rows out of range give an empty title instead of reading past the list.
    return row >= 0 && row < items.size() ? items.at(row).addressName : QString();
}

void ProductRegionPicker::pickerViewDidSelectRow(UIPickerView *picker, int row, int component)
{
    PXAddressManager *regions = PXAddressManager::sharedManger();
    // Rows out of range are ignored; a district selection changes nothing else.
    if (component == 0 && row >= 0 && row < provinceArray_.size()) {
        cityArray_ = regions->filterAddressItemByParentId(provinceArray_.at(row).addressId);
        townArray_ = cityArray_.isEmpty() ? QList<PXAddressItem>() : regions->filterAddressItemByParentId(cityArray_.first().addressId);
        picker->reloadComponent(1);
        picker->reloadComponent(2);
        // The dependent columns were rebuilt from the first city, so their selections go back to
        // row 0 to stay in step with the new lists.
        picker->selectRow(0, 1, false);
        picker->selectRow(0, 2, false);
    } else if (component == 1 && row >= 0 && row < cityArray_.size()) {
        townArray_ = regions->filterAddressItemByParentId(cityArray_.at(row).addressId);
        picker->reloadComponent(2);
        picker->selectRow(0, 2, false);
    }
}

void ProductRegionPicker::slideUp(const QSizeF &hostSize)
{
    // The QPointer lets the animation block skip the move when the panel is gone before the block
    // runs.
    QPointer<ProductRegionPicker> panel(this);
    UIView::animate(kSlideSeconds, [panel, hostSize] {
        if (panel)
            panel->setCenter(QPointF(hostSize.width() / 2, hostSize.height() - kPanelHeight / 2));
    });
}

void ProductRegionPicker::slideDown(const QSizeF &hostSize)
{
    QPointer<ProductRegionPicker> panel(this);
    UIView::animate(kSlideSeconds, [panel, hostSize] {
        if (panel)
            panel->setCenter(QPointF(hostSize.width() / 2, hostSize.height() + kPanelHeight / 2));
    });
}

ProductRegionPicker::Region ProductRegionPicker::chosenRegion() const
{
    const auto selected = [this](int component) -> PXAddressItem {
        const QList<PXAddressItem> &items = column(component);
        const int row = addressPickerView_->selectedRowInComponent(component);
        // A column with no rows or no selected row yields a default item, so its name is empty and
        // the joined text skips it.
        return !items.isEmpty() && row >= 0 && row < items.size() ? items.at(row) : PXAddressItem();
    };
    const PXAddressItem province = selected(0);
    const PXAddressItem city = selected(1);
    const PXAddressItem town = selected(2);
    Region region;
    region.text = province.addressName;
    if (!city.addressName.isEmpty())
        region.text += QLatin1Char(' ') + city.addressName;
    if (!town.addressName.isEmpty())
        region.text += QLatin1Char(' ') + town.addressName;
    // Falls back to the city's id when the district's id is not valid. A region whose columns name
    // no city then has no valid id, and saving it fails.
    region.id = PXFunction::checkStringValid(PXJson::fromString(town.addressId)) ? town.addressId : city.addressId;
    return region;
}

bool ProductRegionPicker::saveRegion(const Region &region)
{
    // An invalid id returns before any write. A valid id with an invalid text still stores the id
    // and leaves the stored area text as it was.
    if (!PXFunction::checkStringValid(PXJson::fromString(region.id)))
        return false;
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    if (PXFunction::checkStringValid(PXJson::fromString(region.text)))
        defaults->setObject(region.text, QString::fromLatin1(kSavedAreaKey));
    defaults->setObject(region.id, QString::fromLatin1(kSavedCityIdKey));
    defaults->synchronize();
    return true;
}

bool ProductRegionPicker::saveChosenRegionOrWarn(UIView *toastHost) const
{
    if (saveRegion(chosenRegion()))
        return true;
    // The toast is the only feedback; the return value tells the caller to keep the panel open.
    PXPadToast::showToastFromView(toastHost, PXToastTypeWarning, QString::fromUtf8(kIncompleteRegionText), kIncompleteToastSeconds);
    return false;
}

QString ProductRegionPicker::savedCityId()
{
    // Both readers return whatever was last stored under their key, whichever screen wrote it.
    return NSUserDefaults::standardUserDefaults()->stringForKey(QString::fromLatin1(kSavedCityIdKey));
}

QString ProductRegionPicker::savedArea()
{
    return NSUserDefaults::standardUserDefaults()->stringForKey(QString::fromLatin1(kSavedAreaKey));
}
