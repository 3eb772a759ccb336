#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXBangService/ProductBestsellItem.h"

#include <QList>

#include <memory>

// The best-seller list answer: one item per entry of "product_list".
class ProductBestsell : public PXModel
{
public:
    QString className() const override { return QStringLiteral("ProductBestsell"); }
    QList<std::shared_ptr<ProductBestsellItem>> productList;
    // Declared by the answer's model; no answer fills it.
    QString totalnum;
};
