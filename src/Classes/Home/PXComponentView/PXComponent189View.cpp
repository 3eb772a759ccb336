/*
 * Lays out a floor of bordered picture tiles in rows of four, each tile a button that routes its
 * item's link when tapped. The constructor sizes the floor from the item count alone. buildContent
 * adds one white container and lets configView fill it. configView runs again whenever
 * setComponentDict brings a new dictionary after the content is built: it clears and rebuilds
 * every tile and resizes both the floor and the container to the last tile's bottom.
 */
#include "Classes/Home/PXComponentView/PXComponent189View.h"

#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"
#include "platform/uikit/UIButton.h"

QRectF PXComponent189View::tileFrame(int index)
{
    // Column is index % 4 and row is index / 4, so tile 5 sits at x = 20 + 230 = 250, y = 120.
    // Columns step 230 (220 wide plus a 10 gap) and rows step 120 (110 tall plus 10).
    return QRectF(20 + 230.0 * (index % 4), 120.0 * (index / 4), 220, 110);
}

double PXComponent189View::floorHeight(qint64 itemCount)
{
    // Five items put the last tile, index 4, in row 1, so the height is 120 + 110 = 230; a zero or
    // negative count gives 0.
    return itemCount > 0 ? tileFrame(int(itemCount - 1)).bottom() : 0;
}

PXComponent189View::PXComponent189View(const PXJson &componentDict)
    : PXComponentView(componentDict)
{
    setFrame(QRectF(0, 0, kFloorWidth, floorHeight(componentDict["content"]["value"].count())));
    finishConstruction();
}

void PXComponent189View::buildContent()
{
    // Starts zero high; configView gives it its real height once the tiles are placed.
    auto *container = new UIView(QRectF(0, 0, kFloorWidth, 0));
    container->setBackgroundColor(Qt::white);
    container->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(container);
    contentView_ = container;
    configView();
}

PXComponent189View::~PXComponent189View() = default;

void PXComponent189View::setComponentDict(const PXJson &componentDict)
{
    // The height follows the number of tiles, built or not.
    setFrame(QRectF(frame().topLeft(), QSizeF(kFloorWidth, floorHeight(componentDict["content"]["value"].count()))));
    PXComponentView::setComponentDict(componentDict);
}

void PXComponent189View::configView()
{
    if (!contentView_)
        return;
    // Takes the list first, since each removal changes the container's subviews while the loop
    // runs.
    const QList<UIView *> old = contentView_->subviews();
    for (UIView *v : old)
        v->removeFromSuperview();

    const QList<PXJson> items = componentDict()["content"]["value"].elements();
    double bottom = 0;
    for (int i = 0; i < items.size(); ++i) {
        auto *tile = cmsLinkButton();
        tile->setFrame(tileFrame(i));
        tile->layer()->setBorderWidth(1);
        tile->layer()->setBorderColor(QColor(220, 220, 220));
        setBackgroundImageWithUrl(tile, textOf(items.at(i)["img_url"]), UIControlStateNormal, this, false);
        setCmsLinkUrl(tile, textOf(items.at(i)["link_url"]));
        tile->addTarget(this, [this](UIControl *sender, UIEvent *) { buttonPressed(static_cast<UIButton *>(sender)); },
                        UIControlEventTouchUpInside);
        contentView_->addSubview(tile);
        // The last tile has the largest index and so the lowest row, which makes its bottom the
        // floor's height, the same value floorHeight gives.
        bottom = tile->frame().bottom();
    }
    setFrame(QRectF(frame().topLeft(), QSizeF(kFloorWidth, bottom)));
    // The container follows the floor; set it outright so a floor that starts at zero height
    // (where proportional resizing has nothing to scale) still gets a full-size container.
    contentView_->setFrame(QRectF(0, 0, kFloorWidth, bottom));
}

void PXComponent189View::buttonPressed(UIButton *sender)
{
    PXUIUtils::actionForLinkURL(cmsLinkUrl(sender));
}
