// The alert's phone layout: chosen by the idiom, proportional to a 375-point screen, the two
// delayed message placements, the buttons side by side, and the window backdrop.

#include "PXDevLib/PXUILib/PXAlertView/PXiPhoneAlertViewBehavior.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

namespace {

// A phone of the given width for one test; the tablet comes back afterwards.
class WidgetPhoneAlertTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        UIDevice::currentDevice()->setUserInterfaceIdiom(UIUserInterfaceIdiom::Phone);
        UIScreen::mainScreen()->setBoundsSize(QSizeF(375, 667));
        UIView::setAnimationSpeedFactor(0);
    }
    void TearDown() override
    {
        PXAlertView *alert = PXAlertView::currentAlert();
        if (alert)
            alert->removeFromSuperview();
        UIView::setAnimationSpeedFactor(1);
        UIScreen::mainScreen()->setBoundsSize(QSizeF(UIScreen::kWidth, UIScreen::kHeight));
        UIDevice::currentDevice()->setUserInterfaceIdiom(UIUserInterfaceIdiom::Pad);
        PXTestCase::TearDown();
    }
    // Opens an alert and lets it lay out; its message placements come later, on their timers.
    PXAlertView *open(const QString &title, const QString &message, QList<PXAlertButton> others = {})
    {
        PXAlertView::callAlert(title, message, &target, QStringLiteral("确定"), [this] { taps << 0; }, others);
        PXAlertView *alert = PXAlertView::currentAlert();
        EXPECT_TRUE(pxui::settle());
        return alert;
    }
    QObject target;
    QList<int> taps;
};

const QString kOneLine = QStringLiteral("确定删除?");
const QString kLong = QStringLiteral("这是一条很长的提示信息，它会折成好几行，所以按钮要往下移动，"
                                     "盒子也要跟着变高，一直到整段文字都能放得下为止。再加一句话让它更长一些。");

} // namespace

TEST_F(WidgetPhoneAlertTest, ProportionalLayoutAtThreeHundredSeventyFive)
{
    auto window = pxui::makeWindow();
    EXPECT_EQ(PXiPhoneAlertViewBehavior::k(105), 105);
    EXPECT_DOUBLE_EQ(PXAlertView::alertWidth(), 375 * 0.690625);
    struct Case {
        const char *name;
        QString title;
        QString message;
        double messageY;
        bool isLong;
    };
    const QList<Case> cases{
        {"title and one line", QStringLiteral("提示"), kOneLine, 38, false},
        {"title and a long message", QStringLiteral("提示"), kLong, 38, true},
        {"one line without a title", QString(), kOneLine, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PXAlertView *alert = open(c.title, c.message, {{QStringLiteral("取消"), [this] { taps << 1; }}});
        ASSERT_TRUE(alert);
        ASSERT_TRUE(dynamic_cast<PXiPhoneAlertViewBehavior *>(alert->behaviorObject()));
        UIView *box = alert->viewWithTag(PXAlertView::kBoxTag);
        auto *message = dynamic_cast<UILabel *>(alert->viewWithTag(PXAlertView::kMessageTag));
        UIView *container = alert->viewWithTag(PXAlertView::kButtonContainerTag);
        UIView *line = alert->viewWithTag(PXiPhoneAlertViewBehavior::kTextsLineTag);
        ASSERT_TRUE(box && message && container && line);
        const double a = container->frame().y();
        // The message starts 70 down; the first placement puts it at the top of the text area,
        // and a long message's second one gives it the height that pushed the buttons down.
        ASSERT_TRUE(pxui::runUntil([&] {
            return message->frame().y() == c.messageY && (!c.isLong || message->frame().height() + 38 == a);
        })) << "the message placed";
        if (c.isLong) {
            // The second placement: the label is 20 + th high and the buttons start 38 below it.
            EXPECT_GT(a, 105);
            EXPECT_DOUBLE_EQ(a, message->frame().height() + 38);
        } else {
            EXPECT_EQ(a, 105);
            EXPECT_EQ(message->frame().height(), c.title.isEmpty() ? 105 : 67);
        }
        EXPECT_EQ(message->frame().y(), c.messageY);
        EXPECT_EQ(line->frame().y(), a - 0.5);
        EXPECT_EQ(container->frame().height(), 45);
        EXPECT_EQ(box->bounds().height(), a + 45);
        EXPECT_DOUBLE_EQ(box->center().y(), 667 / 2.0);
        // A phone held in landscape turns the box.
        EXPECT_FALSE(box->transform().isIdentity());
        if (!c.title.isEmpty()) {
            EXPECT_EQ(alert->viewWithTag(PXAlertView::kTitleTag)->frame().y(), 20);
        }

        // Two buttons split the width: the confirm button left, one grey line between them.
        const QList<UIButton *> buttons = PXAlertView::buttonsIn(container);
        ASSERT_EQ(buttons.size(), 2);
        UIButton *confirm = buttons[0]->tag() == 0 ? buttons[0] : buttons[1];
        UIButton *other = confirm == buttons[0] ? buttons[1] : buttons[0];
        EXPECT_EQ(confirm->frame(), QRectF(0, 0, 129, 45));
        EXPECT_EQ(other->frame(), QRectF(129, 0, 130, 45));
        UIView *divider = confirm->viewWithTag(PXiPhoneAlertViewBehavior::kButtonLineTag);
        ASSERT_TRUE(divider);
        EXPECT_EQ(divider->frame(), QRectF(128.5, 0, 0.5, 45));
        EXPECT_FALSE(other->viewWithTag(PXiPhoneAlertViewBehavior::kButtonLineTag));
        if (c.isLong)
            pxui::saveSnapshot(window.get(), QStringLiteral("phone_alert_long"));
        alert->removeFromSuperview();
        if (UIView *back = window->viewWithTag(PXAlertView::kWindowBackdropTag))
            back->removeFromSuperview();
        pxui::runFor(1);
    }
}

TEST_F(WidgetPhoneAlertTest, BackdropDimsTheWindowAndButtonsActAndClose)
{
    auto window = pxui::makeWindow();
    struct Case {
        const char *name;
        std::function<void()> open;
        double alpha;
    };
    const QList<Case> cases{
        {"basic form", [this] { PXAlertView::callAlert(QStringLiteral("提示"), kOneLine, &target, QStringLiteral("好"),
                                                       [this] { taps << 0; }); }, 0.6},
        {"alignment form", [this] { PXAlertView::callAlert(QStringLiteral("提示"), kOneLine, 0, &target,
                                                           QStringLiteral("好"), [this] { taps << 0; }); }, 0.7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        taps.clear();
        c.open();
        PXAlertView *alert = PXAlertView::currentAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->superview(), window.get());
        UIView *back = window->viewWithTag(PXAlertView::kWindowBackdropTag);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->frame(), window->bounds());
        EXPECT_NEAR(back->backgroundColor().alphaF(), c.alpha, 0.01);
        ASSERT_TRUE(pxui::settle());
        // A second alert waits for the first to go.
        PXAlertView::callAlert(QStringLiteral("另一个"), kOneLine);
        EXPECT_EQ(PXAlertView::currentAlert(), alert);
        QPointer<UIView> backGuard(back);
        ASSERT_TRUE(pxui::tap(PXAlertView::buttonsIn(alert->viewWithTag(PXAlertView::kButtonContainerTag)).first()));
        EXPECT_EQ(taps, QList<int>{0});
        EXPECT_TRUE(pxui::runUntil([&] { return !PXAlertView::currentAlert() && !backGuard; }));
    }
}
