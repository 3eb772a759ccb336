#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

class UILabel;
class UIImageView;

// A notification banner that drops down from the top edge of the key window to just under the
// status bar (picture, title, detail), stays for its duration and slides back up; a tap takes it away at once. A new banner
// replaces the one shown. Main thread only.
class PXDropDownNotificationView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kHeight = 64;
    static constexpr double kSlideSeconds = 0.3;

    // Shows a banner in the key window; null when there is no window.
    static PXDropDownNotificationView *notifyWithText(const QString &title, const QString &detail,
                                                      const UIImage &image, double duration);
    // The banner shown now, if any.
    static PXDropDownNotificationView *current();

    QString title() const;
    QString detail() const;
    void dismiss();

    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    explicit PXDropDownNotificationView(const QRectF &frame);

    UILabel *titleLabel_ = nullptr;
    UILabel *detailLabel_ = nullptr;
    UIImageView *imageView_ = nullptr;
    bool dismissing_ = false;
};
