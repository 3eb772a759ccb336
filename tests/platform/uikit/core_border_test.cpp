#include "support/PXStillClock.h"
#include "support/PXUITestHarness.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIViewBorder.h"
#include "platform/uikit/UIWindow.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

// A background every pixel of which differs from its neighbours, so that a border pixel too
// many, too few or a pixel off shows.
QImage viewBorderTestCanvas()
{
    QImage img(120, 90, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgba((x * 37) % 256, (y * 53) % 256, (x * y) % 256, (x + y) % 3 ? 255 : 0));
    return img;
}

struct BorderCase
{
    const char *name;
    QRectF rect;
    QTransform transform;
    double penWidth;
    QColor color;
    bool antialiased = false;
    bool clipped = false;
};

QImage viewBorderDrawn(const BorderCase &c, bool shortcut)
{
    QImage img = viewBorderTestCanvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, c.antialiased);
    if (c.clipped)
        p.setClipRect(QRect(15, 12, 50, 40));
    p.setWorldTransform(c.transform);
    QPen pen(c.color, c.penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    UIViewBorder::setShortcutEnabled(shortcut);
    // Twice: the first one learns the outline, the second one uses what it learnt.
    UIViewBorder::drawSquare(&p, c.rect, pen);
    UIViewBorder::drawSquare(&p, c.rect, pen);
    UIViewBorder::setShortcutEnabled(true);
    return img;
}

class CoreBorderTest : public ::testing::TestWithParam<BorderCase>
{
};

// A border drawn through the kept outline writes exactly the pixels the painter's own stroke
// writes, at whole, half and odd sub-pixel places, scaled, thick and thin, and falls back to the
// stroke where a fill could not match it (antialiased, see-through, clipped).
TEST_P(CoreBorderTest, DrawsThePixelsTheStrokeDraws)
{
    const BorderCase c = GetParam();
    const QImage stroked = viewBorderDrawn(c, false);
    const QImage shortcut = viewBorderDrawn(c, true);
    ASSERT_NE(stroked, viewBorderTestCanvas()) << c.name << ": the case draws nothing";
    int differing = 0;
    for (int y = 0; y < stroked.height(); ++y)
        for (int x = 0; x < stroked.width(); ++x)
            differing += stroked.pixel(x, y) != shortcut.pixel(x, y);
    EXPECT_EQ(differing, 0) << c.name;
}

const QColor kViewBorderGrey(230, 230, 230);

INSTANTIATE_TEST_SUITE_P(
    Borders, CoreBorderTest,
    ::testing::Values(
        BorderCase{"whole", QRectF(10.5, 10.5, 60, 40), QTransform(), 1, kViewBorderGrey},
        BorderCase{"half", QRectF(10, 10, 60, 40), QTransform::fromTranslate(0.5, 0.5), 1, kViewBorderGrey},
        BorderCase{"half across", QRectF(10.5, 10, 59, 41), QTransform::fromTranslate(22.5, 3), 1, Qt::red},
        BorderCase{"quarter", QRectF(10.25, 11.75, 33.5, 20.25), QTransform::fromTranslate(0.125, 0.375), 1, Qt::blue},
        BorderCase{"sixty-fourth", QRectF(7.015625, 9.984375, 50, 30), QTransform(), 1, Qt::black},
        BorderCase{"thick", QRectF(12, 14, 50, 30), QTransform::fromTranslate(0.5, 0), 3, kViewBorderGrey},
        BorderCase{"thin", QRectF(12.5, 14.5, 50, 30), QTransform(), 0.5, kViewBorderGrey},
        BorderCase{"scaled", QRectF(5.25, 4.5, 30, 20), QTransform::fromScale(2, 2), 1, kViewBorderGrey},
        BorderCase{"odd place", QRectF(10.1, 10.3, 40, 30), QTransform(), 1, kViewBorderGrey},
        BorderCase{"see-through", QRectF(10.5, 10.5, 60, 40), QTransform(), 1, QColor(200, 0, 0, 120)},
        BorderCase{"antialiased", QRectF(10.5, 10.25, 60, 40), QTransform(), 1, kViewBorderGrey, true},
        BorderCase{"clipped", QRectF(10.5, 10.5, 60, 40), QTransform(), 1, kViewBorderGrey, false, true},
        BorderCase{"past the edge", QRectF(-5.5, 60.5, 60, 40), QTransform(), 1, kViewBorderGrey}),
    [](const ::testing::TestParamInfo<BorderCase> &info) {
        std::string n = info.param.name;
        for (char &ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// Bordered pictures in the window, at whole and half points, look the same with the kept
// outlines as with every border stroked.
TEST(CoreBorderWindowTest, BorderedViewsLookTheSameInTheWindow)
{
    const PXStillClock stillClock;   // the status bar's minute, the same in both windows
    QImage shots[2];
    for (int i = 0; i < 2; ++i) {
        UIViewBorder::setShortcutEnabled(i == 1);
        auto window = pxui::makeWindow();
        QImage picture(219, 219, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 200));
        for (const QPointF &at : {QPointF(10, 40), QPointF(251.5, 40), QPointF(493, 40.5), QPointF(734.5, 300.5)}) {
            auto *view = new UIImageView(QRectF(at, QSizeF(219, 219)));
            view->setImage(UIImage(picture));
            view->layer()->setBorderWidth(1);
            view->layer()->setBorderColor(kViewBorderGrey);
            window->addSubview(view);
        }
        ASSERT_TRUE(pxui::settle());
        shots[i] = window->screenView()->viewport()->grab().toImage();
    }
    UIViewBorder::setShortcutEnabled(true);
    EXPECT_TRUE(shots[0] == shots[1]);
}

} // namespace
