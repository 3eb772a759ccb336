// The scroll-button strip: placement, the three selection styles, the overload and position
// reports, the steps; and the web page's shortcut strip built on it.

#include "Classes/Main/MoreBarView.h"
#include "PXDevLib/PXUILib/PXScrollButton/PXScrollButton.h"
#include "platform/uikit/UIButton.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

namespace {

// Records every delegate report in the order it arrives, so a case can check the whole sequence of
// choices, positions and overload reports rather than just the last one.
struct ScrollButtonEars : public QObject, public PXScrollButtonDelegate {
    QList<qint64> chosen;
    QList<qint32> scrolled;
    QList<QPair<bool, qint32>> overloads;
    void scrollButtonChooseIndex(qint64 index) override { chosen << index; }
    void scrollButtonsScrollToPosition(qint32 p) override { scrolled << p; }
    void scrollButtonsContentViewOverLoad(bool o, qint32 p) override { overloads << qMakePair(o, p); }
};

struct MoreBarEars : public QObject, public MoreBarViewDelegate {
    QList<qint64> actions;
    void moreBarViewDidAction(qint64 index) override { actions << index; }
};

// Each item carries a normal title, a selected-state title (checked as "选0" on the first button)
// and a white background; n is the number of buttons the strip will build.
QVariantList scrollButtonTitles(int n)
{
    QVariantList items;
    for (int i = 0; i < n; ++i)
        items << QVariantMap{{QStringLiteral("title"), QStringLiteral("项%1").arg(i)},
                             {QStringLiteral("title_sel"), QStringLiteral("选%1").arg(i)},
                             {QStringLiteral("bg_color"), QColor(Qt::white)}};
    return items;
}

// The blank offset is passed as text while width, height, margin and step are numbers; the
// expected x positions below show the strip still spaces buttons by it.
QVariantMap scrollButtonParams(int width, int height, int blank, int margin, int step)
{
    return {{QStringLiteral("btn_width"), width},
            {QStringLiteral("btn_height"), height},
            {QStringLiteral("btn_blank_offset"), QString::number(blank)},
            {QStringLiteral("btn_pos_offset_x"), margin},
            {QStringLiteral("btn_move_offset"), step}};
}

// Collects the buttons' x positions in the strip's own order, which the cases compare whole
// against the expected layout.
QList<double> scrollButtonXs(const PXScrollButton &strip)
{
    QList<double> xs;
    for (UIButton *b : strip.buttons())
        xs << b->frame().x();
    return xs;
}

} // namespace

class WidgetScrollButtonTest : public PXTestCase
{
};

TEST_F(WidgetScrollButtonTest, PlacesButtonsAndReportsOverload)
{
    struct Case {
        const char *name;
        QRectF frame;
        int count, width, height, blank, margin;
        QList<double> xs;
        double y, contentWidth;
        bool overload;
    };
    // Traced for the first case: x = margin 20 + i × (width 100 + blank 10) gives 20 … 460; the
    // row is 460 + 100 + 20 = 580 wide, more than the 400 frame, so it overloads; y = (60 − 40) /
    // 2 = 10. The second case's 50-high buttons exceed the 40-high strip, so y stays 0; the third
    // row exactly fills 100, which is not an overload.
    const QList<Case> cases{
        {"five of 100", {0, 0, 400, 60}, 5, 100, 40, 10, 20, {20, 130, 240, 350, 460}, 10, 580, true},
        {"taller than the strip: y stays 0", {0, 0, 400, 40}, 2, 50, 50, 0, 0, {0, 50}, 0, 100, false},
        {"a row as wide as the strip", {0, 0, 100, 40}, 2, 50, 20, 0, 0, {0, 50}, 10, 100, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PXScrollButton strip(c.frame);
        ScrollButtonEars ears;
        strip.setDelegate(&ears);
        // An empty item list builds no buttons and sends no overload report, since only one report
        // is counted after the second call.
        strip.addButtonsForItems({}, scrollButtonParams(c.width, c.height, c.blank, c.margin, 0));
        EXPECT_TRUE(strip.buttons().isEmpty());
        strip.addButtonsForItems(scrollButtonTitles(c.count), scrollButtonParams(c.width, c.height, c.blank, c.margin, 0));
        EXPECT_EQ(scrollButtonXs(strip), c.xs);
        EXPECT_EQ(strip.buttons().first()->frame().y(), c.y);
        EXPECT_EQ(strip.buttons().last()->tag(), c.count - 1);
        EXPECT_EQ(strip.scrollView()->contentSize().width(), c.contentWidth);
        ASSERT_EQ(ears.overloads.size(), 1);
        // The report pairs the overload flag with a position: 2 when the row overflows, 0 when it
        // fits.
        EXPECT_EQ(ears.overloads[0], qMakePair(c.overload, c.overload ? qint32(2) : qint32(0)));
        EXPECT_EQ(strip.buttons().first()->titleForState(UIControlStateSelected), QStringLiteral("选0"));
    }
}

TEST_F(WidgetScrollButtonTest, SelectionStylesAndSteps)
{
    auto window = pxui::makeWindow();
    auto *strip = new PXScrollButton(QRectF(0, 100, 400, 60));
    window->addSubview(strip);
    ScrollButtonEars ears;
    strip->setDelegate(&ears);
    // With no buttons yet, choosing an index selects nothing and the selection stays at -1.
    strip->chooseButtonForIndex(1, true);
    EXPECT_EQ(strip->selectedIndex(), -1);
    strip->addButtonsForItems(scrollButtonTitles(5), scrollButtonParams(100, 40, 10, 20, 150));
    pxui::settle();

    // In style 2 the chosen button is disabled, so a second tap on it reports nothing; choosing
    // another button re-enables the previous one.
    strip->setSelectionSyle(2);
    ASSERT_TRUE(pxui::tap(strip->buttons()[2]));
    EXPECT_EQ(ears.chosen, QList<qint64>{2});
    EXPECT_FALSE(strip->buttons()[2]->isEnabled());
    EXPECT_TRUE(strip->buttons()[0]->isEnabled());
    // A disabled button takes no tap; another one re-enables it.
    ASSERT_TRUE(pxui::tap(strip->buttons()[2]));
    EXPECT_EQ(ears.chosen.size(), 1);
    ASSERT_TRUE(pxui::tap(strip->buttons()[0]));
    EXPECT_TRUE(strip->buttons()[2]->isEnabled());
    EXPECT_FALSE(strip->buttons()[0]->isEnabled());
    strip->clearChoose();
    EXPECT_EQ(strip->selectedIndex(), -1);
    EXPECT_TRUE(strip->buttons()[0]->isEnabled());

    // In style 1 choosing marks the button selected and still reports it, while setSelectedIndex
    // changes no button's selected state.
    strip->setSelectionSyle(1);
    strip->chooseButtonForIndex(2, false);
    EXPECT_TRUE(strip->buttons()[2]->isSelected());
    EXPECT_EQ(ears.chosen.size(), 2);
    strip->setSelectedIndex(4);
    EXPECT_FALSE(strip->buttons()[4]->isSelected());

    // Steps of 150 over a row of 580 in 400: 150, then the last 30, then nothing more.
    const QList<double> rights{150, 180, 180};
    // The largest offset is 580 − 400 = 180, so a 150 step lands at 150, the next is clamped to
    // 180 and a third stays there; stepping left gives 180 − 150 = 30, then 0, each with its
    // position report.
    for (double expected : rights) {
        strip->moveButtonsToRight();
        EXPECT_EQ(strip->scrollView()->contentOffset().x(), expected);
    }
    EXPECT_EQ(ears.scrolled.last(), PXScrollButton::AtEnd);
    strip->moveButtonsToLeft();
    EXPECT_EQ(strip->scrollView()->contentOffset().x(), 30);
    EXPECT_EQ(ears.scrolled.last(), PXScrollButton::Between);
    strip->moveButtonsToLeft();
    EXPECT_EQ(strip->scrollView()->contentOffset().x(), 0);
    EXPECT_EQ(ears.scrolled.last(), PXScrollButton::AtStart);

    // At 600 wide the 580 row fits, so the overload report turns false with position 0, and the
    // inner scroll view takes the new size at its own origin.
    strip->setScrollButtonFrame(QRectF(0, 100, 600, 60));
    EXPECT_EQ(strip->scrollView()->frame(), QRectF(0, 0, 600, 60));
    EXPECT_EQ(ears.overloads.last(), qMakePair(false, qint32(0)));
}

TEST_F(WidgetScrollButtonTest, WebPageShortcutStrip)
{
    auto window = pxui::makeWindow();
    auto *bar = new MoreBarView(QRectF(0, 700, 1024, 68));
    window->addSubview(bar);
    MoreBarEars ears;
    bar->setDelegate(&ears);
    pxui::settle();
    PXScrollButton *strip = bar->scrollBtnView();
    EXPECT_EQ(strip->frame(), QRectF(0, 5, 1024, 58));
    // The shortcut strip lays six buttons 155 points apart from x 95, and its content is one point
    // wider than the 1024-wide strip.
    EXPECT_EQ(scrollButtonXs(*strip), (QList<double>{95, 250, 405, 560, 715, 870}));
    EXPECT_EQ(strip->buttons()[0]->frame().y(), 4);
    EXPECT_EQ(strip->scrollView()->contentSize().width(), 1025);
    EXPECT_FALSE(strip->buttons()[5]->currentBackgroundImage().isNull());
    ASSERT_TRUE(pxui::tap(strip->buttons()[4]));
    EXPECT_EQ(ears.actions, QList<qint64>{4});
    // Style 0: a chosen button keeps its look and can be chosen again.
    EXPECT_TRUE(strip->buttons()[4]->isEnabled());
    EXPECT_FALSE(strip->buttons()[4]->isSelected());
    pxui::saveSnapshot(window.get(), QStringLiteral("web_page_shortcut_strip"));
}
