// The recommendation card (one at a time, taps, the delayed fade of the card still shown) and
// the brand banner's stretching header.

#include "PXDevLib/PXUILib/PXBrandView/PXBrandView.h"
#include "PXDevLib/PXUILib/PXProductRecommendView/PXProductRecommendView.h"
#include "PXDevLib/PXUILib/PXStrikeLabel/PXStrikeLabel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

namespace {

const QVariantMap kProduct{{"image_url", ""}, {"name", "青花瓷茶具六件套 礼盒装"}, {"price", "59.00"},
                           {"market_price", 99.5}, {"is_wished", "0"}};

class WidgetRecommendCardTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        UIView::setAnimationSpeedFactor(0);
    }
    void TearDown() override
    {
        PXProductRecommendView::closeView();
        UIView::setAnimationSpeedFactor(1);
        PXTestCase::TearDown();
    }
    PXProductRecommendView::ActionBlock record(QList<int> &into)
    {
        return [&into](int tag) { into << tag; };
    }
    static UIImage picture(const char *name) { return UIImage::imageNamed(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(WidgetRecommendCardTest, ShowsOneCardAndReportsTaps)
{
    auto window = pxui::makeWindow();
    QList<int> taps;
    EXPECT_FALSE(PXProductRecommendView::showProductRecommend(kProduct, 10, {}));
    EXPECT_FALSE(PXProductRecommendView::showProductRecommend(QVariant(), 10, record(taps)));
    EXPECT_FALSE(PXProductRecommendView::shownCard());

    PXProductRecommendView *card = PXProductRecommendView::showProductRecommend(kProduct, 10, record(taps));
    ASSERT_TRUE(card);
    ASSERT_TRUE(pxui::settle());
    EXPECT_EQ(card->tag(), PXProductRecommendView::kCardTag);
    EXPECT_EQ(card->superview(), window.get());
    // Slid in to x 0, just above the 45-point bar: 1024 x 368 at y 768 - 45 - 368.
    EXPECT_EQ(card->frame(), QRectF(0, 355, 1024, 368));
    EXPECT_EQ(card->productView()->frame(), QRectF(5, 24, 992, 320));
    EXPECT_EQ(card->title_Lab()->text(), QStringLiteral("青花瓷茶具六件套 礼盒装"));
    EXPECT_EQ(card->price_Lab()->text(), QStringLiteral("¥59.00"));
    EXPECT_EQ(card->markPrice_Lab()->text(), QStringLiteral("¥99.5"));
    EXPECT_TRUE(card->markPrice_Lab()->strikeThroughEnabled());
    EXPECT_TRUE(pxui::findByText(card, QStringLiteral("价 格:")));
    EXPECT_EQ(card->colllect_Btn()->imageForState(UIControlStateNormal), picture("collection_unselect"));
    pxui::saveSnapshot(window.get(), QStringLiteral("recommend_card"));

    // The wish button reports and leaves the card up; the state change marks it.
    ASSERT_TRUE(pxui::tap(card->colllect_Btn()));
    EXPECT_EQ(taps, QList<int>{PXProductRecommendView::kCollectButtonTag});
    EXPECT_EQ(PXProductRecommendView::shownCard(), card);
    PXProductRecommendView::changeColllectState();
    EXPECT_EQ(card->colllect_Btn()->imageForState(UIControlStateNormal), picture("collection_selected"));

    struct Case { int tag; };
    for (const Case c : {Case{PXProductRecommendView::kProductButtonTag}, Case{PXProductRecommendView::kCloseButtonTag}}) {
        SCOPED_TRACE(c.tag);
        taps.clear();
        QVariantMap wished = kProduct;
        wished["is_wished"] = 1;
        card = PXProductRecommendView::showProductRecommend(wished, 10, record(taps));
        ASSERT_TRUE(pxui::settle());
        EXPECT_EQ(card->colllect_Btn()->imageForState(UIControlStateNormal), picture("collection_selected"));
        UIButton *button = c.tag == PXProductRecommendView::kCloseButtonTag ? card->close_Btn() : card->product_Btn();
        ASSERT_TRUE(pxui::tap(button));
        EXPECT_EQ(taps, QList<int>{c.tag});
        EXPECT_FALSE(PXProductRecommendView::shownCard());
    }
}

TEST_F(WidgetRecommendCardTest, FadeAndTapsActOnTheirOwnCardOnly)
{
    auto window = pxui::makeWindow();
    QList<int> first;
    QList<int> second;
    QPointer<PXProductRecommendView> a = PXProductRecommendView::showProductRecommend(kProduct, 0.05, record(first));
    QPointer<UIButton> aClose = a->close_Btn();
    QPointer<PXProductRecommendView> b = PXProductRecommendView::showProductRecommend(kProduct, 10, record(second));
    // The new card replaced the first; the first card's fade, due now, leaves the new one alone.
    EXPECT_EQ(PXProductRecommendView::shownCard(), b);
    pxui::runFor(150);
    EXPECT_EQ(PXProductRecommendView::shownCard(), b);
    EXPECT_EQ(b->alpha(), 1);
    // A tap that reaches the replaced card acts on nothing.
    if (a && aClose)
        a->action(aClose);
    EXPECT_TRUE(first.isEmpty());
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(PXProductRecommendView::shownCard(), b);
    // A card left alone fades and goes after its delay.
    PXProductRecommendView::showProductRecommend(kProduct, 0.05, record(second));
    EXPECT_TRUE(pxui::runUntil([] { return !PXProductRecommendView::shownCard(); }));
    EXPECT_TRUE(second.isEmpty());
}

TEST_F(WidgetRecommendCardTest, BrandViewStretchesAndSnapsBack)
{
    auto window = pxui::makeWindow();
    auto *page = new UIScrollView(QRectF(0, 0, 320, 480));
    page->setContentSize(QSizeF(320, 1000));
    window->addSubview(page);
    struct Case { qint32 position; double offset; };
    // A 640 x 320 picture at 320 wide is 160 high: the view grows upwards to y -60.
    const QList<Case> cases{{0, -60}, {1, -30}, {2, 0}, {7, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        auto *brand = new PXBrandView(QRectF(0, 0, 320, 100), c.position);
        page->addSubview(brand);
        brand->setBrand(UIImage::imageWithColor(Qt::darkCyan, QSizeF(640, 320)));
        EXPECT_EQ(brand->frame(), QRectF(0, -60, 320, 160));
        EXPECT_EQ(brand->contentView()->contentSize(), QSizeF(320, 160));
        EXPECT_EQ(brand->contentView()->contentOffset().y(), c.offset);
        // Pulled down 40 points: 140 of the picture shows.
        page->setContentOffset(QPointF(0, -40));
        if (c.position == 0) {
            EXPECT_EQ(brand->contentView()->contentOffset().y(), -20);
        }
        // Pulled beyond the picture's height: the pull stops there.
        page->setContentOffset(QPointF(0, -100));
        EXPECT_EQ(page->contentOffset().y(), -60);
        page->setContentOffset(QPointF(0, 0));
        brand->setBrand(UIImage());
        EXPECT_EQ(brand->frame(), QRectF(0, 0, 320, 100));
        brand->removeFromSuperview();
        // Detached, it no longer follows the page.
        page->setContentOffset(QPointF(0, -100));
        EXPECT_EQ(page->contentOffset().y(), -100);
        page->setContentOffset(QPointF(0, 0));
        pxui::runFor(1);
    }
}
