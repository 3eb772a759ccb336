/*
 * Read-only accessors over a raw CMS page answer and its component dictionaries. Each getter looks
 * up one key and checks its type, and returns an empty text or an absent value on a mismatch, so
 * callers can chain content, conf and a key without checks. PXCmsPageData hands out its "ret"
 * dictionaries as PXCmsComponent values and searches them by numeric id.
 */
#include "Classes/Home/PXCmsPageData.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXEngine/Utilities/Utilities.h"

QString PXCmsComponent::componentId() const
{
    return Utilities::checkString(m_dict, "component_id");
}

int PXCmsComponent::componentIdValue() const
{
    return pxIntValue(componentId());
}

QString PXCmsComponent::pageId() const
{
    return Utilities::checkString(m_dict, "page_id");
}

QString PXCmsComponent::pageName() const
{
    return Utilities::checkString(m_dict, "page_name");
}

QString PXCmsComponent::sort() const
{
    return Utilities::checkString(m_dict, "sort");
}

QString PXCmsComponent::status() const
{
    return Utilities::checkString(m_dict, "status");
}

QString PXCmsComponent::pageCount() const
{
    return Utilities::checkString(m_dict, "page_count");
}

QString PXCmsComponent::title() const
{
    return titleOfPageName(pageName());
}

QColor PXCmsComponent::backgroundColor() const
{
    return colorOfPageName(pageName());
}

QString PXCmsComponent::titleOfPageName(const QString &pageName)
{
    // Everything before the first '|', or the whole name when there is none: "Sale|#FF0000" gives
    // "Sale".
    return pageName.section(QLatin1Char('|'), 0, 0);
}

QColor PXCmsComponent::colorOfPageName(const QString &pageName)
{
    const QStringList parts = pageName.split(QLatin1Char('|'));
    // Only the second '|'-separated part is read as the colour: "Sale|#FF0000|x" still gives the
    // colour of "#FF0000".
    if (parts.size() < 2)
        return QColor(Qt::white);
    return PXFunction::colorFromHexString(parts.at(1));
}

PXJson PXCmsComponent::content() const
{
    const PXJson c = m_dict["content"];
    // A non-object "content" reads as absent, so conf() and value() chain on nothing.
    return c.isObject() ? c : PXJson();
}

PXJson PXCmsComponent::conf() const
{
    const PXJson c = content()["conf"];
    return c.isObject() ? c : PXJson();
}

PXJson PXCmsComponent::value() const
{
    return content()["value"];
}

QString PXCmsComponent::confText(std::string_view key) const
{
    return Utilities::checkString(conf(), key);
}

QString PXCmsComponent::floorTitle() const
{
    const QString t = confText("floor_title");
    return t == QLatin1String("-1") ? QString(QLatin1String("")) : t;
}

QString PXCmsComponent::floorLinkUrl() const
{
    const QString t = confText("floor_link_url");
    return t == QLatin1String("-1") ? QString(QLatin1String("")) : t;
}

QList<PXJson> PXCmsComponent::items() const
{
    QList<PXJson> out;
    const PXJson v = value();
    if (!v.isArray())
        return out;
    // Non-dictionary entries are skipped, so the list can be shorter than the array.
    for (const PXJson &e : v.elements())
        if (e.isObject())
            out.append(e);
    return out;
}

PXJson PXCmsPageData::ret() const
{
    const PXJson r = m_answer["ret"];
    return r.isArray() ? r : PXJson();
}

QList<PXCmsComponent> PXCmsPageData::components() const
{
    QList<PXCmsComponent> out;
    // Non-object entries of "ret" are left out, so a component's position here need not match its
    // index in "ret".
    for (const PXJson &e : ret().elements())
        if (e.isObject())
            out.append(PXCmsComponent(e));
    return out;
}

PXCmsComponent PXCmsPageData::firstComponent(int componentId) const
{
    // Each call rebuilds the component list and scans it in order, and the first match wins: a
    // page with two components of id 22 always yields the earlier one.
    for (const PXCmsComponent &c : components())
        if (c.componentIdValue() == componentId)
            return c;
    return PXCmsComponent();
}

PXJson PXCmsPageData::templetInfo() const
{
    const PXJson t = m_answer["templetInfo"];
    return t.isArray() ? t : PXJson();
}

QString PXCmsPageData::templateContent() const
{
    const PXJson c = templetInfo().at(0)["content"];
    // A non-text content, a number included, reads as "" rather than being converted.
    return c.isString() ? c.toString() : QString(QLatin1String(""));
}

PXJson PXCmsPageData::screenInfo() const
{
    const PXJson s = m_answer["screenInfo"];
    return s.isArray() ? s : PXJson();
}
