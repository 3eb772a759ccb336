/*
 * Shows a single line of styled runs built from a list of maps. drawTexts() throws away the
 * previous text layer and builds a new one for every change. It first joins the runs into the
 * plain text and the styled runs, then sizes and places the layer from the runs that name a font.
 * Changing the alignment redraws only once a layer exists, whereas setting the runs always
 * redraws.
 */
#include "PXDevLib/PXUILib/PXStyleLabel/PXStyleLabel.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScreen.h"

#include <cmath>

PXStyleLabel::PXStyleLabel(const QRectF &frame)
    : UIScrollView(frame)
{
    setBackgroundColor(clearColor());
    // Scrolling is switched off, so the label acts as a fixed frame and not as a scroll area.
    setScrollEnabled(false);
}

void PXStyleLabel::setTextParams(const QVariantList &params)
{
    textParams_ = params;
    drawTexts();
}

void PXStyleLabel::setTextAlignment(int alignment)
{
    textAlignment_ = alignment;
    // Before the first drawTexts() there is nothing to move, so a new alignment is only stored and
    // is applied by the next setTextParams.
    if (textLayer_)
        drawTexts();
}

QList<PXTextRun> PXStyleLabel::combineAttributedStringWithParams(const QVariantList &)
{
    QList<PXTextRun> runs;
    text_.clear();
    const CATextLayer defaults;  // what a run without its own colour or font shows
    // Reads textParams_ rather than its argument. Runs with empty text are dropped, both from the
    // runs and from text_.
    for (const QVariant &v : textParams_) {
        const QVariantMap run = v.toMap();
        const QString t = run.value(QStringLiteral("text")).toString();
        if (t.isEmpty())
            continue;
        text_ += t;
        PXTextRun r;
        r.text = t;
        r.color = run.contains(QStringLiteral("color")) ? run.value(QStringLiteral("color")).value<QColor>()
                                                         : defaults.foregroundColor();
        r.font = run.contains(QStringLiteral("font")) ? run.value(QStringLiteral("font")).value<QFont>()
                                                       : defaults.font();
        runs.append(r);
    }
    return runs;
}

QRectF PXStyleLabel::calculateTextLayerFrame() const
{
    if (textParams_.isEmpty())
        return QRectF();
    double h = 0, w = 0;
    for (const QVariant &v : textParams_) {
        const QVariantMap run = v.toMap();
        // Only runs that name a font add to the height, which is the tallest line height, and to
        // the width.
        if (!run.contains(QStringLiteral("font")))
            continue;
        const QFont f = run.value(QStringLiteral("font")).value<QFont>();
        const double lh = UIFont::lineHeight(f);
        h = qMax(h, lh);
        const QString t = run.value(QStringLiteral("text")).toString();
        // Runs sit side by side, so a run's trailing blanks push the next one along: its
        // advance counts them (a wrapped line's measure drops them and clipped the last glyph).
        if (!t.isEmpty())
            w += std::ceil(PXTextMeasure::widthOfText(t, f));
    }
    const double W = frame().width();
    const double H = frame().height();
    // Centres the layer vertically, e.g. H = 44 and h = 20 give y = 12.
    const double y = (H - h) * 0.5;
    switch (textAlignment_) {
    case 0: return QRectF(0, y, w, h);
    // Centred example: W = 200 and w = 80 give x = 60; right-aligned gives x = 120. Any alignment
    // other than 0, 1 or 2 yields an empty rectangle.
    case 1: return QRectF((W - w) * 0.5, y, w, h);
    case 2: return QRectF(W - w, y, w, h);
    default: return QRectF();
    }
}

void PXStyleLabel::drawTexts()
{
    // The old layer is detached before the empty check, so clearing the runs also clears what is
    // shown.
    if (textLayer_ && textLayer_->superlayer())
        textLayer_->removeFromSuperlayer();
    if (textParams_.isEmpty())
        return;
    const QList<PXTextRun> runs = combineAttributedStringWithParams(textParams_);
    auto tl = CATextLayer::layer();
    // Draws at the main screen's scale so the text stays sharp on high-density screens.
    tl->setContentsScale(UIScreen::mainScreen()->scale());
    tl->setAttributedString(runs);
    tl->setFrame(calculateTextLayerFrame());
    textLayer_ = tl;
    layer()->addSublayer(tl);
}
