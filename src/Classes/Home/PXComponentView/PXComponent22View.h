#pragma once

#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

#include <QPointer>
#include <QRectF>

// Floor of component 22, the page's product list ("猜你喜欢" on the home page, a channel's
// "…推荐"): the floor title ("content"."conf"."floor_title", none when it is "-1" or empty) over
// rows of four product tiles (picture, name, price), one tile per item of "content"."value".
// Its height follows the number of rows. Built by the page stack like every floor; main thread.
//
// A tap on a tile opens the product ("product://pid=<product_id>") and is logged (1002 / 9002
// with the floor index).
class PXComponent22View : public PXComponentView
{
    Q_OBJECT
public:
    static constexpr int kTilesPerRow = 4;
    static constexpr double kTitleHeight = 50;

    explicit PXComponent22View(const PXJson &componentDict);
    ~PXComponent22View() override;

    // Height of a floor of `count` products (with its title when `titled`).
    static double floorHeight(qsizetype count, bool titled);
    // Tile i in the floor, below a title band `top` high.
    static QRectF tileRect(qsizetype index, double top);

    UILabel *titleLabel() const { return titleLabel_; }
    // The tap targets over the tiles, in item order.
    QList<UIButton *> tileButtons() const;

    void buttonPressed(UIButton *sender);

protected:
    void buildContent() override;

private:
    static QString titleOf(const PXJson &componentDict);

    QPointer<UILabel> titleLabel_;
    QList<QPointer<UIButton>> tileButtons_;
};
