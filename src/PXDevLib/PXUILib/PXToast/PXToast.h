#pragma once

#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"

#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QTimer>

class UIImageView;
class UILabel;

// The older toasts the toolkit draws itself on the key window: a waiting toast with a turning
// picture that blocks the window, and (PXNewToast) a text bubble. Both carry tag 15265; the
// class operations address the key window's view with that tag.
class PXToast : public UIView
{
    Q_OBJECT
public:
    static constexpr int kToastTag = 15265;

    // A waiting toast; the text is shown when it is not empty.
    static PXToast *initWaitingType(const QString &text);
    // The frame of a text bubble of `text` (the caller sets the label's text).
    static PXToast *initWithText(const QString &text);

    static void showToast(PXToastType type, const QString &text, double delay);
    static void showMaskToast(PXToastType type, const QString &text, double delay);
    static void showToast(PXToastType type, const QString &text);
    static void showLayerToast(PXToastType type, const QString &text, double delay) { showToast(type, text, delay); }
    static void showLayerMaskToast(PXToastType type, const QString &text, double delay) { showMaskToast(type, text, delay); }
    static void showLayerToast(PXToastType type, const QString &text) { showToast(type, text); }
    static void showToast(PXToastType type, const QString &text, double delay, bool showAbove);
    static void closeToast();
    static void closeToastNOAnimated();
    // The key window's view with the toast tag, if it is a toast.
    static PXToast *currentToast();

    void newShowToast();
    void imageCircle();
    void showToast();
    void closeToastAnimated();
    void closeToastNoAnimaed();

    UIView *backMaskView() const { return backMaskView_; }
    UIImageView *imageView() const { return imageView_; }
    UILabel *textLabel() const { return textLabel_; }
    bool isRotating() const { return rotation_.isActive(); }

    void willMoveToSuperview(UIView *newSuperview) override;

protected:
    explicit PXToast(const QRectF &frame);
    static void showWaiting(const QString &text, double delay, bool alwaysLabel);

    UIView *backMaskView_ = nullptr;
    UIImageView *imageView_ = nullptr;
    UILabel *textLabel_ = nullptr;
    QTimer rotation_;
    double angle_ = 0;
};

class PXNewToast : public PXToast
{
    Q_OBJECT
public:
    explicit PXNewToast(const QRectF &frame);

    static void showToast(PXToastType type, const QString &text, double delay);
    static void showToast(PXToastType type, const QString &text, double delay, bool showAbove);
    static void closeToastForceClass(bool force);

    void setText(const QString &text);
    void closeToastForce(bool force);
    UILabel *labelText() const { return label_text_; }

private:
    UILabel *label_text_ = nullptr;
};
