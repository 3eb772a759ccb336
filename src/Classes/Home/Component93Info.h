/*
 * Declares the coupon product, the section that holds a list of them, and the component that holds
 * the sections. Products and sections register text fields. Each section's products live outside
 * its registry: they are read through product_list() and filled through mutableProduct_list(). The
 * component registers nothing of its own and keeps its page values as raw PXJson.
 */
#pragma once

#include "Classes/Home/Compo.h"

class RoverivProduct : public PXModel
{
    PX_TEXT_FIELD(coupon_money, setCoupon_money)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(product_id, setProduct_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("RoverivProduct"); }
    // The product describes itself by id alone; for example, id 123 prints "Product:123".
    QString description() override { return QStringLiteral("Product:") + product_id(); }
};

class Section93 : public PXModel
{
    PX_TEXT_FIELD(apply_id, setApply_id)
    PX_TEXT_FIELD(banner_url, setBanner_url)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Section93"); }
    QString description() override { return QStringLiteral("Section93"); }
    const QList<std::shared_ptr<RoverivProduct>> &product_list() const { return m_product_list; }
    QList<std::shared_ptr<RoverivProduct>> &mutableProduct_list() { return m_product_list; }

private:
    QList<std::shared_ptr<RoverivProduct>> m_product_list;
};

// Component 93: sections of coupon products. Its page fields keep the values as they come
// (numbers stay numbers).
class Component93Info : public PXModel
{
public:
    QString className() const override { return QStringLiteral("Component93Info"); }
    QString description() override { return QStringLiteral("Component 93:") + pageName.description(); }

    QList<std::shared_ptr<Section93>> sections;
    PXJson pageSize;
    PXJson pageCount;
    PXJson pageName;
    PXJson page_id;
    PXJson component_id;  // never filled
};
