#pragma once

// The system's mail composer. This desktop has no mail account an application may send
// through, so canSendMail() answers no and callers tell the user that mail is not available
// here. A transport set with setTransport() (tests, or a later mail integration) makes it
// answer yes; the composer then shows the subject and body with "取消" and "发送", hands the
// message to the transport on "发送" and reports the result to its delegate, which dismisses it.
//
// Main thread only.

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>
#include <QString>

#include <functional>

class MFMailComposeViewController;
class UILabel;
class UITextView;

enum class MFMailComposeResult { Cancelled, Saved, Sent, Failed };

class MFMailComposeViewControllerDelegate
{
public:
    virtual ~MFMailComposeViewControllerDelegate() = default;
    virtual void mailComposeControllerDidFinish(MFMailComposeViewController *controller, MFMailComposeResult result)
    {
        Q_UNUSED(controller);
        Q_UNUSED(result);
    }
};

class MFMailComposeViewController : public UIViewController
{
    Q_OBJECT
public:
    // Sends one message; true when it went out.
    using Transport = std::function<bool(const QString &subject, const QString &body, bool isHTML)>;

    static constexpr double kBarHeight = 44;
    static constexpr double kButtonWidth = 60;
    static constexpr double kMargin = 15;

    explicit MFMailComposeViewController(QObject *parent = nullptr);

    // Whether a message can be sent from here: only with a transport.
    static bool canSendMail();
    // Tests: the transport used from now on (empty: none, mail not available).
    static void setTransport(Transport transport);

    void setSubject(const QString &subject);
    QString subject() const { return subject_; }
    void setMessageBody(const QString &body, bool isHTML);
    QString messageBody() const { return body_; }
    bool isBodyHTML() const { return html_; }

    // Not owned; a QObject delegate that is destroyed is forgotten.
    void setMailComposeDelegate(MFMailComposeViewControllerDelegate *delegate) { delegate_.set(delegate); }

    // The composer's two buttons.
    void send();
    void cancel();

    void loadView() override;

private:
    void finish(MFMailComposeResult result);

    QString subject_;
    QString body_;
    bool html_ = false;
    QPointer<UILabel> subjectLabel_;
    QPointer<UITextView> bodyView_;
    UIDelegateRef<MFMailComposeViewControllerDelegate> delegate_;
};
