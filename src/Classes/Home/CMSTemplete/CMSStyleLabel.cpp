/*
 * Shows runs of differently styled text on one line inside a scroll view that cannot scroll.
 * setTextParams stores the runs and drawTexts throws away the old text layer and builds a new
 * CATextLayer from them. Runs with no font use the 12-point system font. calculateTextLayerFrame
 * sizes the layer to the runs' total width and tallest line, sets it on the frame's bottom edge
 * and places it horizontally by textAlignment_.
 */
#include "Classes/Home/CMSTemplete/CMSStyleLabel.h"

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScreen.h"

#include <algorithm>

namespace {
constexpr double kStyleLabelDefaultFontSize = 12;
constexpr float kStyleLabelMeasureWidth = 2048;
}

CMSStyleLabel::CMSStyleLabel(const QRectF &frame) : UIScrollView(frame)
{
    setScrollEnabled(false);
    setBackgroundColor(Qt::transparent);
}

QFont CMSStyleLabel::defaultRunFont()
{
    return UIFont::systemFontOfSize(kStyleLabelDefaultFontSize);
}

void CMSStyleLabel::setTextParams(const QList<CMSStyleTextRun> &runs)
{
    textParams_ = runs;
    drawTexts();
}

void CMSStyleLabel::setTextAlignment(int alignment)
{
    textAlignment_ = alignment;
    // Only a label that already has a layer is redrawn; the alignment is otherwise applied at the
    // next setTextParams.
    if (textLayer_)
        drawTexts();
}

void CMSStyleLabel::drawTexts()
{
    // The old layer is removed before a new one is built, so repeated calls never stack layers.
    if (textLayer_)
        textLayer_->removeFromSuperlayer();
    textLayer_.reset();
    text_.clear();
    // No runs leaves no layer and an empty text_.
    if (textParams_.isEmpty())
        return;
    QList<PXTextRun> runs;
    for (const CMSStyleTextRun &r : std::as_const(textParams_)) {
        text_ += r.text;
        PXTextRun run;
        run.text = r.text;
        run.font = r.font.value_or(defaultRunFont());
        if (r.color)
            run.color = *r.color;
        runs << run;
    }
    auto layer = CATextLayer::layer();
    // Rendered at the screen's scale so the text stays sharp on dense displays.
    layer->setContentsScale(UIScreen::mainScreen()->scale());
    layer->setAttributedString(runs);
    layer->setFrame(calculateTextLayerFrame());
    textLayer_ = layer;
    this->layer()->addSublayer(layer);
}

QRectF CMSStyleLabel::calculateTextLayerFrame() const
{
    float lineHeight = 0;
    float width = 0;
    for (const CMSStyleTextRun &r : textParams_) {
        const QFont font = r.font.value_or(defaultRunFont());
        const float h = float(UIFont::lineHeight(font));
        lineHeight = std::max(lineHeight, h);
        // Each run is measured on its own with a 2048-point limit, and the widths are summed.
        width += float(PXTextMeasure::sizeOfText(r.text, font, kStyleLabelMeasureWidth).width());
    }
    const float w = float(frame().width());
    // Bottom-aligned: in a 30-high frame with a tallest line of 16, the layer's top is at 14.
    const float top = float(frame().height()) - lineHeight;
    switch (textAlignment_) {
    case 0:
        return QRectF(0, top, width, lineHeight);
    case 1:
        // Example: a 200-wide frame and 120 of text give x = 40; alignment 2 would give x = 80.
        return QRectF((w - width) / 2, top, width, lineHeight);
    case 2:
        return QRectF(w - width, top, width, lineHeight);
    default:
        // Any alignment other than 0, 1 or 2 gives an empty frame, so the text is not visible.
        return QRectF();
    }
}
