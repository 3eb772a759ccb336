/*
 * Builds and fills the three product blocks of a guess-you-like row. For each position the
 * constructor makes a bordered picture holding title, price and list-price labels plus a hidden
 * strike line, all found again by tag. A transparent button with the same frame lies over it.
 * setCommonProduct and setProduct reset the blocks through fillBlocks and map each product's
 * fields into addProduct. addProduct sets the texts, sizes the price labels to their text and
 * records the product id. A press opens the product recorded at that button's position.
 */
#include "Classes/MyPelora/MySelfPelo/LikeTableViewCell.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/MySelfPelo/SecondCentreStyle.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/UILabel.h"

#include <algorithm>
#include <limits>

namespace {

// Left edges of the three 230-point blocks, 250 points apart.
constexpr double kLikeBlockX[] = {20, 270, 520};
constexpr double kLikeBlockSide = 230;
// The box the price texts are measured in; the measured width sets each price label's width.
const QSizeF kLikePriceBounds{216, 20};

// Makes one transparent, left-aligned label carrying the tag that addProduct later looks it up by.
UILabel *likeLabel(const QRectF &frame, int tag, double fontSize, const QColor &color, int lines = 1)
{
    auto *label = new UILabel(frame);
    label->setTag(tag);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setNumberOfLines(lines);
    return label;
}

} // namespace

LikeTableViewCell::LikeTableViewCell(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    using namespace SecondCentreStyle;
    for (int i = 0; i < 3; ++i) {
        const QRectF frame(kLikeBlockX[i], 20, kLikeBlockSide, kLikeBlockSide);
        auto *cover = new PXImageView(frame);
        cover->layer()->setBorderWidth(1);
        cover->layer()->setBorderColor(kBorder);
        // Title and prices sit below the picture's 230-point height, at y 240 and y 285 in the
        // picture's coordinates.
        cover->addSubview(likeLabel(QRectF(0, 240, 230, 35), kTitleTag, 14, kText, 2));
        cover->addSubview(likeLabel(QRectF(0, 285, 65, 20), kPriceTag, 18, kRed));
        cover->addSubview(likeLabel(QRectF(70, 285, 65, 20), kOriginalTag, 14, kLight));
        UIView *strike = lineView(QRectF(70, 295, 65, 1), kLight);
        strike->setTag(kStrikeTag);
        strike->setHidden(true);
        cover->addSubview(strike);
        contentView()->addSubview(cover);
        auto *button = new UIButton(frame);
        button->setBackgroundColor(Qt::transparent);
        // The lambda captures the button, so buttonPressed can match it against buttons_ to find
        // its position.
        button->addTarget(this, [this, button](UIControl *, UIEvent *) { buttonPressed(button); }, UIControlEventTouchUpInside);
        contentView()->addSubview(button);
        covers_[i] = cover;
        buttons_[i] = button;
    }
}

void LikeTableViewCell::setCommonProduct(const std::shared_ptr<CommonProduct> &product1,
                                         const std::shared_ptr<CommonProduct> &product2,
                                         const std::shared_ptr<CommonProduct> &product3)
{
    fillBlocks<CommonProduct>({product1, product2, product3}, [this](const CommonProduct &p, int at) {
        // fillBlocks passes positions 1 to 3, hence the at - 1 index.
        addProduct(covers_[at - 1], p.name(), p.pxprice(), p.original_price(), p.img_url(), p.px_id(), at);
    });
}

void LikeTableViewCell::setProduct(const std::shared_ptr<ProductBestsellItem> &product1,
                                   const std::shared_ptr<ProductBestsellItem> &product2,
                                   const std::shared_ptr<ProductBestsellItem> &product3)
{
    // Best sellers carry no list price.
    fillBlocks<ProductBestsellItem>({product1, product2, product3}, [this](const ProductBestsellItem &p, int at) {
        // An empty list price makes addProduct hide the list-price label.
        addProduct(covers_[at - 1], p.product_name(), p.pxprice(), QString(), p.img_path(), p.product_id(), at);
    });
}

void LikeTableViewCell::addProduct(PXImageView *imageView, const QString &title, const QString &price,
                                   const QString &original_price, const QString &url, const QString &productId, int at)
{
    // A missing picture or a position outside 1 to 3 leaves the block exactly as fillBlocks reset
    // it.
    if (!imageView || at < 1 || at > 3)
        return;
    imageView->setImageURL(url);
    auto *titleLabel = qobject_cast<UILabel *>(imageView->viewWithTag(kTitleTag));
    auto *priceLabel = qobject_cast<UILabel *>(imageView->viewWithTag(kPriceTag));
    auto *originalLabel = qobject_cast<UILabel *>(imageView->viewWithTag(kOriginalTag));
    UIView *strike = imageView->viewWithTag(kStrikeTag);
    titleLabel->setText(title);
    priceLabel->setText(pxPriceAsSent(price, u"¥ "));
    QRectF priceFrame = priceLabel->frame();
    // Measured at the label's 18-point size within 216 × 20, so the list price can follow right
    // after the price text.
    priceFrame.setWidth(SecondCentreStyle::textSize(priceLabel->text(), 18, kLikePriceBounds).width());
    priceLabel->setFrame(priceFrame);
    const bool listed = !original_price.isEmpty();
    originalLabel->setHidden(!listed);
    // Only a price is crossed out, not the unavailable wording.
    strike->setHidden(!pxPriceCents(original_price));
    if (listed) {
        originalLabel->setText(pxPriceAsSent(original_price, u"¥ "));
        const double width = SecondCentreStyle::textSize(originalLabel->text(), 14, kLikePriceBounds).width();
        // The list price starts 10 points right of the price: a price label at x 0 measuring 50
        // puts it at x 60. The strike line covers its width, 10 points below its top.
        const QRectF frame(priceFrame.right() + 10, originalLabel->frame().y(), width, originalLabel->frame().height());
        originalLabel->setFrame(frame);
        strike->setFrame(QRectF(frame.x(), frame.y() + 10, frame.width(), 1));
    }
    // A product id that is no number opens nothing.
    const qint64 id = pxIntegerValue(productId);
    // Negative ids get tag 0 and ids beyond int get the int maximum. A zero tag or zero id opens
    // nothing.
    productIds_[at - 1] = id;
    buttons_[at - 1]->setTag(int(std::clamp<qint64>(id, 0, std::numeric_limits<int>::max())));
}

void LikeTableViewCell::buttonPressed(UIButton *button)
{
    // Only the matching position opens, and only with a positive tag and id; the log page is
    // kLogPageId.
    for (int i = 0; i < 3; ++i)
        if (button && button == buttons_[i] && button->tag() > 0 && productIds_[i] > 0)
            PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(productIds_[i]), kLogPageId, QVariant());
}
