/*
 * A mail composer whose availability and sending go through one process-wide Transport, which
 * every instance shares. Subject and body live in fields. loadView() builds cancel and send
 * buttons, a bold subject label and a body text view from those fields, and the setters then
 * update the built views too. send() passes the subject, the body view's current text and the HTML
 * flag to the transport. Both buttons end in finish(), which tells the delegate the result if one
 * is still set.
 */
#include "platform/services/MFMailComposeViewController.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextView.h"

namespace {

MFMailComposeViewController::Transport &mailComposeTransport()
{
    // Starts as an empty std::function, so mail is unavailable until setTransport() gives it a
    // target.
    static MFMailComposeViewController::Transport transport;
    return transport;
}

UIButton *mailComposeButton(const QRectF &frame, const QString &title)
{
    UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title);
    button->setTitleColor(colorWithHex(0x007aff));
    // When pressed, the title shows the same blue at 40% opacity.
    button->setTitleColor(colorWithHex(0x007aff, 0.4), UIControlStateHighlighted);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    return button;
}

} // namespace

MFMailComposeViewController::MFMailComposeViewController(QObject *parent) : UIViewController(parent) {}

bool MFMailComposeViewController::canSendMail()
{
    // A std::function converts to true only when it holds a target.
    return bool(mailComposeTransport());
}

void MFMailComposeViewController::setTransport(Transport transport)
{
    // Passing an empty function makes canSendMail() false again.
    mailComposeTransport() = std::move(transport);
}

void MFMailComposeViewController::setSubject(const QString &subject)
{
    subject_ = subject;
    // The label exists only after loadView(); before that only the field changes.
    if (subjectLabel_)
        subjectLabel_->setText(subject);
}

void MFMailComposeViewController::setMessageBody(const QString &body, bool isHTML)
{
    body_ = body;
    html_ = isHTML;
    if (bodyView_)
        bodyView_->setText(body);
}

void MFMailComposeViewController::loadView()
{
    const QSizeF screen = UIScreen::mainScreen()->bounds().size();
    auto *root = new UIView(QRectF(QPointF(0, 0), screen));
    root->setBackgroundColor(Qt::white);
    // For example, on a 375-wide screen: cancel at x 15, send at 375-15-60 = 300, subject at y 44
    // and 345 wide, body at y 88 filling the remaining height.
    const double w = screen.width();

    UIButton *cancelButton = mailComposeButton(QRectF(kMargin, 0, kButtonWidth, kBarHeight), QStringLiteral("取消"));
    cancelButton->addTarget(this, [this](UIControl *, UIEvent *) { cancel(); }, UIControlEventTouchUpInside);
    root->addSubview(cancelButton);
    UIButton *sendButton =
        mailComposeButton(QRectF(w - kMargin - kButtonWidth, 0, kButtonWidth, kBarHeight), QStringLiteral("发送"));
    sendButton->addTarget(this, [this](UIControl *, UIEvent *) { send(); }, UIControlEventTouchUpInside);
    root->addSubview(sendButton);

    auto *subject = new UILabel(QRectF(kMargin, kBarHeight, w - 2 * kMargin, kBarHeight));
    subject->setFont(UIFont::boldSystemFontOfSize(16));
    subject->setText(subject_);
    root->addSubview(subject);
    subjectLabel_ = subject;

    auto *body = new UITextView(QRectF(kMargin, 2 * kBarHeight, w - 2 * kMargin, screen.height() - 2 * kBarHeight));
    body->setFont(UIFont::systemFontOfSize(14));
    body->setText(body_);
    root->addSubview(body);
    bodyView_ = body;
    setView(root);
}

void MFMailComposeViewController::send()
{
    const Transport &transport = mailComposeTransport();
    // The view's text carries what the user typed, while body_ keeps the text that was set; the
    // view's text is what gets sent. Without a transport, nothing is called and the result is
    // Failed.
    const bool sent = transport && transport(subject_, bodyView_ ? bodyView_->text() : body_, html_);
    // Saved is never produced here.
    finish(sent ? MFMailComposeResult::Sent : MFMailComposeResult::Failed);
}

void MFMailComposeViewController::cancel()
{
    finish(MFMailComposeResult::Cancelled);
}

void MFMailComposeViewController::finish(MFMailComposeResult result)
{
    // Without a delegate, the result reaches no one and the composer stays up.
    if (MFMailComposeViewControllerDelegate *d = delegate_.get())
        d->mailComposeControllerDidFinish(this, result);
}
