/*
 * Maps the transformer names that templates give after "plugin." to member functions of CMSPlugIn,
 * and each function turns one page-data value into another. transform looks the name up in a fixed
 * table and calls the matching member through a member-function pointer. The helpers in the
 * anonymous namespace share the tests the transformers use. A valid text is one that
 * PXFunction::checkStringValid accepts, and a "set" value is a valid text other than "-1". None of
 * this keeps state, so the order of calls never matters.
 */
#include "Classes/Home/CMSTemplete/CMSPlugIn.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"

#include <QHash>

namespace {

using PlugInTransformer = PXJson (CMSPlugIn::*)(const PXJson &) const;

const QHash<QString, PlugInTransformer> &plugInTable()
{
    // Built once, on the first lookup, as a function-local static; keys are exact names including
    // the trailing colon.
    static const QHash<QString, PlugInTransformer> table{
        {QStringLiteral("getPriceValueInCompo166:"), &CMSPlugIn::getPriceValueInCompo166},
        {QStringLiteral("getMoreBtnConfInCompo168:"), &CMSPlugIn::getMoreBtnConfInCompo168},
        {QStringLiteral("getTitleConfInCompo188GuanList:"), &CMSPlugIn::getTitleConfInCompo188GuanList},
        {QStringLiteral("getTitleConfInCompo328GuanIndex:"), &CMSPlugIn::getTitleConfInCompo328GuanIndex},
        {QStringLiteral("getIs_SKInCompo200:"), &CMSPlugIn::getIs_SKInCompo200},
        {QStringLiteral("getImgUrl:"), &CMSPlugIn::getImgUrl},
        {QStringLiteral("getLinkUrl:"), &CMSPlugIn::getLinkUrl},
        {QStringLiteral("getColorValueInCompo328GuanIndex:"), &CMSPlugIn::getColorValueInCompo328GuanIndex},
        {QStringLiteral("getSeckillCMSConfIn305GuanIndex:"), &CMSPlugIn::getSeckillCMSConfIn305GuanIndex},
        {QStringLiteral("getSeckillDefaultConfIn305GuanIndex:"), &CMSPlugIn::getSeckillDefaultConfIn305GuanIndex},
        {QStringLiteral("getNilWhenEqualMinus1:"), &CMSPlugIn::getNilWhenEqualMinus1},
        {QStringLiteral("getPromotionImageHiddenIn329:"), &CMSPlugIn::getPromotionImageHiddenIn329},
    };
    return table;
}

bool plugInValid(const PXJson &v)
{
    return PXFunction::checkStringValid(v);
}

// Valid text other than "-1".
bool plugInSet(const PXJson &v)
{
    return plugInValid(v) && v.toString() != QLatin1String("-1");
}

PXJson plugInField(const PXJson &dic, const char *key)
{
    return PXFunction::valueOfData(dic, QString::fromLatin1(key));
}

// The dictionary when its `key` holds valid text other than "-1".
PXJson plugInDicWhenSet(const PXJson &dic, const char *key)
{
    // Returns the whole dictionary, not the field, so the caller gets the floor's configuration or
    // nothing at all.
    return plugInSet(plugInField(dic, key)) ? dic : PXJson();
}

// Integer value of a number text; nothing counts as 0.
qint64 plugInInteger(const PXJson &v)
{
    // A nil value is read as 0, so the two 305 transformers treat a missing count like "0".
    return v.isNil() ? 0 : v.integerValue();
}

} // namespace

bool CMSPlugIn::hasTransformer(const QString &name)
{
    return plugInTable().contains(name);
}

PXJson CMSPlugIn::transform(const QString &name, const PXJson &input) const
{
    const auto it = plugInTable().constFind(name);
    if (it == plugInTable().constEnd())
        return PXJson();
    // Calls the found member on this object; a name missing from the table never reaches a call.
    return (this->*it.value())(input);
}

PXJson CMSPlugIn::getPriceValueInCompo166(const PXJson &item) const
{
    if (item.isNil())
        return PXJson();
    const PXJson kill = plugInField(item, "yb_kill_price");
    // The points price wins only when the item has an apply_id that is set and a valid
    // yb_kill_price; otherwise sale_price is returned, which may itself be absent.
    if (plugInSet(plugInField(item, "apply_id")) && plugInValid(kill))
        return kill;
    return plugInField(item, "sale_price");
}

PXJson CMSPlugIn::getMoreBtnConfInCompo168(const PXJson &dic) const
{
    return plugInDicWhenSet(dic, "floor_link_url");
}

PXJson CMSPlugIn::getTitleConfInCompo188GuanList(const PXJson &dic) const
{
    return plugInDicWhenSet(dic, "floor_title");
}

PXJson CMSPlugIn::getTitleConfInCompo328GuanIndex(const PXJson &dic) const
{
    return plugInDicWhenSet(dic, "gg_title");
}

PXJson CMSPlugIn::getIs_SKInCompo200(const PXJson &text) const
{
    if (!plugInValid(text))
        return PXJson();
    // Any valid text other than exactly "N" gives "1"; invalid or missing input gives nothing.
    return PXJson::fromString(text.toString() == QLatin1String("N") ? QStringLiteral("0") : QStringLiteral("1"));
}

PXJson CMSPlugIn::getImgUrl(const PXJson &text) const
{
    // Only a missing or empty value gets the bundled placeholder name; any other value gives
    // nothing, not the value itself.
    if (text.isNil() || (text.isString() && text.toString().isEmpty()))
        return PXJson::fromString(QStringLiteral("local.cms_expect.png"));
    return PXJson();
}

PXJson CMSPlugIn::getLinkUrl(const PXJson &text) const
{
    // A missing or empty link falls back to a page_id=0 link; any other value passes through
    // unchanged.
    if (text.isNil() || (text.isString() && text.toString().isEmpty()))
        return PXJson::fromString(QStringLiteral("seckill://page_id=0"));
    return text;
}

PXJson CMSPlugIn::getColorValueInCompo328GuanIndex(const PXJson &text) const
{
    if (text.isNil())
        return PXJson();
    const QString red = QStringLiteral("{255,70,60,1}");
    // A value that is present but not text gets the non-red colour text.
    if (!text.isString())
        return PXJson::fromString(QStringLiteral("{60,60,60,1}"));
    // Red is chosen for the exact text in the condition and also for any text that fails the
    // validity check.
    if (text.toString() == QStringLiteral("是") || !plugInValid(text))
        return PXJson::fromString(red);
    return PXJson::fromString(QStringLiteral("{60,60,60,1}"));
}

PXJson CMSPlugIn::getSeckillCMSConfIn305GuanIndex(const PXJson &number) const
{
    // Keeps the number only when it is 1 or more: "3" passes through, while "0", "-1" or nil give
    // nothing.
    return plugInInteger(number) < 1 ? PXJson() : number;
}

PXJson CMSPlugIn::getSeckillDefaultConfIn305GuanIndex(const PXJson &number) const
{
    // The mirror of the transformer above: "0" or "-1" pass through and "3" gives nothing, so
    // exactly one of the pair yields a value for any input.
    return plugInInteger(number) < 1 ? number : PXJson();
}

PXJson CMSPlugIn::getNilWhenEqualMinus1(const PXJson &text) const
{
    // A non-text value such as a number gives nothing here even when it is not -1.
    if (!text.isString() || text.toString() == QLatin1String("-1"))
        return PXJson();
    return text;
}

PXJson CMSPlugIn::getPromotionImageHiddenIn329(const PXJson &text) const
{
    // Any text other than "-1" selects the promotion picture; everything else gives an empty
    // string rather than nothing.
    if (text.isString() && text.toString() != QLatin1String("-1"))
        return PXJson::fromString(QStringLiteral("local.guan_promotions.png"));
    return PXJson::fromString(QString());
}
