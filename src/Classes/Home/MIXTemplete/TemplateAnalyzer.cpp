/*
 * Wraps the CMS template engine's parsers for the MIX engine, changing a few: colour parsing
 * rejects the multi-choice brace form, line breaks have their own table, and data paths use the
 * "mix." head. getUseableValueInCompoDic is the core: a component key's text yields its "local."
 * literal, overridden by whatever its "mix." path finds in the data. getUseableTextInCompoDic
 * narrows that result to text. Plug-in values are split into a name and an optional data path and
 * dispatched through MIXPlugin.
 */
#include "Classes/Home/MIXTemplete/TemplateAnalyzer.h"

#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "Classes/Home/MIXTemplete/MIXPlugin.h"

namespace {
// Head that marks a data path inside a component value.
const QString kAnalyzerMixHead = QStringLiteral("mix.");
// Head of plug-in values; every occurrence is removed before the rest is split at ':'.
const QString kAnalyzerPluginHead = QStringLiteral("plugin.");
} // namespace

QRectF TemplateAnalyzer::combineRectForString(const QString &text)
{
    return TempleteEngine::combineRectForString(text);
}

std::optional<QColor> TemplateAnalyzer::combineColorForString(const QString &text)
{
    // The CMS form that picks one of several colours does not exist here.
    if (text.startsWith(QLatin1Char('{')) && text.count(QLatin1Char('{')) > 1)
        return std::nullopt;
    return TempleteEngine::combineColorForString(text);
}

UIControlContentHorizontalAlignment TemplateAnalyzer::getContentHorizontalAlignment(const QString &text)
{
    return TempleteEngine::getContentHorizontalAlignment(text);
}

UIControlContentVerticalAlignment TemplateAnalyzer::getContentVerticalAlignment(const QString &text)
{
    return TempleteEngine::getContentVerticalAlignment(text);
}

NSTextAlignment TemplateAnalyzer::getAlignmentFormAlignString(const QString &text)
{
    return TempleteEngine::getAlignmentFormAlignString(text);
}

std::optional<QFont> TemplateAnalyzer::combineFontForString(const QString &text)
{
    return TempleteEngine::combineFontForString(text);
}

QString TemplateAnalyzer::getNodeFormBraceString(const QString &text, int index)
{
    return TempleteEngine::getNodeFormBraceString(text, index);
}

NSLineBreakMode TemplateAnalyzer::getBreakmodeFormClipString(const QString &text)
{
    if (text == QLatin1String("head"))
        return NSLineBreakMode::ByTruncatingHead;
    if (text == QLatin1String("middle"))
        return NSLineBreakMode::ByTruncatingMiddle;
    if (text == QLatin1String("clip"))
        return NSLineBreakMode::ByClipping;
    // Unknown text, empty text and "tail" all truncate the tail.
    return NSLineBreakMode::ByTruncatingTail;
}

QString TemplateAnalyzer::localValueOfCompoValue(const QString &value)
{
    return TempleteEngine::localValueOfCompoValue(value);
}

QString TemplateAnalyzer::mixPathOfCompoValue(const QString &value)
{
    return TempleteEngine::pathOfCompoValue(value, kAnalyzerMixHead);
}

QString TemplateAnalyzer::valueFromString(const QString &text, const QString &cliphead)
{
    return TempleteEngine::valueFromString(text, cliphead);
}

PXJson TemplateAnalyzer::getUseableValueInCompoDic(const PXJson &compoDic, const QString &key, const PXJson &dataSource)
{
    if (compoDic.isNil() || key.isEmpty())
        return PXJson();
    const PXJson raw = TempleteEngine::valueAtPath(compoDic, key);
    // Only non-empty string values are read; a number or object stored at the key gives absent.
    if (!raw.isString() || raw.toString().isEmpty())
        return PXJson();
    const QString value = raw.toString();
    const QString local = localValueOfCompoValue(value);
    // A value without a "local." part starts as absent.
    PXJson result = local.isNull() ? PXJson() : PXJson::fromString(local);
    const QString path = mixPathOfCompoValue(value);
    if (path.isNull() || dataSource.isNil())
        return result;
    // A path that finds nothing keeps the literal, so the literal serves as the default for a
    // missing data value.
    const PXJson found = TempleteEngine::valueAtPath(dataSource, path);
    if (found.isAbsent())
        return result;
    // Numbers are turned into their text, so the flag checks elsewhere match a data value of 1
    // against "1".
    return found.isNumber() ? PXJson::fromString(found.description()) : found;
}

QString TemplateAnalyzer::getUseableTextInCompoDic(const PXJson &compoDic, const QString &key, const PXJson &dataSource)
{
    const PXJson v = getUseableValueInCompoDic(compoDic, key, dataSource);
    if (v.isString())
        return v.toString();
    // Any other kind of value gives a null string, which callers tell apart from empty text with
    // isNull.
    return v.isNumber() ? v.description() : QString();
}

PXJson TemplateAnalyzer::getValueForMIXPath(const QString &value, const PXJson &dataSource)
{
    const QString path = mixPathOfCompoValue(value);
    // An empty value, or one without a "mix." path, gives absent.
    if (value.isEmpty() || path.isNull())
        return PXJson();
    const PXJson found = TempleteEngine::valueAtPath(dataSource, path);
    return found.isNumber() ? PXJson::fromString(found.description()) : found;
}

PXJson TemplateAnalyzer::getUseableValueForPlugin(const QString &value, const PXJson &dataSource)
{
    if (!value.startsWith(kAnalyzerPluginHead) || dataSource.isNil())
        return PXJson();
    QString rest = value;
    // Spaces anywhere are removed too, so "plugin. getValue_Y : mix.x" reads the same as it does
    // without spaces.
    rest.remove(kAnalyzerPluginHead).remove(QLatin1Char(' '));
    const QStringList parts = rest.split(QLatin1Char(':'));
    // A bare name runs with absent input. For "name:path", the colon is put back so the name
    // matches the table ("getValue_Y:"), and the transformer gets what the path finds. More than
    // one colon gives absent.
    if (parts.size() == 1)
        return MIXPlugin().transform(parts.at(0), PXJson());
    if (parts.size() == 2)
        return MIXPlugin().transform(parts.at(0) + QLatin1Char(':'), getValueForMIXPath(parts.at(1), dataSource));
    return PXJson();
}
