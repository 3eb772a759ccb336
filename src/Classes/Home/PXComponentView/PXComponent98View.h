#pragma once

#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "platform/uikit/UIScrollView.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

class UIButton;

// Floor of component 98. Its "content"."conf"."model_name" picks the layout:
// - "function_button": a 950 x 130 horizontally scrolling row (tag 10) of 90-point picture
//   buttons, 140 points apart from x = 80, each with an unread badge bound to its link;
// - "outlets": an 18-tile mosaic on a red 950 x 390 ground, built only from exactly 18 items;
// - "style23": a 15-tile bordered mosaic 950 x 375, built only from exactly 15 items.
// Mosaic tiles are tagged 1 ... n in item order. Any other name builds nothing and leaves the
// floor with a zero frame, so it takes no room in the page.
class PXComponent98View : public PXComponentView
{
    Q_OBJECT
public:
    static constexpr int kFunctionRowTag = 10;

    explicit PXComponent98View(const PXJson &componentDict);
    ~PXComponent98View() override;

    // The "model_name" read at construction.
    QString model() const { return model_; }

    void configView() override;

    // Tap on any button of the floor: logs the tap with the floor index, routes the button's link
    // and, for the personal-centre links, remembers which section the personal centre opens on.
    void buttonPressed(UIButton *sender);

    // The mosaic rectangles, in item order (empty for other names).
    static QList<QRectF> mosaicRects(const QString &model);
    // The function-button row of "function_button" (null for other layouts).
    UIScrollView *functionRow() const { return functionRow_; }

protected:
    void buildContent() override;

private:
    void buildFunctionButtons();
    void buildMosaic(const QList<QRectF> &rects, bool bordered);
    UIButton *makeButton(const QRectF &frame, const PXJson &item);

    QString model_;
    QPointer<UIScrollView> functionRow_;
    QPointer<UIView> backgroundView_;
};
