#pragma once

// The colours, toast times and small builders of the shopper's own Ruzuzur pages (the
// my-rewards page with its task cards and account part, the reward-coupon exchange page).

#include "Classes/Ruzuzurroveriv/RuzuzurStyle.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIButton.h"

#include <QColor>

inline const QColor kMyRuzuzurRed(255, 70, 60);
inline const QColor kMyRuzuzurOrange(255, 96, 50);
inline const QColor kMyRuzuzurDark(50, 50, 50);
inline const QColor kMyRuzuzurMid(100, 100, 100);
inline const QColor kMyRuzuzurGrey(150, 150, 150);
inline const QColor kMyRuzuzurPale(255, 253, 242);
inline const QColor kMyRuzuzurBorder(255, 221, 184);
inline const QColor kMyRuzuzurLine(230, 230, 230);

// How long a failure toast stays.
inline constexpr double kMyRuzuzurToastSeconds = 2;
// The error code of a request that failed for want of a network.
inline constexpr qint64 kMyRuzuzurNoNetworkCode = -2;

// A label as ruzuzurLabel makes it, with `text`, added to `parent`.
UILabel *myRuzuzurLabel(UIView *parent, const QRectF &frame, double size, const QColor &colour,
                        NSTextAlignment alignment = NSTextAlignment::Left, const QString &text = QString(),
                        int lines = 1);

// A bar on the pale ground with a 1-point border in the border colour.
UIView *myRuzuzurPaleBar(UIView *parent, const QRectF &frame);

// A button on the red ground with a white title of `size` points.
UIButton *myRuzuzurRedButton(UIView *parent, const QRectF &frame, const QString &title, double size);

// The failure toast (failure image) over `view` with the model's error text.
void myRuzuzurFailToast(UIView *view, const PXModelPtr &model, double seconds = kMyRuzuzurToastSeconds);
