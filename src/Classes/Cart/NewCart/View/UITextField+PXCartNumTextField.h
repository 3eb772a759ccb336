#pragma once

#include <QString>

#include <memory>

class PXCartProduct;
class UITextField;

// UITextField(PXCartNumTextField): what a cart row's count field carries for the cart screen's
// editing handlers: the row's line and the count text the row showed at its last refresh (the
// text a cancelled edit goes back to). The field keeps the line alive. Both read as empty until
// set (and for a null field). Main thread only.
PXCartProduct *product(const UITextField *field);
std::shared_ptr<PXCartProduct> productPtr(const UITextField *field);
void setProduct(UITextField *field, const std::shared_ptr<PXCartProduct> &product);
QString tempCount(const UITextField *field);
void setTempCount(UITextField *field, const QString &tempCount);
