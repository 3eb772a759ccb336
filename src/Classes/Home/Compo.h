#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CommonProduct;
class ProductInfoNew;

// The typed CMS component models. Fields are the wire keys of the page answer and are filled
// by the engine's JSON-to-model rule (Utilities::setValueForModel), so each class lists its
// text fields in its registry. Plain records: they start from an empty registry, not from
// PXModel's answer fields, so a component key such as "errorMsg" never lands in them.
//
// Models are built on the parsing pool and read on the main thread afterwards.

// Registry base for the plain record models (no answer fields).
const PXModelFieldRegistry &pxCmsEmptyRegistry();

// The fields every component carries.
class Compo : public PXModel
{
    PX_TEXT_FIELD(component_id, setComponent_id)
    PX_TEXT_FIELD(page_id, setPage_id)
    PX_TEXT_FIELD(sort, setSort)
    PX_TEXT_FIELD(status, setStatus)
    PX_TEXT_FIELD(page_name, setPage_name)

public:
    Compo() = default;
    const PXModelFieldRegistry &fieldRegistry() const override;
    static const PXModelFieldRegistry &compoRegistry();
    QString className() const override { return QStringLiteral("Compo"); }
};
using CompoPtr = std::shared_ptr<Compo>;

// A list-carrying component: its item models in server order.
template <class Item>
class PXCmsListOf
{
public:
    using ItemPtr = std::shared_ptr<Item>;
    const QList<ItemPtr> &values() const { return m_values; }
    QList<ItemPtr> &mutableValues() { return m_values; }
    void setValues(const QList<ItemPtr> &v) { m_values = v; }
    void addValue(const ItemPtr &v) { m_values.append(v); }

private:
    QList<ItemPtr> m_values;
};

// ---- pictures (6, 19) ----
class LoadingCompo : public Compo
{
    PX_TEXT_FIELD(show_way, setShow_way)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("LoadingCompo"); }
    const QStringList &imgs() const { return m_imgs; }
    QStringList &mutableImgs() { return m_imgs; }

private:
    QStringList m_imgs;
};

// ---- flow of pictures with links (8, 20, 112, 130) ----
class FlowCompoValue : public PXModel
{
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(page_id, setPage_id)
    PX_TEXT_FIELD(show_word, setShow_word)
    PX_TEXT_FIELD(link_url, setLink_url)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("FlowCompoValue"); }
};

class FlowCompo : public Compo, public PXCmsListOf<FlowCompoValue>
{
public:
    QString className() const override { return QStringLiteral("FlowCompo"); }
};

// ---- buttons (10, 21) and icon buttons (89) ----
class Btn : public PXModel
{
    PX_TEXT_FIELD(page_id, setPage_id)
    PX_TEXT_FIELD(btn_word, setBtn_word)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Btn"); }
};

class BtnCompo : public Compo, public PXCmsListOf<Btn>
{
public:
    QString className() const override { return QStringLiteral("BtnCompo"); }
};

class Btn2 : public PXModel
{
    PX_TEXT_FIELD(area_num, setArea_num)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(link_url, setLink_url)
    PX_TEXT_FIELD(show_word, setShow_word)
    PX_TEXT_FIELD(unread_count, setUnread_count)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Btn2"); }
};

class BtnCompo2 : public Compo, public PXCmsListOf<Btn2>
{
public:
    QString className() const override { return QStringLiteral("BtnCompo2"); }
};

// ---- text links (16, 24 and 114) ----
class Str : public PXModel
{
    PX_TEXT_FIELD(link_word, setLink_word)
    PX_TEXT_FIELD(page_id, setPage_id)
    PX_TEXT_FIELD(link_word_color, setLink_word_color)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Str"); }
};

class StringCompo : public Compo, public PXCmsListOf<Str>
{
public:
    QString className() const override { return QStringLiteral("StringCompo"); }
};

class StringCompo2 : public Compo, public PXCmsListOf<Str>
{
public:
    QString className() const override { return QStringLiteral("StringCompo2"); }
};

// ---- HTML fragment (4, 18) ----
class HtmlCompo : public Compo
{
    PX_TEXT_FIELD(html, setHtml)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("HtmlCompo"); }
};

// ---- product lists (12, 22) ----
class ProductListCompo : public Compo, public PXCmsListOf<CommonProduct>
{
    PX_TEXT_FIELD(is_show_stock, setIs_show_stock)
    PX_TEXT_FIELD(page_count, setPage_count)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ProductListCompo"); }
};

// ---- older product lists (14, 23) ----
class PromListCompo : public Compo, public PXCmsListOf<ProductInfoNew>
{
    PX_TEXT_FIELD(is_show_stock, setIs_show_stock)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PromListCompo"); }
};
