#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"

#include <functional>

// The spinning button ("cms_activitybutton"): a picture that turns, one full turn after the
// other, from a tap with a link until stopAnimating; the web tool bar uses one as its refresh
// button with its own action. Made by the component factory; main thread.
class CMSActivityButton : public UIButton, public CMSTargetHolder
{
    Q_OBJECT
public:
    static constexpr const char *kSpinAnimationKey = "spinAnimation";

    explicit CMSActivityButton(const QRectF &frame = QRectF());

    void setActImage(const UIImage &image);
    UIImage actImage() const { return actImage_; }
    void touchUpAction();
    using CMSTargetHolder::setTarget;
    // Replaces the button's own tap action by `action` (kept while `owner` lives).
    void setTarget(QObject *owner, std::function<void()> action);
    bool isAnimating() const;
    void startAnimating();
    void stopAnimating();
    void spin();
    void animationDidStop(bool finished);

    // Length of one turn in seconds; 0 reads (and stores) 1.
    double animationDuration();
    void setAnimationDuration(double d) { animationDuration_ = d; }
    PXJson compoDic() const { return compoDic_; }
    void setCompoDic(const PXJson &d) { compoDic_ = d; }
    QString linkURL() const { return linkURL_; }
    void setLinkURL(const QString &s) { linkURL_ = s; }

private:
    UIImage actImage_;
    double animationDuration_ = 0;
    bool animating_ = false;
    // A turn is on the layer (it completes after stopAnimating).
    bool turnRunning_ = false;
    PXJson compoDic_;
    QString linkURL_;
};
