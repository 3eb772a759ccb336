#pragma once

// The pieces every account screen of the sign-in card is made of (registration, the SMS step,
// password setting and retrieval): the faded box drawn behind a field, the fields, the theme-red
// buttons and the navigation bar with a title and the "left" back button. The card is 384 x 500
// points; fields and buttons sit at x 12, 360 wide, 45 high, the first at y 57.
//
// Main thread only, like the views they build.

#include <QColor>
#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>

class QObject;
class UIButton;
class UITextField;
class UITextFieldDelegate;
class UIView;
class UIViewController;

namespace PXAccountForm {

inline const QRectF kFirstRow(12, 57, 360, 45);
constexpr double kRowGap = 10;
constexpr double kToastSeconds = 2.5;
inline const QColor kThemeRed(255, 70, 60);
inline const QColor kThemeRedPressed(210, 60, 50);
// The pale title some of the red buttons show while pressed.
inline const QColor kPressedTitle(238, 205, 203);
inline const QColor kTextColor(50, 50, 50);
inline const QColor kTitleColor(0x33, 0x33, 0x33);
inline const QColor kCaptchaBorder(225, 225, 225);
// The server wants an image captcha first; a captcha typed wrong.
constexpr qint64 kCaptchaNeededCode = 111;
constexpr qint64 kCaptchaWrongCode = 46;

// A box of `frame` with a rounded grey border, drawn as a whole at half opacity: what is put
// inside it (a field, a captcha picture, its reload button) is drawn faded with it.
constexpr double kBoxAlpha = 0.5;
UIView *box(const QRectF &frame);
// A borderless field of the account screens: 14-point font, dark grey text, clear button while
// editing, centred vertically. `changed` runs on every edit.
UITextField *field(const QRectF &frame, const QString &placeholder, UITextFieldDelegate *delegate,
                   QObject *owner, std::function<void()> changed);
// A theme-red button with a white title; darker red while pressed; `disabledTitle` colours the
// title while disabled (invalid: white at half opacity).
UIButton *redButton(const QRectF &frame, const QString &title, double fontSize, double cornerRadius,
                    const QColor &disabledTitle = QColor());
// The bar of a screen in the card: the title as a label in #333333, a -22-point space and the
// 45 x 45 "left" button that runs `back`.
void setNavigation(UIViewController *vc, const QString &title, std::function<void()> back);
// Every field of `fields` gives up the keyboard.
void endEditing(std::initializer_list<UITextField *> fields);

}  // namespace PXAccountForm
