#include "support/PXUITestHarness.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIWindow.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Stripes and ramps with no alpha, so a dot blended a shade off over any of them shows.
UIImage pageDotsBackdrop()
{
    QImage img(400, 120, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor((x * 13) % 256, (y * 29 + x) % 256, ((x + 2 * y) % 7) * 36));
    return UIImage(img);
}

// Where the window shows points at one, 1.25 and about 0.91 pixels each.
struct PageDotsCase {
    const char *name;
    QSize windowSize;
};

class CorePageDotsTest : public ::testing::TestWithParam<PageDotsCase>
{
protected:
    // The window's status bar shows the clock: a minute turning between two pictures would differ.
    void SetUp() override { PXClock::setFixed(PXClock::nowMSecs()); }
    void TearDown() override
    {
        UIPageControl::setDotStampsEnabled(true);
        PXClock::useSystemClock();
    }
};

// The window's viewport drawn into a picture of `format`.
QImage pageDotsPicture(QWidget *viewport, QImage::Format format)
{
    QImage out(viewport->size(), format);
    out.fill(Qt::black);
    viewport->render(&out);
    return out;
}

} // namespace

// Dots put down from their stamps show the very pixels drawing them afresh shows: over a
// picture, in the banner's colours and the default ones, at sixteenths of a pixel, in pictures
// of the window in both of the raster formats a window's backing store has.
TEST_P(CorePageDotsTest, StampedDotsShowWhatDrawnDotsShow)
{
    auto window = pxui::makeWindow();
    window->screenView()->resize(GetParam().windowSize);
    auto *backdrop = new UIImageView(QRectF(60, 120, 800, 240));
    backdrop->setImage(pageDotsBackdrop());
    window->addSubview(backdrop);
    auto *dots = new UIPageControl(QRectF(0, 0, 300, 20));
    dots->setNumberOfPages(5);
    window->addSubview(dots);
    QWidget *viewport = window->screenView()->viewport();
    for (int step = 0; step <= 16; ++step) {
        if (step % 2) {
            dots->setPageIndicatorTintColor(QColor(220, 220, 220, 179));
            dots->setCurrentPageIndicatorTintColor(QColor(255, 70, 60));
        } else {
            dots->setPageIndicatorTintColor(QColor(255, 255, 255, 85));
            dots->setCurrentPageIndicatorTintColor(Qt::white);
        }
        dots->setCurrentPage(step % 5);
        dots->setFrame(QRectF(100 + step / 16.0, 200 + step * 0.37, 300 + step * 0.11, 20));
        ASSERT_TRUE(pxui::settle());
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            UIPageControl::setDotStampsEnabled(false);
            const QImage drawn = pageDotsPicture(viewport, format);
            UIPageControl::setDotStampsEnabled(true);
            pageDotsPicture(viewport, format);   // the dots are stamped where drawn a second time
            const QImage stamped = pageDotsPicture(viewport, format);
            EXPECT_TRUE(stamped == drawn) << "step " << step << ", format " << int(format);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CorePageDotsTest,
                         ::testing::Values(PageDotsCase{"OnePixelPerPoint", QSize(1024, 768)},
                                           PageDotsCase{"Scaled", QSize(1280, 960)},
                                           PageDotsCase{"Letterboxed", QSize(1111, 700)}),
                         [](const auto &info) { return std::string(info.param.name); });
