/*
 * Lays out one view per data item in wrapping rows. The four "offsets" give the left offset, top
 * offset, horizontal gap and vertical gap. Each item is built from the shared template by
 * UIBuilder and placed at a running cursor that moves right and wraps to a new row when the item
 * would pass the right margin. The view's height then follows the last row, and a "bottom_shadow"
 * of "1" adds a shadow.
 */
#include "Classes/Home/MIXTemplete/MIXVerticalTitlesView.h"

#include "Classes/Home/MIXTemplete/MIXTitlesItems.h"
#include "Classes/Home/MIXTemplete/UIBuilder.h"
#include "platform/uikit/CALayer.h"

MIXVerticalTitlesView::MIXVerticalTitlesView()
{
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(true);
}

void MIXVerticalTitlesView::fillingDataForUI(const PXJson &compoDic, const PXJson &data)
{
    if (compoDic.isNil() || data.isNil())
        return;
    const MIXTitlesItems list(compoDic, data);
    xOffset_ = list.numbers[0];
    yOffset_ = list.numbers[1];
    xGap_ = list.numbers[2];
    yGap_ = list.numbers[3];
    usableX_ = xOffset_;
    usableY_ = yOffset_;
    float lastHeight = 0;
    bool placed = false;
    for (const PXJson &item : list.items) {
        UIView *view = UIBuilder::mixDrawElementWithCompoDic(list.templete, item, target());
        if (!view)
            continue;
        QRectF f = view->frame();
        // The right margin mirrors the left offset. With width 300, offset 10 and the cursor at
        // 250, 40 points remain, so a 60-wide item wraps. The new row advances by this item's
        // height, not the previous row's.
        if (f.width() > frame().width() - usableX_ - xOffset_) {
            usableX_ = xOffset_;
            usableY_ += yGap_ + float(f.height());
        }
        f.moveTo(usableX_, usableY_);
        view->setFrame(f);
        addSubview(view);
        usableX_ += float(f.width()) + xGap_;
        lastHeight = float(f.height());
        placed = true;
    }
    if (placed) {
        QRectF f = frame();
        // The height is the last row's top plus the last item's height plus one gap; with nothing
        // placed, the frame stays as built.
        f.setHeight(usableY_ + lastHeight + yGap_);
        setFrame(f);
    }
    if (TemplateAnalyzer::getUseableTextInCompoDic(compoDic, QStringLiteral("bottom_shadow"), data) == QLatin1String("1")) {
        layer()->setShadowColor(Qt::black);
        layer()->setShadowOffset(QSizeF(0, 2));
        layer()->setShadowOpacity(0.4);
    }
}
