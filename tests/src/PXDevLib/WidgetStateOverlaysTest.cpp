#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/PXToast/PXToast.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

class WidgetOverlays : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        window = pxui::makeWindow();
        host = new UIView(QRectF(0, 0, 600, 400));
        window->addSubview(host);
        PXLoadingView::setLoadingDelay(-1);
    }
    void TearDown() override
    {
        window.reset();
        PXTestCase::TearDown();
    }
    std::unique_ptr<UIWindow> window;
    UIView *host = nullptr;
};

template <typename T>
int countOf(UIView *v)
{
    int n = 0;
    for (UIView *s : v->subviews())
        n += dynamic_cast<T *>(s) ? 1 : 0;
    return n;
}

class AlertDelegate : public QObject, public PXAlertViewDelegate
{
public:
    QList<long> chosen;
    void PXAlertViewDidSelectIndex(PXAlertView *, long index) override { chosen << index; }
};

} // namespace

// --- toasts ------------------------------------------------------------------------------------

TEST_F(WidgetOverlays, PadToastReplacesOnItsViewOnlyAndPicksFaceByType)
{
    auto *other = new UIView(QRectF(0, 400, 600, 300));
    window->addSubview(other);
    PXPadToast::showToastFromView(host, 2, QStringLiteral("a"), 2);
    PXPadToast::showToastFromView(other, 1, QStringLiteral("b"));
    PXPadToast::showToastFromView(host, 7, QStringLiteral("c"));
    pxui::runUntil([&] { return MBProgressHUD::allHUDsForView(host).size() == 1; });
    ASSERT_EQ(MBProgressHUD::allHUDsForView(host).size(), 1);
    MBProgressHUD *hud = MBProgressHUD::allHUDsForView(host).first();
    EXPECT_EQ(hud->labelText(), QStringLiteral("c"));
    EXPECT_EQ(hud->mode(), MBProgressHUDMode::CustomView);
    auto *shown = dynamic_cast<UIImageView *>(hud->customView());
    EXPECT_TRUE(!shown || shown->image().isNull());  // type 7 is text only
    ASSERT_EQ(MBProgressHUD::allHUDsForView(other).size(), 1);
    EXPECT_EQ(MBProgressHUD::allHUDsForView(other).first()->mode(), MBProgressHUDMode::Indeterminate);
    EXPECT_FALSE(hud->isUserInteractionEnabled());

    PXPadToast::showMaskToastFromView(host, 4, QStringLiteral("d"));
    pxui::runUntil([&] { return MBProgressHUD::allHUDsForView(host).size() == 1; });
    hud = MBProgressHUD::allHUDsForView(host).first();
    EXPECT_TRUE(hud->isUserInteractionEnabled());
    EXPECT_NE(dynamic_cast<UIImageView *>(hud->customView()), nullptr);
    EXPECT_FALSE(PXPadToast::toastImageForType(4).isNull());
    EXPECT_TRUE(PXPadToast::toastImageForType(1).isNull());

    PXPadToast::closeToastFromView(host);
    EXPECT_TRUE(pxui::runUntil([&] { return MBProgressHUD::allHUDsForView(host).isEmpty(); }));
    EXPECT_EQ(MBProgressHUD::allHUDsForView(other).size(), 1);
}

TEST_F(WidgetOverlays, MaskedToastBlocksTapsUnmaskedDoesNot)
{
    int taps = 0;
    auto *button = new UIButton(QRectF(0, 0, 600, 400));
    button->addTarget(nullptr, [&](UIControl *, UIEvent *) { ++taps; }, UIControlEventTouchUpInside);
    host->addSubview(button);
    PXPadToast::showToastFromView(host, 0, QStringLiteral("pass"));
    EXPECT_TRUE(pxui::settle());
    pxui::tapAt(window.get(), QPointF(50, 50));
    EXPECT_EQ(taps, 1);
    PXPadToast::showMaskToastFromView(host, 1, QStringLiteral("block"));
    EXPECT_TRUE(pxui::settle());
    pxui::tapAt(window.get(), QPointF(50, 50));
    EXPECT_EQ(taps, 1);
    PXPadToast::closeToastForView(host);
    EXPECT_TRUE(pxui::runUntil([&] { return MBProgressHUD::allHUDsForView(host).isEmpty(); }));
    pxui::tapAt(window.get(), QPointF(50, 50));
    EXPECT_EQ(taps, 2);
}

TEST_F(WidgetOverlays, PadToastWithNilViewGoesToKeyWindowAndHidesAfterDelay)
{
    PXPadToast::showToastFromView(nullptr, 3, QStringLiteral("ok"), 0.05);
    UIWindow *key = UIApplication::sharedApplication()->keyWindow();
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(MBProgressHUD::allHUDsForView(key).size(), 1);
    MBProgressHUD *hud = MBProgressHUD::allHUDsForView(key).first();
    EXPECT_TRUE(pxui::runUntil([&] { return !hud->isShowing(); }, 3000));
    PXPadToast::closeToast();
}

TEST_F(WidgetOverlays, TextBubbleSizesAndReplacesAtOnce)
{
    PXToast::showToast(4, QStringLiteral("短"), 2);
    auto *first = dynamic_cast<PXNewToast *>(PXToast::currentToast());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame().height(), 35);
    EXPECT_EQ(first->tag(), PXToast::kToastTag);
    QPointer<PXNewToast> firstGuard(first);
    PXToast::showToast(4, QString(200, QChar(u'长')), 2);
    auto *second = dynamic_cast<PXNewToast *>(PXToast::currentToast());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(!firstGuard || !firstGuard->superview());
    EXPECT_EQ(second->frame().height(), 50);
    EXPECT_EQ(second->labelText()->numberOfLines(), 2);
    PXToast::closeToastNOAnimated();
    EXPECT_EQ(PXToast::currentToast(), nullptr);
}

// A one-line bubble's label fills the bubble: the text, measured in bold 12 for the bubble's
// size but drawn in the label's regular 13, shows whole, Chinese or not.
TEST_F(WidgetOverlays, OneLineBubbleShowsItsWholeText)
{
    const QString texts[] = {QStringLiteral("短"), QStringLiteral("网络不给力，请稍后重试"),
                             QStringLiteral("服务器繁忙，您的请求暂时无法处理，请稍后再试一次或联系客服人员"),
                             QStringLiteral("Error 500：服务器忙")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        PXToast::showToast(PXToastTypeFail, text, 2);
        auto *bubble = dynamic_cast<PXNewToast *>(PXToast::currentToast());
        ASSERT_NE(bubble, nullptr);
        UILabel *label = bubble->labelText();
        EXPECT_EQ(bubble->frame().height(), 35);
        EXPECT_EQ(label->numberOfLines(), 1);
        EXPECT_EQ(label->frame(), bubble->bounds());
        EXPECT_GE(label->frame().width(), QFontMetricsF(label->font()).horizontalAdvance(text));
        EXPECT_FALSE(label->isTruncated());
        EXPECT_EQ(label->visibleLines(), QStringList{text});
    }
    PXToast::closeToastNOAnimated();
}

TEST_F(WidgetOverlays, WaitingToastWithoutTextHasNoLabel)
{
    std::unique_ptr<PXToast> bare(PXToast::initWaitingType(QString()));
    EXPECT_EQ(bare->textLabel(), nullptr);
    EXPECT_EQ(bare->imageView()->frame().topLeft(), QPointF(51.5, 30.5));
    std::unique_ptr<PXToast> texted(PXToast::initWaitingType(QStringLiteral("稍等")));
    ASSERT_NE(texted->textLabel(), nullptr);
    EXPECT_EQ(texted->imageView()->frame().topLeft(), QPointF(51.5, 21));

    PXToast::showToast(1, QStringLiteral("稍等"));
    PXToast *waiting = PXToast::currentToast();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(dynamic_cast<PXNewToast *>(waiting), nullptr);
    EXPECT_TRUE(waiting->isRotating());
    PXToast::closeToastNOAnimated();
    EXPECT_FALSE(waiting->isRotating());
}

// --- loading overlay ---------------------------------------------------------------------------

TEST_F(WidgetOverlays, LoadingDelayPreference)
{
    NSUserDefaults *d = NSUserDefaults::standardUserDefaults();
    const QList<std::pair<QVariant, long>> cases = {{QVariant(), 1}, {QVariant(3), 3}, {QVariant(2.7), 2},
                                                    {QVariant("5"), 1}};
    for (const auto &[stored, expected] : cases) {
        d->setObject(stored, QStringLiteral("KEY_DELAY_MONKEY"));
        PXLoadingView::setLoadingDelay(-1);
        EXPECT_EQ(PXLoadingView::getDelay(), expected);
    }
    EXPECT_EQ(d->objectForKey(QStringLiteral("KEY_DELAY_MONKEY")).toInt(), 1);
    d->setObject(9, QStringLiteral("KEY_DELAY_MONKEY"));
    EXPECT_EQ(PXLoadingView::getDelay(), 1);  // read once
}

TEST_F(WidgetOverlays, LoadingOverlayOnePerViewWalksAfterDelay)
{
    PXLoadingView::setLoadingDelay(0);
    PXLoadingView::showFromView(host, false);
    PXLoadingView::showFromView(host);
    ASSERT_EQ(countOf<PXLoadingView>(host), 1);
    PXLoadingView *o = PXLoadingView::overlayOf(host);
    EXPECT_EQ(o->backgroundColor(), QColor(Qt::transparent));
    EXPECT_EQ(o->frame(), QRectF(0, 0, 600, 400));
    EXPECT_TRUE(pxui::runUntil([&] { return o->viewWithTag(PXLoadingView::kWaitingTag) != nullptr; }, 3000));
    EXPECT_EQ(o->loadingType(), 0);
    // Follows the parent and keeps the walk centred.
    host->setFrame(QRectF(0, 0, 800, 500));
    o->layoutIfNeeded();
    EXPECT_EQ(o->frame().size(), QSizeF(800, 500));
    EXPECT_EQ(o->viewWithTag(PXLoadingView::kWaitingTag)->frame(), QRectF(353.5, 203.5, 93, 93));
    QPointer<PXLoadingView> guard(o);
    PXLoadingView::closeFromView(host);
    EXPECT_NE(o->superview(), nullptr);  // fades the walk first
    EXPECT_TRUE(pxui::runUntil([&] { return !guard || !guard->superview(); }, 3000));
}

TEST_F(WidgetOverlays, LoadingClosedWithinDelayNeverWalks)
{
    PXLoadingView::setLoadingDelay(1);
    PXLoadingView::showFromView(host);
    PXLoadingView *o = PXLoadingView::overlayOf(host);
    EXPECT_EQ(o->loadingType(), 5);
    PXLoadingView::closeFromView(host);
    EXPECT_EQ(PXLoadingView::overlayOf(host), nullptr);
    PXLoadingView::closeFromView(host);
    PXLoadingView::closeFromView(nullptr);
}

TEST_F(WidgetOverlays, RetryFacesCallActionOnceOnSingleTap)
{
    QObject target;
    int calls = 0;
    PXLoadingView::showReloadFromView(host, nullptr, [&] { ++calls; });
    EXPECT_EQ(PXLoadingView::overlayOf(host), nullptr);
    PXLoadingView::showTransNoDelayFromView(host);
    PXLoadingView::showView(host, 3, &target, [&] { ++calls; });
    ASSERT_EQ(countOf<PXLoadingView>(host), 1);
    PXLoadingView *o = PXLoadingView::overlayOf(host);
    EXPECT_EQ(o->loadingType(), 3);
    EXPECT_EQ(o->backgroundColor(), PXLoadingView::lightGrey());
    UIView::flushPendingPasses();
    EXPECT_NE(pxui::findByText(o, QStringLiteral("刷新一下")), nullptr);
    EXPECT_TRUE(pxui::settle());
    const QPointF p = pxui::centerOf(o);
    pxui::tapAt(window.get(), p, 2);
    EXPECT_EQ(calls, 1);  // the second tap of the double tap does nothing
    EXPECT_EQ(o->loadingType(), 0);
    UIView::flushPendingPasses();
    EXPECT_NE(o->viewWithTag(PXLoadingView::kWaitingTag), nullptr);
    pxui::tapAt(window.get(), p);
    EXPECT_EQ(calls, 1);  // walking face swallows taps
}

TEST_F(WidgetOverlays, LoadingOverlayBlocksTouchesBeneath)
{
    int taps = 0;
    auto *button = new UIButton(QRectF(0, 0, 600, 400));
    button->addTarget(nullptr, [&](UIControl *, UIEvent *) { ++taps; }, UIControlEventTouchUpInside);
    host->addSubview(button);
    PXLoadingView::showFromView(host, QStringLiteral("登录中"));
    EXPECT_TRUE(pxui::settle());
    pxui::tapAt(window.get(), QPointF(300, 200));
    EXPECT_EQ(taps, 0);
    PXLoadingView::closeFromView(host);
    pxui::tapAt(window.get(), QPointF(300, 200));
    EXPECT_EQ(taps, 1);
}

// --- alert -------------------------------------------------------------------------------------

TEST_F(WidgetOverlays, AlertButtonsRouteToTheirActionsAndClose)
{
    QObject target;
    QStringList calls;
    PXAlertView::callAlert(QStringLiteral("标题"), QStringLiteral("内容"), &target, QStringLiteral("确定"),
                           [&] { calls << "confirm"; }, QStringLiteral("取消"), [&] { calls << "other"; });
    PXAlertView *alert = PXAlertView::currentAlert();
    ASSERT_NE(alert, nullptr);
    PXAlertView::callAlert(QStringLiteral("second"), QString());
    EXPECT_EQ(PXAlertView::currentAlert(), alert);  // one at a time
    EXPECT_EQ(countOf<PXAlertView>(PXAlertView::alertHome()), 1);
    UIView::flushPendingPasses();
    UIView *confirm = alert->viewWithTag(PXAlertView::kButtonContainerTag)->viewWithTag(0);
    UIView *other = alert->viewWithTag(PXAlertView::kButtonContainerTag)->viewWithTag(1);
    ASSERT_TRUE(confirm && other);
    EXPECT_EQ(other->frame().x(), 0);
    EXPECT_EQ(confirm->frame().x(), 135);
    EXPECT_TRUE(pxui::settle());
    ASSERT_TRUE(pxui::tap(other));
    EXPECT_EQ(calls, QStringList {"other"});
    EXPECT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() == nullptr; }, 3000));
}

TEST_F(WidgetOverlays, AlertStacksManyButtonsAndClosesOnOutsideTap)
{
    QObject target;
    int calls = 0;
    auto count = [&] { ++calls; };
    PXAlertView::callAlert(QString(), QStringLiteral("左对齐的消息"), 0, &target, QStringLiteral("ok"), count,
                           {{"a", count}, {"b", count}, {"c", count}});
    PXAlertView *alert = PXAlertView::currentAlert();
    ASSERT_NE(alert, nullptr);
    UIView::flushPendingPasses();
    UIView *container = alert->viewWithTag(PXAlertView::kButtonContainerTag);
    EXPECT_EQ(container->frame().height(), 4 * 44);
    EXPECT_EQ(container->viewWithTag(1)->frame().y(), 0);
    EXPECT_EQ(container->viewWithTag(3)->frame().y(), 88);
    EXPECT_EQ(container->viewWithTag(0)->frame().y(), 132);
    EXPECT_EQ(alert->viewWithTag(PXAlertView::kMessageTag)->frame().x(), 40);
    EXPECT_EQ(alert->viewWithTag(PXAlertView::kMessageTag)->frame().width(), 220);
    EXPECT_TRUE(pxui::settle());
    pxui::tapAt(window.get(), QPointF(20, 20));
    EXPECT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() == nullptr; }, 3000));
    EXPECT_EQ(calls, 0);
}

TEST_F(WidgetOverlays, AlertWithoutConfirmClosesItselfAndDelegateFormReportsIndex)
{
    PXAlertView::callAlert(QStringLiteral("t"), QStringLiteral("m"));
    ASSERT_NE(PXAlertView::currentAlert(), nullptr);
    EXPECT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() == nullptr; }, 4000));

    AlertDelegate delegate;
    PXAlertView::callAlertViewWithTitle(QStringLiteral("t"), QString(), &delegate, 42, QString(""),
                                        {QStringLiteral("x"), QStringLiteral("y")});
    PXAlertView *alert = PXAlertView::currentAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), 42);
    UIView::flushPendingPasses();
    EXPECT_TRUE(pxui::settle());
    UIView *y = alert->viewWithTag(PXAlertView::kButtonContainerTag)->viewWithTag(2);
    ASSERT_NE(y, nullptr);
    ASSERT_TRUE(pxui::tap(y));
    EXPECT_EQ(delegate.chosen, QList<long> {2});
    EXPECT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() == nullptr; }, 3000));

    PXAlertView::callAlertViewWithTitle(QStringLiteral("t"), QString(), &delegate, 1, std::nullopt, {});
    alert = PXAlertView::currentAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->viewWithTag(PXAlertView::kButtonContainerTag)->subviews().isEmpty());
    alert->closeAlert();
    EXPECT_TRUE(pxui::runUntil([] { return PXAlertView::currentAlert() == nullptr; }, 3000));
}

// --- empty view and mask -----------------------------------------------------------------------

TEST_F(WidgetOverlays, EmptyViewOncePerViewWithButtonsRules)
{
    QObject target;
    int taps = 0;
    const UIImage picture = UIImage::imageWithColor(Qt::gray, QSizeF(300, 200));
    PXEmptyView::showFromView(host, picture, QStringLiteral("什么也没有"), &target, QStringLiteral("去逛逛"),
                              [&] { ++taps; });
    PXEmptyView::showFromView(host, picture, QStringLiteral("second"));
    ASSERT_EQ(countOf<PXEmptyView>(host), 1);
    PXEmptyView *e = PXEmptyView::emptyViewOf(host);
    EXPECT_NE(pxui::findByText(e, QStringLiteral("什么也没有")), nullptr);
    UIView *pic = e->viewWithTag(PXEmptyView::kPictureTag);
    EXPECT_EQ(pic->frame().size(), QSizeF(150, 150));
    UIView *content = e->viewWithTag(PXEmptyView::kContentTag);
    EXPECT_NEAR(content->frame().center().y(), 200, 0.01);
    // The message is as tall as a text view holding it: its text with 8 points above and below,
    // and 2 more; the content (picture and message) is centred with it, the button under it.
    UIView *message = e->viewWithTag(PXEmptyView::kMessageTag);
    ASSERT_NE(message, nullptr);
    const double text = PXFunction::getHeightForString(QStringLiteral("什么也没有"), UIFont::systemFontOfSize(14),
                                                       float(message->frame().width()));
    EXPECT_EQ(message->frame(), QRectF(0, 150, host->frame().width(), text + 16 + 2));
    EXPECT_DOUBLE_EQ(content->frame().height(), 150 + text + 18);
    UIView *button = e->viewWithTag(PXEmptyView::kLeftButtonTag);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->frame().y(), content->frame().bottom() + 10);
    EXPECT_EQ(button->frame().size(), QSizeF(175, 43));
    host->setFrame(QRectF(0, 0, 600, 600));
    e->layoutIfNeeded();
    EXPECT_NEAR(content->frame().center().y(), 300, 0.01);
    EXPECT_EQ(button->frame().y(), content->frame().bottom() + 10);
    EXPECT_TRUE(pxui::settle());
    ASSERT_TRUE(pxui::tap(button));
    EXPECT_EQ(taps, 1);
    PXEmptyView::closeFromView(host);
    EXPECT_EQ(PXEmptyView::emptyViewOf(host), nullptr);

    // A first title without its action gives no buttons, also with a second one.
    PXEmptyView::showFromView(host, UIImage(), QString(), &target, QStringLiteral("a"), {}, QStringLiteral("b"),
                              [] {});
    e = PXEmptyView::emptyViewOf(host);
    EXPECT_EQ(e->viewWithTag(PXEmptyView::kLeftButtonTag), nullptr);
    EXPECT_EQ(e->viewWithTag(PXEmptyView::kRightButtonTag), nullptr);
    EXPECT_EQ(e->viewWithTag(PXEmptyView::kMessageTag), nullptr);
}

TEST_F(WidgetOverlays, MaskFadesOnSingleTapOnly)
{
    auto *mask = new MaskView(QRectF(0, 0, 1024, 768));
    mask->setMaskImage(UIImage::imageWithColor(Qt::black, QSizeF(10, 10)));
    window->addSubview(mask);
    QPointer<MaskView> guard(mask);
    pxui::tapAt(window.get(), QPointF(500, 500), 2);  // the second tap has count 2
    ASSERT_TRUE(guard);
    EXPECT_TRUE(pxui::runUntil([&] { return !guard || !guard->superview(); }, 3000));
}
