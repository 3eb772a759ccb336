#pragma once

#include "Classes/Home/CMSTemplete/CMSPictureHolder.h"
#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "Classes/Home/CMSTemplete/CMSWaitSpinner.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

// The template picture ("cms_imageview"): a bundle picture or one loaded from an address; a
// single one-finger tap reports its link to the target. Made by the component factory; main
// thread.
class CMSImageView : public UIImageView, public CMSTargetHolder, public CMSPictureHolder
{
    Q_OBJECT
public:
    static constexpr double kCornerRadius = 6;

    explicit CMSImageView(const QRectF &frame = QRectF());

    void startLoading(const QString &url);
    void updateLayer(const UIImage &image);
    void tapActionAtPoint(const QPointF &point);
    void touchesCanceled() {}
    void startWait();
    void stopWait();
    void setCMSImageViewFrame(const QRectF &frame);
    static UIImage imageWithImage(const UIImage &image, const QSizeF &scaledToSize);

    // The waiting spinner (made on the first ask).
    UIActivityIndicatorView *spinner() { return spinner_.view(this); }

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    CMSWaitSpinner spinner_;
};
