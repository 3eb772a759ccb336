#include "support/PXStillClock.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A picture with soft alpha, so its edges and those of a clip cutting it show every blend.
UIImage windowHintsPicture()
{
    QImage img(120, 80, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor((x * 9) % 256, (y * 7) % 256, 120, 150 + (x + y) % 100));
    return UIImage(img);
}

UILabel *windowHintsLabel(UIView *parent, const QRectF &frame)
{
    auto *label = new UILabel(frame);
    label->setText(QStringLiteral("青花瓷茶具 ¥268.00"));
    label->setBackgroundColor(QColor(250, 230, 120));
    parent->addSubview(label);
    return label;
}

// Views at fractional places, under rounded and turned clips, cached and not.
struct WindowHintsCase {
    const char *name;
    std::function<void(UIView *page)> build;
};

const WindowHintsCase kWindowHintsCases[] = {
    {"plain views, labels and pictures at fractions of a point",
     [](UIView *page) {
         auto *box = new UIView(QRectF(20.5, 30.25, 300.3, 200.6));
         box->setBackgroundColor(Qt::white);
         page->addSubview(box);
         windowHintsLabel(box, QRectF(10.4, 10.7, 200.2, 30.5));
         auto *picture = new UIImageView(QRectF(12.3, 60.6, 150.2, 100.1));
         picture->setImage(windowHintsPicture());
         box->addSubview(picture);
     }},
    {"rounded clip over a label and a picture reaching its corners",
     [](UIView *page) {
         auto *card = new UIView(QRectF(40.5, 40.5, 220, 160));
         card->setBackgroundColor(Qt::white);
         card->layer()->setCornerRadius(18);
         card->layer()->setMasksToBounds(true);
         page->addSubview(card);
         windowHintsLabel(card, QRectF(-3, -3, 226, 40));
         auto *picture = new UIImageView(QRectF(-5.5, 90.5, 240, 80));
         picture->setImage(windowHintsPicture());
         card->addSubview(picture);
         auto *inner = new UIView(QRectF(150, 40, 90, 60));
         inner->setClipsToBounds(true);
         card->addSubview(inner);
         windowHintsLabel(inner, QRectF(-10, 10, 120, 30));
     }},
    {"turned clip over a label and a plain view",
     [](UIView *page) {
         auto *turned = new UIView(QRectF(300, 200, 200, 120));
         turned->setBackgroundColor(QColor(200, 220, 255));
         turned->setClipsToBounds(true);
         turned->setTransform(QTransform().rotate(12));
         page->addSubview(turned);
         windowHintsLabel(turned, QRectF(-20, 20, 260, 30));
         auto *plain = new UIView(QRectF(150.5, 70.5, 80, 80));
         plain->setBackgroundColor(Qt::darkGreen);
         turned->addSubview(plain);
     }},
    {"rounded view with a border and a shadow",
     [](UIView *page) {
         auto *badge = new UIView(QRectF(600.5, 100.25, 120.5, 50.5));
         badge->setBackgroundColor(Qt::red);
         badge->layer()->setCornerRadius(12);
         badge->layer()->setBorderWidth(1.5);
         badge->layer()->setBorderColor(Qt::black);
         badge->layer()->setShadowOpacity(0.6);
         badge->layer()->setShadowRadius(4);
         badge->layer()->setShadowOffset(QSizeF(1.5, 2.5));
         page->addSubview(badge);
     }},
    {"text field",
     [](UIView *page) {
         auto *field = new UITextField(QRectF(600.5, 300.5, 250, 36));
         field->setText(QStringLiteral("新品到货 12345"));
         field->setBackgroundColor(Qt::white);
         page->addSubview(field);
     }},
};

class CoreWindowHintsTest : public ::testing::TestWithParam<WindowHintsCase>
{
};

// The window's painter starts each view without antialiasing, which spares the raster engine
// cutting every clip again at each view: the window shows the very pixels it showed with the
// hint on for everything between the views, at one pixel per point and scaled.
TEST_P(CoreWindowHintsTest, PixelsAsWithAntialiasingOnBetweenTheViews)
{
    const auto window = pxui::makeWindow();
    auto *page = new UIView(QRectF(0, 0, 1024, 768));
    page->setBackgroundColor(QColor(235, 235, 235));
    window->addSubview(page);
    GetParam().build(page);
    PXScreenView *sv = window->screenView();
    // The status bar draws the clock's minute when it paints: a minute turning between the two
    // grabs would change its digits.
    const PXStillClock stillClock;
    for (const QSize &size : {QSize(1024, 768), QSize(1280, 960)}) {
        SCOPED_TRACE(size.width());
        sv->resize(size);
        ASSERT_TRUE(pxui::settle());
        pxRunLoopFor(50);
        const QPainter::RenderHints now = sv->renderHints();
        ASSERT_FALSE(now.testFlag(QPainter::Antialiasing));
        sv->setRenderHints(now | QPainter::Antialiasing);
        const QImage everywhere = sv->viewport()->grab().toImage();
        sv->setRenderHints(now);
        const QImage viewsOwn = sv->viewport()->grab().toImage();
        EXPECT_TRUE(viewsOwn == everywhere) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreWindowHintsTest, ::testing::ValuesIn(kWindowHintsCases));

} // namespace
