/*
 * Holds the shared pieces of the security screens. View factories create a styled child, add it to
 * the parent and return it. Password rules give the strength word, the meter colours and edit
 * vetting. Helpers run the code countdown, observe the keyboard and lift the content scroll, and
 * one computes the panel frame. Screens call these instead of styling views themselves, so sizes
 * and colours match across steps. The only stored state is the regex cache, which a mutex guards.
 */
#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"

#include "Classes/Login/PXCodeCountdown.h"
#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextEditing.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIView.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>

namespace SecurityStyle {

namespace {

// The top bar is 49 high; its separator is drawn at y 49, directly under it.
constexpr double kSecurityBarHeight = 49;

// Meter backgrounds: grey when empty, dark red when too short, then three greens from light (weak)
// to dark (strong).
const QColor kStrengthEmpty(200, 200, 200);
const QColor kStrengthShort(172, 0, 51);
const QColor kStrengthWeak(180, 240, 160);
const QColor kStrengthMedium(120, 200, 100);
const QColor kStrengthStrong(0, 170, 10);

} // namespace

bool matchRegex(const QString &pattern, const QString &text)
{
    // The patterns are few and fixed; each is compiled once.
    static QMutex lock;
    static QHash<QString, QRegularExpression> compiled;
    // The lock guards the shared cache. Patterns are anchored, so the whole text must match, not
    // just a part of it.
    QMutexLocker guard(&lock);
    auto it = compiled.find(pattern);
    if (it == compiled.end())
        it = compiled.insert(pattern, QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
    return it->match(text).hasMatch();
}

bool isMobile(const QString &text)
{
    return matchRegex(kMobilePattern, text);
}

bool isEmail(const QString &text)
{
    return matchRegex(kEmailPattern, text);
}

// Each character class counts once. "abc" gives the weak word, "abc123" the medium word and "ab1!"
// the strong word. Any character above 0x7f, or an empty text, gives no word.
std::optional<QString> passwordStrengthText(const QString &text)
{
    bool digit = false;
    bool letter = false;
    bool other = false;
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            letter = true;
        else
            other = true;
    }
    switch (int(digit) + int(letter) + int(other)) {
    case 1: return QStringLiteral("弱");
    case 2: return QStringLiteral("中");
    case 3: return QStringLiteral("强");
    default: return std::nullopt;
    }
}

StrengthLook strengthLook(const QString &text)
{
    if (text.isEmpty())
        return {QString(), kStrengthEmpty};
    // Length is checked before the character mix: any text shorter than kPasswordMinLength gets
    // the too-short word in dark red, whatever it contains.
    if (text.size() < kPasswordMinLength)
        return {QStringLiteral("太短"), kStrengthShort};
    const std::optional<QString> word = passwordStrengthText(text);
    if (word == QStringLiteral("弱"))
        return {*word, kStrengthWeak};
    if (word == QStringLiteral("中"))
        return {*word, kStrengthMedium};
    return {word.value_or(QString()), kStrengthStrong};
}

bool acceptsPasswordEdit(const QString &current, int location, int length, const QString &replacement,
                         bool *spaceRefused)
{
    if (spaceRefused)
        *spaceRefused = false;
    // A space anywhere in the replacement refuses the whole edit, including pasted text, and is
    // reported through spaceRefused.
    if (replacement.contains(QLatin1Char(' '))) {
        if (spaceRefused)
            *spaceRefused = true;
        return false;
    }
    // The replaced length is clamped to 0..current size. For example, replacing 2 of 5 characters
    // with 3 keeps 3, and 3 + 3 = 6 is then compared with kPasswordMaxLength.
    const qsizetype kept = current.size() - qBound<qsizetype>(0, qsizetype(length), current.size());
    return kept + replacement.size() <= kPasswordMaxLength && location >= 0;
}

bool vetPasswordEdit(UIView *toastView, const QString &current, int location, int length, const QString &replacement)
{
    bool spaceRefused = false;
    const bool accepted = acceptsPasswordEdit(current, location, length, replacement, &spaceRefused);
    // Only a space raises a toast; a length refusal just blocks the edit silently.
    if (spaceRefused)
        PXPadToast::showToastFromView(toastView, PXToastTypeWarning, QStringLiteral("支付密码不能包含空格"), kToastSeconds);
    return accepted;
}

void applyStrength(UILabel *meter, const QString &text)
{
    const StrengthLook look = strengthLook(text);
    meter->setText(look.text);
    meter->setBackgroundColor(look.color);
}

UIButton *addShowPasswordButton(UIView *parent, const QRectF &frame, const QString &image)
{
    auto *button = new UIButton(frame);
    button->setTitle(QStringLiteral("显示密码"));
    button->setTitleColor(kMutedText);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(18));
    button->setImage(UIImage::imageNamed(image));
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, 8, 0, 0));
    parent->addSubview(button);
    return button;
}

UILabel *addStrengthMeter(UIView *parent, const QPointF &origin, const QSizeF &meterSize)
{
    UILabel *caption = addLabel(parent, QRectF(origin, QSizeF(75, meterSize.height())), QStringLiteral("安全强度："), 15,
                                kCaptionText);
    // The meter sits 10 right of the 75-wide caption and starts in the empty grey with no text.
    UILabel *meter = addLabel(parent, QRectF(QPointF(caption->frame().right() + 10, origin.y()), meterSize), QString(),
                              15, Qt::white);
    meter->setTextAlignment(NSTextAlignment::Center);
    meter->setBackgroundColor(strengthLook(QString()).color);
    return meter;
}

QString waitText(int secondsLeft)
{
    // 125 seconds gives a minute part of 2 and 5 seconds; 59 seconds gives no minute part at all.
    const QString minutes = secondsLeft >= 60 ? QStringLiteral("%1分").arg(secondsLeft / 60) : QString();
    return minutes + QStringLiteral("%1秒后重新获取").arg(secondsLeft % 60);
}

QString decodedUrlValue(const QString &key, const QString &url)
{
    const QString raw = PXFunction::valueForKey(key, url);
    // A null lookup result is returned as null; any other value is percent-decoded as UTF-8.
    return raw.isNull() ? QString() : QUrl::fromPercentEncoding(raw.toUtf8());
}

TopBar addTopBar(UIView *view, const QString &leadingImage, const QRectF &leadingFrame, const QString &title,
                 const QRectF &titleFrame, const QString &actionTitle, double actionX)
{
    TopBar out;
    out.bar = new UIView(QRectF(0, 0, view->bounds().width(), kSecurityBarHeight));
    out.bar->setBackgroundColor(Qt::white);
    out.bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    view->addSubview(out.bar);
    out.leading = new UIButton(leadingFrame);
    out.leading->setImage(UIImage::imageNamed(leadingImage));
    out.bar->addSubview(out.leading);
    out.title = addLabel(out.bar, titleFrame, title, 18, kTitleText);
    // The action button is made only for a non-empty title; it is 80 wide and as tall as the bar.
    if (!actionTitle.isEmpty()) {
        out.action = new UIButton(QRectF(actionX, 0, 80, kSecurityBarHeight));
        out.action->setTitle(actionTitle);
        out.action->setTitleColor(kRed);
        out.action->titleLabel()->setFont(UIFont::systemFontOfSize(16));
        out.bar->addSubview(out.action);
    }
    // The separator is one point high at y 49, just under the bar, and it widens with the root.
    auto *line = new UIView(QRectF(0, kSecurityBarHeight, view->bounds().width(), 1));
    line->setBackgroundColor(kBarLine);
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    out.bar->addSubview(line);
    return out;
}

UILabel *addLabel(UIView *parent, const QRectF &frame, const QString &text, double fontSize, const QColor &color)
{
    auto *label = new UILabel(frame);
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    parent->addSubview(label);
    return label;
}

UIView *addBox(UIView *parent, const QRectF &frame, const QColor &border)
{
    auto *box = new UIView(frame);
    box->setBackgroundColor(Qt::white);
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(border);
    parent->addSubview(box);
    return box;
}

UITextField *addField(UIView *parent, const QRectF &frame, const QString &placeholder)
{
    auto *field = new UITextField(frame);
    field->setPlaceholder(placeholder);
    field->setFont(UIFont::systemFontOfSize(18));
    field->setTextColor(kTitleText);
    field->setKeyboardType(UIKeyboardType::ASCIICapable);
    field->setAutocapitalizationType(UITextAutocapitalizationType::None);
    field->setAutocorrectionType(UITextAutocorrectionType::No);
    parent->addSubview(field);
    return field;
}

UIButton *addRedButton(UIView *parent, const QRectF &frame, const QString &title, double fontSize)
{
    auto *button = new UIButton(frame);
    button->setBackgroundImage(UIImage::imageWithColor(kRed));
    button->setBackgroundImage(UIImage::imageWithColor(kPressedRed), UIControlStateHighlighted);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(fontSize));
    parent->addSubview(button);
    return button;
}

void fitWidth(UILabel *label)
{
    const QRectF frame = label->frame();
    // The width is measured against a budget of 1000 points; x, y and height stay as they were.
    label->setFrame(QRectF(frame.x(), frame.y(), label->sizeThatFits(QSizeF(1000, frame.height())).width(),
                           frame.height()));
}

UILabel *addCentredLabel(UIView *parent, const QRectF &frame, const QString &text, double fontSize, const QColor &color)
{
    UILabel *label = addLabel(parent, frame, text, fontSize, color);
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

UILabel *addStepCircle(UIView *parent, double x, const QString &number, const QColor &color)
{
    // A 30 by 30 label with corner radius 15 and masking draws as a circle; y 35 puts its centre
    // at 50.
    UILabel *circle = addCentredLabel(parent, QRectF(x, 35, 30, 30), number, 18, Qt::white);
    circle->setBackgroundColor(color);
    circle->layer()->setCornerRadius(15);
    circle->layer()->setMasksToBounds(true);
    return circle;
}

UIScrollView *addContentScroll(UIView *root, double top, UIScrollViewDelegate *delegate)
{
    auto *scroll = new UIScrollView(contentFrame(root, top));
    scroll->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    scroll->setAlwaysBounceVertical(true);
    scroll->setDelegate(delegate);
    root->addSubview(scroll);
    // Under the bar: when the keyboard lifts the area, it slides beneath the bar.
    root->sendSubviewToBack(scroll);
    return scroll;
}

PXCodeCountdown *codeWait(QObject *owner, std::function<void(int secondsLeft)> tick, std::function<void()> over)
{
    // The countdown starts from kCodeWaitSeconds and is parented to owner, so it is deleted with
    // the owner.
    auto *wait = new PXCodeCountdown(kCodeWaitSeconds, owner);
    wait->onTick = std::move(tick);
    wait->onFinished = std::move(over);
    return wait;
}

void observeKeyboard(QObject *owner, std::function<void(const NSNotification &)> willShow,
                     std::function<void(const NSNotification &)> willHide)
{
    NSNotificationCenter *center = NSNotificationCenter::defaultCenter();
    // Both handlers are registered under owner, which is how they are tied to that object in the
    // notification centre.
    center->addObserver(owner, QString::fromLatin1(UIKeyboardWillShowNotification), std::move(willShow));
    center->addObserver(owner, QString::fromLatin1(UIKeyboardWillHideNotification), std::move(willHide));
}

void releaseServices(std::initializer_list<std::shared_ptr<PXUserService>> services)
{
    for (const auto &service : services) {
        // Null entries are skipped, so a screen can pass services it never created.
        if (service)
            service->releaseService();
    }
}

QRectF contentFrame(UIView *root, double top)
{
    // The rest of the root below top, at full width.
    return QRectF(0, top, root->bounds().width(), root->bounds().height() - top);
}

namespace {

constexpr double kKeyboardMargin = 10;

double keyboardDuration(const NSNotification &note)
{
    // The animation length comes from the notification; a missing entry converts to 0.
    return note.userInfo().value(QString::fromLatin1(UIKeyboardAnimationDurationUserInfoKey)).toDouble();
}

} // namespace

void keyboardWillShow(UIView *root, UIScrollView *scroll, UIView *field, double top, const NSNotification &note)
{
    // Without a focused field, or with an empty keyboard frame, the content stays where it is.
    if (!field)
        return;
    const QRectF keyboard = note.userInfo().value(QString::fromLatin1(UIKeyboardFrameEndUserInfoKey)).toRectF();
    if (keyboard.isEmpty())
        return;
    const double keyboardTop = root->convertFromWindow(keyboard.topLeft()).y();
    // Where the field's bottom lies with the area at rest.
    const double fieldBottom = field->convertRectToView(field->bounds(), root).bottom() + (top - scroll->frame().y());
    // Continuing that example, with the keyboard top at 380 the lift is max(0, 430 + 10 - 380) =
    // 60, so the scroll moves to y -10.
    const double lift = qMax(0.0, fieldBottom + kKeyboardMargin - keyboardTop);
    QRectF frame = contentFrame(root, top);
    frame.moveTop(top - lift);
    UIView::animate(keyboardDuration(note), [scroll, frame] { scroll->setFrame(frame); });
}

void keyboardWillHide(UIView *root, UIScrollView *scroll, double top, const NSNotification &note)
{
    const QRectF frame = contentFrame(root, top);
    // Returns the scroll to its resting frame, with the same animation length as the keyboard.
    UIView::animate(keyboardDuration(note), [scroll, frame] { scroll->setFrame(frame); });
}

QRectF panelFrame()
{
    UIView *host = PXSlideLayer::hostView();
    const QRectF screen = UIScreen::mainScreen()->bounds();
    const QRectF area = host ? host->bounds() : screen;
    // The panel is half as wide as the slide host, or as the screen when there is no host, and as
    // tall: a 1024 by 768 host gives 512 by 768.
    return QRectF(0, 0, area.width() / 2, area.height());
}

} // namespace SecurityStyle
