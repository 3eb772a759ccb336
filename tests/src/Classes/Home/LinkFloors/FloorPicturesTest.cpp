// Pictures of the link floors come through the image loader from the items' addresses: tiles
// and buttons get them as background pictures, the still picture and the carousel pages as
// their images.

#include "LinkFloorsTestSupport.h"

#include "Classes/Home/PXComponentView/PXComponent155View.h"
#include "Classes/Home/PXComponentView/PXComponent159View.h"
#include "Classes/Home/PXComponentView/PXComponent189View.h"
#include "Classes/Home/PXComponentView/PXComponent98View.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "MallServer.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"

#include <QBuffer>
#include <QImage>

using namespace linkfloors;

namespace {

QByteArray solidPng(const QColor &color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QColor colorOf(const UIImage &image)
{
    return image.isNull() ? QColor() : image.toImage().pixelColor(0, 0);
}

class LinkFloorPicturesTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        server = std::make_unique<MallServer>();
        ASSERT_TRUE(server->start());
        NSUserDefaults::standardUserDefaults()->setInteger(2, QStringLiteral("current_net_work_status"));
        clearCaches();
        window = pxui::makeWindow();
    }
    void TearDown() override
    {
        window.reset();
        clearCaches();
        server.reset();
        PXTestCase::TearDown();
    }
    void clearCaches()
    {
        auto done = std::make_shared<bool>(false);
        PXWebImageEngine::clearAllCachesCompletion([done] { *done = true; });
        EXPECT_TRUE(pxRunLoopUntil([&] { return *done; }));
        PXWebImageDownloadCenter::sharedCenter()->waitForBackgroundWork();
    }
    // `n` items whose pictures the server serves in colours 0 ... n-1.
    QByteArray servedItems(const QString &tag, int n)
    {
        QByteArray out = "[";
        for (int i = 0; i < n; ++i) {
            const QString name = QStringLiteral("%1_%2.png").arg(tag).arg(i);
            server->setPicture(name, solidPng(color(i)), "image/png");
            out += QStringLiteral("%1{\"img_url\": \"%2/images/%3\", \"link_url\": \"%4\"}")
                       .arg(i ? "," : "")
                       .arg(server->baseUrl())
                       .arg(name)
                       .arg(pictureLink(i, tag))
                       .toUtf8();
        }
        return out + "]";
    }
    static QColor color(int i) { return QColor(30 + 10 * i, 200 - 5 * i, 90); }

    std::unique_ptr<MallServer> server;
    std::unique_ptr<UIWindow> window;
};

} // namespace

TEST_F(LinkFloorPicturesTest, ServedPicturesReachEveryFloor)
{
    auto *row = new PXComponent98View(component(98, "function_button", servedItems("fb", 3)));
    auto *mosaic = new PXComponent98View(component(98, "style23", servedItems("mo", 15)));
    auto *wall = new PXComponent159View(component(159, "style8", servedItems("wa", 5)));
    auto *still = new PXComponent159View(component(159, "style13", servedItems("st", 1)));
    auto *grid = new PXComponent189View(component(189, "", servedItems("gr", 5)));
    auto *carousel = new PXComponent155View(component(155, "", servedItems("ca", 2)));
    carousel->imageScrollView()->setAutoPlayTimeInterval(0);
    for (UIView *v : QList<UIView *>{row, mosaic, wall, still, grid, carousel})
        window->addSubview(v);

    auto background = [](UIView *v) {
        auto *b = dynamic_cast<UIButton *>(v);
        return b ? colorOf(b->backgroundImageForState(UIControlStateNormal)) : QColor();
    };
    auto carouselPage = [&]() -> QColor {
        // Circular paging puts page 0 in slot 1.
        UIScrollView *slot = carousel->imageScrollView()->pageAtSlot(1);
        auto *image = slot ? pxui::find<PXURLImageView>(slot) : nullptr;
        return image ? colorOf(image->image()) : QColor();
    };
    EXPECT_TRUE(pxui::runUntil(
        [&] {
            return background(row->functionRow()->subviews().value(2)) == color(2)
                   && background(mosaic->viewWithTag(15)) == color(14) && background(wall->viewWithTag(5)) == color(4)
                   && colorOf(dynamic_cast<UIImageView *>(still->viewWithTag(1))->image()) == color(0)
                   && background(grid->contentView()->subviews().value(4)) == color(4) && carouselPage() == color(0);
        },
        10000));
    pxui::settle();
    pxui::saveSnapshot(row, QStringLiteral("link_floor_98_function_button"));
    pxui::saveSnapshot(mosaic, QStringLiteral("link_floor_98_style23"));
    pxui::saveSnapshot(wall, QStringLiteral("link_floor_159_style8"));
    pxui::saveSnapshot(grid, QStringLiteral("link_floor_189"));
}
