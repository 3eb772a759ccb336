#pragma once

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

// The about panel: the application's name and version, and the newest version with its
// message when the server announced one ("new_client_version", "update_message").
class PXPadAboutView : public UIView
{
    Q_OBJECT
public:
    explicit PXPadAboutView(const QRectF &frame = QRectF());

    // Re-reads the preferences and fades the panel in.
    void showAboutView();
    // Fades the panel out in 0.25 s, then removes its superview (the holder's view).
    void closeAboutView();

    UILabel *versionLabel() const { return versionLabel_.data(); }
    UILabel *updateLabel() const { return updateLabel_.data(); }

private:
    void refreshTexts();
    QPointer<UILabel> versionLabel_;
    QPointer<UILabel> updateLabel_;
};
