// The hand-drawn product view of the older category browser in its three layouts: picture
// frame and size letter, the texts and where they go, the stars and the prices in decimal.

#include "Classes/Category/CateView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<CommonProduct> cateViewProduct(const QString &original, const QString &full, const QString &half)
{
    auto p = std::make_shared<CommonProduct>();
    p->setName(QStringLiteral("青花瓷茶具六件套"));
    p->setPrice(QStringLiteral("268.005"));
    p->setOriginal_price(original);
    p->setImage_url(QStringLiteral("http://127.0.0.1:9/p/1001_b.jpg"));
    // Stars are attached only for a non-null `full`; a product built with null strings has no star
    // object at all, which is the case checked with five empty stars.
    if (!full.isNull()) {
        auto stars = std::make_shared<CommonStar>();
        stars->setFull_star(full);
        stars->setHas_half_star(half);
        p->setStars(stars);
    }
    return p;
}

// Flattens the laid-out pieces to their texts, marking struck ones, so each expected list checks
// wording, order and strike-through together.
QStringList cateViewTexts(const CateView &view)
{
    QStringList texts;
    for (const CateView::Piece &p : view.layoutPieces())
        texts << p.text + (p.struck ? QStringLiteral(" (struck)") : QString());
    return texts;
}

} // namespace

class CateViewTest : public PXTestCase
{
};

TEST_F(CateViewTest, ThreeLayouts)
{
    struct Case {
        const char *name;
        int type;
        QRectF picture;
        QString url;
        QStringList texts;
    };
    // The product's image URL ends in _b.jpg; each layout expects its own letter there. Prices
    // 268.005 and 398.5 are expected as ￥268.01 and ￥398.50.
    const QList<Case> cases{
        {"thumbnail", CateView::Thumbnail, {0, 0, 216, 216}, "http://127.0.0.1:9/p/1001_h.jpg",
         {"青花瓷茶具六件套", "￥268.01", "￥398.50 (struck)"}},
        {"list", CateView::List, {0, 20, 100, 100}, "http://127.0.0.1:9/p/1001_b.jpg",
         {"青花瓷茶具六件套", "朗阅价:", "￥268.01", "市场价:￥398.50 (struck)"}},
        {"large", CateView::Large, {50, 0, 500, 500}, "http://127.0.0.1:9/p/1001_e.jpg",
         {"青花瓷茶具六件套", "￥398.50 (struck)", "朗阅价:", "￥268.01"}},
    };
    auto window = pxui::makeWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Heap-allocated because the window holds it as a subview; it is deleted at the end of
        // each pass so the next layout starts fresh.
        auto *view = new CateView(QRectF(0, 0, 600, 600));
        view->setCellType(c.type);
        window->addSubview(view);
        view->setCommonProduct(cateViewProduct(QStringLiteral("398.5"), QStringLiteral("3"), QStringLiteral("1")));
        EXPECT_EQ(view->pictureFrame(), c.picture);
        EXPECT_EQ(view->pictureURL(), c.url);
        EXPECT_EQ(cateViewTexts(*view), c.texts);
        // The computed frame and URL are checked before this, but the picture subview exists only
        // once drawing has run.
        pxui::settle();
        ASSERT_TRUE(view->picture());
        EXPECT_EQ(view->picture()->frame(), c.picture);
        EXPECT_EQ(view->picture()->imgSrc(), c.url);
        // Each drawing pass replaces the picture: there is only ever one.
        view->setNeedsDisplay();
        pxui::settle();
        // Counts subviews tagged as the picture after a second drawing pass; more than one would
        // mean pictures pile up.
        int pictures = 0;
        for (UIView *sub : view->subviews())
            pictures += sub->tag() == CateView::kPictureTag;
        EXPECT_EQ(pictures, 1);
        delete view;
    }

    CateView list(QRectF(0, 0, 600, 150));
    list.setCellType(CateView::List);
    // With no original price the list layout drops the struck market-price piece, leaving three
    // texts. Stars "3" and "1" give three full, one half and one empty star.
    list.setCommonProduct(cateViewProduct(QString(), QStringLiteral("3"), QStringLiteral("1")));
    EXPECT_EQ(cateViewTexts(list), (QStringList{"青花瓷茶具六件套", "朗阅价:", "￥268.01"}));
    EXPECT_EQ(list.layoutPieces()[2].rect.topLeft(), QPointF(207, 75));
    EXPECT_EQ(list.starNames(), (QStringList{"star1.png", "star1.png", "star1.png", "star3.png", "star2.png"}));
    list.setCommonProduct(cateViewProduct(QString(), QString(), QString()));
    EXPECT_EQ(list.starNames(), QStringList(5, QStringLiteral("star2.png")));

    CateView thumb(QRectF(0, 0, 216, 300));
    // No cell type is set here; the struck original price's right edge is expected at x = 150.
    thumb.setCommonProduct(cateViewProduct(QStringLiteral("10"), QString(), QString()));
    EXPECT_EQ(thumb.layoutPieces()[2].rect.right(), 150);
}
