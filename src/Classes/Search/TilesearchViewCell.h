#pragma once

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

class CommonProduct;
class PXTilesView;

// The product tile of the filtered product grids (category list, search results, CMS product
// list): the picture, a mark in front of the name (the app-exclusive icon or the product's
// discount label), the name on one line and the sale price. The grid reports taps; the tile
// does not react to touches itself.
class TilesearchViewCell : public UIView
{
    Q_OBJECT
public:
    // Callers pass (0, 0, 215, 291) or their grid's tile size and a clear background.
    explicit TilesearchViewCell(const QRectF &frame = QRectF());

    // Shows the product; nothing happens for no product.
    void UpdateView(const std::shared_ptr<CommonProduct> &product);
    // For a tile a grid gives out again, before UpdateView: the next UpdateView then also clears
    // what the last product showed and the next one has not (the name, the picture).
    void prepareForReuse();

    PXImageView *imageview() const { return imageview_; }
    UILabel *labelname() const { return labelname_; }
    UILabel *labelprice() const { return labelprice_; }
    // The discount label (text from the product).
    UILabel *exclusiveLabel() const { return exclusiveLabel_; }
    // The app-exclusive icon.
    UIImageView *iconimageView() const { return iconimageView_; }
    // The original price and its strike line: kept for the grids' layout, never shown.
    UILabel *labelorganleprice() const { return labelorganleprice_; }
    UIImageView *lineimageview() const { return lineimageview_; }
    const std::shared_ptr<CommonProduct> &comproduct() const { return comproduct_; }
    void setComproduct(const std::shared_ptr<CommonProduct> &product) { comproduct_ = product; }

    // The tile of `product` for `grid`'s data source: a tile the grid gives back (made ready
    // for the new product), else a new one of `size` with a clear background.
    static TilesearchViewCell *productTile(PXTilesView *grid, const QSizeF &size,
                                           const std::shared_ptr<CommonProduct> &product);

    // The price text the tile shows for a price.
    static QString priceText(const QString &price);

private:
    QPointer<PXImageView> imageview_;
    QPointer<UILabel> labelname_;
    QPointer<UILabel> labelprice_;
    QPointer<UILabel> exclusiveLabel_;
    QPointer<UIImageView> iconimageView_;
    QPointer<UILabel> labelorganleprice_;
    QPointer<UIImageView> lineimageview_;
    std::shared_ptr<CommonProduct> comproduct_;
    // The picture address last asked for, so that showing the same product again asks nothing.
    QString pictureURL_;
    bool reused_ = false;
};
