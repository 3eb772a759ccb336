/*
 * Simulates the on-screen keyboard for desktop text editing and links an embedded Qt editor widget
 * to the responder chain. A shared keyboard record holds the height, a visible flag and the editor
 * holding the keyboard, and it posts will and did show or hide notifications with begin and end
 * frames as editors begin and end. UITextEditing places the Qt widget inside a view through a
 * proxy and turns Qt focus in and out into first-responder changes that the client can refuse. It
 * checks each text change with the client by diffing the last accepted text against the new one.
 * enter and leave keep the editing flag, the first responder and the keyboard notifications in
 * step.
 */
#include "platform/uikit/UITextEditing.h"

#include "platform/uikit/PXSmoothProxyWidget.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"

#include <QGraphicsProxyWidget>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <algorithm>

// Names and userInfo keys are posted as plain strings; postKeyboard turns the keys into QString
// map keys.
const char *const UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
const char *const UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
const char *const UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
const char *const UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
const char *const UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
const char *const UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
const char *const UIKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
const char *const UIKeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

// --- the shared keyboard ------------------------------------------------------------------------

namespace {

// Every keyboard notification carries these same duration and curve values.
constexpr double kKeyboardDuration = 0.25;
constexpr int kKeyboardCurve = 7;

// The editor that holds the keyboard now; as a QPointer it becomes null if that editor is
// destroyed. Visibility is tracked apart from the holder because a hide can be deferred.
QPointer<QObject> g_keyboardHolder;
bool g_keyboardVisible = false;
// A desktop types on its own keyboard: nothing covers the screen (0 points).
double g_keyboardHeight = 0;

// Sits just below the screen at the shown frame's height. With a 568-high screen and a 216-point
// keyboard, the hidden frame starts at y 568 and the shown one at 352. At height 0 both frames are
// empty.
QRectF keyboardHiddenFrame()
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    return QRectF(0, screen.bottom(), screen.width(), g_keyboardHeight);
}

void postKeyboard(const char *name, const QRectF &begin, const QRectF &end)
{
    QVariantMap info;
    info.insert(QString::fromLatin1(UIKeyboardFrameBeginUserInfoKey), begin);
    info.insert(QString::fromLatin1(UIKeyboardFrameEndUserInfoKey), end);
    info.insert(QString::fromLatin1(UIKeyboardAnimationDurationUserInfoKey), kKeyboardDuration);
    info.insert(QString::fromLatin1(UIKeyboardAnimationCurveUserInfoKey), kKeyboardCurve);
    NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(name), nullptr, info);
}

void postKeyboardHide()
{
    // Posts nothing when already hidden or when an editor holds the keyboard again, so a deferred
    // hide is dropped if another editor began in the meantime. Will and did hide are posted back
    // to back.
    if (!g_keyboardVisible || g_keyboardHolder)
        return;
    g_keyboardVisible = false;
    postKeyboard(UIKeyboardWillHideNotification, UITextFieldKeyboard::shownFrame(), keyboardHiddenFrame());
    postKeyboard(UIKeyboardDidHideNotification, UITextFieldKeyboard::shownFrame(), keyboardHiddenFrame());
}

} // namespace

QRectF UITextFieldKeyboard::shownFrame()
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    return QRectF(0, screen.bottom() - g_keyboardHeight, screen.width(), g_keyboardHeight);
}

double UITextFieldKeyboard::height()
{
    return g_keyboardHeight;
}

void UITextFieldKeyboard::setHeight(double points)
{
    // Negative heights are clamped to 0.
    g_keyboardHeight = std::max(0.0, points);
}

bool UITextFieldKeyboard::coversScreen()
{
    return g_keyboardHeight > 0;
}

bool UITextFieldKeyboard::isVisible()
{
    return g_keyboardVisible;
}

void UITextFieldKeyboard::editorDidBegin(QObject *editor)
{
    g_keyboardHolder = editor;
    // Moving between editors posts will/did show again, with the keyboard staying in place.
    const QRectF begin = g_keyboardVisible ? shownFrame() : keyboardHiddenFrame();
    g_keyboardVisible = true;
    postKeyboard(UIKeyboardWillShowNotification, begin, shownFrame());
    postKeyboard(UIKeyboardDidShowNotification, begin, shownFrame());
}

void UITextFieldKeyboard::editorDidEnd(QObject *editor)
{
    // Only the current holder can end; an editor that already lost the keyboard to another one
    // posts nothing.
    if (g_keyboardHolder != editor)
        return;
    g_keyboardHolder = nullptr;
    postKeyboardHide();
}

void UITextFieldKeyboard::editorFocusLost(QObject *editor)
{
    if (g_keyboardHolder != editor)
        return;
    g_keyboardHolder = nullptr;
    // The hide waits one event-loop turn, so an editor that gains focus from the same click can
    // claim the keyboard first, and the hide is then dropped.
    QTimer::singleShot(0, [] { postKeyboardHide(); });
}

bool UITextFieldKeyboard::handOverFrom(UIResponder *current)
{
    // With no holder, the resigning editor's end does not take the keyboard down.
    const QPointer<QObject> holder = g_keyboardHolder;
    g_keyboardHolder = nullptr;
    if (current->resignFirstResponder())
        return true;
    // When the current responder refuses to resign, the old holder is put back and keeps the
    // keyboard.
    g_keyboardHolder = holder;
    return false;
}

NSRange UITextFieldEditedRange(const QString &old, const QString &now, int cursor, QString *replacement)
{
    // Trims the common tail and then the common head. The tail may not reach left of the cursor,
    // so an edit among repeated characters is placed at the caret. Example: old "abc", new "aXc",
    // cursor 2 gives a 1-character tail ("c") and a 1-character head ("a"), so the range is start
    // 1, length 1, and the replacement is "X". For old "aa", new "aaa", cursor 2, the range is
    // start 1, length 0, and the replacement is "a".
    int suffix = 0;
    const int maxSuffix = std::min<int>({int(old.size()), int(now.size()), int(now.size()) - cursor});
    while (suffix < maxSuffix && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    int prefix = 0;
    const int maxPrefix = std::min<int>(int(old.size()), int(now.size())) - suffix;
    while (prefix < maxPrefix && old[prefix] == now[prefix])
        ++prefix;
    if (replacement)
        *replacement = now.mid(prefix, now.size() - prefix - suffix);
    return NSRange{prefix, int(old.size()) - prefix - suffix};
}

// --- the editing session ------------------------------------------------------------------------

UITextEditing::UITextEditing(UIView *view, UITextEditingClient *client, QWidget *editor)
    : view_(view), client_(client), editor_(editor)
{
    // The editor widget is embedded in the view through the proxy and stacked at z 1, above
    // sibling items with lower z.
    proxy_ = new PXSmoothProxyWidget(view);
    proxy_->setWidget(editor);
    proxy_->setZValue(1);
}

void UITextEditing::teardown()
{
    // Runs only once. If still editing, it drops first-responder status and releases the keyboard
    // without calling the client's end callbacks. Then the proxy is deleted and editor_ is
    // cleared, and the tornDown_ checks make later focus and text events return early.
    if (tornDown_)
        return;
    tornDown_ = true;
    if (editing_) {
        editing_ = false;
        if (UIResponder::currentFirstResponder() == view_)
            UIResponder::setCurrentFirstResponder(nullptr);
        UITextFieldKeyboard::editorDidEnd(view_);
    }
    delete proxy_;
    proxy_ = nullptr;
    editor_ = nullptr;
}

bool UITextEditing::becomeFirstResponder()
{
    if (editing_)
        return true;
    if (tornDown_ || !client_->editingAllowed() || !client_->shouldBeginEditing())
        return false;
    UIResponder *current = UIResponder::currentFirstResponder();
    if (current && current != view_ && !UITextFieldKeyboard::handOverFrom(current))
        return false;
    // Editing is entered before the editor gets focus, so the focus-in that follows finds editing_
    // set and returns.
    enter();
    if (proxy_->scene())
        proxy_->setFocus(Qt::OtherFocusReason);
    editor_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool UITextEditing::resignFirstResponder()
{
    if (!editing_)
        return true;
    if (!client_->shouldEndEditing())
        return false;
    // resigning_ makes the focus-out caused by clearing focus return early, so leave and
    // shouldEndEditing do not run a second time.
    resigning_ = true;
    leave();
    if (proxy_->hasFocus())
        proxy_->clearFocus();
    editor_->clearFocus();
    resigning_ = false;
    return true;
}

void UITextEditing::enter()
{
    editing_ = true;
    UIResponder::setCurrentFirstResponder(view_);
    // The starting text becomes the baseline that later edits are diffed against.
    acceptedText_ = client_->editorText();
    client_->didBeginEditing();
    UITextFieldKeyboard::editorDidBegin(view_);
}

void UITextEditing::leave()
{
    editing_ = false;
    if (UIResponder::currentFirstResponder() == view_)
        UIResponder::setCurrentFirstResponder(nullptr);
    client_->didEndEditing();
    UITextFieldKeyboard::editorDidEnd(view_);
}

void UITextEditing::editorFocusIn()
{
    if (tornDown_ || editing_ || !client_->editingAllowed())
        return;
    if (!becomeFirstResponder()) {
        // Refused by the delegate: the Qt editor gives the focus back.
        QTimer::singleShot(0, editor_, [e = QPointer<QWidget>(editor_)] {
            if (e)
                e->clearFocus();
        });
    }
}

void UITextEditing::editorFocusOut(const QFocusEvent *event)
{
    // A popup (the context menu) takes the focus for a moment without ending the edit.
    if (tornDown_ || !editing_ || resigning_ || event->reason() == Qt::PopupFocusReason)
        return;
    if (!client_->shouldEndEditing()) {
        // The delegate keeps the editor first responder.
        QTimer::singleShot(0, editor_, [e = QPointer<QWidget>(editor_)] {
            if (e)
                e->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    // A click elsewhere: the keyboard goes down unless another editor takes it in this turn.
    UITextFieldKeyboard::editorFocusLost(view_);
    leave();
}

void UITextEditing::editorTextChanged()
{
    if (quiet_ || tornDown_)
        return;
    const QString now = client_->editorText();
    if (now == acceptedText_)
        return;
    QString replacement;
    const NSRange range = UITextFieldEditedRange(acceptedText_, now, client_->editorCursor(), &replacement);
    if (!client_->shouldChangeText(range, replacement)) {
        // quiet_ makes the change signal raised by restoring the old text return early, so the
        // restore is not checked with the client again.
        quiet_ = true;
        client_->restoreEditor(acceptedText_);
        quiet_ = false;
        return;
    }
    // Only an accepted change moves the baseline; a refused one leaves it on the old text.
    acceptedText_ = now;
    client_->didChangeText();
}

void UITextEditing::place(const QRectF &rect)
{
    if (!proxy_)
        return;
    proxy_->setPos(rect.topLeft());
    proxy_->resize(rect.size());
    // The widget gets a fixed pixel size of at least 1 by 1: a rect 0.4 points wide rounds to 0
    // and is raised to 1.
    editor_->setFixedSize(rect.size().toSize().expandedTo(QSize(1, 1)));
}
