#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

#include <QList>

class UILabel;
class UIImageView;

// One gift of an order (block width x 40): picture, the red "【赠品】" tag at the start of the
// name's first line and the name (two lines at most). Taps on it go nowhere. Main thread only.
class GiftView : public UIView
{
    Q_OBJECT
public:
    GiftView(const QRectF &frame, const PXJson &giftInfo);

    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

    const PXJson &giftInfo() const { return giftInfo_; }
    UILabel *tagLabel() const { return tagLabel_; }
    UILabel *nameLabel() const { return nameLabel_; }

    // The name as the line shows it: fourteen blanks (room for the tag), then the name.
    static QString spacedName(const QString &name);

private:
    PXJson giftInfo_;
    UILabel *tagLabel_ = nullptr;
    UILabel *nameLabel_ = nullptr;
    UIImageView *imageView_ = nullptr;
};

// The gift block of the order detail: the "赠品" badge, the caption, one GiftView per gift
// 60 points apart from y = 53, and a separator line at the bottom. Main thread only.
class GiftListView : public UIView
{
    Q_OBJECT
public:
    static constexpr int kSeparatorTag = 10083;

    GiftListView(const QRectF &frame, const QList<PXJson> &gifts);

    // 60 x the number of gifts + 45.
    static double calulatedGiftViewHeightWithGifts(const QList<PXJson> &gifts);
    QList<GiftView *> giftViews() const { return giftViews_; }

private:
    QList<GiftView *> giftViews_;
};
