#pragma once

// What the account-security screens share: colours, the contact patterns, the password rules
// (strength word, typing rule), the wait text of a sent code, and the builders of the panel's top
// bar, bordered boxes and labels. The screens (security centre, identity verification, way
// choice, password setting and change, phone binding) run inside the slide-in panel, half the
// root screen wide.

#include "Classes/Login/PXAccountForm.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class NSNotification;
class PXCodeCountdown;
class UIButton;
class UILabel;
class PXUserService;
class QObject;
class UIScrollView;
class UIScrollViewDelegate;
class UITextField;
class UIView;

namespace SecurityStyle {

// ---- colours ----
// The theme red, the toast time and the captcha demand are the sign-in card's (PXAccountForm).
inline const QColor &kRed = PXAccountForm::kThemeRed;
inline const QColor kPressedRed(217, 217, 217);
inline const QColor kPanelBackground(250, 250, 250);
inline const QColor kTitleText(50, 50, 50);
inline const QColor kCaptionText(100, 100, 100);
inline const QColor kMutedText(150, 150, 150);
inline const QColor kBoxBorder(200, 200, 200);
inline const QColor kRowBorder(220, 220, 220);
inline const QColor kBarLine(230, 230, 230);
inline const QColor kStepGrey(200, 200, 200);

// Toasts of the security screens stay this long.
constexpr double kToastSeconds = PXAccountForm::kToastSeconds;
// Seconds before another code may be asked for.
constexpr int kCodeWaitSeconds = 120;
// Error code of a server that wants an image captcha.
constexpr qint64 kCaptchaNeededCode = PXAccountForm::kCaptchaNeededCode;
constexpr int kPasswordMinLength = 6;
constexpr int kPasswordMaxLength = 20;

// ---- patterns and ways ----
// The mobile pattern the mall has always used, "|" inside the class included: peers rely on it.
inline const QString kMobilePattern = QStringLiteral("^1[3|4|5|8]\\d{9}$");
inline const QString kEmailPattern = QStringLiteral(
    "^([a-zA-Z0-9]+([\\.+_-][a-zA-Z0-9]+)*)@(([a-zA-Z0-9]+((\\.|[-]{1,2})[a-zA-Z0-9]+)*)\\.[a-zA-Z]{2,6})$");
// The way of proof by payment password, as the way lists carry it.
inline const QString kPaymentPasswordWay = QStringLiteral("通过支付密码验证");

// Whole-string match of `text` against `pattern` (pattern first).
bool matchRegex(const QString &pattern, const QString &text);
bool isMobile(const QString &text);
bool isEmail(const QString &text);

// ---- passwords ----
// "弱", "中" or "强" by how many classes (digits, ASCII letters, other ASCII characters) the text
// holds; no word for an empty text or one with any non-ASCII character.
std::optional<QString> passwordStrengthText(const QString &text);
// The meter of a typed password: its text and its background.
struct StrengthLook {
    QString text;
    QColor color;
};
StrengthLook strengthLook(const QString &text);
// The typing rule of the password fields: `spaceRefused` is set when the change was refused for
// a space (the screen then warns); otherwise the change passes while the text stays under 21.
bool acceptsPasswordEdit(const QString &current, int location, int length, const QString &replacement,
                         bool *spaceRefused);

// The rule applied to a field's change: a refused space warns on `toastView`.
bool vetPasswordEdit(UIView *toastView, const QString &current, int location, int length, const QString &replacement);
// Shows the strength of `text` on the meter label.
void applyStrength(UILabel *meter, const QString &text);
// The "显示密码" button: grey title, `image` left of it.
UIButton *addShowPasswordButton(UIView *parent, const QRectF &frame, const QString &image);
// The "安全强度：" caption at `origin` and the meter 10 points right of it.
UILabel *addStrengthMeter(UIView *parent, const QPointF &origin, const QSizeF &meterSize);

// ---- a sent code ----
// "1分59秒后重新获取" ... "59秒后重新获取": the minutes part only from 60 seconds on.
QString waitText(int secondsLeft);
// The value of `key` in a request address, percent-decoded; null when absent.
QString decodedUrlValue(const QString &key, const QString &url);

// ---- builders ----
struct TopBar {
    UIView *bar = nullptr;
    UIButton *leading = nullptr;  // back or close
    UILabel *title = nullptr;
    UIButton *action = nullptr;   // null when the bar has none
};
// The white 49-point bar with its leading image button, the title and an optional red title
// button, and the 1-point line under it.
TopBar addTopBar(UIView *view, const QString &leadingImage, const QRectF &leadingFrame, const QString &title,
                 const QRectF &titleFrame, const QString &actionTitle, double actionX);
UILabel *addLabel(UIView *parent, const QRectF &frame, const QString &text, double fontSize, const QColor &color);
// A white box with a 1-point border.
UIView *addBox(UIView *parent, const QRectF &frame, const QColor &border);
// A field for codes and passwords: 18-point text, ASCII keyboard, no capitals or corrections.
UITextField *addField(UIView *parent, const QRectF &frame, const QString &placeholder);
// The red primary button with a white title.
UIButton *addRedButton(UIView *parent, const QRectF &frame, const QString &title, double fontSize);
// A label whose width fits its text (its height kept).
void fitWidth(UILabel *label);
// A label with centred text.
UILabel *addCentredLabel(UIView *parent, const QRectF &frame, const QString &text, double fontSize, const QColor &color);
// A numbered 30-point circle of a step header at (x, 35).
UILabel *addStepCircle(UIView *parent, double x, const QString &number, const QColor &color);
// The vertical scroll area of a panel screen under its bar (from `top` down), bouncing.
UIScrollView *addContentScroll(UIView *root, double top, UIScrollViewDelegate *delegate);
// The screens' resend wait of kCodeWaitSeconds, a child of `owner`: `tick` with the seconds
// left, `over` when a new code may be asked for.
PXCodeCountdown *codeWait(QObject *owner, std::function<void(int secondsLeft)> tick, std::function<void()> over);
// The keyboard's will-show and will-hide notifications for `owner`, until it is destroyed.
void observeKeyboard(QObject *owner, std::function<void(const NSNotification &)> willShow,
                     std::function<void(const NSNotification &)> willHide);
// Releases the services a screen made (null ones are skipped).
void releaseServices(std::initializer_list<std::shared_ptr<PXUserService>> services);
// The content area of a panel screen under its bar: (0, top, width, height - top).
QRectF contentFrame(UIView *root, double top);
// While the keyboard shows for `field`, moves `scroll` up (animated with the keyboard) just far
// enough that the field stays above it; keyboardWillHide puts it back at contentFrame(root, top).
void keyboardWillShow(UIView *root, UIScrollView *scroll, UIView *field, double top, const NSNotification &note);
void keyboardWillHide(UIView *root, UIScrollView *scroll, double top, const NSNotification &note);
// The frame of a panel screen: half the root screen's width, its full height.
QRectF panelFrame();

} // namespace SecurityStyle
