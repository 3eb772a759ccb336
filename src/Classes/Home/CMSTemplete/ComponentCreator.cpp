/*
 * Builds one view without a parent from one CMS component dictionary.
 * cmsElementCreatedWithCompoDic looks up the dictionary's exact "component_type" in a static table
 * of creators. The chosen creator reads keys through CMSCompoReader against the data source and
 * makes the view at its unscaled template rectangle; the dispatcher then scales the frame and
 * hands the target to views that hold one. The table is the shared state: registerCreator replaces
 * its entries, and both the dispatcher and plannedFrameOfCompoDic consult it.
 * plannedFrameOfCompoDic predicts "sdk_view" and "cms_subview" frames only while their own
 * creators are still registered.
 */
#include "Classes/Home/CMSTemplete/ComponentCreator.h"

#include "Classes/Home/CMSTemplete/CMSCompoReader.h"
#include "Classes/Home/CMSTemplete/CMSScrollView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "Classes/Home/CMSTemplete/CMSStrikeLabel.h"
#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "Classes/Home/CMSTemplete/CMSWebView.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextView.h"

#include <QHash>
#include <QRegularExpression>

#include <boost/json.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

// ---- reader --------------------------------------------------------------------------------

bool CMSCompoReader::isType(const char *type) const
{
    // Compares the template's own UTF-8 bytes, so the match is exact and case-sensitive:
    // "cms_strikeLabel" matches, "cms_strikelabel" does not, and a missing or non-text type
    // matches nothing.
    const boost::json::value *raw = dic["component_type"].raw();
    return raw && raw->is_string() && std::string_view(raw->get_string()) == type;
}

std::optional<QRectF> CMSCompoReader::frame() const
{
    // An absent or empty "rect" gives nothing, and the creators then return null. A present but
    // malformed text still gives a rectangle, since combineRectForString returns an empty QRectF
    // unless it finds exactly four parts. "{{10,20},{100,50}}" reads as x 10, y 20, width 100,
    // height 50.
    const QString text = value("rect");
    if (text.isEmpty())
        return std::nullopt;
    return TempleteEngine::combineRectForString(text);
}

void CMSCompoReader::applyTag(UIView *view) const
{
    // An empty or absent "tag" leaves the view's tag as it was.
    const QString tag = value("tag");
    if (!tag.isEmpty())
        view->setTag(pxIntValue(tag));
}

void CMSCompoReader::applyBackground(UIView *view) const
{
    if (auto c = color("bg_color"))
        view->setBackgroundColor(*c);
}

void CMSCompoReader::applyUserInteraction(UIView *view) const
{
    // Interaction stays on for a null reading or any non-zero number; only a value reading as 0
    // turns it off.
    const QString enable = value("useria_enable");
    view->setUserInteractionEnabled(enable.isNull() || pxIntValue(enable) != 0);
}

bool CMSCompoReader::collapsesBySourceDepen() const
{
    // Collapsing needs "source_depen" written as non-empty text. The view then collapses when the
    // data it names is nil or an empty dictionary or array; a string, a number or a non-empty
    // container keeps it.
    const PXJson depen = raw("source_depen");
    if (!depen.isString() || depen.toString().isEmpty())
        return false;
    const PXJson found = dataOf("source_depen");
    return found.isNil() || ((found.isObject() || found.isArray()) && found.isEmpty());
}

void CMSCompoReader::applySourceDepen(UIView *view) const
{
    if (collapsesBySourceDepen()) {
        // Only the height goes to 0; origin and width are kept, as plannedFrameOfCompoDic assumes
        // when it predicts the same collapse.
        QRectF f = view->frame();
        f.setHeight(0);
        view->setFrame(f);
    }
}

void CMSCompoReader::applyAlpha(UIView *view) const
{
    // An absent or empty "alpha" keeps the view's current alpha.
    const QString alpha = value("alpha");
    if (!alpha.isEmpty())
        view->setAlpha(pxFloatValue(alpha));
}

namespace {

// A whole number of decimals a formatter takes: "0" to "10".
std::optional<int> creatorDigits(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // One or two ASCII digits (nearly every template) are read without the expression.
    const auto ascii = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // Anything longer than two characters fails both checks, so "003" or "1.5" gives nothing.
    const bool plain = (text.size() == 1 || text.size() == 2) && std::all_of(text.begin(), text.end(), ascii);
    static const QRegularExpression whole(QStringLiteral("^\\d{1,2}$"));
    if (!plain && !whole.match(text).hasMatch())
        return std::nullopt;
    // Leading zeros are allowed, so "07" gives 7; "10" is the largest kept, and "11" to "99" give
    // nothing.
    const int n = text.toInt();
    return n <= 10 ? std::optional<int>(n) : std::nullopt;
}

} // namespace

std::optional<int> CMSCompoReader::digits() const
{
    return creatorDigits(value("digits_num"));
}

// ---- the table -----------------------------------------------------------------------------

namespace {

// Component types as the template spells them: looked up with the template's own bytes, no
// text made per component.
struct CreatorTypeHash {
    using is_transparent = void;
    // With is_transparent on the hash and std::equal_to<> as equality, find accepts a
    // std::string_view, so lookups hash the template's bytes without building a std::string.
    std::size_t operator()(std::string_view type) const { return std::hash<std::string_view>()(type); }
};

using CreatorTable = std::unordered_map<std::string, ComponentCreator::Creator, CreatorTypeHash, std::equal_to<>>;

CreatorTable &creatorTable()
{
    // Built once on first use. Its keys never change; only the creators stored under them do,
    // through registerCreator. The keys must match componentTypes, which is a separate
    // hand-written list.
    static CreatorTable table{
        {"cms_button", &ComponentCreator::createCMSButtonWithCompoDic},
        {"cms_imageview", &ComponentCreator::createCMSImageViewWithCompoDic},
        {"cms_timerlabel", &ComponentCreator::createCMSTimerLabelWithCompoDic},
        {"cms_stylelabel", &ComponentCreator::createCMSStyleLabelWithCompoDic},
        {"cms_webview", &ComponentCreator::createCMSWebViewWithCompoDic},
        {"cms_brandview", &ComponentCreator::createCMSBrandViewWithCompoDic},
        {"cms_subview", &ComponentCreator::createCMSSubViewWithCompoDic},
        {"cms_activitybutton", &ComponentCreator::createCMSActivityButtonWithCompoDic},
        {"cms_circleimageview", &ComponentCreator::createCMSCircleImageViewWithCompoDic},
        {"cms_strikeLabel", &ComponentCreator::createCMSStrikeLabelWithCompoDic},
        {"cms_specialLineView", &ComponentCreator::createCMSSpecialLineViewWithCompoDic},
        {"cms_navigationbar", &ComponentCreator::createCMSNavigaionBarWithCompoDic},
        {"cms_scrollview", &ComponentCreator::createCMSScrollViewWithCompoDic},
        {"cms_tilesview", &ComponentCreator::createCMSTilesViewWithCompoDic},
        {"cms_horiztilesview", &ComponentCreator::createCMSHorizTilesViewWithCompoDic},
        {"sdk_label", &ComponentCreator::createUILabelWithCompoDic},
        {"sdk_textview", &ComponentCreator::createUITextViewWithCompoDic},
        {"sdk_view", &ComponentCreator::createUIViewWithCompoDic},
        {"cms_couponview", &ComponentCreator::createCMSCouponViewWithCompoDic},
        {"cms_starview", &ComponentCreator::createCMSStarViewWithCompoDic},
        {"cms_iconsview", &ComponentCreator::createCMSIconsViewWithCompoDic},
        {"cms_hornview", &ComponentCreator::createCMSHornViewWithCompoDic},
    };
    return table;
}

// "clip_type" present: its line-break kind; absent: clipping.
NSLineBreakMode creatorClipMode(const CMSCompoReader &r)
{
    const QString clip = r.value("clip_type");
    // A present clip text maps "head" and "middle" to their truncation modes and every other text,
    // empty included, to tail truncation; only a null reading clips.
    return clip.isNull() ? NSLineBreakMode::ByClipping : TempleteEngine::getBreakmodeFormClipString(clip);
}

// "lines_num" above 0, else no limit.
int creatorLines(const CMSCompoReader &r)
{
    // A negative "lines_num" is clamped to 0, the label's value for no line limit.
    return std::max(0, r.intValue("lines_num"));
}

// "add_head" + text + "add_tail", each when present.
QString creatorHeadTail(const CMSCompoReader &r, const QString &text)
{
    // Head and tail are added whenever they are not null, even when empty; with head "$" and text
    // "12.5" the result is "$12.5".
    QString out = text;
    const QString head = r.value("add_head");
    if (!head.isNull())
        out = head + out;
    const QString tail = r.value("add_tail");
    if (!tail.isNull())
        out = out + tail;
    return out;
}

void creatorApplyText(const CMSCompoReader &r, UILabel *label, const QString &text)
{
    // The text is set first; colour and font change only when their keys yield a value, so
    // otherwise the label keeps its defaults.
    label->setText(text);
    if (auto c = r.color("text_color"))
        label->setTextColor(*c);
    if (auto f = r.font("text_font"))
        label->setFont(*f);
}

// "bg_color" present: that colour when it yields one; absent: clear.
void creatorClearOrBackground(const CMSCompoReader &r, UIView *view)
{
    // Transparent comes first so that an absent or unreadable "bg_color" leaves the view clear.
    view->setBackgroundColor(Qt::transparent);
    r.applyBackground(view);
}

} // namespace

const QStringList &ComponentCreator::componentTypes()
{
    // The same spellings, in the same order, as the keys of creatorTable.
    static const QStringList types{
        QStringLiteral("cms_button"), QStringLiteral("cms_imageview"), QStringLiteral("cms_timerlabel"),
        QStringLiteral("cms_stylelabel"), QStringLiteral("cms_webview"), QStringLiteral("cms_brandview"),
        QStringLiteral("cms_subview"), QStringLiteral("cms_activitybutton"), QStringLiteral("cms_circleimageview"),
        QStringLiteral("cms_strikeLabel"), QStringLiteral("cms_specialLineView"), QStringLiteral("cms_navigationbar"),
        QStringLiteral("cms_scrollview"), QStringLiteral("cms_tilesview"), QStringLiteral("cms_horiztilesview"),
        QStringLiteral("sdk_label"), QStringLiteral("sdk_textview"), QStringLiteral("sdk_view"),
        QStringLiteral("cms_couponview"), QStringLiteral("cms_starview"), QStringLiteral("cms_iconsview"),
        QStringLiteral("cms_hornview")};
    return types;
}

bool ComponentCreator::registerCreator(const QString &type, Creator creator)
{
    // An unknown type returns false and leaves the table unchanged, so no type can be added this
    // way.
    auto it = creatorTable().find(type.toStdString());
    if (it == creatorTable().end())
        return false;
    // An empty Creator may be stored; the dispatcher then returns null for that type.
    it->second = std::move(creator);
    return true;
}

UIView *ComponentCreator::cmsElementCreatedWithCompoDic(const PXJson &compoDic, const PXJson &templeteData,
                                                       CMSTempleteTarget *target)
{
    // The guard is the target seen as a QObject, null when the target is not one.
    return cmsElementCreatedWithCompoDic(compoDic, templeteData, target, dynamic_cast<QObject *>(target));
}

UIView *ComponentCreator::cmsElementCreatedWithCompoDic(const PXJson &compoDic, const PXJson &templeteData,
                                                       CMSTempleteTarget *target, QObject *targetGuard)
{
    if (compoDic.isNil())
        return nullptr;
    // Anything other than a dictionary with non-empty text at "component_type" gives null before
    // the table is consulted.
    const boost::json::object *dic = compoDic.raw() ? compoDic.raw()->if_object() : nullptr;
    const boost::json::value *typeValue = dic ? dic->if_contains("component_type") : nullptr;
    if (!typeValue || !typeValue->is_string() || typeValue->get_string().empty())
        return nullptr;
    const auto it = creatorTable().find(std::string_view(typeValue->get_string()));
    if (it == creatorTable().end() || !it->second)
        return nullptr;
    // The creator makes the view unscaled; scaling happens only here.
    UIView *view = it->second(compoDic, templeteData);
    if (!view)
        return nullptr;
    const double s = kCMSTempleteScale;
    const QRectF f = view->frame();
    // Every part of the frame is multiplied: with a scale of 2, (10, 20, 100, 50) becomes (20, 40,
    // 200, 100).
    view->setFrame(QRectF(f.x() * s, f.y() * s, f.width() * s, f.height() * s));
    // Only CMSTargetHolder views receive the target, and only when a target was given.
    if (auto *holder = dynamic_cast<CMSTargetHolder *>(view); holder && target)
        holder->setTarget(target, targetGuard);
    return view;
}

QRectF ComponentCreator::frameAsViewKeepsIt(const QRectF &frame)
{
    // Normalising turns a negative size positive: (10, 20, -100, 50) becomes (-90, 20, 100, 50),
    // and its centre (-40, 45) rebuilds that same rectangle.
    const QRectF f = frame.normalized();
    const QPointF c = f.center();
    return QRectF(c.x() - f.width() / 2, c.y() - f.height() / 2, f.width(), f.height());
}

std::optional<QRectF> ComponentCreator::plannedFrameOfCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    using Plain = UIView *(*)(const PXJson &, const PXJson &);
    const CMSCompoReader r{compoDic, templeteData};
    const bool block = r.isType("cms_subview");
    if (!block && !r.isType("sdk_view"))
        return std::nullopt;
    const Plain own = block ? &ComponentCreator::createCMSSubViewWithCompoDic : &ComponentCreator::createUIViewWithCompoDic;
    const auto made = creatorTable().find(block ? std::string_view("cms_subview") : std::string_view("sdk_view"));
    // Both keys are always in the table, because registerCreator cannot remove them. When the
    // stored creator is not this class's plain function, nothing is predicted, since another
    // creator may give another frame.
    const Plain *creator = made->second.target<Plain>();
    if (!creator || *creator != own)
        return std::nullopt;
    const auto rect = r.frame();
    // A block also needs its "compo_templete" to be a dictionary.
    if (!rect || (block && !r.raw("compo_templete").isObject()))
        return std::nullopt;
    // The steps the view's frame takes: made at the rectangle, collapsed by "source_depen"
    // (blocks), then scaled.
    QRectF f = frameAsViewKeepsIt(*rect);
    // Collapsing keeps x, y and width; the result goes through frameAsViewKeepsIt again, so the
    // zero height takes the same centre-and-size arithmetic as the view.
    if (block && r.collapsesBySourceDepen()) {
        f.setHeight(0);
        f = frameAsViewKeepsIt(f);
    }
    const double s = kCMSTempleteScale;
    // Scaled as cmsElementCreatedWithCompoDic scales, then passed once more through the
    // centre-and-size form the view reports.
    return frameAsViewKeepsIt(QRectF(f.x() * s, f.y() * s, f.width() * s, f.height() * s));
}

// ---- canvas and web ------------------------------------------------------------------------

UIView *ComponentCreator::createCMSScrollViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    // The type is checked again, so calling this creator directly with another component gives
    // null.
    if (!r.isType("cms_scrollview"))
        return nullptr;
    auto rect = r.frame();
    if (!rect)
        return nullptr;
    QRectF frame = *rect;
    const QSizeF screen = UIScreen::mainScreen()->bounds().size();
    // Applies only off iPad, with "fitscreen_enable" at 1 and a screen taller than 1.5 times its
    // width. A 375-wide screen adds 0.28125 × 375 = 105.46875 to the height, before the
    // dispatcher's scaling.
    if (!PXFunction::checkIsIPad() && r.intValue("fitscreen_enable") == 1 && screen.height() > 1.5 * screen.width())
        frame.setHeight(frame.height() + 0.28125 * screen.width());
    auto *canvas = new CMSScrollView(frame);
    const QString indicator = r.value("indicator_enable");
    // Like clipping below, the indicator stays on for a null reading and turns off only for a
    // value reading as 0.
    canvas->scrollView()->setShowsVerticalScrollIndicator(indicator.isNull() || pxIntValue(indicator) != 0);
    r.applyBackground(canvas);
    const QString clips = r.value("clips_to_Bounds");
    canvas->scrollView()->setClipsToBounds(clips.isNull() || pxIntValue(clips) != 0);

    // Refresh needs the exact text "1", so "01" or "true" turn it off, unlike keys read as
    // numbers.
    if (r.value("refresh_enable") == QLatin1String("1")) {
        canvas->setRefreshEnabled(true);
        const PXJson params = r.raw("refresh_params");
        // Sub-keys are read only from a non-empty dictionary, each through the dotted path
        // "refresh_params.<key>"; empty texts and unreadable colours or fonts are left out.
        if (params.isObject() && !params.isEmpty()) {
            QVariantMap texts;
            for (const char *key : {"placeholder", "head", "tail", "format"}) {
                const QString v = r.value(QStringLiteral("refresh_params.") + QString::fromLatin1(key));
                if (!v.isEmpty())
                    texts.insert(QString::fromLatin1(key), v);
            }
            if (auto c = r.color(QStringLiteral("refresh_params.color")))
                texts.insert(QStringLiteral("color"), *c);
            if (auto f = r.font(QStringLiteral("refresh_params.font")))
                texts.insert(QStringLiteral("font"), *f);
            // When nothing was found, the canvas is not given any refresh texts.
            if (!texts.isEmpty())
                canvas->setRefreshDateParams(texts);
        }
    } else {
        canvas->setRefreshEnabled(false);
    }
    const QString header = r.value("header_logo");
    if (!header.isEmpty())
        canvas->setHeaderLogo(UIImage::imageNamed(header));
    const QString footer = r.value("footer_logo");
    if (!footer.isEmpty())
        canvas->setFooterLogo(UIImage::imageNamed(footer));
    r.applyTag(canvas);
    return canvas;
}

UIView *ComponentCreator::createCMSWebViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    if (!r.isType("cms_webview"))
        return nullptr;
    auto rect = r.frame();
    if (!rect)
        return nullptr;
    QRectF frame = *rect;
    // The height grows by what CMSWebView::fitScreenExtraHeight returns for whether
    // "fitscreen_enable" is 1, before scaling.
    frame.setHeight(frame.height() + CMSWebView::fitScreenExtraHeight(r.intValue("fitscreen_enable") == 1));
    auto *web = new CMSWebView(frame);
    if (r.intValue("toolbar_enable") == 1)
        web->addToolBar();
    r.applyTag(web);
    // The URL and HTML are passed as read, empty texts included.
    web->setWebURL(r.value("web_url"));
    web->setHtmlString(r.value("html_str"));
    return web;
}

// ---- plain views ---------------------------------------------------------------------------

QString ComponentCreator::cutLabelText(const QString &text, const QString &digitsNum, const QString &textLength)
{
    QString out = text;
    const auto digits = creatorDigits(digitsNum);
    const qsizetype dot = out.indexOf(QLatin1Char('.'));
    // The first "." is the decimal point. "12.3456" with "2" digits becomes "12.34", and with "0"
    // it becomes "12.", keeping the dot. Text without a dot, or with invalid digits, is left
    // whole.
    if (digits && dot >= 0 && out.size() > dot + 1 + *digits)
        out.truncate(dot + 1 + *digits);
    // The length cut comes after the decimal cut: "12.34" with length "4" gives "12.3". A negative
    // length is ignored.
    if (PXFunction::checkStringValid(QVariant(textLength))) {
        const int length = pxIntValue(textLength);
        if (length >= 0 && out.size() > length)
            out.truncate(length);
    }
    return out;
}

QString ComponentCreator::roundStrikeText(const QString &text, const QString &digitsNum)
{
    const auto digits = creatorDigits(digitsNum);
    if (!text.contains(QLatin1Char('.')) || !digits)
        return text;
    // Parsed and reprinted with exactly that many decimals, so "9.876" with "1" gives "9.9", and
    // with "0" gives "10".
    return QString::number(pxDoubleValue(text), 'f', *digits);
}

UIView *ComponentCreator::createUILabelWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    if (!r.isType("sdk_label"))
        return nullptr;
    auto rect = r.frame();
    if (!rect)
        return nullptr;
    // A plain label; the struck-through kind draws its line when the template asks for one.
    auto *label = new CMSStrikeLabel(*rect);
    // Plain labels ignore touches and start transparent; "bg_color" may still paint them below.
    label->setBackgroundColor(Qt::transparent);
    label->setUserInteractionEnabled(false);
    r.applyTag(label);
    label->setTextAlignment(TempleteEngine::getAlignmentFormAlignString(r.value("alignment")));
    label->setNumberOfLines(creatorLines(r));
    const QString text = r.value("text");
    // A non-empty "text" is cut and then given its head and tail. Otherwise "default_text" is
    // shown as written, with no cut, head or tail.
    if (!text.isEmpty()) {
        const QString cut = cutLabelText(text, r.value("digits_num"), r.value("text_length"));
        creatorApplyText(r, label, creatorHeadTail(r, cut));
    } else if (r.nonEmpty("default_text")) {
        creatorApplyText(r, label, r.value("default_text"));
    }
    label->setLineBreakMode(creatorClipMode(r));
    // The background comes last, so an unreadable colour leaves the label clear.
    creatorClearOrBackground(r, label);
    // Strike-through needs the exact text "1".
    if (r.value("strikeEnabled") == QLatin1String("1"))
        label->setStrikeThroughEnabled(true);
    return label;
}

UIView *ComponentCreator::createUITextViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    if (!r.isType("sdk_textview"))
        return nullptr;
    auto rect = r.frame();
    if (!rect)
        return nullptr;
    auto *textView = new UITextView(*rect);
    textView->setEditable(false);
    r.applyTag(textView);
    textView->setTextAlignment(TempleteEngine::getAlignmentFormAlignString(r.value("alignment")));
    creatorClearOrBackground(r, textView);
    const QString scroll = r.value("scroll_enable");
    // Scrolling stays on unless the value reads as 0.
    textView->setScrollEnabled(scroll.isNull() || pxIntValue(scroll) != 0);
    const QString text = r.value("text");
    // Colour and font are applied only together with a non-empty text.
    if (!text.isEmpty()) {
        textView->setText(text);
        if (auto c = r.color("text_color"))
            textView->setTextColor(*c);
        if (auto f = r.font("text_font"))
            textView->setFont(*f);
    }
    return textView;
}

namespace {

std::shared_ptr<CALayer> creatorGreyLayer(const QRectF &frame, int grey)
{
    auto layer = CALayer::layer();
    layer->setFrame(frame);
    layer->setBackgroundColor(QColor(grey, grey, grey));
    return layer;
}

std::shared_ptr<CALayer> creatorSideShadow(const QRectF &frame, int from, int to)
{
    auto gradient = CAGradientLayer::layer();
    gradient->setFrame(frame);
    // The gradient runs left to right: the first colour holds to half the width, and the blend
    // ends at nine tenths.
    gradient->setColors({QColor(from, from, from), QColor(to, to, to)});
    gradient->setLocations({0.5, 0.9});
    gradient->setStartPoint(QPointF(0, 0.5));
    gradient->setEndPoint(QPointF(1, 0.5));
    return gradient;
}

// The grey frame of shadow lines around a plain view of (scaled) size w by h.
void creatorAddShadowFrame(UIView *view, double w, double h)
{
    auto frame = CALayer::layer();
    frame->setFrame(QRectF(0, 0, w, h));
    // The right strip starts at x = w and the left at x = -1. Each is 1 wide and 2.5 taller than
    // the view, with its light and dark ends mirrored.
    frame->addSublayer(creatorSideShadow(QRectF(w, -0.5, 1, h + 2.5), 235, 238));
    frame->addSublayer(creatorSideShadow(QRectF(-1, -0.5, 1, h + 2.5), 238, 235));
    // A 0.5 line runs across the top; below the bottom edge come a darker 0.5 line and then a 1.5
    // band.
    frame->addSublayer(creatorGreyLayer(QRectF(-0.5, -0.5, w + 1, 0.5), 235));
    frame->addSublayer(creatorGreyLayer(QRectF(0, h, w, 0.5), 225));
    frame->addSublayer(creatorGreyLayer(QRectF(0, h + 0.5, w, 1.5), 235));
    view->layer()->addSublayer(frame);
}

} // namespace

UIView *ComponentCreator::createUIViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    if (!r.isType("sdk_view"))
        return nullptr;
    auto rect = r.frame();
    if (!rect)
        return nullptr;
    // The order is fixed: tag, background, alpha, then interaction.
    auto *view = new UIView(*rect);
    r.applyTag(view);
    r.applyBackground(view);
    r.applyAlpha(view);
    r.applyUserInteraction(view);
    // A border of width 0.5 is drawn only when "border_color" is present and reads as a colour.
    if (r.nonEmpty("border_color")) {
        if (auto c = r.color("border_color")) {
            view->layer()->setBorderColor(*c);
            view->layer()->setBorderWidth(0.5);
        }
    }
    if (r.value("is_shadow") == QLatin1String("1"))
        creatorAddShadowFrame(view, rect->width() * kCMSTempleteScale, rect->height() * kCMSTempleteScale);
    return view;
}
