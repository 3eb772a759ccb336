#include "support/PXTestPictures.h"
#include "support/PXUITestHarness.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UIWindow.h"

#include <atomic>
#include <QPainter>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QSemaphore>
#include <QTemporaryDir>
#include "platform/foundation/PXPaths.h"
#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>
#include <malloc.h>
#include <vector>

namespace {

class CoreControlsTest : public ::testing::Test
{
protected:
    void SetUp() override { window = pxui::makeWindow(); }
    void TearDown() override { UIView::setAnimationSpeedFactor(1.0); }
    std::unique_ptr<UIWindow> window;
};

TEST_F(CoreControlsTest, ControlEventsByMaskIncludingApplicationBits)
{
    auto *b = new UIButton(QRectF(100, 100, 100, 40));
    window->addSubview(b);
    QStringList events;
    b->addTarget(nullptr, [&](UIControl *, UIEvent *) { events << "down"; }, UIControlEventTouchDown);
    b->addTarget(nullptr, [&](UIControl *, UIEvent *) { events << "upInside"; }, UIControlEventTouchUpInside);
    b->addTarget(nullptr, [&](UIControl *, UIEvent *) { events << "upOutside"; }, UIControlEventTouchUpOutside);
    b->addTarget(nullptr, [&](UIControl *, UIEvent *) { events << "app"; }, 1u << 24);
    pxui::tap(b);
    EXPECT_EQ(events, (QStringList{"down", "upInside"}));
    events.clear();
    // Lifting far away (beyond the touch slop) is up-outside.
    pxui::drag(window.get(), QPointF(150, 120), QPointF(600, 600), 4);
    EXPECT_EQ(events, (QStringList{"down", "upOutside"}));
    events.clear();
    b->sendActionsForControlEvents(1u << 24);
    EXPECT_EQ(events, QStringList{"app"});
    EXPECT_EQ(b->allControlEvents() & UIControlEventApplicationReserved, 1u << 24);
    // Disabled: nothing.
    events.clear();
    b->setEnabled(false);
    pxui::tap(b);
    EXPECT_TRUE(events.isEmpty());
    b->setEnabled(true);
    b->removeTarget(nullptr, UIControlEventTouchDown);
    pxui::tap(b);
    EXPECT_EQ(events, QStringList{"upInside"});
}

TEST_F(CoreControlsTest, ButtonStatesFallBackToNormal)
{
    auto *b = new UIButton(QRectF(0, 0, 200, 44));
    window->addSubview(b);
    b->setTitle("normal");
    b->setTitle("selected", UIControlStateSelected);
    b->setTitleColor(Qt::red);
    b->setTitleColor(Qt::blue, UIControlStateHighlighted);
    EXPECT_EQ(b->currentTitle(), "normal");
    EXPECT_EQ(b->titleForState(UIControlStateHighlighted), "normal");
    b->setSelected(true);
    EXPECT_EQ(b->currentTitle(), "selected");
    EXPECT_EQ(b->titleLabel()->text(), "selected");
    b->setSelected(false);
    b->setHighlighted(true);
    EXPECT_EQ(b->currentTitleColor(), QColor(Qt::blue));
    EXPECT_EQ(b->titleLabel()->textColor(), QColor(Qt::blue));
    b->setHighlighted(false);
    EXPECT_EQ(b->titleLabel()->textColor(), QColor(Qt::red));
}

TEST_F(CoreControlsTest, ButtonLayoutWithInsetsAndAlignment)
{
    QPixmap icon(20, 10);
    icon.fill(Qt::green);
    auto *b = new UIButton(QRectF(0, 0, 200, 50));
    b->setImage(icon);
    b->setTitle("Go");
    b->titleLabel()->setFont(UIFont::systemFontOfSize(20));
    window->addSubview(b);
    b->layoutIfNeeded();
    const double tw = std::ceil(PXTextMeasure::widthOfText("Go", UIFont::systemFontOfSize(20)));
    // Centred together: image then title.
    EXPECT_NEAR(b->imageView()->frame().x(), (200 - 20 - tw) / 2, 1e-6);
    EXPECT_NEAR(b->titleLabel()->frame().x(), (200 - 20 - tw) / 2 + 20, 1e-6);
    EXPECT_NEAR(b->imageView()->frame().y(), 20, 1e-6);
    b->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    b->setContentEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 0));
    b->setTitleEdgeInsets(UIEdgeInsetsMake(0, 5, 0, 0));
    b->layoutIfNeeded();
    EXPECT_NEAR(b->imageView()->frame().x(), 10, 1e-6);
    EXPECT_NEAR(b->titleLabel()->frame().x(), 10 + 5 + 20, 1e-6);
    b->setContentVerticalAlignment(UIControlContentVerticalAlignment::Top);
    b->layoutIfNeeded();
    EXPECT_NEAR(b->imageView()->frame().y(), 0, 1e-6);
}

TEST_F(CoreControlsTest, ButtonMakesTitleAndImageViewsOnFirstNeedBelowItsOwnersSubviews)
{
    // A background-only button carries no idle subviews.
    auto *plain = new UIButton(QRectF(0, 0, 100, 40));
    plain->setBackgroundImage(UIImage::imageWithColor(Qt::red, QSizeF(4, 4)));
    window->addSubview(plain);
    EXPECT_TRUE(plain->subviews().isEmpty());

    // Made later, they still sit beneath what the owner added, the image under the title, and
    // show the state they would have had from the start.
    auto *b = new UIButton(QRectF(0, 0, 100, 40));
    window->addSubview(b);
    auto *badge = new UIView(QRectF(90, 0, 8, 8));
    b->addSubview(badge);
    b->setTitleColor(Qt::blue);
    b->setTitle("Go");
    b->setImage(UIImage::imageWithColor(Qt::green, QSizeF(10, 10)));
    ASSERT_EQ(b->subviews().size(), 3);
    EXPECT_EQ(b->subviews().at(0), b->imageView());
    EXPECT_EQ(b->subviews().at(1), b->titleLabel());
    EXPECT_EQ(b->subviews().at(2), badge);
    EXPECT_EQ(b->titleLabel()->text(), "Go");
    EXPECT_EQ(b->titleLabel()->textColor(), QColor(Qt::blue));
    EXPECT_FALSE(b->imageView()->isHidden());

    // Asking for the label of a button without a title gives a hidden, empty one.
    UILabel *label = plain->titleLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(plain->titleLabel(), label);
}

TEST_F(CoreControlsTest, StretchableBackgroundKeepsItsCaps)
{
    // 9 x 9 picture: a 4-pixel red border around a blue middle.
    QImage img(9, 9, QImage::Format_ARGB32);
    img.fill(Qt::red);
    for (int y = 4; y < 5; ++y)
        for (int x = 4; x < 5; ++x)
            img.setPixelColor(x, y, Qt::blue);
    const UIImage stretch = UIImage(img).stretchableImage(4, 4);
    EXPECT_TRUE(stretch.isStretchable());
    auto *b = new UIButton(QRectF(0, 0, 100, 40));
    b->setBackgroundImage(stretch);
    window->addSubview(b);
    const QImage shot = b->snapshotImage();
    EXPECT_EQ(shot.pixelColor(2, 20), QColor(Qt::red));    // left cap
    EXPECT_EQ(shot.pixelColor(50, 20), QColor(Qt::blue));  // stretched middle
    EXPECT_EQ(shot.pixelColor(97, 20), QColor(Qt::red));   // right cap stays 4 wide
    EXPECT_EQ(shot.pixelColor(50, 2), QColor(Qt::red));
}

struct TruncCase {
    NSLineBreakMode mode;
    QString expectedStart;
    QString expectedEnd;
};

TEST_F(CoreControlsTest, LabelLineBreakModes)
{
    const QFont f = UIFont::systemFontOfSize(14);
    const QString text = "abcdefghijklmnopqrstuvwxyz0123456789";
    const double w = PXTextMeasure::widthOfText("abcdefghij", f);
    auto *l = new UILabel(QRectF(0, 0, w, 20));
    l->setFont(f);
    l->setText(text);
    window->addSubview(l);
    struct Case { NSLineBreakMode mode; bool ellipsisStart, ellipsisMiddle, ellipsisEnd; };
    const QList<Case> cases = {
        {NSLineBreakMode::ByTruncatingTail, false, false, true},
        {NSLineBreakMode::ByTruncatingHead, true, false, false},
        {NSLineBreakMode::ByTruncatingMiddle, false, true, false},
        {NSLineBreakMode::ByClipping, false, false, false},
    };
    const QChar ell(0x2026);
    for (const Case &c : cases) {
        l->setLineBreakMode(c.mode);
        const QStringList lines = l->visibleLines();
        ASSERT_EQ(lines.size(), 1) << int(c.mode);
        const QString s = lines.first();
        EXPECT_EQ(s.startsWith(ell), c.ellipsisStart) << s.toStdString();
        EXPECT_EQ(s.endsWith(ell), c.ellipsisEnd) << s.toStdString();
        EXPECT_EQ(s.contains(ell) && !s.startsWith(ell) && !s.endsWith(ell), c.ellipsisMiddle) << s.toStdString();
        EXPECT_TRUE(l->isTruncated());
    }
    // Two lines, word wrap: breaks at the space, the second line is cut with an ellipsis.
    l->setText("hello world and more words here");
    l->setNumberOfLines(2);
    l->setFrame(QRectF(0, 0, PXTextMeasure::widthOfText("hello world", f) + 1, 60));
    l->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    QStringList lines = l->visibleLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].trimmed(), "hello world");
    EXPECT_TRUE(lines[1].endsWith(ell));
    // Character wrap breaks inside words.
    l->setText("abcdefghijklmnop");
    l->setNumberOfLines(0);
    l->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    l->setFrame(QRectF(0, 0, PXTextMeasure::widthOfText("abcdefgh", f) + 0.5, 100));
    lines = l->visibleLines();
    EXPECT_EQ(lines, (QStringList{"abcdefgh", "ijklmnop"}));
}

// The rows of the window's picture where `color` is drawn, within the columns of `columns`.
std::pair<int, int> coreControlsInkRows(const QImage &picture, const QColor &color, const QRectF &columns)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = int(columns.left()); x < int(columns.right()); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 && c.blue() < 80) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    }
    return {top, bottom};
}

// A label lower than a line of its text draws that line whole, centred on the label and over
// its top and bottom edges, one line or many allowed; clipping to its bounds cuts it.
TEST_F(CoreControlsTest, LabelLowerThanItsLineDrawsItWholeAndCentred)
{
    const QColor red(255, 0, 0);
    struct Case { int lines; bool clips; };
    for (const Case c : {Case{1, false}, Case{0, false}, Case{1, true}}) {
        auto *l = new UILabel(QRectF(100, 100, 300, 8));
        l->setFont(UIFont::systemFontOfSize(24));
        l->setTextColor(red);
        l->setNumberOfLines(c.lines);
        l->setClipsToBounds(c.clips);
        l->setText(QStringLiteral("价格区间 100"));
        window->addSubview(l);
        pxui::settle();
        const auto ink = coreControlsInkRows(window->snapshotImage(), red, l->frame());
        ASSERT_GE(ink.first, 0);
        if (c.clips) {   // a pixel of smoothing either side
            EXPECT_GE(ink.first, 99);
            EXPECT_LE(ink.second, 109);
        } else {
            EXPECT_GE(ink.second - ink.first, 16) << "lines " << c.lines;   // whole CJK glyphs
            EXPECT_NEAR((ink.first + ink.second) / 2.0, 104, 3) << "lines " << c.lines;
        }
        delete l;
    }
}

TEST_F(CoreControlsTest, LabelSizeToFitAndShrinkToWidth)
{
    const QFont f = UIFont::systemFontOfSize(20);
    auto *l = new UILabel(QRectF(10, 10, 5, 5));
    window->addSubview(l);
    l->setFont(f);
    l->setText("你好 world");
    l->sizeToFit();
    EXPECT_NEAR(l->frame().width(), std::ceil(PXTextMeasure::widthOfText("你好 world", f)), 1e-6);
    EXPECT_EQ(l->frame().height(), PXTextMeasure::lineHeight(f));
    EXPECT_EQ(l->frame().topLeft(), QPointF(10, 10));
    l->setFrame(QRectF(0, 0, l->frame().width() / 2, 30));
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.5);
    EXPECT_LT(UIFont::pointSize(l->effectiveFont()), 20);
    EXPECT_GE(UIFont::pointSize(l->effectiveFont()), 10);
    // The system font is the fixed CJK family.
    EXPECT_EQ(QFontInfo(f).family(), UIFont::systemFontFamily());
}

// A line spacing opens the space between lines: measured, counted against the height and drawn.
TEST_F(CoreControlsTest, LabelLineSpacing)
{
    const QFont f = UIFont::systemFontOfSize(14);
    const double lh = PXTextMeasure::lineHeight(f);
    auto *l = new UILabel(QRectF(0, 0, PXTextMeasure::widthOfText("abcdefgh", f) + 0.5, 200));
    window->addSubview(l);
    l->setFont(f);
    l->setTextColor(Qt::black);
    l->setNumberOfLines(0);
    l->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    l->setText("abcdefghijklmnopqrstuvwx");
    const auto inkRows = [&] {
        const QImage image = l->snapshotImage();
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128 && qAlpha(image.pixel(x, y)) > 128) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return last - first;
    };
    const QSizeF plain = l->sizeThatFits(l->bounds().size());
    const int plainInk = inkRows();
    l->setLineSpacing(10);
    EXPECT_DOUBLE_EQ(l->sizeThatFits(l->bounds().size()).height(), plain.height() + 20);
    EXPECT_EQ(l->visibleLines().size(), 3);
    EXPECT_NEAR(inkRows(), plainInk + 20, 1);
    // A height for two spaced lines shows two, the second cut short.
    l->setFrame(QRectF(0, 0, l->frame().width(), 2 * lh + 10));
    EXPECT_EQ(l->visibleLines().size(), 2);
    EXPECT_TRUE(l->isTruncated());
    l->setLineSpacing(0);
    EXPECT_DOUBLE_EQ(l->sizeThatFits(QSizeF(l->frame().width(), 0)).height(), plain.height());
}

TEST_F(CoreControlsTest, ImageViewContentModes)
{
    const QSizeF img(40, 20);
    const QRectF b(0, 0, 100, 100);
    EXPECT_EQ(UIContentModeRect(UIViewContentMode::ScaleToFill, img, b), b);
    EXPECT_EQ(UIContentModeRect(UIViewContentMode::ScaleAspectFit, img, b), QRectF(0, 25, 100, 50));
    EXPECT_EQ(UIContentModeRect(UIViewContentMode::ScaleAspectFill, img, b), QRectF(-50, 0, 200, 100));
    EXPECT_EQ(UIContentModeRect(UIViewContentMode::Center, img, b), QRectF(30, 40, 40, 20));
    EXPECT_EQ(UIContentModeRect(UIViewContentMode::TopLeft, img, b), QRectF(0, 0, 40, 20));
    EXPECT_EQ(UIContentModeRect(UIViewContentMode::BottomRight, img, b), QRectF(60, 80, 40, 20));
    EXPECT_EQ(UIContentModeRect(UIViewContentMode::Left, img, b), QRectF(0, 40, 40, 20));
}

TEST_F(CoreControlsTest, SwitchPageControlAndSpinner)
{
    auto *sw = new UISwitch(QRectF(10, 10, 200, 200));
    EXPECT_EQ(sw->frame().size(), QSizeF(51, 31));
    int changes = 0;
    sw->addTarget(nullptr, [&](UIControl *, UIEvent *) { ++changes; }, UIControlEventValueChanged);
    window->addSubview(sw);
    pxui::tap(sw);
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(changes, 1);
    sw->setOn(false);
    EXPECT_EQ(changes, 1);   // setting it in code sends nothing

    auto *pc = new UIPageControl(QRectF(300, 10, 200, 36));
    pc->setNumberOfPages(3);
    int pageEvents = 0;
    pc->addTarget(nullptr, [&](UIControl *, UIEvent *) { ++pageEvents; }, UIControlEventValueChanged);
    window->addSubview(pc);
    pxui::tapAt(window.get(), QPointF(480, 28));
    EXPECT_EQ(pc->currentPage(), 1);
    pxui::tapAt(window.get(), QPointF(480, 28));
    pxui::tapAt(window.get(), QPointF(480, 28));   // already on the last page
    EXPECT_EQ(pc->currentPage(), 2);
    EXPECT_EQ(pageEvents, 2);
    pc->setNumberOfPages(1);
    pc->setHidesForSinglePage(true);
    EXPECT_TRUE(pc->isDisplayHidden());

    UIActivityIndicatorView spinner(UIActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(spinner.bounds().size(), QSizeF(37, 37));
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_FALSE(spinner.isHidden());
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
    spinner.setHidesWhenStopped(false);
    EXPECT_FALSE(spinner.isHidden());
}

class AlertLog : public QObject, public UIAlertViewDelegate
{
public:
    QStringList log;
    void clickedButtonAtIndex(UIAlertView *, int i) override { log << QString("clicked %1").arg(i); }
    void willDismissWithButtonIndex(UIAlertView *, int i) override { log << QString("willDismiss %1").arg(i); }
    void didDismissWithButtonIndex(UIAlertView *, int i) override { log << QString("didDismiss %1").arg(i); }
};

TEST_F(CoreControlsTest, AlertButtonIndexReachesDelegateAndAlertBlocksTouches)
{
    int behind = 0;
    auto *under = new UIButton(QRectF(0, 0, 1024, 768));
    under->addTarget(nullptr, [&](UIControl *, UIEvent *) { ++behind; }, UIControlEventTouchUpInside);
    window->addSubview(under);
    AlertLog d;
    QPointer<UIAlertView> alert = new UIAlertView("标题", "message", &d, "取消", {"确定", "Other"});
    EXPECT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(2), "Other");
    alert->show();
    EXPECT_EQ(UIAlertView::visibleAlerts().size(), 1);
    pxui::settle();
    // A tap outside the panel does nothing.
    pxui::tapAt(window.get(), QPointF(20, 20));
    EXPECT_EQ(behind, 0);
    UIView *ok = pxui::findByText(alert, "确定");
    ASSERT_NE(ok, nullptr);
    pxui::tap(ok);
    EXPECT_EQ(d.log, (QStringList{"clicked 1", "willDismiss 1"}));
    ASSERT_TRUE(pxui::runUntil([&] { return d.log.size() == 3; }));
    EXPECT_EQ(d.log.last(), "didDismiss 1");
    EXPECT_TRUE(pxui::runUntil([&] { return alert.isNull(); }, 1000));
    pxui::tapAt(window.get(), QPointF(20, 20));
    EXPECT_EQ(behind, 1);
}

TEST_F(CoreControlsTest, HUDHidesAfterDelayAndHideAllReachesOnlyItsView)
{
    auto *a = new UIView(QRectF(0, 0, 500, 768));
    auto *b = new UIView(QRectF(500, 0, 524, 768));
    window->addSubview(a);
    window->addSubview(b);
    MBProgressHUD *hud = MBProgressHUD::showHUDAddedTo(a, true);
    hud->setMode(MBProgressHUDMode::Text);
    hud->setLabelText("稍后消失");
    hud->setUserInteractionEnabled(true);
    EXPECT_EQ(hud->frame(), a->bounds());
    EXPECT_EQ(MBProgressHUD::HUDForView(a), hud);
    ASSERT_TRUE(pxui::settle());
    EXPECT_EQ(window->hitTest(QPointF(100, 100), nullptr), hud);   // shown, it takes touches
    hud->hide(true, 0.1);
    pxui::runFor(30);
    EXPECT_TRUE(hud->isShowing());
    ASSERT_TRUE(pxui::runUntil([&] { return hud->isFinished(); }, 2000));
    // Faded out but still there, no longer taking touches.
    EXPECT_EQ(hud->superview(), a);
    EXPECT_EQ(hud->alpha(), 0.0);
    EXPECT_EQ(window->hitTest(QPointF(100, 100), nullptr), a);

    MBProgressHUD *other = MBProgressHUD::showHUDAddedTo(b, false);
    QPointer<MBProgressHUD> first = hud;
    MBProgressHUD *second = MBProgressHUD::showWarningHUDAddedTo(a, "warn");
    EXPECT_EQ(second->mode(), MBProgressHUDMode::CustomView);
    EXPECT_EQ(MBProgressHUD::hideAllHUDsForView(a, true), 2);
    ASSERT_TRUE(pxui::runUntil([&] { return MBProgressHUD::allHUDsForView(a).isEmpty(); }, 2000));
    EXPECT_EQ(MBProgressHUD::HUDForView(b), other);
    EXPECT_TRUE(other->isShowing());
}

TEST_F(CoreControlsTest, HUDLayoutAndDeterminateProgress)
{
    auto *hud = new MBProgressHUD(window.get());
    window->addSubview(hud);
    hud->setMode(MBProgressHUDMode::Determinate);
    hud->setLabelText("上传中");
    hud->setDetailsLabelText("请稍候");
    hud->setProgress(0.25);
    hud->show(false);
    hud->layoutIfNeeded();
    const QRectF panel = hud->panelRect();
    EXPECT_NEAR(panel.center().x(), 512, 1);
    EXPECT_NEAR(panel.center().y(), 384, 1);
    ASSERT_NE(hud->indicator(), nullptr);
    EXPECT_LT(hud->indicator()->frame().bottom(), hud->label()->frame().top() + 0.01);
    EXPECT_LT(hud->label()->frame().bottom(), hud->detailsLabel()->frame().top() + 0.01);
    EXPECT_TRUE(panel.contains(hud->detailsLabel()->frame()));
    // Its fades and progress steps repaint the panel, not the whole window; a dimmed
    // background is drawn over all of it.
    EXPECT_TRUE(hud->boundingRect().contains(panel));
    EXPECT_LT(hud->boundingRect().width(), hud->bounds().width() / 2);
    hud->setDimBackground(true);
    EXPECT_EQ(hud->boundingRect(), hud->bounds());
}

} // namespace

namespace {

TEST_F(CoreControlsTest, ActionThatShowsAnAlertMidTouchIsSafe)
{
    auto *b = new UIButton(QRectF(100, 100, 100, 40));
    QPointer<UIAlertView> alert;
    b->addTarget(nullptr, [&](UIControl *, UIEvent *) {
        alert = new UIAlertView("t", "m", nullptr, "OK");
        alert->show();   // cancels the touches in flight, including the one being delivered
    }, UIControlEventTouchUpInside);
    window->addSubview(b);
    auto *pan = new UIPanGestureRecognizer([](UIGestureRecognizer *) {});
    window->addGestureRecognizer(pan);
    pxui::tap(b);
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_FALSE(window->hasActiveTouches());
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(pxui::runUntil([&] { return alert.isNull(); }, 1000));
    // Touches work normally afterwards.
    int taps = 0;
    b->addTarget(nullptr, [&](UIControl *, UIEvent *) { ++taps; }, UIControlEventTouchUpInside);
    pxui::tap(b);
    EXPECT_EQ(taps, 1);
    if (alert)
        alert->dismissWithClickedButtonIndex(0, false);
}

} // namespace

namespace {

// Taps one button of an alert once the alert has faded in.
class AlertTapper : public QObject, public UIAlertViewDelegate
{
public:
    explicit AlertTapper(const QString &button) : button(button) {}
    void didPresentAlertView(UIAlertView *alert) override
    {
        QTimer::singleShot(0, this, [alert = QPointer<UIAlertView>(alert), b = button] {
            if (alert)
                pxui::tap(pxui::findByText(alert, b));
        });
    }
    QString button;
};

TEST_F(CoreControlsTest, BlockingAlertReturnsTheTappedIndex)
{
    AlertTapper tapper("删除");
    QPointer<UIAlertView> alert = new UIAlertView("确认", "删除吗?", &tapper, "取消", {"删除"});
    // A guard ends the wait should the tap go astray.
    QTimer::singleShot(10000, [alert] {
        if (alert && alert->isVisible())
            alert->dismissWithClickedButtonIndex(-2, false);
    });
    EXPECT_EQ(alert->runModal(), 1);
}

TEST_F(CoreControlsTest, HUDGraceTimeAndMinimumShowTime)
{
    auto *host = new UIView(QRectF(0, 0, 400, 400));
    window->addSubview(host);
    auto *quick = new MBProgressHUD(host);
    host->addSubview(quick);
    quick->setGraceTime(0.2);
    quick->show(false);
    quick->hide(false);   // done before the grace time: never seen
    pxui::runFor(300);
    EXPECT_DOUBLE_EQ(quick->alpha(), 0.0);
    EXPECT_TRUE(quick->isFinished());

    auto *slow = new MBProgressHUD(host);
    host->addSubview(slow);
    slow->setMinShowTime(0.2);
    slow->show(false);
    slow->hide(false);
    EXPECT_DOUBLE_EQ(slow->alpha(), 1.0);   // kept up for its minimum time
    EXPECT_TRUE(pxui::runUntil([&] { return slow->isFinished(); }, 2000));
    EXPECT_DOUBLE_EQ(slow->alpha(), 0.0);
}

TEST_F(CoreControlsTest, ScreenViewKeepsAspectAndLetterboxes)
{
    PXScreenView *sv = window->screenView();
    sv->resize(2048, 768);
    QCoreApplication::processEvents();
    // Full height, centred: 512 points of black on each side.
    EXPECT_EQ(sv->viewportTransform().map(QPointF(0, 0)), QPointF(512, 0));
    sv->resize(512, 768);
    QCoreApplication::processEvents();
    const QPointF o = sv->viewportTransform().map(QPointF(0, 0));
    const QPointF e = sv->viewportTransform().map(QPointF(1024, 768));
    EXPECT_NEAR(e.x() - o.x(), 512, 1);
    EXPECT_NEAR(e.y() - o.y(), 384, 1);
    EXPECT_NEAR(o.y(), 192, 1);
    sv->resize(1024, 768);
    QCoreApplication::processEvents();
}

} // namespace

namespace {

TEST_F(CoreControlsTest, ImageNamedPrefersDoubleScalePicturesFromTheBundle)
{
    QTemporaryDir dir;
    QImage one(10, 10, QImage::Format_ARGB32);
    one.fill(Qt::red);
    one.save(dir.filePath("plain.png"));
    QImage two(20, 20, QImage::Format_ARGB32);
    two.fill(Qt::blue);
    QDir(dir.path()).mkpath("images");
    two.save(dir.filePath("images/btn@2x.png"));
    NSBundle::mainBundle()->setResourcePath(dir.path());
    const UIImage plain = UIImage::imageNamed("plain");
    const UIImage btn = UIImage::imageNamed("btn.png");
    EXPECT_EQ(plain.size(), QSizeF(10, 10));
    EXPECT_EQ(btn.size(), QSizeF(10, 10));   // 20 pixels at scale 2
    EXPECT_EQ(btn.scale(), 2.0);
    EXPECT_TRUE(UIImage::imageNamed("missing").isNull());
    EXPECT_TRUE(UIImage::imageNamed("../plain").isNull());

    // Pictures shown once are found the same way but not kept: a later look reads the file again.
    EXPECT_EQ(UIImage::imageNamedOnce("btn.png").size(), QSizeF(10, 10));
    EXPECT_EQ(UIImage::imageNamedOnce("btn.png").scale(), 2.0);
    EXPECT_TRUE(UIImage::imageNamedOnce("../plain").isNull());
    QImage(30, 30, QImage::Format_ARGB32).save(dir.filePath("plain.png"));
    EXPECT_EQ(UIImage::imageNamedOnce("plain").size(), QSizeF(30, 30));
    EXPECT_EQ(UIImage::imageNamed("plain").size(), QSizeF(10, 10));
    NSBundle::mainBundle()->setResourcePath(QString());
}

// A full-screen picture shown once (a guide page, the launch picture) holds no memory once its
// last copy is gone, neither its pixels nor the resampled copy its drawing made.
TEST_F(CoreControlsTest, PictureShownOnceLeavesNothingBehind)
{
    auto inUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return qint64(m.uordblks + m.hblkhd);
    };
    {
        // A sanitizer's allocator keeps its own books and the C library's counter stands at 0:
        // there is nothing to measure then.
        const qint64 probeBefore = inUse();
        std::vector<char> probe(std::size_t(1) << 20, 1);
        asm volatile("" : : "r"(probe.data()) : "memory");
        if (inUse() - probeBefore < qint64(probe.size()))
            GTEST_SKIP() << "the allocator's counter of memory in use cannot be read in this build";
    }
    QTemporaryDir dir;
    QImage page(1200, 1000, QImage::Format_RGB32);
    page.fill(Qt::darkCyan);
    ASSERT_TRUE(page.save(dir.filePath("guide_page.png")));
    NSBundle::mainBundle()->setResourcePath(dir.path());
    QImage target(600, 500, QImage::Format_RGB32);
    const qint64 before = inUse();
    for (int round = 0; round < 2; ++round) {
        UIImage shown = round == 0 ? UIImage::imageNamedOnce("guide_page") : UIImage::imageWithContentsOfFile(dir.filePath("guide_page.png"));
        ASSERT_FALSE(shown.isNull());
        {
            QPainter p(&target);
            shown.drawInRect(&p, QRectF(0, 0, 600, 500));   // drawn at half its size
        }
        EXPECT_EQ(target.pixelColor(300, 250), QColor(Qt::darkCyan)) << round;
        EXPECT_GT(inUse() - before, 4'000'000) << round;   // 4.8 MB of pixels and the 1.2 MB copy
        shown = UIImage();
        EXPECT_LT(inUse() - before, 500'000) << round;
    }
    NSBundle::mainBundle()->setResourcePath(QString());
}

// Drawing a picture the way every picture drawn larger went before one-pixel pictures were
// filled: a copy resampled to the device size, copied at the rounded device corner.
void coreDrawResampledCopy(QPainter &p, const QRectF &rect, const QPixmap &pixmap, double opacity)
{
    const QRectF device = p.worldTransform().mapRect(rect);
    const QPixmap copy = pixmap.scaled(QSize(qRound(device.width()), qRound(device.height())), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
    p.save();
    p.resetTransform();
    p.setOpacity(opacity);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawPixmap(QPoint(qRound(device.left()), qRound(device.top())), copy);
    p.restore();
}

// A one-pixel picture (a plain colour, a loading placeholder) drawn larger gives the very pixels
// the resampled copy gave: opaque and translucent, whole and fractional rectangles, 1x and 2x,
// over a background that shows any difference in blending.
TEST_F(CoreControlsTest, OnePixelPicturesDrawTheSamePixelsAsTheirResampledCopy)
{
    QPixmap filled(1, 1);
    filled.fill(QColor(10, 120, 250, 128));
    const QPixmap pictures[] = {
        QPixmap::fromImage([] { QImage i(1, 1, QImage::Format_ARGB32_Premultiplied); i.fill(QColor(220, 220, 220)); return i; }()),
        QPixmap::fromImage([] { QImage i(1, 1, QImage::Format_ARGB32); i.fill(QColor(200, 30, 40, 77)); return i; }()),
        QPixmap::fromImage([] { QImage i(1, 1, QImage::Format_ARGB32_Premultiplied); i.fill(QColor(255, 255, 255, 3)); return i; }()),
        filled,
    };
    const QRectF rects[] = {{4, 6, 40, 20}, {3.3, 5.6, 40.45, 19.5}, {0.5, 0.5, 10.5, 2.5}, {-2.7, 9.49, 70.2, 0.8}};
    struct Scale {
        double targetRatio, worldScale;
    } scales[] = {{1, 1}, {1, 2}, {1, 1.5}, {2, 1}};
    const QImage::Format formats[] = {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32};
    auto background = [](QImage::Format format, double ratio) {
        QImage target(160, 80, format);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                target.setPixel(x, y, qRgba(x * 37 % 256, y * 53 % 256, (x + y) * 11 % 256, 255 - x % 7 * 30));
        target.setDevicePixelRatio(ratio);
        return target;
    };
    for (const QPixmap &picture : pictures)
        for (const QRectF &rect : rects)
            for (const Scale &scale : scales)
                for (QImage::Format format : formats)
                    for (double opacity : {1.0, 0.5}) {
                        QImage now = background(format, scale.targetRatio), before = now;
                        {
                            QPainter p(&now);
                            p.scale(scale.worldScale, scale.worldScale);
                            UIImage(picture).drawInRect(&p, rect, opacity);
                        }
                        {
                            QPainter p(&before);
                            p.scale(scale.worldScale, scale.worldScale);
                            coreDrawResampledCopy(p, rect, picture, opacity);
                        }
                        EXPECT_EQ(now, before) << picture.toImage().pixelColor(0, 0).name(QColor::HexArgb).toStdString()
                                               << " at " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
                                               << rect.height() << " ratio " << scale.targetRatio << " scale "
                                               << scale.worldScale << " format " << format << " opacity " << opacity;
                    }
}

// A picture decoded ahead on the pool is what the first look takes (same pixels and scale);
// later looks read the file again, and names the bundle does not have are passed over.
TEST_F(CoreControlsTest, PreloadedPicturesAreTakenOnceByTheFirstLook)
{
    QTemporaryDir dir;
    QImage early(20, 20, QImage::Format_ARGB32);
    early.fill(QColor(10, 200, 30));
    early.save(dir.filePath("ahead@2x.png"));
    NSBundle::mainBundle()->setResourcePath(dir.path());
    UIImage::preloadNamed({"ahead", "missing", "../ahead", ""});
    QThreadPool::globalInstance()->waitForDone();
    QImage(40, 40, QImage::Format_ARGB32).save(dir.filePath("ahead@2x.png"));

    const UIImage first = UIImage::imageNamedOnce("ahead");
    EXPECT_EQ(first.size(), QSizeF(10, 10)) << "the decoded picture, not the file as it is now";
    EXPECT_EQ(first.scale(), 2.0);
    EXPECT_EQ(first.toImage().pixelColor(5, 5), QColor(10, 200, 30));
    EXPECT_EQ(UIImage::imageNamedOnce("ahead").size(), QSizeF(20, 20)) << "taken once";
    EXPECT_TRUE(UIImage::imageNamedOnce("missing").isNull());
    NSBundle::mainBundle()->setResourcePath(QString());

    // Work handed along runs on the pool after the decoding (here it rewrites the file, and the
    // first look still gets the picture as it was); with nothing to decode it runs at once.
    const QString along = dir.filePath("along.png");
    early.save(along);
    std::atomic<int> ran{0};
    UIImage::preloadFile(along, [&] {
        QImage(40, 40, QImage::Format_ARGB32).save(along);
        ++ran;
    });
    UIImage::preloadFile(QString(), [&] { ++ran; });
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(ran.load(), 2);
    EXPECT_EQ(UIImage::imageWithContentsOfFile(along).size(), QSizeF(20, 20));
}

// A JPEG decoded ahead (the stored splash picture) skips Qt's reader where that gives the same
// pixels: every kind shows exactly what Qt's reader shows, and a broken file, or one whose
// header claims more pixels than Qt's reader allows, shows what Qt's reader makes of it.
TEST_F(CoreControlsTest, PreloadedJpegsShowQtsPixels)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        int w, h;
        QImage::Format source;
        int quality;
        bool progressive;
        int keptBytes; // 0: the whole file
        bool huge;     // the header claims 60000 x 60000 pixels
    } cases[] = {
        {"plain.jpg", 61, 47, QImage::Format_RGB32, 75, false, 0, false},
        {"fine", 33, 20, QImage::Format_RGB32, 100, false, 0, false},
        {"rough.jpg", 120, 9, QImage::Format_RGB32, 5, false, 0, false},
        {"progressive.jpg", 50, 50, QImage::Format_RGB32, 80, true, 0, false},
        {"grey.jpg", 40, 30, QImage::Format_Grayscale8, 90, false, 0, false},
        {"one.jpg", 1, 1, QImage::Format_RGB32, 75, false, 0, false},
        {"cut.jpg", 64, 64, QImage::Format_RGB32, 90, false, 900, false},
        {"cut-header.jpg", 64, 64, QImage::Format_RGB32, 90, false, 40, false},
        {"huge.jpg", 16, 16, QImage::Format_RGB32, 90, false, 0, true},
    };
    // The frame header (SOF0, FF C0): length (2 bytes), precision (1), height and width (2 each).
    auto claimHuge = [](const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return false;
        QByteArray bytes = file.readAll();
        const qsizetype frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
        if (frame < 0)
            return false;
        const char huge[] = {char(0xea), char(0x60), char(0xea), char(0x60)};
        bytes.replace(frame + 5, 4, QByteArray(huge, 4));
        return file.seek(0) && file.write(bytes) == bytes.size();
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(pxTestWriteJpeg(path, pxTestPatternPicture(c.w, c.h, c.source), c.quality, c.progressive)) << c.name;
        if (c.keptBytes > 0) {
            ASSERT_TRUE(QFile::resize(path, c.keptBytes)) << c.name;
        }
        if (c.huge) {
            ASSERT_TRUE(claimHuge(path)) << c.name;
        }
        const QImage qts = QImage(path);
        UIImage::preloadFile(path);
        QThreadPool::globalInstance()->waitForDone();
        const QImage shown = UIImage::imageWithContentsOfFile(path).toImage();
        ASSERT_EQ(shown.isNull(), qts.isNull()) << c.name;
        if (!qts.isNull()) {
            EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), qts.convertToFormat(QImage::Format_RGB32)) << c.name;
        }
    }
}

// Pictures decoded in one pool job are taken by the first look once decoded; a look that comes
// while the job still waits for a pool thread reads the file itself instead of waiting for it.
TEST_F(CoreControlsTest, PicturesDecodedInOneJobAreTakenOnlyWhenReady)
{
    QTemporaryDir dir;
    QImage early(20, 20, QImage::Format_ARGB32);
    early.fill(QColor(10, 200, 30));
    early.save(dir.filePath("queued.png"));
    early.save(dir.filePath("decoded.png"));
    NSBundle::mainBundle()->setResourcePath(dir.path());
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    // The pool's one thread is busy until the first look has been answered.
    QSemaphore lookDone;
    pool->start([&lookDone] { lookDone.acquire(); });
    UIImage::preloadNamedInOneJob({"queued", "missing", ""});
    QImage(40, 40, QImage::Format_ARGB32).save(dir.filePath("queued.png"));
    EXPECT_EQ(UIImage::imageNamedOnce("queued").size(), QSizeF(40, 40)) << "the file as it is now, read at once";
    lookDone.release();
    pool->waitForDone();

    UIImage::preloadNamedInOneJob({"decoded"});
    pool->waitForDone();
    QImage(40, 40, QImage::Format_ARGB32).save(dir.filePath("decoded.png"));
    EXPECT_EQ(UIImage::imageNamedOnce("decoded").size(), QSizeF(20, 20)) << "the decoded picture";
    EXPECT_EQ(UIImage::imageNamedOnce("decoded").size(), QSizeF(40, 40)) << "taken once";
    pool->setMaxThreadCount(threads);
    NSBundle::mainBundle()->setResourcePath(QString());
}

} // namespace

// Font sizes read from outside text (a template's "{9999999999,b}") stay within what a screen can
// show; the largest ones used to overflow the shared font table's key.
TEST(CoreFontSizes, SizesOutsideTheScreensRangeTakeTheNearestBound)
{
    struct Case {
        double points;
        int pixels;
    } cases[] = {{14, 14}, {13.6, 14}, {0, 1}, {-40, 1}, {2048, 2048}, {9999999999.0, 2048}, {1e300, 2048},
                 {std::numeric_limits<double>::infinity(), 1}, {std::numeric_limits<double>::quiet_NaN(), 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(UIFont::systemFontOfSize(c.points).pixelSize(), c.pixels) << c.points;
        EXPECT_EQ(UIFont::boldSystemFontOfSize(c.points).pixelSize(), c.pixels) << c.points;
    }
}
