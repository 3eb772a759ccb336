#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UITextEditing.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <memory>

class QLineEdit;
class QGraphicsProxyWidget;
class UITextField;
class UITextFieldEditor;
class UIButton;

enum class UITextBorderStyle { None, Line, Bezel, RoundedRect };
enum class UITextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class UIKeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad, Twitter, WebSearch };
enum class UIReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
enum class UITextAutocapitalizationType { None, Words, Sentences, AllCharacters };
enum class UITextAutocorrectionType { Default, No, Yes };
enum class UIKeyboardAppearance { Default, Dark, Light };

extern const char *const UITextFieldTextDidBeginEditingNotification;
extern const char *const UITextFieldTextDidChangeNotification;
extern const char *const UITextFieldTextDidEndEditingNotification;

// What a text field asks and tells its delegate; every operation is optional.
class UITextFieldDelegate
{
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField *) { return true; }
    virtual void textFieldDidBeginEditing(UITextField *) {}
    virtual bool textFieldShouldEndEditing(UITextField *) { return true; }
    virtual void textFieldDidEndEditing(UITextField *) {}
    // Every change the user makes (typing, deleting, pasting, cutting, input methods) comes
    // here first: `range` is what is replaced in the current text, `replacement` the new text.
    virtual bool textFieldShouldChangeCharactersInRange(UITextField *, NSRange range, const QString &replacement)
    {
        Q_UNUSED(range);
        Q_UNUSED(replacement);
        return true;
    }
    virtual bool textFieldShouldClear(UITextField *) { return true; }
    virtual bool textFieldShouldReturn(UITextField *) { return true; }
};

// A one-line text editor: a real Qt line edit inside the scene, so that typing, selection,
// clipboard and input methods work. The delegate vets every change; a refused change leaves
// the text and cursor as they were. The Qt editor is made on first need (first responder, a
// tap, `lineEdit()`): until then the field keeps its text itself and draws it as the editor
// would, since most fields on a page are only looked at and a Qt editor is costly to make.
class UITextField : public UIControl, private UITextEditingClient
{
    Q_OBJECT
public:
    explicit UITextField(const QRectF &frame = QRectF());
    ~UITextField() override;

    QString text() const;
    // Setting the text by code is not vetted by the delegate (like the original).
    void setText(const QString &text);
    QString placeholder() const { return placeholder_; }
    void setPlaceholder(const QString &p);
    QFont font() const { return font_; }
    void setFont(const QFont &f);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor &c);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment a);
    UITextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(UITextBorderStyle s);
    UIControlContentVerticalAlignment verticalAlignment() const { return contentVerticalAlignment(); }

    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool s);
    UIKeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(UIKeyboardType t);
    UIReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType t) { returnKeyType_ = t; }
    UITextAutocapitalizationType autocapitalizationType() const { return autocap_; }
    void setAutocapitalizationType(UITextAutocapitalizationType t) { autocap_ = t; }
    UITextAutocorrectionType autocorrectionType() const { return autocorrect_; }
    void setAutocorrectionType(UITextAutocorrectionType t) { autocorrect_ = t; }
    UIKeyboardAppearance keyboardAppearance() const { return keyboardAppearance_; }
    void setKeyboardAppearance(UIKeyboardAppearance a) { keyboardAppearance_ = a; }
    bool clearsOnBeginEditing() const { return clearsOnBegin_; }
    void setClearsOnBeginEditing(bool c) { clearsOnBegin_ = c; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFont_; }
    void setAdjustsFontSizeToFitWidth(bool a) { adjustsFont_ = a; }
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double s) { minimumFontSize_ = s; }

    UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(UITextFieldViewMode m);
    // Side views are owned by the field once set.
    UIView *leftView() const { return leftView_; }
    void setLeftView(UIView *v);
    UITextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(UITextFieldViewMode m);
    UIView *rightView() const { return rightView_; }
    void setRightView(UIView *v);
    UITextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(UITextFieldViewMode m);
    UIView *inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(UIView *v) { inputAccessoryView_ = v; }

    void setEnabled(bool e) override;
    bool isEditing() const { return session_ && session_->isEditing(); }

    void setDelegate(UITextFieldDelegate *d) { delegate_.set(d); }
    UITextFieldDelegate *delegate() const { return delegate_.get(); }

    // --- first responder ----------------------------------------------------------------------
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;

    // --- geometry -----------------------------------------------------------------------------
    virtual QRectF textRectForBounds(const QRectF &bounds) const;
    virtual QRectF editingRectForBounds(const QRectF &bounds) const;
    virtual QRectF clearButtonRectForBounds(const QRectF &bounds) const;
    virtual QRectF leftViewRectForBounds(const QRectF &bounds) const;
    virtual QRectF rightViewRectForBounds(const QRectF &bounds) const;
    virtual QRectF placeholderRectForBounds(const QRectF &bounds) const;

    // Presses the clear button (what a tap on it does).
    void clearButtonTapped();
    // The embedded Qt editor (tests send key events to it); made now if not made yet.
    QLineEdit *lineEdit() const;
    // Whether the Qt editor has been made (diagnostics and tests).
    bool hasEditor() const { return editor_ != nullptr; }

    void layoutSubviews() override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

protected:
    void paintContent(QPainter *painter) override;

private:
    friend class UITextFieldEditor;
    void editorReturnPressed();
    bool sideViewShown(UITextFieldViewMode mode) const;
    void updateSideViews();
    void applyEditorStyle();
    UITextFieldEditor *ensureEditor();
    QRectF editorRect() const;
    // The resting look before the editor exists: the text (or placeholder) where the editor
    // would draw it.
    struct RestingText;
    void layRestingText(RestingText &t) const;
    void paintRestingText(QPainter *painter) const;
    int restingCursorAt(const QPointF &point) const;

    // The editing session's questions and reports.
    bool editingAllowed() const override { return isEnabled(); }
    bool shouldBeginEditing() override;
    bool shouldEndEditing() override;
    void didBeginEditing() override;
    void didEndEditing() override;
    bool shouldChangeText(NSRange range, const QString &replacement) override;
    void didChangeText() override;
    QString editorText() const override { return text(); }
    int editorCursor() const override;
    void restoreEditor(const QString &text) override;

    UIDelegateRef<UITextFieldDelegate> delegate_;
    UITextFieldEditor *editor_ = nullptr;       // owned by the session's proxy; made on first need
    std::unique_ptr<UITextEditing> session_;    // made with the editor
    QString text_;                              // the text while there is no editor
    QString placeholder_;
    QFont font_;
    QColor textColor_;
    NSTextAlignment alignment_ = NSTextAlignment::Left;
    UITextBorderStyle borderStyle_ = UITextBorderStyle::None;
    bool secure_ = false;
    UIKeyboardType keyboardType_ = UIKeyboardType::Default;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::Default;
    UITextAutocapitalizationType autocap_ = UITextAutocapitalizationType::Sentences;
    UITextAutocorrectionType autocorrect_ = UITextAutocorrectionType::Default;
    UIKeyboardAppearance keyboardAppearance_ = UIKeyboardAppearance::Default;
    bool clearsOnBegin_ = false;
    bool adjustsFont_ = false;
    double minimumFontSize_ = 0;
    UITextFieldViewMode clearButtonMode_ = UITextFieldViewMode::Never;
    QPointer<UIView> leftView_;
    QPointer<UIView> rightView_;
    QPointer<UIView> inputAccessoryView_;
    QPointer<UIButton> clearButton_;
    UITextFieldViewMode leftViewMode_ = UITextFieldViewMode::Never;
    UITextFieldViewMode rightViewMode_ = UITextFieldViewMode::Never;
};
