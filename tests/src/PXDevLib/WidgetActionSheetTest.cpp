// The action sheet and its frosted backdrop: the layout table, one sheet at a time, buttons
// that act and close, taps outside, and actions of a target that is gone.

#include "PXDevLib/PXUILib/PXActionSheet/PXActionSheet.h"
#include "PXDevLib/PXUILib/PXActionSheet/PXEffectView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITextView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

// Adds nothing to PXTestCase; the tests that show a sheet make their own window.
class WidgetActionSheetTest : public PXTestCase
{
};

TEST_F(WidgetActionSheetTest, LayoutTable)
{
    // Expected geometry for one title height and one button count; a title of -1 is the no-title
    // case, as the rows below show.
    struct Case {
        const char *name;
        double title;
        int buttons;
        QList<double> buttonYs;
        QList<double> lineYs;
        double cancelY;
        double height;
    };
    // Traced from the first row: the buttons start 0.5 below the 30-point title and are 44 apart
    // (30.5, 74.5). A line sits at the foot of the title and under each button. The cancel button
    // starts 0.5 below the last line (119) and is 44 tall, which gives 163.
    const QList<Case> cases{
        {"title 30, two buttons", 30, 2, {30.5, 74.5}, {30, 74.5, 118.5}, 119, 163},
        {"no title", -1, 2, {0, 44}, {44, 88}, 88.5, 132.5},
        {"no title, three buttons", -1, 3, {0, 44, 88}, {44, 88, 132}, 132.5, 176.5},
        {"a title and no button", 40, 0, {}, {40, 40.5}, 41, 85},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PXActionSheet::Layout l = PXActionSheet::layoutFor(c.title, c.buttons);
        EXPECT_EQ(l.buttonYs, c.buttonYs);
        EXPECT_EQ(l.lineYs, c.lineYs);
        EXPECT_EQ(l.cancelY, c.cancelY);
        EXPECT_EQ(l.height, c.height);
    }
}

TEST_F(WidgetActionSheetTest, OpensOnceActsAndCloses)
{
    auto window = pxui::makeWindow();
    QStringList done;
    QObject target;
    // Four entries are passed, but the expectations below find only two buttons; the third entry
    // has an empty action.
    auto *sheet = PXActionSheet::callWithTitle(QStringLiteral("分享到"), &target,
                                               {{QStringLiteral("微博"), [&] { done << QStringLiteral("weibo"); }},
                                                {QStringLiteral("微信"), [&] { done << QStringLiteral("wechat"); }},
                                                {QStringLiteral("无动作"), {}},
                                                {QStringLiteral("不会出现"), [&] { done << QStringLiteral("never"); }}});
    ASSERT_TRUE(sheet);
    // While the first sheet is open, a second call returns null, so only one sheet exists at a
    // time.
    EXPECT_FALSE(PXActionSheet::callWithTitle(QString(), &target, {{QStringLiteral("x"), [] {}}}));
    // The shared frosted backdrop is attached to the window as soon as the sheet is called, before
    // any settling.
    EXPECT_EQ(PXEffectView::sharedView()->superview(), window.get());
    EXPECT_TRUE(pxui::settle());
    ASSERT_EQ(sheet->buttons().size(), 2);
    UIView *container = pxui::findByTag(sheet, PXActionSheet::kContainerTag);
    ASSERT_EQ(container, sheet->container());
    EXPECT_TRUE(pxui::findByTag(sheet, PXActionSheet::kTitleTag));
    const double titleHeight = sheet->titleView()->frame().height();
    // The sum is formed in float and then widened, so the exact comparison expects the
    // float-rounded title height plus the 0.5 gap.
    EXPECT_EQ(sheet->buttons()[0]->frame().y(), double(float(titleHeight) + 0.5f));
    EXPECT_DOUBLE_EQ(container->frame().bottom(), 768);
    EXPECT_EQ(sheet->cancelButton()->titleForState(UIControlStateNormal), QStringLiteral("取消"));
    EXPECT_DOUBLE_EQ(PXEffectView::sharedView()->effectView()->alpha(), PXEffectView::kEffectAlpha);
    EXPECT_FALSE(PXEffectView::sharedView()->effectView()->image().isNull());
    pxui::saveSnapshot(window.get(), QStringLiteral("action_sheet_open"));

    // Tapping the second button runs only its own action. The sheet then closes by itself, and
    // once things settle the backdrop leaves the window.
    ASSERT_TRUE(pxui::tap(sheet->buttons()[1]));
    EXPECT_EQ(done, QStringList{QStringLiteral("wechat")});
    EXPECT_TRUE(pxui::runUntil([] { return !PXActionSheet::openSheet(); }));
    EXPECT_TRUE(pxui::settle());
    EXPECT_FALSE(PXEffectView::sharedView()->superview());
}

TEST_F(WidgetActionSheetTest, TapOutsideClosesAndAGoneTargetIsNotCalled)
{
    auto window = pxui::makeWindow();
    int calls = 0;
    auto target = std::make_unique<QObject>();
    auto *sheet = PXActionSheet::callWithTitle(QString(), target.get(), {{QStringLiteral("删除"), [&] { ++calls; }}});
    ASSERT_TRUE(sheet);
    pxui::settle();
    EXPECT_FALSE(sheet->titleView());
    EXPECT_EQ(sheet->buttons()[0]->frame().y(), 0);
    // The target is destroyed before the tap, so the button's action must not run, yet the sheet
    // still closes.
    target.reset();
    ASSERT_TRUE(pxui::tap(sheet->buttons()[0]));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(pxui::runUntil([] { return !PXActionSheet::openSheet(); }));
    pxui::settle();

    sheet = PXActionSheet::callWithTitle(QString(), nullptr, {{QStringLiteral("好"), [&] { ++calls; }}});
    ASSERT_TRUE(sheet);
    pxui::settle();
    // With no target at all, a tap far from the sheet closes it without running the action.
    pxui::tapAt(window.get(), QPointF(500, 100));
    EXPECT_TRUE(pxui::runUntil([] { return !PXActionSheet::openSheet(); }));
    EXPECT_EQ(calls, 0);
}
