#pragma once

#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class CommonProduct;

// One ordered product on the order detail (512 x 120): picture, name, price and quantity, the
// quantity under the price. Price and quantity each read on one line: their column widens for a
// long amount, up to the room after the name, and only a figure wider than that ends in an
// ellipsis. It only shows (its texts are drawn by the row itself); the detail lays a transparent button over
// it for the tap. The detail keeps its rows across reloads and fills them again; a product
// without a picture needs no view: the detail draws its row on its own sheet (drawRow), as
// this view would. Main thread only.
class ShopProductView : public PXSheetView
{
    Q_OBJECT
public:
    // What a row shows: name, "¥ price", "n件" (empty when missing).
    struct Texts {
        QString name;
        QString price;
        QString quantity;
    };

    explicit ShopProductView(const QRectF &frame);

    // Draws the row of `product` (white box and texts, no picture) on `sheet` at `frame`, as a
    // row view of that frame shows it; returns the texts drawn.
    static Texts drawRow(PXSheetView *sheet, const QRectF &frame, const CommonProduct &product);

    // Fills the row anew; a missing field leaves its place empty (and no picture without
    // img_url).
    void upDateView(const std::shared_ptr<CommonProduct> &product);

    const std::shared_ptr<CommonProduct> &comprduct() const { return comprduct_; }
    UIViewController *superViewController() const { return superViewController_; }
    void setSuperViewController(UIViewController *controller) { superViewController_ = controller; }
    // The texts shown: name, "¥ price", "n件" (empty when missing).
    QString nameText() const { return texts_.name; }
    QString priceText() const { return texts_.price; }
    QString quantityText() const { return texts_.quantity; }
    const Texts &texts() const { return texts_; }
    UIView *imageView() const { return imageView_; }

private:
    // The texts of `product` on `sheet`, the row's top-left corner at `origin`, `width` wide.
    static Texts drawTexts(PXSheetView *sheet, const QPointF &origin, double width, const CommonProduct &product);

    std::shared_ptr<CommonProduct> comprduct_;
    QPointer<UIViewController> superViewController_;
    Texts texts_;
    QPointer<UIView> imageView_;
    QString imageUrl_;
};
