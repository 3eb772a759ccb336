// The feedback form: what it sends, the empty text, the first tap while typing, the answers.

#include "Classes/Login/PXUserInfo.h"
#include "Classes/MyPelora/MyFeedback/MyFeedbackViewController.h"
#include "MallFeedbackActions.h"
#include "src/Classes/MyPelora/SecondCentre/SecondCentreTestSupport.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UITextView.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class FeedbackFormTest : public SecondCentreTest
{
protected:
    void TearDown() override
    {
        closeScreens();
        SecondCentreTest::TearDown();
    }
    MyFeedbackViewController *openForm()
    {
        form = new MyFeedbackViewController();
        PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(form, 3);
        pxui::settle(2000);
        return form;
    }
    QList<MallFeedbackStore::FormFeedback> kept() const { return MallFeedbackStore::of(server.get())->forms(); }

    QPointer<MyFeedbackViewController> form;
};

} // namespace

TEST_F(FeedbackFormTest, SendingAKindWithTextAndContact)
{
    PXUserInfo::sharedUserInfo()->setPhone(QStringLiteral("13800000000"));
    PXUserInfo::sharedUserInfo()->saveUserInfo();
    MyFeedbackViewController *f = openForm();
    EXPECT_EQ(f->numberField()->text(), QStringLiteral("13800000000"));
    EXPECT_EQ(f->tableView()->numberOfRowsInSection(0), 4);
    pxui::saveSnapshot(window.get(), QStringLiteral("second_centre_feedback_panel"));

    // "故障报错" is the third kind.
    ASSERT_TRUE(pxui::tap(f->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0))));
    EXPECT_EQ(f->selectedType(), 2);
    f->textInputView()->setText(QStringLiteral("付款后页面白屏 & 没反应"));
    ASSERT_TRUE(pxui::tap(f->confirmButton()));
    ASSERT_TRUE(pxui::runUntil([&] { return kept().size() == 1; }, 8000));
    const auto sent = kept().first();
    EXPECT_EQ(sent.type, QStringLiteral("3"));
    EXPECT_EQ(sent.content, QStringLiteral("iPhone OS_iPad_7.1_3.4.5_付款后页面白屏 & 没反应"));
    EXPECT_EQ(sent.mobile, QStringLiteral("13800000000"));
    // The thanks; text and contact cleared, the kind kept.
    ASSERT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() != nullptr; }));
    EXPECT_TRUE(pxui::findByText(PXAlertView::currentAlert(), MyFeedbackViewController::kThanksText));
    EXPECT_TRUE(f->textInputView()->text().isEmpty());
    EXPECT_TRUE(f->numberField()->text().isEmpty());
    EXPECT_FALSE(f->FeedBackReminder()->isHidden());
    EXPECT_EQ(f->selectedType(), 2);
    // Neither the text nor the contact reaches a debug line.
    const QString logged = PXOldService::redactedForLog(server->lastRequest(QStringLiteral("add_feedback"))->path + QLatin1Char('?') +
                                                        server->lastRequest(QStringLiteral("add_feedback"))->query);
    EXPECT_TRUE(logged.contains(QStringLiteral("&content=***")));
    EXPECT_TRUE(logged.contains(QStringLiteral("&mobile=***")));
    EXPECT_TRUE(logged.contains(QStringLiteral("&feedback_type=3")));
    EXPECT_FALSE(logged.contains(QStringLiteral("13800000000")));
}

TEST_F(FeedbackFormTest, EmptyTextFirstTapAndFailures)
{
    // A one-character phone is no contact.
    PXUserInfo::sharedUserInfo()->setPhone(QStringLiteral("1"));
    PXUserInfo::sharedUserInfo()->saveUserInfo();
    MyFeedbackViewController *f = openForm();
    EXPECT_TRUE(f->numberField()->text().isEmpty());
    const int asked = server->requestCount(QStringLiteral("add_feedback"));
    f->btnPress();
    EXPECT_EQ(toastText(f->view()), MyFeedbackViewController::kEmptyText);
    pxui::runFor(300);
    EXPECT_EQ(server->requestCount(QStringLiteral("add_feedback")), asked);

    // While the text is typed, the first tap only closes the keyboard; the second sends.
    ASSERT_TRUE(f->textInputView()->becomeFirstResponder());
    EXPECT_TRUE(f->FeedBackReminder()->isHidden());
    f->textInputView()->setText(QStringLiteral("配送太慢"));
    f->btnPress();
    EXPECT_FALSE(f->textInputView()->isEditing());
    pxui::runFor(300);
    EXPECT_EQ(server->requestCount(QStringLiteral("add_feedback")), asked);
    f->btnPress();
    ASSERT_TRUE(pxui::runUntil([&] { return kept().size() == 1; }, 8000));
    EXPECT_EQ(kept().first().type, QStringLiteral("1"));
    closeScreens();

    // A refused or lost request keeps what was written.
    const struct {
        MallFault fault;
        QString text;
    } failures[] = {{MallFault::answer(QStringLiteral("add_feedback"), R"({"errorCode":7,"errorMsg":"提交太频繁"})"), QStringLiteral("提交太频繁")},
                    {MallFault::of(MallFault::Kind::Drop, QStringLiteral("add_feedback"), -1), MyFeedbackViewController::kNetworkText}};
    for (const auto &c : failures) {
        server->clearFaults();
        server->armFault(c.fault);
        f = openForm();
        f->textInputView()->setText(QStringLiteral("再试一次"));
        f->numberField()->setText(QStringLiteral("me@example.com"));
        f->btnPress();
        ASSERT_TRUE(pxui::runUntil([&] { return toastText(f->view()) == c.text; }, 8000)) << c.text.toStdString();
        // The error text in the spinner toast, as the mall's other failed requests show it.
        EXPECT_EQ(MBProgressHUD::HUDForView(f->view())->mode(), MBProgressHUDMode::Indeterminate);
        EXPECT_EQ(f->textInputView()->text(), QStringLiteral("再试一次"));
        EXPECT_EQ(f->numberField()->text(), QStringLiteral("me@example.com"));
        closeScreens();
    }
}

// A shopper typing the feedback turns the wheel over the kinds' table, which shows all its rows:
// the table stays where it is and the text box keeps its focus, the typing going on after it.
TEST_F(FeedbackFormTest, TheWheelOverTheKindsLeavesTheTypingAlone)
{
    MyFeedbackViewController *f = openForm();
    UITextView *text = f->textInputView();
    // Focused as the form's own first tap focuses it (the editor takes the click itself).
    ASSERT_TRUE(text->becomeFirstResponder());
    QTest::keyClicks(text->plainTextEdit(), QStringLiteral("ab"));
    double highest = 0;
    QObject::connect(f->tableView(), &UIScrollView::contentOffsetChanged, f->tableView(),
                     [&](const QPointF &o) { highest = std::min(highest, o.y()); });
    for (int i = 0; i < 3; ++i)
        pxui::wheelAt(window.get(), pxui::centerOf(f->tableView()), -1);
    pxui::settle();
    EXPECT_DOUBLE_EQ(f->tableView()->contentOffset().y(), 0);
    EXPECT_DOUBLE_EQ(highest, 0);
    EXPECT_TRUE(text->isFirstResponder());
    EXPECT_TRUE(text->plainTextEdit()->hasFocus()) << "the caret stays in the field";
    // Typed where the keyboard's keys go, as the shopper types.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cd"));
    EXPECT_EQ(text->text(), QStringLiteral("abcd"));
}
