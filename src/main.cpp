#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <memory>

// Opens the 1024 x 768 landscape tablet screen in a window. The application shell replaces
// the plain root screen with its own.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("mall");

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption apiPrefix("api-prefix", "API entry URL (scheme, host, /index.php).", "url");
    QCommandLineOption screenshot("screenshot", "Save the first screen to this PNG and quit.", "file");
    parser.addOptions({apiPrefix, screenshot});
    parser.process(app);

    if (parser.isSet(apiPrefix)) {
        const QString prefix = parser.value(apiPrefix);
        const QUrl url(prefix, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
            std::fprintf(stderr, "mall: --api-prefix needs an http or https URL\n");
            return 2;
        }
        NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
        defaults->setObject(prefix, "API_PREFIX");
        defaults->synchronize();
    }

    UIFont::ensureLoaded();
    QApplication::setFont(UIFont::systemFontOfSize(14));

    auto window = std::make_unique<UIWindow>(UIScreen::mainScreen()->bounds());
    window->setBackgroundColor(Qt::white);
    auto *root = new UIViewController;
    root->view()->setBackgroundColor(Qt::white);
    window->setRootViewController(root);
    window->makeKeyAndVisible();

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(1000, &app, [&app, &window, file] {
            const bool ok = window->snapshotImage(1.0).save(file);
            if (!ok)
                std::fprintf(stderr, "mall: could not write %s\n", qPrintable(file));
            app.exit(ok ? 0 : 1);
        });
    }
    const int rc = app.exec();
    window.reset();
    return rc;
}
