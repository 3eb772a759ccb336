#include "platform/uikit/UITextView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIFont.h"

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

class UITextViewEditor : public QPlainTextEdit
{
public:
    explicit UITextViewEditor(UITextView *view) : view_(view) {}

    // Cursor and selection before the event that made the current change.
    int savedAnchor = 0;
    int savedPosition = 0;

protected:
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
    void focusInEvent(QFocusEvent *e) override
    {
        QPlainTextEdit::focusInEvent(e);
        if (view_)
            view_->editorFocusIn();
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        if (view_ && e->reason() != Qt::PopupFocusReason)
            view_->editorFocusOut();
    }

private:
    QPointer<UITextView> view_;
};

UITextView::UITextView(const QRectF &frame)
    : UIScrollView(frame), font_(UIFont::systemFontOfSize(12)), textColor_(Qt::black)
{
    // The editor scrolls its own text.
    setScrollEnabled(false);
    setBackgroundColor(QColor(Qt::white));
    editor_ = new UITextViewEditor(this);
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setAttribute(Qt::WA_TranslucentBackground);
    editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    proxy_ = new QGraphicsProxyWidget(this);
    proxy_->setWidget(editor_);
    proxy_->setZValue(1);
    applyStyle();
    QObject::connect(editor_, &QPlainTextEdit::textChanged, this, [this] { editorTextChanged(); });
    QObject::connect(editor_, &QPlainTextEdit::selectionChanged, this, [this] {
        if (!reverting_)
            if (auto *d = delegate_.get())
                d->textViewDidChangeSelection(this);
    });
    setNeedsLayout();
}

UITextView::~UITextView()
{
    if (editing_) {
        editing_ = false;
        if (UIResponder::currentFirstResponder() == this)
            setCurrentFirstResponder(nullptr);
        UITextFieldKeyboard::editorDidEnd(this);
    }
    delete proxy_;
    proxy_ = nullptr;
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
    reverting_ = true;
    editor_->setPlainText(text);
    reverting_ = false;
    acceptedText_ = text;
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
    if (selectable_ || editable_)
        flags |= Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    if (editable_)
        flags |= Qt::TextEditable;
    editor_->setTextInteractionFlags(flags);
    Qt::Alignment a = Qt::AlignLeft;
    if (alignment_ == NSTextAlignment::Center)
        a = Qt::AlignHCenter;
    else if (alignment_ == NSTextAlignment::Right)
        a = Qt::AlignRight;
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
    if (!e && editing_)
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
    return NSRange{c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

void UITextView::setSelectedRange(NSRange r)
{
    QTextCursor c = editor_->textCursor();
    const int size = int(text().size());
    c.setPosition(std::clamp(r.location, 0, size));
    c.setPosition(std::clamp(r.location + r.length, 0, size), QTextCursor::KeepAnchor);
    editor_->setTextCursor(c);
}

void UITextView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    const QRectF r = bounds().marginsRemoved(textInset_);
    proxy_->setPos(r.topLeft());
    proxy_->resize(r.size());
    editor_->setFixedSize(r.size().toSize().expandedTo(QSize(1, 1)));
}

bool UITextView::becomeFirstResponder()
{
    if (editing_)
        return true;
    if (!editable_)
        return false;
    if (auto *d = delegate_.get())
        if (!d->textViewShouldBeginEditing(this))
            return false;
    UIResponder *current = UIResponder::currentFirstResponder();
    if (current && current != this && !current->resignFirstResponder())
        return false;
    beginEditingState();
    if (proxy_->scene())
        proxy_->setFocus(Qt::OtherFocusReason);
    editor_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool UITextView::resignFirstResponder()
{
    if (!editing_)
        return true;
    if (auto *d = delegate_.get())
        if (!d->textViewShouldEndEditing(this))
            return false;
    resigning_ = true;
    endEditingState();
    UITextFieldKeyboard::editorDidEnd(this);
    if (proxy_->hasFocus())
        proxy_->clearFocus();
    editor_->clearFocus();
    resigning_ = false;
    return true;
}

void UITextView::beginEditingState()
{
    editing_ = true;
    setCurrentFirstResponder(this);
    acceptedText_ = text();
    if (auto *d = delegate_.get())
        d->textViewDidBeginEditing(this);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextViewTextDidBeginEditingNotification), this);
    UITextFieldKeyboard::editorDidBegin(this);
}

void UITextView::endEditingState()
{
    editing_ = false;
    if (UIResponder::currentFirstResponder() == this)
        setCurrentFirstResponder(nullptr);
    if (auto *d = delegate_.get())
        d->textViewDidEndEditing(this);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextViewTextDidEndEditingNotification), this);
}

void UITextView::editorFocusIn()
{
    if (editing_ || !editable_)
        return;
    if (!becomeFirstResponder())
        QTimer::singleShot(0, editor_, [e = QPointer<QPlainTextEdit>(editor_)] {
            if (e)
                e->clearFocus();
        });
}

void UITextView::editorFocusOut()
{
    if (!editing_ || resigning_)
        return;
    if (auto *d = delegate_.get())
        if (!d->textViewShouldEndEditing(this)) {
            QTimer::singleShot(0, editor_, [e = QPointer<QPlainTextEdit>(editor_)] {
                if (e)
                    e->setFocus(Qt::OtherFocusReason);
            });
            return;
        }
    UITextFieldKeyboard::editorFocusLost(this);
    endEditingState();
}

void UITextView::editorTextChanged()
{
    if (reverting_)
        return;
    const QString now = text();
    if (now == acceptedText_)
        return;
    QString replacement;
    const NSRange range = UITextFieldEditedRange(acceptedText_, now, editor_->textCursor().position(), &replacement);
    bool allowed = true;
    if (auto *d = delegate_.get())
        allowed = d->textViewShouldChangeTextInRange(this, range, replacement);
    if (!allowed) {
        // Back to the text, cursor and selection from before the refused edit (the document
        // has finished the edit when it reports the change).
        reverting_ = true;
        editor_->setPlainText(acceptedText_);
        QTextCursor c = editor_->textCursor();
        const int size = int(acceptedText_.size());
        c.setPosition(std::clamp(editor_->savedAnchor, 0, size));
        c.setPosition(std::clamp(editor_->savedPosition, 0, size), QTextCursor::KeepAnchor);
        editor_->setTextCursor(c);
        reverting_ = false;
        return;
    }
    acceptedText_ = now;
    if (auto *d = delegate_.get())
        d->textViewDidChange(this);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextViewTextDidChangeNotification), this);
}
