/*
 * Builds a white page with a read-only text view and a close button over the text's top right
 * corner. It fills the text with the stored request URL, split so each query piece sits on its own
 * line.
 */
#include "PXEngine/Utilities/ActionMenu/AMParamCtrlor.h"

#include "PXEngine/Utilities/ActionMenu/ActionMenuStyle.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextView.h"

AMParamCtrlor::AMParamCtrlor(QObject *parent) : UIViewController(parent) {}

QRectF AMParamCtrlor::textFrame()
{
    const QSizeF screen = UIScreen::mainScreen()->bounds().size();
    // A tablet gets the full screen width at a fixed height. A phone gets a fixed 320-point width,
    // taller only when height/width exceeds 1.5: a 320×568 screen (1.775) gets 528, while a
    // 320×480 screen (exactly 1.5) gets 440.
    if (Utilities::checkIsIPad())
        return QRectF(0, kPadTop, screen.width(), kPadTextHeight);
    const bool tall = screen.height() / screen.width() > kTallPhoneRatio;
    return QRectF(0, kPadTop, kPhoneWidth, tall ? kTallPhoneHeight : kPhoneHeight);
}

void AMParamCtrlor::loadView()
{
    auto *root = new UIView(UIScreen::mainScreen()->bounds());
    root->setBackgroundColor(Qt::white);
    setView(root);

    const QRectF frame = textFrame();
    auto *text = new UITextView(frame);
    text->setEditable(false);
    text->setAlwaysBounceVertical(true);
    text->setFont(UIFont::boldSystemFontOfSize(11));
    text->setTextColor(amTextGrey());
    root->addSubview(text);
    textView_ = text;

    // The button sits 20 points above the text's top, at the text's right edge. On a phone the
    // text is always 320 wide, so the button stays at x 270 whatever the screen width.
    UIButton *close = amCloseButton(QRectF(frame.width() - kCloseWidth, frame.top() - 20, kCloseWidth, kCloseHeight),
                                    QColor(0, 226, 214));
    close->addTarget(this, [this](UIControl *, UIEvent *) { closeAction(); }, UIControlEventTouchUpInside);
    root->addSubview(close);

    // The text is filled once, at load. A later setRequestURL does not refresh it.
    showParamForURL(requestURL_);
}

QString AMParamCtrlor::paramTextForURL(const QString &url)
{
    // Only the first "?" splits the URL. Any later "?" stays inside a piece.
    const qsizetype mark = url.indexOf(QLatin1Char('?'));
    if (mark < 0)
        return QString();
    QString text = url.left(mark + 1);
    const QStringList pieces = url.mid(mark + 1).split(QLatin1Char('&'));
    // Each piece follows a "\n\r" pair, so the part up to "?" keeps the first line. For example,
    // "h?x=1&&y=2" gives the lines "h?", "x=1", an empty line, then "y=2".
    for (const QString &piece : pieces)
        text += QStringLiteral("\n\r") + piece;
    return text;
}

void AMParamCtrlor::showParamForURL(const QString &url)
{
    if (textView_)
        textView_->setText(paramTextForURL(url));
}

void AMParamCtrlor::closeAction()
{
    dismissViewController(true);
}
