// The creators of the picture, button, text, line and nested-template components.

#include "Classes/Home/CMSTemplete/ComponentCreator.h"

#include "Classes/Home/CMSTemplete/CMSActivityButton.h"
#include "Classes/Home/CMSTemplete/CMSBrandView.h"
#include "Classes/Home/CMSTemplete/CMSButton.h"
#include "Classes/Home/CMSTemplete/CMSCompoReader.h"
#include "Classes/Home/CMSTemplete/CMSImageView.h"
#include "Classes/Home/CMSTemplete/CMSSpecialLineView.h"
#include "Classes/Home/CMSTemplete/CMSStrikeLabel.h"
#include "Classes/Home/CMSTemplete/CMSStyleLabel.h"
#include "Classes/Home/CMSTemplete/CMSSubView.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UILabel.h"

#include <QHash>

#include <boost/json.hpp>

namespace {

bool compoIsWebAddress(const QString &text)
{
    // Case-sensitive prefix check deciding whether a picture literal is loaded from the network.
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

// The picture value of a component: its literal part (a bundle picture or an address) and
// the non-empty text at its data path.
struct CompoPicture {
    QString literal;
    QString dataValue;
};

// Both parts can be set at once; callers apply the literal first and then, when it is non-empty,
// the data value. A null path, or one that finds neither a string nor a number, leaves dataValue
// empty. A number becomes text through description().
CompoPicture compoPicture(const QString &raw, const PXJson &data)
{
    CompoPicture p;
    p.literal = TempleteEngine::localValueOfCompoValue(raw);
    const QString path = TempleteEngine::cmsPathOfCompoValue(raw);
    if (!path.isNull()) {
        const PXJson found = TempleteEngine::valueAtPath(data, path);
        if (found.isString() || found.isNumber())
            p.dataValue = found.isString() ? found.toString() : found.description();
    }
    return p;
}

// The one-pixel picture of a button colour, made once per colour: a page colours its buttons
// alike, and a picture is shared by every button that shows it.
UIImage compoColorImage(const QColor &color)
{
    // At most 64 pictures are kept per thread.
    constexpr qsizetype kCompoColorImagesKept = 64;
    thread_local QHash<quint64, UIImage> made;
    // Keyed by the 64-bit RGBA value, so colours that are equal there share one picture whatever
    // their colour spec.
    const quint64 key = quint64(color.rgba64());
    const auto hit = made.constFind(key);
    if (hit != made.constEnd())
        return hit.value();
    // When full, the whole cache is emptied rather than one entry evicted. For example, the 65th
    // distinct colour clears all 64 and becomes the only entry.
    if (made.size() >= kCompoColorImagesKept)
        made.clear();
    return made.insert(key, UIImage::imageWithColor(color)).value();
}

QString compoRawText(const CMSCompoReader &r, const char *key)
{
    // Only a string counts; a number, an object or an absent key gives a null QString, which the
    // callers treat as no picture.
    const PXJson v = r.raw(key);
    return v.isString() ? v.toString() : QString();
}

} // namespace

UIView *ComponentCreator::createCMSButtonWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    // Returns null for any other type or when there is no frame.
    if (!r.isType("cms_button") || !rect)
        return nullptr;
    auto *button = new CMSButton(*rect);
    button->setBShowSpinner(true);
    button->setBUseUrlCache(true);
    button->setCompoDic(compoDic);
    r.applyBackground(button);
    r.applyUserInteraction(button);

    const QString title = r.value("title");
    if (!title.isEmpty()) {
        QString full = title;
        // Head and tail are added only to a non-empty title, and only when their keys are present.
        // Example: title 10 with add_head $ and add_tail + gives $10+.
        if (r.present("add_head"))
            full = r.value("add_head") + full;
        if (r.present("add_tail"))
            full = full + r.value("add_tail");
        button->setTitle(full, UIControlStateNormal);
        if (auto c = r.color("title_color"))
            button->setTitleColor(*c, UIControlStateNormal);
        if (auto c = r.color("title_color_sel")) {
            // One selected colour serves the highlighted, selected and disabled states alike.
            for (unsigned state : {unsigned(UIControlStateHighlighted), unsigned(UIControlStateSelected), unsigned(UIControlStateDisabled)})
                button->setTitleColor(*c, state);
        }
        if (auto f = r.font("title_font"))
            button->titleLabel()->setFont(*f);
        if (r.present("clip_type"))
            button->titleLabel()->setLineBreakMode(TempleteEngine::getBreakmodeFormClipString(r.value("clip_type")));
    }

    const CompoPicture picture = compoPicture(compoRawText(r, "image_url"), templeteData);
    // A web-address literal starts a load. Any other non-empty literal is a bundle picture, set at
    // once and laid out with updateLayer. A non-empty data value then starts a load after either
    // case.
    if (compoIsWebAddress(picture.literal)) {
        button->startLoading(picture.literal);
    } else if (!picture.literal.isEmpty()) {
        button->setPhoto(UIImage::imageNamed(picture.literal));
        button->updateLayer();
    }
    if (!picture.dataValue.isEmpty())
        button->startLoading(picture.dataValue);

    button->setLinkURL(r.link());
    if (r.nonEmpty("tag_string"))
        button->setTagString(r.value("tag_string"));
    r.applyTag(button);
    // The keys are read under these spellings; each colour becomes a shared one-pixel background
    // picture from compoColorImage.
    if (auto c = r.color("nomal_color"))
        button->setBackgroundImage(compoColorImage(*c), UIControlStateNormal);
    if (auto c = r.color("selct_color")) {
        for (unsigned state : {unsigned(UIControlStateHighlighted), unsigned(UIControlStateSelected), unsigned(UIControlStateDisabled)})
            button->setBackgroundImage(compoColorImage(*c), state);
    }
    if (r.present("alignment_h"))
        button->setContentHorizontalAlignment(TempleteEngine::getContentHorizontalAlignment(r.value("alignment_h")));
    if (r.present("alignment_v"))
        button->setContentVerticalAlignment(TempleteEngine::getContentVerticalAlignment(r.value("alignment_v")));
    if (r.present("edge_insets"))
        button->setTitleEdgeInsets(TempleteEngine::getEdgeInsets(r.value("edge_insets")));
    // A border colour also brings a fixed 0.5-point border width; no width key is read.
    if (auto c = r.color("border_color")) {
        button->layer()->setBorderColor(*c);
        button->layer()->setBorderWidth(0.5);
    }
    return button;
}

UIView *ComponentCreator::createCMSImageViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_imageview") || !rect)
        return nullptr;
    auto *image = new CMSImageView(*rect);
    image->setBUseUrlCache(true);
    image->setBShowSpinner(true);
    image->setCompoDic(compoDic);
    r.applyUserInteraction(image);
    image->setLinkURL(r.link());
    r.applyTag(image);
    r.applyBackground(image);
    // Set on every image: rounding is on only for the exact text "1".
    image->setBRoundRect(r.value("is_roundrect") == QLatin1String("1"));
    if (r.nonEmpty("corner_radius")) {
        // The corner radius only clips the content because masksToBounds is turned on with it.
        image->layer()->setCornerRadius(pxFloatValue(r.value("corner_radius")));
        image->layer()->setMasksToBounds(true);
    }

    QString raw = compoRawText(r, "image_url");
    // For plugin values, the plugin's string result replaces the raw text. Failing that, a value
    // of exactly two colon-separated parts keeps its second part; otherwise the raw text stays.
    // Example: plugin.x:logo with no string result becomes logo.
    if (raw.startsWith(QLatin1String("plugin."))) {
        const PXJson result = TempleteEngine::getUseableValueForPlugin(raw, templeteData);
        const QStringList parts = raw.split(QLatin1Char(':'));
        if (result.isString())
            raw = result.toString();
        else if (parts.size() == 2)
            raw = parts.at(1);
    }
    const CompoPicture picture = compoPicture(raw, templeteData);
    if (compoIsWebAddress(picture.literal))
        image->startLoading(picture.literal);
    else if (!picture.literal.isNull())
        image->updateLayer(UIImage::imageNamed(picture.literal));
    if (!picture.dataValue.isEmpty())
        image->startLoading(picture.dataValue);
    return image;
}

UIView *ComponentCreator::createCMSBrandViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_brandview") || !rect)
        return nullptr;
    const QString position = r.value("position");
    // The position defaults to 1 when it is empty or absent.
    auto *brand = new CMSBrandView(*rect, position.isEmpty() ? 1 : pxIntValue(position));
    brand->setCompoDic(compoDic);
    brand->setLinkURL(r.link());
    r.applyTag(brand);
    r.applyBackground(brand);
    const CompoPicture picture = compoPicture(compoRawText(r, "image_url"), templeteData);
    // Same order as the image: the literal is applied first, then a non-empty data value.
    if (compoIsWebAddress(picture.literal))
        brand->setBrandURL(picture.literal);
    else if (!picture.literal.isNull())
        brand->setBrand(UIImage::imageNamed(picture.literal));
    if (!picture.dataValue.isEmpty())
        brand->setBrandURL(picture.dataValue);
    return brand;
}

UIView *ComponentCreator::createCMSActivityButtonWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_activitybutton") || !rect)
        return nullptr;
    auto *button = new CMSActivityButton(*rect);
    button->setCompoDic(compoDic);
    button->setLinkURL(r.link());
    r.applyBackground(button);
    // The picture is named only when the image key is non-empty.
    if (r.nonEmpty("image"))
        button->setActImage(UIImage::imageNamed(r.value("image")));
    const QString highlight = r.value("t_h_light");
    // Highlighting on touch stays on unless t_h_light is non-null and reads as 0; a null value
    // keeps it on.
    button->setShowsTouchWhenHighlighted(highlight.isNull() || pxIntValue(highlight) != 0);
    r.applyTag(button);
    return button;
}

UIView *ComponentCreator::createCMSStyleLabelWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_stylelabel") || !rect)
        return nullptr;
    auto *label = new CMSStyleLabel(*rect);
    r.applyTag(label);
    label->setTextAlignment(int(TempleteEngine::getAlignmentFormAlignString(r.value("alignment"))));
    QList<CMSStyleTextRun> runs;
    // params counts only when it is an array; each element i is read through dotted paths such as
    // params.i.text.
    const qsizetype count = r.raw("params").isArray() ? r.raw("params").count() : 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QString base = QStringLiteral("params.%1.").arg(i);
        const QString text = r.value(base + QStringLiteral("text"));
        // Entries without text are dropped, so the runs follow the params order minus the empty
        // ones.
        if (text.isEmpty())
            continue;
        // The colour and the font are optional and are passed on as read, whether found or not.
        runs << CMSStyleTextRun{text, r.color(base + QStringLiteral("text_color")), r.font(base + QStringLiteral("text_font"))};
    }
    label->setTextParams(runs);
    return label;
}

UIView *ComponentCreator::createCMSStrikeLabelWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_strikeLabel") || !rect)
        return nullptr;
    auto *label = new CMSStrikeLabel(*rect);
    // Transparent and not interactive by default; applyBackground runs near the end, so a template
    // background can still replace the transparency.
    label->setBackgroundColor(Qt::transparent);
    label->setUserInteractionEnabled(false);
    r.applyTag(label);
    label->setTextAlignment(TempleteEngine::getAlignmentFormAlignString(r.value("alignment")));
    // A negative lines_num is clamped to 0.
    label->setNumberOfLines(std::max(0, r.intValue("lines_num")));
    const QString text = r.value("text");
    if (!text.isEmpty()) {
        // Rounded with digits_num before the head and tail are added, so those two are never
        // rounded.
        QString shown = roundStrikeText(text, r.value("digits_num"));
        if (r.present("add_head"))
            shown = r.value("add_head") + shown;
        if (r.present("add_tail"))
            shown = shown + r.value("add_tail");
        label->setText(shown);
        if (auto c = r.color("text_color"))
            label->setTextColor(*c);
        if (auto f = r.font("text_font"))
            label->setFont(*f);
    }
    const QString clip = r.value("clip_type");
    // With no clip_type the label clips; otherwise the engine maps the text to a break mode.
    label->setLineBreakMode(clip.isNull() ? NSLineBreakMode::ByClipping : TempleteEngine::getBreakmodeFormClipString(clip));
    r.applyBackground(label);
    label->setStrikeThroughEnabled(true);
    return label;
}

UIView *ComponentCreator::createCMSSpecialLineViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    const auto rect = r.frame();
    if (!r.isType("cms_specialLineView") || !rect)
        return nullptr;
    auto *line = new CMSSpecialLineView(*rect);
    r.applyTag(line);
    // Line type 1 is set only when style is non-empty and reads 1; every other value keeps the
    // view's default.
    if (r.nonEmpty("style") && r.intValue("style") == 1)
        line->setLineType(1);
    r.applyBackground(line);
    r.applyAlpha(line);
    r.applyUserInteraction(line);
    return line;
}

namespace {

UIView *compoMakeSubView(const CMSCompoReader &r)
{
    // Shared by the subview creator and, through the rewrite below, the navigation bar. Returns
    // null without a frame or when compo_templete is not an object.
    const auto rect = r.frame();
    if (!rect)
        return nullptr;
    const PXJson nested = r.raw("compo_templete");
    if (!nested.isObject())
        return nullptr;
    // The nested template gets data_source when that is not nil, otherwise the whole template
    // data.
    PXJson data = r.dataOf("data_source");
    if (data.isNil())
        data = r.data;
    auto *sub = new CMSSubView(*rect, nested, data);
    r.applyBackground(sub);
    r.applyUserInteraction(sub);
    r.applyTag(sub);
    r.applySourceDepen(sub);
    return sub;
}

} // namespace

UIView *ComponentCreator::createCMSSubViewWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    const CMSCompoReader r{compoDic, templeteData};
    if (!r.isType("cms_subview"))
        return nullptr;
    return compoMakeSubView(r);
}

UIView *ComponentCreator::createCMSNavigaionBarWithCompoDic(const PXJson &compoDic, const PXJson &templeteData)
{
    // Checks the type directly on the JSON, without the reader, before rewriting it.
    if (compoDic["component_type"].toString() != QLatin1String("cms_navigationbar"))
        return nullptr;
    // Works on a copy, so the caller's JSON keeps its type. The copy is renamed to cms_subview,
    // and a navigation bar is then built exactly as a nested template.
    auto copy = boost::json::value(*compoDic.raw(), boost::json::storage_ptr()).as_object();
    copy["component_type"] = "cms_subview";
    return createCMSSubViewWithCompoDic(PXJson::fromValue(std::move(copy)), templeteData);
}
