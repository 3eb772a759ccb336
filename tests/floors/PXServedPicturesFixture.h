#pragma once

// Header-only fixture for tests of views whose pictures the image loader fetches from a local
// mall server: the server, a window, an emptied image cache around each test, and one-colour
// pictures whose colour tells which address a view ended up showing.

#include "MallServer.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIWindow.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <memory>

// An 8 x 8 PNG of one colour.
inline QByteArray pxSolidPng(const QColor &color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The colour a picture made by pxSolidPng shows; invalid for no picture.
inline QColor pxColorOf(const UIImage &image)
{
    return image.isNull() ? QColor() : image.toImage().pixelColor(0, 0);
}

class PXServedPicturesTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        server = std::make_unique<MallServer>();
        ASSERT_TRUE(server->start());
        // Pictures download only while the stored network state says the network is up.
        NSUserDefaults::standardUserDefaults()->setInteger(1, QStringLiteral("current_net_work_status"));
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

    std::unique_ptr<MallServer> server;
    std::unique_ptr<UIWindow> window;
};
