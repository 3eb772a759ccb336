/*
 * Builds a floor of product tiles on a red ground, under a title picture and beside a more button.
 * Each tile is a CMS link button showing its item's picture, with a translucent caption holding a
 * title and a price. Tiles are tagged from 1 upward, so configView and loadWaitingParts find the
 * tile of item i as tag i + 1 and refresh it or fill its caption later. When the floor sits on a
 * page with a near area, captions whose texts lie outside that area wait in waitingCaptions_ until
 * loadWaitingParts gets an area that reaches them. Each tap routes a link and logs a usage entry
 * with the floor index.
 */
#include "Classes/Home/PXComponentView/PXComponent157View.h"

#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {
// Tiles are 225 square and placed every 235, so a gap of 10 separates neighbours.
constexpr double kTileSide = 225;
constexpr double kTileStep = 235;
constexpr double kCaptionHeight = 50;
// The caption's two texts, in the caption; the area they cover together.
const QRectF kTitleLabelFrame(10, 8, kTileSide - 20, 18);
const QRectF kPriceLabelFrame(10, 26, kTileSide / 2 - 20, 20);
// The union of the two label frames in caption coordinates: x from 10 to 215 and y from 8 to 46,
// so 205 wide and 38 high.
const QRectF kCaptionTextsInCaption = kTitleLabelFrame.united(kPriceLabelFrame);
// Usage page the more button routes its link with.
constexpr qint64 kMoreLogPage = 1002;

const QColor kTextColor(50, 50, 50);
const QColor kPriceColor(255, 70, 60);

UILabel *captionLabel(const QRectF &frame, const QColor &color, int tag)
{
    auto *label = new UILabel(frame);
    label->setTextColor(color);
    label->setFont(UIFont::systemFontOfSize(16));
    label->setBackgroundColor(clearColor());
    // The tag lets configView find this label again inside its tile.
    label->setTag(tag);
    return label;
}

} // namespace

PXComponent157View::PXComponent157View(const PXJson &componentDict)
    : PXComponentView(componentDict)
{
    setFrame(QRectF(0, 0, kFloorWidth, kFloorHeight));
    // Read once at construction; the more button routes this link rather than any item's own link.
    linkUrl_ = Utilities::stringFromJsonValue(componentDict["content"]["conf"]["link_url"]);
    finishConstruction();
}

void PXComponent157View::buildContent()
{
    const PXJson &componentDict = this->componentDict();
    auto *ground = new UIView(QRectF(0, 0, kFloorWidth, kFloorHeight));
    ground->setBackgroundColor(QColor(190, 0, 50));
    addSubview(ground);
    ground_ = ground;

    auto *title = new UIImageView(UIImage::imageNamed(QStringLiteral("ipad_jinrishanjia.png")));
    title->setFrame(QRectF(10, 30, 139, 22));
    ground->addSubview(title);
    titleImage_ = title;

    UIButton *more = makeMoreButton(ground->bounds().width());
    more->addTarget(this, [this](UIControl *sender, UIEvent *) { moreButtonPressed(static_cast<UIButton *>(sender)); },
                    UIControlEventTouchUpInside);
    ground->addSubview(more);
    moreButton_ = more;

    const QList<PXJson> items = itemsOf(componentDict).elements();
    // With three items or fewer no tiles are built, leaving only the ground, the title picture and
    // the more button.
    if (items.size() <= 3)
        return;
    for (int i = 0; i < kTileCount; ++i) {
        const PXJson &item = items.at(i);
        auto *tile = cmsLinkButton();
        tile->setFrame(tileRect(i));
        // Tag i + 1 keeps 0, the default tag, free; loadWaitingParts and configView map the tag
        // back to item i.
        tile->setTag(i + 1);
        ground->addSubview(tile);
        setBackgroundImageWithUrl(tile, Utilities::stringFromJsonValue(item["product_show_img"]), UIControlStateNormal,
                                  this, false);
        setCmsLinkUrl(tile, Utilities::stringFromJsonValue(item["link_url"]));
        tile->addTarget(this, [this](UIControl *sender, UIEvent *) { buttonPressed(static_cast<UIButton *>(sender)); },
                        UIControlEventTouchUpInside);

        auto *caption = new UIView(QRectF(0, kTileSide - kCaptionHeight, kTileSide, kCaptionHeight));
        caption->setBackgroundColor(colorWithWhite(1, 0.9));
        // The caption lets touches pass through, so a tap on it still presses the tile.
        caption->setUserInteractionEnabled(false);
        tile->addSubview(caption);
        // A page showing the top of the floor leaves the texts below its lower edge for later.
        if (nearArea() && !nearArea()->intersects(captionTextRect(i)))
            waitingCaptions_.append(caption);
        else
            addCaptionTexts(caption, item);
    }
}

QRectF PXComponent157View::captionTextRect(int index)
{
    const QRectF tile = tileRect(index);
    return QRectF(tile.left() + kCaptionTextsInCaption.left(),
                  tile.top() + kTileSide - kCaptionHeight + kCaptionTextsInCaption.top(),
                  kCaptionTextsInCaption.width(), kCaptionTextsInCaption.height());
}

void PXComponent157View::addCaptionTexts(UIView *caption, const PXJson &item)
{
    UILabel *titleLabel = captionLabel(kTitleLabelFrame, kTextColor, kTitleLabelTag);
    titleLabel->setText(Utilities::stringFromJsonValue(item["product_show_title"]));
    caption->addSubview(titleLabel);

    UILabel *priceLabel = captionLabel(kPriceLabelFrame, kPriceColor, kPriceLabelTag);
    priceLabel->setText(priceText(item["promo_price"]));
    caption->addSubview(priceLabel);
}

bool PXComponent157View::hasWaitingParts() const
{
    return !waitingCaptions_.isEmpty();
}

void PXComponent157View::loadWaitingParts(const std::optional<QRectF> &area)
{
    const QList<PXJson> items = itemsOf(componentDict()).elements();
    // i only advances past captions kept waiting; each removal shifts the next caption into slot
    // i.
    for (qsizetype i = 0; i < waitingCaptions_.size();) {
        UIView *caption = waitingCaptions_.at(i);
        // A caption whose tile is gone, or whose tag maps past the items, gets an out-of-range
        // index and is dropped without texts.
        const int index = caption && caption->superview() ? int(caption->superview()->tag()) - 1 : -1;
        if (index < 0 || index >= items.size()) {
            waitingCaptions_.removeAt(i);
            continue;
        }
        // With no area every remaining caption gets its texts; with an area, only those whose text
        // area it touches.
        if (area && !area->intersects(captionTextRect(index))) {
            ++i;
            continue;
        }
        waitingCaptions_.removeAt(i);
        addCaptionTexts(caption, items.at(index));
    }
}

PXComponent157View::~PXComponent157View() = default;

QRectF PXComponent157View::tileRect(int index)
{
    // All tiles share one row at y 72; for example, index 2 starts at x 480.
    return QRectF(10 + kTileStep * index, 72, kTileSide, kTileSide);
}

UIButton *PXComponent157View::makeMoreButton(double groundWidth)
{
    auto *more = cmsLinkButton();
    // The button sits in the ground's top-right 70 by 70 corner. The insets push its content 40
    // down and 16 in, and move the arrow 40 further right.
    more->setFrame(QRectF(groundWidth - 70, 0, 70, 70));
    more->setTitle(QStringLiteral("更多"));
    more->setImage(UIImage::imageNamed(QStringLiteral("cart_arrow_white.png")));
    more->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    more->setContentVerticalAlignment(UIControlContentVerticalAlignment::Top);
    more->setContentEdgeInsets(UIEdgeInsetsMake(40, 16, 0, 0));
    more->setImageEdgeInsets(UIEdgeInsetsMake(0, 40, 0, 0));
    more->setTitleColor(Qt::white, UIControlStateNormal);
    more->setTitleColor(kPriceColor, UIControlStateHighlighted);
    more->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    return more;
}

QString PXComponent157View::priceText(const PXJson &price)
{
    const QString text = Utilities::stringFromJsonValue(price);
    // A null string yields an empty result; an empty but non-null text still goes to pxPriceAsSent
    // with the yen prefix.
    if (text.isNull())
        return QString();
    return pxPriceAsSent(text, u"¥ ");
}

void PXComponent157View::configView()
{
    const QList<PXJson> items = itemsOf(componentDict()).elements();
    for (int i = 0; i < items.size(); ++i) {
        // Only items that have a tile are refreshed. Captions still waiting have no labels yet, so
        // their texts are skipped here and filled later by loadWaitingParts.
        auto *tile = dynamic_cast<UIButton *>(viewWithTag(i + 1));
        if (!tile)
            continue;
        const PXJson &item = items.at(i);
        setBackgroundImageWithUrl(tile, Utilities::stringFromJsonValue(item["product_show_img"]), UIControlStateNormal,
                                  this, false);
        setCmsLinkUrl(tile, Utilities::stringFromJsonValue(item["link_url"]));

        if (auto *title = dynamic_cast<UILabel *>(tile->viewWithTag(kTitleLabelTag)))
            title->setText(Utilities::stringFromJsonValue(item["product_show_title"]));
        if (auto *price = dynamic_cast<UILabel *>(tile->viewWithTag(kPriceLabelTag)))
            price->setText(priceText(item["promo_price"]));

        auto *original = dynamic_cast<UILabel *>(tile->viewWithTag(kOriginalPriceLabelTag));
        if (!original)
            continue;
        original->setText(priceText(item["original_price"]));
        original->sizeToFit();
        QRectF f = original->frame();
        const double parentWidth = original->superview() ? original->superview()->bounds().width() : 0;
        // Right-aligns the sized label 15 from its parent's right edge; in a 225-wide parent, a
        // 60-wide price starts at 150.
        f.moveLeft(parentWidth - 15 - f.width());
        original->setFrame(f);
        if (UIView *line = tile->viewWithTag(kStrikeLineTag)) {
            // The line crosses the price at half its height, in whatever view holds the line.
            const QRectF across(0, f.height() / 2, f.width(), 1);
            line->setFrame(line->superview() == original
                               ? across
                               : original->convertRectToView(across, line->superview()));
            // Only a price is crossed out, not the unavailable wording.
            line->setHidden(!pxShownIsPrice(original->text()));
        }
    }
}

void PXComponent157View::logTap() const
{
    // Tiles and the more button log the same usage codes, with the floor index as the detail.
    UserOperateLog::AddUserOperate(1002, 9002, QString(), QString::number(floorIndex()));
}

void PXComponent157View::buttonPressed(UIButton *sender)
{
    PXUIUtils::actionForLinkURL(cmsLinkUrl(sender));
    logTap();
}

void PXComponent157View::moreButtonPressed(UIButton *sender)
{
    Q_UNUSED(sender);
    // Unlike a tile's link, the more link is routed with kMoreLogPage.
    PXUIUtils::actionForLinkURL(linkUrl_, kMoreLogPage);
    logTap();
}
