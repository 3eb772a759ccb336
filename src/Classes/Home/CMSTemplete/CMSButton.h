#pragma once

#include "Classes/Home/CMSTemplete/CMSPictureHolder.h"
#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "Classes/Home/CMSTemplete/CMSWaitSpinner.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"

#include <QPointer>

// The template button ("cms_button"): a title and pictures per state from the template, a
// picture loaded from an address through the image engine; a tap reports its link to the
// target (the page's root view). Made by the component factory; main thread.
class CMSButton : public UIButton, public CMSTargetHolder, public CMSPictureHolder
{
    Q_OBJECT
public:
    static constexpr double kCornerRadius = 6;

    explicit CMSButton(const QRectF &frame = QRectF());

    // Loads the normal-state picture from an address (spaces and line breaks removed).
    void startLoading(const QString &url);
    // Applies photo, photoSel and photoHigh to the button's states.
    void updateLayer();
    void touchUpAction();
    void startWait();
    void stopWait();
    void setCMSButtonFrame(const QRectF &frame);
    static UIImage imageWithImage(const UIImage &image, const QSizeF &scaledToSize);

    UIImage photoSel() const { return photoSel_; }
    void setPhotoSel(const UIImage &i) { photoSel_ = i; }
    UIImage photoHigh() const { return photoHigh_; }
    void setPhotoHigh(const UIImage &i) { photoHigh_ = i; }
    // The waiting spinner (made on the first ask).
    UIActivityIndicatorView *spinner() { return spinner_.view(this); }

private:
    UIImage photoSel_, photoHigh_;
    CMSWaitSpinner spinner_;
};
