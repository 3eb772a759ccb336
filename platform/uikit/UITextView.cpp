/*
 * Wraps a Qt plain-text editor in a scroll view and runs it through a shared editing session,
 * which asks this view's client hooks whether editing may begin or end and whether each change may
 * stand. The constructor makes the editor first, then the session around it, and only then wires
 * the editor's signals, so every signal already finds a session. Style fields are pushed to the
 * editor as a whole by applyStyle after any of them changes. A refused change comes back through
 * restoreEditor, which uses the cursor that the editor's event hook saved before the change.
 */
#include "platform/uikit/UITextView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UITextEditingMenu.h"

#include <QFocusEvent>
#include <QGraphicsProxyWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

const char *const UITextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
const char *const UITextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
const char *const UITextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";

class UITextViewEditor : public UITextEditorWidget<QPlainTextEdit>
{
public:
    // Cursor and selection before the event that made the current change.
    int savedAnchor = 0;
    int savedPosition = 0;

protected:
    // Saves the cursor before every event kind that can edit or move it: keys, input methods,
    // mouse presses, context menus and drops. The event is then passed on, so the editor still
    // handles it.
    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            savedAnchor = textCursor().anchor();
            savedPosition = textCursor().position();
            break;
        default:
            break;
        }
        return QPlainTextEdit::event(e);
    }
    void contextMenuEvent(QContextMenuEvent *e) override { UITextEditingShowContextMenu(this, e); }
};

UITextView::UITextView(const QRectF &frame)
    : UIScrollView(frame), font_(UIFont::systemFontOfSize(12)), textColor_(Qt::black)
{
    // The editor scrolls its own text.
    setScrollEnabled(false);
    setBackgroundColor(QColor(Qt::white));
    editor_ = new UITextViewEditor;
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setAttribute(Qt::WA_TranslucentBackground);
    editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The view serves as both the owning view and the client; the cast picks the private client
    // base. The session must exist before the editor is told about it on the next line.
    session_ = std::make_unique<UITextEditing>(this, static_cast<UITextEditingClient *>(this), editor_);
    editor_->setEditing(session_.get());
    applyStyle();
    QObject::connect(editor_, &QPlainTextEdit::textChanged, this, [this] { session_->editorTextChanged(); });
    QObject::connect(editor_, &QPlainTextEdit::selectionChanged, this, [this] {
        // Selection reports reach the delegate only while the session is not quiet.
        if (!session_->isQuiet())
            if (auto *d = delegate_.get())
                d->textViewDidChangeSelection(this);
    });
    setNeedsLayout();
}

UITextView::~UITextView()
{
    // The session is torn down before editor_ is cleared, because the editor is owned by the
    // session's proxy.
    session_->teardown();
    editor_ = nullptr;
}

QPlainTextEdit *UITextView::plainTextEdit() const
{
    return editor_;
}

void UITextView::setDelegate(UITextViewDelegate *d)
{
    delegate_.set(d);
}

QString UITextView::text() const
{
    return editor_->toPlainText();
}

void UITextView::setText(const QString &text)
{
    // The session runs the lambda itself, so it controls the editor's textChanged signal that
    // setPlainText raises.
    session_->setText(text, [&] { editor_->setPlainText(text); });
}

void UITextView::applyStyle()
{
    editor_->setFont(font_);
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Text, textColor_);
    pal.setColor(QPalette::Base, Qt::transparent);
    editor_->setPalette(pal);
    editor_->setReadOnly(!editable_);
    Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
    // Editable implies selectable. For example, editable false and selectable true gives selection
    // only; both false gives NoTextInteraction.
    if (selectable_ || editable_)
        flags |= Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    if (editable_)
        flags |= Qt::TextEditable;
    editor_->setTextInteractionFlags(flags);
    // Only Center and Right are mapped; every other alignment is drawn left.
    Qt::Alignment a = Qt::AlignLeft;
    if (alignment_ == NSTextAlignment::Center)
        a = Qt::AlignHCenter;
    else if (alignment_ == NSTextAlignment::Right)
        a = Qt::AlignRight;
    // Setting the document's default text option applies the alignment to every block.
    QTextOption option = editor_->document()->defaultTextOption();
    option.setAlignment(a);
    editor_->document()->setDefaultTextOption(option);
}

void UITextView::setFont(const QFont &f)
{
    font_ = f;
    applyStyle();
}

void UITextView::setTextColor(const QColor &c)
{
    textColor_ = c;
    applyStyle();
}

void UITextView::setTextAlignment(NSTextAlignment a)
{
    alignment_ = a;
    applyStyle();
}

void UITextView::setEditable(bool e)
{
    editable_ = e;
    applyStyle();
    // A view made read-only while editing leaves first responder through the session.
    if (!e && isEditing())
        resignFirstResponder();
}

void UITextView::setSelectable(bool s)
{
    selectable_ = s;
    applyStyle();
}

NSRange UITextView::selectedRange() const
{
    const QTextCursor c = editor_->textCursor();
    // The range runs from the low end regardless of drag direction: a selection from 7 back to 3
    // gives {3, 4}.
    return NSRange{c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

void UITextView::setSelectedRange(NSRange r)
{
    QTextCursor c = editor_->textCursor();
    const int size = int(text().size());
    // Both ends are clamped to the text. With text of length 5, the range {3, 10} selects 3 to 5.
    c.setPosition(std::clamp(r.location, 0, size));
    c.setPosition(std::clamp(r.location + r.length, 0, size), QTextCursor::KeepAnchor);
    editor_->setTextCursor(c);
}

void UITextView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    // The editor fills the bounds less the inset, which is 8 points top and bottom by default.
    session_->place(bounds().marginsRemoved(textInset_));
}

bool UITextView::becomeFirstResponder()
{
    return session_->becomeFirstResponder();
}

bool UITextView::resignFirstResponder()
{
    return session_->resignFirstResponder();
}

bool UITextView::shouldBeginEditing()
{
    auto *d = delegate_.get();
    // With no delegate, editing is allowed.
    return !d || d->textViewShouldBeginEditing(this);
}

bool UITextView::shouldEndEditing()
{
    auto *d = delegate_.get();
    return !d || d->textViewShouldEndEditing(this);
}

void UITextView::didBeginEditing()
{
    if (auto *d = delegate_.get())
        d->textViewDidBeginEditing(this);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextViewTextDidBeginEditingNotification), this);
}

void UITextView::didEndEditing()
{
    if (auto *d = delegate_.get())
        d->textViewDidEndEditing(this);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextViewTextDidEndEditingNotification), this);
}

int UITextView::editorCursor() const
{
    return editor_->textCursor().position();
}

bool UITextView::shouldChangeText(NSRange range, const QString &replacement)
{
    auto *d = delegate_.get();
    return !d || d->textViewShouldChangeTextInRange(this, range, replacement);
}

void UITextView::restoreEditor(const QString &text)
{
    // The document has finished the refused edit when it reports the change.
    editor_->setPlainText(text);
    // The saved cursor comes from before the change, so it is clamped to the restored text's
    // length.
    QTextCursor c = editor_->textCursor();
    const int size = int(text.size());
    // Setting the anchor first and then the position with KeepAnchor rebuilds the selection in its
    // original direction.
    c.setPosition(std::clamp(editor_->savedAnchor, 0, size));
    c.setPosition(std::clamp(editor_->savedPosition, 0, size), QTextCursor::KeepAnchor);
    editor_->setTextCursor(c);
}

void UITextView::didChangeText()
{
    if (auto *d = delegate_.get())
        d->textViewDidChange(this);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextViewTextDidChangeNotification), this);
}
