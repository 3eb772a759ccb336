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

const char *const UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
const char *const UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
const char *const UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
const char *const UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
const char *const UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
const char *const UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
const char *const UIKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
const char *const UIKeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";
const char *const UITextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
const char *const UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
const char *const UITextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

// --- the shared keyboard ------------------------------------------------------------------------

namespace {

constexpr double kKeyboardHeight = 352;  // the landscape tablet keyboard
constexpr double kKeyboardDuration = 0.25;
constexpr double kSideMargin = 7;

QPointer<QObject> g_keyboardHolder;
bool g_keyboardVisible = false;

QRectF hiddenFrame()
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    return QRectF(0, screen.bottom(), screen.width(), kKeyboardHeight);
}

void postKeyboard(const char *name, const QRectF &begin, const QRectF &end)
{
    QVariantMap info;
    info.insert(QString::fromLatin1(UIKeyboardFrameBeginUserInfoKey), begin);
    info.insert(QString::fromLatin1(UIKeyboardFrameEndUserInfoKey), end);
    info.insert(QString::fromLatin1(UIKeyboardAnimationDurationUserInfoKey), kKeyboardDuration);
    info.insert(QString::fromLatin1(UIKeyboardAnimationCurveUserInfoKey), 7);
    NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(name), nullptr, info);
}

void postHide()
{
    if (!g_keyboardVisible || g_keyboardHolder)
        return;
    g_keyboardVisible = false;
    postKeyboard(UIKeyboardWillHideNotification, UITextFieldKeyboard::shownFrame(), hiddenFrame());
    postKeyboard(UIKeyboardDidHideNotification, UITextFieldKeyboard::shownFrame(), hiddenFrame());
}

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

QRectF UITextFieldKeyboard::shownFrame()
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    return QRectF(0, screen.bottom() - kKeyboardHeight, screen.width(), kKeyboardHeight);
}

bool UITextFieldKeyboard::isVisible()
{
    return g_keyboardVisible;
}

void UITextFieldKeyboard::editorDidBegin(QObject *editor)
{
    g_keyboardHolder = editor;
    // Moving between editors posts will/did show again, with the keyboard staying in place.
    const QRectF begin = g_keyboardVisible ? shownFrame() : hiddenFrame();
    g_keyboardVisible = true;
    postKeyboard(UIKeyboardWillShowNotification, begin, shownFrame());
    postKeyboard(UIKeyboardDidShowNotification, begin, shownFrame());
}

void UITextFieldKeyboard::editorFocusLost(QObject *editor)
{
    if (g_keyboardHolder != editor)
        return;
    g_keyboardHolder = nullptr;
    QTimer::singleShot(0, [] { postHide(); });
}

NSRange UITextFieldEditedRange(const QString &old, const QString &now, int cursor, QString *replacement)
{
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

void UITextFieldKeyboard::editorDidEnd(QObject *editor)
{
    if (g_keyboardHolder != editor)
        return;
    g_keyboardHolder = nullptr;
    postHide();
}

// --- the embedded editor ------------------------------------------------------------------------

class UITextFieldEditor : public QLineEdit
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

    void focusInEvent(QFocusEvent *e) override
    {
        QLineEdit::focusInEvent(e);
        if (field_)
            field_->editorFocusIn();
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QLineEdit::focusOutEvent(e);
        // A popup (the context menu) takes focus for a moment without ending the edit.
        if (field_ && e->reason() != Qt::PopupFocusReason)
            field_->editorFocusOut();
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
    proxy_ = new QGraphicsProxyWidget(this);
    proxy_->setWidget(editor_);
    proxy_->setZValue(1);
    applyEditorStyle();

    QObject::connect(editor_, &QLineEdit::textEdited, this, [this](const QString &t) { editorTextEdited(t); });
    setNeedsLayout();
}

UITextField::~UITextField()
{
    if (editing_) {
        editing_ = false;
        if (UIResponder::currentFirstResponder() == this)
            setCurrentFirstResponder(nullptr);
        UITextFieldKeyboard::editorDidEnd(this);
    }
    // The editor goes before the rest of the field, so that its last focus events find a
    // field that has stopped editing.
    delete proxy_;
    proxy_ = nullptr;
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
    reverting_ = true;
    editor_->setText(text);
    reverting_ = false;
    acceptedText_ = text;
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
    if (!e && editing_)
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
    case UITextFieldViewMode::WhileEditing: return editing_;
    case UITextFieldViewMode::UnlessEditing: return !editing_;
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
    const QRectF r = editing_ ? editingRectForBounds(b) : textRectForBounds(b);
    proxy_->setPos(r.topLeft());
    proxy_->resize(r.size());
    editor_->setFixedSize(r.size().toSize().expandedTo(QSize(1, 1)));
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
    return editing_;
}

bool UITextField::becomeFirstResponder()
{
    if (editing_)
        return true;
    if (!isEnabled())
        return false;
    if (auto *d = delegate_.get())
        if (!d->textFieldShouldBeginEditing(this))
            return false;
    UIResponder *current = UIResponder::currentFirstResponder();
    if (current && current != this) {
        // The keyboard stays up while it moves from one editor to the next.
        const QPointer<QObject> holder = g_keyboardHolder;
        g_keyboardHolder = nullptr;
        if (!current->resignFirstResponder()) {
            g_keyboardHolder = holder;
            return false;
        }
    }
    beginEditingState();
    if (proxy_->scene())
        proxy_->setFocus(Qt::OtherFocusReason);
    editor_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool UITextField::resignFirstResponder()
{
    if (!editing_)
        return true;
    if (auto *d = delegate_.get())
        if (!d->textFieldShouldEndEditing(this))
            return false;
    resigning_ = true;
    endEditingState();
    if (proxy_->hasFocus())
        proxy_->clearFocus();
    editor_->clearFocus();
    resigning_ = false;
    return true;
}

void UITextField::beginEditingState()
{
    editing_ = true;
    setCurrentFirstResponder(this);
    if (clearsOnBegin_ && !text().isEmpty())
        setText(QString());
    acceptedText_ = text();
    updateSideViews();
    if (auto *d = delegate_.get())
        d->textFieldDidBeginEditing(this);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextFieldTextDidBeginEditingNotification), this);
    UITextFieldKeyboard::editorDidBegin(this);
}

void UITextField::endEditingState()
{
    editing_ = false;
    if (UIResponder::currentFirstResponder() == this)
        setCurrentFirstResponder(nullptr);
    updateSideViews();
    if (auto *d = delegate_.get())
        d->textFieldDidEndEditing(this);
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextFieldTextDidEndEditingNotification), this);
    UITextFieldKeyboard::editorDidEnd(this);
}

void UITextField::editorFocusIn()
{
    if (editing_)
        return;
    if (!becomeFirstResponder()) {
        // Refused by the delegate: the Qt editor gives the focus back.
        QTimer::singleShot(0, editor_, [e = QPointer<QLineEdit>(editor_)] {
            if (e)
                e->clearFocus();
        });
    }
}

void UITextField::editorFocusOut()
{
    if (!editing_ || resigning_)
        return;
    if (auto *d = delegate_.get())
        if (!d->textFieldShouldEndEditing(this)) {
            // The delegate keeps the editor first responder.
            QTimer::singleShot(0, editor_, [e = QPointer<QLineEdit>(editor_)] {
                if (e)
                    e->setFocus(Qt::OtherFocusReason);
            });
            return;
        }
    // A click elsewhere: the keyboard goes down unless another editor takes it in this turn.
    UITextFieldKeyboard::editorFocusLost(this);
    editing_ = false;
    if (UIResponder::currentFirstResponder() == this)
        setCurrentFirstResponder(nullptr);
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

void UITextField::editorTextEdited(const QString &newText)
{
    if (reverting_)
        return;
    QString replacement;
    const NSRange range = UITextFieldEditedRange(acceptedText_, newText, editor_->cursorPosition(), &replacement);

    bool allowed = true;
    if (auto *d = delegate_.get())
        allowed = d->textFieldShouldChangeCharactersInRange(this, range, replacement);
    if (!allowed) {
        // The text, cursor and selection go back to what they were before the refused edit.
        reverting_ = true;
        editor_->setText(acceptedText_);
        const int size = int(acceptedText_.size());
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
        reverting_ = false;
        return;
    }
    acceptedText_ = newText;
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
