// Text fields: the delegate vets real key events, clear and return, keyboard notifications.
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"

#include "platform/uikit/UIFont.h"

#include "tests/support/PXTestSupport.h"
#include "tests/support/PXUITestHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// Accepts deletions and digits only (the cart's count field rule), and records what it saw.
class DigitsOnly : public UITextFieldDelegate
{
public:
    struct Change { NSRange range; QString replacement; bool allowed; };
    QList<Change> changes;
    QStringList calls;
    bool allowBegin = true;
    bool allowClear = true;
    bool allowReturn = true;

    bool textFieldShouldChangeCharactersInRange(UITextField *, NSRange range, const QString &r) override
    {
        bool ok = true;
        for (QChar c : r)
            ok = ok && c.isDigit();
        changes.append({range, r, ok});
        return ok;
    }
    bool textFieldShouldBeginEditing(UITextField *) override { calls << "shouldBegin"; return allowBegin; }
    void textFieldDidBeginEditing(UITextField *) override { calls << "didBegin"; }
    bool textFieldShouldEndEditing(UITextField *) override { calls << "shouldEnd"; return true; }
    void textFieldDidEndEditing(UITextField *) override { calls << "didEnd"; }
    bool textFieldShouldClear(UITextField *) override { calls << "shouldClear"; return allowClear; }
    bool textFieldShouldReturn(UITextField *) override { calls << "shouldReturn"; return allowReturn; }
};

class ListsTextField : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
        field = new UITextField(QRectF(100, 100, 300, 40));
        field->setBorderStyle(UITextBorderStyle::RoundedRect);
        window->addSubview(field);
        field->setDelegate(&delegate);
        NSNotificationCenter::defaultCenter()->addObserver(&owner, QString(), [this](const NSNotification &n) {
            if (n.name().startsWith("UIKeyboard"))
                keyboard << n.name().mid(10, n.name().size() - 10 - 12);   // "WillShow" ...
            if (n.name() == UIKeyboardWillShowNotification)
                shownFrame = n.userInfo().value(UIKeyboardFrameEndUserInfoKey).toRectF();
        });
        field->addTarget(&owner, [this](UIControl *, UIEvent *) { ++editingChanged; }, UIControlEventEditingChanged);
    }
    void TearDown() override
    {
        field->resignFirstResponder();
        window.reset();
    }

    std::unique_ptr<UIWindow> window;
    UITextField *field = nullptr;
    DigitsOnly delegate;
    QObject owner;
    QStringList keyboard;
    QRectF shownFrame;
    int editingChanged = 0;
};

TEST_F(ListsTextField, TheDelegateVetsTypingDeletingAndPasting)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    QLineEdit *edit = field->lineEdit();
    QTest::keyClicks(edit, "12a3");
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(editingChanged, 3);
    ASSERT_EQ(delegate.changes.size(), 4);
    EXPECT_EQ(delegate.changes[2].range, (NSRange{2, 0}));
    EXPECT_EQ(delegate.changes[2].replacement, "a");
    EXPECT_FALSE(delegate.changes[2].allowed);
    EXPECT_EQ(delegate.changes[3].range, (NSRange{2, 0}));   // after the refusal, at the same place
    EXPECT_EQ(edit->cursorPosition(), 3);

    // Deleting in the middle: the range names the removed character.
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "13");
    EXPECT_EQ(delegate.changes.last().range, (NSRange{1, 1}));
    EXPECT_EQ(delegate.changes.last().replacement, "");

    // Typing a repeated digit reports where it went, not where it could have gone.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "3");
    EXPECT_EQ(delegate.changes.last().range, (NSRange{2, 0}));

    // A paste with a letter in it is refused whole; a clean one is one change.
    QApplication::clipboard()->setText("45x");
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(field->text(), "133");
    QApplication::clipboard()->setText("45");
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(field->text(), "13345");
    EXPECT_EQ(delegate.changes.last().range, (NSRange{3, 0}));
    EXPECT_EQ(delegate.changes.last().replacement, "45");

    // Selecting everything and typing over it replaces the whole range.
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(field->text(), "13345");
    EXPECT_EQ(delegate.changes.last().range, (NSRange{0, 5}));
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(field->text(), "9");

    // Text set by code is not vetted.
    const int seen = int(delegate.changes.size());
    field->setText("abc");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(delegate.changes.size(), seen);
}

TEST_F(ListsTextField, KeyboardNotificationsFollowTheFirstResponder)
{
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(keyboard, (QStringList{"WillShow", "DidShow"}));
    // A desktop has no on-screen keyboard: the notifications come, with an empty frame along
    // the screen's bottom edge that covers nothing.
    EXPECT_EQ(shownFrame, QRectF(0, 768, 1024, 0));
    EXPECT_FALSE(UITextFieldKeyboard::coversScreen());
    EXPECT_EQ(delegate.calls, (QStringList{"shouldBegin", "didBegin"}));

    // Moving to another field keeps the keyboard up: shows again, never hides.
    auto *second = new UITextField(QRectF(100, 200, 300, 40));
    window->addSubview(second);
    keyboard.clear();
    EXPECT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(keyboard, (QStringList{"WillShow", "DidShow"}));
    EXPECT_EQ(delegate.calls.mid(2), (QStringList{"shouldEnd", "didEnd"}));

    keyboard.clear();
    EXPECT_TRUE(second->resignFirstResponder());
    EXPECT_EQ(keyboard, (QStringList{"WillHide", "DidHide"}));
    EXPECT_FALSE(UITextFieldKeyboard::isVisible());

    // A field whose delegate refuses to begin never takes the keyboard.
    keyboard.clear();
    delegate.allowBegin = false;
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(keyboard.isEmpty());
}

// A tablet's keyboard, stood in: the same notifications carry its frame.
TEST_F(ListsTextField, AnOnScreenKeyboardReportsItsFrame)
{
    UITextFieldKeyboard::setHeight(352);
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->resignFirstResponder());
    UITextFieldKeyboard::setHeight(0);
    EXPECT_EQ(keyboard, (QStringList{"WillShow", "DidShow", "WillHide", "DidHide"}));
    EXPECT_EQ(shownFrame, QRectF(0, 768 - 352, 1024, 352));
}

TEST_F(ListsTextField, ReturnAndClearAskTheDelegate)
{
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    ASSERT_TRUE(field->becomeFirstResponder());
    QTest::keyClicks(field->lineEdit(), "42");
    editingChanged = 0;

    delegate.allowClear = false;
    field->clearButtonTapped();
    EXPECT_EQ(field->text(), "42");
    delegate.allowClear = true;
    field->clearButtonTapped();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(editingChanged, 1);

    // Return asks the delegate; with an end-on-exit action the field also gives up the keyboard.
    int exits = 0;
    field->addTarget(&owner, [&](UIControl *, UIEvent *) { ++exits; }, UIControlEventEditingDidEndOnExit);
    delegate.allowReturn = false;
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(field->isFirstResponder());
    delegate.allowReturn = true;
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(delegate.calls.count("shouldReturn"), 2);
}

TEST_F(ListsTextField, SideViewsFollowTheirModesAndNarrowTheText)
{
    auto *left = new UIView(QRectF(0, 0, 30, 20));
    auto *right = new UIView(QRectF(0, 0, 40, 20));
    field->setLeftView(left);
    field->setLeftViewMode(UITextFieldViewMode::Always);
    field->setRightView(right);
    field->setRightViewMode(UITextFieldViewMode::UnlessEditing);
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    field->layoutIfNeeded();
    EXPECT_EQ(left->frame(), QRectF(0, 10, 30, 20));
    EXPECT_EQ(right->frame(), QRectF(260, 10, 40, 20));
    EXPECT_FALSE(right->isHidden());
    QRectF text = field->textRectForBounds(field->bounds());
    EXPECT_EQ(text.left(), 30);
    EXPECT_EQ(text.right(), 260);

    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(right->isHidden());
    // The clear button shows only while there is text to clear.
    const QRectF empty = field->textRectForBounds(field->bounds());
    QTest::keyClicks(field->lineEdit(), "7");
    const QRectF typed = field->textRectForBounds(field->bounds());
    EXPECT_LT(typed.right(), empty.right());
    field->resignFirstResponder();
    EXPECT_FALSE(right->isHidden());
}

TEST_F(ListsTextField, SecureEntryAndPlaceholderReachTheEditor)
{
    field->setSecureTextEntry(true);
    field->setPlaceholder("密码");
    field->setKeyboardType(UIKeyboardType::NumberPad);
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field->lineEdit()->placeholderText(), "密码");
    EXPECT_EQ(field->keyboardType(), UIKeyboardType::NumberPad);
    field->setEnabled(false);
    EXPECT_FALSE(field->becomeFirstResponder());
}

// --- a field before its editor is made --------------------------------------------------------

struct RestingFieldCase
{
    const char *name;
    QString text;
    QString placeholder;
    NSTextAlignment alignment;
    bool secure;
    double width;
};

UITextField *addRestingField(UIView *parent, const RestingFieldCase &c, double y)
{
    auto *field = new UITextField(QRectF(20, y, c.width, 36));
    field->setBorderStyle(UITextBorderStyle::RoundedRect);
    field->setFont(UIFont::systemFontOfSize(15));
    field->setTextColor(QColor(102, 102, 102));
    field->setTextAlignment(c.alignment);
    field->setSecureTextEntry(c.secure);
    field->setPlaceholder(c.placeholder);
    field->setText(c.text);
    parent->addSubview(field);
    return field;
}

// Until it is needed the field draws its text itself: it must look exactly as its editor.
TEST(ListsTextFieldResting, LooksAsItsEditorDraws)
{
    const RestingFieldCase cases[] = {
        {"left", "12345", "", NSTextAlignment::Left, false, 300},
        {"centred count", "1", "", NSTextAlignment::Center, false, 34},
        {"centred wider", "128", "", NSTextAlignment::Center, false, 121},
        {"right", "99.50", "", NSTextAlignment::Right, false, 200},
        {"placeholder", "", "请输入关键字", NSTextAlignment::Left, false, 300},
        {"centred placeholder", "", "数量", NSTextAlignment::Center, false, 120},
        {"long placeholder", "", "请输入您的详细收货地址", NSTextAlignment::Left, false, 90},
        {"password", "secret1", "密码", NSTextAlignment::Left, true, 300},
        {"text longer than the field", "a text much longer than its field", "", NSTextAlignment::Left, false, 90},
        {"chinese", "北京市朝阳区", "", NSTextAlignment::Left, false, 300},
    };
    UIWindow window(QRectF(0, 0, 1024, 768));
    const RestingFieldCase empty{"empty", "", "", NSTextAlignment::Left, false, 0};
    for (const RestingFieldCase &c : cases) {
        SCOPED_TRACE(c.name);
        UITextField *resting = addRestingField(&window, c, 20);
        UITextField *edited = addRestingField(&window, c, 80);
        RestingFieldCase blankCase = empty;
        blankCase.width = c.width;
        UITextField *blank = addRestingField(&window, blankCase, 140);
        ASSERT_NE(edited->lineEdit(), nullptr);
        for (double scale : {1.0, 2.0}) {
            const QImage look = resting->snapshotImage(scale);
            EXPECT_EQ(look, edited->snapshotImage(scale)) << "scale " << scale;
            EXPECT_NE(look, blank->snapshotImage(scale)) << "scale " << scale;
        }
        EXPECT_FALSE(resting->hasEditor());
        EXPECT_EQ(resting->text(), c.text);
        // An empty field's text is empty, never null, with or without its editor.
        EXPECT_FALSE(blank->text().isNull());
        EXPECT_FALSE(blank->hasEditor());
        delete resting;
        delete edited;
        delete blank;
    }
}

// The first tap lands on the field itself: it begins editing with the cursor where the editor
// would have put it for that tap (a tap beside the text area leaves it at the end).
TEST(ListsTextFieldResting, FirstTapPlacesTheCursorAsTheEditorWould)
{
    auto window = pxui::makeWindow();
    const struct
    {
        NSTextAlignment alignment;
        double x;
    } taps[] = {
        {NSTextAlignment::Left, 4},    {NSTextAlignment::Left, 31},    {NSTextAlignment::Left, 58},
        {NSTextAlignment::Left, 250},  {NSTextAlignment::Center, 150}, {NSTextAlignment::Center, 128},
        {NSTextAlignment::Right, 270}, {NSTextAlignment::Right, 297},
    };
    for (const auto &t : taps) {
        SCOPED_TRACE(t.x);
        const RestingFieldCase c{"tap", "1234567890", "", t.alignment, false, 300};
        UITextField *resting = addRestingField(window.get(), c, 100);
        UITextField *edited = addRestingField(window.get(), c, 200);
        QLineEdit *editor = edited->lineEdit();
        window->snapshotImage();   // the editor has drawn once, so it knows its scrolling
        const QPointF inField(t.x, 18);
        const QRectF textRect = edited->textRectForBounds(edited->bounds());
        const int expected = textRect.contains(inField) ? editor->cursorPositionAt((inField - textRect.topLeft()).toPoint())
                                                        : int(c.text.size());
        pxui::tapAt(window.get(), resting->convertToWindow(inField));
        ASSERT_TRUE(resting->isFirstResponder());
        ASSERT_TRUE(resting->hasEditor());
        EXPECT_EQ(resting->lineEdit()->cursorPosition(), expected);
        resting->resignFirstResponder();
        delete resting;
        delete edited;
    }
}

} // namespace
