#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"
#include "PXDevLib/PXUILib/PXWebImage/UIImageView+PXWebImageEngine.h"
#include "support/PXStillClock.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "MallServer.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <memory>

class ImageViewTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        server = std::make_unique<MallServer>();
        ASSERT_TRUE(server->start());
        NSUserDefaults::standardUserDefaults()->setInteger(2, QStringLiteral("current_net_work_status"));
        clearAll();
        server->clearRequests();
        window = pxui::makeWindow();
    }
    void TearDown() override
    {
        window.reset();
        clearAll();
        UIImage::setImageResolver({});
        server.reset();
        PXTestCase::TearDown();
    }
    void clearAll()
    {
        auto done = std::make_shared<bool>(false);
        PXWebImageEngine::clearAllCachesCompletion([done] { *done = true; });
        EXPECT_TRUE(pxRunLoopUntil([&] { return *done; }));
        PXWebImageDownloadCenter::sharedCenter()->waitForBackgroundWork();
    }
    QString url(const QString &name) const { return server->baseUrl() + "/images/" + name; }
    int gets(const QString &name) const
    {
        int n = 0;
        for (const MallRequest &r : server->requests())
            if (r.method == "GET" && r.path == "/images/" + name)
                ++n;
        return n;
    }
    // Downloads a picture into the cache.
    void warm(const QString &name)
    {
        auto done = std::make_shared<bool>(false);
        PXWebImageDownloader::startWithImageUrl(url(name), QString(), [done](const UIImage &) { *done = true; });
        ASSERT_TRUE(pxRunLoopUntil([&] { return *done; }));
        PXWebImageDownloadCenter::sharedCenter()->waitForBackgroundWork();
    }

    std::unique_ptr<MallServer> server;
    std::unique_ptr<UIWindow> window;
};

TEST_F(ImageViewTest, EngineSupersedesAndDeliversOnlyTheNewest)
{
    auto *view = new UIImageView(QRectF(0, 0, 100, 100));
    window->addSubview(view);
    auto got = std::make_shared<QStringList>();
    PXWebImageEngine::downloadImageFromUrl(url("p1001.jpg"), view, 0, view, [got](const UIImage &) { *got << "A"; });
    PXWebImageEngine::downloadImageFromUrl(url("p1002.jpg"), view, 0, view, [got](const UIImage &) { *got << "B"; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return got->size() == 1; }));
    pxRunLoopFor(400);
    EXPECT_EQ(*got, QStringList{"B"});
    EXPECT_EQ(gets("p1001.jpg"), 0);   // never started: superseded within the delay
    EXPECT_EQ(PXWebImageEngine::engineForTarget(view, 0), nullptr);   // the slot emptied on delivery

    // An image and a background image of one state share a slot.
    auto *button = new UIButton(QRectF(0, 0, 50, 50));
    window->addSubview(button);
    setImageWithUrl(button, url("p1003.jpg"), UIControlStateNormal, button, false);
    setBackgroundImageWithUrl(button, url("p1004.jpg"), UIControlStateNormal, button, false);
    EXPECT_EQ(button->backgroundImageForState(0).toImage().pixelColor(0, 0), QColor(220, 220, 220));
    ASSERT_TRUE(pxRunLoopUntil([&] { return button->backgroundImageForState(0).size() == QSizeF(300, 300); }));
    pxRunLoopFor(300);
    EXPECT_TRUE(button->imageForState(0).isNull());
    EXPECT_EQ(gets("p1003.jpg"), 0);
}

TEST_F(ImageViewTest, ReusedCellNeverShowsTheEarlierCachedPicture)
{
    warm("p1005.jpg");
    auto *view = new UIImageView(QRectF(0, 0, 100, 100));
    window->addSubview(view);
    // A cached picture is asked for, and then (as the cell is reused) an uncached one.
    setImageWithUrl(view, url("p1005.jpg"), view, false);
    pxRunLoopFor(0);
    setImageWithUrl(view, url("p1006.jpg"), view, true);
    EXPECT_TRUE(view->image().isNull());
    ASSERT_TRUE(pxRunLoopUntil([&] { return !view->image().isNull(); }));
    pxRunLoopFor(300);
    EXPECT_EQ(gets("p1006.jpg"), 1);
    // Only the newest picture shows, and the spinner went.
    const QImage newest = PXWebImageDownloadCenter::decodeImageFile(
        PXWebImageDownloader::assembleImageFilePathWithUrl(url("p1006.jpg")));
    const QImage older = PXWebImageDownloadCenter::decodeImageFile(
        PXWebImageDownloader::assembleImageFilePathWithUrl(url("p1005.jpg")));
    ASSERT_NE(newest.pixelColor(150, 5), older.pixelColor(150, 5));
    EXPECT_EQ(view->image().toImage().pixelColor(150, 5), newest.pixelColor(150, 5));
    EXPECT_EQ(findSubview<UIActivityIndicatorView>(view), nullptr);
}

TEST_F(ImageViewTest, UnusableUrlAnswersAtOnceAndNormalisingSharesOneFile)
{
    auto *view = new UIImageView(QRectF(0, 0, 80, 80));
    window->addSubview(view);
    view->setImage(UIImage(QImage(4, 4, QImage::Format_RGB32)));
    setImageWithUrl(view, QString(), view, true);
    EXPECT_TRUE(view->image().isNull());
    EXPECT_EQ(findSubview<UIActivityIndicatorView>(view), nullptr);

    bool called = false;
    PXWebImageEngine::downloadImageFromUrl(QStringLiteral(""), view, 0, view, [&](const UIImage &img) {
        called = true;
        EXPECT_TRUE(img.isNull());
    });
    EXPECT_TRUE(called);

    const QString a = PXWebImageEngine::normalizedUrl(QStringLiteral("http://h/a%20b.jpg"));
    EXPECT_EQ(a, QStringLiteral("http://h/a%20b.jpg"));
    EXPECT_EQ(PXWebImageEngine::normalizedUrl(QStringLiteral("http://h/a b.jpg")), a);
    EXPECT_EQ(PXWebImageEngine::normalizedUrl(QStringLiteral("  http://h/a b.jpg\n")), a);
    EXPECT_EQ(PXWebImageEngine::normalizedUrl(QStringLiteral("http://h/p?a=1&b=2#x")), QStringLiteral("http://h/p?a=1&b=2#x"));
    EXPECT_EQ(PXWebImageEngine::normalizedUrl(QStringLiteral("http://h/中.jpg")), QStringLiteral("http://h/%E4%B8%AD.jpg"));
    EXPECT_TRUE(PXWebImageEngine::normalizedUrl(QStringLiteral("http://h/%FF.jpg")).isNull());
}

TEST_F(ImageViewTest, PageKeysAndSlots)
{
    UIViewController vc;
    auto *table = new UITableView(QRectF(0, 0, 300, 300));
    auto *cell = new UITableViewCell();
    auto *inner = new UIImageView();
    cell->addSubview(inner);
    table->addSubview(cell);
    vc.view()->addSubview(table);
    const QString key = QString::asprintf("%p", static_cast<void *>(vc.view()));
    EXPECT_EQ(PXWebImageEngine::getPageStringFromPage(&vc), key);
    EXPECT_EQ(PXWebImageEngine::getPageStringFromPage(inner), key);
    EXPECT_EQ(PXWebImageEngine::getPageStringFromPage(nullptr), "checkPage");
    UIView loose;
    EXPECT_EQ(PXWebImageEngine::getPageStringFromPage(&loose), QString::asprintf("%p", static_cast<void *>(&loose)));
    QObject other;
    EXPECT_EQ(PXWebImageEngine::getPageStringFromPage(&other), "checkPage");

    using E = PXWebImageEngine;
    struct Case { unsigned state; E::Slot slot; } cases[] = {
        {0, E::SlotNormal}, {1, E::SlotHighlighted}, {2, E::SlotDisabled}, {3, E::SlotNormal}, {4, E::SlotSelected},
        {5, E::SlotReserved}, {0x00FF0000u, E::SlotApplication}, {0xFF000000u, E::SlotReserved}, {8, E::SlotNormal}};
    for (const Case &c : cases)
        EXPECT_EQ(E::PXWebImageEngineStateForUIControlState(c.state), c.slot) << c.state;
}

TEST_F(ImageViewTest, PXImageViewPrefersBundlePictures)
{
    QPixmap local(6, 6);
    local.fill(Qt::magenta);
    UIImage::setImageResolver([local](const QString &name) {
        return name == QLatin1String("local.jpg") || name == QLatin1String("bgd") ? local : QPixmap();
    });
    auto *view = new PXImageView(QRectF(0, 0, 100, 80));
    window->addSubview(view);
    view->setImageURL(url("local.jpg"));
    EXPECT_EQ(view->image().size(), QSizeF(6, 6));
    pxRunLoopFor(350);
    EXPECT_EQ(gets("local.jpg"), 0);

    // The spinner sits on the bottom-right corner while the picture loads.
    view->setImageURLWithIndicator(url("p1007.jpg"));
    ASSERT_TRUE(view->imageIndicator());
    EXPECT_EQ(view->imageIndicator()->center(), QPointF(100, 80));
    EXPECT_TRUE(view->imageIndicator()->isAnimating());
    EXPECT_EQ(view->imgSrc(), url("p1007.jpg"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return view->image().size() == QSizeF(300, 300); }));
    EXPECT_EQ(view->imageIndicator(), nullptr);
    EXPECT_EQ(findSubview<UIActivityIndicatorView>(view), nullptr);

    // "bgd" stays while the category picture loads.
    server->armFault([] {
        MallFault f = MallFault::delay(400);
        f.pathPrefix = QStringLiteral("/images/");
        return f;
    }());
    view->setCategoryImagePath(url("cat_100.jpg"));
    EXPECT_EQ(view->image().size(), QSizeF(6, 6));
    ASSERT_TRUE(pxRunLoopUntil([&] { return view->image().size() == QSizeF(120, 120); }));
}

// The bundle's own placeholder: a category icon shows it, at the icon's size, until its picture
// arrives.
TEST_F(ImageViewTest, CategoryIconShowsTheBundlePlaceholderWhileLoading)
{
    server->armFault([] {
        MallFault f = MallFault::delay(400);
        f.pathPrefix = QStringLiteral("/images/");
        return f;
    }());
    auto *view = new PXImageView(QRectF(5, 15, 44, 44));
    window->addSubview(view);
    view->setCategoryImagePath(url("cat_100.jpg"));
    EXPECT_EQ(view->image().size(), QSizeF(44, 44));
    ASSERT_TRUE(pxRunLoopUntil([&] { return view->image().size() == QSizeF(120, 120); }));
}

TEST_F(ImageViewTest, PXImageViewFadesEveryNewPictureIn)
{
    auto *view = new PXImageView(QRectF(0, 0, 50, 50));
    window->addSubview(view);
    view->setAnimatedUpdate(true);
    view->setImageURL(url("p1008.jpg"));   // the clearing fades too
    EXPECT_EQ(view->alpha(), 1.0);          // the model value; the presentation starts at 0
    EXPECT_TRUE(view->hasRunningAnimations());
    ASSERT_TRUE(pxRunLoopUntil([&] { return !view->image().isNull(); }));
    EXPECT_TRUE(view->hasRunningAnimations());
    ASSERT_TRUE(pxRunLoopUntil([&] { return !view->hasRunningAnimations(); }));
    EXPECT_EQ(view->presentation().alpha, 1.0);
}

namespace {
struct ImageViewRecorder : PXURLImageViewDelegate {
    QStringList events;
    QList<QPointF> taps;
    void pxURLImageViewDidLoad(PXURLImageView *, const UIImage &image) override
    {
        events << QStringLiteral("load %1").arg(image.size().width());
    }
    void pxURLImageViewDidTap(PXURLImageView *, const QPointF &p, const UIImage &) override
    {
        events << "tap";
        taps << p;
    }
    void pxURLImageViewDidTouchBegain(PXURLImageView *) override { events << "began"; }
    void pxURLImageViewDidTouchEnd(PXURLImageView *) override { events << "end"; }
};
} // namespace

TEST_F(ImageViewTest, URLImageViewLoadsCleanedUrlAndReports)
{
    ImageViewRecorder rec;
    auto *view = new PXURLImageView(QRectF(10, 10, 200, 150));
    window->addSubview(view);
    view->setDelegate(&rec);
    view->setBShowSpinner(true);
    view->setBRoundRect(true);
    view->startLoading(QStringLiteral("  ") + url("p10 09.jpg").insert(8, "\n") + "\r\n");
    EXPECT_EQ(view->url(), url("p1009.jpg"));
    EXPECT_TRUE(view->spinner()->isAnimating());
    EXPECT_FALSE(view->spinner()->isHidden());
    EXPECT_EQ(view->layer()->cornerRadius(), 6.0);   // the clearing at the start of the load
    ASSERT_TRUE(pxRunLoopUntil([&] { return !view->photo().isNull(); }));
    EXPECT_EQ(rec.events, QStringList{"load 300"});
    EXPECT_TRUE(view->spinner()->isHidden());
    EXPECT_TRUE(view->layer()->masksToBounds());

    // A double tap reports one tap, for the first touch.
    rec.events.clear();
    ASSERT_TRUE(pxui::tap(view, 2));
    pxRunLoopFor(50);
    EXPECT_EQ(rec.events.count("tap"), 1);
    EXPECT_EQ(rec.events.first(), "began");
    EXPECT_EQ(rec.taps.first(), QPointF(100, 75));
}

TEST_F(ImageViewTest, URLImageViewFactoryAndHighlightButtons)
{
    QImage given(7, 7, QImage::Format_RGB32);
    given.fill(Qt::yellow);
    std::unique_ptr<PXURLImageView> view(PXURLImageView::imageWithFrame(QRectF(0, 0, 60, 40), QString(""), UIImage(given)));
    EXPECT_EQ(view->photo().size(), QSizeF(7, 7));
    EXPECT_TRUE(view->bShowSpinner());
    EXPECT_TRUE(view->bUseUrlCache());
    EXPECT_FALSE(view->isUserInteractionEnabled());
    pxRunLoopFor(350);
    EXPECT_TRUE(server->requests().isEmpty());

    view->setBSelectEffect(true);
    view->setBSelectEffect(true);
    int buttons = 0;
    for (UIView *v : view->subviews())
        if (auto *b = dynamic_cast<UIButton *>(v)) {
            ++buttons;
            EXPECT_EQ(b->frame(), QRectF(0, 0, 60, 40));
            EXPECT_TRUE(b->backgroundImageForState(UIControlStateNormal).isNull());
            EXPECT_FALSE(b->backgroundImageForState(UIControlStateHighlighted).isNull());
        }
    EXPECT_EQ(buttons, 2);
    view->setURLImageViewFrame(QRectF(0, 0, 100, 50));
    EXPECT_EQ(view->spinner()->frame(), QRectF(37.5, 12.5, 25, 25));
    // A nil URL clears and starts nothing.
    view->startLoading(QString());
    EXPECT_TRUE(view->photo().isNull());
}

// A waiting view draws the spinner's first frame itself, pixel for pixel as the spinner view
// draws it; the turning view comes on the turn after a frame showed the wait, and only then.
TEST_F(ImageViewTest, URLImageViewSpinnerIsDrawnUntilAFrameHasShownIt)
{
    const QRect madeAt(40, 100, 90, 70), drawnAt(240, 100, 90, 70), endedAt(440, 100, 90, 70);
    auto place = [&](const QRect &r) {
        auto *v = new PXURLImageView(QRectF(r));
        v->setBShowSpinner(true);
        window->addSubview(v);
        return v;
    };
    PXURLImageView *made = place(madeAt), *drawn = place(drawnAt), *ended = place(endedAt);
    auto unseen = std::make_unique<PXURLImageView>(QRectF(0, 0, 90, 70));
    unseen->setBShowSpinner(true);
    for (PXURLImageView *v : {made, drawn, ended, unseen.get()})
        v->startWait();
    ASSERT_TRUE(made->spinner()->isAnimating());
    EXPECT_FALSE(drawn->hasSpinnerView());

    const QImage first = window->snapshotImage(1.0);
    EXPECT_EQ(first.copy(drawnAt), first.copy(madeAt));
    EXPECT_EQ(first.copy(endedAt), first.copy(madeAt));
    QImage blank(madeAt.size(), first.format());
    blank.fill(Qt::white);
    EXPECT_NE(first.copy(madeAt), blank);
    // A wait ending before the next turn leaves neither the drawn spinner nor a spinner view.
    ended->stopWait();
    EXPECT_EQ(window->snapshotImage(1.0).copy(endedAt), blank);

    ASSERT_TRUE(pxRunLoopUntil([&] { return drawn->hasSpinnerView(); }));
    EXPECT_TRUE(drawn->spinner()->isAnimating());
    EXPECT_FALSE(drawn->spinner()->isHidden());
    EXPECT_EQ(drawn->spinner()->frame(), drawn->spinnerFrame());
    EXPECT_FALSE(ended->hasSpinnerView());
    EXPECT_FALSE(unseen->hasSpinnerView());
    drawn->stopWait();
    EXPECT_TRUE(drawn->spinner()->isHidden());
    EXPECT_EQ(window->snapshotImage(1.0).copy(drawnAt), blank);
}

TEST_F(ImageViewTest, DestroyedViewCancelsItsRequest)
{
    {
        MallFault f = MallFault::delay(600);
        f.pathPrefix = QStringLiteral("/images/");
        server->armFault(f);
    }
    auto *view = new PXURLImageView(QRectF(0, 0, 50, 50));
    window->addSubview(view);
    view->startLoading(url("p1010.jpg"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return gets("p1010.jpg") == 1; }));
    delete view;
    ASSERT_TRUE(pxRunLoopUntil([&] { return PXWebImageDownloadCenter::sharedCenter()->snapshot().waitingUrls.isEmpty(); }));
    pxRunLoopFor(800);   // nothing reaches the dead view
}

namespace {
// The window's screen as the display shows it now.
QImage imageViewTestGrab(UIWindow *window)
{
    UIView::flushPendingPasses();
    return window->screenView()->grab().toImage();
}

// Shows the window's 1024 x 768 points in a desktop window of `size` pixels.
bool imageViewTestShowAt(UIWindow *window, const QSize &size)
{
    window->screenView()->resize(size);
    const double scale = double(size.width()) / 1024;
    return pxRunLoopUntil([&] { return qFuzzyCompare(window->screenView()->transform().m11(), scale); });
}
} // namespace

// Pictures of a grid are resampled to the size their view shows them at on the decoding thread,
// so their first drawing only copies pixels. The screen must look exactly as when the drawing
// resampled them itself: at the window's scale, with two views of other sizes sharing one
// address, and at a scale the copy was not made for (no copy is stretched).
TEST_F(ImageViewTest, PicturesResampledWhileDecodingLookAsWhenDrawnFromTheirPixels)
{
    struct Case {
        const char *name;
        QSize pixels;             // the picture as served
        UIViewContentMode mode;
        QSize desktop;            // the desktop window showing the screen
        bool cachedFirst;         // a cache hit (else a download shared by both views)
    };
    const Case cases[] = {
        {"p1002_160.jpg", {160, 160}, UIViewContentMode::ScaleToFill, {1024, 768}, true},
        {"p1002_800.jpg", {800, 800}, UIViewContentMode::ScaleToFill, {1280, 960}, true},
        {"wall_1.jpg", {177, 364}, UIViewContentMode::ScaleAspectFit, {1280, 960}, false},
        {"banner_1.jpg", {950, 300}, UIViewContentMode::ScaleAspectFill, {1024, 768}, false},
    };
    // The window's status bar shows the minute: grabs compared must not see it turn.
    const PXStillClock stillClock;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cachedFirst)
            warm(c.name);
        ASSERT_TRUE(imageViewTestShowAt(window.get(), c.desktop));
        const double scale = double(c.desktop.width()) / 1024;
        // A grid tile's picture and a smaller view of the same address.
        QList<PXImageView *> views{new PXImageView(QRectF(40, 60, 215, 215)), new PXImageView(QRectF(400, 60, 100, 70))};
        for (PXImageView *v : views) {
            v->setContentMode(c.mode);
            v->setClipsToBounds(true);
            window->addSubview(v);
            v->setImageURL(url(c.name));
        }
        ASSERT_TRUE(pxRunLoopUntil([&] { return !views[0]->image().isNull() && !views[1]->image().isNull(); }));
        for (PXImageView *v : views) {
            // Callers still read the picture's own size; the view's copy came with it.
            EXPECT_EQ(v->image().size(), QSizeF(c.pixels));
            const QRectF shown = UIContentModeRect(c.mode, QSizeF(c.pixels), v->bounds());
            EXPECT_TRUE(v->image().hasPrescaledCopy(QSize(qRound(shown.width() * scale), qRound(shown.height() * scale))))
                << v->bounds().width();
        }
        const QImage loaded = imageViewTestGrab(window.get());
        // The same pixels without the copy: the drawing resamples them itself.
        QList<UIImage> delivered;
        for (PXImageView *v : views) {
            delivered << v->image();
            v->setImage(UIImage(v->image().pixmap()));
        }
        EXPECT_TRUE(loaded == imageViewTestGrab(window.get()));

        // At another scale both resample their own pixels.
        ASSERT_TRUE(imageViewTestShowAt(window.get(), QSize(1536, 1152)));
        const QImage plainAtOther = imageViewTestGrab(window.get());
        for (int i = 0; i < views.size(); ++i)
            views[i]->setImage(delivered[i]);
        EXPECT_TRUE(plainAtOther == imageViewTestGrab(window.get()));
        qDeleteAll(views);
    }
}

// A picture whose download breaks off after its headers (half its bytes, then the connection
// closes) is not kept: its view shows no part of it and no cache file is written. The request
// waits; the next pass of its screen (another picture of the screen asked for) fetches it whole,
// and the view shows the whole picture.
TEST_F(ImageViewTest, APictureCutOffOnTheWayIsNotKeptAndComesWholeAtTheNextPass)
{
    QImage drawn(240, 180, QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            drawn.setPixelColor(x, y, QColor((x * 3) % 256, (y * 5) % 256, (x * y) % 256));
    QByteArray whole;
    QBuffer buffer(&whole);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(drawn.save(&buffer, "JPEG", 95));
    server->setPicture("cut.jpg", whole, "image/jpeg");
    MallFault cut = MallFault::of(MallFault::Kind::Truncated, {}, 1);
    cut.pathPrefix = QStringLiteral("/images/cut.jpg");
    server->armFault(cut);

    auto *view = new UIImageView(QRectF(0, 0, 240, 180));
    window->addSubview(view);
    setImageWithUrl(view, url("cut.jpg"), window.get(), false);
    PXWebImageDownloadCenter *center = PXWebImageDownloadCenter::sharedCenter();
    ASSERT_TRUE(pxRunLoopUntil([&] { return gets("cut.jpg") == 1 && center->snapshot().runningUrls.isEmpty(); }));
    pxRunLoopFor(200);
    const QString file = PXWebImageDownloader::assembleImageFilePathWithUrl(url("cut.jpg"));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(view->image().isNull());
    EXPECT_EQ(center->snapshot().waitingUrls, QStringList{url("cut.jpg")});

    auto *other = new UIImageView(QRectF(0, 200, 100, 100));
    window->addSubview(other);
    setImageWithUrl(other, url("p1001.jpg"), window.get(), false);
    ASSERT_TRUE(pxRunLoopUntil([&] { return !view->image().isNull() && !other->image().isNull(); }));
    EXPECT_EQ(gets("cut.jpg"), 2);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll() == whole);
    EXPECT_EQ(view->image().size(), QSizeF(240, 180));
}
