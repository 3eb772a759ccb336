/*
 * Fills a UILabel from a MIX component in a fixed order: alignment, line count, text with head and
 * tail, colour, font and line breaks, then an optional strike line and height changes. The order
 * matters because the strike width is measured from the text and font already set, and the heights
 * are computed after both. A "height_depen" of 0 fits the text to the width and adds 10. A
 * "row_height" sets the line spacing, sizes the label to fit and adds 20.
 */
#include "Classes/Home/MIXTemplete/MIXLabel.h"

#include "Classes/Home/MIXTemplete/TemplateAnalyzer.h"

#include <QFontMetricsF>

#include <limits>

namespace {
// Room added below the text height that is fitted for "height_depen".
constexpr double kMixLabelExtraHeight = 10;
constexpr double kMixLabelRowExtraHeight = 20;
} // namespace

MIXLabel::MIXLabel()
{
    setBackgroundColor(Qt::transparent);
    setUserInteractionEnabled(false);
}

void MIXLabel::fillingDataForUI(const PXJson &compoDic, const PXJson &data)
{
    if (compoDic.isNil() || data.isNil())
        return;
    const auto text = [&](const char *key) {
        return TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QString::fromLatin1(key), data);
    };
    setTextAlignment(TemplateAnalyzer::getAlignmentFormAlignString(text("alignment")));
    // Negative line counts from the template become 0.
    setNumberOfLines(std::max(0, pxIntValue(text("lines_num"))));
    const QString body = text("text");
    // Colour and font change only when there is body text; with no body, the head and tail are not
    // shown either.
    if (!body.isEmpty()) {
        setText(text("add_head") + body + text("add_tail"));
        if (auto c = TemplateAnalyzer::combineColorForString(text("text_color")))
            setTextColor(*c);
        if (auto f = TemplateAnalyzer::combineFontForString(text("text_font")))
            setFont(*f);
    }
    setLineBreakMode(TemplateAnalyzer::getBreakmodeFormClipString(text("lineBreakMode")));
    const double w = frame().width();
    if (text("strikeEnabled") == QLatin1String("1")) {
        const double tw = QFontMetricsF(font()).horizontalAdvance(this->text());
        const NSTextAlignment a = textAlignment();
        // The strike starts where the aligned text starts. For a 200-wide label with 80-wide text,
        // x is 120 when right-aligned, 60 when centred and 0 otherwise.
        const double x = a == NSTextAlignment::Right ? w - tw : a == NSTextAlignment::Center ? (w - tw) / 2 : 0;
        auto *strike = new UIView(QRectF(x, frame().height() / 2, tw, 1));
        strike->setBackgroundColor(textColor());
        addSubview(strike);
    }
    const QString depen = text("height_depen");
    // A missing key leaves the height alone; only a present value that reads as 0 refits it.
    if (!depen.isNull() && pxIntValue(depen) == 0) {
        QRectF f = frame();
        // Fitted against the current width with unbounded height, so a 36-point text gives a
        // 46-point frame.
        f.setHeight(sizeThatFits(QSizeF(w, std::numeric_limits<double>::max())).height() + kMixLabelExtraHeight);
        setFrame(f);
    }
    const QString rowHeight = text("row_height");
    if (!rowHeight.isNull()) {
        // The lines take the spacing the template asks for; the label fits its text and gets
        // some room below it.
        setLineSpacing(pxIntValue(rowHeight));
        sizeToFit();
        QRectF f = frame();
        f.setHeight(f.height() + kMixLabelRowExtraHeight);
        setFrame(f);
    }
}
