// The link floors stacked as a page screen stacks them: their own heights, the gaps their ids and
// layouts call for, and floor indexes that count every floor made, zero-size ones included.

#include "LinkFloorsTestSupport.h"

#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "Classes/Home/PXComponentView/PXComponentViewManager.h"
#include "support/PXTestSupport.h"
#include "platform/uikit/UIScrollView.h"

#include <memory>

using namespace linkfloors;

class LinkFloorStackTest : public PXTestCase
{
};

TEST_F(LinkFloorStackTest, FloorsStackWithTheirHeightsAndGaps)
{
    const QList<PXJson> page = {
        component(98, "function_button", pictureItems(3)),  // 130, no gap
        component(98, "unknown", pictureItems(3)),          // zero size, no gap
        component(159, "style12", pictureItems(1)),         // 187, no gap
        component(161, "", R"([{"link_word": "a"}])"),      // 60, no gap
        component(189, "", pictureItems(5)),                // 230, gap 30
        component(160, "", "[]"),                           // 305, gap 30
        component(98, "outlets", pictureItems(2)),          // 390, gap 30
        component(159, "style4", pictureItems(6)),          // 374, gap 30
        component(155, "", "[]"),                           // 280, no gap
    };
    QByteArray ret = "[";
    for (int i = 0; i < page.size(); ++i)
        ret += (i ? "," : "") + page.at(i).toJsonText();
    ret += "]";

    auto content = std::make_unique<UIScrollView>(QRectF(0, 0, 950, 700));
    const QList<PXComponentView *> floors =
        PXComponentViewManager::defaultManager()->stackFloors(content.get(), PXJson::parse(ret));
    ASSERT_EQ(floors.size(), page.size());
    const QList<QRectF> expected = {
        {0, 0, 950, 130},    {0, 130, 0, 0},      {0, 130, 950, 187},  {0, 317, 950, 60},  {0, 377, 950, 230},
        {0, 637, 950, 305},  {0, 972, 950, 390},  {0, 1392, 950, 374}, {0, 1796, 950, 280},
    };
    for (int i = 0; i < floors.size(); ++i) {
        EXPECT_EQ(floors.at(i)->frame(), expected.at(i)) << i;
        EXPECT_EQ(floors.at(i)->floorIndex(), i);
    }
    EXPECT_EQ(content->contentSize(), QSizeF(950, 2076));
}
