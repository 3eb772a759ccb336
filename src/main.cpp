/*
 * Starts the shop client. It first tightens the file-creation mask and parses the command line. It
 * then checks each URL override and writes it into the user defaults under its key, and can mark
 * the first-run guide as seen. After the delegate has launched, it queues injected pushes, URL
 * opens and a screenshot for after the splash. It runs the event loop and takes the delegate down
 * before the application object goes.
 */
#include "AppDelegate/AppDelegate.h"
#include "Classes/Main/Global.h"
#include "Common/PushNotification/PXPushNotification.h"
#include "PXEngine/Utilities/PXHostPrefix.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <memory>
#include <sys/stat.h>


// Runs the application through its delegate: the launch builds the window with the root screen.
int main(int argc, char *argv[])
{
    // Everything the app and its web engine write lives under the data folder and is the
    // shopper's own: created owner-only from the start.
    ::umask(S_IRWXG | S_IRWXO);
    // The mask is set before the application object exists, so every file created from here on, by
    // Qt or the app, gets owner-only permissions.
    QApplication app(argc, argv);
    QApplication::setApplicationName("mall");
    // The bundle version: the guide is shown once per version of it.
    QApplication::setApplicationVersion("3.4.5");

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption apiPrefix("api-prefix", "API entry URL (scheme, host, /index.php).", "url");
    QCommandLineOption screenshot("screenshot", "Save the screen to this PNG once the splash has gone, and quit.", "file");
    QCommandLineOption noGuide("no-guide", "Treat the first-run guide as already seen.");
    QCommandLineOption push("push", "Once the splash has gone, receive this push payload (JSON object, e.g. "
                                    "'{\"aps\":{\"alert\":\"...\"},\"goto_page\":\"product://pid=1001\"}').",
                            "json");
    QCommandLineOption pushPrefix("push-prefix", "Push server entry URL (the local server's is <base>/push/index.php).",
                                  "url");
    QCommandLineOption checkoutPage("checkout-page", "Web checkout page for an API host outside the bundle's prefix list "
                                                     "(the local server's is <base>/h5_checkout.php).", "url");
    QCommandLineOption payPrefix("pay-prefix", "Pay host prefix for an API host outside the bundle's prefix list "
                                               "(the local server's is <base>/).", "url");
    QCommandLineOption shopPrefix("shop-prefix", "Web shop page for an API host outside the bundle's prefix list "
                                                 "(the local server's is <base>/h5/shop.php).", "url");
    QCommandLineOption openUrl("open-url", "Once the splash has gone, open this address of the own URL scheme as "
                                           "another application would.", "url");
    QCommandLineOption sourceApp("source-app", "The opening application's identifier for --open-url.", "id",
                                 "com.example.browser");
    parser.addOptions({apiPrefix, screenshot, noGuide, push, pushPrefix, checkoutPage, payPrefix, shopPrefix, openUrl, sourceApp});
    // Handles --help and malformed options itself by printing and ending the process.
    parser.process(app);

    // The push payload is checked before any default is written, so a bad --push exits with 2 and
    // changes nothing stored.
    PXPushPayload injectedPush;
    if (parser.isSet(push)) {
        injectedPush = PXPushNotification::payloadFromJson(parser.value(push).toUtf8());
        if (injectedPush.isEmpty()) {
            std::fprintf(stderr, "mall: --push needs a JSON object\n");
            return 2;
        }
    }
    if (parser.isSet(pushPrefix)) {
        // The overrides are checked one by one as they are stored, so a bad later option exits
        // with 2 while earlier valid ones have already been written.
        if (!pxIsHttpHostPrefix(parser.value(pushPrefix))) {
            std::fprintf(stderr, "mall: --push-prefix needs an http or https URL\n");
            return 2;
        }
        NSUserDefaults::standardUserDefaults()->setObject(parser.value(pushPrefix), "PUSH_PREFIX");
    }

    if (parser.isSet(checkoutPage)) {
        if (!pxIsHttpHostPrefix(parser.value(checkoutPage))) {
            std::fprintf(stderr, "mall: --checkout-page needs an http or https URL\n");
            return 2;
        }
        NSUserDefaults::standardUserDefaults()->setObject(parser.value(checkoutPage), "CHECKOUT_PAGE");
    }

    if (parser.isSet(payPrefix)) {
        if (!pxIsHttpHostPrefix(parser.value(payPrefix))) {
            std::fprintf(stderr, "mall: --pay-prefix needs an http or https URL\n");
            return 2;
        }
        NSUserDefaults::standardUserDefaults()->setObject(parser.value(payPrefix), "HTTS_PREFIX");
    }

    if (parser.isSet(shopPrefix)) {
        if (!pxIsHttpHostPrefix(parser.value(shopPrefix))) {
            std::fprintf(stderr, "mall: --shop-prefix needs an http or https URL\n");
            return 2;
        }
        NSUserDefaults::standardUserDefaults()->setObject(parser.value(shopPrefix), "H5_SHOP_PREFIX");
    }

    // The API prefix is written last, and only this write is followed by synchronize before
    // launch.
    if (parser.isSet(apiPrefix)) {
        const QString prefix = parser.value(apiPrefix);
        if (!pxIsHttpHostPrefix(prefix)) {
            std::fprintf(stderr, "mall: --api-prefix needs an http or https URL\n");
            return 2;
        }
        NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
        defaults->setObject(prefix, "API_PREFIX");
        defaults->synchronize();
    }
    // Stores the current client version as seen, so the guide, which is shown once per version,
    // does not open.
    if (parser.isSet(noGuide))
        Global::sharedGlobal()->saveClientVersion();

    // main owns the delegate; d is a raw pointer used as the context of the connection and timers,
    // so they are dropped if the delegate object is destroyed first.
    std::shared_ptr<AppDelegate> delegate = AppDelegate::launchApplication();
    UIApplication *application = UIApplication::sharedApplication();
    AppDelegate *d = delegate.get();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, d,
                     [d] { d->applicationWillTerminate(UIApplication::sharedApplication()); });

    // A push or a link of another application, handed over the way the platform would, after
    // the splash (2 s, then a 0.5 s fade).
    if (!injectedPush.isEmpty()) {
        // 2600 ms is the 2 s splash plus its 0.5 s fade plus a 100 ms margin.
        QTimer::singleShot(2600, d, [d, injectedPush] {
            d->didReceiveRemoteNotification(UIApplication::sharedApplication(), injectedPush);
        });
    }
    if (parser.isSet(openUrl)) {
        const QString url = parser.value(openUrl);
        const QString source = parser.value(sourceApp);
        // source takes the option's default identifier when --source-app is not given.
        QTimer::singleShot(2600, d, [d, url, source] {
            d->openURLString(UIApplication::sharedApplication(), url, source);
        });
    }

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // The splash shows for 2 s and fades in 0.5 s; the shot is taken after it.
        QTimer::singleShot(3500, d, [&app, d, file] {
            UIWindow *window = d->window();
            // A missing window or a failed save both give ok = false, which means exit code 1.
            const bool ok = window && window->snapshotImage(1.0).save(file);
            if (!ok)
                std::fprintf(stderr, "mall: could not write %s\n", qPrintable(file));
            // exit makes exec return this code, and main returns it as the process status.
            app.exit(ok ? 0 : 1);
        });
    }
    const int rc = app.exec();
    // The window goes before the application object, while Qt is still up.
    application->setDelegate(nullptr);
    delegate.reset();
    return rc;
}
