/*
 * Fills a MIX button from its component dictionary and data. Every value except image_url is read
 * through TemplateAnalyzer::getUseableTextInCompoDic, and colours and fonts are parsed from that
 * text. Each value is applied only when present, so a missing key leaves that part of the look
 * unchanged.
 */
#include "Classes/Home/MIXTemplete/MIXButton.h"

#include "Classes/Home/MIXTemplete/TemplateAnalyzer.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UILabel.h"

MIXButton::MIXButton()
{
    setBRoundRect(true);
    setRelyOnDevice(false);
}

void MIXButton::fillingDataForUI(const PXJson &compoDic, const PXJson &data)
{
    // With either dictionary nil, the button keeps only its constructor settings.
    if (compoDic.isNil() || data.isNil())
        return;
    const auto text = [&](const char *key) {
        return TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QString::fromLatin1(key), data);
    };
    const auto colour = [&](const char *key) { return TemplateAnalyzer::combineColorForString(text(key)); };
    // The waiting spinner centred in the view (made only when it is first shown).
    setCMSButtonFrame(frame());
    // The "_sel" colours apply to all three of these states at once.
    const unsigned others[] = {UIControlStateHighlighted, UIControlStateSelected, UIControlStateDisabled};
    const QString title = text("title");
    // Without a title, the title colours and font are not read at all.
    if (!title.isEmpty()) {
        setTitle(title, UIControlStateNormal);
        if (auto c = colour("title_color"))
            setTitleColor(*c, UIControlStateNormal);
        if (auto c = colour("title_color_sel"))
            for (unsigned state : others)
                setTitleColor(*c, state);
        if (auto f = TemplateAnalyzer::combineFontForString(text("title_font")))
            titleLabel()->setFont(*f);
    }
    // Read straight from compoDic, not through the data, so only a literal non-empty string starts
    // a load.
    const PXJson image = compoDic["image_url"];
    if (image.isString() && !image.toString().isEmpty())
        startLoading(image.toString());
    // Set even when the text is empty.
    setLinkURL(text("link_url"));
    if (auto c = colour("nomal_color"))
        setBackgroundImage(UIImage::imageWithColor(*c), UIControlStateNormal);
    if (auto c = colour("selct_color"))
        for (unsigned state : others)
            setBackgroundImage(UIImage::imageWithColor(*c), state);
    // The test is isNull, not isEmpty, so an empty but present string is still passed on.
    if (!text("alignment_h").isNull())
        setContentHorizontalAlignment(TemplateAnalyzer::getContentHorizontalAlignment(text("alignment_h")));
    if (!text("alignment_v").isNull())
        setContentVerticalAlignment(TemplateAnalyzer::getContentVerticalAlignment(text("alignment_v")));
    if (auto c = colour("border_color")) {
        layer()->setBorderColor(*c);
        layer()->setBorderWidth(0.5);
    }
}
