// A gallery screen with the rolling strip (pictures from the local mall), the category chooser,
// a brand banner over a scroll view and the recommendation card, driven through the screen's
// touches; its snapshot is saved as $PX_BUILD_DIR/snapshots/widget_gallery.png. With
// PX_GALLERY_HOLD_MS set, the screen stays up that long (to be looked at on a real display).

#include "PXDevLib/PXUILib/PXBrandView/PXBrandView.h"
#include "PXDevLib/PXUILib/PXCategoryExpandView/PXCategoryExpandView.h"
#include "PXDevLib/PXUILib/PXProductRecommendView/PXProductRecommendView.h"
#include "PXDevLib/PXUILib/PXRollScrollView/PXRollScrollView.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "MallServer.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <gtest/gtest.h>

namespace {

// Loaded pages are kept as a set, so a page reported twice counts once toward the nine waited for;
// taps are kept in order.
struct GalleryStripOwner : PXRollScrollViewDelegate {
    QSet<qint64> loaded;
    QList<qint64> tapped;
    void pxRollScrollViewDidFinishLoadingPage(PXRollScrollView *, qint64 p, const UIImage &) override { loaded << p; }
    void pxRollScrollViewDidTapInPage(PXRollScrollView *, qint64 p, const QPointF &, const UIImage &,
                                      const QString &) override
    {
        tapped << p;
    }
};

struct GalleryChooserOwner : PXCategoryExpandViewDelegate {
    QStringList picked;
    void categoryExpandViewDidSelectBottomCategory(PXCategoryExpandView *, UIButton *, const QString &info) override
    {
        picked << info;
    }
};

// Four groups with 10, 8, 6 and 4 entries (10 - 2g). An entry id joins the group and entry numbers
// with no separator, so group 1's third entry is "12", and names count from 1.
QVariantList galleryCategories()
{
    const QStringList groups{QStringLiteral("文学"), QStringLiteral("童书"), QStringLiteral("生活"),
                             QStringLiteral("科技")};
    QVariantList out;
    for (int g = 0; g < groups.size(); ++g) {
        QVariantList entries;
        for (int j = 0; j < 10 - 2 * g; ++j)
            entries << QVariantMap{{QStringLiteral("%1%2").arg(g).arg(j), QStringLiteral("%1 %2").arg(groups[g]).arg(j + 1)}};
        out << QVariantMap{{"level2", QVariantList{QVariantMap{{QString::number(g), groups[g]}}}}, {"level3", entries}};
    }
    return out;
}

} // namespace

TEST(WidgetGalleryTest, WidgetsOfOneScreenWorkTogether)
{
    PXTestEnvironment env;
    MallServer server;
    ASSERT_TRUE(server.start());
    NSUserDefaults::standardUserDefaults()->setInteger(2, QStringLiteral("current_net_work_status"));
    auto window = pxui::makeWindow();
    window->setBackgroundColor(QColor(240, 240, 240));

    GalleryChooserOwner chooserOwner;
    auto *chooser = new PXCategoryExpandView(QRectF(0, 0, 1024, 140));
    chooser->setDelegate(&chooserOwner);
    chooser->setDataGroup(galleryCategories());
    window->addSubview(chooser);

    GalleryStripOwner stripOwner;
    const QVariantMap params{{"page_w", 260}, {"page_h", 104}, {"blank", 12}, {"pos_off_x", 10}, {"pos_off_y", 10}};
    auto *strip = new PXRollScrollView(QRectF(20, 150, 280, 360), params);
    strip->setCircleEnabled(true);
    strip->setTapEnabled(true);
    strip->setRoundRectEnabled(true);
    strip->setBackgroundColor(Qt::white);
    strip->setDelegate(&stripOwner);
    window->addSubview(strip);
    QStringList urls;
    for (int i = 1; i <= 9; ++i)
        urls << server.baseUrl() + QStringLiteral("/images/roll_%1.jpg").arg(i);
    // Nine image URLs from the local server, starting at page 0; the wait below needs all nine
    // reported.
    strip->refreshPagesForImageURLs(urls, 0);
    // An empty-frame marker with the strip's anchor tag. It is translucent and has user
    // interaction turned off.
    auto *marker = new UIView(QRectF());
    marker->setTag(PXRollScrollView::kAnchorMarkerTag);
    marker->setBackgroundColor(QColor(254, 70, 60, 120));
    marker->setUserInteractionEnabled(false);
    strip->addSubview(marker);
    strip->setAnchorOffset(180);

    auto *page = new UIScrollView(QRectF(340, 200, 640, 300));
    page->setBackgroundColor(Qt::white);
    page->setContentSize(QSizeF(640, 900));
    window->addSubview(page);
    // The banner lives inside the scroll view; its height follows the loaded picture, as checked
    // after the wait.
    auto *brand = new PXBrandView(QRectF(0, 0, 640, 120), 0);
    page->addSubview(brand);
    brand->setBrandURL(server.baseUrl() + QStringLiteral("/images/shop_8801_scroll_1.jpg"));

    // Waits up to 15000 ms for all nine strip pages and the banner picture, all served by the
    // local server.
    EXPECT_TRUE(pxui::runUntil([&] { return stripOwner.loaded.size() == 9 && !brand->brand().isNull(); }, 15000));
    // The banner took the picture's height at its width (950 x 300 at 640 wide).
    EXPECT_NEAR(brand->frame().height(), 640 * 300 / 950.0, 0.01);

    // A tab and an entry chosen through the screen.
    QList<UIButton *> tabs = pxui::findAll<UIButton>(chooser->view_topContainer());
    ASSERT_GE(tabs.size(), 3);
    ASSERT_TRUE(pxui::tap(tabs[1]));
    ASSERT_TRUE(pxui::tap(chooser->gridButtons()[2]));
    // Tab 1 first reports its first entry "10"; the grid tap then reports "12".
    EXPECT_EQ(chooserOwner.picked, (QStringList{"10", "12"}));
    // The strip's page on the anchor line reports its tap.
    ASSERT_TRUE(pxui::runUntil([&] { return !strip->scrollView()->isScrollAnimating(); }));
    const qint64 slot = strip->currentScrollIndex();
    ASSERT_TRUE(pxui::tap(strip->pageAtSlot(slot)->viewWithTag(PXRollScrollView::kImageTag)));
    EXPECT_TRUE(pxui::runUntil([&] { return !stripOwner.tapped.isEmpty(); }));
    // value(0, -1) yields -1 on an empty list, so a missing tap fails the comparison instead of
    // reading past the end.
    EXPECT_EQ(stripOwner.tapped.value(0, -1), strip->pageIndexForScrollIndex(slot));

    QList<int> cardTaps;
    const QVariantMap product{{"image_url", server.baseUrl() + "/images/recommend_1.jpg"},
                              {"name", "手冲咖啡壶套装 玻璃分享壶 滤杯 温度计"},
                              {"price", "128.00"},
                              {"market_price", "199.00"},
                              {"is_wished", 1}};
    // Each tap on the card reaches the callback as a control tag, which is collected in cardTaps.
    PXProductRecommendView *card = PXProductRecommendView::showProductRecommend(
        product, 60, [&cardTaps](int tag) { cardTaps << tag; });
    ASSERT_TRUE(card);
    // Waits up to 10000 ms for the card's product picture before settling and taking the snapshot.
    EXPECT_TRUE(pxui::runUntil([&] { return !card->product_Img()->image().isNull(); }, 10000));
    ASSERT_TRUE(pxui::settle());
    const QString shot = pxui::saveSnapshot(window.get(), QStringLiteral("widget_gallery"));
    EXPECT_FALSE(shot.isEmpty());
    // Only a positive PX_GALLERY_HOLD_MS keeps the screen up; unset or zero skips the hold.
    if (const int hold = qEnvironmentVariableIntValue("PX_GALLERY_HOLD_MS"); hold > 0)
        pxui::runFor(hold);
    // The card is closed through its close button only if it is still shown; that tap reports the
    // close button's tag.
    if (PXProductRecommendView::shownCard()) {
        ASSERT_TRUE(pxui::tap(PXProductRecommendView::shownCard()->close_Btn()));
        EXPECT_EQ(cardTaps.value(0), PXProductRecommendView::kCloseButtonTag);
    }
    // The window goes first. The download center's background work is then awaited while the mall
    // server is still running; the server stops only when it leaves scope after this.
    window.reset();
    PXWebImageDownloadCenter::sharedCenter()->waitForBackgroundWork();
}
