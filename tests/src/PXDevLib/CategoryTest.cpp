/*
 * Checks helper functions added to the UI types: hex colours, coloured buttons, tag data and frame
 * setters on views, searches up the view and responder chains, image cropping and scaling,
 * controller flags, shadow layers, screenshots and the content-info text. Each test builds its own
 * views or images and reads back pixels, frames or flags.
 */
#include "PXDevLib/PXFuncLib/PXFunction/FunctionStack.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXUIFunction.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIColor+pelora.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIView+Categories.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIViewController+AssociatedObject.h"
#include "support/PXTestSupport.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"

#include <QCoreApplication>
#include <memory>

TEST(Category, HexColours)
{
    // 0xFF8000 splits into red 255, green 128 and blue 0, with full alpha by default.
    const QColor c = colorWithHex(0xFF8000);
    EXPECT_DOUBLE_EQ(c.redF(), 1.0);
    EXPECT_EQ(c.green(), 128);
    EXPECT_EQ(c.blue(), 0);
    EXPECT_DOUBLE_EQ(c.alphaF(), 1.0);
    // The top byte 0x7A does not reach the colour: red comes from the low 24 bits and alpha from
    // the second argument.
    const QColor r = colorWithHex(0x7AFF0000u, 0.5f);
    EXPECT_EQ(r.red(), 255);
    EXPECT_EQ(r.green(), 0);
    EXPECT_EQ(r.blue(), 0);
    EXPECT_NEAR(r.alphaF(), 0.5, 0.01);
}

TEST(Category, ColorButton)
{
    // An invalid normal colour leaves the normal background empty, while the second colour fills a
    // 1x1 image for the highlighted, selected and disabled states.
    std::unique_ptr<UIButton> b(buttonWithColor(QColor(), Qt::red));
    EXPECT_TRUE(b->isExclusiveTouch());
    EXPECT_EQ(b->buttonType(), UIButtonType::Custom);
    EXPECT_TRUE(b->backgroundImageForState(UIControlStateNormal).isNull());
    for (unsigned state : {UIControlStateHighlighted, UIControlStateSelected, UIControlStateDisabled}) {
        const UIImage img = b->backgroundImageForState(state);
        ASSERT_FALSE(img.isNull()) << state;
        EXPECT_EQ(img.toImage().size(), QSize(1, 1));
        EXPECT_EQ(img.toImage().pixelColor(0, 0), QColor(Qt::red));
    }
    std::unique_ptr<UIButton> both(buttonWithColor(Qt::blue, QColor()));
    EXPECT_EQ(both->backgroundImageForState(UIControlStateNormal).toImage().pixelColor(0, 0), QColor(Qt::blue));

    // Tag data is invalid until set, then reads back as stored.
    EXPECT_FALSE(tagData(b.get()).isValid());
    setTagData(b.get(), QStringLiteral("x"));
    EXPECT_EQ(tagData(b.get()).toString(), "x");
}

TEST(Category, ViewParamsFrameSettersAndMutex)
{
    auto v = std::make_unique<UIView>(QRectF(1, 2, 3, 4));
    EXPECT_FALSE(mutex(v.get()));
    setMutex(v.get(), true);
    EXPECT_TRUE(mutex(v.get()));
    setX(v.get(), 10);
    setY(v.get(), 20);
    setW(v.get(), 30);
    setH(v.get(), 40);
    EXPECT_EQ(v->frame(), QRectF(10, 20, 30, 40));
    shiftViewPositionY(v.get(), 5);
    EXPECT_EQ(v->frame(), QRectF(10, 25, 30, 40));
}

TEST(Category, SuperViewCellWithinTenLevels)
{
    auto cell = std::make_unique<UITableViewCell>();
    UIView *parent = cell.get();
    UIView *third = nullptr;
    UIView *eleventh = nullptr;
    // Builds a chain of eleven plain views below the cell, each one a child of the previous.
    for (int level = 1; level <= 11; ++level) {
        auto *v = new UIView();
        parent->addSubview(v);
        parent = v;
        if (level == 3)
            third = v;
        if (level == 11)
            eleventh = v;
    }
    // The cell is found three levels up but not eleven, and a cell does not return itself.
    EXPECT_EQ(getSuperViewCell(third), cell.get());
    EXPECT_EQ(getSuperViewCell(eleventh), nullptr);
    EXPECT_EQ(getSuperViewCell(cell.get()), nullptr);
}

TEST(Category, ViewControllerChainAndOffsets)
{
    UIViewController vc;
    UIView *root = vc.view();
    root->setFrame(QRectF(0, 100, 300, 300));
    auto *scroll = new UIScrollView(QRectF(0, 10, 300, 200));
    auto *inner = new UIView(QRectF(0, 7, 100, 100));
    auto *leaf = new UIView(QRectF(0, 3, 10, 10));
    root->addSubview(scroll);
    scroll->addSubview(inner);
    inner->addSubview(leaf);
    EXPECT_EQ(firstAvailableUIViewController(leaf), &vc);
    EXPECT_EQ(traverseResponderChainForUIViewController(root), &vc);
    // To the scroll view: the inner view's 7 and the scroll view's 10; the leaf's own 3 not.
    EXPECT_FLOAT_EQ(findViewOffsetToSuperviewClass<UIScrollView>(leaf), 17.f);
    // No ancestor of the class: every ancestor's origin y.
    EXPECT_FLOAT_EQ(findViewOffsetToSuperviewClass<UITableViewCell>(leaf), 117.f);
    // With no class the walk goes to the top and starts from 2, so 2 plus the ancestors' 117 gives
    // 119.
    EXPECT_FLOAT_EQ(traverseViewChainForView(leaf, {}, 2.f), 119.f);
    auto loose = std::make_unique<UIView>();
    // A view with no controller in its chain gives null.
    EXPECT_EQ(firstAvailableUIViewController(loose.get()), nullptr);
}

TEST(Category, CropAndScale)
{
    QImage src(100, 50, QImage::Format_ARGB32);
    src.fill(Qt::green);
    src.setPixelColor(60, 10, Qt::red);
    const UIImage image(src);
    // The rect at (60,10), sized 100x100, is clipped to the 100x50 image, leaving 40x40 whose
    // top-left pixel is the red one.
    const UIImage part = getImageFromImage(image, QRectF(60, 10, 100, 100));
    EXPECT_EQ(part.toImage().size(), QSize(40, 40));   // the part outside is dropped
    EXPECT_EQ(part.toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(part.scale(), 1.0);
    // A rect wholly outside the image, or an empty image, gives a null result.
    EXPECT_TRUE(getImageFromImage(image, QRectF(200, 0, 10, 10)).isNull());
    EXPECT_TRUE(getImageFromImage(UIImage(), QRectF(0, 0, 10, 10)).isNull());

    EXPECT_EQ(scaleImage(image, QSizeF(20, 30)).toImage().size(), QSize(20, 30));
    EXPECT_EQ(scaleToSize(image, QSizeF(7, 9)).toImage().size(), QSize(7, 9));
    QImage odd(101, 51, QImage::Format_ARGB32);
    odd.fill(Qt::blue);
    // An odd-sized 101x51 image comes out at 60x30.
    EXPECT_EQ(cmsCompressedImage(UIImage(odd)).toImage().size(), QSize(60, 30));

    const UIImage one = imageWithColor(Qt::red, QSizeF(1, 1));
    EXPECT_EQ(one.toImage().size(), QSize(1, 1));
    EXPECT_EQ(one.scale(), 1.0);
    EXPECT_EQ(one.toImage().pixelColor(0, 0), QColor(Qt::red));
}

TEST(Category, ControllerFlags)
{
    UIViewController vc;
    EXPECT_FALSE(hidesTabBarWhenViewWillAppear(&vc));
    setHidesTabBarWhenViewWillAppear(&vc, true);
    EXPECT_TRUE(hidesTabBarWhenViewWillAppear(&vc));
    setHidesBottomBarWhenPushed(&vc, true);
    // FAIL inside the block would fail the test, so bl_viewDidAppear here must not run it.
    addAnimationCompletedBlock(&vc, [] { FAIL(); });
    bl_viewDidAppear(&vc, true);
}

TEST(Category, ShadowLayers)
{
    auto v = std::make_unique<UIView>(QRectF(0, 0, 100, 40));
    PXUIFunction::renderViewShadow(v.get());
    // A single container layer is added, and it holds the five shadow strips.
    ASSERT_EQ(v->layer()->sublayers().size(), 1u);
    const auto &layers = v->layer()->sublayers().front()->sublayers();
    ASSERT_EQ(layers.size(), 5u);
    // Expected strips: right edge at x 100, left at -1, a top line, a bottom line at y 40 and a
    // wider band from 40.5.
    EXPECT_EQ(layers[0]->frame(), QRectF(100, -0.5, 1, 42.5));
    EXPECT_EQ(layers[1]->frame(), QRectF(-1, -0.5, 1, 42.5));
    EXPECT_EQ(layers[2]->frame(), QRectF(-0.5, -0.5, 101, 0.5));
    EXPECT_EQ(layers[3]->frame(), QRectF(0, 40, 100, 0.5));
    EXPECT_EQ(layers[4]->frame(), QRectF(0, 40.5, 100, 1.5));
    auto *g = dynamic_cast<CAGradientLayer *>(layers[0].get());
    ASSERT_TRUE(g);
    // The right strip is a gradient whose stops sit at 0.5 and 0.9 and whose first colour has red
    // 235.
    EXPECT_EQ(g->locations(), (QList<double>{0.5, 0.9}));
    EXPECT_EQ(g->colors().first().red(), 235);

    auto w = std::make_unique<UIView>(QRectF(0, 0, 100, 40));
    PXUIFunction::renderViewShadowVertical(w.get());
    // The vertical variant adds three strips instead of five.
    EXPECT_EQ(w->layer()->sublayers().front()->sublayers().size(), 3u);
    EXPECT_EQ(PXUIFunction::pxIPadScreenSize(), QSizeF(1024, 768));
}

TEST(Category, ScreenshotOfHiddenView)
{
    auto v = std::make_unique<UIView>(QRectF(0, 0, 30, 20));
    v->setBackgroundColor(Qt::red);
    v->setHidden(true);
    // The screenshot is taken although the view is hidden, leaves it hidden, and shows its red
    // background at the view's own size.
    std::unique_ptr<UIImageView> shot(screenshotForView(v.get()));
    ASSERT_TRUE(shot);
    EXPECT_TRUE(v->isHidden());
    EXPECT_EQ(shot->frame(), QRectF(0, 0, 30, 20));
    EXPECT_EQ(shot->image().toImage().pixelColor(10, 10), QColor(Qt::red));
}

TEST(Category, ContentInfoIsVersionAndBlank)
{
    const QString old = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("5.2.1"));
    const QString info = FunctionStack::getContentInfo();
    // Only the version and the space after it are checked; the rest of the text is not.
    EXPECT_TRUE(info.startsWith(QStringLiteral("5.2.1 "))) << info.toStdString();
    // Puts back the application version so later tests see the value they started with.
    QCoreApplication::setApplicationVersion(old);
}
