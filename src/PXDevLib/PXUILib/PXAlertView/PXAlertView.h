#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class PXAlertView;
class UIButton;
class UIWindow;

// A button's action; it runs only while its target lives.
using PXAlertAction = std::function<void()>;

struct PXAlertButton
{
    QString title;
    PXAlertAction action;
};

class PXAlertViewDelegate
{
public:
    virtual ~PXAlertViewDelegate() = default;
    virtual void PXAlertViewDidSelectIndex(PXAlertView *alert, long index) = 0;
};

// How an alert is laid out on one kind of device.
class PXAlertViewBehavior
{
public:
    virtual ~PXAlertViewBehavior() = default;
    virtual void initWithTitle(const QString &title, const QString &message, int alignment) = 0;
    virtual void fixAlertElementsPostions() = 0;
    virtual void fixAlertButtonsPositon() = 0;
    virtual void addAlertButtonWithTarget(QObject *target, const QString &title, PXAlertAction action, long tag) = 0;
    virtual UIWindow *getRequiredWindowForAlert() = 0;
    PXAlertView *rootView() const { return rootView_.data(); }
    void setRootView(PXAlertView *v) { rootView_ = v; }
    // The alert's button container (tag 100094), when there is one.
    UIView *buttonContainer() const;

private:
    QPointer<PXAlertView> rootView_;
};

// The tablet layout: a 270-point box centred on a dimmed backdrop inside the alert.
class PXiPadAlertViewBehavior : public PXAlertViewBehavior
{
public:
    void initWithTitle(const QString &title, const QString &message, int alignment) override;
    void fixAlertElementsPostions() override;
    void fixAlertButtonsPositon() override;
    void addAlertButtonWithTarget(QObject *target, const QString &title, PXAlertAction action, long tag) override;
    UIWindow *getRequiredWindowForAlert() override;
};

// The application's own modal alert: a dimmed backdrop with a box holding a title, a message and
// buttons. Only one shows at a time; on a tablet it lives in the root screen's view.
class PXAlertView : public UIView
{
    Q_OBJECT
public:
    static constexpr int kBoxTag = 100090;
    static constexpr int kBoxBackgroundTag = 100091;
    static constexpr int kTitleTag = 100092;
    static constexpr int kMessageTag = 100093;
    static constexpr int kButtonContainerTag = 100094;
    static constexpr int kWindowBackdropTag = 1799;
    // The phone's window backdrop: the basic forms dim less than the alignment and delegate forms.
    static constexpr double kPhoneBackdropAlpha = 0.6;
    static constexpr double kPhoneBackdropAlignedAlpha = 0.7;

    explicit PXAlertView(const QRectF &frame = QRectF());
    ~PXAlertView() override;
    static PXAlertView *initWithTitle(const QString &title, const QString &message, int alignment);

    // `confirm` empty: no buttons at all and the alert closes itself after 2 s.
    static void callAlert(const QString &title, const QString &message, QObject *target, const QString &confirm,
                          PXAlertAction action, const QList<PXAlertButton> &others);
    static void callAlert(const QString &title, const QString &message, QObject *target, const QString &confirm,
                          PXAlertAction action, const QString &other, PXAlertAction otherAction);
    static void callAlert(const QString &title, const QString &message, QObject *target, const QString &confirm,
                          PXAlertAction action);
    static void callAlert(const QString &title, const QString &message);
    static void callAlert(const QString &title, const QString &message, int alignment, QObject *target,
                          const QString &confirm, PXAlertAction action, const QList<PXAlertButton> &others);
    static void callAlert(const QString &title, const QString &message, int alignment, QObject *target,
                          const QString &confirm, PXAlertAction action, const QString &other, PXAlertAction otherAction);
    static void callAlert(const QString &title, const QString &message, int alignment, QObject *target,
                          const QString &confirm, PXAlertAction action);
    // Every button reports its tag to the delegate. A cancel title that is set, even empty,
    // gives the cancel button; without one the alert stays until the dimmed area is tapped.
    static void callAlertViewWithTitle(const QString &title, const QString &message, PXAlertViewDelegate *delegate,
                                       int tag, const std::optional<QString> &cancelButtonTitle,
                                       const QStringList &otherButtonTitles);

    static QSizeF screenSize();
    static UIWindow *getRequiredWindow();
    // Where alerts live: the root screen's view (the key window without one). The application
    // shell may name its root screen's view here.
    static UIView *alertHome();
    static void setAlertHomeProvider(std::function<UIView *()> provider);
    // The alert showing in the home, if any.
    static PXAlertView *currentAlert();

    void fixElementsPostions();
    void fixButtonsPositon();
    void addButtonWithTarget(QObject *target, const QString &title, PXAlertAction action, long tag);
    static double alertWidth();
    static void fixTransformToView(UIView *view);
    void closeAlert();
    void pxAlertButtonClicked(long tag);

    // Shared by the behaviours: the buttons in a container, a message alignment (0 left,
    // 1 centre, 2 right) and a button's touch-up: the action while its target lives, then close.
    static QList<UIButton *> buttonsIn(UIView *container);
    static NSTextAlignment textAlignmentFor(int alignment);
    static void wireButton(UIButton *button, PXAlertView *alert, QObject *target, PXAlertAction action);

    UIView *backView() const { return backView_.data(); }
    void setBackView(UIView *v) { backView_ = v; }
    PXAlertViewBehavior *behaviorObject() const { return behaviorObject_.get(); }
    PXAlertViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXAlertViewDelegate *d) { delegate_.set(d); }

    void drawRect(const QRectF &rect) override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;

private:
    static PXAlertView *open(const QString &title, const QString &message, int alignment, double backdropAlpha);
    static void present(const QString &title, const QString &message, int alignment, double backdropAlpha,
                        QObject *target, const QString &confirm, PXAlertAction action,
                        const QList<PXAlertButton> &others);
    static void addPhoneBackdrop(double alpha);
    QPointer<UIView> backView_;
    std::unique_ptr<PXAlertViewBehavior> behaviorObject_;
    UIDelegateRef<PXAlertViewDelegate> delegate_;
    bool laidOut_ = false;
};
