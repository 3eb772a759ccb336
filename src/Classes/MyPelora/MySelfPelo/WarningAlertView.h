#pragma once

#include "platform/uikit/UIView.h"

#include <QPointer>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
class WarningAlertView;

// Told when the shopper has dismissed the official notice.
class WarningAlertViewProtocol
{
public:
    virtual ~WarningAlertViewProtocol() = default;
    virtual void warningAlertViewAlertBtnClick(WarningAlertView *view) = 0;
};

// The official notice: a white 508 x 317.5 card over the dimmed screen, with the red title band
// "官方提示", the notice picture and the button "知道了". It pops up (scale 0.1 -> 1.2 -> 0.9 -> 1
// in 0.5 s); the button fades the card out in 0.2 s, removes it and then tells the delegate,
// which removes the notice view (mask included). The personal centre shows it once per client
// version. Main thread only.
class WarningAlertView : public UIView
{
    Q_OBJECT
public:
    static inline const QSizeF kCardSize{508, 317.5};
    static constexpr double kCardCornerRadius = 7;
    static constexpr double kPopupSeconds = 0.5;
    static constexpr double kFadeSeconds = 0.2;

    explicit WarningAlertView(WarningAlertViewProtocol *delegate = nullptr);

    void setDelegate(WarningAlertViewProtocol *delegate) { delegate_ = delegate; }
    void onClicked();
    // Scales `view` 0.1 -> 1.2 -> 0.9 -> 1 over `duration` seconds.
    static void popupAnimation(UIView *view, double duration);

    UIView *alertView() const { return alertView_; }
    UIButton *titleView() const { return titleView_; }
    UIImageView *contentImage() const { return contentImage_; }
    UIView *breakline() const { return breakline_; }
    UIButton *cancelButton() const { return cancelButton_; }

private:
    void createUI();

    WarningAlertViewProtocol *delegate_ = nullptr;
    QPointer<UIView> alertView_;
    QPointer<UIButton> titleView_;
    QPointer<UIImageView> contentImage_;
    QPointer<UIView> breakline_;
    QPointer<UIButton> cancelButton_;
};
