#include "support/PXUITestHarness.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewOcclusion.h"
#include "platform/uikit/UIWindow.h"

#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A photo-like picture without alpha (or with, when asked): stripes and a ramp, so a picture
// put down a pixel off shows.
UIImage occlusionTestPicture(bool withAlpha)
{
    QImage img(300, 150, withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int a = withAlpha && x > 150 ? 90 : 255;
            const QColor c((x * 7) % 256, (y * 5) % 256, ((x + y) % 20) < 10 ? 40 : 200, a);
            img.setPixelColor(x, y, c);
        }
    return UIImage(img);
}

// What one case puts on a white page in the window: returns the view whose edges the repainted
// areas follow.
using OcclusionScene = std::function<UIView *(UIView *page)>;

UIImageView *occlusionPhoto(UIView *parent, const QRectF &frame, bool withAlpha = false)
{
    auto *photo = new UIImageView(frame);
    photo->setImage(occlusionTestPicture(withAlpha));
    parent->addSubview(photo);
    return photo;
}

// A banner mid-turn: a clipping white scroll view whose content holds two photos side by side,
// the first half out of the clip, at a fractional offset.
UIView *occlusionBannerMidTurn(UIView *page)
{
    auto *strip = new UIScrollView(QRectF(74, 40, 600, 240));
    strip->setBackgroundColor(Qt::white);
    strip->setContentSize(QSizeF(1800, 240));
    occlusionPhoto(strip, QRectF(0, 0, 600, 240));
    occlusionPhoto(strip, QRectF(600, 0, 600, 240));
    page->addSubview(strip);
    strip->setContentOffset(QPointF(311.37, 0));
    return strip;
}

// A floor: a container with a coloured background view and, stacked above it as a later
// sibling, what `above` puts there (over the background's middle); the background is returned.
UIView *occlusionFloor(UIView *page, double alpha, const std::function<void(UIView *floor)> &above)
{
    auto *floor = new UIView(QRectF(60.5, 30.25, 640, 280));
    floor->setAlpha(alpha);
    page->addSubview(floor);
    auto *background = new UIView(QRectF(0, 0, 640, 280));
    background->setBackgroundColor(QColor(250, 250, 250));
    floor->addSubview(background);
    above(floor);
    return background;
}

// The viewport's picture after a paint of `region` only, over pixels that were magenta: a
// pixel the paint leaves out keeps the magenta.
QImage occlusionRepaint(PXScreenView *sv, const QImage &before, const QRegion &region)
{
    QImage out = before;
    {
        QPainter p(&out);
        for (const QRect &r : region)
            p.fillRect(r, Qt::magenta);
    }
    sv->viewport()->render(&out, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
    return out;
}

struct OcclusionCase {
    const char *name;
    OcclusionScene scene;
    QSize windowSize;   // the desktop window's size (1024 x 768 shows one pixel per point)
};

class CoreOcclusionTest : public ::testing::TestWithParam<OcclusionCase>
{
protected:
    // The window's status bar shows the clock: a minute turning between two grabs would differ.
    void SetUp() override { PXClock::setFixed(PXClock::nowMSecs()); }
    void TearDown() override
    {
        UIViewOcclusion::setEnabled(true);
        PXClock::useSystemClock();
    }

    // The case's scene on a white page in a window of the case's size; returns the case's subject.
    UIView *showScene(const OcclusionCase &c)
    {
        window = pxui::makeWindow();
        window->screenView()->resize(c.windowSize);
        page = new UIView(QRectF(0, 60, 1024, 600));
        page->setBackgroundColor(Qt::white);
        window->addSubview(page);
        return c.scene(page);
    }
    std::unique_ptr<UIWindow> window;
    UIView *page = nullptr;
};

// Each repainted area, with fills left out under opaque views, shows what the same repaint
// with nothing left out shows; a whole repaint also paints every pixel (nothing stays magenta).
TEST_P(CoreOcclusionTest, RepaintsLeaveOutOnlyWhatOpaqueViewsPaintOver)
{
    const OcclusionCase c = GetParam();
    UIView *subject = showScene(c);
    PXScreenView *sv = window->screenView();
    ASSERT_TRUE(pxui::settle());
    pxui::runFor(50);

    UIViewOcclusion::setEnabled(false);
    const QImage whole = sv->viewport()->grab().toImage();
    const QRect edges = sv->mapFromScene(subject->sceneBoundingRect()).boundingRect();
    const QRect regions[] = {
        sv->viewport()->rect(),                                                // a first frame
        edges.adjusted(-2, -2, 2, 2),                                          // a frame of the view
        QRect(edges.left() - 7, edges.top() + 5, 40, edges.height() / 2),      // across its left edge
        QRect(edges.center().x(), edges.bottom() - 3, 90, 9),                  // across its bottom
    };
    for (const QRect &r : regions) {
        UIViewOcclusion::setEnabled(false);
        const QImage everything = occlusionRepaint(sv, whole, QRegion(r));
        UIViewOcclusion::setEnabled(true);
        const QImage painted = occlusionRepaint(sv, whole, QRegion(r));
        const std::string where = QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        EXPECT_TRUE(painted == everything) << "repainted " << where;
        if (r == sv->viewport()->rect()) {
            EXPECT_TRUE(painted == whole) << "repainted " << where;
        }
    }
}

namespace {
// Every picture view at or below `root`.
void occlusionPictures(UIView *root, QList<UIImageView *> &out)
{
    if (auto *picture = dynamic_cast<UIImageView *>(root))
        out << picture;
    for (UIView *sub : root->subviews())
        occlusionPictures(sub, out);
}
} // namespace

// Opaque pictures that fill their views are drawn straight onto the window instead of through a
// device pixmap: the window shows the very pixels the pixmap would, at rest and moved by a
// fraction of a pixel after the pixmap was made (a carousel frame), and every other picture
// keeps its pixmap.
TEST_P(CoreOcclusionTest, PicturesDrawnWithoutTheirPixmapShowWhatThePixmapShows)
{
    const OcclusionCase c = GetParam();
    UIView *subject = showScene(c);
    PXScreenView *sv = window->screenView();
    auto *strip = dynamic_cast<UIScrollView *>(subject);
    ASSERT_TRUE(pxui::settle());
    pxui::runFor(50);
    QList<UIImageView *> pictures;
    occlusionPictures(page, pictures);
    // Pictures with alpha, turned, not filling their views, translucent or in a rounded clip keep
    // their pixmaps (the last two found by their first frame).
    const bool keepsPixmap = QList<QByteArray>{"PictureWithAlpha", "TurnedPhoto", "AspectFitPhoto", "TranslucentPhoto",
                                               "PhotoInTranslucentParent", "RoundedClipAroundPhoto",
                                               "FloorBackgroundUnderTranslucentPhoto", "TranslucentFloorBackgroundUnderPhoto"}
                                 .contains(c.name);
    for (UIImageView *picture : pictures)
        EXPECT_EQ(picture->cacheMode() == QGraphicsItem::DeviceCoordinateCache, keepsPixmap);
    // The window's pictures: at rest, and moved by a fraction of a pixel when the subject scrolls.
    const auto shots = [&] {
        QList<QImage> out;
        const QPointF offset = strip ? strip->contentOffset() : QPointF();
        if (strip)
            strip->setContentOffset(offset - QPointF(0.37, 0));
        pxui::runFor(30);
        out << sv->viewport()->grab().toImage();
        if (strip) {
            strip->setContentOffset(offset + QPointF(0.41, 0));
            pxui::runFor(30);
            out << sv->viewport()->grab().toImage();
            strip->setContentOffset(offset);
        }
        return out;
    };
    const QList<QImage> drawn = shots();
    for (UIImageView *picture : pictures)
        picture->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    const QList<QImage> cached = shots();
    ASSERT_EQ(drawn.size(), cached.size());
    for (int i = 0; i < drawn.size(); ++i)
        EXPECT_TRUE(drawn[i] == cached[i]) << "shot " << i;
}

namespace {
// A home page's floor mid-turn, laid out as the app lays it: a clipping white scroll view of
// floors, a floor with its own opaque background, and above that background a banner strip of
// photos side by side; the case's places put their edges between whole pixels.
struct OcclusionPhaseCase {
    const char *name;
    QSize windowSize;
    double floorsLeft;
    double floorTop;
    double stripLeft;
    double photoWidth;   // 300 shows the photos at their own size in a 1024-wide window
};

class CoreOcclusionPhaseTest : public ::testing::TestWithParam<OcclusionPhaseCase>
{
protected:
    void SetUp() override { PXClock::setFixed(PXClock::nowMSecs()); }
    void TearDown() override
    {
        UIViewOcclusion::setEnabled(true);
        PXClock::useSystemClock();
    }
};
} // namespace

// Through every fraction of a pixel a banner turn passes, each repaint of the band, of a strip
// across its seam and of the whole window shows the same pixels with fills left out under the
// views that cover them as with nothing left out.
TEST_P(CoreOcclusionPhaseTest, BannerTurnRepaintsShowTheSamePixelsAtEveryPhase)
{
    const OcclusionPhaseCase c = GetParam();
    auto window = pxui::makeWindow();
    window->screenView()->resize(c.windowSize);
    auto *page = new UIView(QRectF(0, 60, 1024, 600));
    page->setBackgroundColor(Qt::white);
    window->addSubview(page);
    auto *floors = new UIScrollView(QRectF(c.floorsLeft, 0, 900, 600));
    floors->setBackgroundColor(Qt::white);
    floors->setContentSize(QSizeF(900, 1200));
    page->addSubview(floors);
    auto *floor = new UIView(QRectF(0, c.floorTop, 900, 300));
    floors->addSubview(floor);
    auto *background = new UIView(floor->bounds());
    background->setBackgroundColor(QColor(250, 250, 250));
    floor->addSubview(background);
    const double height = c.photoWidth / 2;
    auto *strip = new UIScrollView(QRectF(c.stripLeft, 20, c.photoWidth, height));
    strip->setContentSize(QSizeF(3 * c.photoWidth, height));
    for (int i = 0; i < 3; ++i)
        occlusionPhoto(strip, QRectF(i * c.photoWidth, 0, c.photoWidth, height));
    floor->addSubview(strip);
    ASSERT_TRUE(pxui::settle());
    PXScreenView *sv = window->screenView();
    for (int step = 0; step <= 16; ++step) {
        // Sixteenths of a pixel at 1024 points wide, other fractions in the other windows.
        const double offset = c.photoWidth * 0.5 + step / 16.0 + (step % 3) * 0.013;
        strip->setContentOffset(QPointF(offset, 0));
        pxui::runFor(5);
        UIViewOcclusion::setEnabled(false);
        const QImage whole = sv->viewport()->grab().toImage();
        const QRect band = sv->mapFromScene(strip->sceneBoundingRect()).boundingRect();
        const double seam = strip->mapToScene(QPointF(c.photoWidth, 0)).x();
        const QRect regions[] = {sv->viewport()->rect(), band.adjusted(-2, -2, 2, 2),
                                 QRect(sv->mapFromScene(QPointF(seam, 0)).x() - 5, band.top() - 3, 11, band.height() + 6)};
        for (const QRect &r : regions) {
            UIViewOcclusion::setEnabled(false);
            const QImage everything = occlusionRepaint(sv, whole, QRegion(r));
            UIViewOcclusion::setEnabled(true);
            const QImage painted = occlusionRepaint(sv, whole, QRegion(r));
            EXPECT_TRUE(painted == everything) << "offset " << offset << ", repainted " << r.x() << "," << r.y() << " "
                                               << r.width() << "x" << r.height();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, CoreOcclusionPhaseTest,
    ::testing::Values(OcclusionPhaseCase{"Resampled", QSize(1024, 768), 74, 0, 10, 600},
                      OcclusionPhaseCase{"ResampledBetweenPixels", QSize(1024, 768), 74.5, 10.4, 10.3, 600},
                      OcclusionPhaseCase{"OwnSize", QSize(1024, 768), 74, 10.5, 0, 300},
                      OcclusionPhaseCase{"OwnSizeBetweenPixels", QSize(1024, 768), 74.25, 0.6, 0.7, 300},
                      OcclusionPhaseCase{"Scaled", QSize(1280, 960), 74, 10.3, 0, 600},
                      OcclusionPhaseCase{"ScaledBetweenPixels", QSize(1280, 960), 74.3, 0.3, 0.6, 600},
                      OcclusionPhaseCase{"ScaledOwnSize", QSize(1280, 960), 74, 0, 10, 300},
                      OcclusionPhaseCase{"Letterboxed", QSize(1111, 700), 74, 10.7, 0.5, 600},
                      OcclusionPhaseCase{"LetterboxedOwnSize", QSize(1111, 700), 74.6, 0.25, 10, 300}),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Scenes, CoreOcclusionTest,
    ::testing::Values(
        OcclusionCase{"BannerMidTurn", occlusionBannerMidTurn, QSize(1024, 768)},
        OcclusionCase{"BannerMidTurnScaled", occlusionBannerMidTurn, QSize(1280, 960)},
        OcclusionCase{"BannerMidTurnLetterboxed", occlusionBannerMidTurn, QSize(1111, 700)},
        OcclusionCase{"RoundedClipAroundPhoto",
                      [](UIView *page) -> UIView * {
                          auto *frame = new UIView(QRectF(100.5, 30.25, 400, 200));
                          frame->setBackgroundColor(QColor(250, 250, 250));
                          frame->layer()->setCornerRadius(24);
                          frame->setClipsToBounds(true);
                          occlusionPhoto(frame, QRectF(-10, -10, 420, 220));
                          page->addSubview(frame);
                          return frame;
                      },
                      QSize(1280, 960)},
        OcclusionCase{"PictureWithAlpha",
                      [](UIView *page) -> UIView * { return occlusionPhoto(page, QRectF(80, 40, 400, 200), true); },
                      QSize(1024, 768)},
        OcclusionCase{"TranslucentPhoto",
                      [](UIView *page) -> UIView * {
                          UIView *photo = occlusionPhoto(page, QRectF(80, 40, 400, 200));
                          photo->setAlpha(0.5);
                          return photo;
                      },
                      QSize(1024, 768)},
        OcclusionCase{"PhotoInTranslucentParent",
                      [](UIView *page) -> UIView * {
                          auto *holder = new UIView(QRectF(60, 30, 500, 260));
                          holder->setBackgroundColor(QColor(200, 230, 255));
                          holder->setAlpha(0.6);
                          page->addSubview(holder);
                          return occlusionPhoto(holder, QRectF(20, 20, 400, 200));
                      },
                      QSize(1280, 960)},
        OcclusionCase{"TurnedPhoto",
                      [](UIView *page) -> UIView * {
                          UIView *photo = occlusionPhoto(page, QRectF(120, 60, 400, 200));
                          photo->setTransform(QTransform().rotate(8));
                          return photo;
                      },
                      QSize(1024, 768)},
        // Views scaled by transforms of their own: the group and what it holds are placed on
        // the device through the group's scale.
        OcclusionCase{"PhotosInScaledGroup",
                      [](UIView *page) -> UIView * {
                          auto *group = new UIView(QRectF(90.3, 30.6, 620, 300));
                          group->setBackgroundColor(QColor(200, 230, 200));
                          group->setTransform(QTransform::fromScale(0.83, 0.77));
                          page->addSubview(group);
                          auto *shrunk = new UIView(QRectF(300.7, 120.45, 280, 140));
                          shrunk->setBackgroundColor(QColor(90, 60, 160));
                          shrunk->setTransform(QTransform::fromScale(0.9, 0.85));
                          group->addSubview(shrunk);
                          occlusionPhoto(group, QRectF(10.4, 20.2, 300, 150));
                          occlusionPhoto(shrunk, QRectF(20.3, 10.6, 200, 100));
                          return group;
                      },
                      QSize(1280, 960)},
        OcclusionCase{"AspectFitPhoto",
                      [](UIView *page) -> UIView * {
                          UIImageView *photo = occlusionPhoto(page, QRectF(80.3, 40.6, 500, 400));
                          photo->setContentMode(UIViewContentMode::ScaleAspectFit);
                          return photo;
                      },
                      QSize(1280, 960)},
        OcclusionCase{"RoundedOpaqueColour",
                      [](UIView *page) -> UIView * {
                          auto *card = new UIView(QRectF(90.5, 50.5, 300, 160));
                          card->setBackgroundColor(QColor(220, 40, 40));
                          card->layer()->setCornerRadius(30);
                          page->addSubview(card);
                          return card;
                      },
                      QSize(1280, 960)},
        OcclusionCase{"HiddenPhotoOverColour",
                      [](UIView *page) -> UIView * {
                          auto *card = new UIView(QRectF(90, 50, 300, 160));
                          card->setBackgroundColor(QColor(30, 140, 60));
                          page->addSubview(card);
                          occlusionPhoto(card, QRectF(0, 0, 300, 160))->setHidden(true);
                          return card;
                      },
                      QSize(1024, 768)},
        OcclusionCase{"FloorBackgroundUnderBanner",
                      [](UIView *page) -> UIView * {
                          return occlusionFloor(page, 1, [](UIView *floor) { occlusionBannerMidTurn(floor)->setFrame(QRectF(20, 20, 600, 240)); });
                      },
                      QSize(1280, 960)},
        OcclusionCase{"FloorBackgroundUnderPhotoLetterboxed",
                      [](UIView *page) -> UIView * {
                          return occlusionFloor(page, 1, [](UIView *floor) { occlusionPhoto(floor, QRectF(20.3, 20.6, 600, 240)); });
                      },
                      QSize(1111, 700)},
        OcclusionCase{"FloorBackgroundUnderTranslucentPhoto",
                      [](UIView *page) -> UIView * {
                          return occlusionFloor(page, 1, [](UIView *floor) { occlusionPhoto(floor, QRectF(20, 20, 600, 240))->setAlpha(0.5); });
                      },
                      QSize(1024, 768)},
        OcclusionCase{"FloorBackgroundUnderHiddenPhoto",
                      [](UIView *page) -> UIView * {
                          return occlusionFloor(page, 1, [](UIView *floor) { occlusionPhoto(floor, QRectF(20, 20, 600, 240))->setHidden(true); });
                      },
                      QSize(1024, 768)},
        OcclusionCase{"TranslucentFloorBackgroundUnderPhoto",
                      [](UIView *page) -> UIView * {
                          return occlusionFloor(page, 0.6, [](UIView *floor) { occlusionPhoto(floor, QRectF(20, 20, 600, 240)); });
                      },
                      QSize(1024, 768)},
        OcclusionCase{"RefreshControlAbovePhoto",
                      [](UIView *page) -> UIView * {
                          auto *list = new UIScrollView(QRectF(0, 0, 1024, 500));
                          list->setBackgroundColor(Qt::white);
                          list->setContentSize(QSizeF(1024, 1200));
                          auto *control = new UIRefreshControl(UIRefreshControl::Position::Top);
                          control->setTitles(QStringLiteral("下拉刷新"), QStringLiteral("松开刷新"), QStringLiteral("正在刷新"));
                          list->addSubview(control);
                          UIView *photo = occlusionPhoto(list, QRectF(74, 0, 600, 240));
                          page->addSubview(list);
                          list->setContentOffset(QPointF(0, -70));   // pulled: the control shows
                          return photo;
                      },
                      QSize(1280, 960)}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
