/*
 * Declares the flash-sale item and the flash-sale component as plain models. Every registered
 * field of both is text, prices, dates and counts included, and is registered in the .cpp.
 * Component87Info is not a Compo: it holds page fields plus a list of items, read through
 * sectionArray() and filled through mutableSectionArray().
 */
#pragma once

#include "Classes/Home/Compo.h"

// One flash-sale item.
class NewKillElement : public PXModel
{
    PX_TEXT_FIELD(banner_url, setBanner_url)
    PX_TEXT_FIELD(discount, setDiscount)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(label_seq, setLabel_seq)
    PX_TEXT_FIELD(label_word, setLabel_word)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(page_id, setPage_id)
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(sale_price, setSale_price)
    PX_TEXT_FIELD(section_type, setSection_type)
    PX_TEXT_FIELD(advance_date, setAdvance_date)
    PX_TEXT_FIELD(stock_status, setStock_status)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(apply_id, setApply_id)
    PX_TEXT_FIELD(consume_yb, setConsume_yb)
    PX_TEXT_FIELD(yb_kill_price, setYb_kill_price)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("NewKillElement"); }
};

// Flash-sale components 87, 116, 118 and 97: their items and the page they came from.
class Component87Info : public PXModel
{
    PX_TEXT_FIELD(component_id, setComponent_id)
    PX_TEXT_FIELD(page_name, setPage_name)
    PX_TEXT_FIELD(page_id, setPage_id)
    PX_TEXT_FIELD(page_count, setPage_count)
    PX_TEXT_FIELD(current_page, setCurrent_page)
    PX_TEXT_FIELD(sort, setSort)
    PX_TEXT_FIELD(status, setStatus)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Component87Info"); }
    // Read-only view for code that shows the items; outside the class the list changes only
    // through mutableSectionArray().
    const QList<std::shared_ptr<NewKillElement>> &sectionArray() const { return m_sectionArray; }
    QList<std::shared_ptr<NewKillElement>> &mutableSectionArray() { return m_sectionArray; }

private:
    // Kept out of the registry, so the registered text fields never include it; whoever fills the
    // component adds the items here.
    QList<std::shared_ptr<NewKillElement>> m_sectionArray;
};
