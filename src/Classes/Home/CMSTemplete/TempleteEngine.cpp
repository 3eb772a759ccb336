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

#include <charconv>

namespace {

const QString kTempleteLocalHead = QStringLiteral("local.");
const QString kTempleteCmsHead = QStringLiteral("cms.");
const QString kTempletePluginHead = QStringLiteral("plugin.");
constexpr std::string_view kTempleteCanvasKey = "1000+scroll";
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

// What a reader that gives the same value for the same text read from `text`, read once: a page
// repeats a few rectangles and colours for hundreds of components. Each reader keeps its own
// texts, per thread.
template <typename T, typename Read>
T templeteReadOnce(QHash<QString, T> &kept, const QString &text, Read read)
{
    constexpr qsizetype kTempleteReadKept = 256;
    const auto hit = kept.constFind(text);
    if (hit != kept.constEnd())
        return hit.value();
    const T value = read();
    if (kept.size() >= kTempleteReadKept)
        kept.clear();
    kept.insert(text, value);
    return value;
}

// The parts of a brace list ("{1,2},{3,4}" -> 1, 2, 3, 4).
QStringList templeteBraceNodes(const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return plain.split(QLatin1Char(','));
}

// The same parts as views into `text`, without copies, when every brace stands at the start or
// end of a part (as in "{{10,20},{100,50}}"); false for a brace inside a part's text, whose
// removal joins characters and needs templeteBraceNodes.
bool templeteBraceViews(QStringView text, QVarLengthArray<QStringView, 8> &out)
{
    auto isBrace = [](QChar c) { return c == QLatin1Char('{') || c == QLatin1Char('}'); };
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != QLatin1Char(','))
            continue;
        qsizetype from = start;
        qsizetype to = i;
        while (from < to && isBrace(text[from]))
            ++from;
        while (to > from && isBrace(text[to - 1]))
            --to;
        for (qsizetype k = from; k < to; ++k)
            if (isBrace(text[k]))
                return false;
        out.append(text.sliced(from, to - from));
        start = i + 1;
    }
    return true;
}

// The parts of a brace list as views into `text`; `storage` holds them when braces had to be
// taken out of a part's text.
QVarLengthArray<QStringView, 8> templeteBraceParts(const QString &text, QStringList &storage)
{
    QVarLengthArray<QStringView, 8> views;
    if (templeteBraceViews(text, views))
        return views;
    views.clear();
    storage = templeteBraceNodes(text);
    for (const QString &node : std::as_const(storage))
        views.append(node);
    return views;
}

// Text of UTF-8 bytes; empty bytes give an empty (not a null) text, as QString::mid does.
QString templeteUtf8(std::string_view bytes)
{
    if (bytes.empty())
        return QStringLiteral("");
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// A key of a page's data or of a template, read by its numeric prefix as an array index.
qint64 templeteIndexOf(std::string_view part)
{
    QVarLengthArray<char16_t, 32> wide;
    for (char c : part) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return pxIntegerValue(QString::fromUtf8(part.data(), qsizetype(part.size())));
        wide.append(char16_t(static_cast<unsigned char>(c)));
    }
    return pxIntegerValue(QStringView(wide.constData(), wide.size()));
}

// The value at a dotted key path ("ret.0.content") inside `data`, read as
// PXFunction::valueOfData reads it (keys of dictionaries, numeric indexes of arrays, null counts
// as missing), over the path's UTF-8 bytes without building a list of its parts (templates read
// thousands of paths per page) and without taking a handle per step; null for nothing.
const boost::json::value *templetePathRawUtf8(const boost::json::value *data, std::string_view path)
{
    if (!data || path.empty())
        return nullptr;
    const boost::json::value *current = data;
    std::size_t from = 0;
    while (true) {
        const std::size_t dot = path.find('.', from);
        const std::string_view part = path.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from);
        if (const boost::json::object *object = current->if_object()) {
            current = object->if_contains(boost::json::string_view(part.data(), part.size()));
            if (!current || current->is_null())
                return nullptr;
        } else if (const boost::json::array *array = current->if_array()) {
            const qint64 index = templeteIndexOf(part);
            if (index < 0 || index >= qint64(array->size()))
                return nullptr;
            current = &(*array)[std::size_t(index)];
        } else {
            return nullptr;
        }
        if (dot == std::string_view::npos)
            return current;
        from = dot + 1;
    }
}

// templetePathRawUtf8 as a handle into `data`'s document.
PXJson templetePathValueUtf8(const PXJson &data, std::string_view path)
{
    return data.child(templetePathRawUtf8(data.raw(), path));
}

PXJson templetePathValue(const PXJson &data, QStringView path)
{
    const QByteArray utf8 = path.toUtf8();
    return templetePathValueUtf8(data, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// The text of a component's key as the template wrote it (empty for anything but text).
std::string_view templeteRawText(const boost::json::value *raw)
{
    if (!raw || !raw->is_string())
        return {};
    return std::string_view(raw->get_string().data(), raw->get_string().size());
}

std::string_view templeteRawText(const PXJson &value)
{
    return templeteRawText(value.raw());
}

// The text at a key of a component: a plain key directly, a dotted one as a key path (empty
// for anything but text), read without taking a handle.
std::string_view templeteTextAt(const PXJson &compoDic, std::string_view key)
{
    const boost::json::value *raw = compoDic.raw();
    if (key.find('.') != std::string_view::npos)
        return templeteRawText(templetePathRawUtf8(raw, key));
    const boost::json::object *object = raw ? raw->if_object() : nullptr;
    return templeteRawText(object ? object->if_contains(key) : nullptr);
}

// A template value split into its parts ("cms." data path, "local." literal), read from its
// UTF-8 bytes. `exact` is false when the text before "local." is not plain ASCII: character
// and byte positions may then differ and the value is read as text instead.
struct TempleteValueParts {
    bool exact = true;
    bool hasLocal = false;
    std::string_view local;
    bool hasPath = false;
    std::string_view path;
};

TempleteValueParts templeteSplitValue(std::string_view value)
{
    TempleteValueParts parts;
    const std::size_t local = value.find("local.");
    const std::size_t plainEnd = local == std::string_view::npos ? value.size() : local;
    for (std::size_t i = 0; i < plainEnd; ++i) {
        if (static_cast<unsigned char>(value[i]) >= 0x80) {
            parts.exact = false;
            return parts;
        }
    }
    if (local != std::string_view::npos) {
        parts.hasLocal = true;
        parts.local = value.substr(local + 6);
    }
    if (value.find("cms.") != std::string_view::npos) {
        std::string_view path = value;
        if (local != std::string_view::npos)
            path = value.substr(0, local > 0 ? local - 1 : 0);
        if (path.size() >= 4) {
            parts.hasPath = true;
            parts.path = path.substr(4);
        }
    }
    return parts;
}

// A plug-in value in its plain form, "plugin.NAME:<path value>" with one plug-in head, no
// spaces, one colon and plain ASCII before any "local.", read from the template's bytes as
// getUseableValueForPlugin reads it; nothing for any other form, which the general reading takes.
std::optional<PXJson> templetePluginValue(std::string_view value, const PXJson &dataSource)
{
    constexpr std::string_view head = "plugin.";
    if (!value.starts_with(head))
        return std::nullopt;
    const std::string_view rest = value.substr(head.size());
    const std::size_t colon = rest.find(':');
    if (rest.find(head) != std::string_view::npos || rest.find(' ') != std::string_view::npos ||
        colon == std::string_view::npos || rest.find(':', colon + 1) != std::string_view::npos)
        return std::nullopt;
    const TempleteValueParts parts = templeteSplitValue(rest.substr(colon + 1));
    if (!parts.exact)
        return std::nullopt;
    if (dataSource.isNil())
        return PXJson();
    PXJson input;
    if (parts.hasPath) {
        input = templetePathValueUtf8(dataSource, parts.path);
        if (input.isNumber())
            input = PXJson::fromString(input.description());
    }
    const std::string_view name = rest.substr(0, colon + 1);
    return CMSPlugIn().transform(QString::fromUtf8(name.data(), qsizetype(name.size())), input);
}

// A key of a component as UTF-8 bytes (template keys are ASCII in practice).
struct TempleteKeyBytes {
    explicit TempleteKeyBytes(const QString &key)
    {
        for (QChar c : key) {
            if (c.unicode() >= 0x80) {
                heap = key.toUtf8();
                view = std::string_view(heap.constData(), std::size_t(heap.size()));
                return;
            }
            ascii.append(char(c.unicode()));
        }
        view = std::string_view(ascii.constData(), std::size_t(ascii.size()));
    }
    QVarLengthArray<char, 64> ascii;
    QByteArray heap;
    std::string_view view;
};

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

// The component template of `key` in place (see compoDicForComponentID): the template's own,
// else the device's; absent for neither or an empty one.
PXJson templeteCompoSource(std::string_view key, const PXJson &referTemplete)
{
    if (key.empty())
        return PXJson();
    const PXJson own = key == kTempleteCanvasKey ? referTemplete["canvas_templete"] : referTemplete["component_templetes"][key];
    if (own.isObject() && !own.isEmpty())
        return own;
    const PXJson device = TempleteEngine::deviceCompoTempletes()[key];
    return device.isObject() && !device.isEmpty() ? device : PXJson();
}

// A copy in `storage` of the component template of `key` (see compoDicForComponentID).
std::optional<boost::json::object> templeteCompoCopy(std::string_view key, const PXJson &referTemplete,
                                                     const boost::json::storage_ptr &storage)
{
    return templeteOwnedObject(templeteCompoSource(key, referTemplete), storage);
}

// The nested template of a block component ("cms_subview", "cms_navigationbar"): absent for
// other components and for blocks without a non-empty one.
PXJson templeteBlockNested(const PXJson &compo)
{
    const std::string_view type = templeteRawText(compo["component_type"]);
    if (type != "cms_subview" && type != "cms_navigationbar")
        return PXJson();
    const PXJson nested = compo["compo_templete"];
    return nested.isObject() && !nested.isEmpty() ? nested : PXJson();
}

// templeteCompoCopy for a page that builds the copy: a block's nested template is left empty
// in the copy and given in `nested` instead, read in place.
std::optional<boost::json::object> templeteCompoCopySharing(std::string_view key, const PXJson &referTemplete,
                                                            const boost::json::storage_ptr &storage, PXJson &nested)
{
    const PXJson source = templeteCompoSource(key, referTemplete);
    nested = templeteBlockNested(source);
    if (nested.isNil())
        return templeteOwnedObject(source, storage);
    const boost::json::object &from = source.raw()->get_object();
    boost::json::object copy(storage);
    copy.reserve(from.size());
    for (const auto &member : from) {
        if (member.key() == "compo_templete")
            copy.emplace(member.key(), boost::json::object(storage));
        else
            copy.emplace(member.key(), boost::json::value(member.value(), storage));
    }
    return copy;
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
    const PXJson mode = templetePathValueUtf8(templete, "templete_info.drive_mode");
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

PXJson TempleteEngine::bundleJson(const QString &name, const QString &type)
{
    return templeteBundleJson(name, type);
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
    const TempleteKeyBytes bytes(key);
    return templeteCompoCopy(bytes.view, referTemplete, storage);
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

namespace {

// One index key of a component and its number.
struct TempleteIndex {
    std::string_view key;
    qint64 number;
};

// formatIndex over the template's own text into `out`: the first "%d" or "%ld" becomes the
// number; false when the text has neither.
bool templeteFormatIndexInto(std::string_view format, qint64 number, QVarLengthArray<char, 64> &out)
{
    const std::size_t ld = format.find("%ld");
    const std::size_t d = format.find("%d");
    if (ld == std::string_view::npos && d == std::string_view::npos)
        return false;
    const bool useLd = ld != std::string_view::npos && (d == std::string_view::npos || ld <= d);
    const std::size_t at = useLd ? ld : d;
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    out.append(format.data(), qsizetype(at));
    out.append(digits, qsizetype(written.ptr - digits));
    const std::string_view rest = format.substr(at + (useLd ? 3 : 2));
    out.append(rest.data(), qsizetype(rest.size()));
    return true;
}

// The entry of kTempleteIndexKeys that `key` names, or null; told apart by length first, as
// most members of a component are other keys.
const char *const *templeteIndexKeyOf(std::string_view key)
{
    const auto named = [&](int i) { return key == kTempleteIndexKeys[i] ? &kTempleteIndexKeys[i] : nullptr; };
    switch (key.size()) {
    case 3:
        return named(0);
    case 9:
        return named(1);
    case 11:
        return key[0] == 'd' && key[1] == 'e' ? named(2) : named(3);
    case 18:
        return named(4);
    default:
        return nullptr;
    }
}

// addIndexToCompoDic in one pass over the component's members.
void templeteAddIndex(boost::json::object &compoDic, std::initializer_list<TempleteIndex> indexParams)
{
    QVarLengthArray<const char *, 4> unnumbered;
    for (auto &member : compoDic) {
        const std::string_view key = member.key();
        const char *const *indexKey = templeteIndexKeyOf(key);
        if (!indexKey)
            continue;
        boost::json::value &value = member.value();
        if (!value.is_string() || value.get_string().empty())
            continue;
        auto param = std::find_if(indexParams.begin(), indexParams.end(), [&](const TempleteIndex &p) { return p.key == key; });
        if (param == indexParams.end()) {
            unnumbered.append(*indexKey);
            continue;
        }
        QVarLengthArray<char, 64> text;
        if (templeteFormatIndexInto(value.get_string(), param->number, text))
            value.get_string().assign(text.constData(), std::size_t(text.size()));
    }
    // Keys without a number go (erased after the walk: erasing moves members).
    for (const char *key : unnumbered)
        compoDic.erase(key);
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

// The template key of a page component: its id, then "+model_name", then "+belong_to_model"
// (as UTF-8 bytes, the template's own keys).
std::string templeteKeyOfComponent(const PXJson &entry)
{
    const std::string_view id = templeteRawText(entry["component_id"]);
    if (id.empty())
        return std::string();
    std::string key(id);
    for (std::string_view path : {"content.conf.model_name", "content.conf.belong_to_model"}) {
        const std::string_view part = templeteRawText(templetePathRawUtf8(entry.raw(), path));
        if (!part.empty()) {
            key += '+';
            key += part;
        }
    }
    return key;
}

// assembleFormalTempleteDicForData; with `shared`, blocks' nested templates are left in place
// (see the header).
PXJson templeteAssembleFormal(const PXJson &data, const QString &templete, TempleteSharedNested *shared)
{
    if (data.isNil() || !PXFunction::checkStringValid(QVariant(templete)))
        return PXJson();
    const PXJson parsed = templeteParse(templete);
    if (!TempleteEngine::isDataDriveTemplete(parsed))
        return PXJson();

    // The converted template is one document: its copies share one arena, released with it.
    const boost::json::storage_ptr arena = boost::json::make_shared_resource<boost::json::monotonic_resource>();
    boost::json::array list(arena);
    qint64 next = kCMSCanvasTag;
    // The blocks whose nested template stays in place, by index in the list.
    QList<std::pair<std::size_t, PXJson>> nestedAt;
    if (auto canvas = templeteCompoCopy(kTempleteCanvasKey, parsed, arena)) {
        templeteAddIndex(*canvas, {{"tag", kCMSCanvasTag}});
        list.push_back(std::move(*canvas));
        next = kCMSCanvasTag + 1;
    }
    const PXJson ret = data["ret"];
    if (!ret.isArray() || ret.isEmpty())
        return PXJson();
    for (qsizetype i = 0; i < ret.count(); ++i) {
        const std::string key = templeteKeyOfComponent(ret.at(i));
        PXJson nested;
        auto compo = shared ? templeteCompoCopySharing(key, parsed, arena, nested) : templeteCompoCopy(key, parsed, arena);
        if (!compo)
            continue;
        if (!nested.isNil())
            nestedAt.append({list.size(), nested});
        // The first component has no view above it: its "depen_totag" goes.
        if (i > 0)
            templeteAddIndex(*compo, {{"tag", next}, {"add_totag", kCMSCanvasTag}, {"data_source", i},
                                      {"header_data_source", i}, {"depen_totag", next - 1}});
        else
            templeteAddIndex(*compo, {{"tag", next}, {"add_totag", kCMSCanvasTag}, {"data_source", i},
                                      {"header_data_source", i}});
        list.push_back(std::move(*compo));
        ++next;
    }
    boost::json::object formal(arena);
    formal["layoutInfo"] = std::move(list);
    PXJson result = PXJson::fromValue(std::move(formal));
    // Blocks are known by their place in the finished document (the list moved into it).
    if (shared && !nestedAt.isEmpty()) {
        const boost::json::array &placed = result.raw()->get_object().at("layoutInfo").get_array();
        for (const auto &[index, nested] : std::as_const(nestedAt))
            shared->insert(&placed[index], nested);
    }
    return result;
}

} // namespace

QString TempleteEngine::assembleFormalTempleteForData(const PXJson &data, const QString &templete)
{
    const PXJson formal = assembleFormalTempleteDicForData(data, templete);
    return formal.isNil() ? QString() : QString::fromUtf8(formal.toJsonText());
}

PXJson TempleteEngine::assembleFormalTempleteDicForData(const PXJson &data, const QString &templete)
{
    return templeteAssembleFormal(data, templete, nullptr);
}

PXJson TempleteEngine::assembleFormalTempleteDicForData(const PXJson &data, const QString &templete,
                                                        TempleteSharedNested &nested)
{
    nested.clear();
    return templeteAssembleFormal(data, templete, &nested);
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
    return pathOfCompoValue(value, kTempleteCmsHead);
}

QString TempleteEngine::pathOfCompoValue(const QString &value, const QString &head)
{
    if (!value.contains(head))
        return QString();
    QString path = value;
    const qsizetype local = value.indexOf(kTempleteLocalHead);
    if (local >= 0)
        path = value.left(qMax<qsizetype>(0, local - 1));
    if (path.size() < head.size())
        return QString();
    return path.mid(head.size());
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
    if (key.isEmpty())
        return QString();
    const TempleteKeyBytes bytes(key);
    return getUseableValueInCompoDic(compoDic, bytes.view, dataSource);
}

QString TempleteEngine::getUseableValueInCompoDic(const PXJson &compoDic, std::string_view key, const PXJson &dataSource)
{
    if (compoDic.isNil() || key.empty())
        return QString();
    // Read from the template's own bytes: a page build resolves tens of thousands of values.
    const std::string_view value = templeteTextAt(compoDic, key);
    if (value.empty())
        return QString();
    if (const std::optional<PXJson> plugged = templetePluginValue(value, dataSource))
        return plugged->isString() ? plugged->toString() : QString();
    const TempleteValueParts parts = templeteSplitValue(value);
    if (value.starts_with("plugin.") || !parts.exact) {
        const QString text = templeteUtf8(value);
        if (text.startsWith(kTempletePluginHead)) {
            const PXJson result = getUseableValueForPlugin(text, dataSource);
            return result.isString() ? result.toString() : QString();
        }
        const QString local = localValueOfCompoValue(text);
        const QString path = cmsPathOfCompoValue(text);
        if (dataSource.isNil() || path.isNull())
            return local;
        const PXJson found = templetePathValue(dataSource, path);
        if (found.isNumber())
            return found.description();
        if (found.isString() && !found.toString().isEmpty())
            return found.toString();
        return local;
    }
    // The literal is made only when it is the answer: a value found at the path wins over it.
    const auto local = [&parts] { return parts.hasLocal ? templeteUtf8(parts.local) : QString(); };
    if (dataSource.isNil() || !parts.hasPath)
        return local();
    const PXJson found = templetePathValueUtf8(dataSource, parts.path);
    if (found.isNumber())
        return found.description();
    const std::string_view text = templeteRawText(found);
    if (!text.empty())
        return templeteUtf8(text);
    return local();
}

PXJson TempleteEngine::getUseableDataInCompoDic(const PXJson &compoDic, const QString &key, const PXJson &dataSource)
{
    if (key.isEmpty())
        return PXJson();
    const TempleteKeyBytes bytes(key);
    return getUseableDataInCompoDic(compoDic, bytes.view, dataSource);
}

PXJson TempleteEngine::getUseableDataInCompoDic(const PXJson &compoDic, std::string_view key, const PXJson &dataSource)
{
    if (compoDic.isNil() || key.empty())
        return PXJson();
    const std::string_view raw = templeteTextAt(compoDic, key);
    if (raw.empty())
        return PXJson();
    const TempleteValueParts parts = templeteSplitValue(raw);
    if (parts.exact && !raw.starts_with("plugin.") && !dataSource.isNil() && parts.hasPath)
        return templetePathValueUtf8(dataSource, parts.path);
    const QString value = templeteUtf8(raw);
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
    thread_local QHash<QString, QRectF> kept;
    return templeteReadOnce(kept, text, [&text] {
        QStringList storage;
        const auto n = templeteBraceParts(text, storage);
        if (n.size() != 4)
            return QRectF();
        return QRectF(pxDoubleValue(n[0]), pxDoubleValue(n[1]), pxDoubleValue(n[2]), pxDoubleValue(n[3]));
    });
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
    // Brace and hex colours are fixed by their text; a list picks anew at every reading.
    thread_local QHash<QString, std::optional<QColor>> kept;
    if (text.startsWith(QLatin1Char('{'))) {
        return templeteReadOnce(kept, text, [&text]() -> std::optional<QColor> {
            QStringList storage;
            const auto n = templeteBraceParts(text, storage);
            if (n.size() != 4)
                return std::nullopt;
            // The alpha is read as an integer, as written: only 0 and 1 mean anything.
            const int alpha = qBound(0, pxIntValue(n[3]), 1);
            return QColor::fromRgbF(pxIntValue(n[0]) / 255.0f, pxIntValue(n[1]) / 255.0f, pxIntValue(n[2]) / 255.0f,
                                    float(alpha));
        });
    }
    if (text.startsWith(QLatin1Char('#'))) {
        return templeteReadOnce(kept, text, [&text]() -> std::optional<QColor> {
            const QColor c = PXFunction::colorFromHexString(text);
            return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
        });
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
    if (text.isEmpty())
        return std::nullopt;
    QStringList storage;
    const auto n = templeteBraceParts(text, storage);
    const double points = pxDoubleValue(n.value(0));
    if (n.size() > 1 && n[1] == QLatin1String("b"))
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
    QStringList storage;
    const auto n = templeteBraceParts(text, storage);
    if (n.size() != 4)
        return UIEdgeInsets();
    return UIEdgeInsetsMake(pxDoubleValue(n[0]), pxDoubleValue(n[1]), pxDoubleValue(n[2]), pxDoubleValue(n[3]));
}

// ---- links and views ---------------------------------------------------------------------

QString TempleteEngine::linkURLCombineFormCompoDic(const PXJson &compoDic, const PXJson &dataSource)
{
    const QString url = getUseableValueInCompoDic(compoDic, "link_url", dataSource);
    const QString property = getUseableValueInCompoDic(compoDic, "link_property", dataSource);
    const QString sequence = getUseableValueInCompoDic(compoDic, "sequence", dataSource);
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
