#pragma once

#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "platform/foundation/PXJson.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class UIView;

// How the component factory reads one component dictionary against its data source: values
// as text, as data or raw, through the template engine's readers. "present" means the value
// resolved to something; "non-empty" that it resolved to non-empty text.
struct CMSCompoReader {
    PXJson dic;
    PXJson data;

    QString value(const char *key) const
    {
        return TempleteEngine::getUseableValueInCompoDic(dic, key, data);
    }
    QString value(const QString &key) const { return TempleteEngine::getUseableValueInCompoDic(dic, key, data); }
    bool present(const char *key) const { return !value(key).isNull(); }
    bool nonEmpty(const char *key) const { return !value(key).isEmpty(); }
    int intValue(const char *key) const { return pxIntValue(value(key)); }
    PXJson dataOf(const char *key) const
    {
        return TempleteEngine::getUseableDataInCompoDic(dic, key, data);
    }
    PXJson raw(const char *key) const { return dic[key]; }
    std::optional<QColor> color(const char *key) const { return TempleteEngine::combineColorForString(value(key)); }
    std::optional<QColor> color(const QString &key) const { return TempleteEngine::combineColorForString(value(key)); }
    std::optional<QFont> font(const char *key) const { return TempleteEngine::combineFontForString(value(key)); }
    std::optional<QFont> font(const QString &key) const { return TempleteEngine::combineFontForString(value(key)); }
    QRectF rect() const { return TempleteEngine::combineRectForString(value("rect")); }
    // The rectangle of a component with a non-empty "rect" (else no view is made).
    std::optional<QRectF> frame() const;
    // Whether the raw "component_type" is `type` (each creator refuses other types).
    bool isType(const char *type) const;
    QString link() const { return TempleteEngine::linkURLCombineFormCompoDic(dic, data); }

    // "tag": a non-empty value's integer becomes the view's tag.
    void applyTag(UIView *view) const;
    // "bg_color": the background colour when it yields one.
    void applyBackground(UIView *view) const;
    // "useria_enable": absent on, present on unless its integer is 0.
    void applyUserInteraction(UIView *view) const;
    // "source_depen": a non-empty raw text resolved as data; nothing, an empty dictionary or an
    // empty array collapses the view to height 0.
    void applySourceDepen(UIView *view) const;
    // Whether "source_depen" collapses the view (see applySourceDepen).
    bool collapsesBySourceDepen() const;
    // "alpha": a non-empty value's float becomes the view's alpha.
    void applyAlpha(UIView *view) const;
    // The "digits_num" of a number formatter: an integer 0 to 10, else nothing.
    std::optional<int> digits() const;
};
