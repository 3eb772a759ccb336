// Picker, search bar, pull-to-refresh and text view main paths.
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIPickerView.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include "tests/support/PXTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

namespace {

// Province / city columns: choosing a province reloads the cities and resets them to row 0.
class Regions : public UIPickerViewDataSource, public UIPickerViewDelegate
{
public:
    QStringList provinces{"北京", "上海", "广东", "浙江", "江苏"};
    QList<QStringList> cities{{"北京"}, {"上海"}, {"广州", "深圳", "珠海"}, {"杭州", "宁波"}, {"南京"}};
    QList<QPair<int, int>> selections;   // (component, row)

    int numberOfComponentsInPickerView(UIPickerView *) override { return 2; }
    int pickerViewNumberOfRowsInComponent(UIPickerView *p, int c) override
    {
        return c == 0 ? int(provinces.size()) : int(cities[std::max(0, p->selectedRowInComponent(0))].size());
    }
    QString pickerViewTitleForRow(UIPickerView *p, int row, int c) override
    {
        return c == 0 ? provinces.value(row) : cities[std::max(0, p->selectedRowInComponent(0))].value(row);
    }
    void pickerViewDidSelectRow(UIPickerView *p, int row, int c) override
    {
        selections.append({c, row});
        if (c == 0) {
            p->reloadComponent(1);
            p->selectRow(0, 1, false);
        }
    }
};

class ListsControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UIScrollView::setManualTicking(true);
        window = std::make_unique<UIWindow>(QRectF(0, 0, 1024, 768));
    }
    void TearDown() override
    {
        window.reset();
        UIScrollView::setManualTicking(false);
    }
    void tap(QPointF p)
    {
        window->dispatchTouch(1, UITouchPhase::Began, p);
        window->dispatchTouch(1, UITouchPhase::Ended, p);
    }
    std::unique_ptr<UIWindow> window;
};

TEST_F(ListsControls, PickerSelectsByCodeByDragAndByTap)
{
    auto *picker = new UIPickerView(QRectF(0, 500, 400, 216));
    window->addSubview(picker);
    Regions regions;
    picker->setDataSource(&regions);
    picker->setDelegate(&regions);
    ASSERT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 1);
    EXPECT_EQ(picker->titleForRow(3, 0), "浙江");

    // By code: no delegate call.
    picker->selectRow(2, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_TRUE(regions.selections.isEmpty());
    picker->reloadComponent(1);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 3);

    // A drag of the first column by a bit more than one row up settles on the next row.
    UIScrollView *column = picker->scrollViewForComponent(0);
    column->beginDragging();
    column->dragBy(QPointF(0, -40));
    column->endDragging(QPointF());
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    ASSERT_EQ(regions.selections.size(), 1);
    EXPECT_EQ(regions.selections.last(), qMakePair(0, 3));
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 2);   // the delegate reloaded the cities
    EXPECT_EQ(picker->titleForRow(1, 1), "宁波");

    // A tap on the row below the middle band turns it into the middle.
    const QRectF colFrame = column->convertRectToView(column->bounds(), window.get());
    tap(QPointF(colFrame.center().x(), colFrame.center().y() + 32));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    EXPECT_EQ(regions.selections.last(), qMakePair(0, 4));

    // Out-of-range selections clamp; a flick past the end settles on the last row.
    column->beginDragging();
    column->dragBy(QPointF(0, -400));
    column->endDragging(QPointF(0, -3000));
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);

    // The wheel turns a column and chooses the row it rests on; notches past the last row, of a
    // long column or of a column of one row, choose nothing again.
    picker->selectRow(2, 0, false);
    picker->reloadComponent(1);
    picker->selectRow(2, 1, false);
    const auto notchOver = [&](UIScrollView *col, int eighths) {
        window->dispatchWheel(col->convertPointToView(col->bounds().center(), window.get()), QPointF(0, eighths),
                              Qt::NoModifier);
    };
    const auto reported = regions.selections.size();
    for (int i = 0; i < 4; ++i)
        notchOver(picker->scrollViewForComponent(1), -120);
    ASSERT_TRUE(pxRunLoopUntil([&] { return !picker->scrollViewForComponent(1)->isDecelerating(); }, 2000));
    UIScrollView::advanceAllAnimations();
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);
    EXPECT_EQ(regions.selections.size(), reported) << "the last row is not chosen again";
    picker->selectRow(0, 0, false);
    picker->reloadComponent(1);
    notchOver(picker->scrollViewForComponent(1), -120);
    EXPECT_EQ(regions.selections.size(), reported);
    notchOver(column, 120);
    ASSERT_TRUE(pxRunLoopUntil([&] { return !column->isDecelerating(); }, 2000));
    UIScrollView::advanceAllAnimations();
    EXPECT_EQ(regions.selections.size(), reported) << "above the first row: nothing to turn";
    notchOver(column, -120);
    ASSERT_TRUE(pxRunLoopUntil([&] { return !column->isDecelerating(); }, 2000));
    UIScrollView::advanceAllAnimations();
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    ASSERT_EQ(regions.selections.size(), reported + 1);
    EXPECT_EQ(regions.selections.last(), qMakePair(0, 1)) << "a notch turns a row on and chooses it";
}

class SearchRecorder : public UISearchBarDelegate
{
public:
    QStringList events;
    bool allowBegin = true;
    bool searchBarShouldBeginEditing(UISearchBar *) override { events << "shouldBegin"; return allowBegin; }
    void searchBarTextDidBeginEditing(UISearchBar *) override { events << "didBegin"; }
    void searchBarTextDidEndEditing(UISearchBar *) override { events << "didEnd"; }
    void searchBarTextDidChange(UISearchBar *, const QString &t) override { events << "change " + t; }
    void searchBarSearchButtonClicked(UISearchBar *b) override { events << "search " + b->text(); }
    void searchBarCancelButtonClicked(UISearchBar *) override { events << "cancel"; }
};

// A column dragged slowly by 80 points (two and a half rows) and held still before the release
// settles on a row near where it was let go, not some rows further on; let go while moving, it
// runs on. On the real clock, as a mouse drags it.
TEST_F(ListsControls, APickerColumnHeldStillBeforeItsReleaseSettlesWhereItIs)
{
    class ListsPickerNumbers : public UIPickerViewDataSource, public UIPickerViewDelegate
    {
    public:
        int numberOfComponentsInPickerView(UIPickerView *) override { return 1; }
        int pickerViewNumberOfRowsInComponent(UIPickerView *, int) override { return 60; }
        QString pickerViewTitleForRow(UIPickerView *, int row, int) override { return QString::number(row); }
    } numbers;
    auto *picker = new UIPickerView(QRectF(0, 500, 400, 216));
    window->addSubview(picker);
    picker->setDataSource(&numbers);
    picker->setDelegate(&numbers);
    const QRectF col = picker->scrollViewForComponent(0)->convertRectToView(
        picker->scrollViewForComponent(0)->bounds(), window.get());
    int held = -1;
    for (const int holdMs : {200, 0}) {
        SCOPED_TRACE(holdMs);
        picker->selectRow(10, 0, false);
        const QPointF from(col.center().x(), col.center().y() + 40);
        window->dispatchTouch(1, UITouchPhase::Began, from);
        for (int i = 1; i <= 8; ++i) {
            if (holdMs > 0)
                pxRunLoopFor(10);   // a slow drag; the quick one moves at once
            window->dispatchTouch(1, UITouchPhase::Moved, from - QPointF(0, 10 * i));
        }
        pxRunLoopFor(holdMs);
        window->dispatchTouch(1, UITouchPhase::Ended, from - QPointF(0, 80));
        ASSERT_TRUE(UIScrollView::advanceAllAnimations());
        if (holdMs > 0) {
            held = picker->selectedRowInComponent(0);
            EXPECT_GE(held, 12);
            EXPECT_LE(held, 13);
        } else {
            EXPECT_GT(picker->selectedRowInComponent(0), held);
        }
    }
}

// The titles the stand-ins give of their own accord are in the system's language, Chinese.
TEST_F(ListsControls, OwnTitlesAreChinese)
{
    auto *bar = new UISearchBar(QRectF(0, 0, 640, 44));
    window->addSubview(bar);
    UITableViewDelegate tableDefaults;
    const struct {
        const char *what;
        QString shown;
        const char *expected;
    } cases[] = {
        {"search bar cancel button", bar->cancelButton()->currentTitle(), "取消"},
        {"row delete confirmation",
         tableDefaults.tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(nullptr, NSIndexPath()), "删除"},
        {"done item", UIBarButtonItem(UIBarButtonSystemItem::Done, nullptr, {}).title(), "完成"},
        {"cancel item", UIBarButtonItem(UIBarButtonSystemItem::Cancel, nullptr, {}).title(), "取消"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.shown, QString::fromUtf8(c.expected)) << c.what;
}

TEST_F(ListsControls, SearchBarReportsTypingSearchAndCancel)
{
    auto *bar = new UISearchBar(QRectF(0, 0, 640, 44));
    window->addSubview(bar);
    SearchRecorder rec;
    bar->setDelegate(&rec);
    bar->setPlaceholder("搜索商品/品牌/种类");
    EXPECT_EQ(bar->searchField()->lineEdit()->placeholderText(), "搜索商品/品牌/种类");
    EXPECT_EQ(bar->searchField()->returnKeyType(), UIReturnKeyType::Search);

    rec.allowBegin = false;
    EXPECT_FALSE(bar->becomeFirstResponder());
    rec.allowBegin = true;
    ASSERT_TRUE(bar->becomeFirstResponder());
    EXPECT_TRUE(bar->isFirstResponder());
    // Text that no key of a Latin keyboard makes, as an input method delivers it.
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("鞋"));
    QApplication::sendEvent(bar->searchField()->lineEdit(), &key);
    QTest::keyClick(bar->searchField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(rec.events, (QStringList{"shouldBegin", "shouldBegin", "didBegin", "change 鞋", "search 鞋"}));

    bar->setShowsCancelButton(true);
    bar->layoutIfNeeded();
    ASSERT_FALSE(bar->cancelButton()->isHidden());
    const QRectF cancel = bar->cancelButton()->convertRectToView(bar->cancelButton()->bounds(), window.get());
    EXPECT_LE(cancel.right(), 640);
    EXPECT_LE(bar->searchField()->frame().right(), cancel.left());
    tap(cancel.center());
    EXPECT_EQ(rec.events.last(), "cancel");
    EXPECT_TRUE(bar->resignFirstResponder());
    EXPECT_EQ(rec.events.last(), "didEnd");
}

TEST_F(ListsControls, PullToRefreshArmsBeginsOnceAndEnds)
{
    auto *scroll = new UIScrollView(QRectF(0, 0, 400, 600));
    scroll->setContentSize(QSizeF(400, 2000));
    window->addSubview(scroll);
    auto *refresh = new UIRefreshControl;
    refresh->setTitles("pull", "release", "loading");
    int fired = 0;
    QObject owner;
    refresh->addTarget(&owner, [&](UIControl *, UIEvent *) { ++fired; }, UIControlEventValueChanged);
    scroll->addSubview(refresh);
    EXPECT_EQ(refresh->frame(), QRectF(0, -600, 400, 600));

    // Pulled to -80 (past 75) it arms; back to -60 it disarms; let go there nothing happens.
    scroll->beginDragging();
    scroll->dragBy(QPointF(0, 160));
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), -80);
    EXPECT_EQ(refresh->refreshState(), UIRefreshControl::Armed);
    EXPECT_EQ(refresh->currentTitle(), "release");
    scroll->dragBy(QPointF(0, 120));
    EXPECT_EQ(refresh->refreshState(), UIRefreshControl::Idle);
    EXPECT_NEAR(refresh->pullProgress(), 60.0 / 75.0, 1e-9);
    scroll->endDragging(QPointF());
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);

    // Let go while armed: refreshing, once, with the content held 60 points down.
    scroll->beginDragging();
    scroll->dragBy(QPointF(0, 170));
    scroll->endDragging(QPointF());
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_TRUE(refresh->isRefreshing());
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(scroll->contentInset().top(), 60);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), -60);
    refresh->beginRefreshing();   // already running: nothing more
    EXPECT_EQ(fired, 1);

    refresh->endRefreshing();
    EXPECT_FALSE(refresh->isRefreshing());
    EXPECT_DOUBLE_EQ(scroll->contentInset().top(), 0);
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);

    // From code: the content scrolls down to show it.
    refresh->beginRefreshing();
    EXPECT_EQ(fired, 2);
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), -60);
    refresh->endRefreshing();
    ASSERT_TRUE(UIScrollView::advanceAllAnimations());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), 0);
}

class TextViewRecorder : public UITextViewDelegate
{
public:
    QList<QPair<NSRange, QString>> changes;
    int didChange = 0;
    bool textViewShouldChangeTextInRange(UITextView *, NSRange r, const QString &t) override
    {
        changes.append({r, t});
        return t.size() <= 1 || !t.contains('!');   // refuses pasted text with "!"
    }
    void textViewDidChange(UITextView *) override { ++didChange; }
};

TEST_F(ListsControls, TextViewVetsChangesAndTakesTheKeyboard)
{
    auto *view = new UITextView(QRectF(0, 0, 300, 200));
    window->addSubview(view);
    TextViewRecorder rec;
    view->setDelegate(&rec);
    QStringList keyboard;
    QObject owner;
    NSNotificationCenter::defaultCenter()->addObserver(&owner, UIKeyboardWillShowNotification,
                                                       [&](const NSNotification &) { keyboard << "show"; });
    NSNotificationCenter::defaultCenter()->addObserver(&owner, UIKeyboardWillHideNotification,
                                                       [&](const NSNotification &) { keyboard << "hide"; });
    ASSERT_TRUE(view->becomeFirstResponder());
    QTest::keyClicks(view->plainTextEdit(), "ab");
    QTest::keyClick(view->plainTextEdit(), Qt::Key_Return);
    QTest::keyClicks(view->plainTextEdit(), "c");
    EXPECT_EQ(view->text(), "ab\nc");
    EXPECT_EQ(rec.didChange, 4);
    EXPECT_EQ(rec.changes.last().first, (NSRange{3, 0}));

    view->setSelectedRange(NSRange{0, 2});
    QTest::keyClicks(view->plainTextEdit(), "!");   // one character: allowed, replaces "ab"
    EXPECT_EQ(view->text(), "!\nc");
    EXPECT_EQ(rec.changes.last().first, (NSRange{0, 2}));
    view->plainTextEdit()->insertPlainText("x!y");   // refused as a whole
    EXPECT_EQ(view->text(), "!\nc");

    EXPECT_TRUE(view->resignFirstResponder());
    EXPECT_EQ(keyboard, (QStringList{"show", "hide"}));
    view->setEditable(false);
    EXPECT_FALSE(view->becomeFirstResponder());
}

} // namespace
