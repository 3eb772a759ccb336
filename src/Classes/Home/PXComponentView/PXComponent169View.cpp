/*
 * Builds a tabbed picture floor: a strip of tab buttons above a large picture covered by fixed
 * hotspot buttons. Each item of content.value supplies, under img_urls, a tab picture, a
 * selected-tab picture and a large picture; under link_urls it supplies the hotspots' links.
 * configView resets the selection to the first tab and reloads every tab. Touching another tab
 * updates currentSelectIndex_, moves the hotspot links to that item, animates the tab sizes and
 * shows its large picture, taken from the cache that loadTabPictures fills or from a fresh
 * download. Downloads that finish after the tab has changed are dropped by comparing the index
 * they were started for.
 */
#include "Classes/Home/PXComponentView/PXComponent169View.h"

#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"

namespace {
// The strip and the picture below it share this width, both at x = 10 in the container.
constexpr double kStripWidth = 924;
constexpr double kStripHeight = 162;
constexpr double kPictureHeight = 138;
constexpr double kTabAnimationSeconds = 0.25;

// Picture slots of "img_urls".
constexpr int kTabPicture = 0;
constexpr int kSelectedTabPicture = 1;
constexpr int kLargePicture = 2;

// Corners of the hotspots in double-resolution pixels of the large picture.
struct Corners {
    double x1, y1, x2, y2;
};
// Halved, the largest corner values, 1840 and 257, become 920 and 128.5, which fall inside the 924
// x 138 picture.
constexpr Corners kHotspotCorners[PXComponent169View::kHotspotCount] = {
    {53, 18, 397, 102},     {218, 108, 479, 157},   {32, 181, 309, 254},   {329, 170, 629, 219},
    {506, 39, 881, 112},    {653, 124, 970, 182},   {646, 205, 886, 252},  {902, 23, 1227, 72},
    {1001, 85, 1282, 136},  {903, 199, 1154, 257},  {1180, 197, 1402, 252}, {1249, 142, 1504, 181},
    {1373, 32, 1705.02, 98}, {1531, 113, 1840, 184}, {1449, 201, 1812, 249},
};

QString tabTextAt(const PXJson &list, int index)
{
    // Reads one slot of a JSON list as text; callers use it for both img_urls and link_urls.
    return Utilities::stringFromJsonValue(list.at(index));
}

} // namespace

PXComponent169View::PXComponent169View(const PXJson &componentDict)
    : PXComponentView(componentDict)
{
    // Starts at the first tab; configView sets it back to 0 each time it runs.
    currentSelectIndex_ = 0;
    setFrame(QRectF(0, 0, kFloorWidth, kFloorHeight));
    finishConstruction();
}

void PXComponent169View::buildContent()
{
    // The floor's top 30 points stay clear.
    auto *container = new UIView(QRectF(0, 30, kFloorWidth, kFloorHeight - 30));
    container->setBackgroundColor(Qt::white);
    addSubview(container);

    auto *strip = new UIView(QRectF(10, 0, kStripWidth, kStripHeight));
    container->addSubview(strip);
    strip_ = strip;
    for (int i = 0; i < kTabCount; ++i) {
        auto *tab = UIButton::buttonWithType(UIButtonType::Custom);
        // All tabs start at the normal size at the origin; layoutTabs later places them side by
        // side.
        tab->setFrame(QRectF(QPointF(0, 0), itemSizeNormal_));
        tab->setTag(kTabBaseTag + i);
        // Tabs switch on touch down rather than on release, so the change starts as soon as a tab
        // is pressed.
        tab->addTarget(this, [this](UIControl *sender, UIEvent *) { indexButtonTouchDown(static_cast<UIButton *>(sender)); },
                       UIControlEventTouchDown);
        strip->addSubview(tab);
    }

    // The picture holder sits directly under the 162-point strip.
    auto *holder = new UIView(QRectF(10, kStripHeight, kStripWidth, kPictureHeight));
    container->addSubview(holder);
    pictureHolder_ = holder;
    auto *picture = new UIImageView(QRectF(0, 0, kStripWidth, kPictureHeight));
    picture->setTag(kPictureTag);
    holder->addSubview(picture);
    pictureView_ = picture;

    for (int k = 0; k < kHotspotCount; ++k) {
        auto *hotspot = cmsLinkButton();
        hotspot->setFrame(hotspotRect(k));
        hotspot->setTag(kHotspotBaseTag + k);
        hotspot->addTarget(this, [this](UIControl *sender, UIEvent *) { textButtonPressed(static_cast<UIButton *>(sender)); },
                           UIControlEventTouchUpInside);
        // Hotspots are added after the picture, so they lie above it and take its taps; their
        // frames are in the holder's coordinates, the same as the picture's.
        holder->addSubview(hotspot);
    }

    // Tabs and hotspots get their pictures and links only through this call.
    configView();
}

PXComponent169View::~PXComponent169View() = default;

QRectF PXComponent169View::rectWithOriginPoint(const QPointF &origin, const QPointF &endPoint)
{
    // Halves both corners: origin (53, 18) and end (397, 102) give x 26.5, y 9, width 172 and
    // height 42.
    return QRectF(origin.x() / 2, origin.y() / 2, (endPoint.x() - origin.x()) / 2, (endPoint.y() - origin.y()) / 2);
}

QRectF PXComponent169View::hotspotRect(int index)
{
    // An index out of range gives an empty rect.
    if (index < 0 || index >= kHotspotCount)
        return QRectF();
    const Corners &c = kHotspotCorners[index];
    return rectWithOriginPoint(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2));
}

UIButton *PXComponent169View::tabButton(int index) const
{
    if (index < 0 || index >= kTabCount || !strip_)
        return nullptr;
    return dynamic_cast<UIButton *>(strip_->viewWithTag(kTabBaseTag + index));
}

UIButton *PXComponent169View::hotspotButton(int index) const
{
    if (index < 0 || index >= kHotspotCount || !pictureHolder_)
        return nullptr;
    return dynamic_cast<UIButton *>(pictureHolder_->viewWithTag(kHotspotBaseTag + index));
}

PXJson PXComponent169View::itemAt(qint64 index) const
{
    // The item index follows the tab index, so tab i uses item i.
    return componentDict()["content"]["value"].at(index);
}

void PXComponent169View::configView()
{
    // Every reload returns to the first tab, whatever was chosen before.
    currentSelectIndex_ = 0;
    layoutTabs();
    for (int i = 0; i < kTabCount; ++i) {
        if (UIButton *tab = tabButton(i))
            tab->setSelected(i == currentSelectIndex_);
        loadTabPictures(i);
    }
    if (pictureView_) {
        const QString url = tabTextAt(itemAt(currentSelectIndex_)["img_urls"], kLargePicture);
        const qint64 forIndex = currentSelectIndex_;
        QPointer<PXComponent169View> self(this);
        // Puts whatever large picture is cached for the chosen tab in place before the download
        // below.
        pictureView_->setImage(largePictures_[size_t(forIndex)]);
        // A picture that arrives after another tab was chosen is not shown.
        PXWebImageEngine::downloadImageFromUrl(url, pictureView_, UIControlStateNormal, this,
                                               [self, forIndex](const UIImage &image) {
                                                   if (self && self->pictureView_ && !image.isNull()
                                                       && self->currentSelectIndex_ == forIndex)
                                                       self->pictureView_->setImage(image);
                                               });
    }
    applyHotspotLinks();
}

void PXComponent169View::loadTabPictures(int index)
{
    UIButton *tab = tabButton(index);
    if (!tab)
        return;
    // The cache is cleared first so that a picture from earlier data never stands in for this
    // item's picture.
    largePictures_[size_t(index)] = UIImage();
    const PXJson urls = itemAt(index)["img_urls"];
    // Each slot is used only when img_urls is long enough; a list of two entries leaves the tab
    // without a cached large picture.
    if (urls.count() > kTabPicture)
        setBackgroundImageWithUrl(tab, tabTextAt(urls, kTabPicture), UIControlStateNormal, this, false);
    if (urls.count() > kSelectedTabPicture) {
        const QString selected = tabTextAt(urls, kSelectedTabPicture);
        setBackgroundImageWithUrl(tab, selected, UIControlStateSelected, this, false);
        // Also set for the selected and highlighted state, so pressing the chosen tab keeps its
        // selected look.
        setBackgroundImageWithUrl(tab, selected, UIControlStateSelected | UIControlStateHighlighted, this, false);
    }
    if (urls.count() > kLargePicture) {
        // The tab is never disabled: its disabled-state picture keeps the large picture at hand
        // for the moment the tab is chosen.
        QPointer<PXComponent169View> self(this);
        QPointer<UIButton> weakTab(tab);
        PXWebImageEngine::downloadImageFromUrl(tabTextAt(urls, kLargePicture), tab, UIControlStateDisabled, this,
                                               [self, weakTab, index](const UIImage &image) {
                                                   if (!self || !weakTab || image.isNull())
                                                       return;
                                                   weakTab->setBackgroundImage(image, UIControlStateDisabled);
                                                   self->largePictures_[size_t(index)] = image;
                                               });
    }
}

void PXComponent169View::layoutTabs()
{
    double x = 0;
    for (int i = 0; i < kTabCount; ++i) {
        UIButton *tab = tabButton(i);
        if (!tab)
            continue;
        // Only the chosen tab takes the selected size; a missing tab is skipped without moving x.
        const QSizeF size = i == currentSelectIndex_ ? itemSizeSelect_ : itemSizeNormal_;
        tab->setFrame(QRectF(QPointF(x, 0), size));
        x = tab->frame().right();
    }
}

void PXComponent169View::applyHotspotLinks()
{
    // Reads the chosen item, so it has to run after currentSelectIndex_ changes; hotspot k gets
    // slot k of link_urls.
    const PXJson links = itemAt(currentSelectIndex_)["link_urls"];
    for (int k = 0; k < kHotspotCount; ++k) {
        if (UIButton *hotspot = hotspotButton(k))
            setCmsLinkUrl(hotspot, tabTextAt(links, k));
    }
}

void PXComponent169View::indexButtonTouchDown(UIButton *sender)
{
    if (!sender)
        return;
    // Tab i carries tag kTabBaseTag + i, so this recovers i.
    const qint64 index = sender->tag() - kTabBaseTag;
    if (index == currentSelectIndex_ || index < 0 || index >= kTabCount)
        return;
    // A tab the component has no item for shows nothing and takes no selection.
    if (!itemAt(index).isObject())
        return;

    // The previous tab is deselected before the index changes, because tabButton finds it by the
    // old index.
    if (UIButton *old = tabButton(int(currentSelectIndex_)))
        old->setSelected(false);
    sender->setSelected(true);
    // Set before the download below so that its callback's index check can match.
    currentSelectIndex_ = index;
    applyHotspotLinks();

    // A null picture means the cache has not been filled yet; the download below covers that case.
    const UIImage arrived = largePictures_[size_t(index)];
    UIView::animate(kTabAnimationSeconds, [this, arrived] {
        // Laying the tabs out inside the animation moves them to their new sizes over 0.25
        // seconds.
        layoutTabs();
        if (pictureView_ && !arrived.isNull())
            pictureView_->setImage(arrived);
    });
    if (arrived.isNull() && pictureView_) {
        const QString url = tabTextAt(itemAt(index)["img_urls"], kLargePicture);
        QPointer<PXComponent169View> self(this);
        PXWebImageEngine::downloadImageFromUrl(url, pictureView_, UIControlStateNormal, this,
                                               [self, index](const UIImage &image) {
                                                   if (self && self->pictureView_ && !image.isNull()
                                                       && self->currentSelectIndex_ == index)
                                                       self->pictureView_->setImage(image);
                                               });
    }
}

void PXComponent169View::textButtonPressed(UIButton *sender)
{
    // A hotspot tap routes the link of the chosen item and is logged the same way as on the other
    // floors.
    PXUIUtils::actionForLinkURL(cmsLinkUrl(sender));
    UserOperateLog::AddUserOperate(1002, 9002, QString(), QString::number(floorIndex()));
}
