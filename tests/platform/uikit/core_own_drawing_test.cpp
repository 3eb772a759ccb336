#include "support/PXUITestHarness.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIDeviceDrawing.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A picture whose every pixel differs from its neighbours (and, asked for, see-through in its
// right half), so a picture put down a pixel off, or blended a shade apart, shows.
UIImage ownDrawingPicture(int seed, bool withAlpha)
{
    QImage img(300, 300, withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor((x * 7 + seed) % 256, (y * 5 + seed * 3) % 256, ((x + y) % 20) < 10 ? 40 : 200,
                                           withAlpha && x > 150 ? 90 : 255));
    return UIImage(img);
}

// How a picture view of the case is dressed.
struct OwnDrawingLook {
    const char *name;
    bool picture = true;
    bool withAlpha = false;
    double corner = 0;
    double alpha = 1;
    UIViewContentMode mode = UIViewContentMode::ScaleToFill;
};

const OwnDrawingLook kOwnDrawingLooks[] = {
    {"BorderedPhoto"},
    {"BorderedSeeThrough", true, true},
    {"BorderOnly", false},
    {"RoundedBorder", true, false, 9},
    {"TranslucentBorderedPhoto", true, false, 0, 0.55},
    {"BorderedAspectFit", true, false, 0, 1, UIViewContentMode::ScaleAspectFit},
};

struct OwnDrawingCase {
    const char *name;
    QSize windowSize;   // 1024 x 768 shows one pixel per point
    double left;        // where the grid of pictures starts, at a fraction of a point
    double top;
};

class CoreOwnDrawingTest : public ::testing::TestWithParam<OwnDrawingCase>
{
protected:
    // The window's status bar shows the clock: a minute turning between two grabs would differ.
    void SetUp() override { PXClock::setFixed(PXClock::nowMSecs()); }
    void TearDown() override { PXClock::useSystemClock(); }
};

// The case's pictures in a clipping scroll view over a patterned page, each dressed as one look,
// through a life of moves and changes; the window's picture after each step. `own` has the
// pictures keep their own drawings, else Qt's pixmaps.
QList<QImage> ownDrawingLife(const OwnDrawingCase &c, bool own, QList<UIImageView *> *seen = nullptr)
{
    auto window = pxui::makeWindow();
    window->screenView()->resize(c.windowSize);
    auto *page = new UIView(QRectF(0, 60, 1024, 640));
    page->setBackgroundColor(QColor(90, 160, 220));
    window->addSubview(page);
    auto *grid = new UIScrollView(QRectF(c.left, c.top, 1000, 560));
    grid->setClipsToBounds(true);
    grid->setContentSize(QSizeF(1000, 2000));
    page->addSubview(grid);
    QList<UIImageView *> pictures;
    int i = 0;
    for (const OwnDrawingLook &look : kOwnDrawingLooks) {
        // Columns 237.5 points apart, as the product grids place them: every other one sits half
        // a point off.
        auto *v = new UIImageView(QRectF(10 + (i % 4) * 237.5, 20.25 + (i / 4) * 250, 215, 215));
        if (look.picture)
            v->setImage(ownDrawingPicture(i, look.withAlpha));
        v->setHighlightedImage(ownDrawingPicture(i + 40, look.withAlpha));
        v->setContentMode(look.mode);
        v->setAlpha(look.alpha);
        v->layer()->setBorderWidth(1);
        v->layer()->setBorderColor(QColor(230, 230, 230));
        v->layer()->setCornerRadius(look.corner);
        v->setKeepsOwnDrawing(own);
        grid->addSubview(v);
        pictures << v;
        ++i;
    }
    QList<QImage> shots;
    const auto shoot = [&] {
        pxui::runFor(20);
        shots << window->screenView()->viewport()->grab().toImage();
    };
    EXPECT_TRUE(pxui::settle());
    shoot();
    // Moved by fractions of a point: the drawings are put down again as they were made.
    for (const double y : {0.37, 12.0, 24.61, 36.5})
        grid->setContentOffset(QPointF(0, y)), shoot();
    // New content is drawn anew: a new picture, the highlighted one, a new border colour.
    for (int k = 0; k < pictures.size(); ++k)
        pictures[k]->setImage(ownDrawingPicture(k + 90, kOwnDrawingLooks[k].withAlpha));
    shoot();
    for (UIImageView *v : pictures)
        v->setHighlighted(true);
    shoot();
    for (UIImageView *v : pictures)
        v->layer()->setBorderColor(QColor(200, 30, 30));
    shoot();
    grid->setContentOffset(QPointF(0, 48.25));
    shoot();
    if (seen)
        *seen = pictures;
    return shots;
}

} // namespace

// A picture kept as its own drawing shows on the window exactly what Qt's device pixmap shows:
// bordered, see-through, rounded, translucent and letterboxed pictures, at whole and half points,
// moved by fractions of a pixel, after new pictures, highlighting and a new border, in windows of
// several scales.
TEST_P(CoreOwnDrawingTest, ShowsWhatQtsDevicePixmapShows)
{
    const OwnDrawingCase c = GetParam();
    const QList<QImage> qt = ownDrawingLife(c, false);
    QList<UIImageView *> pictures;
    const QList<QImage> own = ownDrawingLife(c, true, &pictures);
    ASSERT_EQ(qt.size(), own.size());
    for (int i = 0; i < qt.size(); ++i)
        EXPECT_TRUE(qt[i] == own[i]) << "shot " << i;
    // Each step after the first move (a fraction of a pixel at one pixel a point puts the same
    // pixmaps down again) changed what shows, so that a drawing not made anew would have shown.
    for (int i = 2; i < own.size(); ++i)
        EXPECT_FALSE(own[i] == own[i - 1]) << "shot " << i;
}

// The own drawing is what the pictures were drawn through (not Qt's pixmap, nor straight), its
// memory goes back to the pool when the view leaves the scene, and a view given its memory ahead
// takes no new block at its first paint.
TEST(CoreOwnDrawing, MemoryIsTakenAheadAndGivenBack)
{
    UIDeviceDrawingPool::shared().clear();
    auto window = pxui::makeWindow();
    auto *v = new UIImageView(QRectF(10.5, 80, 215, 215));
    v->setImage(ownDrawingPicture(3, false));
    v->layer()->setBorderWidth(1);
    v->setKeepsOwnDrawing(true);
    EXPECT_EQ(v->cacheMode(), QGraphicsItem::NoCache);
    EXPECT_TRUE(v->drawsThroughOwnDrawing());
    v->reserveOwnDrawing();
    EXPECT_EQ(v->ownDrawing()->heldBlocks(), 1);
    const int freshBefore = UIDeviceDrawing::freshBlocksPainted();
    window->addSubview(v);
    ASSERT_TRUE(pxui::settle());
    window->screenView()->viewport()->repaint();
    EXPECT_EQ(UIDeviceDrawing::freshBlocksPainted(), freshBefore);
    EXPECT_EQ(v->ownDrawing()->heldBlocks(), 1);
    v->removeFromSuperview();
    EXPECT_EQ(v->ownDrawing()->heldBlocks(), 0);
    EXPECT_EQ(UIDeviceDrawingPool::shared().keptCount(), 1u);
    // Without a border the opaque photo is drawn straight from its pixels: no drawing is kept.
    v->layer()->setBorderWidth(0);
    EXPECT_FALSE(v->drawsThroughOwnDrawing());
    delete v;
    UIDeviceDrawingPool::shared().clear();
}

INSTANTIATE_TEST_SUITE_P(Windows, CoreOwnDrawingTest,
                         ::testing::Values(OwnDrawingCase{"OnePixelAPoint", QSize(1024, 768), 12, 0},
                                           OwnDrawingCase{"BetweenPixels", QSize(1024, 768), 12.5, 0.3},
                                           OwnDrawingCase{"Scaled", QSize(1280, 960), 12, 0.6},
                                           OwnDrawingCase{"ScaledBetweenPixels", QSize(1280, 960), 12.3, 0.25},
                                           OwnDrawingCase{"Letterboxed", QSize(1111, 700), 12.7, 0.5}),
                         [](const auto &info) { return std::string(info.param.name); });
