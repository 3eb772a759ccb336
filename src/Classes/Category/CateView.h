#pragma once

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>
#include <QStringList>

#include <memory>

// A product drawn by hand in one of three layouts (thumbnail, list row, large), of the older
// category browser: its picture in a bordered frame, its name, price and struck-through former
// price, and in the list layout five stars. Setting the product asks for a new drawing pass.
// Nothing in the app creates it yet. Main thread only.
class CateView : public UIView
{
    Q_OBJECT
public:
    enum CellType { Thumbnail = 0, List = 1, Large = 2 };
    // The picture's tag (the platform's tags are 32-bit).
    static constexpr int kPictureTag = 1111111111;

    explicit CateView(const QRectF &frame);

    void setCommonProduct(std::shared_ptr<CommonProduct> product);
    const std::shared_ptr<CommonProduct> &commonProduct() const { return commonProduct_; }
    void setPromoProduct(PXModelPtr product);
    const PXModelPtr &promoProduct() const { return promoProduct_; }
    int cellType() const { return cellType_; }
    void setCellType(int type) { cellType_ = type; }
    bool iscart() const { return iscart_; }
    void setIscart(bool v) { iscart_ = v; }
    void setSuperViewControlller(UIViewController *c) { superViewControlller_ = c; }
    UIViewController *superViewControlller() const { return superViewControlller_; }

    // One text the layout draws: where, in which colour, and whether it is struck through.
    struct Piece {
        QString text;
        QRectF rect;
        QColor color;
        bool struck = false;
    };
    // The texts of the current layout.
    QList<Piece> layoutPieces() const;
    // The five star pictures of the list layout.
    QStringList starNames() const;
    QRectF pictureFrame() const;
    QString pictureURL() const;
    PXImageView *picture() const;

    void drawRect(const QRectF &rect) override;

private:
    void replacePicture();

    std::shared_ptr<CommonProduct> commonProduct_;
    PXModelPtr promoProduct_;
    int cellType_ = Thumbnail;
    bool iscart_ = false;
    QPointer<UIViewController> superViewControlller_;
};
