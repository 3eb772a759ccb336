#pragma once

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIImageView.h"

#include <QImage>
#include <QPointer>

// The frosted backdrop behind the action sheet: one shared full-screen view that freezes the
// key window as a snapshot and fades a blurred, slightly darkened copy in over it. Main thread.
class PXEffectView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kBlurRadius = 30;
    static constexpr double kSaturation = 1.8;
    static constexpr double kEffectAlpha = 0.67;
    static constexpr double kMaskAlpha = 0.1;

    static PXEffectView *sharedView();
    // The key window drawn at the screen's size and scale (null without a key window).
    static QImage capture();
    // The light blur of a snapshot (radius 30, white tint at alpha 0.3, saturation 1.8), at one
    // pixel per point.
    static QImage blurredCopy(const QImage &snapshot);

    void showEffectWithin(double seconds);
    void closeEffectWithin(double seconds);
    void fixEffectByPercent(float fraction);

    UIImageView *backView() const { return backView_; }
    UIImageView *effectView() const { return effectView_; }
    UIView *maskView() const { return maskView_; }

private:
    PXEffectView();

    QPointer<UIImageView> backView_;
    QPointer<UIImageView> effectView_;
    QPointer<UIView> maskView_;
};
