/*
 * Builds the picture-wall floor, whose shape depends on the style read at construction. The
 * constructor picks the floor height from that style. buildContent makes the coloured ground and
 * then one of three things: the single wide tile of style12, the plain picture of style13, or the
 * tile table that tileLayout returns. configView refreshes the colour, links and pictures on
 * whatever tiles exist. makeTile gives each tile its link, its tag i + 1 and the shared tap
 * handler imageBtnPressed, which routes the link and logs the tap. Tiles are found again only
 * through their tags, so the tag order has to follow the item order.
 */
#include "Classes/Home/PXComponentView/PXComponent159View.h"

#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"

namespace {
constexpr double kFloor159Height = 374;
// The 935-point ground at x = 5 leaves 5 points on the left and 10 on the right of the 950-point
// floor; style12 and style13 change its height and position later.
const QRectF kGroundFrame(5, 0, 935, 374);

const QString kStyle12 = QStringLiteral("style12");
const QString kStyle13 = QStringLiteral("style13");

// The two columns of small tiles that several styles split a 177-point column into: three rows
// of two per 177-point block.
QList<QRectF> smallPairs(double x, double y)
{
    // Neighbouring cells overlap by one point so that adjacent borders draw a single line. The
    // right cell starts at x + 87.5 while the left one ends at x + 88.5. Rows start at y, y + 58
    // and y + 117 and end together at y + 177, the same size as one square tile.
    return {
        {x, y, 88.5, 59},       {x + 87.5, y, 89.5, 59},       {x, y + 58, 88.5, 60},
        {x + 87.5, y + 58, 89.5, 60}, {x, y + 117, 88.5, 60}, {x + 87.5, y + 117, 89.5, 60},
    };
}

QList<int> rangeOf(int from, int to)
{
    // Both ends are included: rangeOf(6, 17) gives the 12 indexes 6 ... 17, and from > to gives an
    // empty list.
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

} // namespace

PXComponent159View::TileLayout PXComponent159View::tileLayout(const QString &style)
{
    TileLayout t;
    if (style == QLatin1String("style2")) {
        t.rects = {{5, 5, 177, 364},   {192, 5, 177, 177}, {192, 192, 177, 177},
                   {379, 5, 177, 177}, {379, 192, 177, 177}, {566, 5, 177, 364}};
        // Style2 has 18 tiles: six large ones, then two blocks of six small ones in the last
        // column. Only the small ones, indexes 6 ... 17, get borders.
        t.rects << smallPairs(753, 5) << smallPairs(753, 192);
        t.borderedTiles = rangeOf(6, 17);
    } else if (style == QLatin1String("style3")) {
        t.rects = {{5, 5, 177, 364}, {192, 5, 177, 177}};
        t.rects << smallPairs(192, 192);
        t.rects << QRectF(379, 5, 177, 177);
        t.rects << smallPairs(379, 192);
        t.rects << QRectF(566, 5, 177, 177);
        t.rects << smallPairs(566, 192);
        t.rects << QRectF(753, 5, 177, 364);
        // Style3 interleaves square tiles with small blocks. Indexes 0, 1, 8, 15 and 22 are the
        // large and square tiles; the other 18 are small and bordered. A component therefore needs
        // 23 items for this style.
        for (int i = 0; i < t.rects.size(); ++i)
            if (i != 0 && i != 1 && i != 8 && i != 15 && i != 22)
                t.borderedTiles << i;
    } else if (style == QLatin1String("style4")) {
        t.rects = {{5, 5, 177, 364},   {192, 5, 177, 177}, {192, 192, 177, 177},
                   {379, 5, 364, 177}, {379, 192, 364, 177}, {753, 5, 177, 364}};
    } else if (style == QLatin1String("style5")) {
        t.rects = {{5, 5, 177, 364},   {192, 5, 177, 177},   {192, 192, 177, 177},
                   {379, 5, 177, 177}, {379, 192, 177, 177}, {566, 5, 364, 364}};
    } else if (style == QLatin1String("style6")) {
        t.rects = {{5, 5, 177, 364},     {192, 5, 177, 177}, {192, 192, 177, 177}, {379, 5, 177, 177},
                   {379, 192, 177, 177}, {566, 5, 364, 177}, {566, 192, 177, 177}, {753, 192, 177, 177}};
    } else if (style == QLatin1String("style7")) {
        t.rects = {{5, 5, 177, 364}, {192, 5, 364, 177}, {192, 192, 364, 177}, {566, 5, 364, 177},
                   {566, 192, 364, 177}};
    } else if (style == QLatin1String("style8")) {
        t.rects = {{5, 5, 177, 364}, {192, 5, 177, 364}, {379, 5, 177, 364}, {566, 5, 177, 364},
                   {753, 5, 177, 364}};
    } else if (style == QLatin1String("style9")) {
        t.rects = {{5, 5, 364, 364},     {379, 5, 177, 177}, {379, 192, 177, 177},
                   {566, 5, 364, 177},   {566, 192, 177, 177}, {753, 192, 177, 177}};
    } else if (style == QLatin1String("style10")) {
        t.rects = {{5, 5, 551, 177},     {5, 192, 177, 177}, {192, 192, 177, 177}, {379, 192, 177, 177},
                   {566, 5, 177, 177},   {566, 192, 177, 177}, {753, 5, 177, 177}, {753, 192, 177, 177}};
    } else if (style == QLatin1String("style11")) {
        t.rects = {{5, 5, 364, 177},     {5, 192, 177, 177}, {192, 192, 177, 177}, {379, 5, 177, 177},
                   {379, 192, 177, 177}, {566, 5, 177, 177}, {566, 192, 177, 177}, {753, 5, 177, 364}};
    }
    // Any unknown name returns both lists empty, which buildContent treats as no tiles at all.
    return t;
}

QColor PXComponent159View::getBackgroundColorFromComponentDict(const PXJson &componentDict)
{
    // For a page_name of "a|b|FF0000" the third part "FF0000" is passed on; with fewer than three
    // parts the grey default is used.
    const QStringList parts = textOf(componentDict["page_name"]).split(QLatin1Char('|'));
    if (parts.size() > 2)
        return PXFunction::colorFromHexString(parts.at(2));
    return QColor(240, 240, 240);
}

PXComponent159View::PXComponent159View(const PXJson &componentDict)
    : PXComponentView(componentDict)
{
    // Read before the frame is set, because the height chosen below and both buildContent and
    // configView branch on it.
    style_ = textOf(componentDict["content"]["conf"]["model_name"]);
    if (style_ == kStyle12)
        setFrame(QRectF(0, 0, kFloorWidth, 187));
    else if (style_ == kStyle13)
        setFrame(QRectF(0, 0, kFloorWidth, 137));
    else
        setFrame(QRectF(0, 0, kFloorWidth, kFloor159Height));
    finishConstruction();
}

void PXComponent159View::buildContent()
{
    const PXJson &componentDict = this->componentDict();
    auto *ground = new UIView(kGroundFrame);
    ground->setTag(kGroundTag);
    ground->setBackgroundColor(getBackgroundColorFromComponentDict(componentDict));
    addSubview(ground);
    groundView_ = ground;

    const QList<PXJson> items = itemsOf(componentDict).elements();

    if (style_ == kStyle12) {
        ground->setFrame(QRectF(5, 0, 935, 187));
        // The single tile spans the ground less 5 points on each side, giving 925 x 187 at x = 5.
        if (!items.isEmpty())
            ground->addSubview(makeTile(QRectF(5, 0, ground->frame().width() - 10, ground->frame().height()),
                                        items.first(), 1));
        return;
    }
    if (style_ == kStyle13) {
        ground->setFrame(QRectF(5, 10, 935, 127));
        if (!items.isEmpty()) {
            // A picture only: this style does not react to taps.
            auto *picture = new UIImageView(QRectF(5, 0, 925, 127));
            picture->setTag(1);
            setImageWithUrl(picture, textOf(items.first()["img_url"]), this, false);
            ground->addSubview(picture);
        }
        return;
    }

    const TileLayout layout = tileLayout(style_);
    // A short list from the server makes no tiles rather than a wall with holes.
    if (layout.rects.isEmpty() || items.size() < layout.rects.size())
        return;
    for (int i = 0; i < layout.rects.size(); ++i) {
        UIButton *tile = makeTile(layout.rects.at(i), items.at(i), i + 1);
        if (layout.borderedTiles.contains(i)) {
            tile->layer()->setBorderWidth(1);
            tile->layer()->setBorderColor(QColor(225, 225, 225));
        }
        ground->addSubview(tile);
    }
}

PXComponent159View::~PXComponent159View() = default;

UIButton *PXComponent159View::makeTile(const QRectF &frame, const PXJson &item, int tag)
{
    auto *tile = cmsLinkButton();
    tile->setFrame(frame);
    tile->setTag(tag);
    setBackgroundImageWithUrl(tile, textOf(item["img_url"]), UIControlStateNormal, this, false);
    setCmsLinkUrl(tile, textOf(item["link_url"]));
    tile->addTarget(this, [this](UIControl *sender, UIEvent *) { imageBtnPressed(static_cast<UIButton *>(sender)); },
                    UIControlEventTouchUpInside);
    return tile;
}

void PXComponent159View::configView()
{
    if (!groundView_)
        return;
    groundView_->setBackgroundColor(getBackgroundColorFromComponentDict(componentDict()));
    const QList<PXJson> items = itemsOf(componentDict()).elements();
    if (style_ == kStyle13) {
        // Style13's picture also carries tag 1, but it is an image view, so the button cast in the
        // tile loop would miss it; hence this separate branch.
        auto *picture = dynamic_cast<UIImageView *>(viewWithTag(1));
        if (picture && !items.isEmpty())
            setImageWithUrl(picture, textOf(items.first()["img_url"]), this, false);
        return;
    }
    for (int i = 0; i < items.size(); ++i) {
        // Only tiles that buildContent made carry tags 1 ... n. Items past the layout's count, and
        // every item of an unknown style, find no button.
        auto *tile = dynamic_cast<UIButton *>(viewWithTag(i + 1));
        if (!tile)
            continue;
        setCmsLinkUrl(tile, textOf(items.at(i)["link_url"]));
        setBackgroundImageWithUrl(tile, textOf(items.at(i)["img_url"]), UIControlStateNormal, this, false);
    }
}

void PXComponent159View::imageBtnPressed(UIButton *sender)
{
    PXUIUtils::actionForLinkURL(cmsLinkUrl(sender));
    UserOperateLog::AddUserOperate(1002, 9002, QString(), QString::number(floorIndex()));
}
