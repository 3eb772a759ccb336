#pragma once

#include "Classes/Home/PXComponentView/PXComponentView.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

class UIButton;

// Floor of component 159: a wall of picture tiles on a coloured ground (tag -10, at x = 5 in the
// 950-point floor), laid out by the style named in "content"."conf"."model_name":
// - "style2" to "style11": a fixed table of tiles on a 935 x 374 ground, made only when the
//   component has at least as many items as the style has tiles (extra items are ignored);
// - "style12": one 925 x 187 tile for the first item on a half-height ground;
// - "style13": one picture (no button, no link) on a 127-point ground 10 points down a
//   137-point floor;
// - any other name: the bare 374-point ground.
// Tiles are tagged 1 ... n in item order.
class PXComponent159View : public PXComponentView
{
    Q_OBJECT
public:
    static constexpr int kGroundTag = -10;

    struct TileLayout {
        QList<QRectF> rects;       // in the ground's coordinates, in item order
        QList<int> borderedTiles;  // indexes of tiles drawn with a 1-point border
    };

    explicit PXComponent159View(const PXJson &componentDict);
    ~PXComponent159View() override;

    // The "model_name" read at construction.
    QString style() const { return style_; }

    void configView() override;

    // Tap on a tile: routes its link, then logs the tap with the floor index.
    void imageBtnPressed(UIButton *sender);

    // The tile table of "style2" ... "style11" (empty for any other name).
    static TileLayout tileLayout(const QString &style);
    // The ground colour: the third "|"-separated part of "page_name" as a hex colour, else light
    // grey.
    static QColor getBackgroundColorFromComponentDict(const PXJson &componentDict);

    UIView *groundView() const { return groundView_; }

protected:
    void buildContent() override;

private:
    UIButton *makeTile(const QRectF &frame, const PXJson &item, int tag);

    QString style_;
    QPointer<UIView> groundView_;
};
