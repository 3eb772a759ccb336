#pragma once

#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class UIAlertView;
class UIButton;
class UILabel;

// Optional answers of an alert's delegate; every one is a no-op by default.
class UIAlertViewDelegate
{
public:
    virtual ~UIAlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(UIAlertView *, int buttonIndex) { Q_UNUSED(buttonIndex); }
    virtual void alertViewCancel(UIAlertView *) {}
    virtual void willPresentAlertView(UIAlertView *) {}
    virtual void didPresentAlertView(UIAlertView *) {}
    virtual void willDismissWithButtonIndex(UIAlertView *, int buttonIndex) { Q_UNUSED(buttonIndex); }
    virtual void didDismissWithButtonIndex(UIAlertView *, int buttonIndex) { Q_UNUSED(buttonIndex); }
};

// A modal alert over the key window: a dimmed cover that takes every touch and a panel with a
// title, a message and buttons. The cancel button (when given) has index 0, the other buttons
// follow in order. A tap on a button reports clickedButtonAtIndex, then willDismiss and, after
// the fade, didDismiss. Once shown, the window owns the alert; it is deleted after dismissal.
class UIAlertView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kWidth = 270.0;
    static constexpr double kButtonHeight = 44.0;

    UIAlertView(const QString &title, const QString &message, UIAlertViewDelegate *delegate,
                const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {});
    ~UIAlertView() override;

    QString title() const { return title_; }
    void setTitle(const QString &t);
    QString message() const { return message_; }
    void setMessage(const QString &m);
    void setDelegate(UIAlertViewDelegate *d);
    UIAlertViewDelegate *delegate() const;
    // Called after the delegate's clickedButtonAtIndex.
    void setClickedHandler(std::function<void(UIAlertView *, int)> handler) { handler_ = std::move(handler); }

    int addButtonWithTitle(const QString &title);
    QString buttonTitleAtIndex(int index) const;
    int numberOfButtons() const { return int(buttons_.size()); }
    int cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(int i) { cancelIndex_ = i; relayout(); }
    int firstOtherButtonIndex() const;
    // The button view for an index (for tests and styling).
    UIButton *buttonAtIndex(int index) const;

    void show();
    // Shows the alert and runs the event loop until a button dismisses it (a blocking alert);
    // returns that button's index, or -1 when there is no window to show it in.
    int runModal();
    bool isVisible() const { return visible_; }
    // Dismisses as if the button had been chosen, without clickedButtonAtIndex.
    void dismissWithClickedButtonIndex(int index, bool animated);

    // The alerts on screen now, the newest last.
    static QList<UIAlertView *> visibleAlerts();

    void layoutSubviews() override;

protected:
    void paintContent(QPainter *p) override;

private:
    void relayout();
    void buttonTapped(int index);
    void finishDismiss(int index);
    QString title_;
    QString message_;
    UIAlertViewDelegate *delegate_ = nullptr;   // not owned
    QPointer<QObject> delegateGuard_;
    bool delegateGuarded_ = false;
    std::function<void(UIAlertView *, int)> handler_;
    std::function<void(int)> modalDone_;
    QStringList buttons_;
    int cancelIndex_ = -1;
    bool visible_ = false;
    bool dismissing_ = false;
    QPointer<UILabel> titleLabel_;
    QPointer<UILabel> messageLabel_;
    QList<QPointer<UIButton>> buttonViews_;
    QPointer<UIView> cover_;
};
