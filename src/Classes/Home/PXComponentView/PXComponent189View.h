#pragma once

#include "Classes/Home/PXComponentView/PXComponentView.h"

#include <QPointer>
#include <QRectF>

class UIButton;

// Floor of component 189: bordered 220 x 110 picture tiles, four to a row, 120 points from row
// to row. The only floor whose height follows its data: the bottom edge of the last tile, 0 with
// no items.
class PXComponent189View : public PXComponentView
{
    Q_OBJECT
public:
    explicit PXComponent189View(const PXJson &componentDict);
    ~PXComponent189View() override;

    UIView *contentView() const { return contentView_; }

    void setComponentDict(const PXJson &componentDict) override;
    // Removes every tile and lays them out again, the floor's height included.
    void configView() override;

    // Tap on a tile: routes its link (this floor logs no usage event).
    void buttonPressed(UIButton *sender);

    // The frame of tile i.
    static QRectF tileFrame(int index);
    // The floor's height for a number of tiles (rows of four, 120 points apart).
    static double floorHeight(qint64 itemCount);

protected:
    void buildContent() override;

private:
    QPointer<UIView> contentView_;
};
