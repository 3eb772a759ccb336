#include "Classes/Home/CMSTemplete/TempleteEngine.h"

#include "Classes/Home/CMSTemplete/CMSPlugIn.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <boost/json.hpp>

namespace {

const QString kTempleteLocalHead = QStringLiteral("local.");
const QString kTempleteCmsHead = QStringLiteral("cms.");
const QString kTempletePluginHead = QStringLiteral("plugin.");
const QString kTempleteCanvasKey = QStringLiteral("1000+scroll");
// The index keys, in the order they are filled.
const char *const kTempleteIndexKeys[] = {"tag", "add_totag", "depen_totag", "data_source", "header_data_source"};

// Templates are read again at every build of a page (and each nested block reads its own), so
// the last few parsed texts are kept; parsed JSON never changes.
PXJson templeteParse(const QString &text)
{
    if (text.isEmpty())
        return PXJson();
    static QHash<QString, PXJson> recent;
    constexpr qsizetype kTempleteParsedKept = 32;
    const auto hit = recent.constFind(text);
    if (hit != recent.constEnd())
        return hit.value();
    if (recent.size() >= kTempleteParsedKept)
        recent.clear();
    const PXJson parsed = PXJson::parse(text.toUtf8());
    recent.insert(text, parsed);
    return parsed;
}

// The parts of a brace list ("{1,2},{3,4}" -> 1, 2, 3, 4).
QStringList templeteBraceNodes(const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return plain.split(QLatin1Char(','));
}

// The value at a dotted key path ("ret.0.content"), read as PXFunction::valueOfData reads it
// (keys of dictionaries, numeric indexes of arrays, null counts as missing), without building
// a list of the path's parts: templates read thousands of paths per page.
// The member `key` of a dictionary; ASCII keys (all keys of templates and answers in practice)
// are looked up without converting them to UTF-8 on the heap.
PXJson templeteMember(const PXJson &dic, QStringView key)
{
    QVarLengthArray<char, 64> ascii;
    for (QChar c : key) {
        if (c.unicode() >= 0x80)
            return dic[key];
        ascii.append(char(c.unicode()));
    }
    return dic[std::string_view(ascii.constData(), std::size_t(ascii.size()))];
}

PXJson templetePathValueImpl(const PXJson &data, QStringView path)
{
    if (data.isAbsent() || path.isEmpty())
        return PXJson();
    PXJson current = data;
    for (QStringView part : path.tokenize(QLatin1Char('.'))) {
        if (current.isObject()) {
            current = templeteMember(current, part);
            if (current.isNull())
                return PXJson();
        } else if (current.isArray()) {
            const qint64 index = pxIntegerValue(part);
            if (index < 0 || index >= current.count())
                return PXJson();
            current = current.at(qsizetype(index));
        } else {
            return PXJson();
        }
    }
    return current;
}

PXJson templetePathValue(const PXJson &data, QStringView path)
{
    return templetePathValueImpl(data, path);
}

// The value at a key of a component: a plain key directly, a dotted one as a key path.
PXJson templeteValueAt(const PXJson &compoDic, const QString &key)
{
    if (!key.contains(QLatin1Char('.')))
        return templeteMember(compoDic, key);
    return templetePathValue(compoDic, key);
}

QString templeteText(const PXJson &value)
{
    return value.isString() ? value.toString() : QString();
}

// A bundle resource named by a template literal: a plain file name only (letters, digits, "_",
// "-" and at most one "."), so a value from the server can never reach another folder.
bool templeteIsPlainResourceName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)?$"));
    return plain.match(name).hasMatch();
}

PXJson templeteBundleJson(const QString &name, const QString &type)
{
    const QString path = NSBundle::mainBundle()->pathForResource(name, type);
    if (path.isEmpty())
        return PXJson();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PXJson();
    return PXJson::parse(file.readAll());
}

// A copy of a dictionary value that owns its storage (in `storage`, by default the heap), so it
// can be changed and outlive the document it came from.
std::optional<boost::json::object> templeteOwnedObject(const PXJson &value,
                                                        const boost::json::storage_ptr &storage = {})
{
    if (!value.isObject() || value.isEmpty())
        return std::nullopt;
    return boost::json::value(*value.raw(), storage).as_object();
}

} // namespace

PXJson TempleteEngine::valueAtPath(const PXJson &data, QStringView path)
{
    return templetePathValue(data, path);
}

void TempleteEngine::setTemplete(const QString &templete)
{
    templete_ = templete;
    templeteDic_ = PXJson();
    hasDic_ = false;
    ++generation_;
}

void TempleteEngine::setTempleteDic(const PXJson &templeteDic)
{
    templete_.clear();
    templeteDic_ = templeteDic;
    hasDic_ = true;
    ++generation_;
}

const QString &TempleteEngine::templete() const
{
    if (hasDic_ && templete_.isEmpty() && !templeteDic_.isNil())
        templete_ = QString::fromUtf8(templeteDic_.toJsonText());
    return templete_;
}

void TempleteEngine::engineStart()
{
    if (!hasDic_) {
        if (templete_.isEmpty())
            return;
        templeteDic_ = templeteParse(templete_);
    }
    const PXJson layout = templeteDic_["layoutInfo"];
    const qsizetype count = layout.isArray() ? layout.count() : 0;
    for (qsizetype i = 0; i < count; ++i) {
        TempleteEngineDelegate *d = delegate();
        if (!d)
            return;
        d->templeteEngineOrderDrawComponent(layout.at(i));
    }
}

// ---- template forms ----------------------------------------------------------------------

bool TempleteEngine::isDataDriveTemplete(const QString &templete)
{
    return isDataDriveTemplete(templeteParse(templete));
}

bool TempleteEngine::isDataDriveTemplete(const PXJson &templete)
{
    const PXJson mode = templetePathValue(templete, u"templete_info.drive_mode");
    return templete.isObject() && mode.isString() && mode.toString() == QLatin1String("data_drive");
}

PXJson TempleteEngine::deviceCompoTempletes()
{
    const bool pad = UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiom::Pad;
    const QString name = pad ? QStringLiteral("compo_templetes_for_ipad") : QStringLiteral("compo_templetes_for_iphone");
    // A bundle file does not change while the application runs: parsed once.
    static QHash<QString, PXJson> parsed;
    auto it = parsed.find(name);
    if (it == parsed.end())
        it = parsed.insert(name, templeteBundleJson(name, QStringLiteral("json")));
    return it.value();
}

std::optional<boost::json::object> TempleteEngine::compoDicForComponentID(const QString &key, const QString &referTemplete)
{
    return compoDicForComponentID(key, templeteParse(referTemplete));
}

std::optional<boost::json::object> TempleteEngine::compoDicForComponentID(const QString &key, const PXJson &referTemplete)
{
    return compoDicForComponentID(key, referTemplete, boost::json::storage_ptr());
}

std::optional<boost::json::object> TempleteEngine::compoDicForComponentID(const QString &key, const PXJson &referTemplete,
                                                                          const boost::json::storage_ptr &storage)
{
    if (key.isEmpty())
        return std::nullopt;
    const PXJson own = key == kTempleteCanvasKey ? referTemplete["canvas_templete"]
                                                 : referTemplete["component_templetes"][key];
    if (auto copy = templeteOwnedObject(own, storage))
        return copy;
    return templeteOwnedObject(deviceCompoTempletes()[key], storage);
}

QString TempleteEngine::formatIndex(const QString &format, qint64 number)
{
    const qsizetype ld = format.indexOf(QLatin1String("%ld"));
    const qsizetype d = format.indexOf(QLatin1String("%d"));
    if (ld < 0 && d < 0)
        return format;
    const bool useLd = ld >= 0 && (d < 0 || ld <= d);
    QString out = format;
    return out.replace(useLd ? ld : d, useLd ? 3 : 2, QString::number(number));
}

namespace {

// formatIndex over the template's own text: the first "%d" or "%ld" becomes the number.
std::string templeteFormatIndex(std::string_view format, qint64 number)
{
    const std::size_t ld = format.find("%ld");
    const std::size_t d = format.find("%d");
    if (ld == std::string_view::npos && d == std::string_view::npos)
        return std::string(format);
    const bool useLd = ld != std::string_view::npos && (d == std::string_view::npos || ld <= d);
    const std::size_t at = useLd ? ld : d;
    std::string out(format.substr(0, at));
    out += std::to_string(number);
    out += format.substr(at + (useLd ? 3 : 2));
    return out;
}

} // namespace

void TempleteEngine::addIndexToCompoDic(boost::json::object &compoDic, const QList<std::pair<QString, qint64>> &indexParams)
{
    for (const char *key : kTempleteIndexKeys) {
        auto it = compoDic.find(key);
        if (it == compoDic.end() || !it->value().is_string() || it->value().as_string().empty())
            continue;
        auto param = std::find_if(indexParams.begin(), indexParams.end(), [&](const auto &p) { return p.first == QLatin1String(key); });
        if (param == indexParams.end()) {
            compoDic.erase(it);
            continue;
        }
        it->value() = templeteFormatIndex(it->value().as_string(), param->second);
    }
}

namespace {

// The template key of a page component: its id, then "+model_name", then "+belong_to_model".
QString templeteKeyOfComponent(const PXJson &entry)
{
    const PXJson id = entry["component_id"];
    if (!id.isString() || id.toString().isEmpty())
        return QString();
    QString key = id.toString();
    for (const char16_t *path : {u"content.conf.model_name", u"content.conf.belong_to_model"}) {
        const PXJson part = templetePathValue(entry, QStringView(path));
        if (part.isString() && !part.toString().isEmpty())
            key += QLatin1Char('+') + part.toString();
    }
    return key;
}

} // namespace

QString TempleteEngine::assembleFormalTempleteForData(const PXJson &data, const QString &templete)
{
    const PXJson formal = assembleFormalTempleteDicForData(data, templete);
    return formal.isNil() ? QString() : QString::fromUtf8(formal.toJsonText());
}

PXJson TempleteEngine::assembleFormalTempleteDicForData(const PXJson &data, const QString &templete)
{
    if (data.isNil() || !PXFunction::checkStringValid(QVariant(templete)))
        return PXJson();
    const PXJson parsed = templeteParse(templete);
    if (!isDataDriveTemplete(parsed))
        return PXJson();

    // The converted template is one document: its copies share one arena, released with it.
    const boost::json::storage_ptr arena = boost::json::make_shared_resource<boost::json::monotonic_resource>();
    boost::json::array list(arena);
    qint64 next = kCMSCanvasTag;
    if (auto canvas = compoDicForComponentID(kTempleteCanvasKey, parsed, arena)) {
        addIndexToCompoDic(*canvas, {{QStringLiteral("tag"), kCMSCanvasTag}});
        list.push_back(std::move(*canvas));
        next = kCMSCanvasTag + 1;
    }
    const PXJson ret = data["ret"];
    if (!ret.isArray() || ret.isEmpty())
        return PXJson();
    const QString canvasTag = QString::number(kCMSCanvasTag);
    for (qsizetype i = 0; i < ret.count(); ++i) {
        auto compo = compoDicForComponentID(templeteKeyOfComponent(ret.at(i)), parsed, arena);
        if (!compo)
            continue;
        QList<std::pair<QString, qint64>> index{{QStringLiteral("tag"), next},
                                                {QStringLiteral("add_totag"), kCMSCanvasTag},
                                                {QStringLiteral("data_source"), i},
                                                {QStringLiteral("header_data_source"), i}};
        if (i > 0)
            index.append({QStringLiteral("depen_totag"), next - 1});
        addIndexToCompoDic(*compo, index);
        list.push_back(std::move(*compo));
        ++next;
    }
    boost::json::object formal(arena);
    formal["layoutInfo"] = std::move(list);
    return PXJson::fromValue(std::move(formal));
}

// ---- values ------------------------------------------------------------------------------

QString TempleteEngine::localValueOfCompoValue(const QString &value)
{
    if (value.isEmpty())
        return QString();
    const qsizetype at = value.indexOf(kTempleteLocalHead);
    if (at < 0)
        return QString();
    return value.mid(at + kTempleteLocalHead.size());
}

QString TempleteEngine::cmsPathOfCompoValue(const QString &value)
{
    if (!value.contains(kTempleteCmsHead))
        return QString();
    QString path = value;
    const qsizetype local = value.indexOf(kTempleteLocalHead);
    if (local >= 0)
        path = value.left(qMax<qsizetype>(0, local - 1));
    if (path.size() < kTempleteCmsHead.size())
        return QString();
    return path.mid(kTempleteCmsHead.size());
}

QString TempleteEngine::valueFromString(const QString &text, const QString &cliphead)
{
    if (text.isEmpty() || cliphead.isEmpty())
        return QString();
    if (!text.contains(cliphead))
        return text;
    return text.mid(cliphead.size());
}

PXJson TempleteEngine::getValueForCMSPath(const QString &value, const PXJson &dataSource)
{
    if (value.isEmpty())
        return PXJson();
    const QString path = cmsPathOfCompoValue(value);
    if (path.isNull())
        return PXJson();
    const PXJson found = templetePathValue(dataSource, path);
    if (found.isNumber())
        return PXJson::fromString(found.description());
    return found;
}

PXJson TempleteEngine::getUseableValueForPlugin(const QString &value, const PXJson &dataSource)
{
    if (!value.startsWith(kTempletePluginHead) || dataSource.isNil())
        return PXJson();
    QString rest = value;
    rest.remove(kTempletePluginHead).remove(QLatin1Char(' '));
    const QStringList parts = rest.split(QLatin1Char(':'));
    if (parts.size() == 1)
        return CMSPlugIn().transform(parts.at(0), PXJson());
    if (parts.size() == 2)
        return CMSPlugIn().transform(parts.at(0) + QLatin1Char(':'), getValueForCMSPath(parts.at(1), dataSource));
    return PXJson();
}

QString TempleteEngine::getUseableValueInCompoDic(const PXJson &compoDic, const QString &key, const PXJson &dataSource)
{
    if (compoDic.isNil() || key.isEmpty())
        return QString();
    const QString value = templeteText(templeteValueAt(compoDic, key));
    if (value.isEmpty())
        return QString();
    if (value.startsWith(kTempletePluginHead)) {
        const PXJson result = getUseableValueForPlugin(value, dataSource);
        return result.isString() ? result.toString() : QString();
    }
    const QString local = localValueOfCompoValue(value);
    const QString path = cmsPathOfCompoValue(value);
    if (dataSource.isNil() || path.isNull())
        return local;
    const PXJson found = templetePathValue(dataSource, path);
    if (found.isNumber())
        return found.description();
    if (found.isString() && !found.toString().isEmpty())
        return found.toString();
    return local;
}

PXJson TempleteEngine::getUseableDataInCompoDic(const PXJson &compoDic, const QString &key, const PXJson &dataSource)
{
    if (compoDic.isNil() || key.isEmpty())
        return PXJson();
    const QString value = templeteText(templeteValueAt(compoDic, key));
    if (value.isEmpty())
        return PXJson();
    if (value.startsWith(kTempletePluginHead))
        return getUseableValueForPlugin(value, dataSource);
    const QString local = localValueOfCompoValue(value);
    const QString path = cmsPathOfCompoValue(value);
    if (!dataSource.isNil() && !path.isNull())
        return templetePathValue(dataSource, path);
    if (local.isEmpty() || !templeteIsPlainResourceName(local))
        return PXJson();
    const qsizetype dot = local.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? templeteBundleJson(local, QStringLiteral("json"))
                   : templeteBundleJson(local.left(dot), local.mid(dot + 1));
}

// ---- readers -----------------------------------------------------------------------------

QRectF TempleteEngine::combineRectForString(const QString &text)
{
    if (text.isEmpty())
        return QRectF();
    const QStringList n = templeteBraceNodes(text);
    if (n.size() != 4)
        return QRectF();
    return QRectF(pxDoubleValue(n[0]), pxDoubleValue(n[1]), pxDoubleValue(n[2]), pxDoubleValue(n[3]));
}

QString TempleteEngine::getNodeFormBraceString(const QString &text, int index)
{
    if (text.isEmpty() || index < 0)
        return QString();
    const QStringList n = templeteBraceNodes(text);
    return index < n.size() ? n.at(index) : QString();
}

std::optional<QColor> TempleteEngine::combineColorForString(const QString &text)
{
    if (text.startsWith(QLatin1Char('{'))) {
        const QStringList n = templeteBraceNodes(text);
        if (n.size() != 4)
            return std::nullopt;
        // The alpha is read as an integer, as written: only 0 and 1 mean anything.
        const int alpha = qBound(0, pxIntValue(n[3]), 1);
        return QColor::fromRgbF(pxIntValue(n[0]) / 255.0f, pxIntValue(n[1]) / 255.0f, pxIntValue(n[2]) / 255.0f, float(alpha));
    }
    if (text.startsWith(QLatin1Char('#'))) {
        const QColor c = PXFunction::colorFromHexString(text);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    }
    if (text.startsWith(QLatin1Char('['))) {
        QString list = text;
        list.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        const QStringList pieces = list.split(QLatin1Char(';'));
        if (pieces.size() == 1)
            return combineColorForString(pieces.at(0));
        // The last four digits of the clock: a cheap changing pick (the clock counts
        // milliseconds, so these are its milliseconds rather than microseconds).
        const qint64 r = PXClock::nowMSecs() % 10000;
        return combineColorForString(pieces.at(int(r % (pieces.size() - 1))));
    }
    return std::nullopt;
}

std::optional<QFont> TempleteEngine::combineFontForString(const QString &text)
{
    const QString size = getNodeFormBraceString(text, 0);
    if (size.isNull())
        return std::nullopt;
    const double points = pxDoubleValue(size);
    if (getNodeFormBraceString(text, 1) == QLatin1String("b"))
        return UIFont::boldSystemFontOfSize(points);
    return UIFont::systemFontOfSize(points);
}

NSTextAlignment TempleteEngine::getAlignmentFormAlignString(const QString &text)
{
    if (text == QLatin1String("center"))
        return NSTextAlignment::Center;
    if (text == QLatin1String("right"))
        return NSTextAlignment::Right;
    return NSTextAlignment::Left;
}

NSLineBreakMode TempleteEngine::getBreakmodeFormClipString(const QString &text)
{
    if (text == QLatin1String("head"))
        return NSLineBreakMode::ByTruncatingHead;
    if (text == QLatin1String("middle"))
        return NSLineBreakMode::ByTruncatingMiddle;
    return NSLineBreakMode::ByTruncatingTail;
}

UIControlContentHorizontalAlignment TempleteEngine::getContentHorizontalAlignment(const QString &text)
{
    if (text == QLatin1String("left"))
        return UIControlContentHorizontalAlignment::Left;
    if (text == QLatin1String("right"))
        return UIControlContentHorizontalAlignment::Right;
    if (text == QLatin1String("fill"))
        return UIControlContentHorizontalAlignment::Fill;
    return UIControlContentHorizontalAlignment::Center;
}

UIControlContentVerticalAlignment TempleteEngine::getContentVerticalAlignment(const QString &text)
{
    if (text == QLatin1String("top"))
        return UIControlContentVerticalAlignment::Top;
    if (text == QLatin1String("bottom"))
        return UIControlContentVerticalAlignment::Bottom;
    if (text == QLatin1String("fill"))
        return UIControlContentVerticalAlignment::Fill;
    return UIControlContentVerticalAlignment::Center;
}

UIEdgeInsets TempleteEngine::getEdgeInsets(const QString &text)
{
    if (!text.startsWith(QLatin1Char('{')))
        return UIEdgeInsets();
    const QStringList n = templeteBraceNodes(text);
    if (n.size() != 4)
        return UIEdgeInsets();
    return UIEdgeInsetsMake(pxDoubleValue(n[0]), pxDoubleValue(n[1]), pxDoubleValue(n[2]), pxDoubleValue(n[3]));
}

// ---- links and views ---------------------------------------------------------------------

QString TempleteEngine::linkURLCombineFormCompoDic(const PXJson &compoDic, const PXJson &dataSource)
{
    const QString url = getUseableValueInCompoDic(compoDic, QStringLiteral("link_url"), dataSource);
    const QString property = getUseableValueInCompoDic(compoDic, QStringLiteral("link_property"), dataSource);
    const QString sequence = getUseableValueInCompoDic(compoDic, QStringLiteral("sequence"), dataSource);
    QString link;
    if (!url.isEmpty())
        link = url + property;
    else if (!property.isEmpty())
        link = QStringLiteral("cms://page_id=%1").arg(property);
    if (!link.isEmpty() && !sequence.isEmpty())
        link += QStringLiteral("&seq=%1").arg(sequence);
    return link.isEmpty() ? QString() : link;
}

QString TempleteEngine::getProperty(const QString &name, const QString &linkURL)
{
    if (name.isEmpty() || linkURL.isEmpty())
        return QString();
    const qsizetype scheme = linkURL.indexOf(QLatin1String("://"));
    if (scheme < 0 || scheme + 3 >= linkURL.size())
        return QString();
    const QString needle = name + QLatin1Char('=');
    const QStringList parts = linkURL.mid(scheme + 3).split(QLatin1Char('&'));
    for (const QString &part : parts) {
        const qsizetype at = part.indexOf(needle);
        if (at >= 0)
            return part.mid(at + needle.size());
    }
    return QString();
}

QString TempleteEngine::getHeaderFromLinkURL(const QString &linkURL)
{
    const qsizetype scheme = linkURL.indexOf(QLatin1String("://"));
    return scheme < 0 ? QString() : linkURL.left(scheme + 3);
}

QString TempleteEngine::combineLinkURLWithHead(const QString &head, const QString &body)
{
    return head.isNull() ? QString() : head + body;
}

QString TempleteEngine::headFromString(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : text.left(dot) + QLatin1Char('.');
}

void TempleteEngine::clearAllDelegateForClassArray(const QStringList &classNames, UIView *view)
{
    const auto found = PXFunction::findAllSpecifyViewByClass(
        [&classNames](const UIView *v) {
            return std::any_of(classNames.begin(), classNames.end(),
                               [v](const QString &name) { return v->inherits(name.toLatin1().constData()); });
        },
        view);
    for (UIView *v : found.value_or(QList<UIView *>()))
        PXFunction::releaseDelegateOfView(v);
}
