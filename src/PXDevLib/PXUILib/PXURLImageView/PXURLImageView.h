#pragma once

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"

#include <QPointer>
#include <QString>

class PXURLImageView;

// What a PXURLImageView tells its owner; every operation is optional.
class PXURLImageViewDelegate
{
public:
    virtual ~PXURLImageViewDelegate() = default;
    // A picture is shown after a load.
    virtual void pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image) { Q_UNUSED(view); Q_UNUSED(image); }
    // A single tap at `point` in the view ((0, 0) from the highlight button).
    virtual void pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image)
    {
        Q_UNUSED(view); Q_UNUSED(point); Q_UNUSED(image);
    }
    virtual void pxURLImageViewDidTouchBegain(PXURLImageView *view) { Q_UNUSED(view); }
    virtual void pxURLImageViewDidTouchEnd(PXURLImageView *view) { Q_UNUSED(view); }
};

// The image view with behaviour: loads a URL (plainly, scaled to a pixel width, or cut out),
// shows an optional spinner, can round its corners, reports loads and taps to its delegate and
// can carry a highlight button that greys it while pressed. While a load waits, the view draws
// the spinner's first frame itself; the turning spinner view is made after the first frame that
// showed it, so a picture that arrives before the screen is drawn never costs a spinner view.
// Main thread.
class PXURLImageView : public UIImageView
{
    Q_OBJECT
public:
    explicit PXURLImageView(const QRectF &frame = QRectF());
    ~PXURLImageView() override;

    // A new view showing `image` (when given) that loads `url` (when not empty), with the
    // spinner on and touches off.
    static PXURLImageView *imageWithFrame(const QRectF &frame, const QString &url, const UIImage &image);

    void startLoading(const QString &url);
    void startLoading(const QString &url, double relyOnPixel);
    void startLoadingCutImage(const QString &url);
    // Shows an image (rounding the corners when bRoundRect is on).
    void updateLayer(const UIImage &image);
    // Sets the frame and centres the 25 x 25 spinner in it.
    void setURLImageViewFrame(const QRectF &frame);
    // Where the spinner goes (in the view), made or not.
    void setSpinnerFrame(const QRectF &frame);
    QRectF spinnerFrame() const { return spinnerFrame_; }
    // A load is waiting for its picture with the spinner on.
    bool isWaiting() const { return waiting_; }
    void startWait();
    void stopWait();
    void tapActionAtPoint(const QPointF &point);
    void tapMaskAction();
    static UIImage imageWithImage(const UIImage &image, const QSizeF &scaledToSize);
    void touchesCanceled() {}

    QString url() const { return url_; }
    void setUrl(const QString &url) { url_ = url; }
    UIImage photo() const { return photo_; }
    void setPhoto(const UIImage &photo) { photo_ = photo; }
    QString tagString() const { return tagString_; }
    void setTagString(const QString &s) { tagString_ = s; }
    bool bUseUrlCache() const { return bUseUrlCache_; }
    void setBUseUrlCache(bool b) { bUseUrlCache_ = b; }
    bool bRoundRect() const { return bRoundRect_; }
    void setBRoundRect(bool b) { bRoundRect_ = b; }
    bool bShowSpinner() const { return bShowSpinner_; }
    void setBShowSpinner(bool b) { bShowSpinner_ = b; }
    bool bSelectEffect() const { return bSelectEffect_; }
    // YES adds a highlight button over the whole view (each YES one more); NO only clears the flag.
    void setBSelectEffect(bool b);
    QString linkURL() const { return linkURL_; }
    void setLinkURL(const QString &s) { linkURL_ = s; }
    PXURLImageViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXURLImageViewDelegate *d) { delegate_.set(d); }
    // Made on first need (after a frame that showed a waiting load, or a caller asking): strips
    // of many picture views mostly never make one. Turning whenever a load waits.
    UIActivityIndicatorView *spinner() const;
    bool hasSpinnerView() const { return spinner_ != nullptr; }

    // Draws the spinner's first frame over the picture while a load waits and the spinner view
    // is not made yet, exactly where and as that view would draw it.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

    static constexpr double kCornerRadius = 6.0;
    // Side of the gray spinner.
    static constexpr double kSpinnerSide = 20.0;

private:
    enum class Mode { Plain, Pixel, CutOut };
    void load(const QString &url, Mode mode, double pixel);

    void paintSpinnerStamp(QPainter *painter);
    // The wait is no longer drawn by the view itself (its spinner view is made, or it ended).
    void endSpinnerStamp();

    QPointer<UIActivityIndicatorView> spinner_;
    // Where the spinner goes while it is not made yet.
    QRectF spinnerFrame_;
    bool waiting_ = false;
    // The spinner view is to be made on the next turn (a frame showed the waiting load).
    bool spinnerQueued_ = false;
    // The view draws the spinner itself; it is drawn straight onto the screen meanwhile (as the
    // spinner view is), not through its cached picture.
    bool stampPending_ = false;
    CacheMode cacheModeBeforeStamp_ = NoCache;
    QString url_;
    UIImage photo_;
    QString tagString_;
    bool bUseUrlCache_ = false;
    bool bRoundRect_ = false;
    bool bShowSpinner_ = false;
    bool bSelectEffect_ = false;
    QString linkURL_;
    UIDelegateRef<PXURLImageViewDelegate> delegate_;
};
