#pragma once

#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "platform/foundation/PXJson.h"

#include <QList>
#include <QPointer>

class UIImageView;

// One gift of an order (block width x 40): picture, the red "【赠品】" tag at the start of the
// name's first line and the name (two lines at most). It only shows (its texts are drawn by the
// line itself); taps on it go nowhere. Main thread only.
class GiftView : public PXSheetView
{
    Q_OBJECT
public:
    GiftView(const QRectF &frame, const PXJson &giftInfo);

    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

    // Shows another gift in the same line.
    void setGiftInfo(const PXJson &giftInfo);
    const PXJson &giftInfo() const { return giftInfo_; }
    // Where the tag and the name are drawn, and the name as drawn.
    QRectF tagFrame() const { return tagFrame_; }
    QRectF nameFrame() const { return nameFrame_; }
    QString nameText() const { return name_; }

    // The name as the line shows it: fourteen blanks (room for the tag), then the name.
    static QString spacedName(const QString &name);

private:
    PXJson giftInfo_;
    QRectF tagFrame_;
    QRectF nameFrame_;
    QString name_;
    // The picture asked for last (a line given the same gift again does not ask again).
    QString imageUrl_;
    UIImageView *imageView_ = nullptr;
};

// The gift block of the order detail: the "赠品" badge, the caption, one GiftView per gift
// 60 points apart from y = 53, and a separator line at the bottom. The detail keeps the block
// across reloads and gives it the gifts of each answer. Main thread only.
class GiftListView : public PXSheetView
{
    Q_OBJECT
public:
    static constexpr int kSeparatorTag = 10083;

    GiftListView(const QRectF &frame, const QList<PXJson> &gifts);

    // Shows these gifts (the block's height is set by its owner first).
    void setGifts(const QList<PXJson> &gifts);
    // 60 x the number of gifts + 45.
    static double calulatedGiftViewHeightWithGifts(const QList<PXJson> &gifts);
    QList<GiftView *> giftViews() const;

private:
    QList<QPointer<GiftView>> giftViews_;
    UIView *separator_ = nullptr;
};
