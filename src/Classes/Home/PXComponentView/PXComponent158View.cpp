/*
 * Builds the countdown promotion floor. The constructor fixes the 950 x 250 frame. buildContent
 * lays the orange ground, the title picture, the shared more button and a hidden countdown; only
 * when there are three or more items does it show the countdown and add the three linked picture
 * tiles. configView later re-reads the component to refresh the countdown's end time and each
 * existing tile's picture and link, finding the tiles by their tags 1 ... 3. Tile taps and
 * more-button taps both go through routeAndLog, which routes the tapped button's link and logs the
 * tap with the floor index.
 */
#include "Classes/Home/PXComponentView/PXComponent158View.h"

#include "Classes/Home/PXComponentView/PXComponent157View.h"
#include "Classes/Home/PXComponentView/PXCountdownView.h"
#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"

namespace {
// The end of the promotion: "advance_date" of the last item, as text (null when there is none).
QString endTimeOf(const PXJson &dict)
{
    // The last item is taken whatever the item count; with three items, for example, item 2's
    // "advance_date" becomes the end time.
    const PXJson items = PXComponentView::itemsOf(dict);
    return Utilities::stringFromJsonValue(items.at(items.count() - 1)["advance_date"]);
}

} // namespace

PXComponent158View::PXComponent158View(const PXJson &componentDict)
    : PXComponentView(componentDict)
{
    setFrame(QRectF(0, 0, kFloorWidth, kFloorHeight));
    finishConstruction();
}

void PXComponent158View::buildContent()
{
    const PXJson &componentDict = this->componentDict();
    auto *ground = new UIView(QRectF(0, 0, kFloorWidth, kFloorHeight));
    ground->setBackgroundColor(QColor(255, 183, 66));
    addSubview(ground);
    ground_ = ground;

    const UIImage titlePicture = UIImage::imageNamed(QStringLiteral("ipad_zhangshangjuesha.png"));
    auto *title = new UIImageView(titlePicture);
    // A missing picture gets a zero size at (10, 30), so its bottom is 30 and the tiles below
    // start at y = 50.
    title->setFrame(QRectF(QPointF(10, 30), titlePicture.isNull() ? QSizeF(0, 0) : titlePicture.size()));
    ground->addSubview(title);
    titleImage_ = title;

    // Its link is set inside the tile loop further down, so it ends up holding the last tile's
    // link.
    UIButton *more = PXComponent157View::makeMoreButton(ground->bounds().width());
    more->addTarget(this, [this](UIControl *sender, UIEvent *) { moreButtonPressed(static_cast<UIButton *>(sender)); },
                    UIControlEventTouchUpInside);
    ground->addSubview(more);
    moreButton_ = more;

    auto *countdown = new PXCountdownView(QRectF(title->frame().right() + 195, 22, 0, 0));
    countdown->setBackgroundColor(clearColor());
    // Stays hidden unless the item check below passes, so a floor with two or fewer items shows no
    // countdown.
    countdown->setHidden(true);
    addSubview(countdown);
    countDownView_ = countdown;

    const QList<PXJson> items = itemsOf(componentDict).elements();
    // Three items are needed because the loop reads items 0 ... 2 by index.
    if (items.size() <= 2)
        return;
    countdown->setHidden(false);
    countdown->setEndTime(endTimeOf(componentDict));
    for (int i = 0; i < kTileCount; ++i) {
        const PXJson &item = items.at(i);
        auto *tile = cmsLinkButton();
        tile->setFrame(tileRect(i, title->frame().bottom()));
        tile->setTag(i + 1);
        ground->addSubview(tile);
        setBackgroundImageWithUrl(tile, Utilities::stringFromJsonValue(item["img_url"]), UIControlStateNormal, this,
                                  false);
        const QString link = Utilities::stringFromJsonValue(item["link_url"]);
        setCmsLinkUrl(tile, link);
        setCmsLinkUrl(more, link);
        tile->addTarget(this, [this](UIControl *sender, UIEvent *) { buttonPressed(static_cast<UIButton *>(sender)); },
                        UIControlEventTouchUpInside);
    }
}

PXComponent158View::~PXComponent158View() = default;

QRectF PXComponent158View::tileRect(int index, double titleBottom)
{
    // Tiles are 303 wide on a 313-point step, which leaves 10-point gaps: tile 2 spans x = 636 ...
    // 939, and every tile sits 20 points below the title picture.
    return QRectF(10 + 313.0 * index, titleBottom + 20, 303, 150);
}

void PXComponent158View::configView()
{
    if (countDownView_)
        countDownView_->setEndTime(endTimeOf(componentDict()));
    const QList<PXJson> items = itemsOf(componentDict()).elements();
    for (int i = 0; i < items.size(); ++i) {
        // Items past the third look for tags 4 and up, which buildContent never sets, so they are
        // skipped.
        auto *tile = dynamic_cast<UIButton *>(viewWithTag(i + 1));
        if (!tile)
            continue;
        setBackgroundImageWithUrl(tile, Utilities::stringFromJsonValue(items.at(i)["img_url"]), UIControlStateNormal,
                                  this, false);
        setCmsLinkUrl(tile, Utilities::stringFromJsonValue(items.at(i)["link_url"]));
    }
}

void PXComponent158View::routeAndLog(UIButton *sender)
{
    // Both tap handlers end here, so a tile tap and a more tap log the same 1002 / 9002 pair.
    PXUIUtils::actionForLinkURL(cmsLinkUrl(sender));
    UserOperateLog::AddUserOperate(1002, 9002, QString(), QString::number(floorIndex()));
}

void PXComponent158View::buttonPressed(UIButton *sender)
{
    routeAndLog(sender);
}

void PXComponent158View::moreButtonPressed(UIButton *sender)
{
    routeAndLog(sender);
}
