// What the web engine keeps under the data folder (the cookies, local storage and caches of
// the mall and checkout profiles) is owner-only, as everything else the app writes.

#include "WebTestSupport.h"

#include "platform/foundation/PXPaths.h"
#include "support/PXFileModes.h"

#include <QDirIterator>

#include <algorithm>

namespace {

using WebFileModesTest = WebTestCase;

// How many files below `folder`.
int webModesFileCount(const QString &folder)
{
    int files = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++files;
    }
    return files;
}

} // namespace

TEST_F(WebFileModesTest, TheEnginesProfileFilesAreOwnerOnly)
{
    server->registerPath(QStringLiteral("/stored/"), [](const MallRequest &) {
        MallHttpResponse r;
        r.contentType = "text/html; charset=utf-8";
        r.body = "<html><body><script>localStorage.setItem('seen', '1');</script><p>stored</p></body></html>";
        r.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("public, max-age=3600")));
        r.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("session=s1; Max-Age=86400; Path=/")));
        return r;
    });
    auto *checkout = new UIWebView(QRectF(0, 0, 400, 300));
    checkout->setCookieProfile(UIWebViewCookieProfile::Checkout);
    window->addSubview(checkout);
    // The engine starts once per process: earlier tests may have filled its folders already.
    const UIWebView::EngineFolders folders = UIWebView::engineFolders();
    const QString caches = folders.cache + QStringLiteral("/mall");
    const int cachedBefore = std::max(webModesFileCount(caches), 2);
    ASSERT_TRUE(open(QStringLiteral("/stored/mall")));
    checkout->loadRequest(NSURLRequest(QUrl(page(QStringLiteral("/stored/pay")))));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !checkout->isLoading() && checkout->pageURL().path() == "/stored/pay"; }, 15000));
    // The disk cache and the local storage are written a moment later.
    EXPECT_TRUE(pxRunLoopUntil([&] { return webModesFileCount(caches) > cachedBefore; }, 15000));
    pxRunLoopFor(1500);

    EXPECT_EQ(pxEntriesOpenToOthers(PXPaths::dataRoot()) + pxEntriesOpenToOthers(folders.storage) +
                  pxEntriesOpenToOthers(folders.cache),
              QStringList());
    EXPECT_GT(webModesFileCount(folders.storage + QStringLiteral("/mall")), 0);
    EXPECT_GT(webModesFileCount(folders.storage + QStringLiteral("/checkout")), 0);
}
