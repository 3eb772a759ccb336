#pragma once

#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

// Floor of component 157, the product showcase: a red 950 x 325 band with the "today's flash
// price" title picture, a "更多" (more) button at the top right and, when the component holds
// at least four products, four 225-point product tiles tagged 1 ... 4. Each tile carries a
// translucent caption with the product title (tag 10) and the promotion price (tag 11). On a page
// whose visible part ends above the caption texts, the labels are made when they near the screen
// (or in a later turn of the event loop, see PXComponentViewManager::stackFloors).
//
// A tap on a tile routes its link; the more button routes the "content"."conf"."link_url"
// with usage page 1002. Either tap is then logged (1002 / 9002 with the floor index).
class PXComponent157View : public PXComponentView
{
    Q_OBJECT
public:
    static constexpr double kFloorHeight = 325;
    static constexpr int kTileCount = 4;
    static constexpr int kTitleLabelTag = 10;
    static constexpr int kPriceLabelTag = 11;
    static constexpr int kOriginalPriceLabelTag = 12;
    static constexpr int kStrikeLineTag = 13;

    explicit PXComponent157View(const PXJson &componentDict);
    ~PXComponent157View() override;

    // Target of the more button.
    QString linkUrl() const { return linkUrl_; }
    void setLinkUrl(const QString &linkUrl) { linkUrl_ = linkUrl; }

    // Re-applies the items to the tiles that exist: picture, link, title, promotion price and,
    // where a tile has them, the original price (tag 12, right-aligned 15 points from the
    // tile's edge) and its strike line (tag 13).
    void configView() override;

    void buttonPressed(UIButton *sender);
    void moreButtonPressed(UIButton *sender);

    // Tile i (0 ... 3) on the band.
    static QRectF tileRect(int index);

    UIView *groundView() const { return ground_; }
    UIImageView *titleImageView() const { return titleImage_; }
    UIButton *moreButton() const { return moreButton_; }

    // The band's more button as both promotion floors show it: 70 x 70 at the right edge of a
    // ground `groundWidth` wide, "更多" in white over an arrow, content pushed to the lower left.
    static UIButton *makeMoreButton(double groundWidth);
    // The "¥ <price>" text of a price value; empty when the item has no such value.
    static QString priceText(const PXJson &price);

    // Where tile i's title and price labels lie in the floor.
    static QRectF captionTextRect(int index);

    bool hasWaitingParts() const override;

protected:
    void buildContent() override;
    // Captions whose texts lie outside the area near the screen get their labels here.
    void loadWaitingParts(const std::optional<QRectF> &area) override;

private:
    void logTap() const;
    static void addCaptionTexts(UIView *caption, const PXJson &item);

    QList<QPointer<UIView>> waitingCaptions_;

    QString linkUrl_;
    QPointer<UIView> ground_;
    QPointer<UIImageView> titleImage_;
    QPointer<UIButton> moreButton_;
};
