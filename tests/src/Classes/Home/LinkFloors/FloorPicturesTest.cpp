// Pictures of the link floors come through the image loader from the items' addresses: tiles
// and buttons get them as background pictures, the still picture and the carousel pages as
// their images.

#include "LinkFloorsTestSupport.h"

#include "Classes/Home/PXComponentView/PXComponent155View.h"
#include "Classes/Home/PXComponentView/PXComponent159View.h"
#include "Classes/Home/PXComponentView/PXComponent189View.h"
#include "Classes/Home/PXComponentView/PXComponent160View.h"
#include "Classes/Home/PXComponentView/PXComponent161View.h"
#include "Classes/Home/PXComponentView/PXComponent98View.h"
#include "Classes/Home/PXComponentView/PXComponentViewManager.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "support/PXTestSupport.h"
#include "floors/PXServedPicturesFixture.h"
#include "support/PXUITestHarness.h"

#include "MallServer.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <QImage>

using namespace linkfloors;

namespace {

// The fixture serves a solid picture for each item, in a colour worked out from the item's index.
// A test can then tell which item's picture reached which element by comparing colours.
class LinkFloorPicturesTest : public PXServedPicturesTest
{
protected:
    // `n` items whose pictures the server serves in colours 0 ... n-1.
    QByteArray servedItems(const QString &tag, int n)
    {
        // The JSON array is written by hand, and every item after the first starts with a comma.
        // With n = 0 the result is "[]".
        QByteArray out = "[";
        for (int i = 0; i < n; ++i) {
            // Example: tag "fb" with i = 2 gives "fb_2.png".
            const QString name = QStringLiteral("%1_%2.png").arg(tag).arg(i);
            // The picture is one solid colour, so pxColorOf on whatever the floor shows can be
            // compared directly with color(i).
            server->setPicture(name, pxSolidPng(color(i)), "image/png");
            out += QStringLiteral("%1{\"img_url\": \"%2/images/%3\", \"link_url\": \"%4\"}")
                       .arg(i ? "," : "")
                       .arg(server->baseUrl())
                       .arg(name)
                       .arg(pictureLink(i, tag))
                       .toUtf8();
        }
        return out + "]";
    }
    // Example: i = 0 gives (30, 200, 90) and i = 14 gives (170, 130, 90). Red rises by 10 per
    // step, so each index used here (at most 14) has its own colour.
    static QColor color(int i) { return QColor(30 + 10 * i, 200 - 5 * i, 90); }

};

} // namespace

TEST_F(LinkFloorPicturesTest, ServedPicturesReachEveryFloor)
{
    auto *row = new PXComponent98View(component(98, "function_button", servedItems("fb", 3)));
    // The wait below expects the tile tagged 15 to show the fifteenth item's picture, colour 14.
    // Tags therefore count items from 1.
    auto *mosaic = new PXComponent98View(component(98, "style23", servedItems("mo", 15)));
    auto *wall = new PXComponent159View(component(159, "style8", servedItems("wa", 5)));
    auto *still = new PXComponent159View(component(159, "style13", servedItems("st", 1)));
    auto *grid = new PXComponent189View(component(189, "", servedItems("gr", 5)));
    auto *carousel = new PXComponent155View(component(155, "", servedItems("ca", 2)));
    carousel->imageScrollView()->setAutoPlayTimeInterval(0);
    for (UIView *v : QList<UIView *>{row, mosaic, wall, still, grid, carousel})
        window->addSubview(v);

    // A view that is not a button, or a button with no picture yet, gives an invalid QColor. An
    // invalid colour never equals a served colour, so the wait keeps polling.
    auto background = [](UIView *v) {
        auto *b = dynamic_cast<UIButton *>(v);
        return b ? pxColorOf(b->backgroundImageForState(UIControlStateNormal)) : QColor();
    };
    auto carouselPage = [&]() -> QColor {
        // Circular paging puts page 0 in slot 1.
        UIScrollView *slot = carousel->imageScrollView()->pageAtSlot(1);
        // A missing slot or image view gives an invalid colour, just as background does for a
        // non-button.
        auto *image = slot ? pxui::find<PXURLImageView>(slot) : nullptr;
        return image ? pxColorOf(image->image()) : QColor();
    };
    EXPECT_TRUE(pxui::runUntil(
        [&] {
            // The last item of each list is checked (the only item for the still picture, and page
            // 0 for the carousel). The wait ends only when every floor has received its pictures.
            return background(row->functionRow()->subviews().value(2)) == color(2)
                   && background(mosaic->viewWithTag(15)) == color(14) && background(wall->viewWithTag(5)) == color(4)
                   && pxColorOf(dynamic_cast<UIImageView *>(still->viewWithTag(1))->image()) == color(0)
                   && background(grid->contentView()->subviews().value(4)) == color(4) && carouselPage() == color(0);
        },
        10000));
    pxui::settle();
    pxui::saveSnapshot(row, QStringLiteral("link_floor_98_function_button"));
    pxui::saveSnapshot(mosaic, QStringLiteral("link_floor_98_style23"));
    pxui::saveSnapshot(wall, QStringLiteral("link_floor_159_style8"));
    pxui::saveSnapshot(grid, QStringLiteral("link_floor_189"));
}

// The sample home page of the local mall server: every link floor on it is built in full (no
// list is short of its layout) and shows the served pictures.
TEST_F(LinkFloorPicturesTest, SampleHomePageBuildsItsLinkFloorsInFull)
{
    // The sample page holds "{{base}}" placeholders. Replacing them with the server's base address
    // points the items' pictures at this test's server.
    QFile file(server->dataDir() + QStringLiteral("/cms/page_0.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray text = file.readAll().replace("{{base}}", server->baseUrl().toUtf8());
    const PXJson ret = PXJson::parse(text)["ret"];
    ASSERT_TRUE(ret.isArray());

    auto *content = new UIScrollView(QRectF(0, 0, 950, 768));
    window->addSubview(content);
    const QList<PXComponentView *> floors = PXComponentViewManager::defaultManager()->stackFloors(content, ret);
    // The floors on screen are built at once, the others in the next turns of the loop.
    for (PXComponentView *floor : floors)
        EXPECT_EQ(floor->isContentLoaded(), floor->frame().top() <= content->bounds().bottom()) << floor->floorIndex();
    ASSERT_TRUE(pxui::runUntil(
        [&] {
            return std::all_of(floors.begin(), floors.end(), [](PXComponentView *f) { return f->isContentLoaded(); });
        },
        5000));
    int linkFloors = 0;
    QList<UIButton *> pictureButtons;
    for (PXComponentView *floor : floors) {
        SCOPED_TRACE(floor->componentId());
        // The item count is the length of "content"/"value", compared below against the buttons
        // each floor built.
        const int items = int(floor->componentDict()["content"]["value"].count());
        if (auto *f = dynamic_cast<PXComponent98View *>(floor)) {
            const QList<UIButton *> buttons = pxui::findAll<UIButton>(f);
            EXPECT_EQ(buttons.size(), items) << f->model().toStdString();
            pictureButtons << buttons;
        } else if (auto *f = dynamic_cast<PXComponent159View *>(floor)) {
            const int tiles = int(pxui::findAll<UIButton>(f).size());
            // For picture walls the layout decides the count, not the items. style12 shows one
            // button, style13 none (its one picture is an image view), and any other style shows
            // one button per rect of its tile layout.
            const int expected = f->style() == "style12" ? 1
                                 : f->style() == "style13" ? 0
                                                           : int(PXComponent159View::tileLayout(f->style()).rects.size());
            EXPECT_EQ(tiles, expected) << f->style().toStdString();
            pictureButtons << pxui::findAll<UIButton>(f);
        } else if (auto *f = dynamic_cast<PXComponent189View *>(floor)) {
            EXPECT_EQ(pxui::findAll<UIButton>(f).size(), items);
            pictureButtons << pxui::findAll<UIButton>(f);
        } else if (!dynamic_cast<PXComponent155View *>(floor) && !dynamic_cast<PXComponent160View *>(floor)
                   && !dynamic_cast<PXComponent161View *>(floor)) {
            continue;
        }
        ++linkFloors;
    }
    EXPECT_GE(linkFloors, 6);
    // Pictures arrive for the buttons in view (the loader fetches the visible page first).
    EXPECT_TRUE(pxui::runUntil(
        [&] {
            // Only buttons whose top-left lies above y = 700 in the window are checked. A
            // background width of 1 or less counts as no picture yet.
            for (UIButton *b : pictureButtons)
                if (b->convertToWindow(QPointF(0, 0)).y() < 700
                    && b->backgroundImageForState(UIControlStateNormal).size().width() <= 1)
                    return false;
            return true;
        },
        10000));
    pxui::settle();
    pxui::saveSnapshot(content, QStringLiteral("link_floors_sample_home"));
}
