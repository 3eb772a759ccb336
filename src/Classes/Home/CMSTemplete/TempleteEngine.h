#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIGeometry.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>

#include <optional>
#include <string_view>

class UIView;

// Template rectangles are written for a screen 320 points wide; every template view scales
// them by the main screen's bounds width over 320. The fixed system version (7.1) reports the
// portrait width, 768, as the bounds width in landscape, so the factor is one constant.
inline constexpr double kCMSTempleteScale = 768.0 / 320.0;

// View numbers of a converted template: the canvas, then its components in placing order.
inline constexpr int kCMSCanvasTag = 2000;

// The nested templates a converted template leaves in place, by the block dictionary (a value
// of the converted document) whose "compo_templete" they stand for.
using TempleteSharedNested = QHash<const boost::json::value *, PXJson>;

// Receives the components of a formal template one by one, in template order.
class TempleteEngineDelegate
{
public:
    virtual ~TempleteEngineDelegate() = default;
    virtual void templeteEngineOrderDrawComponent(const PXJson &compoDic) { Q_UNUSED(compoDic); }
};

// The template engine of CMS template pages. As an object it walks a formal template ("layoutInfo")
// and hands each component dictionary to its delegate (the page's root view or a nested
// template), which has the component factory make and place its view. As a set of class
// operations it owns every reading of a template: the formal and data-driven forms and the
// conversion between them, the lookup of component templates (page template, then the device's
// bundle resource), the value grammar ("local.", "cms.", "plugin.") resolved against a data
// source, and the readers of rectangles, colours, fonts, alignments, insets and links.
//
// Text that does not parse, missing keys and paths that lead nowhere give nothing (a null QString,
// an absent PXJson, std::nullopt); nothing here reports an error. Created by the views that draw
// templates; main thread only, synchronous inside their build.
class TempleteEngine
{
public:
    TempleteEngine() = default;

    // Walks the formal template: sends each "layoutInfo" entry to the delegate, in order.
    void engineStart();

    TempleteEngineDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(TempleteEngineDelegate *d) { delegate_.set(d); }
    // The formal template as text (written out on first ask when it was given parsed).
    const QString &templete() const;
    void setTemplete(const QString &templete);
    // Gives the template already parsed; engineStart then reads it as it is.
    void setTempleteDic(const PXJson &templeteDic);
    // The parsed template, set by engineStart (or setTempleteDic).
    const PXJson &templeteDic() const { return templeteDic_; }
    // Changes whenever a template is set: readers of the template keep what they read per
    // generation.
    quint64 templeteGeneration() const { return generation_; }

    // ---- template forms -----------------------------------------------------------------
    // Whether the text parses to a dictionary whose "templete_info.drive_mode" is "data_drive".
    static bool isDataDriveTemplete(const QString &templete);
    static bool isDataDriveTemplete(const PXJson &templete);
    // The formal template ({"layoutInfo": [...]}) that a data-driven template gives for the page
    // data; null for no data, a template that is not data-driven, or data without "ret" entries.
    static QString assembleFormalTempleteForData(const PXJson &data, const QString &templete);
    // The same, parsed.
    static PXJson assembleFormalTempleteDicForData(const PXJson &data, const QString &templete);
    // The same for a page that builds it: a block's nested template ("compo_templete" of a
    // "cms_subview" or "cms_navigationbar") is not copied but left empty in the block, and
    // `nested` gives it, read in place in the page template, by the block's dictionary in the
    // result. Every block of one component shares it.
    static PXJson assembleFormalTempleteDicForData(const PXJson &data, const QString &templete,
                                                   TempleteSharedNested &nested);
    // A new copy of the component template of `key`: the template's canvas ("1000+scroll") or
    // "component_templetes" entry, else the device's bundle resource; nothing when neither has it.
    static std::optional<boost::json::object> compoDicForComponentID(const QString &key, const QString &referTemplete);
    static std::optional<boost::json::object> compoDicForComponentID(const QString &key, const PXJson &referTemplete);
    // The copy made in `storage` (an arena the caller's document shares).
    static std::optional<boost::json::object> compoDicForComponentID(const QString &key, const PXJson &referTemplete,
                                                                     const boost::json::storage_ptr &storage);
    // Fills the index keys the component declares ("tag", "add_totag", "depen_totag",
    // "data_source", "header_data_source") from `indexParams` (key -> number), removing those
    // without a number. One "%d" or "%ld" token is replaced; other text stays as written.
    static void addIndexToCompoDic(boost::json::object &compoDic, const QList<std::pair<QString, qint64>> &indexParams);
    // The device's component templates ("compo_templetes_for_ipad" or "..._for_iphone").
    static PXJson deviceCompoTempletes();
    // A JSON resource of the bundle ("name" of type "json"), parsed; absent when missing or
    // not JSON.
    static PXJson bundleJson(const QString &name, const QString &type);

    // ---- values -------------------------------------------------------------------------
    // The value at a dotted path, as PXFunction::valueOfData reads it.
    static PXJson valueAtPath(const PXJson &data, QStringView path);
    // The value at `key` (a key path into the component) resolved as text; null for nothing.
    static QString getUseableValueInCompoDic(const PXJson &compoDic, const QString &key, const PXJson &dataSource);
    // The same with the key as UTF-8 text (the factory's own keys).
    static QString getUseableValueInCompoDic(const PXJson &compoDic, std::string_view key, const PXJson &dataSource);
    static QString getUseableValueInCompoDic(const PXJson &compoDic, const char *key, const PXJson &dataSource)
    {
        return getUseableValueInCompoDic(compoDic, std::string_view(key), dataSource);
    }
    // The same resolved as data: any object, or absent.
    static PXJson getUseableDataInCompoDic(const PXJson &compoDic, const QString &key, const PXJson &dataSource);
    static PXJson getUseableDataInCompoDic(const PXJson &compoDic, std::string_view key, const PXJson &dataSource);
    static PXJson getUseableDataInCompoDic(const PXJson &compoDic, const char *key, const PXJson &dataSource)
    {
        return getUseableDataInCompoDic(compoDic, std::string_view(key), dataSource);
    }
    // Runs the plug-in transformer a "plugin." value names; absent without a data source.
    static PXJson getUseableValueForPlugin(const QString &value, const PXJson &dataSource);
    // The object at a value's "cms." path; numbers as their decimal text.
    static PXJson getValueForCMSPath(const QString &value, const PXJson &dataSource);
    static QString localValueOfCompoValue(const QString &value);
    static QString cmsPathOfCompoValue(const QString &value);
    // The data path of a value whose paths start with `head` ("cms." here, "mix." in the MIX
    // engine), before a trailing "local." default; null without one.
    static QString pathOfCompoValue(const QString &value, const QString &head);
    static QString valueFromString(const QString &text, const QString &cliphead);

    // ---- readers ------------------------------------------------------------------------
    static QRectF combineRectForString(const QString &text);
    static std::optional<QColor> combineColorForString(const QString &text);
    static std::optional<QFont> combineFontForString(const QString &text);
    static QString getNodeFormBraceString(const QString &text, int index);
    static NSTextAlignment getAlignmentFormAlignString(const QString &text);
    static NSLineBreakMode getBreakmodeFormClipString(const QString &text);
    static UIControlContentHorizontalAlignment getContentHorizontalAlignment(const QString &text);
    static UIControlContentVerticalAlignment getContentVerticalAlignment(const QString &text);
    static UIEdgeInsets getEdgeInsets(const QString &text);

    // ---- links and views ----------------------------------------------------------------
    // "link_url" + "link_property", or "cms://page_id=<link_property>", then "&seq=<sequence>".
    static QString linkURLCombineFormCompoDic(const PXJson &compoDic, const PXJson &dataSource);
    static QString getProperty(const QString &name, const QString &linkURL);
    static QString getHeaderFromLinkURL(const QString &linkURL);
    static QString combineLinkURLWithHead(const QString &head, const QString &body);
    static QString headFromString(const QString &text);
    // The views of class T below `view`, depth-first, not looking inside a match.
    template <typename T>
    static QList<UIView *> findAllSpecifyViewByClass(UIView *view);
    // Clears the delegate of every view below `view` whose class (or a base) is named.
    static void clearAllDelegateForClassArray(const QStringList &classNames, UIView *view);

    // Replaces the first "%d" or "%ld" of `format` by `number`; the text unchanged without one.
    static QString formatIndex(const QString &format, qint64 number);

private:
    mutable QString templete_;
    PXJson templeteDic_;
    bool hasDic_ = false;
    quint64 generation_ = 0;
    UIDelegateRef<TempleteEngineDelegate> delegate_;
};

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"

template <typename T>
QList<UIView *> TempleteEngine::findAllSpecifyViewByClass(UIView *view)
{
    return PXFunction::findAllSpecifyViewByClass<T>(view).value_or(QList<UIView *>());
}
