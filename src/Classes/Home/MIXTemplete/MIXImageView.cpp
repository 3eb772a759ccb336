/*
 * Fills a CMS image view from a MIX component by reading its link, rounded corners, picture and
 * frame-line colour through TemplateAnalyzer against the data. An http or https address starts a
 * network load, and a bundle image is set by name otherwise. Frame lines are half-point CALayer
 * strips on the view's layer, sized from the frame at fill time, so the frame has to be set before
 * filling runs.
 */
#include "Classes/Home/MIXTemplete/MIXImageView.h"

#include "Classes/Home/MIXTemplete/TemplateAnalyzer.h"
#include "platform/uikit/CALayer.h"

namespace {

// Fallback colour for the frame lines, and the fixed colour of the bottom line.
const QColor kMixImageEdge(220, 220, 220);

void mixImageLine(UIView *view, const QRectF &frame, const QColor &colour)
{
    auto line = CALayer::layer();
    line->setFrame(frame);
    line->setBackgroundColor(colour);
    view->layer()->addSublayer(line);
}

} // namespace

MIXImageView::MIXImageView()
{
    setBUseUrlCache(true);
    setBShowSpinner(true);
    setBRoundRect(false);
    setRelyOnDevice(false);
}

void MIXImageView::fillingDataForUI(const PXJson &compoDic, const PXJson &data)
{
    if (compoDic.isNil() || data.isNil())
        return;
    const auto text = [&](const char *key) {
        return TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QString::fromLatin1(key), data);
    };
    // The waiting spinner centred in the view (made only when it is first shown).
    setCMSImageViewFrame(frame());
    setLinkURL(text("link_url"));
    if (text("is_roundrect") == QLatin1String("1"))
        setBRoundRect(true);
    const QString image = text("image_url");
    // Only http and https addresses are loaded; any other non-empty text is used as a bundle image
    // name, and empty text leaves the view without a picture.
    if (image.startsWith(QLatin1String("http://")) || image.startsWith(QLatin1String("https://")))
        startLoading(image);
    else if (!image.isEmpty())
        updateLayer(UIImage::imageNamed(image));
    const QString edge = text("edg_color");
    if (!edge.isEmpty()) {
        // A colour text that cannot be read falls back to the light grey.
        const QColor c = TemplateAnalyzer::combineColorForString(edge).value_or(kMixImageEdge);
        const double w = frame().width();
        const double h = frame().height();
        // The left, top and right lines take the template colour, and the bottom line is always
        // light grey. For a 100 by 40 frame, the right line sits at x 99.5 and the bottom line at
        // y 39.5.
        mixImageLine(this, QRectF(0, 0, 0.5, h), c);
        mixImageLine(this, QRectF(0, 0, w, 0.5), c);
        mixImageLine(this, QRectF(w - 0.5, 0, 0.5, h), c);
        mixImageLine(this, QRectF(0, h - 0.5, w, 0.5), kMixImageEdge);
    }
}
