/*
 * Static helpers that build preconfigured buttons, labels, text fields, image views and alerts,
 * together with small utilities. The utilities read a value from a URL query, estimate a text
 * view's height, save image bytes to a new owner-only file and show a warning HUD that hides
 * itself. The builders return a new view that is not yet added to any superview, except addLine,
 * which adds the line itself. The feedback-image functions share one folder under the documents
 * directory.
 */
#include "PXDevLib/PXUILib/UIFactory/UIFactory.h"

#include "PXDevLib/PXUILib/UIFactory/PXTopAlignedLabel.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

// Both background images stretch from the same caps, truncated to whole points. The
// touch-up-inside target is added only when selector is non-empty, and the background colour is
// cleared so that only the images show.
UIButton *UIFactory::newButtonWithTitle(const QString &title, QObject *target, UIControl::Action selector,
                                        const QRectF &frame, const UIImage &image, const UIImage &imagePressed,
                                        float leftCapWidth, float topCapHeight, bool darkTextColor)
{
    auto *b = new UIButton(frame);
    b->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    b->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Center);
    b->setTitle(title, UIControlStateNormal);
    b->setTitleColor(darkTextColor ? QColor(Qt::black) : QColor(Qt::white), UIControlStateNormal);
    b->setBackgroundImage(image.stretchableImage(int(leftCapWidth), int(topCapHeight)), UIControlStateNormal);
    b->setBackgroundImage(imagePressed.stretchableImage(int(leftCapWidth), int(topCapHeight)),
                          UIControlStateHighlighted);
    if (selector)
        b->addTarget(target, std::move(selector), UIControlEventTouchUpInside);
    b->setBackgroundColor(clearColor());
    return b;
}

UIButton *UIFactory::newButtonWithTitle(const QString &title, QObject *target, UIControl::Action selector,
                                        const QRectF &frame, const UIImage &image, const UIImage &imagePressed,
                                        bool darkTextColor)
{
    // This overload fixes the caps at 5 and 0.
    return newButtonWithTitle(title, target, std::move(selector), frame, image, imagePressed, 5, 0, darkTextColor);
}

UIButton *UIFactory::getButton(const QString &normalImage, const QString &highlightedImage, int leftCapWidth,
                               int topCapHeight)
{
    // Starts at 60x30, a frame that both the orange and the normal builders replace; an empty
    // image name leaves that state without a background image.
    auto *b = new UIButton(QRectF(0, 0, 60, 30));
    if (!normalImage.isEmpty())
        b->setBackgroundImage(UIImage::imageNamed(normalImage).stretchableImage(leftCapWidth, topCapHeight),
                              UIControlStateNormal);
    if (!highlightedImage.isEmpty())
        b->setBackgroundImage(UIImage::imageNamed(highlightedImage).stretchableImage(leftCapWidth, topCapHeight),
                              UIControlStateHighlighted);
    return b;
}

UIButton *UIFactory::getButton(const QString &normalImage, const QString &highlightedImage)
{
    return getButton(normalImage, highlightedImage, 12, 9);
}

UIButton *UIFactory::getOrangeButtonWithTarget(QObject *target, UIControl::Action selector, const QPointF &origin,
                                               const QString &title)
{
    UIButton *b = getButton(QStringLiteral("btn_orange"), QString(), 10, 14);
    b->titleLabel()->setFont(UIFont::fontWithName(QStringLiteral("Helvetica"), 16));
    if (!title.isEmpty())
        b->setTitle(title, UIControlStateNormal);
    // The width is the title's measured width, wrapped against 320 points, plus 20, at a fixed
    // height of 29: a title 60 points wide gives an 80x29 button.
    const double w = PXTextMeasure::sizeOfText(title, UIFont::boldSystemFontOfSize(14), 320,
                                               NSLineBreakMode::ByWordWrapping, 0).width();
    b->setFrame(QRectF(origin, QSizeF(w + 20, 29)));
    // Unlike newButtonWithTitle, the target is added only when both a target object and a selector
    // are given.
    if (target && selector)
        b->addTarget(target, std::move(selector), UIControlEventTouchUpInside);
    return b;
}

UIButton *UIFactory::getNormalButtonWithTarget(QObject *target, UIControl::Action selector, const QPointF &origin,
                                               const QString &title)
{
    UIButton *b = getButton(QStringLiteral("btn"), QString(), 30, 15);
    const QFont font = UIFont::fontWithName(QStringLiteral("Helvetica"), 16);
    b->titleLabel()->setTextColor(QColor(100, 100, 100));
    b->setTitleColor(QColor(100, 100, 100), UIControlStateNormal);
    b->titleLabel()->setBackgroundColor(clearColor());
    b->titleLabel()->setFont(font);
    if (!title.isEmpty())
        b->setTitle(title, UIControlStateNormal);
    // Measured with the same font the title shows in, the button is that width plus 20 and 30
    // points tall.
    const double w = PXTextMeasure::sizeOfText(title, font, 320, NSLineBreakMode::ByWordWrapping, 0).width();
    b->setFrame(QRectF(origin, QSizeF(w + 20, 30)));
    if (target && selector)
        b->addTarget(target, std::move(selector), UIControlEventTouchUpInside);
    return b;
}

UILabel *UIFactory::getVerticallyAlignedLabelWithTitle(const QString &title, const QRectF &frame, int numberOfLines,
                                                       const QFont &font)
{
    // Draws its text from the top of the frame instead of centring it vertically.
    auto *l = new PXTopAlignedLabel(frame);
    if (!title.isEmpty())
        l->setText(title);
    l->setNumberOfLines(numberOfLines);
    l->setTextAlignment(NSTextAlignment::Left);
    l->setFont(font);
    l->setBackgroundColor(clearColor());
    return l;
}

UILabel *UIFactory::getLabelWithTitle(const QString &title, const QRectF &frame, int numberOfLines, const QFont &font)
{
    auto *l = new UILabel(frame);
    l->setFont(font);
    l->setText(title);
    l->setNumberOfLines(numberOfLines);
    l->setBackgroundColor(clearColor());
    l->setTextAlignment(NSTextAlignment::Left);
    return l;
}

UILabel *UIFactory::commonUILabelWithTitle(const QString &title, const QRectF &frame, const QColor &textColor,
                                           int alignment, const QFont &font)
{
    auto *l = new UILabel(frame);
    l->setBackgroundColor(clearColor());
    // 0 means left, 2 means right, and any other value means centred.
    l->setTextAlignment(alignment == 0 ? NSTextAlignment::Left
                        : alignment == 2 ? NSTextAlignment::Right : NSTextAlignment::Center);
    // An invalid colour gives grey (100,100,100); a default-constructed QFont leaves the label's
    // own font in place.
    l->setTextColor(textColor.isValid() ? textColor : QColor(100, 100, 100));
    if (font != QFont())
        l->setFont(font);
    l->setText(title);
    return l;
}

void UIFactory::alertViewWithTwoButtonsAndShow(const QString &title, const QString &message,
                                               const QString &button0Name, const QString &button1Name, int tag,
                                               UIAlertViewDelegate *delegate)
{
    // An empty second name gives an alert with only one button.
    auto *alert = new UIAlertView(title, message, delegate, button0Name,
                                  button1Name.isEmpty() ? QStringList() : QStringList{button1Name});
    alert->setTag(tag);
    alert->show();
}

UIImageView *UIFactory::getImageViewWithName(const QString &name, const QRectF &frame)
{
    auto *v = new UIImageView(UIImage::imageNamed(name));
    v->setFrame(frame);
    return v;
}

UITextField *UIFactory::getTextFieldWithText(const QString &text, const QRectF &frame, UITextBorderStyle borderStyle,
                                             const QString &placeHolder, const QColor &textColor, const QFont &font,
                                             NSTextAlignment textAlignment)
{
    auto *f = new UITextField(frame);
    f->setText(text);
    f->setBorderStyle(borderStyle);
    f->setPlaceholder(placeHolder);
    f->setTextColor(textColor);
    f->setFont(font);
    f->setTextAlignment(textAlignment);
    return f;
}

float UIFactory::GetTextViewHeightForString(const QString &text, const QFont &font, float width)
{
    // Empty text returns 0 without measuring.
    if (text.isEmpty())
        return 0;
    // A text view pads its text by 8 points at top and bottom and wraps it 16 points narrower.
    const QSizeF s = PXTextMeasure::sizeOfText(text, font, qMax(0.f, width - 16));
    // For a width of 300 the text wraps at 284 points; if it measures 40 tall, the result is 56.
    // Widths under 16 wrap at 0.
    return float(s.height() + 16);
}

QString UIFactory::valueForKey(const QString &key, const QString &url)
{
    if (key.isEmpty() || url.isEmpty())
        return QString();
    // The query stays percent-encoded, so a value comes back encoded and the key must match its
    // encoded form. Pieces with no '=' or with more than one are skipped, and the first match
    // wins: key b in ?a=1&b=2&b=3 gives 2.
    const QString query = QUrl(url).query(QUrl::FullyEncoded);
    if (query.isEmpty())
        return QString();
    for (const QString &piece : query.split(QLatin1Char('&'))) {
        const QStringList kv = piece.split(QLatin1Char('='));
        if (kv.size() == 2 && kv[0] == key)
            return kv[1];
    }
    return QString();
}

UIImage UIFactory::imageWithColor(const QColor &color, const QSizeF &size)
{
    return UIImage::imageWithColor(color, size);
}

QString UIFactory::saveImage(const QByteArray &data, const QString &folder, const QString &name)
{
    // Returns an empty string on any failure: the folder can't be created, the file can't be
    // opened, or the write is short.
    if (!PXPaths::ensureDirectory(folder))
        return QString();
    // The name is used as a file name only: anything that would leave the folder is dropped.
    QString base = name.isEmpty() ? QStringLiteral("image") : QFileInfo(name).fileName();
    if (base.isEmpty() || base == QLatin1String("..") || base == QLatin1String("."))
        base = QStringLiteral("image");
    // Data that QImage can decode is named .png, and anything else .jpg.
    const QString ext = QImage::fromData(data).isNull() ? QStringLiteral(".jpg") : QStringLiteral(".png");
    QString path = folder + QLatin1Char('/') + base + ext;
    // A name already taken gets a counter before the extension: image.png, then image_2.png, then
    // image_3.png.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') + base + QLatin1Char('_') + QString::number(n) + ext;
    QFile f(path);
    // NewOnly makes the open fail instead of overwriting when the file appears after the existence
    // check; the file is readable and writable by its owner only.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return QString();
    // A short write removes the partial file, so no truncated image is left behind.
    if (f.write(data) != data.size()) {
        f.close();
        f.remove();
        return QString();
    }
    return path;
}

QString UIFactory::feedbackImageFolder()
{
    // The one folder that savefeedbackImage writes to and deleteFeedbackImagePath removes.
    return PXPaths::documentsDirectory() + QStringLiteral("/feedbackImage");
}

QString UIFactory::savefeedbackImage(const QByteArray &data)
{
    return saveImage(data, feedbackImageFolder());
}

void UIFactory::deleteFeedbackImagePath()
{
    QDir d(feedbackImageFolder());
    // Removes the folder and everything in it; a missing folder is left alone.
    if (d.exists())
        d.removeRecursively();
}

void UIFactory::showErrorMsg(const QString &message, UIView *above)
{
    // A null view shows nothing.
    if (!above)
        return;
    const UIImage warning = UIImage::imageNamed(QStringLiteral("PXWarning"));
    MBProgressHUD *hud = MBProgressHUD::HUDForView(above);
    // A HUD already on the view is reused and switched to the warning image; otherwise a new
    // warning HUD is created.
    if (hud) {
        hud->setCustomView(new UIImageView(warning));
        hud->setMode(MBProgressHUDMode::CustomView);
        hud->show(true);
    } else {
        hud = MBProgressHUD::showWarningHUDAddedTo(above, QString(), true, warning);
        hud->setRemoveFromSuperViewOnHide(true);  // a warning of our own leaves once hidden
    }
    hud->setLabelText(message.isEmpty() ? QString() : message);
    // Either way, the HUD hides with animation after 3 seconds.
    hud->hide(true, 3.0);
}

UIImageView *UIFactory::addLine(UIView *view, float h)
{
    if (!view)
        return nullptr;
    // With h > 0 the 2-point line's bottom is at h, so h = 44 gives y = 42. With h < 0 it sits at
    // the view's bottom, and with h = 0 at the top; the width is always 320.
    double y = 0;
    if (h > 0)
        y = h - 2;
    else if (h < 0)
        y = view->frame().height() - 2;
    auto *line = new UIImageView(UIImage::imageNamed(QStringLiteral("NewCellTopSeparator")));
    line->setFrame(QRectF(0, y, 320, 2));
    view->addSubview(line);
    return line;
}
