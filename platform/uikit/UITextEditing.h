#pragma once

#include <QFocusEvent>
#include <QObject>
#include <QRectF>
#include <QString>

class QGraphicsProxyWidget;
class QWidget;
class UIResponder;
class UIView;

// A span of text: the first character and the number of characters (UTF-16 units).
struct NSRange
{
    int location = 0;
    int length = 0;
    friend bool operator==(const NSRange &, const NSRange &) = default;
};

// Names of the keyboard notifications and the keys of their user info.
extern const char *const UIKeyboardWillShowNotification;
extern const char *const UIKeyboardDidShowNotification;
extern const char *const UIKeyboardWillHideNotification;
extern const char *const UIKeyboardDidHideNotification;
extern const char *const UIKeyboardFrameBeginUserInfoKey;      // QRectF
extern const char *const UIKeyboardFrameEndUserInfoKey;        // QRectF
extern const char *const UIKeyboardAnimationDurationUserInfoKey; // double seconds
extern const char *const UIKeyboardAnimationCurveUserInfoKey;  // int

// The keyboard: one keyboard shared by every editor. It is "shown" while an editor is first
// responder and posts the keyboard notifications through the notification centre, with the
// keyboard's frame in screen coordinates. A desktop has no on-screen keyboard: its height is
// 0, so the notifications still come in pairs (will-show / did-show, will-hide / did-hide) but
// every frame they carry is empty, along the bottom edge of the screen, and covers nothing.
class UITextFieldKeyboard
{
public:
    // Frame of the keyboard when shown: the bottom `height()` points of the screen.
    static QRectF shownFrame();
    // Points of the screen an on-screen keyboard covers: 0 on a desktop. A test may stand in
    // a tablet's keyboard (352 in landscape) and must set 0 back.
    static double height();
    static void setHeight(double points);
    // Whether a shown keyboard hides anything: screens that would lift their fields above it
    // leave them in place when not.
    static bool coversScreen();
    // An editor holds the keyboard.
    static bool isVisible();
    // An editor took the keyboard: posts will-show / did-show (also when it moves between editors).
    static void editorDidBegin(QObject *editor);
    // An editor gave it up: posts will-hide / did-hide when no other editor holds it.
    static void editorDidEnd(QObject *editor);
    // An editor lost the Qt focus (a click elsewhere): the keyboard goes down on the next
    // loop turn unless another editor takes it first.
    static void editorFocusLost(QObject *editor);
    // Another editor is about to take the keyboard: `current` resigns without the keyboard
    // going down in between. False (and nothing changed) when `current` refuses to resign.
    static bool handOverFrom(UIResponder *current);
};

// The span a user edit replaced, from the text before and after it and the cursor after it
// (the text after the cursor is untouched by typing and deleting, which settles repeated
// letters). `replacement` receives the new text of the span.
NSRange UITextFieldEditedRange(const QString &before, const QString &after, int cursorAfter, QString *replacement);

// What an editor view tells and asks of the editing session below (its delegate's questions,
// its own notifications and the state of its Qt editor).
class UITextEditingClient
{
public:
    virtual ~UITextEditingClient() = default;
    virtual bool editingAllowed() const = 0;          // enabled (field) or editable (text view)
    virtual bool shouldBeginEditing() = 0;
    virtual bool shouldEndEditing() = 0;
    // Editing started or stopped: the view's delegate, control events and notifications.
    virtual void didBeginEditing() = 0;
    virtual void didEndEditing() = 0;
    // A user edit replaced `range` of the accepted text with `replacement`.
    virtual bool shouldChangeText(NSRange range, const QString &replacement) = 0;
    virtual void didChangeText() = 0;
    virtual QString editorText() const = 0;
    virtual int editorCursor() const = 0;
    // Puts back `text` with the cursor and selection from before the refused edit.
    virtual void restoreEditor(const QString &text) = 0;
};

// The editing life that UITextField and UITextView share around their embedded Qt editor:
// first-responder status with the delegate's vetting of begin and end, the keyboard, the Qt
// focus arriving and leaving on its own (clicks), and the vetting of every user change against
// the last accepted text, with the refused change taken back. The view owns the session and
// the editor, which sits in a proxy item child of the view. Main thread only.
class UITextEditing
{
public:
    // `view` is the editor view itself (the first responder and the keyboard's holder).
    UITextEditing(UIView *view, UITextEditingClient *client, QWidget *editor);
    UITextEditing(const UITextEditing &) = delete;
    UITextEditing &operator=(const UITextEditing &) = delete;
    // The view calls this first in its destructor: editing stops without callbacks and the
    // editor goes, so its last focus events find a view that has stopped editing.
    void teardown();

    bool isEditing() const { return editing_; }
    // True while the text is being set by code or put back (no change is reported).
    bool isQuiet() const { return quiet_; }
    QGraphicsProxyWidget *proxy() const { return proxy_; }

    // First responder, as UIResponder's operations.
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // From the Qt editor.
    void editorFocusIn();
    void editorFocusOut(const QFocusEvent *event);
    void editorTextChanged();

    // Text set by code: the editor is written through `write` without a change report and the
    // text becomes the accepted one.
    template <class Write>
    void setText(const QString &text, Write &&write)
    {
        quiet_ = true;
        write();
        quiet_ = false;
        acceptedText_ = text;
    }

    // Places the editor over `rect` of the view.
    void place(const QRectF &rect);

private:
    void enter();
    void leave();

    UIView *view_;                  // owns this session
    UITextEditingClient *client_;   // the view itself
    QWidget *editor_ = nullptr;     // owned by proxy_
    QGraphicsProxyWidget *proxy_ = nullptr;   // child item of the view
    QString acceptedText_;
    bool editing_ = false;
    bool resigning_ = false;
    bool quiet_ = false;
    bool tornDown_ = false;
};

// The embedded Qt editor of a text view: its focus goes to the session, which the view sets
// once both exist.
template <class QtEditor>
class UITextEditorWidget : public QtEditor
{
public:
    void setEditing(UITextEditing *session) { session_ = session; }

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        QtEditor::focusInEvent(e);
        if (session_)
            session_->editorFocusIn();
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QtEditor::focusOutEvent(e);
        if (session_)
            session_->editorFocusOut(e);
    }

private:
    UITextEditing *session_ = nullptr;
};
