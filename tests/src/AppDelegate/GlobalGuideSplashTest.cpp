/*
 * Checks, against a local mall server, the shell's start-up state: which guide the saved client
 * version picks and how closing the guide saves the version, when the guide may close, how the
 * splash caches and reuses its picture, the sign-out of an old installation, the legacy user file,
 * the region table update, and whether views under a whole splash get drawn. SetUp starts the
 * server with the environment's settings file, points the mall requests at it and builds a window
 * for each test. TearDown drops the window and lets pending work settle before it stops the
 * server, so late requests still get an answer.
 */
#include "Classes/Main/Global.h"
#include "Classes/Main/GuideView.h"
#include "Classes/Main/PXPadSplashView.h"
#include "Classes/MyPelora/Address/PXAddressManager.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Home/PXHomeVC.h"
#include "MallServer.h"
#include "PXDevLib/PXFuncLib/PXFileManager/PXFileManager.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDigest.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QGraphicsView>
#include <QPointer>

namespace {

// A local mall server for the requests of Global and the splash.
class ShellStateTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that env() and its settings file exist before the server
        // reads them.
        PXTestCase::SetUp();
        server.setSettingsFile(env().settingsFile());
        // An ASSERT in SetUp ends the test here, so the later steps never run against a server
        // that is not up.
        ASSERT_TRUE(server.start());
        // The server must be started before this call, because the API prefix handed to the app
        // comes from the running server.
        pxUseLocalMall(server.apiPrefix());
        window = pxui::makeWindow();
    }
    void TearDown() override
    {
        // The window and its views go first, then a 2000 ms settle lets their animations and
        // requests finish while the server can still answer.
        window.reset();
        pxui::settle(2000);
        server.stop();
        PXTestCase::TearDown();
    }
    // The path comes from Global itself, so the tests write and remove the same file that Global
    // checks.
    static QString markPath() { return Global::oldVersionMarkPath(); }
    // A failed open stops only this helper, not the calling test; the caller's next ASSERT on
    // checkIfUpdatedFromOldVersion catches it.
    static void writeMark()
    {
        QFile f(markPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }

    // A fresh local mall server for each test; requests, faults and counts are read from it by the
    // tests.
    MallServer server;
    // Owned by the fixture and reset in TearDown before the server stops.
    std::unique_ptr<UIWindow> window;
};

} // namespace

TEST_F(ShellStateTest, GuideTypeFollowsTheSavedVersionAndClosingTheGuideSavesIt)
{
    // Fixes the running version so that the saved values below compare against a known "3.4.5".
    QCoreApplication::setApplicationVersion("3.4.5");
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    // One saved value and the guide type it must produce; an invalid QVariant means the key is
    // absent.
    struct Case {
        QVariant saved;
        int type;
    };
    // Traced: absent or empty saved version gives 1, an older "3.4.4" gives 2, and the same
    // "3.4.5" gives 0, so no guide shows.
    for (const Case &c : {Case{QVariant(), 1}, Case{QString(""), 1}, Case{QString("3.4.4"), 2}, Case{QString("3.4.5"), 0}}) {
        SCOPED_TRACE(c.saved.toString().toStdString());
        // isValid() tells an absent key apart from a stored empty string, which is written as a
        // real value.
        if (c.saved.isValid())
            defaults->setObject(c.saved, Global::kSavedClientVersionKey);
        else
            defaults->removeObjectForKey(Global::kSavedClientVersionKey);
        EXPECT_EQ(Global::sharedGlobal()->checkNeedShowGuideType(), c.type);
    }

    // Paging through: the close button shows on the last page only; its button closes the guide.
    defaults->removeObjectForKey(Global::kSavedClientVersionKey);
    // A type 1 guide; the assertion below expects three image names, so its page indexes run from
    // 0 to 2.
    QPointer<GuideView> guide = new GuideView(QRectF(0, 0, 1024, 768), 1);
    window->addSubview(guide);
    pxui::settle();
    ASSERT_EQ(guide->imageNames().size(), 3);
    // Calls the page-change delegate method directly, as if the user had paged to the middle page;
    // the close button must stay hidden there.
    guide->pxPageScrollViewDidChangeToPageIndex(guide->pageScrollView(), 1);
    EXPECT_TRUE(guide->closeBtn()->isHidden());
    // Scrolls the view to the last page without animation before reporting it, so the view's
    // position matches the page being reported.
    guide->pageScrollView()->scrollToPageIndex(2, false);
    guide->pxPageScrollViewDidChangeToPageIndex(guide->pageScrollView(), 2);
    EXPECT_FALSE(guide->closeBtn()->isHidden());
    pxui::settle();
    // The close button is found by its tag in the view tree, not through closeBtn(), so the tap
    // goes to the button the user sees.
    auto *enter = qobject_cast<UIButton *>(pxui::findByTag(guide, GuideView::kLastPageCloseButtonTag));
    ASSERT_TRUE(enter);
    EXPECT_TRUE(pxui::tap(enter));
    // The QPointer becomes null once the guide is deleted after its fade-out; 3000 ms bounds the
    // wait.
    ASSERT_TRUE(pxui::runUntil([&] { return guide.isNull(); }, 3000)) << "the guide fades out and goes";
    // Closing wrote the running version, so the next check gives type 0, as the last case in the
    // loop did.
    EXPECT_EQ(defaults->stringForKey(Global::kSavedClientVersionKey), "3.4.5");
    EXPECT_EQ(Global::sharedGlobal()->checkNeedShowGuideType(), 0) << "shown once per version";
}

TEST_F(ShellStateTest, GuideClosesAfterADragPastItsEndOnlyWhenTheLastPageComesAgain)
{
    // A type 2 guide, the kind picked for an older saved version.
    QPointer<GuideView> guide = new GuideView(QRectF(0, 0, 1024, 768), 2);
    window->addSubview(guide);
    pxui::settle();
    guide->pxPageScrollViewDidChangeToPageIndex(guide->pageScrollView(), 2);
    // 800 ms gives any close that the last page alone would start time to finish.
    pxui::runFor(800);
    EXPECT_FALSE(guide.isNull()) << "reaching the last page alone does not close";
    // The drag past the end sets canClose; closing starts only when the next change to the last
    // page arrives.
    guide->pxPageScrollViewOverLastPage(guide->pageScrollView());
    EXPECT_TRUE(guide->canClose());
    guide->pxPageScrollViewDidChangeToPageIndex(guide->pageScrollView(), 2);
    // Right after that change the guide still exists, because it fades out before it goes.
    EXPECT_FALSE(guide.isNull());
    EXPECT_TRUE(pxui::runUntil([&] { return guide.isNull(); }, 3000));
}

TEST_F(ShellStateTest, SplashCacheNamesFilesByDigestAndTakesOnlyWebPictures)
{
    // The URL holds dot-dot segments; the cache name is the MD5 hex digest of the whole URL, so
    // these segments never become parts of the file path.
    const QString url = "http://127.0.0.1:1/images/../../etc/passwd";
    const QString path = PXPadSplashView::cachedFilePathForURL(url);
    EXPECT_EQ(path, PXPaths::childPath(PXPaths::temporaryDirectory(), PXDigest::md5Hex(url)));
    // Non-web schemes, a bare path, an empty string, the text "(null)" and an http URL with no
    // host each get no cache path, and storing under them fails.
    for (const char *refused : {"file:///etc/passwd", "ftp://host/a.png", "/tmp/a.png", "", "(null)", "http:///nohost.png"}) {
        SCOPED_TRACE(refused);
        EXPECT_TRUE(PXPadSplashView::cachedFilePathForURL(refused).isEmpty());
        EXPECT_FALSE(PXPadSplashView::storeDownloadedPicture(refused, "bytes"));
    }
    // A store that fails also leaves the splash URL preference unset, as the next line checks.
    EXPECT_FALSE(PXPadSplashView::storeDownloadedPicture(url, QByteArray())) << "an empty download stores nothing";
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey(PXPadSplashView::kSplashURLKey).isValid());
    // A good store writes the bytes to the digest-named file and records the URL under
    // kSplashURLKey.
    EXPECT_TRUE(PXPadSplashView::storeDownloadedPicture(url, "picture"));
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(PXPadSplashView::kSplashURLKey), url);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "picture");
}

TEST_F(ShellStateTest, SplashDownloadsThePagePictureOnceAndShowsItFromTheNextLaunch)
{
    const QString pictureUrl = server.baseUrl() + "/images/splash.jpg";
    const QString path = PXPadSplashView::cachedFilePathForURL(pictureUrl);
    // Removing the cached file makes this a first launch with nothing cached for the picture's
    // URL.
    QFile::remove(path);

    QPointer<PXPadSplashView> first = new PXPadSplashView;
    window->addSubview(first);
    // The bundle's launch picture; a splash with no usable cache shows it.
    const QImage launchImage = PXPadSplashView::getLaunchImage().toImage();
    EXPECT_EQ(first->image().toImage(), launchImage) << "the first launch shows the bundle picture";
    // The download from the page's picture URL ends when the digest-named file exists; 5000 ms
    // bounds it.
    ASSERT_TRUE(pxui::runUntil([&] { return QFile::exists(path); }, 5000));
    EXPECT_TRUE(first->startedDownload());
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(PXPadSplashView::kSplashURLKey), pictureUrl);
    // Without a tap or a removal, the splash deletes itself after its fade.
    ASSERT_TRUE(pxui::runUntil([&] { return first.isNull(); }, 5000)) << "the splash fades away on its own";

    // Next launch: the cached picture shows and no second download starts.
    const int pictureRequests = server.requestCount();
    QPointer<PXPadSplashView> second = new PXPadSplashView;
    window->addSubview(second);
    EXPECT_NE(second->image().toImage(), launchImage);
    // The second page request belongs to this splash; the first came from the splash above.
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount("list_cms_info") >= 2; }, 5000));
    // 300 ms leaves room for a download to start if the splash were going to start one.
    pxui::runFor(300);
    EXPECT_FALSE(second->startedDownload());
    EXPECT_EQ(server.requestCount() - pictureRequests, 1) << "only the page request";

    // A cached address whose file has gone falls back to the bundle picture.
    QFile::remove(path);
    QPointer<PXPadSplashView> third = new PXPadSplashView;
    EXPECT_EQ(third->image().toImage(), launchImage);
    delete third;
}

TEST_F(ShellStateTest, SplashPageWithoutUsablePictureStartsNoDownload)
{
    struct Case {
        const char *name;
        QByteArray answer;
    };
    // Three page answers that leave nothing to fetch: an empty picture list, a file URL, and no
    // components at all.
    const Case cases[] = {
        {"no pictures", R"({"errorCode":0,"errorMsg":"","ret":[{"component_id":"6","content":{"conf":{"show_way":"1"},"value":[]}}]})"},
        {"local file", R"({"errorCode":0,"errorMsg":"","ret":[{"component_id":"6","content":{"conf":{"show_way":"1"},"value":[{"img_url":"file:///etc/hosts"}]}}]})"},
        {"no components", R"({"errorCode":0,"errorMsg":"","ret":[]})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case arms a canned answer for list_cms_info before its splash is made, so that
        // splash's page request gets it.
        server.armFault(MallFault::answer("list_cms_info", c.answer, 1));
        const int before = server.requestCount("list_cms_info");
        QPointer<PXPadSplashView> splash = new PXPadSplashView;
        window->addSubview(splash);
        // Waits for this splash's own page request by comparing against the count taken before the
        // splash was built.
        ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount("list_cms_info") > before; }, 5000));
        pxui::runFor(300);
        // The splash must still exist, so startedDownload() below reads a live view.
        ASSERT_FALSE(splash.isNull());
        EXPECT_FALSE(splash->startedDownload());
        delete splash;
    }
    // No case stored a splash URL, since none got a picture to store.
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey(PXPadSplashView::kSplashURLKey).isValid());
}

TEST_F(ShellStateTest, OldInstallationSignsOutAndLosesItsMarkOnlyOnSuccess)
{
    Global *global = Global::sharedGlobal();
    QFile::remove(markPath());
    // With no mark file there is no old installation to handle.
    EXPECT_FALSE(global->checkIfUpdatedFromOldVersion());
    writeMark();
    ASSERT_TRUE(global->checkIfUpdatedFromOldVersion());

    // A logout answer with error code 1003 counts as a failed sign-out.
    MallFault refused = MallFault::of(MallFault::Kind::ErrorCode, "logout_user");
    refused.errorCode = 1003;
    refused.errorMsg = "请先登录";
    server.armFault(refused);
    global->logOutUserAndSyncTheOldVersion();
    // Waits for both the request and the end of the sign-out, so the mark check below sees the
    // state after the answer was handled.
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount("logout_user") == 1 && !global->isSigningOut(); }, 5000));
    EXPECT_TRUE(QFile::exists(markPath())) << "a failed sign-out keeps the mark for the next launch";

    // No fault is armed now, so this sign-out succeeds, removes the mark and makes the second
    // logout request.
    global->logOutUserAndSyncTheOldVersion();
    ASSERT_TRUE(pxui::runUntil([&] { return !QFile::exists(markPath()); }, 5000));
    EXPECT_EQ(server.requestCount("logout_user"), 2);
}

TEST_F(ShellStateTest, LegacyUserFileNeverHoldsSecretsAndIsRemovedAtSignOut)
{
    Global *global = Global::sharedGlobal();
    // The map holds a password and a token; the loaded file must keep the customer id and drop
    // both of them.
    ASSERT_TRUE(global->saveUser({{"custid", "42"}, {"nickname", "小明"}, {"password", "hunter2"}, {"token_id", "T0K"},
                                  {"loginOrNot", 1}}));
    const QVariantMap stored = global->loadUser();
    EXPECT_EQ(stored.value("custid").toString(), "42");
    // The saved map has no "email", so the loaded value reads as an empty string.
    EXPECT_EQ(stored.value("email").toString(), "");
    EXPECT_EQ(stored.value("password").toString(), "");
    EXPECT_EQ(stored.value("token_id").toString(), "");
    // After removal the loaded map is empty rather than holding stale fields.
    global->removeUser();
    EXPECT_TRUE(global->loadUser().isEmpty());
}

TEST_F(ShellStateTest, RegionTableTakesTheServersChangesOnceAndKeepsItselfOnFailure)
{
    PXAddressManager *regions = PXAddressManager::sharedManger();
    regions->setDefault();   // this test's documents folder: seeded from the bundle
    const QString seedTime = regions->lastUpdateTime();
    // The bundle seed carries an update time, which the first check sends.
    ASSERT_FALSE(seedTime.isEmpty());
    // Joins the names of the children of one parent id with commas, in the order the lookup
    // returns them.
    const auto names = [&](const char *parent) {
        QStringList list;
        for (const PXAddressItem &item : regions->filterAddressItemByParentId(QString::fromLatin1(parent)))
            list << item.addressName;
        return list.join(QLatin1Char(','));
    };
    const QString seedTianjin = names("120100");
    EXPECT_EQ(seedTianjin, QStringLiteral("和平区,蓟县"));

    MallFault refused = MallFault::of(MallFault::Kind::ErrorCode, "get_time");
    refused.errorCode = 1003;
    // The get_time answer fails with error code 1003, so the table and its time must stay as
    // seeded.
    server.armFault(refused);
    regions->checkUpdate();
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount("get_time") == 1; }, 5000));
    // 200 ms lets the failed answer be handled before the time and table are checked.
    pxui::runFor(200);
    // The request asks for changes since the seed's time.
    EXPECT_EQ(server.lastRequest("get_time")->param("address_check"), seedTime);
    EXPECT_EQ(regions->lastUpdateTime(), seedTime) << "a failed answer keeps the old time";
    EXPECT_EQ(names("120100"), seedTianjin);

    regions->checkUpdate();
    // With no fault armed the answer applies its changes, and the stored time moves off the
    // seed's.
    ASSERT_TRUE(pxui::runUntil([&] { return regions->lastUpdateTime() != seedTime; }, 5000));
    // The pickers' lookups follow the changed table.
    EXPECT_EQ(names("120100"), QStringLiteral("和平区,蓟州区"));
    EXPECT_TRUE(names("310100").contains(QStringLiteral("黄浦区")));
    // The changed table lists 34 provinces.
    EXPECT_EQ(regions->getAllProvinceAddressItem().size(), 34);
    EXPECT_TRUE(regions->filterAddressItemByParentId(QStringLiteral("320508")).isEmpty());   // a district

    // The next check asks from the stored time on.
    regions->checkUpdate();
    // The third get_time request overall is this check's one.
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount("get_time") == 3; }, 5000));
    // The request's time is the one stored after the good answer, not the seed's.
    EXPECT_EQ(server.lastRequest("get_time")->param("address_check"), regions->lastUpdateTime());
}

namespace {
// A page under the splash that counts the frames it is drawn in.
class SplashTestPage : public UIView
{
public:
    using UIView::UIView;
    // Counts the paint() calls; it stays 0 while the splash keeps this page out of every frame.
    int frames = 0;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        // Counts before painting, so a frame in which the page is drawn always shows in the count.
        ++frames;
        UIView::paint(painter, option, widget);
    }
};

// Builds a splash picture sized to the splash frame, filled with one color; the opaque one uses a
// format with no alpha channel.
QImage splashTestPicture(bool translucent)
{
    QImage picture(1024, 784, translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 160));
    // One pixel with alpha 100 is enough to make the picture let the page show through.
    if (translucent)
        picture.setPixelColor(500, 300, QColor(30, 90, 160, 100));
    return picture;
}
} // namespace

// While an opaque splash covers the root screen whole, the views under it are drawn in no frame
// (the first frame shows the splash alone, and their repaints cost nothing) until the home page
// has its answer; then they are drawn under the still whole splash. The window looks the same
// throughout. A splash that lets something through, or one taken away, leaves them drawn.
TEST_F(ShellStateTest, ViewsUnderAWholeSplashWaitForTheHomeAnswer)
{
    // leftOut expects the page to be kept out of frames; only the fully opaque picture does that.
    struct Case {
        const char *name;
        bool translucent;
        bool leftOut;
    } cases[] = {{"opaque picture", false, true}, {"picture with a translucent pixel", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The root sits 20 pixels down, below the status bar, and clips its children; the splash
        // is 784 high, so it covers the whole root.
        auto *root = new UIView(QRectF(0, 20, 1024, 748));
        root->setClipsToBounds(true);
        window->addSubview(root);
        auto *page = new SplashTestPage(QRectF(0, 0, 1024, 748));
        page->setBackgroundColor(Qt::red);
        root->addSubview(page);
        auto *splash = new PXPadSplashView(QRectF(0, 0, 1024, 784));
        splash->setImage(UIImage(splashTestPicture(c.translucent)));
        root->addSubview(splash);
        pxui::settle();
        QWidget *viewport = window->screenView()->viewport();
        // The first frame, taken before the page turns green, to compare with the frame after the
        // home answer.
        const QImage first = viewport->grab().toImage();
        // A color change makes the page need a repaint; with an opaque splash that repaint must
        // not be drawn.
        page->setBackgroundColor(Qt::green);
        pxui::settle();
        EXPECT_EQ(page->frames == 0, c.leftOut);
        EXPECT_EQ(splash->leavesOutViewsBelow(), c.leftOut);

        // Posting the notification tells the splash that the home page has its answer; from then
        // on the page is drawn under the splash.
        NSNotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(kPXHomePageAnsweredNotification));
        const QImage answered = viewport->grab().toImage();
        EXPECT_GT(page->frames, 0) << "drawn once the home page has its answer";
        EXPECT_EQ(splash->alpha(), 1.0) << "still under the whole splash";
        if (c.leftOut) {
            // The splash's area only: the status bar above it shows the network mark of whatever
            // else the window's services ask meanwhile.
            const QRect covered = root->frame().toRect();
            // Compares only the root's area: the page is now drawn green, but the opaque splash
            // hides it, so the pixels match the first frame.
            EXPECT_TRUE(answered.copy(covered) == first.copy(covered)) << "the same pixels either way";
        }

        // Taken away, a splash leaves the page drawn as it was.
        splash->removeFromSuperview();
        // A fresh opaque splash keeps out the views below as soon as it is added.
        splash = new PXPadSplashView(QRectF(0, 0, 1024, 784));
        splash->setImage(UIImage(splashTestPicture(false)));
        root->addSubview(splash);
        EXPECT_TRUE(splash->leavesOutViewsBelow());
        splash->removeFromSuperview();
        pxui::settle();
        // Once that splash is removed, the point at 512, 400 lies inside the root and shows the
        // green page.
        EXPECT_EQ(viewport->grab().toImage().pixelColor(512, 400), QColor(Qt::green));
        // Removes the root from the window, so the next case starts with an empty window.
        delete root;
        pxui::settle();
    }
}
