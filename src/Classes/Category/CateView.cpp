/*
 * Draws one product by hand in the layout chosen by cellType_. Setting a product only asks for a
 * new drawing pass. Each drawRect replaces the picture subview with a fresh bordered PXImageView
 * at pictureFrame(), loading pictureURL(). It then paints the pieces from layoutPieces() and, in
 * the list layout, five star pictures. The picture frame, the text rects, colours and strikes, and
 * the picture URL all depend on the cell type, so a change to one layout is usually needed in all
 * three.
 */
#include "Classes/Category/CateView.h"

#include "Classes/ProductPage/ProductRowLook.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"

#include <QPainter>

namespace {

// Colours of the name and labels, the current price, and the former price; the last is also used
// for the strike line.
const QColor kCateViewName(50, 50, 50);
const QColor kCateViewPrice(255, 70, 60);
const QColor kCateViewFormer(150, 150, 150);

// A one-line text at a point, as wide as it is.
CateView::Piece cateViewLine(const QString &text, double x, double y, const QColor &color, bool struck = false)
{
    // The same 14-point font drawRect paints with, so the measured rect fits the drawn text.
    const QFont font = UIFont::systemFontOfSize(14);
    // The rect is as wide as the text and one line high, so a strike through it covers exactly the
    // text.
    return {text, QRectF(x, y, PXTextMeasure::widthOfText(text, font), UIFont::lineHeight(font)), color, struck};
}

} // namespace

CateView::CateView(const QRectF &frame) : UIView(frame)
{
    // Clipping hides any piece or picture that falls outside the frame.
    setClipsToBounds(true);
    setBackgroundColor(Qt::transparent);
}

void CateView::setCommonProduct(std::shared_ptr<CommonProduct> product)
{
    commonProduct_ = std::move(product);
    setNeedsDisplay();
}

void CateView::setPromoProduct(PXModelPtr product)
{
    promoProduct_ = std::move(product);
    setNeedsDisplay();
}

QRectF CateView::pictureFrame() const
{
    // Picture frames: list is 100 square at (0, 20), large is 500 square at x 50, and thumbnail
    // (or any other value) is 216 square at the origin.
    switch (cellType_) {
    case List:
        return QRectF(0, 20, 100, 100);
    case Large:
        return QRectF(50, 0, 500, 500);
    default:
        return QRectF(0, 0, 216, 216);
    }
}

QString CateView::pictureURL() const
{
    // Without a product the URL is empty.
    const QString url = commonProduct_ ? commonProduct_->image_url() : QString();
    // Thumbnail and large ask productRowPictureURL for a variant by letter; the list layout uses
    // the URL as given.
    if (cellType_ == Thumbnail)
        return productRowPictureURL(url, u'h');
    if (cellType_ == Large)
        return productRowPictureURL(url, u'e');
    return url;
}

PXImageView *CateView::picture() const
{
    // Null when no subview has the tag or it is not a PXImageView.
    return dynamic_cast<PXImageView *>(viewWithTag(kPictureTag));
}

QList<CateView::Piece> CateView::layoutPieces() const
{
    QList<Piece> pieces;
    // Without a product no text is drawn, only the picture with an empty URL.
    if (!commonProduct_)
        return pieces;
    const QFont font = UIFont::systemFontOfSize(14);
    const QString price = productRowPrice(commonProduct_->price());
    const QString original = commonProduct_->original_price();
    const QString former = productRowPrice(original);
    // Only a price is crossed out, not the unavailable wording.
    const bool struck = pxPriceCents(original).has_value();
    const QString name = commonProduct_->name();
    switch (cellType_) {
    case List:
        // List: the name fills a 400×44 box at x 150, and the label and price sit on the line at y
        // 75; the former price follows at x 320.
        pieces << Piece{name, QRectF(150, 31, 400, 44), kCateViewName} << cateViewLine(QStringLiteral("朗阅价:"), 150, 75, kCateViewName)
               << cateViewLine(price, 207, 75, kCateViewPrice);
        if (!original.isEmpty())
            pieces << cateViewLine(QStringLiteral("市场价:") + former, 320, 75, kCateViewName, struck);
        break;
    case Large: {
        // The name wraps in 500 points to at most two lines, capped at 40 high. For example, a
        // one-line name 17 high puts the price line at y 527.
        const double nameHeight = std::min(40.0, PXTextMeasure::sizeOfText(name, font, 500, NSLineBreakMode::ByWordWrapping, 2).height());
        const double y = 510 + nameHeight;
        pieces << Piece{name, QRectF(50, 510, 500, nameHeight), kCateViewName};
        if (!original.isEmpty())
            pieces << cateViewLine(former, 306, y, kCateViewFormer, struck);
        pieces << cateViewLine(QStringLiteral("朗阅价:"), 148, y, kCateViewName) << cateViewLine(price, 206, y, kCateViewPrice);
        break;
    }
    default: {
        pieces << Piece{name, QRectF(0, 226, 216, 36), kCateViewName} << cateViewLine(price, 0, 266, kCateViewPrice);
        if (!original.isEmpty()) {
            // The former price shares the price's line at y 266.
            Piece formerPiece = cateViewLine(former, 0, 266, kCateViewFormer, struck);
            // moveRight(150) right-aligns it at x 150. For example, a former text 60 wide spans 90
            // to 150.
            formerPiece.rect.moveRight(150);
            pieces << formerPiece;
        }
        break;
    }
    }
    return pieces;
}

QStringList CateView::starNames() const
{
    const auto &stars = commonProduct_ ? commonProduct_->stars() : nullptr;
    const auto names = stars ? productRowStarNames(stars->full_star(), stars->has_half_star()) : std::nullopt;
    // No product, no stars, or no names from productRowStarNames gives five "star2.png".
    return names ? *names : QStringList(5, QStringLiteral("star2.png"));
}

void CateView::replacePicture()
{
    // Deleting the old picture first keeps a single picture subview however often the view
    // redraws.
    delete viewWithTag(kPictureTag);
    auto *view = new PXImageView(pictureFrame());
    view->setTag(kPictureTag);
    view->setBackgroundColor(Qt::white);
    view->layer()->setBorderWidth(1);
    view->layer()->setBorderColor(QColor(200, 200, 200));
    addSubview(view);
    view->setImageURL(pictureURL());
}

void CateView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // The picture is rebuilt on every pass, so its frame and URL follow the current cell type and
    // product.
    replacePicture();
    QPainter *painter = UIView::currentContext();
    // With no painting context the picture is still replaced but no text is drawn.
    if (!painter)
        return;
    painter->setFont(UIFont::systemFontOfSize(14));
    for (const Piece &p : layoutPieces()) {
        painter->setPen(p.color);
        painter->drawText(p.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, p.text);
        if (p.struck)
            painter->fillRect(QRectF(p.rect.left(), p.rect.center().y(), p.rect.width(), 1), kCateViewFormer);
    }
    if (cellType_ == List) {
        const QStringList stars = starNames();
        // Stars step 18 points from x 150 at y 100, so the fifth is drawn at x 222.
        for (int i = 0; i < stars.size(); ++i)
            painter->drawPixmap(QRect(150 + 18 * i, 100, 17, 16), UIImage::imageNamed(stars[i]).pixmap());
    }
}
