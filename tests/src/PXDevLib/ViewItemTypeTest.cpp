// Views that carry a kind of their own (a line's dashes, a sort arrow, gift or exchange, a tab
// strip) stay view items to the scene: what the scene and qgraphicsitem_cast read of them is the
// view's item type, whatever kind they show.

#include "Classes/Cart/NewCart/View/PXCartGiftExchangeView.h"
#include "Classes/Home/CMSTemplete/CMSSpecialLineView.h"
#include "Classes/Search/PhotoThumbnailView.h"
#include "PXDevLib/PXUILib/PXSegmentedControl/PXArrowButton.h"

#include <gtest/gtest.h>

TEST(ViewItemTypeTest, ViewsWithAKindOfTheirOwnStayViewItems)
{
    CMSSpecialLineView line(QRectF(0, 0, 100, 10));
    line.setLineType(1);
    PXArrowButton arrow(QRectF(0, 0, 100, 40));
    arrow.setTitle(QStringLiteral("价格↑"));
    PXCartGiftExchangeView offers(QRectF(0, 0, 512, 748), nullptr);
    PhotoThumbnailView strip(QRectF(0, 0, 300, 50));
    strip.setStripType(2);
    const struct {
        UIView *view;
        int ownKind;
        int expectedKind;
    } cases[] = {
        {&line, line.lineType(), 1},
        {&arrow, arrow.arrowType(), 2},
        {&offers, offers.offerType(), 0},   // no line: an exchange
        {&strip, strip.stripType(), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view->metaObject()->className());
        EXPECT_EQ(c.ownKind, c.expectedKind);
        QGraphicsItem *item = c.view;
        EXPECT_EQ(item->type(), int(UIView::Type));
        EXPECT_EQ(qgraphicsitem_cast<UIView *>(item), c.view);
    }
}
