#pragma once

#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "Classes/Home/PXComponentView/PXCountdownView.h"

#include <QPointer>
#include <QRectF>

// Floor of component 158, the countdown promotion: an orange 950 x 250 band with its title
// picture, the more button and, when the component holds at least three items, three 303 x 150
// picture tiles tagged 1 ... 3 and a countdown to the "advance_date" of the last item. The more
// button carries the link of the third tile.
//
// Taps on a tile or on the more button route the button's link and are logged (1002 / 9002
// with the floor index).
class PXComponent158View : public PXComponentView
{
    Q_OBJECT
public:
    static constexpr double kFloorHeight = 250;
    static constexpr int kTileCount = 3;

    explicit PXComponent158View(const PXJson &componentDict);
    ~PXComponent158View() override;

    PXCountdownView *countDownView() const { return countDownView_; }

    // Sets the countdown's end time again from the last item and re-applies each item's
    // picture and link to its tile, where the tile exists.
    void configView() override;

    void buttonPressed(UIButton *sender);
    void moreButtonPressed(UIButton *sender);

    // Tile i (0 ... 2) below a title picture whose bottom edge is at `titleBottom`.
    static QRectF tileRect(int index, double titleBottom);

    UIView *groundView() const { return ground_; }
    UIImageView *titleImageView() const { return titleImage_; }
    UIButton *moreButton() const { return moreButton_; }

protected:
    void buildContent() override;

private:
    void routeAndLog(UIButton *sender);

    QPointer<PXCountdownView> countDownView_;
    QPointer<UIView> ground_;
    QPointer<UIImageView> titleImage_;
    QPointer<UIButton> moreButton_;
};
