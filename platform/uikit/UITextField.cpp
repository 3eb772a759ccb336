#include "platform/uikit/UITextField.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"

#include <QFocusEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>

const char *const UITextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
const char *const UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
const char *const UITextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

namespace {

constexpr double kSideMargin = 7;

QPixmap clearButtonPixmap()
{
    QPixmap pm(QSize(38, 38));
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(181, 181, 181));
    p.drawEllipse(QRectF(1, 1, 17, 17));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6.5, 6.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 6.5), QPointF(6.5, 12.5));
    return pm;
}

} // namespace

// --- the embedded editor ------------------------------------------------------------------------

class UITextFieldEditor : public UITextEditorWidget<QLineEdit>
{
public:
    explicit UITextFieldEditor(UITextField *field) : field_(field) {}

    // Where the cursor and selection were before the event that made the current change.
    int savedCursor = 0;
    int savedSelectionStart = -1;
    int savedSelectionLength = 0;

protected:
    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::ContextMenu:
            savedCursor = cursorPosition();
            savedSelectionStart = selectionStart();
            savedSelectionLength = int(selectedText().size());
            break;
        default:
            break;
        }
        return QLineEdit::event(e);
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (field_)
                field_->editorReturnPressed();
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    QPointer<UITextField> field_;
};

// --- the field ----------------------------------------------------------------------------------

UITextField::UITextField(const QRectF &frame)
    : UIControl(frame), font_(UIFont::systemFontOfSize(17)), textColor_(Qt::black)
{
    setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    editor_ = new UITextFieldEditor(this);
    editor_->setFrame(false);
    editor_->setAttribute(Qt::WA_TranslucentBackground);
    editor_->setContextMenuPolicy(Qt::DefaultContextMenu);
    session_ = std::make_unique<UITextEditing>(this, static_cast<UITextEditingClient *>(this), editor_);
    editor_->setEditing(session_.get());
    applyEditorStyle();

    QObject::connect(editor_, &QLineEdit::textEdited, this, [this] { session_->editorTextChanged(); });
    setNeedsLayout();
}

UITextField::~UITextField()
{
    session_->teardown();
    editor_ = nullptr;
}

QLineEdit *UITextField::lineEdit() const
{
    return editor_;
}

QString UITextField::text() const
{
    return editor_->text();
}

void UITextField::setText(const QString &text)
{
    session_->setText(text, [&] { editor_->setText(text); });
    updateSideViews();
    update();
}

void UITextField::setPlaceholder(const QString &p)
{
    placeholder_ = p;
    editor_->setPlaceholderText(p);
}

void UITextField::applyEditorStyle()
{
    editor_->setFont(font_);
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Text, textColor_);
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, QColor(199, 199, 205));
    editor_->setPalette(pal);
    editor_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0px; }"));
    Qt::Alignment a = Qt::AlignVCenter;
    switch (alignment_) {
    case NSTextAlignment::Center: a |= Qt::AlignHCenter; break;
    case NSTextAlignment::Right: a |= Qt::AlignRight; break;
    default: a |= Qt::AlignLeft; break;
    }
    editor_->setAlignment(a);
    editor_->setEchoMode(secure_ ? QLineEdit::Password : QLineEdit::Normal);
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (keyboardType_) {
    case UIKeyboardType::NumberPad: hints = Qt::ImhDigitsOnly; break;
    case UIKeyboardType::DecimalPad: hints = Qt::ImhFormattedNumbersOnly; break;
    case UIKeyboardType::PhonePad: hints = Qt::ImhDialableCharactersOnly; break;
    case UIKeyboardType::EmailAddress: hints = Qt::ImhEmailCharactersOnly; break;
    case UIKeyboardType::URL: hints = Qt::ImhUrlCharactersOnly; break;
    default: break;
    }
    if (secure_)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    editor_->setInputMethodHints(hints);
}

void UITextField::setFont(const QFont &f)
{
    font_ = f;
    applyEditorStyle();
}

void UITextField::setTextColor(const QColor &c)
{
    textColor_ = c;
    applyEditorStyle();
}

void UITextField::setTextAlignment(NSTextAlignment a)
{
    alignment_ = a;
    applyEditorStyle();
}

void UITextField::setBorderStyle(UITextBorderStyle s)
{
    borderStyle_ = s;
    if (s == UITextBorderStyle::RoundedRect && !backgroundColor().isValid())
        setBackgroundColor(QColor(Qt::white));
    setNeedsLayout();
    update();
}

void UITextField::setSecureTextEntry(bool s)
{
    secure_ = s;
    applyEditorStyle();
}

void UITextField::setKeyboardType(UIKeyboardType t)
{
    keyboardType_ = t;
    applyEditorStyle();
}

void UITextField::setEnabled(bool e)
{
    UIControl::setEnabled(e);
    editor_->setEnabled(e);
    if (!e && isEditing())
        resignFirstResponder();
}

// --- side views ---------------------------------------------------------------------------------

void UITextField::setClearButtonMode(UITextFieldViewMode m)
{
    clearButtonMode_ = m;
    if (m != UITextFieldViewMode::Never && !clearButton_) {
        clearButton_ = new UIButton(QRectF(0, 0, 19, 19));
        clearButton_->setImage(UIImage(clearButtonPixmap()));
        clearButton_->addTarget(this, [this](UIControl *, UIEvent *) { clearButtonTapped(); }, UIControlEventTouchUpInside);
        addSubview(clearButton_);
    }
    updateSideViews();
}

void UITextField::setLeftView(UIView *v)
{
    if (leftView_ == v)
        return;
    if (leftView_ && leftView_->superview() == this)
        leftView_->removeFromSuperview();
    leftView_ = v;
    if (v)
        addSubview(v);
    updateSideViews();
}

void UITextField::setLeftViewMode(UITextFieldViewMode m)
{
    leftViewMode_ = m;
    updateSideViews();
}

void UITextField::setRightView(UIView *v)
{
    if (rightView_ == v)
        return;
    if (rightView_ && rightView_->superview() == this)
        rightView_->removeFromSuperview();
    rightView_ = v;
    if (v)
        addSubview(v);
    updateSideViews();
}

void UITextField::setRightViewMode(UITextFieldViewMode m)
{
    rightViewMode_ = m;
    updateSideViews();
}

bool UITextField::sideViewShown(UITextFieldViewMode mode) const
{
    switch (mode) {
    case UITextFieldViewMode::Never: return false;
    case UITextFieldViewMode::Always: return true;
    case UITextFieldViewMode::WhileEditing: return isEditing();
    case UITextFieldViewMode::UnlessEditing: return !isEditing();
    }
    return false;
}

void UITextField::updateSideViews()
{
    if (leftView_)
        leftView_->setHidden(!sideViewShown(leftViewMode_));
    if (rightView_)
        rightView_->setHidden(!sideViewShown(rightViewMode_));
    if (clearButton_)
        clearButton_->setHidden(!(sideViewShown(clearButtonMode_) && !text().isEmpty()));
    setNeedsLayout();
}

void UITextField::clearButtonTapped()
{
    if (auto *d = delegate_.get())
        if (!d->textFieldShouldClear(this))
            return;
    const bool changed = !text().isEmpty();
    setText(QString());
    if (changed) {
        sendActionsForControlEvents(UIControlEventEditingChanged);
        NSNotificationCenter::defaultCenter()->postNotificationName(
            QString::fromLatin1(UITextFieldTextDidChangeNotification), this);
    }
}

// --- geometry -----------------------------------------------------------------------------------

QRectF UITextField::leftViewRectForBounds(const QRectF &b) const
{
    if (!leftView_)
        return QRectF();
    const QSizeF s = leftView_->frame().size();
    return QRectF(b.left(), b.top() + (b.height() - s.height()) / 2, s.width(), s.height());
}

QRectF UITextField::rightViewRectForBounds(const QRectF &b) const
{
    if (!rightView_)
        return QRectF();
    const QSizeF s = rightView_->frame().size();
    return QRectF(b.right() - s.width(), b.top() + (b.height() - s.height()) / 2, s.width(), s.height());
}

QRectF UITextField::clearButtonRectForBounds(const QRectF &b) const
{
    double right = b.right() - kSideMargin + 2;
    if (rightView_ && !rightView_->isHidden())
        right = rightViewRectForBounds(b).left();
    return QRectF(right - 19, b.top() + (b.height() - 19) / 2, 19, 19);
}

QRectF UITextField::textRectForBounds(const QRectF &b) const
{
    const double margin = borderStyle_ == UITextBorderStyle::None ? 0 : kSideMargin;
    double left = b.left() + margin, right = b.right() - margin;
    if (leftView_ && sideViewShown(leftViewMode_))
        left = std::max(left, leftViewRectForBounds(b).right());
    if (rightView_ && sideViewShown(rightViewMode_))
        right = std::min(right, rightViewRectForBounds(b).left());
    if (clearButton_ && !clearButton_->isHidden())
        right = std::min(right, clearButtonRectForBounds(b).left() - 4);
    const double lineH = std::min(b.height(), UIFont::lineHeight(font_) + 6);
    double top = b.top();
    double height = b.height();
    switch (contentVerticalAlignment()) {
    case UIControlContentVerticalAlignment::Top: height = lineH; break;
    case UIControlContentVerticalAlignment::Bottom: top = b.bottom() - lineH; height = lineH; break;
    case UIControlContentVerticalAlignment::Center: top = b.top() + (b.height() - lineH) / 2; height = lineH; break;
    case UIControlContentVerticalAlignment::Fill: break;
    }
    return QRectF(left, top, std::max(0.0, right - left), height);
}

QRectF UITextField::editingRectForBounds(const QRectF &b) const
{
    return textRectForBounds(b);
}

QRectF UITextField::placeholderRectForBounds(const QRectF &b) const
{
    return textRectForBounds(b);
}

void UITextField::layoutSubviews()
{
    UIControl::layoutSubviews();
    const QRectF b = bounds();
    if (leftView_)
        leftView_->setFrame(leftViewRectForBounds(b));
    if (rightView_)
        rightView_->setFrame(rightViewRectForBounds(b));
    if (clearButton_)
        clearButton_->setFrame(clearButtonRectForBounds(b));
    session_->place(isEditing() ? editingRectForBounds(b) : textRectForBounds(b));
}

void UITextField::paintContent(QPainter *p)
{
    UIControl::paintContent(p);
    const QRectF b = bounds();
    p->setRenderHint(QPainter::Antialiasing);
    switch (borderStyle_) {
    case UITextBorderStyle::None:
        break;
    case UITextBorderStyle::Line:
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(Qt::NoBrush);
        p->drawRect(b.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case UITextBorderStyle::Bezel:
        p->setPen(QPen(QColor(128, 128, 128), 1.5));
        p->setBrush(Qt::NoBrush);
        p->drawRect(b.adjusted(0.75, 0.75, -0.75, -0.75));
        break;
    case UITextBorderStyle::RoundedRect:
        p->setPen(QPen(QColor(204, 204, 204), 0.5));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(b.adjusted(0.25, 0.25, -0.25, -0.25), 6, 6);
        break;
    }
}

// --- editing ------------------------------------------------------------------------------------

bool UITextField::canBecomeFirstResponder() const
{
    return isEnabled();
}

bool UITextField::isFirstResponder() const
{
    return isEditing();
}

bool UITextField::becomeFirstResponder()
{
    return session_->becomeFirstResponder();
}

bool UITextField::resignFirstResponder()
{
    return session_->resignFirstResponder();
}

bool UITextField::shouldBeginEditing()
{
    auto *d = delegate_.get();
    return !d || d->textFieldShouldBeginEditing(this);
}

bool UITextField::shouldEndEditing()
{
    auto *d = delegate_.get();
    return !d || d->textFieldShouldEndEditing(this);
}

void UITextField::didBeginEditing()
{
    if (clearsOnBegin_ && !text().isEmpty())
        setText(QString());
    updateSideViews();
    if (auto *d = delegate_.get())
        d->textFieldDidBeginEditing(this);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextFieldTextDidBeginEditingNotification), this);
}

void UITextField::didEndEditing()
{
    updateSideViews();
    if (auto *d = delegate_.get())
        d->textFieldDidEndEditing(this);
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextFieldTextDidEndEditingNotification), this);
}

void UITextField::editorReturnPressed()
{
    if (auto *d = delegate_.get())
        if (!d->textFieldShouldReturn(this))
            return;
    const bool hasExitAction = actionCount(UIControlEventEditingDidEndOnExit) > 0;
    sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
    if (hasExitAction)
        resignFirstResponder();
}

int UITextField::editorCursor() const
{
    return editor_->cursorPosition();
}

bool UITextField::shouldChangeText(NSRange range, const QString &replacement)
{
    auto *d = delegate_.get();
    return !d || d->textFieldShouldChangeCharactersInRange(this, range, replacement);
}

void UITextField::restoreEditor(const QString &text)
{
    editor_->setText(text);
    const int size = int(text.size());
    if (editor_->savedSelectionStart >= 0 && editor_->savedSelectionLength > 0 &&
        editor_->savedSelectionStart + editor_->savedSelectionLength <= size) {
        if (editor_->savedCursor == editor_->savedSelectionStart)
            editor_->setSelection(editor_->savedSelectionStart + editor_->savedSelectionLength,
                                  -editor_->savedSelectionLength);
        else
            editor_->setSelection(editor_->savedSelectionStart, editor_->savedSelectionLength);
    } else {
        editor_->setCursorPosition(std::min(editor_->savedCursor, size));
    }
}

void UITextField::didChangeText()
{
    updateSideViews();
    sendActionsForControlEvents(UIControlEventEditingChanged);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextFieldTextDidChangeNotification), this);
}

void UITextField::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UIControl::touchesEnded(touches, event);
    if (isEnabled())
        becomeFirstResponder();
}
