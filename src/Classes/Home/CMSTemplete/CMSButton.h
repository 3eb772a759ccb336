#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"

#include <QPointer>

class UIActivityIndicatorView;

// The template button ("cms_button"): a title and pictures per state from the template, a
// picture loaded from an address through the image engine; a tap reports its link to the
// target (the page's root view). Made by the component factory; main thread.
class CMSButton : public UIButton, public CMSTargetHolder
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

    UIImage photo() const { return photo_; }
    void setPhoto(const UIImage &i) { photo_ = i; }
    UIImage photoSel() const { return photoSel_; }
    void setPhotoSel(const UIImage &i) { photoSel_ = i; }
    UIImage photoHigh() const { return photoHigh_; }
    void setPhotoHigh(const UIImage &i) { photoHigh_ = i; }
    QString url() const { return url_; }
    bool bUseUrlCache() const { return bUseUrlCache_; }
    void setBUseUrlCache(bool b) { bUseUrlCache_ = b; }
    bool bRoundRect() const { return bRoundRect_; }
    void setBRoundRect(bool b) { bRoundRect_ = b; }
    bool bShowSpinner() const { return bShowSpinner_; }
    void setBShowSpinner(bool b) { bShowSpinner_ = b; }
    QString tagString() const { return tagString_; }
    void setTagString(const QString &s) { tagString_ = s; }
    PXJson compoDic() const { return compoDic_; }
    void setCompoDic(const PXJson &d) { compoDic_ = d; }
    QString linkURL() const { return linkURL_; }
    void setLinkURL(const QString &s) { linkURL_ = s; }
    UIActivityIndicatorView *spinner() const { return spinner_; }

private:
    UIImage photo_, photoSel_, photoHigh_;
    QString url_;
    bool bUseUrlCache_ = false;
    bool bRoundRect_ = false;
    bool bShowSpinner_ = false;
    QString tagString_;
    PXJson compoDic_;
    QString linkURL_;
    UIActivityIndicatorView *spinner_ = nullptr;
};
