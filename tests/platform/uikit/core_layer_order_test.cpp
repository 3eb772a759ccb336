// A view's subviews and the sublayers of its layer share one order of insertion: what was added
// later is drawn over what was added before, whichever of the two it is; a subview brought to the
// front or sent to the back goes over or under both. Read from window snapshots, with taps
// through the real window reaching the views under a sublayer.
#include "support/PXUITestHarness.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QColor kLayerRed(255, 0, 0), kLayerBlue(0, 0, 255), kViewGreen(0, 255, 0), kViewGrey(90, 90, 90);

struct LayerOrderScene {
    UIView *host = nullptr;
    UIView *green = nullptr;   // a subview over the whole host
    std::shared_ptr<CALayer> red = CALayer::layer();
    std::shared_ptr<CALayer> blue = CALayer::layer();

    explicit LayerOrderScene(UIWindow *window)
    {
        // Below the status bar's band, which the window's snapshot shows over its views.
        host = new UIView(QRectF(20, 40, 100, 100));
        host->setBackgroundColor(Qt::white);
        window->addSubview(host);
        green = new UIView(QRectF(0, 0, 100, 100));
        green->setBackgroundColor(kViewGreen);
        red->setFrame(QRectF(0, 0, 100, 100));
        red->setBackgroundColor(kLayerRed);
        blue->setFrame(QRectF(0, 0, 50, 100));
        blue->setBackgroundColor(kLayerBlue);
    }
    ~LayerOrderScene()
    {
        // A case that never shows the green view still owns it.
        if (!green->superview())
            delete green;
    }
    LayerOrderScene(const LayerOrderScene &) = delete;
    LayerOrderScene &operator=(const LayerOrderScene &) = delete;
    UIView *grey() const
    {
        auto *v = new UIView(QRectF(0, 0, 100, 100));
        v->setBackgroundColor(kViewGrey);
        return v;
    }
};

struct LayerOrderCase {
    const char *name;
    std::function<void(LayerOrderScene &)> build;
    QColor left, right;   // what shows at (25, 50) and (75, 50) of the host
};

void PrintTo(const LayerOrderCase &c, std::ostream *os) { *os << c.name; }

class CoreLayerOrderTest : public ::testing::TestWithParam<LayerOrderCase>
{
protected:
    void SetUp() override { window = pxui::makeWindow(); }
    std::unique_ptr<UIWindow> window;
};

} // namespace

TEST_P(CoreLayerOrderTest, LaterAdditionsDrawOverEarlierOnes)
{
    LayerOrderScene scene(window.get());
    GetParam().build(scene);
    const QImage shot = window->snapshotImage();
    EXPECT_EQ(shot.pixelColor(20 + 25, 40 + 50), GetParam().left);
    EXPECT_EQ(shot.pixelColor(20 + 75, 40 + 50), GetParam().right);
    // The host's own snapshot draws the same.
    const QImage own = scene.host->snapshotImage();
    EXPECT_EQ(own.pixelColor(25, 50), GetParam().left);
    EXPECT_EQ(own.pixelColor(75, 50), GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CoreLayerOrderTest,
    ::testing::Values(
        LayerOrderCase{"a layer before any subview lies under it",
                       [](LayerOrderScene &s) {
                           s.host->layer()->addSublayer(s.red);
                           s.host->addSubview(s.green);
                       },
                       kViewGreen, kViewGreen},
        LayerOrderCase{"a layer after a subview lies over it",
                       [](LayerOrderScene &s) {
                           s.host->addSubview(s.green);
                           s.host->layer()->addSublayer(s.blue);
                       },
                       kLayerBlue, kViewGreen},
        LayerOrderCase{"subview, layer, subview, layer",
                       [](LayerOrderScene &s) {
                           s.host->addSubview(s.green);
                           s.host->layer()->addSublayer(s.red);
                           s.host->addSubview(s.grey());
                           s.host->layer()->addSublayer(s.blue);
                       },
                       kLayerBlue, kViewGrey},
        LayerOrderCase{"a subview brought to the front goes over the layers",
                       [](LayerOrderScene &s) {
                           s.host->addSubview(s.green);
                           s.host->addSubview(s.grey());
                           s.host->layer()->addSublayer(s.blue);
                           s.host->bringSubviewToFront(s.green);
                       },
                       kViewGreen, kViewGreen},
        LayerOrderCase{"a subview sent to the back goes under every layer",
                       [](LayerOrderScene &s) {
                           s.host->layer()->addSublayer(s.red);
                           s.host->addSubview(s.grey());
                           s.host->layer()->addSublayer(s.blue);
                           s.host->addSubview(s.green);
                           s.host->sendSubviewToBack(s.green);
                           s.host->sendSubviewToBack(s.host->subviews().at(1));   // the grey one
                       },
                       kLayerBlue, kLayerRed},
        LayerOrderCase{"a layer inserted before another lies under it and over the subview before both",
                       [](LayerOrderScene &s) {
                           s.host->addSubview(s.green);
                           s.host->layer()->addSublayer(s.blue);
                           s.host->layer()->insertSublayer(s.red, 0);
                       },
                       kLayerBlue, kLayerRed},
        LayerOrderCase{"a subview inserted between two others goes over the layer below it",
                       [](LayerOrderScene &s) {
                           s.host->addSubview(s.green);
                           s.host->layer()->addSublayer(s.red);
                           s.host->addSubview(s.grey());
                           auto *between = new UIView(QRectF(0, 0, 50, 100));
                           between->setBackgroundColor(kLayerBlue);
                           s.host->insertSubview(between, 1);
                           s.host->subviews().last()->setHidden(true);
                       },
                       kLayerBlue, kLayerRed},
        LayerOrderCase{"a layer taken away shows the subview under it again",
                       [](LayerOrderScene &s) {
                           s.host->addSubview(s.green);
                           s.host->layer()->addSublayer(s.red);
                           s.red->removeFromSuperlayer();
                       },
                       kViewGreen, kViewGreen}),
    [](const ::testing::TestParamInfo<LayerOrderCase> &info) {
        QString name = QString::fromUtf8(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
        return name.toStdString();
    });

namespace {
using CoreLayerOverSubviewsTest = CoreLayerOrderTest;
} // namespace

// A layer over a control takes no touch: a tap through the window reaches the control under it,
// however many times the stack is numbered anew.
TEST_F(CoreLayerOverSubviewsTest, TapsPassThroughALayerToTheViewUnderIt)
{
    LayerOrderScene scene(window.get());
    auto *button = new UIControl(QRectF(0, 0, 100, 100));
    int taps = 0;
    button->addTarget(button, [&](UIControl *, UIEvent *) { ++taps; }, UIControlEventTouchUpInside);
    scene.host->addSubview(button);
    scene.host->layer()->addSublayer(scene.red);
    scene.host->addSubview(new UIView(QRectF(0, 0, 1, 1)));
    for (int i = 0; i < 40; ++i)   // many placements between the same two neighbours
        scene.host->insertSubview(new UIView(QRectF(0, 0, 1, 1)), 1);
    pxui::tapAt(window.get(), QPointF(20 + 60, 40 + 60));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(window->snapshotImage().pixelColor(20 + 60, 40 + 60), kLayerRed);
}
