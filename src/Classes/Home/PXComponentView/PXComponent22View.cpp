/*
 * Builds the product-list floor: an optional bold title over a grid of product tiles, four to a
 * row, each covered by a clear link button. The constructor sizes the floor from the item count
 * and whether a title exists. It uses the same floorHeight and tileRect arithmetic that
 * buildContent lays the tiles out with, so frame and content agree. No configView is defined here,
 * so a later setComponentDict stores the new dictionary but leaves the built tiles as they are.
 */
#include "Classes/Home/PXComponentView/PXComponent22View.h"

#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/TilesearchViewCell.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIFont.h"

#include <cmath>

namespace {
// The product grids' tile (the CMS product list shows the same one).
const QSizeF kListFloorTileSize(215, 291);
constexpr double kListFloorSideMargin = 15;
constexpr double kListFloorTileGap = 20;
constexpr double kListFloorRowGap = 15;
const QRectF kListFloorTitleFrame(15, 10, 600, 30);
const QColor kListFloorTitleColor(50, 50, 50);
} // namespace

PXComponent22View::PXComponent22View(const PXJson &componentDict)
    : PXComponentView(componentDict)
{
    setFrame(QRectF(0, 0, kFloorWidth,
                    floorHeight(itemsOf(componentDict).elements().size(), !titleOf(componentDict).isEmpty())));
    finishConstruction();
}

PXComponent22View::~PXComponent22View() = default;

QString PXComponent22View::titleOf(const PXJson &componentDict)
{
    const QString title = textOf(componentDict["content"]["conf"]["floor_title"]);
    // A title of "-1" counts as none; it and an empty title both give a floor without the title
    // band, and every tile then moves up by 50.
    return title == QLatin1String("-1") ? QString() : title;
}

double PXComponent22View::floorHeight(qsizetype count, bool titled)
{
    // Rounds up: 5 products need 2 rows, and with a title the height is 50 + 2 × (291 + 15) = 662.
    // No products give 0, or 50 with a title.
    const qsizetype rows = (count + kTilesPerRow - 1) / kTilesPerRow;
    return (titled ? kTitleHeight : 0) + rows * (kListFloorTileSize.height() + kListFloorRowGap);
}

QRectF PXComponent22View::tileRect(qsizetype index, double top)
{
    const qsizetype row = index / kTilesPerRow;
    const qsizetype column = index % kTilesPerRow;
    // Tile 5 below a 50-point title lands in row 1, column 1, so x = 15 + 235 = 250 and y = 50 +
    // 306 = 356.
    return QRectF(QPointF(kListFloorSideMargin + column * (kListFloorTileSize.width() + kListFloorTileGap),
                          top + row * (kListFloorTileSize.height() + kListFloorRowGap)),
                  kListFloorTileSize);
}

QList<UIButton *> PXComponent22View::tileButtons() const
{
    QList<UIButton *> out;
    // Skips buttons already destroyed, whose guarded pointers have turned null, so callers get
    // only live buttons.
    for (const QPointer<UIButton> &b : tileButtons_)
        if (b)
            out.append(b);
    return out;
}

void PXComponent22View::buildContent()
{
    const QString title = titleOf(componentDict());
    double top = 0;
    if (!title.isEmpty()) {
        auto *label = new UILabel(kListFloorTitleFrame);
        label->setText(title);
        label->setFont(UIFont::boldSystemFontOfSize(18));
        label->setTextColor(kListFloorTitleColor);
        label->setBackgroundColor(clearColor());
        addSubview(label);
        titleLabel_ = label;
        top = kTitleHeight;
    }
    const QList<PXJson> items = itemsOf(componentDict()).elements();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto product = std::make_shared<CommonProduct>();
        // Fills the product model from the item's fields; its product_id then builds the tile's
        // link below.
        Utilities::setValueForModel(product.get(), items.at(i));
        const QRectF frame = tileRect(i, top);
        TilesearchViewCell *tile = TilesearchViewCell::productTile(nullptr, frame.size(), product);
        tile->setFrame(frame);
        tile->setUserInteractionEnabled(false);
        addSubview(tile);

        // The tile itself takes no touches: a clear button over it carries the product's link.
        UIButton *button = cmsLinkButton();
        button->setFrame(frame);
        setCmsLinkUrl(button, QStringLiteral("product://pid=%1").arg(product->product_id()));
        button->addTarget(this, [this](UIControl *sender, UIEvent *) { buttonPressed(static_cast<UIButton *>(sender)); },
                          UIControlEventTouchUpInside);
        addSubview(button);
        tileButtons_.append(button);
    }
}

void PXComponent22View::buttonPressed(UIButton *sender)
{
    PXUIUtils::actionForLinkURL(cmsLinkUrl(sender));
    // Logged after the link is routed, with the floor index the page screen set after stacking.
    UserOperateLog::AddUserOperate(1002, 9002, QString(), QString::number(floorIndex()));
}
