#pragma once

#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QString>
#include "platform/uikit/UIButton.h"


// The check button of the older cart row (PXCartCell): a 25 x 25 picture button ("select_normal"
// / "select_select" when selected) kept centred in whatever frame the view gets, with the shop
// and product the row shows. Main thread only.
class PXCartSelectButton : public UIView
{
    Q_OBJECT
public:
    static constexpr double kButtonSide = 25;

    explicit PXCartSelectButton(const QRectF &frame = QRectF());

    void setFrame(const QRectF &frame) override;

    UIButton *btn() const { return btn_.data(); }
    const QString &shop_id() const { return shop_id_; }
    void setShop_id(const QString &v) { shop_id_ = v; }
    const QString &product_id() const { return product_id_; }
    void setProduct_id(const QString &v) { product_id_ = v; }

private:
    void centreButton();

    QPointer<UIButton> btn_;
    QString shop_id_;
    QString product_id_;
};
