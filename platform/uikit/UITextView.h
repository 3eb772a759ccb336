#pragma once

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"

#include <QFont>
#include <QString>
#include <memory>

class QPlainTextEdit;
class QGraphicsProxyWidget;
class UITextView;
class UITextViewEditor;

// What a text view asks and tells its delegate; every operation is optional.
class UITextViewDelegate
{
public:
    virtual ~UITextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(UITextView *) { return true; }
    virtual void textViewDidBeginEditing(UITextView *) {}
    virtual bool textViewShouldEndEditing(UITextView *) { return true; }
    virtual void textViewDidEndEditing(UITextView *) {}
    // Every user change comes here first: `range` in the current text, `text` its replacement.
    virtual bool textViewShouldChangeTextInRange(UITextView *, NSRange range, const QString &text)
    {
        Q_UNUSED(range);
        Q_UNUSED(text);
        return true;
    }
    virtual void textViewDidChange(UITextView *) {}
    virtual void textViewDidChangeSelection(UITextView *) {}
};

extern const char *const UITextViewTextDidBeginEditingNotification;
extern const char *const UITextViewTextDidChangeNotification;
extern const char *const UITextViewTextDidEndEditingNotification;

// A multi-line text editor: a real Qt plain-text editor inside the scene (typing, selection,
// clipboard, input methods, its own scrolling). The delegate vets every user change; a
// refused change leaves text and cursor as they were.
class UITextView : public UIScrollView, private UITextEditingClient
{
    Q_OBJECT
public:
    explicit UITextView(const QRectF &frame = QRectF());
    ~UITextView() override;

    QString text() const;
    // Not vetted by the delegate.
    void setText(const QString &text);
    QFont font() const { return font_; }
    void setFont(const QFont &f);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor &c);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment a);
    bool isEditable() const { return editable_; }
    void setEditable(bool e);
    bool isEditing() const { return session_->isEditing(); }
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool s);
    UIKeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(UIKeyboardType t) { keyboardType_ = t; }
    UIReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType t) { returnKeyType_ = t; }
    UIEdgeInsets textContainerInset() const { return textInset_; }
    void setTextContainerInset(const UIEdgeInsets &i) { textInset_ = i; setNeedsLayout(); }
    NSRange selectedRange() const;
    void setSelectedRange(NSRange r);

    void setDelegate(UITextViewDelegate *d);
    UITextViewDelegate *delegate() const { return delegate_.get(); }

    bool canBecomeFirstResponder() const override { return editable_ || selectable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override { return isEditing(); }

    QPlainTextEdit *plainTextEdit() const;
    void layoutSubviews() override;

private:
    void applyStyle();

    // The editing session's questions and reports.
    bool editingAllowed() const override { return editable_; }
    bool shouldBeginEditing() override;
    bool shouldEndEditing() override;
    void didBeginEditing() override;
    void didEndEditing() override;
    bool shouldChangeText(NSRange range, const QString &replacement) override;
    void didChangeText() override;
    QString editorText() const override { return text(); }
    int editorCursor() const override;
    void restoreEditor(const QString &text) override;

    UIDelegateRef<UITextViewDelegate> delegate_;
    UITextViewEditor *editor_ = nullptr;   // owned by the session's proxy
    std::unique_ptr<UITextEditing> session_;
    QFont font_;
    QColor textColor_;
    NSTextAlignment alignment_ = NSTextAlignment::Left;
    bool editable_ = true;
    bool selectable_ = true;
    UIKeyboardType keyboardType_ = UIKeyboardType::Default;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::Default;
    UIEdgeInsets textInset_ = UIEdgeInsetsMake(8, 0, 8, 0);
};
