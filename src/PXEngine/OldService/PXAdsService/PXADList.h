#pragma once

#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>

// The answer of an advertisement request: the slot's paid products (in the middle, above and
// below the slot's own content), whether they are books, the slot's style and its click-log
// URL. The three lists are empty, never absent, when the answer has none.
class PXADList : public PXModel
{
    PX_TEXT_FIELD(ad_style, setAd_style)
    PX_TEXT_FIELD(logUrl, setLogUrl)

public:
    using Products = QList<std::shared_ptr<CommonProduct>>;

    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXADList"); }

    bool isbook() const { return m_isbook; }
    void setIsbook(bool v) { m_isbook = v; }
    const Products &products() const { return m_products; }
    void setProducts(Products v) { m_products = std::move(v); }
    const Products &productsTop() const { return m_productsTop; }
    void setProductsTop(Products v) { m_productsTop = std::move(v); }
    const Products &productsBottom() const { return m_productsBottom; }
    void setProductsBottom(Products v) { m_productsBottom = std::move(v); }

private:
    bool m_isbook = false;
    Products m_products;
    Products m_productsTop;
    Products m_productsBottom;
};
