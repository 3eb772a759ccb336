#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

class UIActivityIndicatorView;

// The template picture ("cms_imageview"): a bundle picture or one loaded from an address; a
// single one-finger tap reports its link to the target. Made by the component factory; main
// thread.
class CMSImageView : public UIImageView, public CMSTargetHolder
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

    UIImage photo() const { return photo_; }
    void setPhoto(const UIImage &i) { photo_ = i; }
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

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    UIImage photo_;
    QString url_;
    bool bUseUrlCache_ = false;
    bool bRoundRect_ = false;
    bool bShowSpinner_ = false;
    QString tagString_;
    PXJson compoDic_;
    QString linkURL_;
    UIActivityIndicatorView *spinner_ = nullptr;
};
