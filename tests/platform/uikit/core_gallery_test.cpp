// A gallery screen with one of each core widget, driven headless: taps change it, and its
// snapshot is saved as $PX_BUILD_DIR/snapshots/gallery.png for people to look at.
#include "support/PXUITestHarness.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UISwitch.h"

#include <QFileInfo>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The tags run from 10 in order, so kTapMe is 11 and kLongText is 17; the test and the button's
// action look views up by tag, so each value must stay unique among the gallery's views.
enum Tags { kCounter = 10, kTapMe, kToggle, kPages, kSpinner, kPicture, kCard, kLongText };

// Builds every widget in viewDidLoad and keeps one piece of state, the tap count, which the
// button's action raises and the test reads.
class GalleryController : public UIViewController
{
public:
    int taps = 0;
    // Frames of views added to v are in the controller view's points, while the two labels' frames
    // are relative to the card they are added to.
    void viewDidLoad() override
    {
        setTitle("Gallery 组件");
        UIView *v = view();
        v->setBackgroundColor(groupTableViewBackgroundColor());

        // The test samples the card's point (150, 10), inside the 60-point gradient band across
        // its top, and expects a strongly red, weakly blue pixel there, so these gradient colours
        // matter to that check.
        auto *card = new UIView(QRectF(20, 20, 300, 200));
        card->setTag(kCard);
        card->setBackgroundColor(Qt::white);
        card->layer()->setCornerRadius(8);
        card->layer()->setBorderWidth(1);
        card->layer()->setBorderColor(QColor(210, 210, 210));
        card->layer()->setShadowOpacity(0.4);
        card->layer()->setShadowRadius(4);
        card->layer()->setShadowOffset(QSizeF(0, 2));
        auto gradient = CAGradientLayer::layer();
        gradient->setFrame(QRectF(0, 0, 300, 60));
        gradient->setColors({colorWithHex(0xff463c), colorWithHex(0xffa03c)});
        // Both points sit at half height, from the left edge to the right edge, so the colour
        // changes only horizontally.
        gradient->setStartPoint(QPointF(0, 0.5));
        gradient->setEndPoint(QPointF(1, 0.5));
        card->layer()->addSublayer(gradient);
        auto shape = CAShapeLayer::layer();
        QPainterPath star;
        star.addEllipse(QRectF(250, 80, 30, 30));
        shape->setPath(star);
        shape->setFillColor(colorWithHex(0x3cb4ff));
        shape->setStrokeColor(Qt::black);
        card->layer()->addSublayer(shape);
        v->addSubview(card);

        auto *counter = new UILabel(QRectF(16, 80, 220, 30));
        counter->setTag(kCounter);
        counter->setFont(UIFont::boldSystemFontOfSize(20));
        counter->setText("点击次数: 0");
        card->addSubview(counter);

        // At 268 points wide and two lines this text does not fit, so the test expects
        // isTruncated() to be true; shortening the text or widening the label breaks that check.
        auto *longText = new UILabel(QRectF(16, 120, 268, 60));
        longText->setTag(kLongText);
        longText->setNumberOfLines(2);
        longText->setFont(UIFont::systemFontOfSize(14));
        longText->setTextColor(QColor(90, 90, 90));
        longText->setShadowColor(QColor(255, 255, 255));
        longText->setShadowOffset(QSizeF(0, 1));
        longText->setText("A long product description that wraps onto a second line and is then cut "
                          "with an ellipsis because it does not fit 这是一段很长的中文描述");
        card->addSubview(longText);

        // The corner radius of 6 fits inside the 10-pixel caps passed below, and 10 + 1 + 10 = 21
        // leaves one middle pixel row and column between them.
        QImage cap(21, 21, QImage::Format_ARGB32);
        cap.fill(Qt::transparent);
        {
            // The painter lives in its own block so it is destroyed, ending the painting, before
            // cap is used for the button's image.
            QPainter p(&cap);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(colorWithHex(0xff463c));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(QRectF(0, 0, 21, 21), 6, 6);
        }
        auto *button = new UIButton(QRectF(340, 20, 180, 44));
        button->setTag(kTapMe);
        button->setBackgroundImage(UIImage(cap).stretchableImage(10, 10));
        button->setTitle("点我 Tap me");
        button->setTitleColor(Qt::white);
        button->setTitleColor(QColor(255, 220, 220), UIControlStateHighlighted);
        // The counter sits inside the card, so the action finds it through viewWithTag from the
        // controller's view; the cast holds only while kCounter tags a UILabel.
        button->addTarget(this, [this](UIControl *, UIEvent *) {
            ++taps;
            static_cast<UILabel *>(view()->viewWithTag(kCounter))->setText(QStringLiteral("点击次数: %1").arg(taps));
        }, UIControlEventTouchUpInside);
        v->addSubview(button);

        auto *toggle = new UISwitch(QRectF(340, 90, 0, 0));
        toggle->setTag(kToggle);
        v->addSubview(toggle);

        // The test taps this control at its own point (170, 18), near the right end at mid-height,
        // and expects the page to move from 0 to 1.
        auto *pages = new UIPageControl(QRectF(340, 140, 180, 36));
        pages->setTag(kPages);
        pages->setNumberOfPages(5);
        pages->setPageIndicatorTintColor(QColor(180, 180, 180));
        pages->setCurrentPageIndicatorTintColor(colorWithHex(0xff463c));
        v->addSubview(pages);

        auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
        spinner->setTag(kSpinner);
        spinner->setCenter(QPointF(560, 110));
        spinner->startAnimating();
        v->addSubview(spinner);

        QPixmap pic(120, 60);
        pic.fill(colorWithHex(0x8bc34a));
        {
            QPainter p(&pic);
            p.setPen(QPen(Qt::white, 4));
            p.drawLine(0, 0, 120, 60);
        }
        // The 120 x 60 picture fits this square by the smaller factor, min(200/120, 200/60) = 5/3,
        // giving 200 x 100 with 50 points above it, the rect the test checks.
        auto *picture = new UIImageView(QRectF(20, 260, 200, 200));
        picture->setTag(kPicture);
        picture->setImage(pic);
        picture->setContentMode(UIViewContentMode::ScaleAspectFit);
        picture->setBackgroundColor(QColor(230, 230, 230));
        v->addSubview(picture);

        auto *hudHost = new UIView(QRectF(600, 260, 300, 300));
        hudHost->setBackgroundColor(QColor(250, 250, 250));
        v->addSubview(hudHost);
        MBProgressHUD *hud = MBProgressHUD::showHUDAddedTo(hudHost, false);
        hud->setLabelText("加载中...");
        hud->setDetailsLabelText("Loading");
    }
};

TEST(CoreGalleryTest, GalleryReactsToTapsAndSavesItsSnapshot)
{
    auto window = pxui::makeWindow();
    auto *nav = new UINavigationController(new GalleryController);
    window->setRootViewController(nav);
    auto *gallery = static_cast<GalleryController *>(nav->topViewController());
    // Waiting until the view is visible means viewDidLoad has built the widgets before any lookup
    // below.
    ASSERT_TRUE(pxui::runUntil([&] { return gallery->isViewVisible(); }));
    UIView *root = gallery->view();

    auto *button = static_cast<UIButton *>(pxui::findByTag(root, kTapMe));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(pxui::findByText(root, "点我 Tap me"), button);
    // Two taps run the button's action twice, so the count is 2 and the counter reads the matching
    // text.
    pxui::tap(button);
    pxui::tap(button);
    EXPECT_EQ(gallery->taps, 2);
    EXPECT_NE(pxui::findByText(root, "点击次数: 2"), nullptr);

    auto *toggle = pxui::find<UISwitch>(root);
    ASSERT_NE(toggle, nullptr);
    pxui::tap(toggle);
    EXPECT_TRUE(toggle->isOn());

    auto *pages = static_cast<UIPageControl *>(pxui::findByTag(root, kPages));
    // tapAt takes window coordinates, so the control's local point is converted first.
    pxui::tapAt(window.get(), pages->convertToWindow(QPointF(170, 18)));
    EXPECT_EQ(pages->currentPage(), 1);

    EXPECT_EQ(pxui::findAll<UILabel>(root).size() >= 3, true);
    EXPECT_TRUE(static_cast<UILabel *>(pxui::findByTag(root, kLongText))->isTruncated());
    // The picture keeps its aspect inside the square view.
    auto *picture = static_cast<UIImageView *>(pxui::findByTag(root, kPicture));
    EXPECT_EQ(UIContentModeRect(picture->contentMode(), picture->image().size(), picture->bounds()),
              QRectF(0, 50, 200, 100));

    // The harness must report the scene settled before the snapshot is taken, otherwise the test
    // stops here.
    ASSERT_TRUE(pxui::settle());
    const QString path = pxui::saveSnapshot(window.get(), "gallery");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith("snapshots/gallery.png"));
    const QImage saved(path);
    EXPECT_EQ(saved.size(), QSize(1024, 768));
    // The navigation bar is at the top; the card's gradient band is under it.
    const QPointF band = pxui::findByTag(root, kCard)->convertToWindow(QPointF(150, 10));
    // The window point is used directly as a pixel position in the saved 1024 x 768 image.
    const QColor c = saved.pixelColor(band.toPoint());
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.blue(), 100);
    // A view snapshot at scale 2 has twice the pixels.
    EXPECT_EQ(button->snapshotImage(2.0).size(), QSize(360, 88));
}

} // namespace
