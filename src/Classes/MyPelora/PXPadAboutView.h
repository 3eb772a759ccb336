#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

// The about panel: a white 590-point sheet that slides in from the left over a dimmed
// background, with the application's header picture, its version, the newer version with its
// message and an upgrade button when the server announced one (preferences "client_version",
// "new_client_version", "update_message", written by the launch's version check), and the
// customer-service contact texts (settings "cs_hotline", "cs_postal_address", "cs_postal_code").
// A tap on the dimmed background or a swipe to the left on the sheet closes it; the close takes
// the holder's view (the panel's superview) off the screen.
//
// The preferences are read once, when the panel is built; every building sets the tool bar's
// update mark again. Main thread only.
class PXPadAboutView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kSheetWidth = 590;
    static constexpr double kLeft = 45;
    static constexpr double kShowSeconds = 0.3;
    static constexpr double kCloseSeconds = 0.25;
    static constexpr double kDimAlpha = 0.5;
    // Usage event of the upgrade button.
    static constexpr int kUpgradeLogCode = 9020;
    static constexpr int kUpgradeLogEvent = 9029;
    static inline const QString kUpToDateText = QStringLiteral("已经是最新版本");

    explicit PXPadAboutView(const QRectF &frame = QRectF());

    // True when "new_client_version" is newer than "client_version", both read as three dotted
    // numbers (major * 10000 + minor * 100 + patch; further parts ignored). Fewer than three
    // parts, or a missing version, is never newer.
    static bool checkNewClientVersion(const QString &clientVersion, const QString &newClientVersion);
    bool checkNewClientVersion() const;

    // Adds the version part below `y` (message and upgrade button, or the up-to-date line) and
    // returns the y below it.
    double updateview(double y);
    // Adds the contact part below `y`.
    void updateContentView(double y);
    // The upgrade button's action ("update" would hide the view's repaint): the usage event,
    // then the application's store page.
    void upgrade();

    // Dims the background and slides the sheet in (0.3 s).
    void showAboutView();
    // Clears the background and slides the sheet out (0.25 s), then takes the holder's view
    // off the screen. Does nothing while the panel is closed or closing.
    void closeAboutView();
    bool isOpen() const { return open_; }

    UIView *backView() const { return backView_; }
    UIScrollView *scrollview() const { return scrollview_; }
    UILabel *versionLabel() const { return versionLabel_; }
    UILabel *messageLabel() const { return messageLabel_; }
    UIButton *upgradeButton() const { return upgradeButton_; }
    UILabel *upToDateLabel() const { return upToDateLabel_; }
    UILabel *hotlineLabel() const { return hotlineLabel_; }
    UILabel *serviceLabel() const { return serviceLabel_; }

private:
    UILabel *addLabel(const QRectF &frame, const QString &text, double fontSize, const QColor &color);

    QPointer<UIView> backView_;
    QPointer<UIScrollView> scrollview_;
    QPointer<UILabel> versionLabel_;
    QPointer<UILabel> messageLabel_;
    QPointer<UIButton> upgradeButton_;
    QPointer<UILabel> upToDateLabel_;
    QPointer<UILabel> hotlineLabel_;
    QPointer<UILabel> serviceLabel_;
    bool open_ = false;
};
