/*
 * Stores a count field's cart line and last count text as dynamic Qt properties on the field
 * itself, so they live as long as the field. The metatype declaration lets the shared pointer be
 * held in a QVariant.
 */
#include "Classes/Cart/NewCart/View/UITextField+PXCartNumTextField.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "platform/uikit/UITextField.h"

#include <QVariant>

Q_DECLARE_METATYPE(std::shared_ptr<PXCartProduct>)

namespace {
constexpr char kCartNumFieldProductKey[] = "_px_cart_num_field_product";
constexpr char kCartNumFieldTempCountKey[] = "_px_cart_num_field_temp_count";
} // namespace

std::shared_ptr<PXCartProduct> productPtr(const UITextField *field)
{
    if (!field)
        return nullptr;
    return field->property(kCartNumFieldProductKey).value<std::shared_ptr<PXCartProduct>>();
}

PXCartProduct *product(const UITextField *field)
{
    // The raw pointer stays valid only while the field's property still holds its own copy of the
    // shared pointer.
    return productPtr(field).get();
}

void setProduct(UITextField *field, const std::shared_ptr<PXCartProduct> &product)
{
    if (field)
        field->setProperty(kCartNumFieldProductKey, QVariant::fromValue(product));
}

QString tempCount(const UITextField *field)
{
    return field ? field->property(kCartNumFieldTempCountKey).toString() : QString();
}

void setTempCount(UITextField *field, const QString &tempCount)
{
    if (field)
        field->setProperty(kCartNumFieldTempCountKey, tempCount);
}
