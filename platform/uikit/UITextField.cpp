/*
 * A text field control that paints its own text until it is first needed, then creates an embedded
 * line-edit editor and hands its editing life to a UITextEditing session. ensureEditor makes the
 * editor on demand, moves the stored text into it and builds the session; from then on the editor
 * holds the text. The field acts as the session's client: begin, end, change and refusal go
 * through it to the delegate, control events and notifications. The geometry methods cut the text
 * rect around side views and the clear button, and layout places the editor over that rect. Before
 * the editor exists, the resting code copies the line edit's layout so the handover looks
 * unchanged and a first tap can place the cursor.
 */
#include "platform/uikit/UITextField.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextEditingMenu.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>

// Posted through the default notification centre with the field as the object, on begin, on each
// reported change and on end.
const char *const UITextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
const char *const UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
const char *const UITextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

namespace {

// Inset of the text from each side when a border is drawn; the clear button's right edge sits 2
// points outside it.
constexpr double kSideMargin = 7;
// The Qt line edit's own margin left and right of its text line (what the resting look copies).
constexpr int kTextFieldEditorTextMargin = 2;

// Shared by the editor's palette and the resting paint, so the placeholder looks the same before
// and after the editor exists.
QColor textFieldPlaceholderColor()
{
    return QColor(199, 199, 205);
}

// Any alignment other than centre and right, left included, gives left; the text is always centred
// vertically.
Qt::Alignment textFieldEditorAlignment(NSTextAlignment alignment)
{
    switch (alignment) {
    case NSTextAlignment::Center: return Qt::AlignVCenter | Qt::AlignHCenter;
    case NSTextAlignment::Right: return Qt::AlignVCenter | Qt::AlignRight;
    default: return Qt::AlignVCenter | Qt::AlignLeft;
    }
}

// The text as the line edit lays it out: hidden behind its password character when secure,
// control characters shown as blanks.
QString textFieldShownText(const QString &text, bool secure)
{
    // One password character per UTF-16 unit, so "abc" shows as three, and indexes into the shown
    // text still match the real text.
    if (secure)
        return QString(text.size(), QChar(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter)));
    QString shown = text;
    // Blanking keeps the length unchanged, so cursor positions measured on the shown text are
    // valid positions in the field's text.
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return shown;
}

// A 19-point image at scale 2, so 38 pixels; the disc and cross are drawn in point coordinates.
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
    // field_ is a QPointer, so a return key that arrives after the field has gone reaches nothing.
    explicit UITextFieldEditor(UITextField *field) : field_(field) {}

    // Where the cursor and selection were before the event that made the current change.
    int savedCursor = 0;
    // -1 means no selection, as selectionStart reports it.
    int savedSelectionStart = -1;
    int savedSelectionLength = 0;

protected:
    // The snapshot is taken before QLineEdit handles each event that can edit the text. It
    // therefore holds the state from before the change, which restoreEditor needs when the
    // delegate refuses that change.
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
            // UTF-16 units, the same units as selectionStart and cursorPosition.
            savedSelectionLength = int(selectedText().size());
            break;
        default:
            break;
        }
        return QLineEdit::event(e);
    }

    // The menu opens as its own popup window, so the field that clips the editor cannot cut it.
    void contextMenuEvent(QContextMenuEvent *e) override { UITextEditingShowContextMenu(this, e); }

    void keyPressEvent(QKeyEvent *e) override
    {
        // Return and Enter are consumed here and never reach QLineEdit; the field decides whether
        // editing ends.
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
    // textRectForBounds reads this to centre one line of text in the field.
    setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    setNeedsLayout();
}

UITextField::~UITextField()
{
    // The session stops first, without callbacks, while the field is still whole; the editor's
    // last focus events then find a session that is no longer editing.
    if (session_)
        session_->teardown();
    // The editor belongs to the proxy; only the pointer is cleared here.
    editor_ = nullptr;
}

UITextFieldEditor *UITextField::ensureEditor()
{
    // Once made, the editor stays until the field is destroyed.
    if (editor_)
        return editor_;
    editor_ = new UITextFieldEditor(this);
    // The editor is frameless and transparent, so the border and background that the field paints
    // show beneath it.
    editor_->setFrame(false);
    editor_->setAttribute(Qt::WA_TranslucentBackground);
    editor_->setContextMenuPolicy(Qt::DefaultContextMenu);
    // The text is written before the session exists, so it is not reported as a change.
    editor_->setText(text_);
    editor_->setPlaceholderText(placeholder_);
    editor_->setEnabled(isEnabled());
    // From here on the editor holds the text; text() and setText go to it, and text_ stays empty.
    text_.clear();
    session_ = std::make_unique<UITextEditing>(this, static_cast<UITextEditingClient *>(this), editor_);
    // Until this point the editor's focus events reach no session.
    editor_->setEditing(session_.get());
    applyEditorStyle();
    // textEdited is emitted only for user edits, not for setText, so text set by code is never
    // vetted as a change.
    QObject::connect(editor_, &QLineEdit::textEdited, this, [this] { session_->editorTextChanged(); });
    // In place at once: a first tap or focus goes to it before the next layout pass.
    session_->place(editorRect());
    // paintContent stops drawing the resting text once the editor exists.
    update();
    return editor_;
}

QLineEdit *UITextField::lineEdit() const
{
    // Even a const caller brings the editor and its session into existence.
    return const_cast<UITextField *>(this)->ensureEditor();
}

QString UITextField::text() const
{
    if (editor_)
        return editor_->text();
    // Never null, as the editor answers: callers tell an empty field from a missing one.
    return text_.isNull() ? QString::fromLatin1("") : text_;
}

void UITextField::setText(const QString &text)
{
    // Through the session the write is quiet and becomes the accepted text, so the next user edit
    // is measured against it.
    if (editor_)
        session_->setText(text, [&] { editor_->setText(text); });
    else
        text_ = text;
    // The clear button's visibility depends on whether the text is empty.
    updateSideViews();
    update();
}

void UITextField::setPlaceholder(const QString &p)
{
    placeholder_ = p;
    if (editor_)
        editor_->setPlaceholderText(p);
    update();
}

void UITextField::applyEditorStyle()
{
    // Without an editor only a repaint is needed; ensureEditor applies these settings when it
    // creates one.
    if (!editor_) {
        update();
        return;
    }
    editor_->setFont(font_);
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Text, textColor_);
    // Transparent base and window let the field's own background and border show through.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, textFieldPlaceholderColor());
    editor_->setPalette(pal);
    // No border or padding: the resting layout assumes the text area is the editor's whole rect,
    // with only the line edit's own side margin.
    editor_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0px; }"));
    editor_->setAlignment(textFieldEditorAlignment(alignment_));
    editor_->setEchoMode(secure_ ? QLineEdit::Password : QLineEdit::Normal);
    Qt::InputMethodHints hints = Qt::ImhNone;
    // Keyboard types map to input-method hints; any other type gets none.
    switch (keyboardType_) {
    case UIKeyboardType::NumberPad: hints = Qt::ImhDigitsOnly; break;
    case UIKeyboardType::DecimalPad: hints = Qt::ImhFormattedNumbersOnly; break;
    case UIKeyboardType::PhonePad: hints = Qt::ImhDialableCharactersOnly; break;
    case UIKeyboardType::EmailAddress: hints = Qt::ImhEmailCharactersOnly; break;
    case UIKeyboardType::URL: hints = Qt::ImhUrlCharactersOnly; break;
    default: break;
    }
    // Secure entry adds hidden, sensitive and no-prediction hints on top of the type's hint.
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
    // A white background is set only when the field has none yet.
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
    if (editor_)
        editor_->setEnabled(e);
    // Disabling a field that is being edited asks it to give up first responder.
    if (!e && isEditing())
        resignFirstResponder();
}

// --- side views ---------------------------------------------------------------------------------

void UITextField::setClearButtonMode(UITextFieldViewMode m)
{
    clearButtonMode_ = m;
    // The button is made on the first mode other than Never and kept afterwards; updateSideViews
    // hides or shows it.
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
    // The old view is removed only while it is still a subview here, so a view already moved
    // elsewhere stays put.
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
    // These two modes depend on the editing state, so didBeginEditing and didEndEditing call
    // updateSideViews.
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
    // The text rect depends on which side views show, so the layout has to run again.
    setNeedsLayout();
}

void UITextField::clearButtonTapped()
{
    // The delegate can refuse the clear, and then nothing changes.
    if (auto *d = delegate_.get())
        if (!d->textFieldShouldClear(this))
            return;
    // setText reports nothing, so the change event and notification are sent here by hand, and
    // only when text was actually removed.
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
    // At the left edge, centred vertically, at the view's own frame size.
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
    // For a field 200 wide at x 0, right is 195 and the button spans 176 to 195. A visible right
    // view moves the button to its left edge.
    double right = b.right() - kSideMargin + 2;
    if (rightView_ && !rightView_->isHidden())
        right = rightViewRectForBounds(b).left();
    return QRectF(right - 19, b.top() + (b.height() - 19) / 2, 19, 19);
}

QRectF UITextField::textRectForBounds(const QRectF &b) const
{
    // The margin is dropped when there is no border. Below, the text keeps 4 points clear of a
    // visible clear button.
    const double margin = borderStyle_ == UITextBorderStyle::None ? 0 : kSideMargin;
    double left = b.left() + margin, right = b.right() - margin;
    if (leftView_ && sideViewShown(leftViewMode_))
        left = std::max(left, leftViewRectForBounds(b).right());
    if (rightView_ && sideViewShown(rightViewMode_))
        right = std::min(right, rightViewRectForBounds(b).left());
    if (clearButton_ && !clearButton_->isHidden())
        right = std::min(right, clearButtonRectForBounds(b).left() - 4);
    // One line is the font's line height plus 6, capped at the bounds. With a line height of 20 in
    // a field 30 high that is 26, and Center puts its top at 2.
    const double lineH = std::min(b.height(), UIFont::lineHeight(font_) + 6);
    double top = b.top();
    double height = b.height();
    switch (contentVerticalAlignment()) {
    case UIControlContentVerticalAlignment::Top: height = lineH; break;
    case UIControlContentVerticalAlignment::Bottom: top = b.bottom() - lineH; height = lineH; break;
    case UIControlContentVerticalAlignment::Center: top = b.top() + (b.height() - lineH) / 2; height = lineH; break;
    case UIControlContentVerticalAlignment::Fill: break;
    }
    // Crowded side views can leave no width; the width is kept at 0 rather than negative.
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
    // The editor follows every layout, so side views that appear or vanish resize it.
    if (session_)
        session_->place(editorRect());
}

QRectF UITextField::editorRect() const
{
    // As written, both rects come from textRectForBounds.
    return isEditing() ? editingRectForBounds(bounds()) : textRectForBounds(bounds());
}

// --- the resting look ---------------------------------------------------------------------------
// Until its editor exists the field draws its text as QLineEdit does: the editor's whole rect
// is its text area (no frame, no padding), one line of the text's height centred in it with
// the line edit's side margins, the text scrolled so that the cursor at its end shows.

struct UITextField::RestingText
{
    QPointF editorOrigin;   // the editor's top-left in the field
    QRect area;             // the editor's text area, editor coordinates
    QRect lineRect;         // the text line within it
    bool placeholder = false;
    QTextLayout layout;     // the shown text on one line
    QPoint layoutOrigin;    // where that line is drawn, editor coordinates
};

void UITextField::layRestingText(RestingText &t) const
{
    const QRectF rect = editorRect();
    t.editorOrigin = rect.topLeft();
    // The area is at least 1 by 1, so a field with no room still lays out a line.
    t.area = QRect(QPoint(0, 0), rect.size().toSize().expandedTo(QSize(1, 1)));
    const QFontMetrics fm(font_);
    // Runs only while no editor exists, so text_ holds the field's text.
    t.placeholder = text_.isEmpty();
    // The line is at least the font's height, even for a short glyph run or an empty text.
    const int height = std::max(fm.boundingRect(t.placeholder ? placeholder_ : text_).height(), fm.height());
    // The + 1 rounds an odd leftover downward: an area 26 high with a line of 20 gives top 3.
    const int top = t.area.y() + (t.area.height() - height + 1) / 2;
    t.lineRect = QRect(t.area.x() + kTextFieldEditorTextMargin, top,
                       t.area.width() - 2 * kTextFieldEditorTextMargin, height);

    t.layout.setText(textFieldShownText(text_, secure_));
    t.layout.setFont(font_);
    QTextOption option = t.layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    t.layout.setTextOption(option);
    t.layout.beginLayout();
    const QTextLine line = t.layout.createLine();
    t.layout.endLayout();

    const int widthUsed = qRound(line.naturalTextWidth()) + 1;
    const int cursorX = qRound(line.cursorToX(int(t.layout.text().size())));
    const int lineWidth = t.lineRect.width();
    int scroll = 0;
    if (widthUsed <= lineWidth) {
        if (alignment_ == NSTextAlignment::Right)
            scroll = widthUsed - lineWidth + 1;
        else if (alignment_ == NSTextAlignment::Center)
            scroll = (widthUsed - lineWidth) / 2;
    } else if (cursorX >= lineWidth) {
        scroll = cursorX - lineWidth + 1;
    }
    // The line's ascent may differ from the font's; the origin moves up by the difference so the
    // baseline falls where the editor puts it.
    t.layoutOrigin = t.lineRect.topLeft() - QPoint(scroll, qRound(line.ascent()) - fm.ascent());
}

void UITextField::paintRestingText(QPainter *p) const
{
    // Nothing to draw, and no layout is needed.
    if (text_.isEmpty() && placeholder_.isEmpty())
        return;
    RestingText t;
    layRestingText(t);
    p->save();
    p->translate(t.editorOrigin);
    // Scrolled text is clipped to the editor's area, as the editor itself clips it.
    p->setClipRect(t.area, Qt::IntersectClip);
    p->setFont(font_);
    if (t.placeholder) {
        const QFontMetrics fm(font_);
        p->setPen(textFieldPlaceholderColor());
        // The placeholder is not scrolled: it is aligned within the line and elided at the right
        // end.
        p->drawText(t.lineRect, int(textFieldEditorAlignment(alignment_)),
                    fm.elidedText(placeholder_, Qt::ElideRight, t.lineRect.width()));
    } else {
        p->setPen(textColor_);
        t.layout.draw(p, t.layoutOrigin, {}, QRectF(t.area));
    }
    p->restore();
}

int UITextField::restingCursorAt(const QPointF &point) const
{
    if (text_.isEmpty())
        return 0;
    RestingText t;
    layRestingText(t);
    // Converts to layout coordinates; the layout origin already includes the scroll, so a tap on a
    // scrolled text lands on the right character.
    const double x = point.x() - t.editorOrigin.x() - t.layoutOrigin.x();
    return t.layout.lineAt(0).xToCursor(x);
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
    // Only until the editor exists; after that the editor paints the text over this.
    if (!editor_)
        paintRestingText(p);
}

// --- editing ------------------------------------------------------------------------------------

bool UITextField::canBecomeFirstResponder() const
{
    return isEnabled();
}

bool UITextField::isFirstResponder() const
{
    // The field is first responder exactly while it is editing.
    return isEditing();
}

bool UITextField::becomeFirstResponder()
{
    if (!isEnabled())
        return false;
    // The session needs the editor, so a first becomeFirstResponder creates both.
    ensureEditor();
    return session_->becomeFirstResponder();
}

bool UITextField::resignFirstResponder()
{
    // With no session the field has never edited, so there is nothing to give up and the call
    // succeeds.
    return !session_ || session_->resignFirstResponder();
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
    // Cleared as text set by code, so no change event or notification goes out for it.
    if (clearsOnBegin_ && !text().isEmpty())
        setText(QString());
    // The side views switch to their editing state before the delegate and targets hear of the
    // change.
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
    // The count is read before the actions run; the field resigns only when a target for
    // end-on-exit exists.
    const bool hasExitAction = actionCount(UIControlEventEditingDidEndOnExit) > 0;
    sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
    if (hasExitAction)
        resignFirstResponder();
}

int UITextField::editorCursor() const
{
    // Called only by the session, which exists only once the editor does.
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
    // The saved selection is put back only if it still fits in the restored text.
    if (editor_->savedSelectionStart >= 0 && editor_->savedSelectionLength > 0 &&
        editor_->savedSelectionStart + editor_->savedSelectionLength <= size) {
        // A cursor at the selection's start means the selection was made backwards. With start 2,
        // length 3 and cursor 2, setSelection(5, -3) puts the cursor back at 2.
        if (editor_->savedCursor == editor_->savedSelectionStart)
            editor_->setSelection(editor_->savedSelectionStart + editor_->savedSelectionLength,
                                  -editor_->savedSelectionLength);
        else
            editor_->setSelection(editor_->savedSelectionStart, editor_->savedSelectionLength);
    } else {
        // Without a selection the cursor returns to its old place, clamped to the text's length.
        editor_->setCursorPosition(std::min(editor_->savedCursor, size));
    }
}

void UITextField::didChangeText()
{
    // The clear button appears with the first typed character.
    updateSideViews();
    sendActionsForControlEvents(UIControlEventEditingChanged);
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(UITextFieldTextDidChangeNotification), this);
}

void UITextField::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UIControl::touchesEnded(touches, event);
    // A disabled field still gets the base handling but never begins editing.
    if (!isEnabled())
        return;
    // The first tap on a resting field lands here rather than on an editor: the cursor goes
    // where the tap was, as the editor would have put it.
    int cursor = -1;
    // Only a resting field measures the tap, and only a tap inside the editor's rect; any other
    // tap leaves the cursor where the editor puts it.
    if (!editor_ && !touches.isEmpty()) {
        const QPointF at = touches.first()->locationInView(this);
        if (editorRect().contains(at))
            cursor = restingCursorAt(at);
    }
    // A delegate that fills the field as editing begins (a search box showing its last word)
    // leaves the cursor where the new text put it: the tap was measured on the old text.
    const QString tapped = text();
    // The cursor moves only when editing began and the text is the one the tap was measured on.
    if (becomeFirstResponder() && cursor >= 0 && text() == tapped)
        editor_->setCursorPosition(cursor);
}
