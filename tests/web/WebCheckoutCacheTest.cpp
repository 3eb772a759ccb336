// Checkout and pay pages carry the sign-in token in their address: the checkout profile keeps
// its HTTP cache in memory, so the token never reaches the disk, while the mall pages' cache
// (the contrast that shows the scan works) does write its entries there.

#include "WebTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

using WebCheckoutCacheTest = WebTestCase;

// Whether a file below `folder` holds `needle`.
bool checkoutCacheHolds(const QString &folder, const QByteArray &needle)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            return true;
    }
    return false;
}

} // namespace

TEST_F(WebCheckoutCacheTest, TheCheckoutProfileLeavesNoAddressOnDisk)
{
    server->registerPath(QStringLiteral("/pay/"), [](const MallRequest &) {
        MallHttpResponse r;
        r.contentType = "text/html; charset=utf-8";
        r.body = "<html><body><p>pay</p></body></html>";
        r.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("public, max-age=3600")));
        return r;
    });
    auto *checkout = new UIWebView(QRectF(0, 0, 400, 300));
    checkout->setCookieProfile(UIWebViewCookieProfile::Checkout);
    window->addSubview(checkout);
    const QString mallPath = QStringLiteral("/pay/order?token_id=MALLSIDE0123456789");
    const QString payPath = QStringLiteral("/pay/order?token_id=PAYSIDE0123456789");
    ASSERT_TRUE(open(mallPath));
    checkout->loadRequest(NSURLRequest(QUrl(page(payPath))));
    ASSERT_TRUE(pxRunLoopUntil([&] { return !checkout->isLoading() && checkout->pageURL() == QUrl(page(payPath)); }, 15000));
    // The engine's folders are the process's, whichever test started it.
    const QString caches = UIWebView::engineFolders().cache;
    const QString storage = UIWebView::engineFolders().storage;
    // The disk cache writes its entries a moment later (many seconds on a loaded machine).
    const bool mallWritten = pxRunLoopUntil([&] { return checkoutCacheHolds(caches + QStringLiteral("/mall"), "MALLSIDE0123456789"); }, 30000);
    EXPECT_TRUE(mallWritten) << "the mall profile's disk cache holds its page";
    EXPECT_FALSE(checkoutCacheHolds(caches, "PAYSIDE0123456789"));
    EXPECT_FALSE(checkoutCacheHolds(storage + QStringLiteral("/checkout"), "PAYSIDE0123456789"));
}
