#pragma once

#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIImage.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <array>

// Floor of component 169, the tabbed hotspot floor (950 x 330): a strip of six picture tabs
// (tags 1000 ... 1005) above a 924 x 138 picture (tag 10) with fifteen invisible hotspots on it
// (tags 2000 ... 2014). The selected tab is 264 points wide, the others 132. Touching another
// tab widens it, swaps the large picture for that tab's own and points the hotspots at its
// links; a hotspot tap routes its link and is logged (1002 / 9002 with the floor index).
//
// Item i of "content"."value" gives tab i: "img_urls" (tab picture, selected tab picture, large
// picture) and "link_urls" (one link per hotspot). A component with fewer items, pictures or
// links leaves the missing ones empty; a tab without an item takes no selection.
class PXComponent169View : public PXComponentView
{
    Q_OBJECT
public:
    static constexpr int kTabCount = 6;
    static constexpr int kHotspotCount = 15;
    static constexpr int kTabBaseTag = 1000;
    static constexpr int kPictureTag = 10;
    static constexpr int kHotspotBaseTag = 2000;
    static constexpr double kFloorHeight = 330;

    explicit PXComponent169View(const PXJson &componentDict);
    ~PXComponent169View() override;

    qint64 currentSelectIndex() const { return currentSelectIndex_; }
    QSizeF itemSizeNormal() const { return itemSizeNormal_; }
    QSizeF itemSizeSelect() const { return itemSizeSelect_; }

    // Selects tab 0 and applies the items: tab pictures, the large picture, hotspot links.
    void configView() override;

    void indexButtonTouchDown(UIButton *sender);
    void textButtonPressed(UIButton *sender);

    // The rectangle of a hotspot from two corners in double-resolution pixels of the picture.
    static QRectF rectWithOriginPoint(const QPointF &origin, const QPointF &endPoint);
    // Hotspot k (0 ... 14) on the 924 x 138 picture.
    static QRectF hotspotRect(int index);

    UIButton *tabButton(int index) const;
    UIButton *hotspotButton(int index) const;
    UIImageView *pictureView() const { return pictureView_; }

protected:
    void buildContent() override;

private:
    PXJson itemAt(qint64 index) const;
    void layoutTabs();
    void applyHotspotLinks();
    void loadTabPictures(int index);

    qint64 currentSelectIndex_ = 0;
    QSizeF itemSizeNormal_{132, 162};
    QSizeF itemSizeSelect_{264, 162};
    QPointer<UIView> strip_;
    QPointer<UIView> pictureHolder_;
    QPointer<UIImageView> pictureView_;
    // The large picture of each tab once it has arrived (null until then).
    std::array<UIImage, kTabCount> largePictures_;
};
